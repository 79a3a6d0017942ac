// The unlock panel of a NoteForm over a locked private note: the password
// box, unlocking one or every private note, the one-time lock-again guide,
// and the lock buttons that lock every private note again.
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/data/user_data/private_note_password.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// Unlock attempts, by the button or by Enter, at most one a second.
constexpr int kUnlockGuardMs = 1000;
constexpr char16_t kLockAgainGuideTrigger[] = u"show_lock_again_guide";

// Built on first use and shared by the forms of the process. While it is empty, TryUnlock goes to
// CheckPrivacyPassword.
NoteForm::PasswordCheck& Check() {
  static NoteForm::PasswordCheck check;
  return check;
}

}  // namespace

void NoteForm::SetPasswordCheckForTesting(PasswordCheck check) { Check() = std::move(check); }

void NoteForm::BindUnlockHandlers() {
  auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"));
  // The password box is the anchor of the panel: without it nothing below is bound, the lock
  // buttons included.
  if (!password) return;
  password->AttachTextChange([this](ui::EventArgs*) {
    OnPasswordTextChanged();
    return true;
  });
  password->AttachReturn([this](ui::EventArgs*) {
    OnPasswordReturn();
    return true;
  });
  // Names the layout does not have are passed over. The handler is captured by value because the
  // parameter ends with this call, while the click comes later.
  const auto bind = [this](const char16_t* name, std::function<void()> handler) {
    if (ui::Control* c = FindControl(name)) {
      c->AttachClick([handler](ui::EventArgs*) {
        handler();
        return true;
      });
    }
  };
  bind(u"btn_clear_password", [this] { OnClearPasswordClick(); });
  bind(u"btn_show_password", [this] { OnTogglePasswordClick(); });
  bind(u"btn_hide_password", [this] { OnTogglePasswordClick(); });
  bind(u"btn_forget_password", [this] { ZP_OPEN(ShowPasswordWindow, GetOwnerMonitor()); });
  bind(u"bb_unlock", [this] { OnUnlockClick(); });
  // The four buttons share one handler, so the header and the tail act alike in either state.
  for (const char16_t* name : {u"btn_locked_for_header", u"btn_unlocked_for_header",
                               u"btn_locked_for_tail", u"btn_unlocked_for_tail"}) {
    bind(name, [this] { OnRelockClick(); });
  }
}

void NoteForm::OnPasswordTextChanged() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"));
  if (ui::Control* clear = FindControl(u"btn_clear_password"); clear && password) {
    clear->SetVisible(password->GetTextLength() != 0);
  }
}

void NoteForm::OnClearPasswordClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"));
  if (!password) return;
  password->SetText(u"");
  SetFocus(password);
  // Hidden directly, so the result does not depend on SetText raising a text change.
  if (ui::Control* clear = FindControl(u"btn_clear_password")) clear->SetVisible(false);
}

void NoteForm::OnTogglePasswordClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"));
  if (!password) return;
  // The mask is flipped first and both buttons then read the new state. They get opposite
  // visibility, so one of the two shows at a time.
  password->SetPassword(!password->IsPassword());
  if (ui::Control* c = FindControl(u"btn_show_password")) c->SetVisible(!password->IsPassword());
  if (ui::Control* c = FindControl(u"btn_hide_password")) c->SetVisible(password->IsPassword());
}

// Enter shares the button's guard: a held Enter would otherwise try the
// password as fast as the keyboard repeats.
void NoteForm::OnPasswordReturn() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The focus leaves the password box before the attempt, so further keys do not go into it.
  SetFocus(FindControl(u"label_title"));
  OnUnlockClick();
}

void NoteForm::OnUnlockClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* button = FindControl(u"bb_unlock");
  // The disabled button is the guard itself. After an attempt at 0 ms, one at 400 ms returns here,
  // and one made after the timer below has run goes through.
  if (!button || !button->IsEnabled()) return;
  button->SetEnabled(false);
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                                   // Looked up again by name, since a second has passed since the
                                   // pointer above was read.
                                   if (ui::Control* b = FindControl(u"bb_unlock")) {
                                     b->SetEnabled(true);
                                   }
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kUnlockGuardMs));
  TryUnlock();
}

void NoteForm::TryUnlock() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // This path unlocks real personal notes; virtual and team notes stop before the password is
  // read.
  if (no_note_ || current_note_.is_virtual || current_note_.note.is_team) return;
  auto* password = dynamic_cast<ui::RichEdit*>(FindControl(u"re_password"));
  if (!password) return;
  const bool masked = password->IsPassword();
  // The text is read with the mask off and the mask is then put back. A box the user had set to
  // plain text stays plain.
  if (masked) password->SetPassword(false);
  const std::u16string typed = password->GetText();
  if (masked) password->SetPassword(true);
  auto* others = dynamic_cast<ui::CheckBox*>(FindControl(u"ckb_unlock_others"));
  const bool all = others && others->IsSelected();
  // Copied into the callback because the answer may come after the window has moved to another
  // note. The note that was on show at the attempt is the one unlocked.
  const NoteIdInfoType note = current_note_.note;
  ResultCallback done = ToWeakCallback([this, all, note](bool ok, const std::u16string& m) {
    OnPrivacyPasswordChecked(ok, m, all, note);
  });
  // A check set for tests takes the place of the real one, with the same arguments and the same
  // answer callback.
  if (Check()) {
    Check()(typed, std::move(done));
  } else {
    CheckPrivacyPassword(typed, std::move(done));
  }
}

// Takes the answer of TryUnlock. A refusal shows its message and leaves the panel as it is. A pass
// unlocks one note or all private notes, resets the panel and may show the guide.
void NoteForm::OnPrivacyPasswordChecked(bool ok, const std::u16string& message, bool all,
                                        const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok) {
    if (auto* err = dynamic_cast<ui::Label*>(FindControl(u"label_private_err_msg"))) {
      err->SetText(message);
    }
    return;
  }
  if (all) {
    SetAllPrivateNotesUnlocked(true);
    RefreshMainWindowCollectionsAndNotes();
  } else {
    UnlockPrivateNote(note);
  }
  ResetUnlockPanel();
  DataDB& db = Runtime::GetInstance().data_db();
  std::u16string value;
  // A missing row counts as "on".
  if (!db.GetMiscTrigger(kLockAgainGuideTrigger, &value) || IsSettingOn(value)) {
    SetLockAgainGuideVisible(true);
    // Stored as off right after the first showing, so a later unlock finds the row and skips the
    // guide.
    db.SetMiscTrigger(kLockAgainGuideTrigger, gAppConstants->setting_off);
  }
}

void NoteForm::OnRelockClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Locks every private note, not just the one on show, so the main window is refreshed afterwards
  // to match.
  LockAllPrivateNotes();
  RefreshMainWindowCollectionsAndNotes();
  ShowNoteFormTip(u"已重新上锁");
}

}  // namespace zettrapad
