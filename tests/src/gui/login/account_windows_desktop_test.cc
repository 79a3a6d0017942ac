// The account windows in the program against the stand-in, as scripts/service
// starts it, on a fresh data home: from the login window "忘记密码" resets
// another account's password (the success panel), then "注册" signs up a new
// account with a code read from the stand-in and signs it in, remembered.
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// Inside the login window (400 x 480): "忘记密码" and "注册".
constexpr Point kRetrievePassword{340, 201};
constexpr Point kSignUp{290, 307};
// Inside the password (400 x 440) and sign-up (400 x 500) windows, whose
// first pages share one frame: the account box, the code box, its button,
// the next button and the agreement box; the second pages' password box.
constexpr Point kSigninAccountBox{150, 117};
constexpr Point kSigninCodeBox{120, 163};
constexpr Point kSigninGetCode{316, 163};
constexpr Point kNext{200, 209};
constexpr Point kAgreement{40, 277};
constexpr Point kPasswordBox{150, 117};
// The password window's success panel button.
constexpr Point kPanelConfirm{200, 390};
constexpr char kNewAccount[] = "13900000009";

class AccountWindowsDesktopTest : public SignInDesktopTest {
 protected:
  bool Logged(const std::string& line) { return CountOccurrences(a_.Log(), line) >= 1; }
  // The user button's name in the main window at (0, 0), as read.
  std::string UserNameArea() {
    return testsupport::ReadScreenArea(a_.display, kUserName.x - 10, kUserName.y - 10, 70, 20);
  }
};

TEST_F(AccountWindowsDesktopTest, ResetAnotherAccountsPasswordThenSignUpAndSignIn) {
  Start(&a_);
  Point login;
  OpenLoginWindow(a_, &login);
  ASSERT_TRUE(WaitFor([&] {
    return On(
        a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
  }));
  const std::string guest_name = UserNameArea();

  // "忘记密码": another account's password, by SMS.
  ASSERT_TRUE(Rest(a_, {login.x + kRetrievePassword.x, login.y + kRetrievePassword.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point reset;
  ASSERT_TRUE(WaitForWindow(a_, 400, 440, &reset)) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, reset, kSigninAccountBox));
  ASSERT_TRUE(Type(a_, kAccount));
  ASSERT_TRUE(ClickAt(a_, reset, kSigninGetCode));
  const std::string reset_code = CodeFor(kAccount);
  ASSERT_FALSE(reset_code.empty()) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, reset, kSigninCodeBox));
  ASSERT_TRUE(Type(a_, reset_code));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return Logged("密码窗口收到验证结果: OperationSuccess"); }))
      << a_.Log();
  ASSERT_TRUE(ClickAt(a_, reset, kPasswordBox));
  ASSERT_TRUE(Type(a_, "newpass9"));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return Logged("密码窗口收到修改结果: OperationSuccess"); }))
      << a_.Log();
  Shot(a_, "account_windows_reset_success");
  // Nobody was signed in: the panel, no sign-out.
  EXPECT_TRUE(FindWindow(a_, 400, 440, &reset));
  ASSERT_TRUE(ClickAt(a_, reset, kPanelConfirm));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(a_, 400, 440, &reset); })) << a_.Log();

  // "注册": the login window makes way for the sign-up window.
  ASSERT_TRUE(FindWindow(a_, 400, 480, &login));
  ASSERT_TRUE(Rest(a_, {login.x + kSignUp.x, login.y + kSignUp.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point signup;
  ASSERT_TRUE(WaitForWindow(a_, 400, 500, &signup)) << a_.Log();
  EXPECT_FALSE(FindWindow(a_, 400, 480, &login));
  ASSERT_TRUE(ClickAt(a_, signup, kSigninAccountBox));
  ASSERT_TRUE(Type(a_, kNewAccount));
  ASSERT_TRUE(ClickAt(a_, signup, kSigninGetCode));
  const std::string code = CodeFor(kNewAccount);
  ASSERT_FALSE(code.empty()) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, signup, kSigninCodeBox));
  ASSERT_TRUE(Type(a_, code));
  ASSERT_TRUE(ClickAt(a_, signup, kAgreement));
  ASSERT_TRUE(ClickAt(a_, signup, kNext));
  ASSERT_TRUE(WaitFor([&] { return Logged("注册窗口收到验证结果: OperationSuccess"); }))
      << a_.Log();
  ASSERT_TRUE(ClickAt(a_, signup, kPasswordBox));
  ASSERT_TRUE(Type(a_, "secret9"));
  ASSERT_TRUE(ClickAt(a_, signup, kAgreement));
  ASSERT_TRUE(ClickAt(a_, signup, kNext));
  ASSERT_TRUE(WaitFor([&] { return Logged("注册窗口收到登录结果: OperationSuccess"); }))
      << a_.Log();
  // The window stays on its success page; the main window names the account.
  EXPECT_TRUE(FindWindow(a_, 400, 500, &signup));
  Point main;
  ASSERT_TRUE(WaitForWindow(a_, 1000, 680, &main)) << a_.Log();
  EXPECT_TRUE(WaitFor([&] {
    On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
    const std::string name = UserNameArea();
    const bool drawn = name.find_first_not_of(std::string(1, '\0')) != std::string::npos;
    return drawn && name != guest_name;
  })) << a_.Log();
  Shot(a_, "account_windows_signed_up");
  EXPECT_TRUE(FindWindow(a_, 400, 500, &signup)) << "the sign-up window outlives the sign-in";
  ASSERT_TRUE(WaitFor([&] {
    return DatabaseRows(a_, kGuestDatabase,
                        "SELECT remember_password || ',' || (length(password) > 0) FROM "
                        "login_histories WHERE username='" +
                            std::string(kNewAccount) + "'") == std::vector<std::string>{"on,1"};
  })) << a_.Log();
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
