// The rows a new personal note, its first items, or items restored from a
// backup become: the payload's own fields, the owner, no remote ids yet, no
// deletion mark, and the items' reminder times computed now (seconds; 0 when
// no reminder channel is on). A field a builder does not name keeps what the
// record held. Each item kind has one builder behind all its names, whatever
// form the item comes in (a note's first item, a restored item, an item added
// to a note, or a copy of a whole record). Cannot fail.
#pragma once

#include <string>

#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// The header of a new note in |local_folder_id| ("" for none). The normal-note
// creator then sets the content, local_at and vscroll_pos, the time-axis one
// `reversed`.
void BuildUserNormalNoteRecord(const UserNormalNoteNewDetails& payload,
                               const std::u16string& operater,
                               const std::u16string& local_folder_id, UserNormalNoteRecord& record);
void BuildUserTodoNoteRecord(const UserTodoNoteNewDetails& payload, const std::u16string& operater,
                             const std::u16string& local_folder_id, UserTodoNoteRecord& record);
void BuildUserTodoNoteRecord(const UserRemindNoteNewDetails& payload,
                             const std::u16string& operater, const std::u16string& local_folder_id,
                             UserRemindNoteRecord& record);
void BuildUserTimeAxisNoteRecord(const UserTimeAxisNoteNewDetails& payload,
                                 const std::u16string& operater,
                                 const std::u16string& local_folder_id,
                                 UserTimeAxisNoteRecord& record);

// An item of the note |local_note_id| (the note payload's id).
void BuildUserTodoItemRecord(const UserTodoItemRow& entry, const std::u16string& operater,
                             const std::u16string& local_note_id, UserTodoItemRecord& record);
void BuildUserRemindItemRecord(const UserRemindItemRow& entry, const std::u16string& operater,
                               const std::u16string& local_note_id, UserRemindItemRecord& record);
void BuildUserTimeAxisItemRecord(const UserTimeAxisItemRow& entry, const std::u16string& operater,
                                 const std::u16string& local_note_id,
                                 UserTimeAxisItemRecord& record);

// An item added to an existing note (|local_note_id| is the element's own).
UserTodoItemRecord MakeUserTodoItemRecord(const TodoItemInfo& item, const std::u16string& operater,
                                          const std::u16string& local_note_id);
// A copy of |item| that is new: its own ids and content, no remote ids, no
// kept original content, owned by |operater|, live, reminder recomputed.
UserTodoItemRecord MakeUserTodoItemRecordFromRecord(const UserTodoItemRecord& item,
                                                    const std::u16string& operater,
                                                    const std::u16string& local_note_id);
UserRemindItemRecord MakeUserRemindItemRecord(const RemindItemInfoRecord& item,
                                              const std::u16string& operater,
                                              const std::u16string& local_note_id);
UserTimeAxisItemRecord MakeUserTimeAxisItemRecord(const TimeAxisItemInfoRecord& item,
                                                  const std::u16string& operater,
                                                  const std::u16string& local_note_id);

}  // namespace zettrapad
