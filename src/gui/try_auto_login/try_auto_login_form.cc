/*
 * Runs the automatic login as a chain of tasks posted to the UI thread, with a small window that
 * shows it is in progress. StartAutoLoginLoop makes the first state, AutoLoginTick either waits or
 * starts an attempt, and OnAutoLoginResult finishes, schedules more ticks or hands over to another
 * window. The state travels by value in each task, and the window is looked up by its id at every
 * tick, so no task holds a pointer to it. What follows the login goes through the table from
 * GetSignInCalls.
 */
#include "src/gui/try_auto_login/try_auto_login_form.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/window/monitor.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int kTickMillis = 500;
constexpr int kTicksBetweenAttempts = 30;

using Login = DecisionManagerForLogin;

TryAutoLoginForm* FindWindow() { return FindForm<TryAutoLoginForm>(kTryAutoLoginWindowId); }

// Does nothing if the user has already closed the window, so the result handlers can call it
// freely.
void CloseWindow() {
  if (TryAutoLoginForm* form = FindWindow()) form->Close(1);
}

// Takes the loop by value, because the count is raised on a copy that the delayed task then owns.
void PostTick(AutoLoginLoop loop) {
  ++loop.tick;
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, [loop] { AutoLoginTick(loop); },
      nbase::TimeDelta::FromMilliseconds(kTickMillis));
}

// Ends the loop when no attempts are left. The stored login is not cleared here.
void GiveUpAutoLogin(const AutoLoginLoop& loop) {
  CloseWindow();
  GetSignInCalls().give_up(loop.user_id, loop.account);
}

void FinishAutoLogin(const Login::LoginNetworkResultInfoType& result,
                     const Login::AutoLoginInfoType& info) {
  CloseWindow();
  GetSignInCalls().complete_login(Login::MakeAutoLoginSuccessParam(result, info));
}

// These codes make the caller clear the saved secrets. The comparison is exact, including case, so
// an unlisted code keeps them.
bool IsCredentialRefusal(const std::u16string& code) {
  for (const char16_t* refusal : {u"", u"UsernameNotFound", u"UsernameInvalid",
                                  u"PasswordNotMatched", u"AccessBaned", u"Canceled"}) {
    if (code == refusal) return true;
  }
  return false;
}

// Handles answers that are not network errors; none of them is tried again. The order is the
// device limit first, then refused credentials, then everything else.
void HandleAutoLoginFailure(const Login::LoginNetworkResultInfoType& result,
                            const Login::AutoLoginInfoType& info, const AutoLoginLoop& loop) {
  CloseWindow();
  const SignInCalls& calls = GetSignInCalls();
  if (result.code == u"LoginOtherDevice") {
    // The prompt gets the monitor remembered in the loop, because the window has just been told to
    // close.
    return calls.show_auto_login_device_prompt(loop.monitor, loop.user_id, loop.account,
                                               info.password.password, result.user.max_device_num);
  }
  if (IsCredentialRefusal(result.code)) {
    calls.clear_saved_secrets(loop.user_id);
    return calls.show_login_for_account(loop.account);
  }
  // Not a network failure: its own text, and the stored login stays for the
  // next start.
  calls.refused(loop.user_id, loop.account, MakeLoginErrorText(result.code, result.msg));
}

}  // namespace

void TryAutoLoginForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  ApplyTheme();
}

void TryAutoLoginForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowControlBkImage(this, u"control_icon_logo", scale, common + u"logo/", u"icon_logo_64_64");
  SetControlBkGif(this, u"control_icon_loading", scale, GetThemeFreeFolder() + u"try_auto_login/",
                  u"icon_loading");
}

TryAutoLoginForm* OpenTryAutoLoginForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<TryAutoLoginForm>(nullptr, kTryAutoLoginWindowId);
  if (form) MakeFormTopMost(form);
  return form;
}

// The window should be open before this is called: the first tick looks for it and reports a
// cancelled login if it is not there.
void StartAutoLoginLoop(const std::u16string& account, const std::u16string& user_id,
                        int attempts) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  AutoLoginLoop loop;
  TryAutoLoginForm* form = FindWindow();
  // The monitor is noted now, while the window exists, for a prompt that may open after it has
  // closed.
  if (form && form->GetHWND()) {
    loop.monitor = ui::MonitorFromWindow(form->GetHWND(), MONITOR_DEFAULTTONEAREST);
  }
  loop.max_attempts = attempts;
  loop.user_id = user_id;
  loop.account = account;
  AutoLoginTick(loop);
}

// Starts an attempt when the tick count is a multiple of 30. Tick 0 starts attempt 1; after a
// network failure ticks 1 to 29 only post the next tick, and tick 30 starts attempt 2. Ticks do
// not run while an attempt is waiting for its answer.
void AutoLoginTick(const AutoLoginLoop& loop) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!FindWindow()) {
    // Closed by the user: the loop ends.
    return GetSignInCalls().cancelled(loop.user_id, loop.account);
  }
  if (loop.tick % kTicksBetweenAttempts != 0) return PostTick(loop);
  // OnAutoLoginResult posts ticks only while attempts remain, so this catches a loop started with
  // a limit of zero or less.
  if (loop.attempt >= loop.max_attempts) {
    nbase::PostTaskToThread(kUiThreadNumber, [loop] { GiveUpAutoLogin(loop); });
    return;
  }
  AutoLoginLoop next = loop;
  // Counted before the call, so the result handler sees the number of the attempt it belongs to.
  ++next.attempt;
  nbase::PostTaskToThread(kUiThreadNumber, [next] {
    GetSignInCalls().auto_login(
        next.user_id,
        [next](bool ok, const std::u16string&, const Login::LoginNetworkResultInfoType& result,
               const Login::AutoLoginInfoType& info) {
          OnAutoLoginResult(ok, result, info, next);
        });
  });
}

void OnAutoLoginResult(bool ok, const Login::LoginNetworkResultInfoType& result,
                       const Login::AutoLoginInfoType& info, const AutoLoginLoop& loop) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZLOG_APP(u"自动登录第{0}次结果: {1}")
      << loop.attempt << (ok ? std::u16string(u"OperationSuccess") : result.code);
  if (ok) return FinishAutoLogin(result, info);
  if (!IsNetworkErrorCode(result.code)) return HandleAutoLoginFailure(result, info, loop);
  // With a limit of 3, failures of attempts 1 and 2 go back to ticking and the failure of attempt
  // 3 gives up.
  if (loop.attempt < loop.max_attempts) return PostTick(loop);
  GiveUpAutoLogin(loop);
}

}  // namespace zettrapad
