// Next reminder times of the personal item records, which every item writer
// computes just before it stores a record. Outputs are seconds since 1970 UTC
// (not the microseconds of the other record times); 0 means no reminder
// pending. Every call writes every output. Any thread; the caller guards the
// record.
#pragma once

#include <cstdint>

#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// The item's next notification; the clock is read only when a switch is on.
void CalcUserTodoItemNextRemindAt(const UserTodoItemRecord& item, int64_t* next_remind_at);
// The item's next reminder by its remind pattern.
void CalcUserRemindItemNextRemindAt(const UserRemindItemRecord& item, int64_t* next_remind_at);
// The item's one reminder at its own moment (when a switch is on and the moment
// is still ahead), and the moment itself (0 when it is no valid local time).
void CalcUserTimeAxisItemRemindTimes(const UserTimeAxisItemRecord& item, int64_t* next_remind_at,
                                     int64_t* complete_at);

}  // namespace zettrapad
