// The program on a private X display: the combined note window's menu
// button opens the main menu with the guest's header, its auto-hide entry
// changes the window for good, the theme button recolours the shown note;
// in main-window mode the user button opens the user menu and its child.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

// The combined window's header buttons, from its top-left corner.
constexpr int kThemeButtonX = 313, kMenuButtonX = 417, kButtonY = 17;
constexpr int kNoteWidth = 470, kNoteHeight = 540;
// Where the main menu opens below its button, its auto-hide row, and a
// place in the note's body.
constexpr int kMenuX = 405, kMenuY = 34, kAutoHideY = 160, kBodyX = 300, kBodyY = 300;
// The theme menu's first row of looks; the fifth.
constexpr int kTheme5X = 136, kThemeRowY = 81;
// The user menu below the main window's user button, and its "more" row.
constexpr int kUserMenuX = 40, kUserMenuY = 66, kUserMoreY = 297;
// Its "more" child beside it, from the user menu's corner.
constexpr int kUserChildX = 240, kUserChildY = 281;

class AppMenusDesktopTest : public ProgramDesktopTest {
 protected:
  // The pointer rests on the place before the click: the window's controls
  // take a press only once the pointer has entered them.
  static bool ClickAt(int x, int y, int button) {
    if (!MoveTo(x, y)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return testsupport::RunTool({"xdotool", "click", std::to_string(button)});
  }
  static bool MoveTo(int x, int y) {
    return testsupport::RunTool(
        {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
  }
  bool StartInMode(const std::string& mode) {
    std::filesystem::create_directories(data_root_ + "data");
    return nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                      "[base config]\nnote_form_mode = " + mode + "\n") &&
           StartOnDisplay() > 0;
  }
  // The combined window's top-left corner once it shows; a window hidden at
  // the top edge comes down under the pointer first.
  bool Reveal(int* x, int* y) {
    if (!NoteWindowOrigin(x, y)) return false;
    if (*y >= 0) return true;
    return MoveTo(std::max(*x, 0) + 20, 0) &&
           WaitFor([&] { return NoteWindowOrigin(x, y) && *y >= 0; });
  }
  bool OpenMainMenu(int x, int y) {
    if (!ClickAt(x + kMenuButtonX, y + kButtonY, 1)) return false;
    const bool shown = WaitFor([&] { return MenuShown(x, y); });
    if (!shown) Screenshot("main_menu_not_shown");
    return shown;
  }
  // The main menu's white where the note's body was.
  bool MenuShown(int x, int y) {
    return Pixel(x + kMenuX + 200, y + kMenuY + 140) == "255,255,255";
  }
  // The corner of the program's visible window of |width| x |height|.
  bool FindWindow(int width, int height, int* x, int* y, std::string* found = nullptr) {
    std::istringstream ids(ToolOutput("xdotool search --onlyvisible --class zettrapad"));
    for (std::string id; std::getline(ids, id);) {
      const std::string shell = ToolOutput("xdotool getwindowgeometry --shell " + id);
      auto value = [&](const char* key) {
        const size_t at = shell.find(key);
        return at == std::string::npos ? -100000 : std::atoi(shell.c_str() + at + strlen(key));
      };
      if (value("WIDTH=") == width && value("HEIGHT=") == height) {
        *x = value("\nX=");
        *y = value("\nY=");
        if (found) *found = id;
        return true;
      }
    }
    return false;
  }
  bool NoteWindowOrigin(int* x, int* y) {
    return WaitFor([&] { return FindWindow(kNoteWidth, kNoteHeight, x, y, &note_window_); });
  }
  std::string note_window_;
};

TEST_F(AppMenusDesktopTest, TheCombinedWindowsMenuAndThemeButtonsChangeItForGood) {
  ASSERT_TRUE(StartInMode("classic")) << Log();
  int x = 0, y = 0;
  ASSERT_TRUE(Reveal(&x, &y)) << Log();
  // Away from the screen's edges, whole.
  ASSERT_TRUE(Xdo({"windowmove", "--sync", note_window_, "100", "100"}));
  ASSERT_TRUE(WaitFor([&] { return NoteWindowOrigin(&x, &y) && x == 100 && y == 100; }));
  const Rgb theme6_body{0xF3, 0xE2, 0xF8}, theme5_body{0xF9, 0xE2, 0xEF};
  EXPECT_TRUE(WaitToShow(theme6_body, x + kBodyX, y + kBodyY, 40, 40));

  // The menu button: the guest's header, and auto-hide on, as a fresh
  // combined window has it.
  ASSERT_TRUE(OpenMainMenu(x, y));
  EXPECT_TRUE(WaitToMatch("menu_main_guest_header", x + kMenuX + 8, y + kMenuY + 6));
  EXPECT_TRUE(WaitToMatch("menu_main_cancel_auto_hide", x + kMenuX + 8, y + kMenuY + kAutoHideY));
  EXPECT_TRUE(Screenshot("main_menu_guest"));
  ASSERT_TRUE(ClickAt(x + kMenuX + 60, y + kMenuY + kAutoHideY + 12, 1));
  ASSERT_TRUE(WaitFor([&] { return !MenuShown(x, y); }));
  ASSERT_TRUE(OpenMainMenu(x, y));
  EXPECT_TRUE(WaitToMatch("menu_main_auto_hide", x + kMenuX + 8, y + kMenuY + kAutoHideY));
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return !MenuShown(x, y); }));

  // The theme button: the sixteen looks; the fifth recolours the note.
  ASSERT_TRUE(ClickAt(x + kThemeButtonX, y + kButtonY, 1));
  ASSERT_TRUE(WaitFor([&] { return Pixel(x + 150, y + 50) == "255,255,255"; })) << Log();
  EXPECT_TRUE(Screenshot("theme_menu"));
  ASSERT_TRUE(ClickAt(x + kTheme5X, y + kThemeRowY, 1));
  EXPECT_TRUE(WaitToShow(theme5_body, x + kBodyX, y + kBodyY, 40, 40)) << Log();
  EXPECT_TRUE(Screenshot("theme5"));

  // Both stay over a restart.
  StopProgram(started_.front());
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(Reveal(&x, &y)) << Log();
  ASSERT_TRUE(Xdo({"windowmove", "--sync", note_window_, "100", "100"}));
  ASSERT_TRUE(WaitFor([&] { return NoteWindowOrigin(&x, &y) && x == 100 && y == 100; }));
  EXPECT_TRUE(WaitToShow(theme5_body, x + kBodyX, y + kBodyY, 40, 40));
  ASSERT_TRUE(OpenMainMenu(x, y));
  EXPECT_TRUE(WaitToMatch("menu_main_auto_hide", x + kMenuX + 8, y + kMenuY + kAutoHideY));
  EXPECT_TRUE(Screenshot("main_menu_restarted"));
}

TEST_F(AppMenusDesktopTest, TheUserButtonOpensTheUserMenuAndItsChild) {
  ASSERT_TRUE(StartInMode("pro")) << Log();
  ASSERT_TRUE(MainWindowAtCorner(200, 20)) << Log();
  // The user button at the top left; its menu 40 pixels right of it.
  ASSERT_TRUE(ClickAt(60, 35, 1));
  ASSERT_TRUE(WaitToMatch("menu_user_guest_header", kUserMenuX + 8, kUserMenuY + 6)) << Log();
  EXPECT_TRUE(Screenshot("user_menu"));
  // Pointing at "more" opens the child beside it: update, contact us,
  // about and exit for a guest.
  ASSERT_TRUE(MoveTo(kUserMenuX + 60, kUserMenuY + kUserMoreY));
  // The child stays while the pointer moves along "more".
  ASSERT_TRUE(MoveTo(kUserMenuX + 100, kUserMenuY + kUserMoreY));
  EXPECT_TRUE(WaitToMatch("menu_user_more_child", kUserMenuX + kUserChildX + 8,
                          kUserMenuY + kUserChildY + 6))
      << Log();
  EXPECT_TRUE(Screenshot("user_menu_more"));
}

}  // namespace
}  // namespace zettrapad
