// The program on a private X display with a fresh data folder: the user
// guide opens by itself once, "bb_next" runs through its eight pages, each
// showing its own picture, back to the first, and a restart shows it no
// more; the second hot key (its default, Alt+Shift+A) opens the note manager
// and closes it again, and so do two empty key letters, which fall back to
// each hot key's own; another program's window made full screen and active
// hides the note windows until it leaves full screen; a tab of the combined
// note window dragged onto another keeps its new place over a restart, its
// names whole at the default three characters and its column joined to the note. Under
// a window manager: menus and tips as pop-ups, dialogs above their owners,
// top-most windows above the rest, a fake-modal question holding its owner and
// a note shown alone stepped from the combined window.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

// The guide (820 x 700) from its corner: the page heading, a place over the
// pictures, "bb_next" and "bb_skip".
constexpr int kGuideWidth = 820, kGuideHeight = 700;
constexpr Point kHeading{24, 93};
constexpr Point kOverPictures{400, 300};
constexpr Point kNext{792, 366};
constexpr Point kSkip{748, 674};
// A part of each page's first picture (754 x 484 at (33, 129) of the guide)
// that shows what the page is about: the combined note window over the menu
// of new notes, its note being edited, its remind, time-axis and to-do notes,
// the calendar's month, the contacts window with a team, a note's backups.
struct PagePicture {
  int page;
  Point spot;
};
constexpr PagePicture kPagePictures[] = {{1, {33 + 250, 129 + 20}}, {2, {33 + 284, 129 + 20}},
                                         {3, {33 + 284, 129 + 20}}, {4, {33 + 284, 129 + 20}},
                                         {5, {33 + 284, 129 + 20}}, {6, {33 + 100, 129 + 8}},
                                         {7, {33 + 37, 129 + 8}},   {8, {33 + 34, 129 + 8}}};
constexpr int kNoteManageWidth = 820, kNoteManageHeight = 560;
// In main-window mode with the main window at (200, 20): the user button, the
// "more" row of its menu, and "about" in the child beside it.
constexpr Point kUserButton{60, 35};
constexpr Point kUserMore{140, 363};
constexpr Point kMoreChildFirst{318, 363};
constexpr Point kAbout{318, 436};
// The about window (360 x 300) from its corner: its version line.
constexpr int kAboutWidth = 360, kAboutHeight = 300;
constexpr Point kAboutVersion{130, 148};
// The combined note window of a fresh start (470 x 540) from its corner: its
// tab column, its second tab, and how far down the fourth lies from it.
constexpr int kCombinedWidth = 470, kCombinedHeight = 540;
constexpr Point kTabColumn{60, 4};
constexpr Point kSecondTab{95, 60};
constexpr int kDragDown = 72;
// The margin between the tab column (120 wide) and the note.
constexpr Point kTabMargin{120, 100};
constexpr int kTabMarginWidth = 9;
// Its header's "more" button, which opens the window's main menu.
constexpr Point kMoreButton{417, 17};
// Its "单独显示" entry from the corner of that menu.
constexpr Point kSetSingleEntry{65, 196};
// The start's offline prompt (420 x 230) from its corner: its check box and
// buttons.
constexpr int kOfflineWidth = 420, kOfflineHeight = 230;
constexpr Point kOfflineButtons{20, 145};
// The delete entry of a note tab's menu from where the menu was opened, the
// third tab's height in the combined window, the delete question (380 x 190)
// and a note window shown alone beside the combined window.
constexpr Point kTabMenuDelete{51, 395};
constexpr int kThirdTabY = 95;
constexpr int kQuestionWidth = 380, kQuestionHeight = 190;
constexpr Point kOtherNote{700, 400};

class SystemWindowsDesktopTest : public ProgramDesktopTest {
 protected:
  // The tab column's colour.
  static constexpr Rgb kTabPanel{255, 236, 143};
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
  }
  void TearDown() override {
    ProgramDesktopTest::TearDown();
    g_mark_use_guide_seen = true;
  }
  // The corner of the program's visible window of |width| x |height|.
  bool FindWindow(int width, int height, int* x, int* y) {
    std::istringstream ids(ToolOutput("xdotool search --onlyvisible --class zettrapad"));
    for (std::string id; std::getline(ids, id);) {
      const Frame f = FrameOf(id);
      if (f.width == width && f.height == height) {
        *x = f.x;
        *y = f.y;
        return true;
      }
    }
    return false;
  }
  // The note manager shown by its hot key, pressed once: the log says when
  // the program's grab of it is in place (a key pressed before reached no
  // one), and a second press while a loaded program was still opening the
  // manager closed it again.
  bool OpenNoteManagerByHotKey(int* x, int* y) {
    return WaitForLog("快捷键2已注册") && Xdo({"key", "alt+shift+a"}) &&
           WaitFor([&] { return FindWindow(kNoteManageWidth, kNoteManageHeight, x, y); });
  }
  std::vector<Rgb> Heading(int x, int y) { return Area(x + kHeading.x, y + kHeading.y, 200, 28); }
};

TEST_F(SystemWindowsDesktopTest, TheGuideOpensByItselfOnceAndNextRunsThroughItsPages) {
  g_mark_use_guide_seen = false;
  ASSERT_GT(StartOnDisplay(), 0);
  int x = 0, y = 0;
  ASSERT_TRUE(WaitFor([&] { return FindWindow(kGuideWidth, kGuideHeight, &x, &y); })) << Log();
  std::vector<Rgb> first;
  ASSERT_TRUE(WaitFor([&] {
    first = Heading(x, y);
    return std::any_of(first.begin(), first.end(), [&](const Rgb& c) { return !(c == first[0]); });
  })) << "the first page's heading is drawn";
  // Each page shows its own first picture; after the last, "bb_next" comes
  // back to the first.
  auto shows_picture = [&](const PagePicture& p) {
    Screenshot("use_guide_page" + std::to_string(p.page));
    return WaitToMatch("use_guide_page" + std::to_string(p.page) + "_picture", x + p.spot.x,
                       y + p.spot.y);
  };
  EXPECT_TRUE(shows_picture(kPagePictures[0]));
  for (int click = 1; click <= 8; ++click) {
    ASSERT_TRUE(HoverClick(x + kOverPictures.x, y + kOverPictures.y));
    ASSERT_TRUE(HoverClick(x + kNext.x, y + kNext.y));
    if (click == 1) {
      ASSERT_TRUE(WaitFor([&] { return !(Heading(x, y) == first); })) << "page 2 shows";
    }
    if (click < 8) {
      EXPECT_TRUE(shows_picture(kPagePictures[click])) << "page " << click + 1;
    }
  }
  EXPECT_TRUE(WaitFor([&] { return Heading(x, y) == first; })) << "back on page 1";
  EXPECT_TRUE(Screenshot("use_guide_back_on_first_page"));
  EXPECT_TRUE(WaitToMatch("use_guide_page1_picture", x + kPagePictures[0].spot.x,
                          y + kPagePictures[0].spot.y));
  ASSERT_TRUE(HoverClick(x + kSkip.x, y + kSkip.y));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(kGuideWidth, kGuideHeight, &x, &y); }));

  StopProgram(started_.front());
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_FALSE(FindWindow(kGuideWidth, kGuideHeight, &x, &y)) << "once per version";
}

TEST_F(SystemWindowsDesktopTest, TheSecondHotKeyOpensAndClosesTheNoteManager) {
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
  // The account's default second hot key.
  int x = 0, y = 0;
  ASSERT_TRUE(OpenNoteManagerByHotKey(&x, &y)) << Log();
  EXPECT_TRUE(Screenshot("note_manager_by_hot_key"));
  ASSERT_TRUE(Xdo({"key", "alt+shift+a"}));
  EXPECT_TRUE(WaitFor([&] { return !FindWindow(kNoteManageWidth, kNoteManageHeight, &x, &y); }));
}

TEST_F(SystemWindowsDesktopTest, EmptyHotKeyLettersFallBackToEachHotKeysOwnLetter) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/00000000000000000000000000000000.ini",
                                         "[hotkey config]\nhotkey1_part2 = \nhotkey2_part2 = \n"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
  ASSERT_TRUE(WaitFor([&] { return ShownWindowCount() > 0; })) << Log();
  // Hot key 2 falls back to A: Alt+Shift+A opens the note manager.
  int x = 0, y = 0;
  ASSERT_TRUE(OpenNoteManagerByHotKey(&x, &y)) << Log();
  EXPECT_TRUE(Screenshot("note_manager_by_fallback_hot_key"));
  ASSERT_TRUE(Xdo({"key", "alt+shift+a"}));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(kNoteManageWidth, kNoteManageHeight, &x, &y); }));
  // Hot key 1 falls back to Z: Alt+Shift+Z hides the note windows.
  ASSERT_GT(ShownWindowCount(), 0u);
  ASSERT_TRUE(Xdo({"key", "alt+shift+z"}));
  EXPECT_TRUE(WaitFor([&] { return ShownWindowCount() == 0; })) << Log();
  EXPECT_FALSE(LogHas("已被其他程序占用")) << Log();
}

TEST_F(SystemWindowsDesktopTest, TheUserMenuOpensAboutWithTheVersion) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(200, 20)) << Log();
  ASSERT_TRUE(HoverClick(kUserButton.x, kUserButton.y));
  ASSERT_TRUE(WaitToMatch("menu_user_guest_header", 48, 72)) << Log();
  for (const Point& p : {kUserMore, kMoreChildFirst, kAbout}) {
    ASSERT_TRUE(testsupport::RunTool(
        {"xdotool", "mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ASSERT_TRUE(Xdo({"click", "1"}));
  int x = 0, y = 0;
  ASSERT_TRUE(WaitFor([&] { return FindWindow(kAboutWidth, kAboutHeight, &x, &y); })) << Log();
  EXPECT_TRUE(WaitToMatch("about_version", x + kAboutVersion.x, y + kAboutVersion.y)) << Log();
  EXPECT_TRUE(Screenshot("about_window"));
}

// Without a window manager under Xvfb the test plays its part: it marks a
// window of another program active and full screen on the root, as a desktop
// would.
TEST_F(SystemWindowsDesktopTest, AnotherProgramInFullScreenHidesTheNoteWindowsUntilItEnds) {
  if (!testsupport::HaveTool("xprop") || !testsupport::HaveTool("xmessage")) {
    GTEST_SKIP() << "xprop or xmessage is not available";
  }
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(
      data_root_ + "data/00000000000000000000000000000000.ini",
      "[base config]\nauto_hide_note_form_when_other_app_full_screen = on\n"));
  ASSERT_GT(StartOnDisplay(), 0);
  const std::vector<std::string> note_window = {"--classname", "zettrapad"};
  ASSERT_TRUE(WaitFor([&] { return Visible(note_window); })) << Log();
  ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
  const std::vector<std::string> notes = ShownWindows();
  ASSERT_FALSE(notes.empty());
  const Frame first = FrameOf(notes.front());
  ASSERT_GT(first.width, 0);
  ASSERT_TRUE(WaitFor([&] {
    return ShareOf({0, 0, 0}, first.x, first.y, first.width, first.height, 0) < 0.5;
  })) << "drawn";

  const pid_t other = testsupport::SpawnTool({"xmessage", "-name", "zp_full_screen", "full"});
  ASSERT_GT(other, 0);
  struct Ender {
    pid_t pid;
    ~Ender() {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  } ender{other};
  std::string window;
  ASSERT_TRUE(WaitFor([&] {
    window = ToolOutput("xdotool search --onlyvisible --classname zp_full_screen | head -n 1");
    while (!window.empty() && window.back() == '\n') window.pop_back();
    return !window.empty();
  }));
  ASSERT_TRUE(testsupport::RunTool({"xprop", "-id", window, "-f", "_NET_WM_STATE", "32a", "-set",
                                    "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"}));
  ASSERT_TRUE(testsupport::RunTool(
      {"xprop", "-root", "-f", "_NET_ACTIVE_WINDOW", "32x", "-set", "_NET_ACTIVE_WINDOW", window}));
  EXPECT_TRUE(WaitFor([&] { return ShownWindows().empty(); })) << Log();
  // Where the first note window was, the empty display's black.
  EXPECT_TRUE(WaitFor([&] {
    return ShareOf({0, 0, 0}, first.x, first.y, first.width, first.height, 0) > 0.99;
  }));
  Screenshot("note_windows_hidden_for_full_screen");

  ASSERT_TRUE(testsupport::RunTool({"xprop", "-id", window, "-remove", "_NET_WM_STATE"}));
  EXPECT_TRUE(WaitFor([&] { return ShownWindows() == notes; })) << Log();
  EXPECT_TRUE(WaitFor([&] {
    return ShareOf({0, 0, 0}, first.x, first.y, first.width, first.height, 0) < 0.5;
  }));
  Screenshot("note_windows_back_after_full_screen");
}

// The combined note window of a fresh start: its second tab (the first that
// may move) pressed, dragged down onto the fourth and let go there.
TEST_F(SystemWindowsDesktopTest, ADraggedTabTakesItsNewPlaceAndKeepsItAfterARestart) {
  const std::vector<std::string> note_window = {"--classname", "zettrapad"};
  auto combined = [&](Frame* frame) {
    return WaitFor([&] {
      for (const std::string& id : ShownWindows()) {
        const Frame f = FrameOf(id);
        if (f.width == kCombinedWidth && f.height == kCombinedHeight) *frame = f;
      }
      return frame->width == kCombinedWidth;
    });
  };
  ASSERT_GT(StartOnDisplay(), 0);
  Frame window{};
  ASSERT_TRUE(combined(&window)) << Log();
  ASSERT_TRUE(
      WaitToMatch("drag_tab_column_before", window.x + kTabColumn.x, window.y + kTabColumn.y));
  // The margin between the column and the note is the column's, not a clear gap.
  EXPECT_TRUE(
      AreaShows(kTabPanel, window.x + kTabMargin.x, window.y + kTabMargin.y, kTabMarginWidth, 300));
  const int x = window.x + kSecondTab.x;
  const int y = window.y + kSecondTab.y;
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  ASSERT_TRUE(Xdo({"mousedown", "1"}));
  for (int step = 1; step <= 6; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(
        Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y + kDragDown * step / 6)}));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  EXPECT_TRUE(
      WaitToMatch("drag_tab_column_after", window.x + kTabColumn.x, window.y + kTabColumn.y))
      << Log();
  Screenshot("drag_tab_dropped");

  StopProgram(started_.front());
  ASSERT_GT(StartOnDisplay(), 0);
  window = {};
  ASSERT_TRUE(combined(&window)) << Log();
  EXPECT_TRUE(
      WaitToMatch("drag_tab_column_after", window.x + kTabColumn.x, window.y + kTabColumn.y))
      << "kept after a restart";
  Screenshot("drag_tab_after_restart");
}

// Under a small window manager (openbox), as on a user's desktop.
class WindowManagerDesktopTest : public SystemWindowsDesktopTest {
 protected:
  void SetUp() override {
    SystemWindowsDesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!testsupport::HaveTool("openbox") || !testsupport::HaveTool("xprop")) {
      GTEST_SKIP() << "openbox or xprop is not available";
    }
    // Its clicks are placed for a bare display.
    answer_offline_prompt_ = false;
    ASSERT_TRUE(StartWindowManager());
  }
  std::string Property(const std::string& id, const std::string& name) {
    return ToolOutput("xprop -id " + id + " " + name);
  }
  // The combined note window of a fresh start, once shown.
  bool WaitForNoteWindow(Frame* window, std::string* id) {
    return WaitFor([&] {
      for (const std::string& shown : ShownWindows()) {
        const Frame f = FrameOf(shown);
        if (f.width == kCombinedWidth && f.height == kCombinedHeight) {
          *window = f;
          *id = shown;
        }
      }
      return !id->empty();
    });
  }
  // The start's offline prompt closed as a user does under a window manager
  // (Alt+F4: going on offline).
  // The log says whether the prompt shows before the X server maps it: a
  // look at the windows right after the line found none under load, and the
  // prompt came up later, the owner of the windows the test opened next. The
  // key goes only to the prompt once it is the active window: under load the
  // window manager keeps an activation back for a while.
  void CloseOfflinePrompt() {
    ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
    ASSERT_TRUE(WaitFor([&] { return CountOccurrences(Log(), kGuestStart) > 0; })) << Log();
    if (!LogHas(kOfflinePromptShown)) return;
    std::string id;
    Frame f{};
    ASSERT_TRUE(WaitForShown(kOfflineWidth, kOfflineHeight, &id, &f)) << Log();
    ASSERT_TRUE(Activate(id)) << ActiveWindow();
    // Once in a loaded run the prompt outlived its key by 200 s: pressed again
    // now and then while the prompt stays the active window, as a user would.
    int looks = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (WindowGone(id)) return true;
      if (looks++ % 15 == 0) {
        if (ActiveWindow() != id) {
          Xdo({"windowactivate", id});
        } else if (!WindowGone(id)) {
          Xdo({"key", "alt+F4"});
        }
      }
      return false;
    })) << "active "
        << ActiveWindow() << ", presses " << (looks + 14) / 15 << "\n"
        << Log();
  }
  // The shown window of |width| x |height|: its id and frame.
  bool WaitForShown(int width, int height, std::string* id, Frame* frame) {
    return WaitFor([&] { return WaitForShownNow(width, height, id, frame); });
  }
  bool WaitForShownNow(int width, int height, std::string* id, Frame* frame) {
    for (const std::string& shown : ShownWindows()) {
      const Frame f = FrameOf(shown);
      if (f.width == width && f.height == height) {
        *frame = f;
        *id = shown;
        return true;
      }
    }
    return false;
  }
  bool KeptAbove(const std::string& id) {
    return Property(id, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
  }
  // Each window keeps its state with the window manager: the top-most ones
  // are waited for, then the others must not have it.
  struct Kept {
    const char* name;
    std::string id;
    bool above;
  };
  void ExpectKeptAbove(const std::vector<Kept>& windows) {
    for (const Kept& w : windows) {
      if (w.above) {
        EXPECT_TRUE(WaitFor([&] { return KeptAbove(w.id); })) << w.name;
      }
    }
    for (const Kept& w : windows) {
      if (!w.above) {
        EXPECT_FALSE(KeptAbove(w.id)) << w.name << ": " << Property(w.id, "_NET_WM_STATE");
      }
    }
  }
  // The window manager's stack has |upper| over |lower|.
  bool StackedOver(const std::string& upper, const std::string& lower) {
    const std::vector<std::string> stack = Stacking();
    return Place(stack, lower) >= 0 && Place(stack, upper) > Place(stack, lower);
  }
  // Window |id| made the active one, asked again now and then: under load
  // the window manager keeps an activation back, and xdotool's --sync then
  // waits for ever.
  bool Activate(const std::string& id) {
    int looks = 0;
    return WaitFor([&] {
      if (looks++ % 20 == 0) Xdo({"windowactivate", id});
      return ActiveWindow() == id;
    });
  }
  std::string ActiveWindow() {
    const std::string active = ToolOutput("xprop -root _NET_ACTIVE_WINDOW");
    const size_t hex = active.find("0x");
    return hex == std::string::npos
               ? std::string()
               : std::to_string(std::strtoul(active.c_str() + hex, nullptr, 16));
  }
  std::string TransientFor(const std::string& id) {
    const std::string owner = Property(id, "WM_TRANSIENT_FOR");
    const size_t hex = owner.find("0x");
    return hex == std::string::npos
               ? owner
               : std::to_string(std::strtoul(owner.c_str() + hex, nullptr, 16));
  }
};

TEST_F(WindowManagerDesktopTest, MenusArePopUpsWithoutTitleAndANoteWindowCarriesItsNotesTitle) {
  ASSERT_GT(StartOnDisplay(), 0);
  Frame window{};
  std::string note_window;
  ASSERT_TRUE(WaitForNoteWindow(&window, &note_window)) << Log();
  // The normal note's tab: the window takes that note's title.
  const std::vector<std::string> titles =
      Rows("SELECT title FROM user_normal_notes WHERE delete_at=0");
  ASSERT_EQ(titles.size(), 1u);
  ASSERT_TRUE(ClickAt(window.x + kSecondTab.x, window.y + kSecondTab.y));
  EXPECT_TRUE(WaitFor([&] {
    return Property(note_window, "_NET_WM_NAME") ==
           "_NET_WM_NAME(UTF8_STRING) = \"" + titles.front() + "\"\n";
  })) << Property(note_window, "_NET_WM_NAME");

  // The window's main menu, from the "more" button of its header.
  const std::vector<std::string> before = ShownWindows();
  std::string menu;
  ASSERT_TRUE(ClickAt(window.x + kMoreButton.x, window.y + kMoreButton.y));
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& id : ShownWindows()) {
      if (std::find(before.begin(), before.end(), id) == before.end()) menu = id;
    }
    return !menu.empty();
  })) << Log();
  Screenshot("main_menu_under_a_window_manager");
  EXPECT_NE(Property(menu, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_POPUP_MENU"),
            std::string::npos)
      << Property(menu, "_NET_WM_WINDOW_TYPE");
  for (const char* name : {"WM_NAME", "_NET_WM_NAME"}) {
    EXPECT_NE(Property(menu, name).find("not found"), std::string::npos) << Property(menu, name);
  }
  std::vector<std::string> stack;
  EXPECT_TRUE(WaitFor([&] {
    stack = Stacking();
    return Place(stack, menu) > Place(stack, note_window);
  })) << "the menu over its window";
}

TEST_F(WindowManagerDesktopTest, DialogsAreTitledAfterTheirCaptionAndNoneAfterTheWindowClass) {
  g_mark_use_guide_seen = false;
  ASSERT_GT(StartOnDisplay(), 0);
  Frame window{};
  std::string note_window;
  ASSERT_TRUE(WaitForNoteWindow(&window, &note_window)) << Log();
  auto title = [&](const std::string& id) {
    const std::string shown = Property(id, "_NET_WM_NAME");
    const size_t open = shown.find('"'), close = shown.rfind('"');
    return open == std::string::npos || close == open ? shown
                                                      : shown.substr(open + 1, close - open - 1);
  };
  // The start's guide and its offline prompt (when the service cannot be
  // reached), then the note manager from its hot key.
  std::string id;
  Frame frame{};
  ASSERT_TRUE(WaitForShown(kGuideWidth, kGuideHeight, &id, &frame)) << Log();
  EXPECT_TRUE(WaitFor([&] { return title(id) == "使用引导"; })) << title(id);
  ASSERT_NO_FATAL_FAILURE(CloseOfflinePrompt());
  ASSERT_TRUE(Activate(note_window)) << ActiveWindow();
  ASSERT_TRUE(OpenNoteManagerByHotKey(&frame.x, &frame.y)) << Log();
  ASSERT_TRUE(WaitForShown(kNoteManageWidth, kNoteManageHeight, &id, &frame));
  EXPECT_TRUE(WaitFor([&] { return title(id) == "便签管理"; })) << title(id);
  Screenshot("dialogs_titled");
  // Every window the program maps has a title a switcher can show.
  for (const std::string& shown : ShownWindows()) {
    EXPECT_NE(title(shown), "zettrapad_window_class_name") << FrameOf(shown).width;
    EXPECT_EQ(Property(shown, "_NET_WM_NAME").find("not found"), std::string::npos)
        << FrameOf(shown).width << "x" << FrameOf(shown).height;
  }
}

TEST_F(WindowManagerDesktopTest, TheNoteManagerStaysAboveTheNoteWindowThatOpenedIt) {
  ASSERT_GT(StartOnDisplay(), 0);
  Frame window{};
  std::string note_window;
  ASSERT_TRUE(WaitForNoteWindow(&window, &note_window)) << Log();
  ASSERT_NO_FATAL_FAILURE(CloseOfflinePrompt());
  // Then the note window is the one worked in.
  ASSERT_TRUE(Activate(note_window)) << ActiveWindow();
  ASSERT_TRUE(ClickAt(window.x + 250, window.y + 300));
  int x = 0, y = 0;
  ASSERT_TRUE(OpenNoteManagerByHotKey(&x, &y)) << Log();
  std::string manager;
  for (const std::string& id : ShownWindows()) {
    const Frame f = FrameOf(id);
    if (f.width == kNoteManageWidth && f.height == kNoteManageHeight) manager = id;
  }
  ASSERT_FALSE(manager.empty());
  EXPECT_EQ(TransientFor(manager), note_window)
      << ToolOutput("xprop -id " + TransientFor(manager) + " WM_NAME _NET_WM_WINDOW_TYPE") << " "
      << FrameOf(TransientFor(manager)).width << "x" << FrameOf(TransientFor(manager)).height;
  // The note window raised and repainted, where it lies outside the manager.
  ASSERT_TRUE(Xdo({"windowraise", note_window}));
  ASSERT_TRUE(Xdo({"windowactivate", note_window}));
  // The window manager restacks the transient after the raise it handles.
  std::vector<std::string> stack;
  EXPECT_TRUE(WaitFor([&] {
    stack = Stacking();
    return Place(stack, manager) > Place(stack, note_window);
  })) << Place(stack, manager)
      << " " << Place(stack, note_window);
  Screenshot("note_manager_above_its_opener");
}

// The start's windows as the window manager stacks them. A first start shows
// the guide over the combined note window; a start with data from before the
// offline prompt, and a pinned note window stays on top while an unpinned
// one does not; the note manager, opened by its hot key, is top-most too.
TEST_F(WindowManagerDesktopTest, TopMostWindowsStayAboveAndTheOthersDoNot) {
  g_mark_use_guide_seen = false;
  ASSERT_GT(StartOnDisplay(), 0);
  std::string guide, notes;
  Frame g{}, n{};
  ASSERT_TRUE(WaitForShown(kGuideWidth, kGuideHeight, &guide, &g)) << Log();
  ASSERT_TRUE(WaitForNoteWindow(&n, &notes)) << Log();
  ExpectKeptAbove({{"guide", guide, true}, {"combined note window", notes, false}});
  EXPECT_TRUE(WaitFor([&] { return StackedOver(guide, notes); }));
  // The guide's own picture where the note window lies beneath it.
  EXPECT_TRUE(WaitToMatch("use_guide_page1_picture", g.x + kPagePictures[0].spot.x,
                          g.y + kPagePictures[0].spot.y));
  Screenshot("guide_above_note_window");
  StopProgram(started_.front());
  g_mark_use_guide_seen = true;

  // A pinned note window and an unpinned one, apart from the others.
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_TRUE(InsertNoteShownAlone(db, "user_normal_notes", "pinned_note", "pinned", 10, 10));
    ASSERT_TRUE(InsertNoteShownAlone(db, "user_normal_notes", "loose_note", "loose", 690, 10));
    ASSERT_EQ(ndb::test::Exec(db.handle(),
                              "UPDATE user_normal_notes SET fixed='on' WHERE "
                              "local_note_id='pinned_note'"),
              SQLITE_OK);
  }
  ASSERT_GT(StartOnDisplay(), 0);
  std::string prompt, pinned, loose;
  Frame p{};
  ASSERT_TRUE(WaitForShown(kOfflineWidth, kOfflineHeight, &prompt, &p)) << Log();
  ASSERT_TRUE(WaitForNoteWindow(&n, &notes)) << Log();
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& id : ShownWindows()) {
      const Frame f = FrameOf(id);
      if (f.width != 320 || f.height != 360) continue;
      (f.x < 300 ? pinned : loose) = id;
    }
    return !pinned.empty() && !loose.empty();
  })) << Log();
  ExpectKeptAbove({{"offline prompt", prompt, true},
                   {"pinned note window", pinned, true},
                   {"unpinned note window", loose, false},
                   {"combined note window", notes, false}});
  // The prompt's check box and buttons drawn over the note window.
  EXPECT_TRUE(
      WaitToMatch("offline_prompt_buttons", p.x + kOfflineButtons.x, p.y + kOfflineButtons.y))
      << Log();
  Screenshot("offline_prompt_above_note_window");

  // The note windows clicked, as a user brings a window forward, where the
  // top-most windows do not cover them: those stay on top of them.
  const Frame pinned_frame = FrameOf(pinned);
  ASSERT_TRUE(ClickAt(n.x + n.width - 20, n.y + n.height - 60));
  ASSERT_TRUE(ClickAt(pinned_frame.x + 20, pinned_frame.y + pinned_frame.height - 20));
  ASSERT_TRUE(ClickAt(n.x + 40, n.y + n.height - 40));
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == notes; }));
  EXPECT_TRUE(WaitFor([&] { return StackedOver(prompt, notes) && StackedOver(pinned, notes); }));
  EXPECT_TRUE(
      WaitToMatch("offline_prompt_buttons", p.x + kOfflineButtons.x, p.y + kOfflineButtons.y));
  Screenshot("top_most_windows_after_a_click_below");

  ASSERT_NO_FATAL_FAILURE(CloseOfflinePrompt());
  ASSERT_TRUE(Activate(notes)) << ActiveWindow();
  std::string manager;
  Frame m{};
  int x = 0, y = 0;
  ASSERT_TRUE(OpenNoteManagerByHotKey(&x, &y)) << Log();
  ASSERT_TRUE(WaitForShownNow(kNoteManageWidth, kNoteManageHeight, &manager, &m));
  ExpectKeptAbove({{"note manager", manager, true}});
}

// A fake-modal question of the combined note window (the delete of a note
// from its tab's menu): transient for the window with the modal hint; the
// window takes no clicks meanwhile (a click brings the question forward,
// above it), while a note window of its own still does.
TEST_F(WindowManagerDesktopTest, AFakeModalQuestionHoldsItsOwnerAndStaysAboveIt) {
  StartOnceForDatabase();
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_TRUE(InsertNoteShownAlone(db, "user_normal_notes", "other_note", "other", kOtherNote.x,
                                     kOtherNote.y));
  }
  ASSERT_GT(StartOnDisplay(), 0);
  Frame n{};
  std::string owner;
  ASSERT_TRUE(WaitForNoteWindow(&n, &owner)) << Log();
  ASSERT_NO_FATAL_FAILURE(CloseOfflinePrompt());
  std::string other;
  Frame o{};
  ASSERT_TRUE(WaitForShown(320, 360, &other, &o)) << Log();
  ASSERT_TRUE(Activate(owner)) << ActiveWindow();
  // The normal note's tab menu, and its delete entry's question.
  std::string question;
  Frame q{};
  int presses = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (presses++ % 40 == 0) {
      ClickAt(n.x + kSecondTab.x, n.y + kSecondTab.y, 3);
      HoverClick(n.x + kSecondTab.x + kTabMenuDelete.x, n.y + kSecondTab.y + kTabMenuDelete.y);
    }
    return WaitForShownNow(kQuestionWidth, kQuestionHeight, &question, &q);
  })) << Log();
  EXPECT_EQ(TransientFor(question), owner);
  EXPECT_TRUE(WaitFor([&] {
    return Property(question, "_NET_WM_STATE").find("_NET_WM_STATE_MODAL") != std::string::npos;
  })) << Property(question, "_NET_WM_STATE");
  EXPECT_TRUE(WaitToMatch("remove_note_question", q.x + 5, q.y + 5));

  // A click on another tab of the owner changes nothing there; the question
  // comes forward and stays above the owner, which the click raised.
  const auto tabs = [&] { return Area(n.x, n.y, 120, 170); };
  const std::vector<Rgb> tabs_before = tabs();
  ASSERT_FALSE(tabs_before.empty());
  ASSERT_TRUE(ClickAt(n.x + kSecondTab.x, n.y + kThirdTabY));
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == question; })) << ActiveWindow();
  EXPECT_TRUE(WaitFor([&] { return StackedOver(question, owner); }));
  EXPECT_TRUE(WaitToMatch("remove_note_question", q.x + 5, q.y + 5));
  EXPECT_TRUE(tabs() == tabs_before) << "the owner's tabs as they were";
  Screenshot("fake_modal_question_after_its_owner_was_clicked");

  // The other note window takes the focus and keeps it, and its text what is typed.
  const auto text = [&] { return Area(o.x + 10, o.y + 40, 200, 40); };
  const std::vector<Rgb> text_before = text();
  ASSERT_TRUE(ClickAt(o.x + 150, o.y + 150));
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == other; })) << ActiveWindow();
  ASSERT_TRUE(Xdo({"type", "--delay", "60", "zz"}));
  EXPECT_TRUE(WaitFor([&] { return !(text() == text_before); }));
  EXPECT_EQ(ActiveWindow(), other);
  Screenshot("fake_modal_other_note_window_typed_in");

  // Cancelled, the question goes and the owner takes clicks again.
  ASSERT_TRUE(Activate(question)) << ActiveWindow();
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return WindowGone(question); })) << Log();
  ASSERT_TRUE(ClickAt(n.x + kSecondTab.x, n.y + kThirdTabY));
  EXPECT_TRUE(WaitFor([&] { return !(tabs() == tabs_before); }));
}

// The normal note's "单独显示" from the combined window's main menu: its own
// window steps down and right from the combined one, as a desktop cascades
// windows, instead of covering it.
TEST_F(WindowManagerDesktopTest, ANoteShownAloneOpensSteppedFromTheCombinedWindow) {
  ASSERT_GT(StartOnDisplay(), 0);
  Frame n{};
  std::string combined;
  ASSERT_TRUE(WaitForNoteWindow(&n, &combined)) << Log();
  ASSERT_NO_FATAL_FAILURE(CloseOfflinePrompt());
  ASSERT_TRUE(Activate(combined)) << ActiveWindow();
  ASSERT_TRUE(ClickAt(n.x + kSecondTab.x, n.y + kSecondTab.y));
  const std::vector<std::string> before = ShownWindows();
  std::string menu;
  Frame m{};
  ASSERT_TRUE(ClickAt(n.x + kMoreButton.x, n.y + kMoreButton.y));
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& id : ShownWindows()) {
      if (std::find(before.begin(), before.end(), id) == before.end()) menu = id;
    }
    return !menu.empty() && (m = FrameOf(menu)).height > 500;
  })) << Log();
  std::string alone;
  Frame a{};
  ASSERT_TRUE(ClickInWindowUntil(menu, {m.x + kSetSingleEntry.x, m.y + kSetSingleEntry.y}, [&] {
    for (const std::string& id : ShownWindows()) {
      if (id != combined && id != menu && FrameOf(id).height >= kCombinedHeight / 2) alone = id;
    }
    return !alone.empty();
  })) << Log();
  EXPECT_TRUE(WaitFor([&] {
    a = FrameOf(alone);
    return a.x == n.x + 24 && a.y == n.y + 24;
  })) << "alone at "
      << a.x << "," << a.y << ", the combined window at " << n.x << "," << n.y;
  Screenshot("note_shown_alone_beside_the_combined_window");
}

// A window the main window's function column opens, and a button in it whose
// work brings the main window forward and repaints it. (The recycle bin's
// restore asks a guest to sign in; its case runs signed in at the stand-in.)
struct AboveOwnerCase {
  const char* name;
  Point opener;
  int width, height;
  // From the window's corner.
  Point action;
  // What lists nothing once the work is done.
  const char* pending;
};

constexpr AboveOwnerCase kAboveOwnerCases[] = {
    // The eye button of the hidden tutorial reminder: the main window shows it.
    {"note_manager_after_show",
     {60, 419},
     820,
     560,
     {768, 149},
     "SELECT local_note_id FROM user_remind_notes WHERE delete_at=0 AND visibility='off'"},
};

class WindowAboveOwnerDesktopTest : public WindowManagerDesktopTest,
                                    public ::testing::WithParamInterface<AboveOwnerCase> {};

TEST_P(WindowAboveOwnerDesktopTest, StaysAboveTheMainWindowAfterItRepaints) {
  const AboveOwnerCase& c = GetParam();
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(c.opener.x, c.opener.y)) << Log();
  ASSERT_NO_FATAL_FAILURE(CloseOfflinePrompt());
  std::string main_window = ToolOutput("xdotool search --onlyvisible --name '^ZettraPad$'");
  while (!main_window.empty() && main_window.back() == '\n') main_window.pop_back();
  ASSERT_FALSE(main_window.empty());
  // Under load the window manager can keep the activation back, and --sync
  // then waits for ever: the clicks below activate the window anyway.
  if (!testsupport::RunTool(
          {"timeout", "10", "xdotool", "windowactivate", "--sync", main_window})) {
    ASSERT_TRUE(Xdo({"windowactivate", main_window}));
  }

  std::string id;
  Frame f{};
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 40 == 0) HoverClick(c.opener.x, c.opener.y);
    return WaitForShown(c.width, c.height, &id, &f);
  })) << Log();
  EXPECT_EQ(TransientFor(id), main_window) << c.name;
  ASSERT_FALSE(Rows(c.pending).empty());
  ASSERT_TRUE(HoverClick(f.x + c.action.x, f.y + c.action.y));
  ASSERT_TRUE(WaitFor([&] { return Rows(c.pending).empty(); })) << Log();
  // The main window brought forward and repainted; the window manager
  // restacks the transient over it.
  std::vector<std::string> stack;
  EXPECT_TRUE(WaitFor([&] {
    stack = Stacking();
    return Place(stack, main_window) >= 0 && Place(stack, id) > Place(stack, main_window);
  })) << c.name
      << ": " << Place(stack, id) << " " << Place(stack, main_window);
  // On screen: the window's white list where the main window's editor lies.
  EXPECT_TRUE(WaitFor([&] {
    return ShareOf({255, 255, 255}, f.x + 360, f.y + 140, 400, 40) > 0.95;
  })) << c.name;
  Screenshot(std::string(c.name) + "_above_main_window");
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowAboveOwnerDesktopTest,
                         ::testing::ValuesIn(kAboveOwnerCases),
                         [](const ::testing::TestParamInfo<AboveOwnerCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zettrapad
