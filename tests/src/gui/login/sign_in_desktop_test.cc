// Signing in end to end: the stand-in started by scripts/service with an
// account from its add-user, and two programs in main-window mode, each with
// a data home and a display of its own (A and B). A reaches the login window
// from the offline choice, is refused a wrong password, signs in, and keeps
// the guest's notes; B signs in too and receives a note A makes; A restarted
// signs in again by itself; with the stand-in gone, B restarted tries three
// times, then shows the login window with the network text and the offline
// prompt, whose "离线使用" leaves B on its local notes.
#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

TEST_F(SignInDesktopTest, TwoProgramsSignInShareNotesAndFallBackOffline) {
  // A: a wrong password, then the right one; the guest's notes go along.
  Start(&a_);
  Point login;
  OpenLoginWindow(a_, &login);
  SignIn(a_, login, "wrongpw");
  ASSERT_TRUE(WaitFor([&] { return RedShare(a_, login) > 0.02; })) << a_.Log();
  EXPECT_GE(CountOccurrences(a_.Log(), "登录窗口提示: 密码错误"), 1);
  Shot(a_, "sign_in_wrong_password");
  ASSERT_TRUE(ClickAt(a_, login, kClearPassword));
  ASSERT_TRUE(Type(a_, kPassword));
  // Enter again once the login button's one-second lock has let go.
  int polls = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (polls++ % 20 == 0 && FindWindow(a_, 400, 480, &login)) On(a_, {"key", "Return"});
    return SignedIn(a_);
  })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] {
    return !AccountRows(a_, "SELECT local_note_id FROM user_normal_notes").empty();
  })) << a_.Log();
  EXPECT_FALSE(FindWindow(a_, 400, 480, &login));

  // B signs in on its own display.
  Start(&b_);
  Point b_login;
  OpenLoginWindow(b_, &b_login);
  SignIn(b_, b_login, kPassword);
  ASSERT_TRUE(WaitFor([&] { return SignedIn(b_); })) << b_.Log();

  // A note A makes reaches B's database.
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync",
                   "0", "0"});
  }));
  ASSERT_TRUE(ClickAt(a_, {0, 0}, kModuleNormal));
  EXPECT_TRUE(WaitFor([&] { return PixelOn(a_, kModuleNormal) != "0,0,0"; }));
  Shot(a_, "sign_in_signed_in");
  const auto live = [&] {
    return AccountRows(a_, "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0");
  };
  const size_t before = live().size();
  ASSERT_TRUE(WaitFor([&] {
    ClickAt(a_, {0, 0}, kCreateNote);
    return live().size() > before;
  })) << a_.Log();
  std::string remote;
  ASSERT_TRUE(WaitFor([&] {
    const auto rows = AccountRows(
        a_, "SELECT remote_note_id FROM user_normal_notes WHERE delete_at=0 AND "
            "remote_note_id<>'' ORDER BY create_at DESC LIMIT 1");
    if (!rows.empty()) remote = rows.front();
    return !remote.empty();
  })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] {
    return !AccountRows(b_, "SELECT 1 FROM user_normal_notes WHERE remote_note_id='" + remote +
                                "'")
                .empty();
  })) << b_.Log();

  // A restarted signs in by itself.
  Stop(&a_);
  Start(&a_);
  Point automatic;
  EXPECT_TRUE(WaitForWindow(a_, 320, 220, &automatic)) << a_.Log();
  Shot(a_, "sign_in_automatic");
  ASSERT_TRUE(WaitFor([&] {
    return CountOccurrences(a_.Log(), "自动登录第1次结果: OperationSuccess") >= 1;
  })) << a_.Log();

  // The stand-in gone, B restarted: three tries, then the login window with
  // the network text and the offline prompt; offline use leaves B's notes.
  ASSERT_TRUE(Service("stop"));
  service_started_ = false;
  Stop(&b_);
  Start(&b_);
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(b_.Log(), "自动登录第3次结果") >= 1; }))
      << b_.Log();
  ASSERT_TRUE(WaitForWindow(b_, 400, 480, &b_login)) << b_.Log();
  Point prompt;
  std::string login_id, prompt_id;
  ASSERT_TRUE(WaitFor([&] { return FindWindow(b_, 380, 190, &prompt, &prompt_id); })) << b_.Log();
  ASSERT_TRUE(FindWindow(b_, 400, 480, &b_login, &login_id));
  const Point yes{prompt.x + kPromptOffline.x, prompt.y + kPromptOffline.y};
  EXPECT_TRUE(WaitFor([&] { return PixelOn(b_, yes) == "59,124,255"; })) << PixelOn(b_, yes);
  // The prompt covers the message line: the line's text is read from the log.
  EXPECT_GE(CountOccurrences(b_.Log(), "登录窗口提示: 网络可能存在问题，请检查网络"), 1);
  Shot(b_, "sign_in_offline_prompt");
  ASSERT_TRUE(ClickAt(b_, prompt, kPromptOffline));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(b_, 400, 480, &b_login); })) << b_.Log();
  EXPECT_FALSE(AccountRows(b_, "SELECT local_note_id FROM user_normal_notes").empty());
  Shot(b_, "sign_in_offline");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
