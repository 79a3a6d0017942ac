// Which stored look each virtual to-do list key designates, in the personal
// row and in a team's row, and the copies between a stored look and the
// records that carry one. Keys compare whole; "yestoday" is the list of
// overdue items (the expired columns).
#pragma once

#include <string>

#include "src/module/data/note_data/note_records.h"
#include "src/module/db/records/personal_define.h"
#include "src/module/db/team_record.h"
#include "src/module/db/todo_list_looks.h"

namespace zettrapad {

template <class Row>
struct TodoListLook {
  const char16_t* key;
  std::u16string Row::*theme;
  std::u16string Row::*custom_theme;
  int64_t Row::*custom_bg_color;
  std::u16string Row::*custom_style;
};

// "today", "yestoday", "future", "done", "todo_box"; null for any other key.
const TodoListLook<TodoListLooksData>* FindPersonalTodoLook(const std::u16string& key);
// The personal five and "assign_me".
const TodoListLook<TeamRecord>* FindTeamTodoLook(const std::u16string& key);

template <class Row>
void CopyVirtualNoteSetting(const Row& row, const TodoListLook<Row>& look,
                            VirtualNoteSetting* out) {
  out->theme = row.*look.theme;
  out->custom_theme = row.*look.custom_theme;
  out->custom_bg_color = row.*look.custom_bg_color;
  out->custom_style = row.*look.custom_style;
}

// Field by name.
NoteAppearanceInfo NoteThemeOf(const VirtualNoteSetting& setting);
VirtualNoteSetting VirtualNoteSettingOf(const NoteAppearanceInfo& theme);

}  // namespace zettrapad
