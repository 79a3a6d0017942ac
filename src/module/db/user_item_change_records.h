// What the data layer and the personal managers hand the item setters that
// write no operation-log row: a kept edit of a to-do item, a recomputed
// reminder, and items the service accepted into a team. Plain values.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/module/db/user_note_change_records.h"

namespace zettrapad {

// A to-do item's body beside the content it had before the edit began; the
// setter writes new_value. update_at is the clock reading of the edit, not
// written.
struct UserTodoItemOriginalContentChange {
  std::u16string local_item_id;
  int64_t update_at = 0;
  NoteOriginalContent old_value;
  NoteOriginalContent new_value;

  bool operator==(const UserTodoItemOriginalContentChange&) const = default;
};

// An item's next reminder (seconds) recomputed at update_at (microseconds).
struct ItemNextRemindAtChange {
  std::u16string local_item_id;
  int64_t update_at = 0;
  int64_t old_next_remind_at = 0;
  int64_t next_remind_at = 0;

  bool operator==(const ItemNextRemindAtChange&) const = default;
};

// Personal items the service moved into a team: each pair is the item's
// local id and its id in the team; the personal rows are marked deleted at
// delete_at (microseconds).
struct UserItemsMoveToTeamInfo {
  int64_t delete_at = 0;
  std::vector<std::pair<std::u16string, std::u16string>> item_ids;

  bool operator==(const UserItemsMoveToTeamInfo&) const = default;
};

}  // namespace zettrapad
