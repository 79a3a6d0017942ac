// What the callers of the team note and item setters hand them: plain values
// built by the data layer after the service accepted a change. Each note change
// starts with the team, the note's remote id (which selects the row) and the
// clock reading of the change (microseconds; written only where the statement
// names update_at), then the values before and after; the setters write the
// values after.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zettrapad {

// The fields every team note change begins with.
struct TeamNoteChangeBase {
  std::u16string team_id;
  std::u16string remote_note_id;
  int64_t update_at = 0;

  bool operator==(const TeamNoteChangeBase&) const = default;
};

struct TeamNoteTheme {
  std::u16string theme;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;

  bool operator==(const TeamNoteTheme&) const = default;
};

struct TeamNotePosition {
  int64_t pos_left = 0;
  int64_t pos_top = 0;
  int64_t pos_width = 0;
  int64_t pos_height = 0;

  bool operator==(const TeamNotePosition&) const = default;
};

struct TeamNoteFolderPlace {
  std::u16string remote_folder_id;
  int64_t fold_at = 0;

  bool operator==(const TeamNoteFolderPlace&) const = default;
};

// A change of one value of type Value: the note, then the value before and after.
template <class Value>
struct TeamNoteChangeOf : TeamNoteChangeBase {
  Value old_value{};
  Value new_value{};

  bool operator==(const TeamNoteChangeOf&) const = default;
};

using TeamNoteThemeChange = TeamNoteChangeOf<TeamNoteTheme>;
using TeamNoteTitleChange = TeamNoteChangeOf<std::u16string>;
using TeamNoteVisibilityChange = TeamNoteChangeOf<std::u16string>;
using TeamNoteTopChange = TeamNoteChangeOf<int64_t>;  // top_at; 0 unpinned
using TeamNoteMoveChange = TeamNoteChangeOf<TeamNoteFolderPlace>;
// single_show, edge_hide or fixed: "on" or "off".
using TeamNoteFlagChange = TeamNoteChangeOf<std::u16string>;
using TeamNotePositionChange = TeamNoteChangeOf<TeamNotePosition>;

// A note put at |local_sort| in its team's manual order: shift_up makes room
// by moving the live notes at or after the place up by one, else those at or
// before it down by one.
struct TeamNotePlacement {
  std::u16string team_id;
  std::u16string remote_note_id;
  int64_t update_at = 0;  // not written
  int64_t local_sort = 0;
  bool shift_up = false;

  bool operator==(const TeamNotePlacement&) const = default;
};

// The items of one team note pinned or unpinned together.
struct TeamItemsModifyTopInfo {
  struct Entry {
    std::u16string remote_item_id;
    int64_t old_top_at = 0;
    int64_t top_at = 0;

    bool operator==(const Entry&) const = default;
  };
  std::u16string team_id;
  int64_t update_at = 0;
  std::vector<Entry> entries{};

  bool operator==(const TeamItemsModifyTopInfo&) const = default;
};

// The items of one team note given a new pin time and manual place together.
struct TeamItemsModifyTsortInfo {
  struct Entry {
    std::u16string remote_item_id;
    int64_t old_top_at = 0;
    int64_t old_sort = 0;
    int64_t top_at = 0;
    int64_t sort = 0;

    bool operator==(const Entry&) const = default;
  };
  std::u16string team_id;
  int64_t update_at = 0;
  std::vector<Entry> entries{};

  bool operator==(const TeamItemsModifyTsortInfo&) const = default;
};

// A team item's next reminder (seconds) recomputed.
struct TeamItemNextRemindAtChange {
  std::u16string team_id;
  std::u16string remote_item_id;
  int64_t update_at = 0;
  int64_t old_next_remind_at = 0;
  int64_t next_remind_at = 0;

  bool operator==(const TeamItemNextRemindAtChange&) const = default;
};

}  // namespace zettrapad
