// What the callers of the team to-do and time-axis item setters hand them:
// plain values built after the service accepted a change (the pending-edit
// pair excepted, which the data layer keeps on its own). The item's remote id
// selects the row; update_at (microseconds) is written only where the
// statement names it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/item_fields.h"

namespace zettrapad {

// The items of one team note given a new manual place together.
struct TeamItemsModifySortInfo {
  struct Entry {
    std::u16string remote_item_id;
    int64_t old_sort = 0;
    int64_t sort = 0;

    bool operator==(const Entry&) const = default;
  };
  std::u16string team_id;
  int64_t update_at = 0;
  std::vector<Entry> entries;

  bool operator==(const TeamItemsModifySortInfo&) const = default;
};

// One team item and the clock reading of its change.
struct TeamItemChangeBase {
  std::u16string team_id;
  std::u16string remote_item_id;
  int64_t update_at = 0;

  bool operator==(const TeamItemChangeBase&) const = default;
};

// Accepted content of a to-do item; any pending edit is settled by it.
struct TeamItemContentChange : TeamItemChangeBase {
  std::u16string content;

  bool operator==(const TeamItemContentChange&) const = default;
};

// A local edit of a to-do item that waits for the service: the edited content
// goes into the row, the content before it is kept beside it.
struct TeamItemPendingEdit {
  std::u16string team_id;
  std::u16string remote_item_id;
  std::u16string edited_content;
  std::u16string original_content;
  int64_t save_at = 0;

  bool operator==(const TeamItemPendingEdit&) const = default;
};

struct TeamItemPriorityChange : TeamItemChangeBase {
  std::u16string priority;

  bool operator==(const TeamItemPriorityChange&) const = default;
};

// A time-axis item's date and reminders; next_remind_at and complete_at
// (seconds) are computed by the caller from the fields.
struct TeamTimeAxisItemRemind : TimeAxisItemRemindData {
  std::u16string remind_user_ids;
  int64_t next_remind_at = 0;
  int64_t complete_at = 0;

  bool operator==(const TeamTimeAxisItemRemind&) const = default;
};

struct TeamTimeAxisItemRemindChange : TeamItemChangeBase, TeamTimeAxisItemRemind {
  bool operator==(const TeamTimeAxisItemRemindChange&) const = default;
};

// A time-axis item rewritten by its editor: content, priority and reminders.
struct TeamTimeAxisItemChange : TeamTimeAxisItemRemindChange {
  std::u16string content;
  std::u16string priority;

  bool operator==(const TeamTimeAxisItemChange&) const = default;
};

}  // namespace zettrapad
