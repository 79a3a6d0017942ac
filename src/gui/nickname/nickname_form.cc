/*
 * Takes a nickname from an edit field and sends it through the sign-in calls. InitWindow binds the
 * controls and remembers the account id, which ConfirmNickname compares with the session before it
 * checks and sends the text; success closes the window, failure shows the message.
 */
#include "src/gui/nickname/nickname_form.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

void NicknameForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindFrame();
  BindReturnKeys({{u"re_nickname", u"btn_confirm"}});
  BindEdits({{u"re_nickname", u"btn_clear_nickname_text"}});
  OnClick(u"btn_confirm", [this] { ConfirmNickname(); });
  user_id_ = Runtime::GetInstance().GetSession()->account_id;
  FocusEdit(u"re_nickname");
  ApplyTheme();
}

void NicknameForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyAccountTheme({{u"re_nickname"}, {u"btn_clear_nickname_text"}, {}, {}, {u"btn_confirm"}});
}

void NicknameForm::ConfirmNickname() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Taken before anything else, so a confirm that does not get the lock sends no second request.
  if (!TakeConfirmLock(u"btn_confirm")) return;
  if (Runtime::GetInstance().GetSession()->account_id != user_id_) return Close(1);
  const std::u16string nickname = GetEditText(u"re_nickname");
  // An empty tip means the text passed the check.
  const std::u16string tip = CheckNicknameText(nickname);
  if (!tip.empty()) return ShowTip(tip);
  ShowLoadingWithRandomTip(true);
  // The reply comes through a weak callback, so one that arrives after the window is gone does not
  // touch it.
  GetSignInCalls().modify_nickname(nickname,
                                   ToWeakCallback([this](bool ok, const std::u16string& message) {
                                     // Ended before the outcome is looked at, so the loading
                                     // display goes away on failure too.
                                     ShowLoadingWithRandomTip(false);
                                     if (ok) return Close(1);
                                     ShowTip(message);
                                   }));
}

NicknameForm* ShowNicknameFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<NicknameForm>(monitor, kNicknameWindowId);
  if (form) MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
