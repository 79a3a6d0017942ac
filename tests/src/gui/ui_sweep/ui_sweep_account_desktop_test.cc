// The sweep of the account's own windows, through the X server: the program
// signed in at the stand-in (as scripts/service starts it), each window of
// the table opened by clicks as a user opens it and checked as
// ui_sweep_fixture.h tells (pictures, captions, clicks, Tab pairs).
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
// Named apart: the build may join this file with its neighbours.
namespace account_sweep {
namespace {

constexpr char kMain[] = "zettrapad_main_window_id";
constexpr char kSetting[] = "zettrapad_setting_window_id";
constexpr char kClearAndReload[] = "zettrapad_clear_and_reload_reconfirm_window_id";
constexpr char kSyncTips[] = "zettrapad_sync_tips_window_id";
constexpr char kCreateTeam[] = "zettrapad_new_create_team_window_id";
constexpr char kNoteShare[] = "zettrapad_note_share_window_id";
constexpr char kShareManage[] = "zettrapad_note_share_manage_window_id";
constexpr char kSecond[] = "13900000006";
constexpr char kContacts[] = "zettrapad_contacts_manage_window_id";

class UiSweepAccountTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }
  std::string second_id_;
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
  // The settings window's general page, the window opened when it is not.
  const auto open_base_page = [this] {
    if (!Find(Look(), kSetting) &&
        !(ClickNamed(kMain, "bb_user") && ClickNamed("menu:me_setting", "me_account"))) {
      return false;
    }
    return ClickNamed(kSetting, "opt_base");
  };
  // The team row's menu button of the contacts window, as it shows with the
  // row selected or not.
  const auto team_row_menu = [this] {
    const char* button = nullptr;
    WaitFor([&] {
      const std::vector<Shown> shown = Look();
      for (const char* name : {"bb_select_team_menu", "bb_unselect_team_menu"}) {
        if (Find(shown, kContacts, name)) button = name;
      }
      return button != nullptr;
    });
    return button && ClickNamed(kContacts, button);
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
      // The first plain note of the account's own list shared in public: the
      // window shows the share's page.
      {"note share window, the note shared", kNoteShare,
       [&] {
         Leave("zettrapad_login_device_rename_window_id");
         Leave(kSetting);
         // The "普通" module lists the plain notes one may share.
         if (!(ClickNamed(kMain, "ob_note_type_normal") && RightClickFirstNote() &&
               ClickNamed("menu:me_share", "me_share") &&
               !WaitForWindow(kNoteShare).items.empty())) {
           return false;
         }
         if (!Find(Look(), kNoteShare, "btn_copy2") &&
             !(ClickNamed(kNoteShare, "opt_share_mode_public1") &&
               ClickNamed(kNoteShare, "btn_create1"))) {
           return false;
         }
         return !WaitForWindow(kNoteShare, "btn_copy2").items.empty();
       },
       "", {}},
      {"share list with a share", kShareManage,
       [&] {
         Leave(kNoteShare);
         return ClickNamed(kMain, "bb_my_share") &&
                !WaitForWindow(kShareManage, "label_share_at").items.empty();
       },
       "", {}},
      // A team made through its window: the contacts window lists it, with
      // the button of its menu.
      {"contacts team menu", "menu:me_invite",
       [&] {
         Leave(kShareManage);
         if (AccountRows(a_, "SELECT team_id FROM teams").empty() &&
             !(ClickNamed(kMain, "bb_create_or_join_team") &&
               ClickNamed("menu:me_create", "me_create") &&
               ClickNamed(kCreateTeam, "re_team_name1") && Type(a_, "Alpha") &&
               Xdo({"key", "Return"}) && WaitFor([&] {
                 return !AccountRows(a_, "SELECT team_id FROM teams").empty() &&
                        Find(Look(), kCreateTeam, "btn_copy2");
               }))) {
           return false;
         }
         Leave(kCreateTeam);
         if (!Find(Look(), kContacts) && !ClickNamed(kMain, "bb_contact_manage")) return false;
         return team_row_menu();
       },
       "", {}},
      // A second account joins with the team's code, as from its own
      // computer: its row in the contacts window has the button of its menu.
      {"contacts member menu", "menu:me_set_manager",
       [&] {
         Leave("menu:me_invite");
         if (second_id_.empty()) {
           second_id_ = ToolOutput(service_env_ + "add-user " + kSecond + " secret2");
           while (!second_id_.empty() && second_id_.back() == '\n') second_id_.pop_back();
           const std::vector<std::string> code = AccountRows(a_, "SELECT team_code FROM teams");
           if (second_id_.size() != 32 || code.empty() ||
               !Service("join-team " + second_id_ + " " + code.front())) {
             return false;
           }
         }
         return ClickNamed(kContacts, "bb_menu");
       },
       "", {}},
      {"team transfer menu", "menu:lb_crews",
       [&] {
         Leave("menu:me_set_manager");
         return team_row_menu() && ClickNamed("menu:me_transfer_team", "me_transfer_team");
       },
       "", {},
       {"label_username"},
       "a member's nickname and account name end with an ellipsis at the menu's width"},
      {"clear-and-reload confirmation", kClearAndReload,
       [&] {
         Leave("menu:lb_crews");
         Leave(kContacts);
         return open_base_page() && ClickNamed(kSetting, "bb_clear_and_reload_all_note_data");
       },
       "", {}},
      // Confirmed: the sync tips window follows the reload to its end, and
      // closes itself a few seconds later; the sweep reloads again then.
      {"sync tips window", kSyncTips,
       [&] {
         if (!Find(Look(), kClearAndReload) &&
             !(open_base_page() && ClickNamed(kSetting, "bb_clear_and_reload_all_note_data"))) {
           return false;
         }
         return ClickNamed(kClearAndReload, "btn_confirm") &&
                !WaitForWindow(kSyncTips, "label_complete").items.empty();
       },
       "", {}},
      {"team privilege prompt", "", nullptr,
       "not swept yet: needs a member without the right to act", {}},
      {"team to-do assign-users menu", "", nullptr,
       "not swept yet: needs a team to-do item", {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace account_sweep
}  // namespace zettrapad
