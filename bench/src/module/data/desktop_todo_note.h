// A personal to-do note shown alone on the desktop, as the benchmarks of a
// long to-do list open it.
#pragma once

#include <string>

#include "src/module/db/records/user_remind_note_define.h"

namespace zettrapad::bench {

inline UserTodoNoteRecord DesktopTodoNote(const std::u16string& id, const std::u16string& user) {
  UserTodoNoteRecord note;
  note.local_note_id = id;
  note.user_id = user;
  note.title = id;
  note.theme = u"theme1";
  note.custom_theme = u"off";
  note.custom_style = u"white";
  note.display = u"solo";
  note.visibility = u"on";
  note.privacy = u"off";
  note.edge_hide = u"auto";
  note.fixed = u"off";
  note.single_show = u"on";
  note.pos_left = note.pos_top = 100;
  note.pos_width = 340;
  note.pos_height = 600;
  return note;
}

}  // namespace zettrapad::bench
