#include "src/gui/todo_item_constant/todo_item_constant_form.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_names.h"
#include "src/gui/todo_item_constant/constant_menus.h"
#include "src/gui/todo_item_constant/constant_rules.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

namespace {

const AppConstants& FormConstants() { return GetAppConstants(); }

void SetShown(ui::Window* window, const char16_t* name, bool shown) {
  if (ui::Control* control = window->FindControl(name)) control->SetVisible(shown);
}

void BindClick(ui::Window* window, const char16_t* name, ui::EventCallback handler) {
  if (ui::Control* control = window->FindControl(name)) control->AttachClick(std::move(handler));
}

}  // namespace

bool ReadTodoItemConstantData(const ItemIdInfoType& item, ConstantData* out,
                              std::vector<TeamCrewData>* members) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ConstantData data;
  std::vector<TeamCrewData> crews;
  if (item.is_team) {
    TeamTodoItemCommonExData row;
    if (!GetTeamTodoItemData(item.remote_item_id, &row)) return false;
    MakeConstantData(row, row.notify_user_ids, &data);
    if (!GetTeamCrews(item.team_id, &crews)) return false;
  } else {
    UserTodoItemCommonExData row;
    if (!GetUserTodoItemData(item.local_item_id, &row)) return false;
    MakeConstantData(row, u"", &data);
  }
  *out = std::move(data);
  *members = std::move(crews);
  return true;
}

TodoItemConstantForm::TodoItemConstantForm() = default;
TodoItemConstantForm::~TodoItemConstantForm() = default;

void TodoItemConstantForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Box* root = GetRoot()) {
    root->AttachClick([](ui::EventArgs*) { return true; });
  }
  SetShown(this, u"hbox_tip", false);
  SetShown(this, u"hbox_mask", false);
  SetShown(this, u"label_mask_tip", false);
  SetShown(this, u"vbox_loading", false);
  BindClick(this, u"btn_min", [this](ui::EventArgs*) {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return true;
  });
  BindClick(this, u"btn_close", [this](ui::EventArgs*) {
    Close(1);
    return true;
  });
  BindClick(this, u"bb_select_constant_pattern", [this](ui::EventArgs* args) {
    OpenPatternMenu(args ? args->pSender : nullptr);
    return true;
  });
  if (auto* remind = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_remind_switch"))) {
    remind->AttachSelect([this](ui::EventArgs*) {
      OnRemindSwitch(true);
      return true;
    });
    remind->AttachUnSelect([this](ui::EventArgs*) {
      OnRemindSwitch(false);
      return true;
    });
  }
  BindClick(this, u"btn_delete", [this](ui::EventArgs*) { return OnDelete(); });
  BindClick(this, u"btn_confirm", [this](ui::EventArgs*) { return OnConfirm(); });
  InitRemindControls();
  SetData(ItemIdInfoType{}, nullptr, nullptr, nullptr, nullptr);
  ApplyTheme();
}

void TodoItemConstantForm::SetData(const ItemIdInfoType& item,
                                   const std::vector<TeamCrewData>* members,
                                   const ConstantData* data, const int64_t* reference_seconds,
                                   ConstantResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  callback_ = std::move(callback);
  confirmed_ = false;
  result_ = ConstantData{};
  item_ = item;
  LoadConstantState(members, data, reference_seconds, &state_);
  ShowCurrentPage();
  RefreshRemindSection();
}

void TodoItemConstantForm::SelectRemindSwitch() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* remind = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_remind_switch"))) {
    if (remind->IsChecked()) {
      OnRemindSwitch(true);
    } else {
      remind->SetCheck(true, true);
    }
  }
}

void TodoItemConstantForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetShown(this, u"hbox_mask", false);
  SetShown(this, u"label_mask_tip", false);
  SetShown(this, u"hbox_tip", true);
  SetWindowControlText(this, u"label_tip", text);
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetFocus();
}

void TodoItemConstantForm::OnRemindSwitch(bool on) {
  state_.remind_on = on;
  SetShown(this, u"vb_constant_remind", on);
  if (state_.team) {
    RefreshRemindUsers();
  } else {
    SetShown(this, u"vbox_no_remind", !on);
  }
}

bool TodoItemConstantForm::OnConfirm() {
  ConstantData record;
  std::u16string message;
  if (!ComputeConstantResult(state_, &record, &message)) {
    ShowTip(message);
    return true;
  }
  Finish(record);
  return true;
}

bool TodoItemConstantForm::OnDelete() {
  ConstantData record;
  record.Reset();
  record.notify_user_ids.clear();
  Finish(record);
  return true;
}

void TodoItemConstantForm::Finish(const ConstantData& record) {
  if (callback_) {
    result_ = record;
    confirmed_ = true;
    Close(1);
    return;
  }
  ShowLoadingOverlayWithRandomTip(this, true);
  ModifyTodoItemConstantAndNotify(
      item_, record,
      ToWeakCallback([this](bool ok, const std::u16string& message) { OnSaved(ok, message); }));
}

void TodoItemConstantForm::OnSaved(bool ok, const std::u16string& message) {
  ShowLoadingOverlayWithRandomTip(this, false);
  if (ok) {
    Close(1);
  } else {
    ShowTip(message);
  }
}

LRESULT TodoItemConstantForm::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (callback_) {
    ConstantResultCallback callback = std::move(callback_);
    callback_ = nullptr;
    ConstantData result = confirmed_ ? result_ : ConstantData{};
    nbase::PostTaskToThread(kUiThreadNumber, [callback, item = item_, confirmed = confirmed_,
                                              result] { callback(item, confirmed, result); });
  }
  return PopupFormBase::OnClose(uMsg, wParam, lParam, bHandled);
}

ui::UiPoint TodoItemConstantForm::MenuPointAbove(ui::Control* button, int width) const {
  ui::UiRect window = WindowRectWithoutShadow(this);
  ui::UiRect pos = button ? button->GetPos() : ui::UiRect{};
  return ui::UiPoint{window.left + pos.right - width, window.top + pos.top - 2};
}

void TodoItemConstantForm::OpenPatternMenu(ui::Control* button) {
  ui::UiRect window = WindowRectWithoutShadow(this);
  ui::UiRect pos = button ? button->GetPos() : ui::UiRect{};
  auto* menu = new ConstantSelectPatternMenu(
      ToWeakCallback([this](const std::u16string& key) { ChoosePattern(key); }));
  if (menu->Init(kConstantPatternMenuLayout,
                 ui::UiPoint{window.left + pos.left, window.top + pos.bottom + 2},
                 ui::CMenuWnd::kPopupDown)) {
    menu->Show();
  }
}

void TodoItemConstantForm::ChoosePattern(const std::u16string& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = FormConstants();
  for (const std::u16string* allowed :
       {&c.constant_pattern_date, &c.constant_pattern_every_day, &c.constant_pattern_every_week,
        &c.constant_pattern_every_month, &c.constant_pattern_every_solar_year,
        &c.constant_pattern_every_lunar_year}) {
    if (key != *allowed) continue;
    state_.pattern = key;
    ShowCurrentPage();
    return;
  }
}

void TodoItemConstantForm::OpenOverPatternMenu(const std::u16string& kind, ui::Control* button) {
  auto* menu = new ConstantSelectOverPatternMenu(
      ToWeakCallback([this, kind](const std::u16string& key) { ChooseOverPattern(kind, key); }));
  if (menu->Init(ConstantOverPatternMenuLayout(kind), MenuPointAbove(button, 170),
                 ui::CMenuWnd::kPopupUp)) {
    menu->Show();
  }
}

void TodoItemConstantForm::ChooseOverPattern(const std::u16string& kind,
                                             const std::u16string& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = FormConstants();
  if (!EndStateOf(&state_, kind)) return;
  if (key == c.over_pattern_never) {
    SetEndNever(&state_, kind);
    ShowPage(kind);
  } else if (key == c.over_pattern_times) {
    auto* dialog = new TodoItemConstantEditTimesForm(
        kind, ToWeakCallback([this](const std::u16string& which, int count) {
          SetEndTimes(&state_, which, count);
          ShowPage(which);
        }));
    if (!dialog->Create(GetScalePercent(), GetHWND(), kWindowClassName, kFormStyle, 0, true)) {
      return;
    }
    dialog->CenterWindow();
    dialog->ShowModalFake(GetHWND());
  } else if (key == c.over_pattern_date) {
    auto* dialog = new TodoItemConstantSelectDateForm(
        kind, ToWeakCallback([this](const std::u16string& which, const std::u16string& date) {
          SetEndDate(&state_, which, date);
          ShowPage(which);
        }));
    if (!dialog->Create(GetScalePercent(), GetHWND(), kWindowClassName, kFormStyle, 0, true)) {
      return;
    }
    dialog->CenterWindow();
    dialog->ShowModalFake(GetHWND());
  }
}

void TodoItemConstantForm::OpenMonthMenu(ui::Control* button) {
  const std::u16string kind = FormConstants().constant_pattern_every_month;
  auto* menu = new ConstantSelectMonthMenu(state_.months, ToWeakCallback([this, kind](int k) {
                                             state_.months |= 1 << k;
                                             ShowPage(kind);
                                           }),
                                           ToWeakCallback([this, kind](int k) {
                                             state_.months &= ~(1 << k);
                                             ShowPage(kind);
                                           }));
  if (menu->Init(kConstantMonthMenuLayout, MenuPointAbove(button, 192), ui::CMenuWnd::kPopupUp)) {
    menu->Show();
  }
}

void TodoItemConstantForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string setting = GetThemeFreeFolder() + u"item_setting/";
  const ui::UiRect eight{8, 8, 8, 8};
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowButtonStateImages(this, u"bb_select_constant_pattern", scale, setting,
                             u"btn_select_pattern_");
  SetWindowCheckBoxStateImages(this, u"cb_remind_switch", scale, setting, u"icon_remind_", true,
                               ui::UiRect{0, 4, 20, 24});
  for (const char16_t* name :
       {u"btn_constant_remind_select_time_menu", u"btn_constant_remind_select_ahead_menu",
        u"btn_constant_remind_select_action_menu"}) {
    SetWindowButtonStateImages(this, name, scale, setting, u"btn_constant_setting_");
  }
  SetWindowButtonStateImages(this, u"bb_constant_remind_select_users_menu", scale, setting,
                             u"btn_constant_remind_user_setting_", false, ui::UiRect{60, 30, 0, 0});
  if (auto* box = dynamic_cast<ui::Box*>(FindControl(u"vbox_no_remind_users"))) {
    SetSubControlBkImage(box, u"control_icon_no_remind_users", scale, setting,
                         u"icon_no_remind_users");
  }
  if (auto* box = dynamic_cast<ui::Box*>(FindControl(u"vbox_no_remind"))) {
    SetSubControlBkImage(box, u"control_icon_no_remind", scale, setting, u"icon_no_remind");
  }
  SetWindowButtonStateImages(this, u"btn_delete", scale, setting, u"btn_delete_constant_", false,
                             eight);
  SetWindowButtonStateImages(this, u"btn_confirm", scale, common, u"btn_confirm_", false, eight);
  if (auto* tiles = dynamic_cast<ui::Box*>(FindControl(u"tilebox_constant_remind_users"))) {
    for (int i = 0; i < tiles->GetCount(); ++i) {
      if (auto* item = dynamic_cast<ui::Box*>(tiles->GetItemAt(i))) ApplyRemindUserItemTheme(item);
    }
  }
  ApplyAllPageThemes();
  ShowPage(FormConstants().constant_pattern_every_day);
}

}  // namespace zettrapad
