#include "src/gui/base/password_mask.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/data/user_data/private_note_password.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using gui_shortcuts::Sub;

// |control|'s |event| handled by |handler| alone.
void BindOnly(ui::Control* control, ui::EventType event, ui::EventCallback handler) {
  control->DetachEvent(event);
  control->AttachEvent(event, std::move(handler));
}

void SetEditLook(ui::Control* edit, const char16_t* image) {
  if (!edit || !edit->GetWindow()) return;
  SetControlBkImage(edit, edit->GetWindow()->GetScalePercent(), GetThemeFreeCommonFolder(), image,
                    {8, 8, 8, 8});
}

void BindFieldLooks(ui::Window* window, ui::RichEdit* password, ui::Control* clear) {
  BindOnly(password, ui::kEventTextChange,
           window->ToWeakCallback([password, clear](ui::EventArgs*) {
             if (clear) clear->SetVisible(password->GetTextLength() != 0);
             return true;
           }));
  const auto hover = [](ui::EventArgs* args) {
    SetEditLook(args->pSender, u"re_content_hover");
    return true;
  };
  BindOnly(password, ui::kEventSetFocus, window->ToWeakCallback(hover));
  BindOnly(password, ui::kEventMouseEnter, window->ToWeakCallback(hover));
  BindOnly(password, ui::kEventKillFocus, window->ToWeakCallback([](ui::EventArgs* args) {
    ui::Control* edit = args->pSender;
    if (edit && edit->GetStateColor(ui::kControlStateHot).empty() &&
        edit->GetStateImage(ui::kControlStateHot).empty()) {
      SetEditLook(edit, u"re_content_default");
    }
    return true;
  }));
  BindOnly(password, ui::kEventMouseLeave, window->ToWeakCallback([](ui::EventArgs* args) {
    if (args->pSender && !args->pSender->IsFocused()) {
      SetEditLook(args->pSender, u"re_content_default");
    }
    return true;
  }));
}

PrivacyPasswordCheck& PasswordCheck() {
  static PrivacyPasswordCheck check;
  return check;
}

}  // namespace

void SetPrivacyPasswordCheckForTesting(PrivacyPasswordCheck check) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PasswordCheck() = std::move(check);
}

void RunPrivacyPasswordCheck(const std::u16string& typed, ResultCallback done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (PasswordCheck()) {
    PasswordCheck()(typed, std::move(done));
  } else {
    CheckPrivacyPassword(typed, std::move(done));
  }
}

void BindPasswordMask(ui::Window* window, ui::Box* mask, std::function<void()> on_unlocked,
                      std::function<void(const std::u16string&)> show_tip) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* password = Sub<ui::RichEdit>(mask, u"re_password");
  if (!window || !password) return;
  ui::Control* clear = Sub(mask, u"btn_clear_password_text");
  BindFieldLooks(window, password, clear);
  password->SetText(u"");
  if (ui::Control* unlock = Sub(mask, u"bb_unlock")) {
    auto done =
        window->ToWeakCallback([on_unlocked, show_tip](bool ok, const std::u16string& message) {
          if (ok) {
            if (on_unlocked) on_unlocked();
          } else if (show_tip) {
            show_tip(message);
          }
        });
    BindOnly(unlock, ui::kEventClick,
             window->ToWeakCallback([window, password, done](ui::EventArgs* args) {
               ui::Control* button = args->pSender;
               if (!button || !button->IsKeyboardEnabled()) return true;
               // One check at a time: a second press waits a moment.
               button->SetKeyboardEnabled(false);
               nbase::PostDelayedTaskToThread(
                   kUiThreadNumber,
                   window->ToWeakCallback([button] { button->SetKeyboardEnabled(true); }),
                   nbase::TimeDelta::FromMilliseconds(gAppConstants->form_delay_medium_ms));
               // Read as it stands: the box stays a password box, so the text never shows.
               RunPrivacyPasswordCheck(password->GetText(), done);
               return true;
             }));
  }
  if (clear) {
    BindOnly(clear, ui::kEventClick, window->ToWeakCallback([password, clear](ui::EventArgs*) {
      password->SetText(u"");
      password->SetFocus();
      clear->SetVisible(false);
      return true;
    }));
  }
  if (ui::Control* forget = Sub(mask, u"btn_forget_password")) {
    BindOnly(forget, ui::kEventClick, window->ToWeakCallback([window](ui::EventArgs*) {
      ZP_OPEN(ShowPasswordWindow, GetWindowMonitor(window));
      return true;
    }));
  }
}

void ApplyPasswordMaskImages(ui::Box* mask, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!mask) return;
  const std::u16string common = GetThemeFreeCommonFolder();
  const ui::UiRect corner{8, 8, 8, 8};
  SetSubControlBkImage(mask, u"re_password", scale, common, u"re_content_default", corner);
  SetSubButtonStateImages(mask, u"btn_clear_password_text", scale, common, u"btn_clear_text_");
  SetSubButtonStateImages(mask, u"bb_unlock", scale, common, u"btn_confirm_", corner);
}

bool IsMaskedPrivacy(const std::u16string& privacy, bool unlocked_here) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return IsSettingOn(privacy) && !AreAllPrivateNotesUnlocked() && !unlocked_here;
}

}  // namespace zettrapad
