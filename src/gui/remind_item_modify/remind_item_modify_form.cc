#include "src/gui/remind_item_modify/remind_item_modify_form.h"

#include "kit/base/thread_manager.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/core/operation_records.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/team_data/team_members.h"

namespace zettrapad {

bool LoadRemindItemFormArgs(const ItemIdInfoType& item, RemindItemFormArgs* args) {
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

void RemindItemModifyForm::SetItemData(const ItemIdInfoType& item, const RemindItemFormArgs& args,
                                       OnDone on_done) {
  report_.Reset(std::move(on_done));
  item_ = item;
  team_id_ = item.is_team ? item.team_id : u"";
  ShowValues(args);
}

bool RemindItemModifyForm::IsContentEditable() {
  ItemOperationInfoType request;
  MakeItemOperation(&request, kItemOprEditItem, {gAppConstants->note_type_remind, item_});
  return CheckItemRequest(request);
}

bool RemindItemModifyForm::OnConfirmClick(ui::EventArgs*) {
  MoveFocusOffContent();
  if (!IsContentEditable() || !CheckContentLength(gAppConstants->note_type_remind)) return true;
  ItemDataInfoType values;
  if (!CollectInput(&values)) return true;
  if (report_.Wanted()) {
    report_.Confirm(values);
    Close(1);
    return true;
  }
  ShowLoading(true);
  ModifyRemindItem(item_, values, WeakSaveDone());
  return true;
}

LRESULT RemindItemModifyForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  report_.PostOnClose(item_);
  return RemindItemFormBase::OnClose(msg, wparam, lparam, handled);
}

RemindItemModifyForm* ShowRemindItemModifyFormOnMonitor(HMONITOR monitor) {
  RemindItemModifyForm* form =
      ShowFormOnMonitor<RemindItemModifyForm>(monitor, u"zettrapad_remind_item_modify_window_id");
  MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
