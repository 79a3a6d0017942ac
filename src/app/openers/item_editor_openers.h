// The item editors' openers: the new item of a remind or time-axis note, the
// stored remind and time-axis item's modify window (other kinds go on to the
// detail opener filled before), and the time-axis item's reminder window.
#pragma once

#include "src/gui/base/window_openers.h"

namespace zettrapad {

void FillItemEditorOpeners(WindowOpeners* openers);

}  // namespace zettrapad
