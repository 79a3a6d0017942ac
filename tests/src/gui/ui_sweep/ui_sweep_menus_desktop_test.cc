// The sweep of the program's menus as a guest opens them, through the X
// server: each menu of the table is opened by clicks as a user opens it and
// checked as ui_sweep_fixture.h tells (pictures, captions, clicks).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

class UiSweepMenusTest : public UiSweepFixture<ProgramDesktopTest> {
 protected:
  void SetUp() override {
    UiSweepFixture::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
  }
  std::string ProgramLog() const override { return Log(); }
};

constexpr char kMenusMain[] = "zettrapad_main_window_id";

TEST_F(UiSweepMenusTest, EveryMenuAGuestOpensLooksAndAnswersAsItShows) {
  ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
  ASSERT_TRUE(MainWindowAtCorner(60, 166)) << Log();
  // The probe starts with the kit's first event: the pointer's arrival.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "710", "410"}));
  if (Find(Look(), "zettrapad_use_guide_window_id")) Leave("zettrapad_use_guide_window_id");
  const auto main_click = [&](const char* name) { return ClickNamed(kMenusMain, name); };
  // A click with |button| on the main window's first control of |kind|
  // whose text starts with |text| (the rows of lists and trees have no names).
  const auto click_text = [&](const char* kind, const char* text, int button = 1) {
    const Shown w = WaitForWindow(kMenusMain);
    for (const Item& item : w.items) {
      if (item.kind == kind && item.text.rfind(text, 0) == 0) {
        return ClickAt(item.x + item.w / 2, item.y + item.h / 2, button);
      }
    }
    ADD_FAILURE() << kind << " \"" << text << "\" is not shown";
    return false;
  };
  // A right click just after a menu closed can reach the closing menu: a
  // menu that did not show is asked for again.
  const auto until_shown = [&](const char* key, const std::function<bool()>& click) {
    for (int tries = 0; tries < 3; ++tries) {
      if (!click()) return false;
      if (WaitBriefly([&] { return Find(Look(), key) != nullptr; })) return true;
    }
    return false;
  };
  const auto right_click_text = [&](const char* key, const char* kind, const char* text) {
    return until_shown(key, [&] { return click_text(kind, text, 3); });
  };
  // Whether the main window shows a control with text |text|.
  const auto shows_text = [&](const char* text) {
    const std::vector<Shown> shown = Look();
    const Shown* main = Find(shown, kMenusMain);
    if (!main) return false;
    for (const Item& item : main->items) {
      if (item.text == text) return true;
    }
    return false;
  };
  // A folder named |name| made in the folder window the menu opened. The
  // sweep opens a menu again after a click closed it: the folder is made once.
  constexpr char kFolderNew[] = "zettrapad_folder_new_window_id";
  const auto make_folder = [&](const char* name) {
    return ClickNamed(kFolderNew, "re_name") && Xdo({"type", name}) &&
           ClickNamed(kFolderNew, "btn_confirm") &&
           WaitBriefly([&] { return !Find(Look(), kFolderNew) && shows_text(name); }, 10);
  };
  constexpr char kTimeAxisEditor[] = "zettrapad_timeaxis_item_create_window_id";
  const Row rows[] = {
      {"calendar view-type menu", "menu:view_week",
       [&] { return main_click("ob_note_type_calendar") && main_click("bb_calendar_view_type"); },
       "", {}},
      {"calendar user and team menu", "menu:control_icon_gray",
       [&] {
         Leave("menu:view_week");
         return main_click("bb_team_list");
       },
       "", {}},
      {"calendar date menu, month view", "menu:me_new",
       [&] {
         Leave("menu:control_icon_gray");
         return main_click("bb_calendar_view_type") &&
                ClickNamed("menu:view_week", "view_month") &&
                until_shown("menu:me_new", [&] { return ClickNamed(kMenusMain, "box_month_day10", 3); });
       },
       "", {}},
      {"quadrant range menu", "menu:btn_this_week",
       [&] {
         Leave("menu:me_new");
         return main_click("ob_note_type_quadrant") && main_click("bb_calendar");
       },
       "", {}},
      {"quadrant priority setting menu", "menu:me_rename",
       [&] {
         Leave("menu:btn_this_week");
         return main_click("btn_more");
       },
       "", {}},
      {"quadrant item menu", "menu:vbox_priority",
       [&] {
         Leave("menu:me_rename");
         return right_click_text("menu:vbox_priority", "Label", "新增");
       },
       "", {}},
      {"collection tree, personal node menu", "menu:me_add_folder",
       [&] {
         Leave("menu:vbox_priority");
         return main_click("ob_note_type_normal") && right_click_text("menu:me_add_folder", "Label", "个人");
       },
       "", {}},
      {"collection tree, top folder menu", "menu:me_add_sub_folder",
       [&] {
         Leave("menu:me_add_folder");
         return (shows_text("Top1") ||
                 (right_click_text("menu:me_add_folder", "Label", "个人") &&
                  ClickNamed("menu:me_add_folder", "me_add_folder") && make_folder("Top1"))) &&
                right_click_text("menu:me_add_sub_folder", "Label", "Top1");
       },
       "", {}},
      {"collection tree, sub-folder menu", "menu:me_rename",
       [&] {
         Leave("menu:me_add_sub_folder");
         return (shows_text("Sub1") ||
                 (right_click_text("menu:me_add_sub_folder", "Label", "Top1") &&
                  ClickNamed("menu:me_add_sub_folder", "me_add_sub_folder") &&
                  make_folder("Sub1"))) &&
                right_click_text("menu:me_rename", "Label", "Sub1");
       },
       "", {}},
      {"note list create-note menu", "menu:me_todo_note",
       [&] {
         Leave("menu:me_rename");
         return main_click("ob_note_type_all") && main_click("bb_create_note");
       },
       "", {}},
      {"to-do item menu", "menu:me_delete", nullptr,
       "fault: the to-do rows of the main window ask the skin for "
       "main/todo_note/todo_item/theme_light/btn_menu_default.png, which it lacks", {}},
      {"remind list blank-area menu", "menu:me_new", nullptr,
       "not swept yet: a right click below the remind list's rows opened no menu", {}},
      {"time-axis list blank-area menu", "menu:me_new", nullptr,
       "not swept yet: opens from the same blank area as the remind list's", {}},
      {"remind item menu", "", nullptr, "not swept yet: a guest starts with no remind item", {}},
      {"time-axis item menu", "", nullptr, "not swept yet: a guest starts with no time-axis item",
       {}},
      {"note type select menu", "", nullptr,
       "not swept yet: opens from the desktop note window's header", {}},
      {"to-do statistic select menu", "", nullptr,
       "not swept yet: opens from the desktop note window's to-do tabs", {}},
      {"to-do box select menu", "", nullptr,
       "not swept yet: opens from the desktop note window's to-do tabs", {}},
      {"done list date menu", "", nullptr,
       "not swept yet: wants a to-do item done first", {}},
      {"calendar weekday menu", "", nullptr,
       "not swept yet: opens from the settings window's calendar page", {}},
      {"item priority menu, time-axis item editor", "menu:me_priority_1_default",
       [&] {
         Leave("menu:me_todo_note");
         return (Find(Look(), kTimeAxisEditor) ||
                 (main_click("ob_note_type_timeaxis") && main_click("bb_create_item"))) &&
                ClickNamed(kTimeAxisEditor, "bb_priority");
       },
       "", {}},
      {"text field copy and paste menu, time-axis item editor", "menu:me_paste",
       [&] {
         Leave("menu:me_priority_1_default");
         return until_shown("menu:me_paste",
                            [&] { return ClickNamed(kTimeAxisEditor, "re_content", 3); });
       },
       "", {}},
  };
  SweepAll(rows);
}

}  // namespace
}  // namespace zettrapad
