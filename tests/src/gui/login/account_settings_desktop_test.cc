// The settings window's signed-in pages in the program against the
// stand-in: an account signs in, the account page's nickname button opens the
// nickname window, whose new name the page and the stand-in then show; the
// login-device page renames this computer through the rename dialog.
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
// With the main window at (0, 0): the user menu's "设置", two rows above "更多".
constexpr Point kMenuSetting{100, kUserMore.y - 68};

class AccountSettingsDesktopTest : public SignInDesktopTest {
 protected:
  // The screen's pixels in |size| at |at| of |p|, as read.
  std::string Crop(const Program& p, Point at, const std::string& size) {
    const std::string file = root_ + "/crop.rgb";
    if (!testsupport::RunTool({"import", "-display", p.display, "-window", "root", "-crop",
                               size + "+" + std::to_string(at.x) + "+" + std::to_string(at.y),
                               "-depth", "8", "rgb:" + file})) {
      return {};
    }
    return ReadText(file);
  }
};

TEST_F(AccountSettingsDesktopTest, NicknameAndDeviceNameChangeThroughTheirWindows) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  Shot(a_, "account_settings_signed_in");
  // The user menu's "设置" opens the settings window on the account page.
  Point settings;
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
    return FindWindow(a_, 760, 560, &settings);
  })) << a_.Log();
  Shot(a_, "account_settings_account_page");
  const Point line{settings.x + kNicknameLine.x, settings.y + kNicknameLine.y};
  const std::string before = Crop(a_, line, "160x26");

  Point nickname;
  tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 100 == 0) {
      Rest(a_, {settings.x + kEditNickname.x, settings.y + kEditNickname.y});
      On(a_, {"click", "1"});
    }
    return FindWindow(a_, 360, 220, &nickname);
  })) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, nickname, kEdit));
  ASSERT_TRUE(Type(a_, "Nick9"));
  Shot(a_, "account_settings_nickname");
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(a_, 360, 220, &nickname); })) << a_.Log();
  EXPECT_EQ(ServiceRows("SELECT nickname FROM users WHERE user_id='" + user_id_ + "'"),
            std::vector<std::string>{"Nick9"});
  // The account page shows the new name.
  EXPECT_TRUE(WaitFor([&] { return Crop(a_, line, "160x26") != before; }));
  Shot(a_, "account_settings_nickname_changed");

  // The login-device page: this computer renamed.
  const Point device{settings.x + kDeviceName.x, settings.y + kDeviceName.y};
  Point rename;
  std::string old_name;
  tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 100 == 0) {
      Rest(a_, {settings.x + kDeviceOption.x, settings.y + kDeviceOption.y});
      On(a_, {"click", "1"});
      Shot(a_, "account_settings_devices");
      old_name = Crop(a_, device, "200x24");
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
  EXPECT_TRUE(WaitFor([&] { return Crop(a_, device, "200x24") != old_name; }));
  Shot(a_, "account_settings_device_renamed");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
