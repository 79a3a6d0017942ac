// The payloads of an older version's offline changes that carry a whole note:
// its creation (with its items) and its change as a whole (with the items
// added, changed and removed). The conversion takes the note and its items
// from the old tables, so only the ids are read here; a payload that does not
// parse reads as no ids. Plain values; any thread.
#pragma once

#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// An element of an item list, by its id.
struct LegacyNoteItemId {
  std::u16string local_item_id;
  ZP_JSON_SHAPE(LegacyNoteItemId);
};

struct LegacyDeletedItemIds {
  std::u16string local_item_id;
  std::u16string remote_item_id;
  ZP_JSON_SHAPE(LegacyDeletedItemIds);
};

// The creation of a note of any kind; a normal note has no items.
struct LegacyNoteNewDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::vector<LegacyNoteItemId> items;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyNoteNewDetails);
};

// The change of a note as a whole.
struct LegacyNoteModifyAllDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::u16string remote_container_id;
  std::vector<LegacyNoteItemId> new_items;
  std::vector<LegacyNoteItemId> modified_items;
  std::vector<LegacyDeletedItemIds> deleted_items;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyNoteModifyAllDetails);
};

using LegacyNormalNoteNewDetails = LegacyNoteNewDetails;
using LegacyTodoNoteNewDetails = LegacyNoteNewDetails;
using LegacyRemindNoteNewDetails = LegacyNoteNewDetails;
using LegacyTimeAxisNoteNewDetails = LegacyNoteNewDetails;
using LegacyNormalNoteModifyAllDetails = LegacyNoteModifyAllDetails;
using LegacyTodoNoteModifyAllDetails = LegacyNoteModifyAllDetails;
using LegacyRemindNoteModifyAllDetails = LegacyNoteModifyAllDetails;
using LegacyTimeAxisNoteModifyAllDetails = LegacyNoteModifyAllDetails;

}  // namespace zettrapad
