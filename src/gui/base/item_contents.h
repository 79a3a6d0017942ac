// The stored content of an item of any kind, as the window operations read it.
//
// Thread: UI thread.
#pragma once

#include <string>

#include "src/core/id_info.h"

namespace zettrapad {

// The rich-text JSON of |item| (a to-do item's content, a remind or time-axis
// item's body). False when it cannot be read; then |known| says whether the
// note kind has items at all.
bool ReadItemContent(const ItemIdInfoExType& item, std::u16string* content, bool* known);

}  // namespace zettrapad
