// The device limit and a forced sign-out end to end, against the stand-in:
// with three other computers signed in, a login asks whether to push the
// earliest one out; Escape goes back to the login window with what was typed,
// continue signs in and the earliest computer is out. The stand-in then ends
// this computer's session, and the next upload hears it: the notice says why,
// and closing it starts the way back to signing in once.
#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// Inside the device-limit prompt (440 x 250) and the sign-out notice
// (400 x 210), from their top-left corners.
constexpr Point kPromptText{84, 62};
constexpr Point kContinueLogin{368, 212};
constexpr Point kNoticeConfirm{332, 173};
// The login window's account box and login button.
constexpr Point kAccountBox{60, 99};
constexpr Point kLoginButton{200, 268};

using Texts = std::vector<std::string>;

TEST_F(SignInDesktopTest, TheDeviceLimitAsksAndAForcedSignOutSaysWhy) {
  for (const char* device : {"other-1", "other-2", "other-3"}) {
    ASSERT_FALSE(Control("/_standin/sessions",
                         "{\"user_id\":\"" + user_id_ + "\",\"device_id\":\"" + device + "\"}")
                     .empty());
  }
  const std::string open_sessions = "SELECT device_id FROM sessions WHERE state='open' ORDER BY 1";
  ASSERT_EQ(ServiceRows(open_sessions), Texts({"other-1", "other-2", "other-3"}));

  Start(&a_);
  Point login;
  OpenLoginWindow(a_, &login);
  SignIn(a_, login, kPassword);
  Point prompt;
  ASSERT_TRUE(WaitForWindow(a_, 440, 250, &prompt)) << a_.Log();
  const Point go_on{prompt.x + kContinueLogin.x, prompt.y + kContinueLogin.y};
  EXPECT_TRUE(WaitFor([&] { return PixelOn(a_, go_on) == "59,124,255"; })) << PixelOn(a_, go_on);
  EXPECT_TRUE(
      WaitToMatch("device_limit_message", prompt.x + kPromptText.x, prompt.y + kPromptText.y));
  Shot(a_, "device_limit_prompt");

  // Escape gives up: the login window again, with the account and password
  // kept; nobody was pushed out.
  ASSERT_TRUE(ClickAt(a_, prompt, kPromptText));
  ASSERT_TRUE(On(a_, {"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(a_, 440, 250, &prompt); })) << a_.Log();
  ASSERT_TRUE(WaitForWindow(a_, 400, 480, &login)) << a_.Log();
  EXPECT_EQ(ServiceRows(open_sessions), Texts({"other-1", "other-2", "other-3"}));
  EXPECT_FALSE(SignedIn(a_));

  // Its login button asks again (once the button's lock has let go);
  // continue pushes the earliest computer out and signs in.
  int polls = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (polls++ % 20 == 0 && FindWindow(a_, 400, 480, &login)) ClickAt(a_, login, kLoginButton);
    return FindWindow(a_, 440, 250, &prompt);
  })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] { return PixelOn(a_, go_on) == "59,124,255"; }));
  ASSERT_TRUE(ClickAt(a_, prompt, kContinueLogin));
  // The login window is gone by then: the login manager's own line says it.
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), "登录处理完毕") == 1; })) << a_.Log();
  EXPECT_EQ(ServiceRows("SELECT state FROM sessions WHERE device_id='other-1'"), Texts({"kicked"}));
  const Texts mine = ServiceRows(
      "SELECT session_id FROM sessions WHERE state='open' AND device_id NOT LIKE 'other-%'");
  ASSERT_EQ(mine.size(), 1u);
  // The push channel registers after the sign-in: one refused because the
  // session had ended already would give its own reason first.
  ASSERT_TRUE(WaitFor([&] { return PushRegistrations() > 0; })) << a_.Log();

  // Signed in elsewhere: the stand-in ends this session, and the upload of a
  // new note is refused with the reason the notice shows.
  ASSERT_FALSE(Control("/_standin/sessions/expire",
                       "{\"session_id\":\"" + mine.front() + "\",\"reason\":\"kicked\"}")
                   .empty());
  ASSERT_TRUE(WaitFor([&] {
    return On(
        a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
  }));
  ASSERT_TRUE(ClickAt(a_, {0, 0}, kModuleNormal));
  Point notice;
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 40 == 0) ClickAt(a_, {0, 0}, kCreateNote);
    return FindWindow(a_, 400, 210, &notice);
  })) << a_.Log();
  const Point confirm{notice.x + kNoticeConfirm.x, notice.y + kNoticeConfirm.y};
  EXPECT_TRUE(WaitFor([&] { return PixelOn(a_, confirm) == "59,124,255"; }))
      << PixelOn(a_, confirm);
  EXPECT_TRUE(WaitToMatch("forced_sign_out_notice", notice.x, notice.y));
  Shot(a_, "forced_sign_out_notice");

  // Escape closes it, and signing in starts again, once: the account opens
  // on this computer and the login window shows with its name filled in.
  ASSERT_TRUE(ClickAt(a_, notice, kPromptText));
  ASSERT_TRUE(On(a_, {"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(a_, 400, 210, &notice); })) << a_.Log();
  ASSERT_TRUE(WaitForWindow(a_, 400, 480, &login)) << a_.Log();
  EXPECT_TRUE(WaitToMatch("login_again_account", login.x + kAccountBox.x, login.y + kAccountBox.y));
  Shot(a_, "forced_sign_out_login_again");
  EXPECT_EQ(WindowsOfSize(a_, 400, 480).size(), 1u);
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
