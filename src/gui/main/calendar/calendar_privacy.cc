// The privacy mask over the calendar and the quadrant: the password box,
// and unlocking every private note so that the shown view includes private
// items. A refused password is answered after a pause, whether it came by
// Enter or by the button, and nothing more is checked meanwhile, so that
// passwords cannot be tried at machine speed.
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int64_t kRefusalDelayMs = 1000;

ui::Box* Mask(MainForm* form) {
  return dynamic_cast<ui::Box*>(form->FindControl(u"box_calendar_privacy_mask"));
}

template <class T>
T* InMask(MainForm* form, const char16_t* name) {
  ui::Box* mask = Mask(form);
  return mask ? dynamic_cast<T*>(mask->FindSubControl(name)) : nullptr;
}

}  // namespace

void MainForm::BindCalendarViews() {
  if (auto* quadrant = dynamic_cast<ui::Box*>(FindControl(u"vbox_quadrant_view"))) {
    auto bind = [this](ui::Control* control, ui::EventType type,
                       std::function<bool(ui::EventArgs*)> handler) {
      if (control) control->AttachEvent(type, ToWeakCallback(std::move(handler)));
    };
    bind(quadrant->FindSubControl(u"bb_team_list"), ui::kEventClick,
         [this](ui::EventArgs* a) { return OnQuadrantTeamListClick(a); });
    bind(quadrant->FindSubControl(u"bb_team_members_list"), ui::kEventClick,
         [this](ui::EventArgs* a) { return OnQuadrantMembersClick(a); });
    bind(quadrant->FindSubControl(u"bb_calendar"), ui::kEventClick,
         [this](ui::EventArgs* a) { return OnQuadrantRangeClick(a); });
    ui::Control* others = quadrant->FindSubControl(u"cb_other_user_items");
    bind(others, ui::kEventSelect, [this](ui::EventArgs*) {
      GetQuadrantState().include_other_user_item = true;
      LoadQuadrantLists();
      return true;
    });
    bind(others, ui::kEventUnSelect, [this](ui::EventArgs*) {
      GetQuadrantState().include_other_user_item = false;
      LoadQuadrantLists();
      return true;
    });
    ui::Control* privates = quadrant->FindSubControl(u"cb_private_items");
    bind(privates, ui::kEventSelect,
         [this](ui::EventArgs* a) { return OnQuadrantPrivateChecked(a); });
    bind(privates, ui::kEventUnSelect, [this](ui::EventArgs*) {
      GetQuadrantState().include_privacy_item = false;
      LoadQuadrantLists();
      return true;
    });
  }

  ui::Box* mask = Mask(this);
  auto* password = InMask<ui::RichEdit>(this, u"re_password");
  if (!mask || !password || !mask->FindSubControl(u"box_password")) return;
  password->AttachTextChange(ToWeakCallback([this](ui::EventArgs*) {
    OnPasswordTextChange();
    return true;
  }));
  password->AttachReturn(ToWeakCallback([this](ui::EventArgs*) {
    OnPasswordReturn();
    return true;
  }));
  const std::pair<const char16_t*, void (MainForm::*)()> buttons[] = {
      {u"btn_clear_password", &MainForm::OnClearPasswordClick},
      {u"btn_show_password", &MainForm::OnShowHidePasswordClick},
      {u"btn_hide_password", &MainForm::OnShowHidePasswordClick},
      {u"btn_forget_password", &MainForm::OnForgetPasswordClick}};
  for (const auto& [name, handler] : buttons) {
    if (ui::Control* button = mask->FindSubControl(name)) {
      button->AttachClick(ToWeakCallback([this, handler = handler](ui::EventArgs*) {
        (this->*handler)();
        return true;
      }));
    }
  }
  if (ui::Control* unlock = mask->FindSubControl(u"bb_unlock")) {
    unlock->AttachClick(ToWeakCallback([this](ui::EventArgs* a) { return OnUnlockClick(a); }));
  }
  // The mask's own close button leaves the view without private items.
  if (ui::Control* close = mask->FindSubControl(u"btn_close")) {
    close->AttachClick([](ui::EventArgs*) {
      ShowCalendarPrivacyMask(false);
      return true;
    });
  }
  RefreshPasswordButtons();
}

void MainForm::OnPasswordTextChange() {
  auto* password = InMask<ui::RichEdit>(this, u"re_password");
  if (ui::Control* clear = InMask<ui::Control>(this, u"btn_clear_password")) {
    clear->SetVisible(password && !password->GetText().empty());
  }
}

void MainForm::OnPasswordReturn() {
  auto* unlock = InMask<ui::Control>(this, u"bb_unlock");
  if (!unlock) return;
  ui::EventArgs click;
  click.Type = ui::kEventClick;
  click.pSender = unlock;
  click.ptMouse = GetLastMousePos();
  click.dwTimestamp = ui::GetTickCountMs();
  unlock->SendEvent(click);
}

void MainForm::OnClearPasswordClick() {
  if (auto* password = InMask<ui::RichEdit>(this, u"re_password")) password->SetText(u"");
  if (ui::Control* clear = InMask<ui::Control>(this, u"btn_clear_password"))
    clear->SetVisible(false);
}

void MainForm::OnShowHidePasswordClick() {
  auto* password = InMask<ui::RichEdit>(this, u"re_password");
  if (!password) return;
  password->SetPassword(!password->IsPassword());
  RefreshPasswordButtons();
}

void MainForm::RefreshPasswordButtons() {
  auto* password = InMask<ui::RichEdit>(this, u"re_password");
  ui::Control* show = InMask<ui::Control>(this, u"btn_show_password");
  ui::Control* hide = InMask<ui::Control>(this, u"btn_hide_password");
  if (!password || !show || !hide) return;
  show->SetVisible(!password->IsPassword());
  hide->SetVisible(password->IsPassword());
}

void MainForm::OnForgetPasswordClick() { ZP_OPEN(ShowPasswordWindow, GetOwnerMonitor()); }

bool MainForm::OnUnlockClick(ui::EventArgs*) {
  const bool calendar = IsCalendarViewShown();
  if (!calendar && !IsQuadrantViewShown()) return true;
  auto* password = InMask<ui::RichEdit>(this, u"re_password");
  if (!password || calendar_unlock_pending_) return true;
  calendar_unlock_pending_ = true;
  // The field holds the real text; its password mode only masks the painting.
  RunPrivacyPasswordCheck(password->GetText(),
                          ToWeakCallback([this, calendar](bool ok, const std::u16string& message) {
                            OnUnlockResult(ok, message, calendar);
                          }));
  return true;
}

void MainForm::OnUnlockResult(bool ok, const std::u16string& message, bool calendar) {
  if (!ok) {
    nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, message] {
                                     calendar_unlock_pending_ = false;
                                     auto* error =
                                         InMask<ui::Label>(this, u"label_private_err_msg");
                                     if (error) error->SetText(message);
                                   }),
                                   nbase::TimeDelta::FromMilliseconds(kRefusalDelayMs));
    return;
  }
  calendar_unlock_pending_ = false;
  SetAllPrivateNotesUnlocked(true);
  RefreshMainWindowCollectionsAndNotes();
  ShowCalendarPrivacyMask(false);
  auto* view =
      dynamic_cast<ui::Box*>(FindControl(calendar ? u"vbox_calendar_view" : u"vbox_quadrant_view"));
  auto* check =
      view ? dynamic_cast<ui::CheckBox*>(view->FindSubControl(u"cb_private_items")) : nullptr;
  if (check) check->SetCheck(true, true);
}

}  // namespace zettrapad
