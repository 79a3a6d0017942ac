// The login window's tip against the stand-in as scripts/service starts it:
// 登录 with no account shows "账号名不能为空" under the form; the next
// attempt, with an account, takes it away whatever that attempt answers.
#include <string>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

constexpr char kLogin[] = "zettrapad_login_window_id";

class LoginTipDesktopTest : public UiSweepFixture<SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }
  // The tip's text, or empty while none shows.
  std::string Tip() {
    const Shown login = WaitForWindow(kLogin);
    const Item* tip = login.Named("label_tip");
    return tip ? tip->text : std::string();
  }
};

TEST_F(LoginTipDesktopTest, TheNextAttemptTakesAwayTheLastOnesTip) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  Start(&a_);
  Point login;
  ASSERT_NO_FATAL_FAILURE(OpenLoginWindow(a_, &login));
  ASSERT_TRUE(ClickNamed(kLogin, "btn_login1"));
  ASSERT_TRUE(WaitFor([&] { return Tip() == "账号名不能为空"; })) << Tip();
  ASSERT_TRUE(ClickAt(a_, login, kAccountEdit));
  ASSERT_TRUE(Type(a_, kAccount));
  ASSERT_TRUE(ClickAt(a_, login, kPasswordEdit));
  ASSERT_TRUE(Type(a_, "wrong-one"));
  // A click within a second of the last one is not taken: clicked again
  // now and then until the attempt goes out.
  // Each click is a try that keeps the program working, so the clicks are
  // counted, not the wait.
  int polls = 0;
  WaitFor([&] {
    if (polls++ % 40 == 0) ClickNamed(kLogin, "btn_login1");
    return Tip().empty() || polls > 200;
  });
  EXPECT_EQ(Tip(), "") << "still under the form";
  Shot(a_, "login_tip_after_the_next_attempt");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
