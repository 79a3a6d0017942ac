// A new to-do row left by signing out, through the X server, signed in at
// the stand-in in main-window mode: the row is in the account's database
// when the guest's windows show, and in the note once the account signs in
// again.
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kSignOutMain[] = "zettrapad_main_window_id";
constexpr char kSignOutTodo[] = "待办windows端教程";
constexpr char kSignOutTyped[] = "c2 plus item";

class UiSweepSignOutTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }

  bool Stored() {
    for (const std::string& body :
         AccountRows(a_, "SELECT body FROM user_todo_items WHERE delete_at=0")) {
      if (body.find(kSignOutTyped) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(UiSweepSignOutTest, ANewRowLeftBySigningOutIsThereWhenTheAccountSignsInAgain) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
  ASSERT_TRUE(ClickText(kSignOutMain, kSignOutTodo)) << a_.Log();
  ASSERT_TRUE(ClickNamed(kSignOutMain, "bb_create_item"));
  ASSERT_TRUE(Type(a_, kSignOutTyped));
  ASSERT_TRUE(WaitFor([&] { return ShowsTyped(kSignOutMain, kSignOutTyped); }))
      << "the keys went elsewhere";

  // 退出登录 in the child of the user menu's "更多".
  ASSERT_TRUE(ClickNamed(kSignOutMain, "bb_user"));
  ASSERT_TRUE(ClickNamed("menu:me_setting", "bb_more"));
  ASSERT_TRUE(ClickNamed("menu:me_exit", "me_logout"));
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), "游客启动") >= 2; })) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return Stored(); })) << a_.Log();

  Point login;
  ASSERT_NO_FATAL_FAILURE(OpenLoginWindow(a_, &login));
  ASSERT_NO_FATAL_FAILURE(SignIn(a_, login, signin_test::kPassword));
  ASSERT_TRUE(WaitFor([&] { return SignedIn(a_, 2); })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] {
    return On(
        a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
  }));
  ASSERT_TRUE(ClickText(kSignOutMain, kSignOutTodo)) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return ShowsTyped(kSignOutMain, kSignOutTyped); })) << a_.Log();
  EXPECT_TRUE(Stored());
  Screenshot("sign_out_row_back");
}

}  // namespace
}  // namespace zettrapad
