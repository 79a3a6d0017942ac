// What the data layer hands the window-state and content setters of the
// personal notes: the note, the clock reading of the change (microseconds;
// written only where the statement names update_at), and the values before
// and after; the setters write the values after. Plain values.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/team_change_records.h"

namespace zettrapad {

template <class Value>
struct UserNoteChangeOf {
  std::u16string local_note_id;
  int64_t update_at = 0;
  Value old_value{};
  Value new_value{};

  bool operator==(const UserNoteChangeOf&) const = default;
};

// single_show, edge_hide, fixed or a time-axis note's reversed: "on" or "off"
// (edge_hide as the window gives it).
using UserNoteFlagChange = UserNoteChangeOf<std::u16string>;
using UserNotePositionChange = UserNoteChangeOf<TeamNotePosition>;

// A normal note's body beside the earlier version it keeps.
struct NoteOriginalContent {
  std::u16string body;
  std::u16string original_content;
  int64_t original_content_save_at = 0;  // microseconds; 0 when nothing is kept

  bool operator==(const NoteOriginalContent&) const = default;
};
using UserNormalNoteOriginalContentChange = UserNoteChangeOf<NoteOriginalContent>;

}  // namespace zettrapad
