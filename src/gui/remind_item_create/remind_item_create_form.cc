#include "src/gui/remind_item_create/remind_item_create_form.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/form_factory.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/remind_time.h"
#include "src/utils/note_content.h"

namespace zettrapad {

bool LoadRemindItemCreateArgs(const NoteIdInfoType& note, RemindItemFormArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (note.note_type != gAppConstants->note_type_remind) return false;
  if (!ReadItemTargetNote(note, &args->team_members, &args->my_team_role)) return false;
  args->values = MakeNewRemindItemValues(GetCurrentSeconds());
  args->values.content = MakeEmptyContentJson();
  return true;
}

bool RemindItemCreateForm::Save(const NoteIdInfoType& note, const RemindItemModifyInfo& values) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindItemInfoRecord item;
  static_cast<RemindItemRemindData&>(item) = values;
  int64_t next_remind_at = 0;
  ComputeRemindItemInfoNextRemindAt(item, &next_remind_at);
  if (values.remind_pattern == gAppConstants->remind_pattern_once) {
    // A single reminder set for a minute already gone would never come; the
    // minute under way (the window opens on it) is due at once.
    const int64_t at = MakeSecondsFromLocalTime(
        static_cast<int>(values.remind_year), static_cast<int>(values.remind_month),
        static_cast<int>(values.remind_day), static_cast<int>(values.remind_hour),
        static_cast<int>(values.remind_minute), 0);
    const int64_t now = GetCurrentSeconds();
    if (at < now - now % 60) {
      ShowTip(u"提醒时间已过，请重新设置");
      return false;
    }
    if (next_remind_at == 0 &&
        AnyWayOn(item.remind_sms, item.remind_desktop_popup, item.remind_mobile_popup)) {
      next_remind_at = at;
    }
  }
  auto done = WeakSaveDone();
  ShowLoading(true);
  const int64_t now = GetCurrentTimeMicros();
  int64_t sort = 0;
  if (!GetNextRemindItemSort(note, &sort)) sort = 1;
  if (note.is_team) {
    TeamRemindItemInfoRecord record;
    static_cast<RemindItemRemindData&>(record) = values;
    record.remote_note_id = note.remote_note_id;
    record.team_id = note.team_id;
    record.content = values.content;
    record.remind_user_ids = values.remind_user_ids;
    record.sort = sort;
    record.create_at = record.update_at = now;
    record.next_remind_at = next_remind_at;
    CreateTeamRemindItem(record, done);
    return true;
  }
  item.local_note_id = note.local_note_id;
  item.local_item_id = CreateUuidString();
  item.content = values.content;
  item.sort = sort;
  item.create_at = item.update_at = now;
  item.next_remind_at = next_remind_at;
  CreateUserRemindItems({item}, done);
  return true;
}

RemindItemCreateForm* ShowRemindItemCreateFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<RemindItemCreateForm>(monitor,
                                                 u"zettrapad_remind_item_create_window_id");
}

}  // namespace zettrapad
