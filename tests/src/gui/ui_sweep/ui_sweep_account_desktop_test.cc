// The sweep of the account's own windows, through the X server: the program
// signed in at the stand-in (as scripts/service starts it), each window of
// the table opened by clicks as a user opens it and checked as
// ui_sweep_fixture.h tells (pictures, captions, clicks, Tab pairs).
#include <string>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
// Named apart: the build may join this file with its neighbours.
namespace account_sweep {
namespace {

constexpr char kMain[] = "zettrapad_main_window_id";
constexpr char kSetting[] = "zettrapad_setting_window_id";
constexpr char kClearAndReload[] = "zettrapad_clear_and_reload_reconfirm_window_id";

class UiSweepAccountTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }
};

TEST_F(UiSweepAccountTest, EveryAccountWindowLooksAndAnswersAsItShows) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kMain);
    return main.x == 0 && main.y == 0;
  })) << ReadText(probe_ + "/windows.txt");
  // Leaves window |leaving|, then clicks |name| of the settings window.
  const auto from_setting = [this](const char* leaving, const char* name) {
    return [this, leaving, name] {
      Leave(leaving);
      return ClickNamed(kSetting, name);
    };
  };
  const Row rows[] = {
      {"nickname window", "zettrapad_nickname_window_id",
       [&] {
         return ClickNamed(kMain, "bb_user") && ClickNamed("menu:me_setting", "me_account") &&
                ClickNamed(kSetting, "btn_modify_nickname_logined");
       },
       "", {}},
      {"account name window", "zettrapad_username_window_id",
       from_setting("zettrapad_nickname_window_id", "btn_modify_username_logined"), "", {}},
      {"reminder phone window", "zettrapad_remind_phone_window_id",
       from_setting("zettrapad_username_window_id", "btn_modify_remind_phonenumber_logined"), "",
       {}},
      // The stand-in lists the device signed in: its row's rename button.
      {"login device rename window", "zettrapad_login_device_rename_window_id",
       [&] {
         Leave("zettrapad_remind_phone_window_id");
         return ClickNamed(kSetting, "opt_login_device_manage") && ClickNamed(kSetting, "btn_rename");
       },
       "", {}},
      {"clear-and-reload confirmation", kClearAndReload,
       [&] {
         Leave("zettrapad_login_device_rename_window_id");
         return ClickNamed(kSetting, "opt_base") &&
                ClickNamed(kSetting, "bb_clear_and_reload_all_note_data");
       },
       "", {}},
      // Confirmed: the sync tips window follows the reload to its end.
      {"sync tips window", "zettrapad_sync_tips_window_id",
       [&] {
         return ClickNamed(kClearAndReload, "btn_confirm") &&
                !WaitForWindow("zettrapad_sync_tips_window_id", "label_complete").items.empty();
       },
       "", {}},
      {"contacts team menu", "", nullptr, "not swept yet: the contacts window's team menu", {}},
      {"contacts member menu", "", nullptr, "not swept yet: the contacts window's member menu",
       {}},
      {"team transfer menu", "", nullptr, "not swept yet: needs a second member to hand over to",
       {}},
      {"team privilege prompt", "", nullptr,
       "not swept yet: needs a member without the right to act", {}},
      {"share list with a share", "", nullptr,
       "not swept yet: a note shared through the UI first", {}},
      {"team to-do assign-users menu", "", nullptr,
       "not swept yet: needs a team to-do item", {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace account_sweep
}  // namespace zettrapad
