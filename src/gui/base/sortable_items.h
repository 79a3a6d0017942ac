// The entries a hand-made item order is made of: the sort window lists them,
// and the note windows ask for them before they open it.
//
// Thread: UI thread (the reads go to the account's database).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"

namespace zettrapad {

struct SortItemInfo {
  ItemIdInfoType item_id;
  int64_t sort = 0;
  bool has_images = false;
  std::u16string text;
};

// The entries of |note| in the order its list shows them (finished to-do
// items left out); false for a note kind without manual order, a virtual
// list other than the to-do inbox, or a failed read.
bool CollectSortableItems(const NoteIdInfoExType& note, std::vector<SortItemInfo>* out);

}  // namespace zettrapad
