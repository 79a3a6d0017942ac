#include "src/module/db/records/record_remind_times.h"

#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

void CalcUserTodoItemNextRemindAt(const UserTodoItemRecord& item, int64_t* next_remind_at) {
  *next_remind_at = TodoRecordNextRemindAt(item, GetCurrentSeconds);
}

void CalcUserRemindItemNextRemindAt(const UserRemindItemRecord& item, int64_t* next_remind_at) {
  *next_remind_at = RemindRecordNextRemindAt(item, GetCurrentSeconds);
}

void CalcUserTimeAxisItemRemindTimes(const UserTimeAxisItemRecord& item, int64_t* next_remind_at,
                                     int64_t* complete_at) {
  TimeAxisRecordRemindTimes(item, GetCurrentSeconds, next_remind_at, complete_at);
}

}  // namespace zettrapad
