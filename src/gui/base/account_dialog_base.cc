/*
 * Gives the account dialogs their behaviour by looking controls up by name, so dialogs with
 * different skins can share one set of helpers. BindFrame puts one handler on the root box, and it
 * reads the Enter and Tab maps at event time, so those maps can be filled before or after it. A
 * dialog guards a button with TakeConfirmLock, while code buttons follow the seconds held by the
 * Runtime, polled by a repeating task. Delayed work goes through weak callbacks, and loading and
 * tip state is read back from the controls' visibility, not from separate flags.
 */
#include "src/gui/base/account_dialog_base.h"

#include <cstdlib>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/core/regex_util.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/tip_bar.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// Counted from the accepted click, not from a service's answer, so the button takes clicks again
// after this time even if a request is still running.
constexpr int kConfirmLockMillis = 1000;

}  // namespace

std::u16string CheckAccountNameText(std::u16string_view account) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (account.empty()) return u"账号名不能为空";
  // The limit itself passes: were it 20, a name of 20 units is accepted and one of 21 refused.
  if (account.size() > static_cast<size_t>(gAppConstants->max_account_name_length)) {
    return u"账号名过长";
  }
  return {};
}

// Tests only for emptiness and length, against the same limit as account names; whether the text
// has the form of a phone number or mail address is not decided here.
std::u16string CheckCodeTargetText(std::u16string_view target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (target.empty()) return u"手机号或邮箱不能为空";
  if (target.size() > static_cast<size_t>(gAppConstants->max_account_name_length)) {
    return u"手机号或邮箱内容过长";
  }
  return {};
}

std::u16string CheckNewPasswordText(std::u16string_view password) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (password.empty()) return u"密码不能为空";
  // The whole text must match, so a valid stretch inside a longer text does not pass. The length
  // range comes from the pattern alone, while the message below spells it out as fixed text;
  // change the two together.
  if (!RegexFullMatch(gAppConstants->regex_account_password, password)) {
    return u"密码格式错误，请输入6-20位数字字母符号组合";
  }
  return {};
}

std::u16string CheckDeviceNameText(std::u16string_view name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name.empty()) return u"设备名不能为空";
  // Chinese characters in common use take three bytes each in UTF-8, so a limit of 30 bytes would
  // hold ten of them but thirty ASCII letters.
  if (nbase::WideToUtf8(name).size() > static_cast<size_t>(gAppConstants->max_device_name_length)) {
    return u"设备名内容过长，请重新输入";
  }
  return {};
}

std::u16string CheckNicknameText(std::u16string_view nickname) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (nickname.empty()) return u"昵称不能为空";
  if (nbase::WideToUtf8(nickname).size() >
      static_cast<size_t>(gAppConstants->max_nickname_length)) {
    return u"昵称内容过长，请重新输入";
  }
  return {};
}

// A transport failure wins over |message|, which is then dropped even when it holds text.
std::u16string AccountServiceMessage(const std::u16string& message, bool network_failed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return network_failed ? std::u16string(u"网络可能存在问题，请检查网络") : message;
}

void AccountDialogBase::BindFrame() {
  SetAppIcon();
  OnClick(u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnClick(u"btn_close", [this] { Close(1); });
  if (ui::Box* root = GetRoot()) {
    // Events of the edits bubble up to the root, so this one handler serves them all and tells
    // them apart by the sender's name.
    root->AttachBubbledEvent(ui::kEventAll, [this](ui::EventArgs* args) {
      if (!args->pSender) return true;
      if (args->Type == ui::kEventReturn) {
        auto it = return_buttons_.find(args->pSender->GetName());
        // With "a" mapped to "b", Enter in "a" raises a click on "b", so the button's own handler
        // runs and the action is written only once.
        if (it != return_buttons_.end()) ClickControl(it->second);
      }
      if (args->Type == ui::kEventTab) {
        auto it = tab_edits_.find(args->pSender->GetName());
        // An edit without an entry, or a partner that is missing or not a rich edit, leaves the
        // target null and the focus where it was.
        ui::RichEdit* target = it == tab_edits_.end() ? nullptr : FindEdit(it->second);
        if (target && !target->IsFocused()) target->SetFocus();
      }
      return true;
    });
    root->AttachClick([](ui::EventArgs*) { return true; });
  }
  // Names a skin does not have are skipped, so dialogs with only some of these controls can share
  // the call.
  for (const char16_t* name : {u"hbox_tip", u"hbox_mask", u"hbox_mask_full", u"label_mask_tip"}) {
    if (ui::Control* control = FindControl(name)) control->SetVisible(false);
  }
}

void AccountDialogBase::OnClick(const std::u16string& name, std::function<void()> action) {
  OnWindowControlClick(this, name, std::move(action));
}

void AccountDialogBase::ClickControl(const std::u16string& name) {
  if (ui::Control* control = FindControl(name)) SendNotify(control, ui::kEventClick);
}

bool AccountDialogBase::TakeConfirmLock(const std::u16string& button) {
  ui::Control* control = FindControl(button);
  // A missing button counts as a held lock, so the caller does not run its action in that case
  // either.
  if (!control || !control->IsKeyboardEnabled()) return false;
  control->SetKeyboardEnabled(false);
  // The button is looked up again by name when the time is up, because a pointer kept for a second
  // could outlive the control. The weak callback drops the task if the dialog is gone by then.
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, button] {
                                   if (ui::Control* c = FindControl(button)) {
                                     c->SetKeyboardEnabled(true);
                                   }
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kConfirmLockMillis));
  return true;
}

// Replaces the whole map, as BindTabKeys does with its own: a second call drops the pairs of the
// first, so a dialog passes all its pairs at once.
void AccountDialogBase::BindReturnKeys(std::map<std::u16string, std::u16string> edit_to_button) {
  return_buttons_ = std::move(edit_to_button);
}

void AccountDialogBase::BindTabKeys(std::map<std::u16string, std::u16string> edit_to_edit) {
  tab_edits_ = std::move(edit_to_edit);
}

void AccountDialogBase::BindClearButton(const std::u16string& edit_name,
                                        const std::u16string& button_name) {
  ui::RichEdit* edit = FindEdit(edit_name);
  ui::Control* button = FindControl(button_name);
  if (!edit) return;
  // This handler keeps plain pointers to both controls, so the button must live as long as the
  // edit can still raise text changes.
  edit->AttachTextChange([edit, button](ui::EventArgs*) {
    if (button) button->SetVisible(edit->GetTextLength() != 0);
    return true;
  });
  // Text that was in the edit before the handler was attached raised no event here, so the first
  // state is set by hand.
  if (button) button->SetVisible(edit->GetTextLength() != 0);
  OnClick(button_name, [this, edit_name, button_name] {
    ui::RichEdit* e = FindEdit(edit_name);
    if (!e) return;
    e->SetText(u"");
    e->SetFocus();
    // Hidden directly, so the result does not depend on whether SetText raises a text change.
    if (ui::Control* b = FindControl(button_name)) b->SetVisible(false);
  });
}

void AccountDialogBase::BindEditLooks(const std::u16string& edit) {
  if (ui::RichEdit* e = FindEdit(edit)) BindEditBoxLooks(this, e);
}

void AccountDialogBase::BindEdits(
    const std::vector<std::pair<const char16_t*, const char16_t*>>& edit_and_clear) {
  for (const auto& [edit, clear] : edit_and_clear) {
    BindClearButton(edit, clear);
    BindEditLooks(edit);
  }
}

// Adds an entry and a repeating task of its own on each call, so call it once per pair of key and
// suffix. The refresh before the first tick matters for a reopened dialog: without it, the
// get-code button would show for up to a second while a countdown is still running.
void AccountDialogBase::StartCodeCountdownRefresh(const std::u16string& key,
                                                  const std::u16string& suffix) {
  countdowns_.emplace_back(key, suffix);
  RefreshCountdownControls(key, suffix);
  nbase::PostRepeatedTaskToThread(kUiThreadNumber, ToWeakCallback([this, key, suffix] {
                                    RefreshCountdownControls(key, suffix);
                                  }),
                                  nbase::TimeDelta::FromSeconds(1));
}

void AccountDialogBase::StartCodeCountdown(const std::u16string& key,
                                           const std::u16string& button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Runtime::GetInstance().StartCodeCountdown(key);
  // The swap to the countdown box waits for the next refresh; disabling the button now closes that
  // gap to a second click.
  if (ui::Control* control = FindControl(button)) control->SetEnabled(false);
}

void AccountDialogBase::RefreshCodeCountdown() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const auto& [key, suffix] : countdowns_) RefreshCountdownControls(key, suffix);
}

// Example with suffix "2" and 5 seconds left: the label "label_remain_seconds2" shows 5, the box
// "hbox_get_code_again2" appears and "btn_get_code2" is hidden and disabled. The next ticks change
// only the label, and at 0 the box goes and the button comes back enabled.
void AccountDialogBase::RefreshCountdownControls(const std::u16string& key,
                                                 const std::u16string& suffix) {
  const int32_t left = Runtime::GetInstance().GetCodeCountdown(key);
  ui::Control* again = FindControl(u"hbox_get_code_again" + suffix);
  ui::Control* button = FindControl(u"btn_get_code" + suffix);
  if (left > 0) {
    SetControlText(u"label_remain_seconds" + suffix, nbase::FormatWideString(u"%d", left));
    // The box's visibility marks that the swap is done, so it happens once per countdown. Without
    // a box the button is not hidden.
    if (again && !again->IsVisible()) {
      again->SetVisible(true);
      if (button) {
        button->SetVisible(false);
        button->SetEnabled(false);
      }
    }
    return;
  }
  if (again) again->SetVisible(false);
  // Runs on each refresh with no time left, so a get-code button disabled for another reason is
  // enabled again at the next tick.
  if (button) {
    button->SetVisible(true);
    button->SetEnabled(true);
  }
}

void AccountDialogBase::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The mask and its text go first, so that the tip is not shown together with them;
  // "hbox_mask_full" is left as it is.
  for (const char16_t* name : {u"hbox_mask", u"label_mask_tip"}) {
    if (ui::Control* control = FindControl(name)) control->SetVisible(false);
  }
  SetControlText(u"label_tip", text);
  ShowTipBar(this, FindControl(u"hbox_tip"), false);
}

std::u16string AccountDialogBase::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  // The label keeps its last text after the bar is hidden, so visibility decides whether there is
  // a tip.
  return tip && tip->IsVisible() ? GetControlText(u"label_tip") : std::u16string();
}

// Takes any window, so windows not derived from AccountDialogBase can use it too. Without a
// "vbox_loading" it returns before touching the tip label.
void ShowLoadingOverlayWithRandomTip(ui::Window* window, bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = window->FindControl(u"vbox_loading");
  if (!loading) return;
  loading->SetVisible(show);
  if (!show) return;
  // The remainder runs from 0 to the count less one: a random 17 with a count of 5 gives 2 and the
  // key "STRING_TIP_2_". The count must be above zero, and the language table needs a text for
  // each number in that range.
  const int tip = std::rand() % gAppConstants->loading_tip_count;
  SetWindowControlText(window, u"label_loading_tip",
                       ui::LanguageTable::GetText(nbase::FormatWideString(u"STRING_TIP_%d_", tip)));
}

void AccountDialogBase::ShowLoadingWithRandomTip(bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoadingOverlayWithRandomTip(this, show);
}

bool AccountDialogBase::IsLoading() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = FindControl(u"vbox_loading");
  return loading && loading->IsVisible();
}

bool AccountDialogBase::SetControlText(const std::u16string& name, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return SetWindowControlText(this, name, text);
}

std::u16string AccountDialogBase::GetControlText(const std::u16string& name) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return GetWindowControlText(this, name);
}

ui::RichEdit* AccountDialogBase::FindEdit(const std::u16string& name) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Null means either that no control has this name or that it is of another kind; callers treat
  // both alike.
  return dynamic_cast<ui::RichEdit*>(FindControl(name));
}

std::u16string AccountDialogBase::GetEditText(const std::u16string& name) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = FindEdit(name);
  return edit ? edit->GetText() : std::u16string();
}

void AccountDialogBase::ApplyFrameTheme() {
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", GetScalePercent(), common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", GetScalePercent(), common, u"btn_close_");
}

bool AccountDialogBase::IsChecked(const std::u16string& check_box) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The cast names this exact template instance, so a check box built on another base than
  // ui::Control reads as unchecked.
  auto* box = dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(FindControl(check_box));
  return box && box->IsChecked();
}

int AccountDialogBase::CurrentPage() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* tabs = dynamic_cast<ui::TabBox*>(FindControl(u"tb_content"));
  // Page 0 is also the answer when the dialog has no tab box, so 0 alone does not prove that pages
  // exist.
  return tabs ? tabs->GetCurSel() : 0;
}

void AccountDialogBase::SelectPage(int page) {
  auto* tabs = dynamic_cast<ui::TabBox*>(FindControl(u"tb_content"));
  // Choosing the page already shown returns here, before the tip is hidden, so a failure tip on
  // that page stays.
  if (!tabs || tabs->GetCurSel() == page) return;
  tabs->SelectItem(page);
  // A tip of the step just passed (a failed try) would read as the new page's.
  SetControlVisible(u"hbox_tip", false);
}

void AccountDialogBase::SetControlVisible(const std::u16string& name, bool visible) {
  if (ui::Control* control = FindControl(name)) control->SetVisible(visible);
}

void AccountDialogBase::SetEditText(const std::u16string& name, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::RichEdit* edit = FindEdit(name)) edit->SetText(text);
  FocusEdit(name);
}

void AccountDialogBase::FocusEdit(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::RichEdit* edit = FindEdit(name)) edit->SetFocus();
}

// Control names come from the theme lists, so a dialog lists just the controls it has. The images
// depend on the scale read here, so call it again after the scale changes.
void AccountDialogBase::ApplyAccountTheme(const AccountTheme& theme) {
  ApplyFrameTheme();
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string account = common + u"account/";
  const ui::UiRect corner{8, 8, 8, 8};
  for (const char16_t* edit : theme.edits) {
    SetWindowControlBkImage(this, edit, scale, common, u"re_content_default", corner);
  }
  for (const char16_t* button : theme.clear_buttons) {
    SetWindowButtonStateImages(this, button, scale, common, u"btn_clear_text_");
  }
  for (const ThemeImage& i : theme.account_images) {
    SetWindowControlBkImage(this, i.control, scale, account, i.image);
  }
  // Each set of code controls needs its own entry: "2" yields "btn_get_code2" and
  // "hbox_get_code_again2", the same names the countdown refresh looks up.
  for (const char16_t* suffix : theme.code_suffixes) {
    SetWindowButtonStateImages(this, std::u16string(u"btn_get_code") + suffix, scale, account,
                               u"btn_get_code_", false, corner);
    SetWindowControlBkImage(this, std::u16string(u"hbox_get_code_again") + suffix, scale, account,
                            u"hbox_get_code_again", corner);
  }
  for (const char16_t* button : theme.confirm_buttons) {
    SetWindowButtonStateImages(this, button, scale, common, u"btn_confirm_", false, corner);
  }
}

HMONITOR AccountDialogBase::NearestMonitor() const {
  // Null until the window has a handle; after that the nearest monitor is returned even if the
  // window lies off every screen.
  return GetHWND() ? ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST) : nullptr;
}

}  // namespace zettrapad
