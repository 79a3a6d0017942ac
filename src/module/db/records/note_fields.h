// Runs of members that the note headers carry in all of their forms (the rows
// of the user and team note tables and the new-note payloads), declared
// once and inherited, with their fields for the tables of those forms (T is
// any struct that inherits the run; the fields follow the rules of T's table).
// Plain values; numbers start at 0, texts empty.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// Which personal note a row is and the folder that holds it.
struct UserNoteIdsData {
  std::u16string local_note_id;
  std::u16string remote_note_id;
  std::u16string local_folder_id;
  std::u16string remote_folder_id;

  bool operator==(const UserNoteIdsData&) const = default;
};

// The title and look of a note.
struct NoteLookData {
  std::u16string title;
  std::u16string theme;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  std::u16string display;
  std::u16string visibility;

  bool operator==(const NoteLookData&) const = default;
};

// When a note was pinned (0: not pinned), made, changed and placed in its folder.
struct NoteTimesData {
  int64_t top_at = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t fold_at = 0;

  bool operator==(const NoteTimesData&) const = default;
};

// The place and size of a note's window and how it sticks to the screen.
struct NoteWindowData {
  int64_t pos_left = 0;
  int64_t pos_top = 0;
  int64_t pos_width = 0;
  int64_t pos_height = 0;
  std::u16string edge_hide;
  std::u16string fixed;

  bool operator==(const NoteWindowData&) const = default;
};

// The members of each struct above, listed once.
JsonField<UserNoteIdsData> UserNoteIdsRun();
JsonField<NoteLookData> NoteLookRun();
JsonField<NoteTimesData> NoteTimesRun();
JsonField<NoteWindowData> NoteWindowRun();

// The ids of a personal note and its folder.
template <class T>
JsonField<T> UserNoteIdsFields() {
  return jf::BaseFields<T, UserNoteIdsData>(UserNoteIdsRun());
}

// The title and look of a note.
template <class T>
JsonField<T> NoteLookFields() {
  return jf::BaseFields<T, NoteLookData>(NoteLookRun());
}

// When a note was pinned, made, changed and placed in its folder.
template <class T>
JsonField<T> NoteTimesFields() {
  return jf::BaseFields<T, NoteTimesData>(NoteTimesRun());
}

// The place and size of a note's window.
template <class T>
JsonField<T> NoteWindowFields() {
  return jf::BaseFields<T, NoteWindowData>(NoteWindowRun());
}

}  // namespace zettrapad
