#include "src/gui/timeaxis_item_modify/timeaxis_item_modify_form.h"

#include "kit/base/thread_checker.h"
#include "src/core/operation_records.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::C;

// The kind-1 rights check of |item|, its refusal shown in |window|'s tip bar.
template <class Window>
bool CheckEditRights(Window* window, const ItemIdInfoType& item) {
  MessageContext context;
  context.monitor = GetWindowMonitor(window);
  context.show_message =
      window->ToWeakCallback([window](const std::u16string& text) { window->ShowTip(text); });
  ItemOperationInfoType request;
  MakeItemOperation(&request, kItemOprEditItem, {C().note_type_timeaxis, item});
  return GetWindowLimitChecks().CheckTodoItemOperation(request, context);
}

// The stored entry, and for a team entry its members and the user's role.
bool ReadStoredItem(const ItemIdInfoType& item, TimeAxisItemData::ItemFullData* data,
                    TimeAxisItemFormArgs* args) {
  args->team_members.clear();
  args->my_team_role.clear();
  if (item.is_team) {
    return GetTeamTimeAxisItemData(item.remote_item_id, data) &&
           GetTeamCrews(item.team_id, &args->team_members) &&
           GetMyTeamRole(item.team_id, &args->my_team_role);
  }
  return GetUserTimeAxisItemData(item.local_item_id, data);
}

}  // namespace

bool LoadTimeAxisItemFormArgs(const ItemIdInfoType& item, TimeAxisItemFormArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TimeAxisItemData::ItemFullData data;
  if (!ReadStoredItem(item, &data, args)) return false;
  args->values = TimeAxisItemModifyInfo{};
  static_cast<TimeAxisItemRemindData&>(args->values) = data;
  args->values.content = data.body;
  args->values.priority = data.priority;
  args->values.remind_user_ids = item.is_team ? data.remind_user_ids : u"";
  return true;
}

bool LoadTimeAxisItemRemindArgs(const ItemIdInfoType& item, TimeAxisItemRemindArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!LoadTimeAxisItemFormArgs(item, args)) return false;
  args->values.content.clear();
  args->values.priority.clear();
  return true;
}

void TimeAxisItemModifyRemindForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NotifySelectFormBase::InitWindow();
  SetAppIcon();
  BindItemEditorCaption(this);
  date_time_.Find(this, {u"combo_remind_year", u"combo_remind_month", u"combo_remind_day",
                         u"combo_remind_hour", u"combo_remind_minute"});
  date_time_.Fill(GetScalePercent());
  date_time_.Bind(this);
  if (ui::Control* now = FindControl(u"btn_set_current_time")) {
    now->AttachClick(ToWeakCallback([this](ui::EventArgs*) {
      date_time_.SetNow();
      return true;
    }));
  }
  if (ui::Control* confirm = FindControl(u"btn_confirm")) {
    confirm->AttachClick(ToWeakCallback([this](ui::EventArgs* args) {
      OnConfirmClick(args);
      return true;
    }));
  }
  HideItemEditorTip(this);
  ApplyTheme();
}

void TimeAxisItemModifyRemindForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NotifySelectFormBase::ApplyTheme();
  ApplyItemEditorCaptionTheme(this);
  ApplyTimeAxisDateTimeTheme(this);
}

void TimeAxisItemModifyRemindForm::SetItem(const ItemIdInfoType& item,
                                           const std::u16string& my_team_role) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  item_ = item;
  my_team_role_ = my_team_role;
}

void TimeAxisItemModifyRemindForm::LoadRemindWays(const TimeAxisItemRemindArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = C();
  SelectedWays().clear();
  const TimeAxisItemModifyInfo& v = args.values;
  if (v.remind_desktop_popup == k.setting_on) SelectedWays().insert(k.remind_way_desktop_popup);
  if (v.remind_mobile_popup == k.setting_on) SelectedWays().insert(k.remind_way_mobile_popup);
  if (v.remind_sms == k.setting_on) SelectedWays().insert(k.remind_way_sms);
  RefreshRemindWays();
}

bool TimeAxisItemModifyRemindForm::OnConfirmClick(ui::EventArgs*) {
  if (!CheckEditRights(this, item_)) return true;
  const AppConstants& k = C();
  TimeAxisItemRemindInfo values;
  auto on = [&](const std::u16string& way) {
    return SelectedWays().count(way) ? k.setting_on : k.setting_off;
  };
  values.remind_desktop_popup = on(k.remind_way_desktop_popup);
  values.remind_mobile_popup = on(k.remind_way_mobile_popup);
  values.remind_sms = on(k.remind_way_sms);
  date_time_.Read(&values);
  if (item_.is_team) {
    values.remind_user_ids = GetRemindUserIdsText();
    if (!SelectedWays().empty() && values.remind_user_ids.empty()) {
      ShowTip(u"请选择提醒的人员");
      return true;
    }
  } else if (!SelectedWays().empty()) {
    values.remind_user_ids = Runtime::GetInstance().GetAccountId();
  }
  ShowItemEditorLoading(this, true);
  ModifyTimeAxisItemRemind(item_, values,
                           ToWeakCallback([this](bool ok, const std::u16string& message) {
                             ShowItemEditorLoading(this, false);
                             if (ok) return Close(1);
                             ShowTip(message);
                           }));
  return true;
}

TimeAxisItemModifyForm* ShowTimeAxisItemModifyFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TimeAxisItemModifyForm* form = ShowFormOnMonitor<TimeAxisItemModifyForm>(
      monitor, u"zettrapad_timeaxis_item_modify_window_id");
  MakeFormTopMost(form);
  return form;
}

TimeAxisItemModifyRemindForm* ShowTimeAxisItemModifyRemindFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TimeAxisItemModifyRemindForm* form = ShowFormOnMonitor<TimeAxisItemModifyRemindForm>(
      monitor, u"zettrapad_timeaxis_item_modify_remind_window_id");
  MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
