// The sweep of the account's own windows, through the X server: the program
// signed in at the stand-in (as scripts/service starts it), each window of
// the table opened by clicks as a user opens it and checked as
// ui_sweep_fixture.h tells (pictures, captions, clicks, Tab pairs).
#include <algorithm>
#include <cstdlib>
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
constexpr char kNoticeCentre[] = "zettrapad_notice_center_window_id";
constexpr char kContacts[] = "zettrapad_contacts_manage_window_id";
constexpr char kRelogin[] = "zettrapad_relogin_reconfirm_window_id";
constexpr char kDeleteTeam[] = "zettrapad_delete_team_reconfirm_window_id";
constexpr char kDisbandTeam[] = "zettrapad_disband_team_reconfirm_window_id";
constexpr char kLogin[] = "zettrapad_login_window_id";
constexpr char kRemindEditor[] = "zettrapad_remind_item_create_window_id";
// The last step of a sync, and what a new account's first sync does after
// it: its starter notes added, every window shown again.
constexpr char kTeamSyncDone[] = "同步团队时间轴事项数据......完成";
constexpr char kStarterNotes[] = "新账号：加入入门便签";
constexpr char kTryAutoLogin[] = "zettrapad_try_auto_login_window_id";

class UiSweepAccountTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }
  std::string second_id_;
};

TEST_F(UiSweepAccountTest, EveryAccountWindowLooksAndAnswersAsItShows) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  // The new account's first sync ends by adding its starter notes and
  // showing every window again, which took back a view an early step chose.
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), kStarterNotes) > 0; })) << a_.Log();
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
  // The window's controls where the program says they are after a move: a
  // click placed from an earlier picture of the window lands beside them.
  const auto told_at_home = [this] {
    return WaitFor([&] {
      const Shown main = WaitForWindow(kMain);
      return main.x == 0 && main.y == 0;
    });
  };
  ASSERT_TRUE(told_at_home()) << ReadText(probe_ + "/windows.txt");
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
  // Leaves window |leaving|, then picks |entry| of the team row's menu in the
  // contacts window, opened when it is not.
  const auto team_menu_entry = [this, team_row_menu](const char* leaving, const char* entry) {
    return [this, team_row_menu, leaving, entry] {
      Leave(leaving);
      if (!Find(Look(), kContacts) && !ClickNamed(kMain, "bb_contact_manage")) return false;
      return team_row_menu() && ClickNamed("menu:me_invite", entry);
    };
  };
  // A click with |button| on the main window's first control of |kind|
  // whose text starts with |text|: the tree's nodes have no names. A team's
  // folder shows once the sync brought it, which under load is a while after
  // the sign-in.
  const auto click_text = [this](const char* kind, const char* text, int button) {
    Item found;
    const bool shown = WaitFor([&] {
      const std::vector<Shown> look = Look();
      const Shown* w = Find(look, kMain);
      for (const Item& item : w ? w->items : std::vector<Item>{}) {
        if (item.kind == kind && item.text.rfind(text, 0) == 0) {
          found = item;
          return true;
        }
      }
      return false;
    });
    if (!shown) {
      ADD_FAILURE() << kind << " \"" << text << "\" is not shown";
      return false;
    }
    return ProgramDesktopTest::ClickAt(found.x + found.w / 2, found.y + found.h / 2, button);
  };
  const Row rows[] = {
      {"nickname window",
       "zettrapad_nickname_window_id",
       [&] {
         return ClickNamed(kMain, "bb_user") && ClickNamed("menu:me_setting", "me_account") &&
                ClickNamed(kSetting, "btn_modify_nickname_logined");
       },
       "",
       {}},
      {"account name window",
       "zettrapad_username_window_id",
       from_setting("zettrapad_nickname_window_id", "btn_modify_username_logined"),
       "",
       {}},
      {"reminder phone window",
       "zettrapad_remind_phone_window_id",
       from_setting("zettrapad_username_window_id", "btn_modify_remind_phonenumber_logined"),
       "",
       {}},
      // The stand-in lists the device signed in: its row's rename button.
      {"login device rename window",
       "zettrapad_login_device_rename_window_id",
       [&] {
         Leave("zettrapad_remind_phone_window_id");
         return ClickNamed(kSetting, "opt_login_device_manage") &&
                ClickNamed(kSetting, "btn_rename");
       },
       "",
       {}},
      // The first plain note of the account's own list shared in public: the
      // window shows the share's page.
      {"note share window, the note shared",
       kNoteShare,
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
       "",
       {}},
      {"share list with a share",
       kShareManage,
       [&] {
         Leave(kNoteShare);
         return ClickNamed(kMain, "bb_my_share") &&
                !WaitForWindow(kShareManage, "label_share_at").items.empty();
       },
       "",
       {}},
      // A team made through its window: the contacts window lists it, with
      // the button of its menu.
      {"contacts team menu",
       "menu:me_invite",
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
       "",
       {}},
      // A second account joins with the team's code, as from its own
      // computer: its row in the contacts window has the button of its menu.
      {"contacts member menu",
       "menu:me_set_manager",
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
       "",
       {}},
      {"team transfer menu",
       "menu:lb_crews",
       [&] {
         Leave("menu:me_set_manager");
         if (!(team_row_menu() && ClickNamed("menu:me_transfer_team", "me_transfer_team"))) {
           return false;
         }
         // The search field is drawn whole with its icon on it: the field's
         // look, not the menu's white, left of the icon.
         const Shown menu = WaitForWindow("menu:lb_crews", "control_icon_search_default");
         WaitForDrawn(menu);
         const Item* field = menu.Named("re_search");
         const Item* icon = menu.Named("control_icon_search_default");
         EXPECT_TRUE(field && icon && field->Holds(icon->x, icon->y) &&
                     field->Holds(icon->x + icon->w - 1, icon->y + icon->h - 1))
             << "the search icon lies outside its field";
         if (field && icon) {
           EXPECT_NE(Pixel(icon->x - 4, icon->y + icon->h / 2), "255,255,255")
               << "no field drawn left of the search icon";
         }
         return true;
       },
       "",
       {},
       {"label_username"},
       "a member's nickname and account name end with an ellipsis at the menu's width"},
      {"clear-and-reload confirmation",
       kClearAndReload,
       [&] {
         Leave("menu:lb_crews");
         Leave(kContacts);
         return open_base_page() && ClickNamed(kSetting, "bb_clear_and_reload_all_note_data");
       },
       "",
       {}},
      // Confirmed: the sync tips window follows the reload to its end, and
      // closes itself a few seconds later; the sweep reloads again then.
      {"sync tips window",
       kSyncTips,
       [&] {
         if (!Find(Look(), kClearAndReload) &&
             !(open_base_page() && ClickNamed(kSetting, "bb_clear_and_reload_all_note_data"))) {
           return false;
         }
         return ClickNamed(kClearAndReload, "btn_confirm") &&
                !WaitForWindow(kSyncTips, "label_complete").items.empty();
       },
       "",
       {}},
      // A to-do note made in a folder of the team and an item typed in it:
      // the item's menu assigns it to the team's members.
      {"team to-do assign-users menu",
       "menu:lb_users",
       [&] {
         Leave(kSyncTips);
         const char* folder_new = "zettrapad_folder_new_window_id";
         if (AccountRows(a_, "SELECT 1 FROM team_folders WHERE delete_at=0").empty() &&
             !(ClickNamed(kMain, "ob_note_type_all") && click_text("Label", "Alpha", 3) &&
               ClickNamed("menu:me_add_folder", "me_add_folder") &&
               ClickNamed(folder_new, "re_name") && Type(a_, "Plans") && Xdo({"key", "Return"}) &&
               WaitFor([&] {
                 return !AccountRows(a_, "SELECT 1 FROM team_folders WHERE delete_at=0").empty();
               }))) {
           return false;
         }
         const char* items = "SELECT 1 FROM team_todo_items WHERE delete_at=0";
         if (AccountRows(a_, items).empty()) {
           if (AccountRows(a_, "SELECT 1 FROM team_todo_notes WHERE delete_at=0").empty() &&
               !(click_text("Label", "Plans", 1) && ClickNamed(kMain, "bb_create_note") &&
                 ClickNamed("menu:me_todo_note", "me_todo_note") && WaitFor([&] {
                   return !AccountRows(a_, "SELECT 1 FROM team_todo_notes WHERE delete_at=0")
                               .empty();
                 }))) {
             return false;
           }
           // An empty note's row says to click it for a first item. The note
           // is stored before its panel shows, so the row is looked for only
           // once the panel shows one or the other.
           const char* row = nullptr;
           WaitFor([&] {
             const std::vector<Shown> look = Look();
             for (const char* name : {"lce_new", "re_content"}) {
               if (!row && Find(look, kMain, name)) row = name;
             }
             return row != nullptr;
           });
           if (!row) {
             ADD_FAILURE() << "the new to-do note's panel never showed a row";
             return false;
           }
           if (!(ClickNamed(kMain, row) && Type(a_, "Ship") && Xdo({"key", "Return"}) &&
                 WaitFor([&] { return !AccountRows(a_, items).empty(); }))) {
             return false;
           }
         }
         // The second account meets the note later, from the service: it is
         // there before this account signs out, however slowly it uploads.
         if (!WaitFor([&] {
               return !ServiceRows(
                           "SELECT 1 FROM notes n JOIN items i ON i.note_id = n.note_id "
                           "WHERE n.team_id <> '' AND n.delete_at = 0 AND i.delete_at = 0")
                           .empty();
             })) {
           ADD_FAILURE() << "the team's to-do note and its item never reached the service";
           return false;
         }
         // The item's row in the note's panel. A sync ending meanwhile shows
         // the windows again and may take the panel's note back: the note is
         // then chosen again in its folder, as a user would.
         Item row;
         int looks = 0;
         const bool row_shown = WaitFor([&] {
           const std::vector<Shown> look = Look();
           const Shown* main = Find(look, kMain);
           for (const Item& item : main ? main->items : std::vector<Item>{}) {
             if (item.name == "re_content" && item.typed.rfind("Ship", 0) == 0 &&
                 OnScreen(*main, item)) {
               row = item;
               return true;
             }
           }
           if (++looks % 50 == 0 && ClickNamed(kMain, "ob_note_type_all") &&
               click_text("Label", "Plans", 1)) {
             ClickNamed(kMain, "label_content_default");
           }
           return false;
         });
         if (!row_shown) {
           ADD_FAILURE() << "the item's row never showed in the main window\n"
                         << ReadText(probe_ + "/windows.txt");
           return false;
         }
         if (!(ProgramDesktopTest::ClickAt(row.x + row.w / 2, row.y + row.h / 2, 3) &&
               ClickNamed("menu:me_assign", "me_assign"))) {
           return false;
         }
         // Each member's row shows the default avatar in the accent blue.
         const Shown menu = WaitForWindow("menu:lb_users", "control_default_header");
         const Item* avatar = menu.Named("control_default_header");
         EXPECT_TRUE(avatar && avatar->picture) << "the default avatar has its picture";
         if (avatar) {
           EXPECT_TRUE(WaitFor([&] {
             const std::vector<Rgb> pixels = Area(avatar->x, avatar->y, avatar->w, avatar->h);
             return std::count_if(pixels.begin(), pixels.end(), [](const Rgb& p) {
                      return p.Near({59, 124, 255}, 24);
                    }) > 20;
           })) << "the default avatar drawn";
         }
         return true;
       },
       "",
       {}},
      // A remind note made in the team's folder, and its first item's editor:
      // once a remind way is chosen, the editor offers the members a
      // reminder reaches, in a menu beside its button.
      {"team remind-recipients menu",
       "menu:lb_remind_crews",
       [&] {
         Leave("menu:lb_users");
         const char* notes = "SELECT 1 FROM team_remind_notes WHERE delete_at=0";
         if (AccountRows(a_, notes).empty() &&
             !(ClickNamed(kMain, "ob_note_type_all") && click_text("Label", "Plans", 1) &&
               ClickNamed(kMain, "bb_create_note") &&
               ClickNamed("menu:me_remind_note", "me_remind_note") &&
               WaitFor([&] { return !AccountRows(a_, notes).empty(); }))) {
           return false;
         }
         if (!Find(Look(), kRemindEditor) && !ClickNamed(kMain, "bb_create_item")) return false;
         const Shown editor = WaitForWindow(kRemindEditor);
         if (!editor.Named("bb_select_remind_crew")) {
           // No way chosen yet: the members' part is hidden until one is.
           if (!(ClickNamed(kRemindEditor, "bb_select_remind_way_menu") &&
                 ClickNamed("menu:cbb_sms", "cbb_desktop_popup"))) {
             return false;
           }
           Leave("menu:cbb_sms", nullptr);
         }
         if (!ClickNamed(kRemindEditor, "bb_select_remind_crew")) return false;
         // Beside its button, and every member by name: all, myself, the
         // second account.
         const Shown menu = WaitForWindow("menu:lb_remind_crews", "cb_crew");
         WaitForDrawn(menu);
         const Shown shown_editor = WaitForWindow(kRemindEditor);
         const Item* button = shown_editor.Named("bb_select_remind_crew");
         if (button) {
           const int gap_x =
               std::max({0, menu.x - (button->x + button->w), button->x - (menu.x + menu.w)});
           const int gap_y =
               std::max({0, menu.y - (button->y + button->h), button->y - (menu.y + menu.h)});
           EXPECT_LE(gap_x, 16) << "the menu at " << menu.x << "," << menu.y << " lies " << gap_x
                                << " px beside its button at " << button->x << "," << button->y;
           EXPECT_EQ(gap_y, 0) << "the menu at " << menu.x << "," << menu.y
                               << " lies above or below its button at " << button->x << ","
                               << button->y;
         }
         std::vector<std::string> rows;
         for (const Item& item : menu.items) {
           if (item.name == "cb_all" || item.name == "cb_me" || item.name == "cb_crew") {
             rows.push_back(item.name + " " + item.text);
           }
         }
         if (rows.size() != 3u) {
           ADD_FAILURE() << "the menu's rows: " << ::testing::PrintToString(rows);
           return false;
         }
         EXPECT_EQ(rows[0], "cb_all 全部成员");
         EXPECT_EQ(rows[1], "cb_me 我自己");
         EXPECT_GT(rows[2].size(), std::string("cb_crew ").size()) << "the member has no name";
         // The member's account masked, as the contacts window shows it, even
         // to the team's creator.
         EXPECT_NE(rows[2].find("139****0006"), std::string::npos) << rows[2];
         EXPECT_EQ(rows[2].find(kSecond), std::string::npos) << rows[2];
         // On the screen each row's words start just after its box, on its line.
         for (const Item& item : menu.items) {
           if (item.name.rfind("cb_", 0) != 0) continue;
           int text_x = -1, mark_top = -1, mark_bottom = -1, text_top = -1, text_bottom = -1;
           WaitFor([&] {
             text_x = mark_top = mark_bottom = text_top = text_bottom = -1;
             const std::vector<Rgb> pixels = Area(item.x, item.y, item.w, item.h);
             if (item.w < 40 || pixels.size() != static_cast<size_t>(item.w) * item.h) return false;
             const Rgb beside = pixels[static_cast<size_t>(item.w - 1)];
             for (int y = 0; y < item.h; ++y) {
               for (int x = 0; x < item.w; ++x) {
                 const Rgb& p = pixels[static_cast<size_t>(y * item.w + x)];
                 const int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
                 if (x < 16 && !p.Near(beside, 48)) {
                   if (mark_top < 0) mark_top = y;
                   mark_bottom = y;
                 } else if (x >= 18 && high < 120 && high - low < 40) {
                   if (text_x < 0 || x < text_x) text_x = x;
                   if (text_top < 0) text_top = y;
                   text_bottom = y;
                 }
               }
             }
             return text_x >= 0 && mark_top >= 0 && text_x <= 32 &&
                    std::abs((mark_top + mark_bottom) - (text_top + text_bottom)) <= 6;
           });
           EXPECT_TRUE(text_x >= 0 && text_x <= 32)
               << item.name << ": its words start " << text_x << " px into the row";
           EXPECT_LE(std::abs((mark_top + mark_bottom) - (text_top + text_bottom)), 6)
               << item.name << ": its box spans rows " << mark_top << "-" << mark_bottom
               << ", its words " << text_top << "-" << text_bottom;
         }
         return true;
       },
       "",
       {}},
      // The team holds its to-do note now: deleting or disbanding it asks
      // first (an empty team would go at the click).
      {"team delete confirmation",
       kDeleteTeam,
       [&] {
         Leave("menu:lb_remind_crews", nullptr);
         Leave(kRemindEditor);
         return team_menu_entry("menu:lb_users", "me_delete_team")();
       },
       "",
       {}},
      {"team disband confirmation",
       kDisbandTeam,
       team_menu_entry(kDeleteTeam, "me_disband_team"),
       "",
       {}},
      // The stand-in ends the session, as when signed in elsewhere: the next
      // upload hears it, and the program signs out and says why.
      {"relogin window",
       kRelogin,
       [&] {
         Leave(kSyncTips);
         Leave(kDisbandTeam);
         Leave(kContacts);
         const std::vector<std::string> mine = ServiceRows(
             "SELECT session_id FROM sessions WHERE state='open' AND user_id='" + user_id_ + "'");
         if (mine.size() != 1 ||
             Control("/_standin/sessions/expire",
                     "{\"session_id\":\"" + mine.front() + "\",\"reason\":\"kicked\"}")
                 .empty() ||
             !ClickNamed(kMain, "ob_note_type_normal")) {
           return false;
         }
         int tries = 0;
         return WaitFor([&] {
           if (tries++ % 40 == 0) ClickNamed(kMain, "bb_create_note");
           return Find(Look(), kRelogin) != nullptr;
         });
       },
       "",
       {}},
      // Closed, it starts signing in again: the login window with the
      // account it had.
      {"login window with an earlier account",
       kLogin,
       [&] {
         Leave(kRelogin);
         return WaitFor([&] { return Find(Look(), kLogin, "re_username1") != nullptr; });
       },
       "",
       {}},
      {"earlier-accounts menu",
       "menu:lb_user_infos",
       [&] { return ClickNamed(kLogin, "btn_show_history_users1"); },
       "",
       {}},
      {"code-login page",
       kLogin,
       [&] {
         Leave("menu:lb_user_infos", nullptr);
         return ClickNamed(kLogin, "btn_code_login") &&
                !WaitForWindow(kLogin, "re_code").items.empty();
       },
       "",
       {}},
      {"password-login page",
       kLogin,
       [&] {
         return ClickNamed(kLogin, "btn_password_login") &&
                !WaitForWindow(kLogin, "re_password").items.empty();
       },
       "",
       {}},
      // Three other computers signed in with the account: signing in again
      // asks whether to push the earliest one out.
      {"device-limit prompt",
       "zettrapad_max_device_prompt_window_id",
       [&] {
         for (const char* device : {"other-1", "other-2", "other-3"}) {
           if (Control("/_standin/sessions",
                       "{\"user_id\":\"" + user_id_ + "\",\"device_id\":\"" + device + "\"}")
                   .empty()) {
             return false;
           }
         }
         // The stand-in's answer comes while the program works: under load,
         // later than a window's usual wait.
         return ClickNamed(kLogin, "re_password") && Xdo({"key", "ctrl+a"}) &&
                Type(a_, signin_test::kPassword) && Xdo({"key", "Return"}) && WaitFor([&] {
                  return Find(Look(), "zettrapad_max_device_prompt_window_id") != nullptr;
                });
       },
       "",
       {}},
      // The second account signs in here, a plain member of the team: an
      // edit of the team's to-do item asks for a manager.
      {"team privilege prompt",
       "zettrapad_team_privilege_prompt_window_id",
       [&] {
         if (Find(Look(), "zettrapad_max_device_prompt_window_id")) {
           if (!ClickNamed("zettrapad_max_device_prompt_window_id", "btn_cancel")) return false;
           // Its first sync brings the team's folder the row clicks; the
           // windows shown again after it would take the folder's choice back.
           const int synced = CountOccurrences(a_.Log(), kTeamSyncDone);
           const int started = CountOccurrences(a_.Log(), kStarterNotes);
           if (!(ClickNamed(kLogin, "re_username1") && Xdo({"key", "ctrl+a"}) &&
                 Type(a_, kSecond) && ClickNamed(kLogin, "re_password") && Xdo({"key", "ctrl+a"}) &&
                 Type(a_, "secret2") && Xdo({"key", "Return"}) &&
                 WaitFor([&] { return SignedIn(a_, 2); }) &&
                 WaitFor([&] { return CountOccurrences(a_.Log(), kTeamSyncDone) > synced; }) &&
                 WaitFor([&] { return CountOccurrences(a_.Log(), kStarterNotes) > started; }) &&
                 WaitFor([&] {
                   return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove",
                                  "--sync", "0", "0"});
                 }) &&
                 told_at_home())) {
             return false;
           }
         }
         // The team's to-do note, its item edited: a plain member may not.
         if (!(ClickNamed(kMain, "ob_note_type_all") && click_text("Label", "Plans", 1) &&
               // The folder's one note shows chosen.
               !WaitForWindow(kMain, "re_content").items.empty())) {
           // Where the note is, for a list that stays empty.
           const auto joined = [](const std::vector<std::string>& rows) {
             std::string all;
             for (const std::string& row : rows) all += row + "; ";
             return all;
           };
           ADD_FAILURE() << "the team's folder shows no note. Here: "
                         << joined(DatabaseRows(a_, second_id_,
                                                "SELECT title || ' ' || remote_folder_id || ' ' || "
                                                "delete_at FROM team_todo_notes"))
                         << " The service: "
                         << joined(ServiceRows("SELECT note_type || ' ' || team_id || ' ' || "
                                               "folder_id || ' ' || delete_at FROM notes WHERE "
                                               "team_id <> ''"))
                         << " Its folders: "
                         << joined(DatabaseRows(a_, second_id_,
                                                "SELECT folder_name || ' ' || remote_folder_id || "
                                                "' ' || parent_remote_folder_id || ' ' || "
                                                "delete_at FROM team_folders"));
           return false;
         }
         return ClickNamed(kMain, "re_content") && Xdo({"key", "End"}) && Type(a_, "x");
       },
       "",
       {}},
      // The team's creator, the first account, hands the team over from its
      // own computer: the second account, signed in here, is told by push
      // and keeps the notice.
      {"notice centre with a notice",
       kNoticeCentre,
       [&] {
         Leave("zettrapad_team_privilege_prompt_window_id");
         // The notice kept in the account's own database.
         const auto kept = [&] {
           return !DatabaseRows(a_, second_id_,
                                "SELECT id FROM notices_v1 WHERE delete_at=0 AND notice_briefs "
                                "LIKE '%转让%'")
                       .empty();
         };
         // Handed over once: a window opened again shows the same notice.
         if (!kept()) {
           const std::vector<std::string> team = ServiceRows("SELECT team_id FROM teams");
           const std::string answer =
               team.empty()
                   ? std::string()
                   : Control("/_standin/teams/transfer",
                             "{\"user_id\":\"" + user_id_ + "\",\"team_id\":\"" + team.front() +
                                 "\",\"to_user_id\":\"" + second_id_ + "\"}");
           EXPECT_FALSE(answer.empty()) << "the stand-in refused to hand the team over";
           if (answer.empty() || !WaitFor(kept)) return false;
         }
         if (!(ClickNamed(kMain, "bb_user") && ClickNamed("menu:me_setting", "me_notice_center"))) {
           return false;
         }
         return WaitFor([&] {
           const Shown centre = WaitForWindow(kNoticeCentre);
           return std::any_of(centre.items.begin(), centre.items.end(), [](const Item& item) {
             return item.text.find("转让") != std::string::npos;
           });
         });
       },
       "",
       {}},
      {"login prompt",
       "zettrapad_login_prompt_window_id",
       nullptr,
       "not swept here: only a guest meets it (a guest's create-team entry asks to sign in); "
       "signed out, this program shows the login window alone",
       {}},
      // The program started again with the password remembered: it signs in
      // by itself, the window showing while the stand-in holds its answer.
      {"try-auto-login window",
       kTryAutoLogin,
       [&] {
         if (Find(Look(), kTryAutoLogin)) return true;
         Stop(&a_);
         if (Control("/_standin/faults",
                     "{\"kind\":\"delay\",\"path\":\"/api/v1/password_login\","
                     "\"delay_ms\":120000,\"count\":3}")
                 .empty()) {
           return false;
         }
         Start(&a_);
         return WaitFor([&] { return Find(Look(), kTryAutoLogin) != nullptr; });
       },
       "",
       {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace account_sweep
}  // namespace zettrapad
