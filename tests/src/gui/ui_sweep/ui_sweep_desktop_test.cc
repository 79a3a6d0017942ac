// The sweep of the program's windows as a guest sees them, through the X
// server: each window of the table is opened as a user opens it and checked
// as ui_sweep_fixture.h tells (pictures, captions, clicks, Tab pairs).
#include <chrono>
#include <string>
#include <thread>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"
#ifdef ZP_HAVE_X11_CLIENT
#include "tests/src/gui/base/reconfirm/x_delete_window.h"
#endif

namespace zettrapad {
namespace {

// Walks one guest session through the windows of a single table, each row holding a label, the id
// of the window to look for, a function that opens it and the data for its checks. The rows share
// the running program and are not independent: many openers first leave the window or menu that an
// earlier row brought up, and later ones rely on the mode or module already chosen. The main
// window serves the first part of the table; once the desktop note row has switched the mode, the
// remaining rows work from the note window and the tray.
class UiSweepTest : public UiSweepGuestFixture {};

constexpr char kMain[] = "zettrapad_main_window_id";
constexpr char kNote[] = "zettrapad_note_window_id_*";

TEST_F(UiSweepTest, EveryWindowAGuestOpensLooksAndAnswersAsItShows) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  const auto main_click = [&](const char* name) { return ClickNamed(kMain, name); };
  // Opened from the main window or its menus.
  owned_ = {"zettrapad_recycle_window_id", "zettrapad_notice_center_window_id",
            "zettrapad_note_manage_window_id", "zettrapad_aboutme_window_id"};
  // The first note of the list, selected or not.
  const auto right_click_note = [&] { return RightClickFirstNote(); };
  // The header's buttons show while the pointer is over the note window.
  const auto note_header_click = [&](const char* name) {
    // A missing header ends the chain with false before the pointer moves. Otherwise the pointer
    // goes to the header's centre, so x 100 with width 300 gives 250, and --sync has xdotool wait
    // for the move before the button is looked for.
    const Shown note = WaitForWindow(kNote, "box_header");
    const Item* header = note.Named("box_header");
    return header &&
           Xdo({"mousemove", "--sync", std::to_string(header->x + header->w / 2),
                std::to_string(header->y + header->h / 2)}) &&
           ClickNamed(kNote, name);
  };
  // Order matters here: a row added or moved must leave what the row before it opened, and keep
  // the state the next one starts from. The fourth field is the reason given where a row's opener
  // is null, and the last lists Tab pairs as from and to.
  const Row rows[] = {
      {"main window, to-do module", kMain, [&] { return main_click("ob_note_type_todo"); }, "", {}},
      {"user menu", "menu:me_setting", [&] { return main_click("bb_user"); }, "", {}},
      {"settings window",
       "zettrapad_setting_window_id",
       [&] {
         // The row before ends with this same menu up, so it is left first and the click on
         // bb_user opens it afresh.
         Leave("menu:me_setting");
         return main_click("bb_user") && ClickNamed("menu:me_setting", "me_setting");
       },
       "",
       {}},
      {"login window",
       "zettrapad_login_window_id",
       [&] {
         Leave("zettrapad_setting_window_id");
         // The click on re_password must come before the typing, as xdotool types into whatever
         // has the focus. The chain stops at the first step that fails, so the text is not sent
         // after a missed click.
         if (!(main_click("bb_user") && ClickNamed("menu:me_setting", "me_account") &&
               ClickNamed("zettrapad_login_window_id", "re_password") && Xdo({"type", "abc123"}))) {
           return false;
         }
         // Needs the text typed just above. A failure here is recorded but does not stop the row,
         // which still returns true and has its window checked.
         EXPECT_TRUE(ClearButtonInField("zettrapad_login_window_id", "re_password",
                                        "btn_clear_password_text"));
         return true;
       },
       "",
       {{"re_username1", "re_password"}, {"re_password", "re_username1"}}},
      {"main window, normal notes module",
       kMain,
       [&] {
         Leave("zettrapad_login_window_id");
         return main_click("ob_note_type_normal");
       },
       "",
       {}},
      {"main window, calendar module",
       kMain,
       [&] { return main_click("ob_note_type_calendar"); },
       "",
       {}},
      {"main window, quadrant module",
       kMain,
       [&] { return main_click("ob_note_type_quadrant"); },
       "",
       {}},
      {"remind item editor",
       "zettrapad_remind_item_create_window_id",
       [&] { return main_click("ob_note_type_remind") && main_click("bb_create_item"); },
       "",
       {}},
      {"time-axis item editor",
       "zettrapad_timeaxis_item_create_window_id",
       [&] {
         Leave("zettrapad_remind_item_create_window_id");
         // The remind row clicks the same bb_create_item; the module chosen just before it decides
         // which editor opens.
         return main_click("ob_note_type_timeaxis") && main_click("bb_create_item");
       },
       "",
       {}},
      {"recycle bin",
       "zettrapad_recycle_window_id",
       [&] {
         Leave("zettrapad_timeaxis_item_create_window_id");
         return main_click("bb_recycle");
       },
       "",
       {}},
      {"notice centre",
       "zettrapad_notice_center_window_id",
       [&] {
         Leave("zettrapad_recycle_window_id");
         return main_click("bb_user") && ClickNamed("menu:me_setting", "me_notice_center");
       },
       "",
       {}},
      {"note manager",
       "zettrapad_note_manage_window_id",
       [&] {
         Leave("zettrapad_notice_center_window_id");
         return main_click("bb_note_manage");
       },
       "",
       {}},
      {"about window",
       "zettrapad_aboutme_window_id",
       [&] {
         Leave("zettrapad_note_manage_window_id");
         // Two menus deep: bb_more in the user menu brings up the one that holds me_about.
         return main_click("bb_user") && ClickNamed("menu:me_setting", "bb_more") &&
                ClickNamed("menu:me_about", "me_about");
       },
       "",
       {}},
      {"note row right-click menu",
       "menu:me_theme",
       [&] {
         Leave("zettrapad_aboutme_window_id");
         // The last module chosen above is the time axis, so the normal notes have to be shown
         // again before a note row can be clicked.
         return main_click("ob_note_type_normal") && right_click_note();
       },
       "",
       {}},
      {"theme menu",
       "menu:awb_themes",
       [&] {
         Leave("menu:me_theme");
         return main_click("bb_theme");
       },
       "",
       {}},
      {"desktop note window",
       kNote,
       [&] {
         Leave("menu:awb_themes");
         // From here on no opener clicks in the main window, so rows that need it belong above
         // this one.
         if (!main_click("bb_user") || !ClickNamed("menu:me_setting", "me_classic_mode")) {
           return false;
         }
         const Shown note = WaitForWindow(kNote);
         // The note windows paint a moment after they map, over the main
         // window's last picture: the probe tells when this one was drawn.
         const bool drawn = !note.items.empty() && WaitFor([&] {
           // Look() is called for its effect and its result dropped; the draw count is then read
           // from the probe's windows.txt.
           Look();
           return DrawsOf(ReadText(probe_ + "/windows.txt"), note.id) > 0;
         });
#ifdef ZP_HAVE_X11_CLIENT
         // The bare margin beside the body shows the desktop behind it, as
         // under a compositor, not black: this display has none.
         const Item* margin = note.Named("vbox_right");
         // Without a drawn window, a margin control or a painted root, the colour check is passed
         // over and the row's result is unaffected.
         if (drawn && margin && test::PaintRootWindow(server_.display(), 0x3080C0)) {
           EXPECT_TRUE(WaitFor([&] {
             const std::vector<Rgb> p = Area(margin->x + margin->w / 2, margin->y + 40, 1, 1);
             // The painted 0x3080C0 split into red, green and blue, with a tolerance of 8. An
             // empty capture counts as not yet and is tried again.
             return !p.empty() && p.front().Near({0x30, 0x80, 0xC0}, 8);
           })) << "the note window's right margin at "
               << margin->x << "," << margin->y << " does not show the desktop behind it";
           // Reached even when the expectation above failed, so the blue does not stay behind the
           // windows of later rows.
           test::PaintRootWindow(server_.display(), 0);
         }
#endif
         return drawn;
       },
       "",
       {}},
      {"note window main menu",
       "menu:me_pro_mode",
       [&] { return note_header_click("btn_main_menu"); },
       "",
       {}},
      {"note window main menu, a note shown",
       "menu:me_pro_mode",
       [&] {
         Leave("menu:me_pro_mode");
         // The side tab of the first-run normal note, its first three
         // characters.
         const Shown note = WaitForWindow(kNote);
         // Points into the items of the local note, so it is good only inside this opener. It
         // stays null if no tab matches, and the return below then gives false without a click.
         const Item* tab = nullptr;
         for (const Item& item : note.items) {
           if (item.name == "label_name" && item.text == "普通便") tab = &item;
         }
         return tab && ClickAt(tab->x + tab->w / 2, tab->y + tab->h / 2) &&
                note_header_click("btn_main_menu");
       },
       "",
       {}},
      {"note window closed by the desktop question",
       "zettrapad_note_form_killed_reconfirm_window_id",
#ifdef ZP_HAVE_X11_CLIENT
       [&] {
         Leave("menu:me_pro_mode");
         const Shown note = WaitForWindow(kNote);
         // The X window where the probe shows the note window, asked to
         // close as a window manager asks.
         std::istringstream ids(ToolOutput("xdotool search --onlyvisible --classname zettrapad"));
         for (std::string id; std::getline(ids, id);) {
           const Frame f = id.empty() ? Frame{} : FrameOf(id);
           // The probe and X are matched by position and width; the height is not compared. An
           // empty line yields a zero frame, which the width test drops.
           if (f.width > 0 && f.x == note.x && f.y == note.y && f.width == note.w) {
             return test::SendWmDeleteWindow(server_.display(), std::stoul(id));
           }
         }
         ADD_FAILURE() << "no X window lies where the note window shows";
         return false;
       },
       "",
#else
       nullptr,
       "the test was built without Xlib, which sends the desktop's close request",
#endif
       {}},
      {"tray menu",
       "menu:me_login",
       testsupport::HaveTool("trayer") ? std::function<bool()>([&] {
         Leave("zettrapad_note_form_killed_reconfirm_window_id");
         return RightClickTrayIcon();
       })
                                       : nullptr,
       "trayer, the notification area the test runs, is not installed",
       {}},
  };
  // The openers hold references to the helper lambdas above, so they have to run before this
  // function returns.
  SweepAll(rows);
}

}  // namespace
}  // namespace zettrapad
