// The items the to-do setters read before they hand a change on: one item of
// either side, with what the item check reports when it is gone, and the
// next free sort of a note. Live rows only. UI thread.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

inline const std::u16string kMsgItemGone = u"数据块已经不存在";
inline const std::u16string kMsgNoteGone = u"便签已经不存在";

inline DataDB& TodoDb() { return Runtime::GetInstance().data_db(); }

// One item as read: |team| for a team id, |user| otherwise.
struct TodoItemRow {
  UserTodoItemCommonExData user;
  TeamTodoItemCommonExData team;
};

inline bool ReadTodoItemRow(const ItemIdInfoType& item, TodoItemRow* row) {
  return item.is_team ? GetTeamTodoItemData(item.remote_item_id, &row->team)
                      : GetUserTodoItemData(item.local_item_id, &row->user);
}

// The next free sort of a note or inbox (never fails: 1 at worst).
inline int64_t TodoNoteNextSort(const NoteIdInfoType& note) {
  int64_t sort = 1;
  if (note.is_team) {
    GetTeamTodoNoteNextSort(note.team_id, note.remote_note_id, &sort);
  } else {
    GetUserTodoNoteNextSort(note.local_note_id, &sort);
  }
  return sort;
}

// Reads the item; when it is gone posts (false, |message|) to |callback|.
inline bool ReadTodoItemRowOrReport(const ItemIdInfoType& item, TodoItemRow* row,
                                    const ResultCallback& callback,
                                    const std::u16string& message = kMsgItemGone) {
  if (ReadTodoItemRow(item, row)) return true;
  PostResultToUi(callback, false, message);
  return false;
}

}  // namespace zettrapad
