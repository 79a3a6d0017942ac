#include "src/gui/remind_item_modify/remind_item_modify_form.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/form_factory.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/team_data/team_members.h"

namespace zettrapad {

bool LoadRemindItemFormArgs(const ItemIdInfoType& item, RemindItemFormArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindItemData::ItemFullData data;
  args->team_members.clear();
  args->my_team_role.clear();
  if (item.is_team) {
    if (!GetTeamRemindItemData(item.remote_item_id, &data) ||
        !GetTeamCrews(item.team_id, &args->team_members) ||
        !GetMyTeamRole(item.team_id, &args->my_team_role)) {
      return false;
    }
  } else if (!GetUserRemindItemData(item.local_item_id, &data)) {
    return false;
  }
  args->values = RemindItemModifyInfo{};
  static_cast<RemindItemRemindData&>(args->values) = data;
  args->values.content = data.body;
  args->values.remind_user_ids = item.is_team ? data.remind_user_ids : u"";
  return true;
}

RemindItemModifyForm* ShowRemindItemModifyFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindItemModifyForm* form =
      ShowFormOnMonitor<RemindItemModifyForm>(monitor, u"zettrapad_remind_item_modify_window_id");
  MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
