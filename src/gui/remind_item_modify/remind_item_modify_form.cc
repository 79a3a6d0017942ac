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
  on_done_ = std::move(on_done);
  modified_ = false;
  result_ = ItemDataInfoType{};
  item_ = item;
  team_id_ = item.is_team ? item.team_id : u"";
  ShowValues(args);
}

bool RemindItemModifyForm::IsContentEditable() {
  MessageContext context;
  context.monitor = GetWindowMonitor(this);
  context.show_message = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  ItemOperationInfoType request;
  MakeItemOperation(&request, kItemOprEditItem, {gAppConstants->note_type_remind, item_});
  return GetWindowLimitChecks().CheckTodoItemOperation(request, context);
}

bool RemindItemModifyForm::OnConfirmClick(ui::EventArgs*) {
  MoveFocusOffContent();
  if (!IsContentEditable()) return true;
  LimitMessageContext limit;
  limit.show_prompts = true;
  limit.monitor = GetWindowMonitor(this);
  limit.on_message = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  if (!LimitData::CheckItemTextLength(GetContentEdit(), gAppConstants->note_type_remind, limit)) {
    return true;
  }
  ItemDataInfoType values;
  if (!CollectInput(&values)) return true;
  if (on_done_) {
    result_ = values;
    modified_ = true;
    Close(1);
    return true;
  }
  ShowLoading(true);
  ModifyRemindItem(item_, values, WeakSaveDone());
  return true;
}

LRESULT RemindItemModifyForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  if (on_done_) {
    // After the close has run its course.
    nbase::PostTaskToThread(kUiThreadNumber,
                            [done = on_done_, item = item_, modified = modified_,
                             values = modified_ ? result_ : ItemDataInfoType{}] {
                              done(item, modified, values);
                            });
    on_done_ = nullptr;
  }
  return RemindItemFormBase::OnClose(msg, wparam, lparam, handled);
}

RemindItemModifyForm* ShowRemindItemModifyFormOnMonitor(HMONITOR monitor) {
  RemindItemModifyForm* form =
      ShowFormOnMonitor<RemindItemModifyForm>(monitor, u"zettrapad_remind_item_modify_window_id");
  MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
