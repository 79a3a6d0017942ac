// The sweep of the windows only a signed-in account reaches, through the X
// server: the program signed in at the stand-in (as scripts/service starts
// it), each window of the table opened as a user opens it and checked as
// ui_sweep_fixture.h tells (pictures, captions, clicks, Tab pairs).
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kMain[] = "zettrapad_main_window_id";
constexpr char kCreateTeam[] = "zettrapad_new_create_team_window_id";
// With the main window at (0, 0) in the "普通" module: a place in the
// editor, where a click puts the caret.
constexpr Point kEditor{700, 200};

class UiSweepSignedInTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }

  size_t Backups() {
    const std::vector<std::string> rows = AccountRows(a_, "SELECT count(*) FROM backups_v1");
    return rows.empty() ? 0 : std::stoul(rows.front());
  }
  // Text typed at the end of the selected note's text, then the focus taken
  // by the search button, so the editor saves and backs the note up.
  bool EditSelectedNote(const std::string& text) {
    const size_t before = Backups();
    for (int click = 0; click < 2; ++click) {
      if (!ProgramDesktopTest::HoverClick(kEditor.x, kEditor.y)) return false;
    }
    return Xdo({"key", "ctrl+End"}) && Type(a_, text) && ClickNamed(kMain, "bb_search") &&
           WaitFor([&] { return Backups() > before; });
  }
};

TEST_F(UiSweepSignedInTest, EveryWindowASignedInUserOpensLooksAndAnswersAsItShows) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
  // The main window's place as the program knows it, once it took the move.
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kMain);
    return main.x == 0 && main.y == 0;
  })) << ReadText(probe_ + "/windows.txt");
  // Named here: the build may join this file with its neighbours.
  constexpr char kExport[] = "zettrapad_export_window_id";
  constexpr char kSetting[] = "zettrapad_setting_window_id";
  const auto main_click = [&](const char* name) { return ClickNamed(kMain, name); };
  // Opened from the main window or its menus.
  owned_ = {kSetting,
            kCreateTeam,
            kExport,
            "zettrapad_new_join_team_window_id",
            "zettrapad_contacts_manage_window_id",
            "zettrapad_import_window_id",
            "zettrapad_new_rename_team_window_id"};
  // The team node is the third of the collection tree, below the personal
  // node and its private folder.
  const auto team_menu = [&](const char* entry) {
    return ClickNth(kMain, "TreeNode", 2, 3) && ClickNamed(std::string("menu:") + entry, entry);
  };
  // Leaves window |leaving|, then chooses |entry| of the team node's menu.
  const auto after = [&](const char* leaving, const char* entry) {
    return [&team_menu, this, leaving, entry] {
      Leave(leaving);
      return team_menu(entry);
    };
  };
  const Row rows[] = {
      {"signed-in main window",
       kMain,
       [] { return true; },
       "",
       {},
       {"label_username"},
       "the account's name ends with an ellipsis at the function column's width"},
      {"signed-in user menu", "menu:me_setting", [&] { return main_click("bb_user"); }, "", {}},
      // The account's own pages of the settings window, from the user menu.
      {"settings window, account page",
       "zettrapad_setting_window_id",
       [&] {
         Leave("menu:me_setting");
         return main_click("bb_user") && ClickNamed("menu:me_setting", "me_account");
       },
       "",
       {}},
      {"settings window, login devices page",
       "zettrapad_setting_window_id",
       [&] {
         Leave("zettrapad_setting_window_id");
         return main_click("bb_user") && ClickNamed("menu:me_setting", "me_login_device");
       },
       "",
       {}},
      {"create-or-join-team menu",
       "menu:me_create",
       [&] {
         Leave("zettrapad_setting_window_id");
         return main_click("bb_create_or_join_team");
       },
       "",
       {}},
      {"create team window",
       kCreateTeam,
       [&] {
         Leave("menu:me_create");
         return main_click("bb_create_or_join_team") && ClickNamed("menu:me_create", "me_create");
       },
       "",
       {}},
      // A team made: the window shows its join code to copy, over the main
      // window that selects the new team.
      {"create team window, the team made",
       kCreateTeam,
       [&] {
         return ClickNamed(kCreateTeam, "re_team_name1") && Type(a_, "Alpha") &&
                Xdo({"key", "Return"}) && WaitFor([&] {
                  return !AccountRows(a_, "SELECT team_id FROM teams").empty() &&
                         Find(Look(), kCreateTeam, "btn_copy2");
                });
       },
       "",
       {}},
      {"join team window",
       "zettrapad_new_join_team_window_id",
       [&] {
         Leave(kCreateTeam);
         return main_click("bb_create_or_join_team") && ClickNamed("menu:me_join", "me_join");
       },
       "",
       {}},
      {"contacts window",
       "zettrapad_contacts_manage_window_id",
       [&] {
         Leave("zettrapad_new_join_team_window_id");
         return main_click("bb_contact_manage");
       },
       "",
       {}},
      {"share list",
       "zettrapad_note_share_manage_window_id",
       [&] {
         // The list shows the empty page once the service answered the
         // load: the account shares nothing.
         Leave("zettrapad_contacts_manage_window_id");
         return main_click("bb_my_share") &&
                !WaitForWindow("zettrapad_note_share_manage_window_id", "icon_empty2")
                     .items.empty();
       },
       "",
       {}},
      {"team node menu",
       "menu:me_member_manage",
       [&] {
         Leave("zettrapad_note_share_manage_window_id");
         return ClickNth(kMain, "TreeNode", 2, 3);
       },
       "",
       {}},
      {"team members window",
       "zettrapad_contacts_manage_window_id",
       [&] {
         // The window chooses the team a moment after it shows.
         Leave("menu:me_member_manage");
         return team_menu("me_member_manage") &&
                !WaitForWindow("zettrapad_contacts_manage_window_id", "control_icon_select")
                     .items.empty();
       },
       "",
       {}},
      {"team rename window",
       "zettrapad_new_rename_team_window_id",
       after("zettrapad_contacts_manage_window_id", "me_rename_team"),
       "",
       {}},
      {"team join code window",
       "zettrapad_team_code_window_id",
       after("zettrapad_new_rename_team_window_id", "me_modify_password"),
       "",
       {}},
      {"team default role window",
       "zettrapad_modify_team_default_role_window_id",
       after("zettrapad_team_code_window_id", "me_default_team_role"),
       "",
       {}},
      {"team import window",
       "zettrapad_import_window_id",
       after("zettrapad_modify_team_default_role_window_id", "me_import"),
       "",
       {}},
      // The account's own note, edited once: its history holds a backup.
      {"signed-in note row menu",
       "menu:me_history",
       [&] {
         Leave("zettrapad_import_window_id");
         // The sweep opens the menu again after each click that closed it.
         if (Backups() == 0 &&
             !(main_click("ob_note_type_normal") && ClickNth(kMain, "TreeNode", 0, 1) &&
               !WaitForWindow(kMain, "label_content_select").items.empty() &&
               EditSelectedNote("Swept"))) {
           return false;
         }
         return RightClickFirstNote();
       },
       "",
       {}},
      {"note share window",
       "zettrapad_note_share_window_id",
       [&] {
         Leave("menu:me_history");
         return RightClickFirstNote() && ClickNamed("menu:me_share", "me_share");
       },
       "",
       {}},
      {"history window",
       "zettrapad_backup_window_id",
       [&] {
         Leave("zettrapad_note_share_window_id");
         return RightClickFirstNote() && ClickNamed("menu:me_history", "me_history");
       },
       "",
       {}},
      {"note more menu",
       "menu:me_history",
       [&] {
         Leave("zettrapad_backup_window_id");
         return main_click("bb_more");
       },
       "",
       {}},
      // Signed in, the note row's and the personal node's export entries
      // are enabled.
      {"note export window",
       kExport,
       [&] {
         Leave("menu:me_history");
         return RightClickFirstNote() && ClickNamed("menu:me_export", "me_export");
       },
       "",
       {}},
      {"collection export window",
       kExport,
       [&] {
         Leave(kExport);
         return ClickNth(kMain, "TreeNode", 0, 3) && ClickNamed("menu:me_add_folder", "me_export");
       },
       "",
       {}},
      {"personal import window",
       "zettrapad_import_window_id",
       [&] {
         Leave(kExport);
         return ClickNth(kMain, "TreeNode", 0, 3) && ClickNamed("menu:me_add_folder", "me_import");
       },
       "",
       {}},
      {"settings window, contact-us page",
       kSetting,
       [&] {
         Leave("zettrapad_import_window_id");
         return main_click("bb_user") && ClickNamed("menu:me_setting", "me_account") &&
                ClickNamed(kSetting, "opt_contact_us");
       },
       "",
       {}},
      // The stand-in offers a newer version: the about page's update button
      // opens the window, which checks and offers it (no installer: the
      // site's button in place of the download).
      {"update window, a newer version offered",
       "zettrapad_update_window_id",
       [&] {
         for (const auto& [key, value] : {std::pair{"version", "99.0"},
                                          {"header", "Version 99"},
                                          {"descriptions", "Faster notes"}}) {
           if (Control("/_standin/settings",
                       std::string("{\"key\":\"") + key + "\",\"value\":\"" + value + "\"}")
                   .empty()) {
             return false;
           }
         }
         return ClickNamed(kSetting, "opt_about") && ClickNamed(kSetting, "bb_update") &&
                WaitFor([&] {
                  return Find(Look(), "zettrapad_update_window_id", "btn_next_time") != nullptr;
                });
       },
       "",
       {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace zettrapad
