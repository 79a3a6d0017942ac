// The settings window's signed-in pages in the program against the
// stand-in: an account signs in, the account page's nickname button opens the
// nickname window, whose new name the page and the stand-in then show; the
// login-device page renames this computer through the rename dialog; the
// SMS-phone, account-name and password windows opened from the account page.
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// Inside the settings window (760 x 560): the nickname's edit button after
// the stand-in's nickname (the account), the nickname line, the login-device
// option, the first device row's rename link and its name.
constexpr Point kEditNickname{372, 79};
constexpr Point kNicknameLine{261, 66};
constexpr Point kDeviceOption{140, 489};
constexpr Point kRenameDevice{628, 145};
constexpr Point kDeviceName{222, 133};
// Inside the nickname (360 x 220) and rename (360 x 200) windows: the edit.
constexpr Point kEdit{150, 83};
// The account page's SMS-phone edit button (after an empty number), its
// number, and the password and account-name buttons.
constexpr Point kEditPhone{317, 166};
constexpr Point kPhoneLine{280, 156};
constexpr Point kChangePassword{233, 210};
constexpr Point kChangeAccount{325, 210};
// Inside the SMS-phone window (400 x 420): the number, the code and its button.
constexpr Point kPhoneBox{150, 75};
constexpr Point kPhoneCodeBox{120, 121};
constexpr Point kPhoneGetCode{316, 121};
constexpr Point kBackToAccount{200, 386};
// Inside the account-name (400 x 460) and password (400 x 440) windows: each
// page's first box, the code box and its button.
constexpr Point kFirstBox{150, 117};
constexpr Point kCodeBox{120, 163};
constexpr Point kGetCode{316, 163};
// With the main window at (0, 0): the user menu's "设置", two rows above "更多".
constexpr Point kMenuSetting{100, kUserMore.y - 68};

class AccountSettingsDesktopTest : public SignInDesktopTest {
 protected:
  // The screen's pixels in the |width| x |height| area at |at| of |p|, as read.
  std::string Crop(const Program& p, Point at, int width, int height) {
    return testsupport::ReadScreenArea(p.display, at.x, at.y, width, height);
  }

  // The user menu's "设置" opens the settings window on the account page.
  void OpenSettings(Point* settings) {
    int tries = 0;
    ASSERT_TRUE(WaitFor([&] {
      // A menu slow to show is not clicked shut again: retries come 10 s apart.
      if (tries++ % 200 == 0) {
        Rest(a_, kUserButton);
        On(a_, {"click", "1"});
        Shot(a_, "account_settings_user_menu");
        Rest(a_, {100, kUserMore.y - 80});
        Rest(a_, kMenuSetting);
        On(a_, {"click", "1"});
      }
      return FindWindow(a_, 760, 560, settings);
    })) << a_.Log();
  }
  // A click on |button| of the settings window until a window of |width| x
  // |height| shows; its corner.
  void OpenFromSettings(Point settings, Point button, int width, int height, Point* at) {
    int tries = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (tries++ % 100 == 0) {
        Rest(a_, {settings.x + button.x, settings.y + button.y});
        On(a_, {"click", "1"});
      }
      return FindWindow(a_, width, height, at);
    })) << a_.Log();
  }
  // A code asked by |button| for |target|, typed into |box|.
  void TypeCode(Point window, Point button, Point box, const std::string& target) {
    ASSERT_TRUE(ClickAt(a_, window, button));
    const std::string code = CodeFor(target);
    ASSERT_FALSE(code.empty()) << a_.Log();
    ASSERT_TRUE(ClickAt(a_, window, box));
    ASSERT_TRUE(Type(a_, code));
  }
  void Fault(const std::string& path, const std::string& fields) {
    ASSERT_FALSE(Control("/_standin/faults", "{\"path\":\"" + path + "\"," + fields + "}").empty());
  }
  // The sign-out notice (400 x 210) saying |reference|, confirmed.
  void ExpectNotice(const std::string& reference) {
    Point notice;
    ASSERT_TRUE(WaitForWindow(a_, 400, 210, &notice)) << a_.Log();
    EXPECT_TRUE(
        WaitToMatch(reference, notice.x + kNoticeText.x, notice.y + kNoticeText.y, a_.display));
    Shot(a_, reference);
  }
  static constexpr Point kNoticeText{66, 85};
};

TEST_F(AccountSettingsDesktopTest, NicknameAndDeviceNameChangeThroughTheirWindows) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  Shot(a_, "account_settings_signed_in");
  Point settings;
  ASSERT_NO_FATAL_FAILURE(OpenSettings(&settings));
  Shot(a_, "account_settings_account_page");
  const Point line{settings.x + kNicknameLine.x, settings.y + kNicknameLine.y};
  const std::string before = Crop(a_, line, 160, 26);

  Point nickname;
  ASSERT_NO_FATAL_FAILURE(OpenFromSettings(settings, kEditNickname, 360, 220, &nickname));
  ASSERT_TRUE(ClickAt(a_, nickname, kEdit));
  ASSERT_TRUE(Type(a_, "Nick9"));
  Shot(a_, "account_settings_nickname");
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(a_, 360, 220, &nickname); })) << a_.Log();
  EXPECT_EQ(ServiceRows("SELECT nickname FROM users WHERE user_id='" + user_id_ + "'"),
            std::vector<std::string>{"Nick9"});
  // The account page shows the new name.
  EXPECT_TRUE(WaitFor([&] { return Crop(a_, line, 160, 26) != before; }));
  Shot(a_, "account_settings_nickname_changed");

  // The login-device page: this computer renamed.
  const Point device{settings.x + kDeviceName.x, settings.y + kDeviceName.y};
  Point rename;
  std::string old_name;
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 100 == 0) {
      Rest(a_, {settings.x + kDeviceOption.x, settings.y + kDeviceOption.y});
      On(a_, {"click", "1"});
      Shot(a_, "account_settings_devices");
      old_name = Crop(a_, device, 200, 24);
      Rest(a_, {settings.x + kRenameDevice.x, settings.y + kRenameDevice.y});
      On(a_, {"click", "1"});
    }
    return FindWindow(a_, 360, 200, &rename);
  })) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, rename, kEdit));
  ASSERT_TRUE(On(a_, {"key", "ctrl+a"}));
  ASSERT_TRUE(Type(a_, "Desk9"));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(a_, 360, 200, &rename); })) << a_.Log();
  EXPECT_EQ(ServiceRows("SELECT device_name FROM devices WHERE user_id='" + user_id_ + "'"),
            std::vector<std::string>{"Desk9"});
  // The row shows the new name.
  EXPECT_TRUE(WaitFor([&] { return Crop(a_, device, 200, 24) != old_name; }));
  Shot(a_, "account_settings_device_renamed");
}

// The SMS-reminder number: a service failure shows in the window and keeps
// the input, then the number is bound; the account name: the old address's
// code, then the new one's, and the own account is signed out with a notice.
TEST_F(AccountSettingsDesktopTest, SmsPhoneThenAccountNameThroughTheirWindows) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  Point settings;
  ASSERT_NO_FATAL_FAILURE(OpenSettings(&settings));
  Point phone;
  ASSERT_NO_FATAL_FAILURE(OpenFromSettings(settings, kEditPhone, 400, 420, &phone));
  ASSERT_TRUE(ClickAt(a_, phone, kPhoneBox));
  ASSERT_TRUE(Type(a_, "13800000007"));
  ASSERT_NO_FATAL_FAILURE(TypeCode(phone, kPhoneGetCode, kPhoneCodeBox, "13800000007"));
  ASSERT_NO_FATAL_FAILURE(Fault("/api/v1/user/modify_sms_phonenumber", "\"kind\":\"status\""));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  EXPECT_TRUE(WaitToMatch("remind_phone_service_failed", phone.x + 32, phone.y + 392, a_.display));
  Shot(a_, "remind_phone_failed");
  EXPECT_EQ(ServiceRows("SELECT sms_phonenumber FROM accounts WHERE user_id='" + user_id_ + "'"),
            std::vector<std::string>{""});
  // Again, as typed: bound. The confirm button takes no press for a second
  // after the last one, and the failure can come back sooner: Return again
  // until the service has the second request.
  const auto sent = [&] {
    return CountOccurrences(Control("/_standin/requests", "{}"),
                            "/api/v1/user/modify_sms_phonenumber");
  };
  const int sent_before = sent();
  ASSERT_TRUE(ClickAt(a_, phone, kPhoneCodeBox));
  int polls = 0;
  EXPECT_TRUE(WaitFor([&] {
    if (polls++ % 40 == 0) On(a_, {"key", "Return"});
    return sent() > sent_before;
  }));
  EXPECT_TRUE(WaitFor([&] {
    return ServiceRows("SELECT sms_phonenumber FROM accounts WHERE user_id='" + user_id_ + "'") ==
           std::vector<std::string>{"13800000007"};
  }));
  EXPECT_TRUE(WaitToMatch("remind_phone_bound", phone.x + 32, phone.y + 150, a_.display));
  Shot(a_, "remind_phone_bound");
  EXPECT_FALSE(
      AreaMatches("remind_phone_service_failed", phone.x + 32, phone.y + 392, 24, a_.display))
      << "the failure's tip is gone with its page";
  ASSERT_TRUE(ClickAt(a_, phone, kBackToAccount));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(a_, 400, 420, &phone); })) << a_.Log();
  // The account page shows the number.
  EXPECT_TRUE(WaitToMatch("settings_remind_phone_number", settings.x + kPhoneLine.x,
                          settings.y + kPhoneLine.y, a_.display));
  Shot(a_, "settings_remind_phone_number");

  Point rename;
  ASSERT_NO_FATAL_FAILURE(OpenFromSettings(settings, kChangeAccount, 400, 460, &rename));
  ASSERT_NO_FATAL_FAILURE(TypeCode(rename, kGetCode, kCodeBox, kAccount));
  Shot(a_, "username_step1");
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  // The second page: the new address and its own code.
  EXPECT_TRUE(WaitToMatch("username_step2", rename.x + 32, rename.y + 57, a_.display));
  ASSERT_TRUE(ClickAt(a_, rename, kFirstBox));
  ASSERT_TRUE(Type(a_, "13800000008"));
  ASSERT_NO_FATAL_FAILURE(TypeCode(rename, kGetCode, kCodeBox, "13800000008"));
  Shot(a_, "username_step2");
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_NO_FATAL_FAILURE(ExpectNotice("username_changed_notice"));
  EXPECT_EQ(ServiceRows("SELECT username FROM users WHERE user_id='" + user_id_ + "'"),
            std::vector<std::string>{"13800000008"});
}

// The own account's password reset from the account page: the service keeps
// the new password and the account is signed out with the notice.
TEST_F(AccountSettingsDesktopTest, TheOwnPasswordResetSignsOut) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  const std::string password = "SELECT password FROM users WHERE user_id='" + user_id_ + "'";
  const std::vector<std::string> old_password = ServiceRows(password);
  Point settings;
  ASSERT_NO_FATAL_FAILURE(OpenSettings(&settings));
  Point reset;
  ASSERT_NO_FATAL_FAILURE(OpenFromSettings(settings, kChangePassword, 400, 440, &reset));
  ASSERT_NO_FATAL_FAILURE(TypeCode(reset, kGetCode, kCodeBox, kAccount));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] {
    return CountOccurrences(a_.Log(), "密码窗口收到验证结果: OperationSuccess") >= 1;
  })) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, reset, kFirstBox));
  ASSERT_TRUE(Type(a_, "newpass7"));
  Shot(a_, "password_own_new");
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_NO_FATAL_FAILURE(ExpectNotice("password_changed_notice"));
  EXPECT_FALSE(FindWindow(a_, 400, 440, &reset)) << "the sign-out closed the window";
  EXPECT_NE(ServiceRows(password), old_password);
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
