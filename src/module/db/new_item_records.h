// The builders the personal item writers call for each new item, under the
// names those writers use: each is the one item builder of its kind, so the
// record comes out the same whichever name built it.
#pragma once

#include <string>

#include "src/module/db/record_builders.h"

namespace zettrapad {

inline void MakeNewUserTodoItemRecord(const TodoItemInfo& entry, const std::u16string& user_id,
                                      const std::u16string& local_note_id,
                                      UserTodoItemRecord& record) {
  record = MakeUserTodoItemRecord(entry, user_id, local_note_id);
}

inline void MakeNewUserTodoItemRecordFromRecord(const UserTodoItemRecord& source,
                                                const std::u16string& user_id,
                                                const std::u16string& local_note_id,
                                                UserTodoItemRecord& record) {
  record = MakeUserTodoItemRecordFromRecord(source, user_id, local_note_id);
}

inline void MakeNewUserRemindItemRecord(const RemindItemInfoRecord& entry,
                                        const std::u16string& user_id,
                                        const std::u16string& local_note_id,
                                        UserRemindItemRecord& record) {
  record = MakeUserRemindItemRecord(entry, user_id, local_note_id);
}

inline void MakeNewUserTimeAxisItemRecord(const TimeAxisItemInfoRecord& entry,
                                          const std::u16string& user_id,
                                          const std::u16string& local_note_id,
                                          UserTimeAxisItemRecord& record) {
  record = MakeUserTimeAxisItemRecord(entry, user_id, local_note_id);
}

}  // namespace zettrapad
