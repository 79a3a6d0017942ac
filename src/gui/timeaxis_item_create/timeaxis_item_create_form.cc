#include "src/gui/timeaxis_item_create/timeaxis_item_create_form.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/form_factory.h"
#include "src/module/data/team_data/team_members.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"
#include "src/utils/note_content.h"

namespace zettrapad {

bool LoadTimeAxisItemCreateArgs(const NoteIdInfoType& note, TimeAxisItemFormArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  if (note.note_type != k.note_type_timeaxis) return false;
  if (!ReadItemTargetNote(note, &args->team_members, &args->my_team_role)) return false;
  LocalDateTime t;
  SplitUnixSecondsToLocal(GetCurrentSeconds(), &t);
  TimeAxisItemModifyInfo& v = args->values;
  v = TimeAxisItemModifyInfo{};
  v.priority = u"nuni";
  v.content = MakeEmptyContentJson();
  v.remind_sms = v.remind_desktop_popup = v.remind_mobile_popup = k.setting_off;
  v.remind_year = t.year;
  v.remind_month = t.month;
  v.remind_day = t.day;
  v.remind_hour = t.hour;
  v.remind_minute = t.minute;
  return true;
}

bool TimeAxisItemCreateForm::Save(const NoteIdInfoType& note,
                                  const TimeAxisItemModifyInfo& values) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(true);
  const int64_t now = GetCurrentTimeMicros();
  if (note.is_team) {
    TeamTimeAxisItemInfoRecord record;
    static_cast<TimeAxisItemRemindData&>(record) = values;
    record.remote_note_id = note.remote_note_id;
    record.team_id = note.team_id;
    record.content = values.content;
    record.priority = values.priority;
    record.remind_user_ids = values.remind_user_ids;
    record.create_at = record.update_at = now;
    ComputeTimeAxisItemRemindAt(record, &record.next_remind_at, &record.complete_at);
    CreateTeamTimeAxisItem(record, WeakSaveDone());
    return true;
  }
  TimeAxisItemInfoRecord item;
  static_cast<TimeAxisItemRemindData&>(item) = values;
  item.local_note_id = note.local_note_id;
  item.local_item_id = CreateUuidString();
  item.content = values.content;
  item.priority = values.priority;
  item.create_at = item.update_at = now;
  ComputeTimeAxisItemInfoRemindAt(item, &item.next_remind_at, &item.complete_at);
  CreateUserTimeAxisItems({item}, WeakSaveDone());
  return true;
}

TimeAxisItemCreateForm* ShowTimeAxisItemCreateFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<TimeAxisItemCreateForm>(monitor,
                                                   u"zettrapad_timeaxis_item_create_window_id");
}

}  // namespace zettrapad
