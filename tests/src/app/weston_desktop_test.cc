// The program under weston, as on a Wayland desktop. With XWayland beside it
// (both WAYLAND_DISPLAY and DISPLAY set) its windows are X windows on the
// XWayland display, a note window comes back at its place after a restart
// and after the toggle hot key hid it, and that hot key is grabbed. With
// Wayland alone it starts and draws its windows, its log names why the hot
// keys cannot work, once, with no claim that another program holds them, a
// note's stored place is not replaced by one the window cannot know, and the
// hot-key page, clicked open as a user does, shows why on the screen; no
// tray icon is made there, which the log says once.
// Skipped where weston, its backend or Xwayland is missing.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/app/weston.h"
#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

constexpr char kNoHotkeysLine[] = "此桌面（仅 Wayland）不允许程序使用全局快捷键";
constexpr char kTakenLine[] = "已被其他程序占用";
constexpr char kNoTrayLine[] = "此桌面无法显示托盘图标";

class WestonDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("weston")) GTEST_SKIP() << "weston is not available";
    ProgramDesktopTest::SetUp();
  }
  void TearDown() override {
    ProgramDesktopTest::TearDown();
    // The fixture's tools talk to its own X server again.
    setenv("DISPLAY", server_.display().c_str(), 1);
  }
  pid_t StartOnWeston(const Weston& weston, std::vector<std::string> extra = {}) {
    std::vector<std::string> env = weston.Environment();
    env.push_back("XDG_CONFIG_HOME=" + root_ + "/config");
    env.insert(env.end(), extra.begin(), extra.end());
    return StartAndAnswer(env);
  }
  // Whether weston's X window manager has put window |id| in its frame:
  // only then has it moved the window to the place it gives.
  bool Framed(const std::string& id) {
    const std::string tree = ToolOutput("xwininfo -children -id " + id);
    auto id_after = [&](const std::string& key) {
      const size_t at = tree.find(key);
      if (at == std::string::npos) return std::string();
      const size_t from = at + key.size();
      return tree.substr(from, tree.find(' ', from) - from);
    };
    const std::string root = id_after("Root window id: ");
    return !root.empty() && root != id_after("Parent window id: ");
  }
  // Where window |id| itself lies on the screen, as "x,y" (xdotool counts
  // the offset in weston's frame twice).
  std::string ScreenPlace(const std::string& id) {
    const std::string info = ToolOutput("xwininfo -id " + id);
    auto value = [&](const std::string& key) {
      const size_t at = info.find(key);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + key.size());
    };
    return std::to_string(value("Absolute upper-left X:")) + "," +
           std::to_string(value("Absolute upper-left Y:"));
  }
  // The note window of a fresh start (the combined one, 470 x 540).
  std::string NoteWindow() {
    for (const std::string& id : ShownWindows()) {
      const Frame f = FrameOf(id);
      if (f.width == 470 && f.height == 540) return id;
    }
    return std::string();
  }
};

TEST_F(WestonDesktopTest, BesideXWaylandTheWindowsAreXWindowsAndTheHotKeysAreGrabbed) {
  if (!testsupport::HaveTool("Xwayland") || !testsupport::HaveTool("xwininfo")) {
    GTEST_SKIP() << "Xwayland or xwininfo is not available";
  }
  Weston weston;
  ASSERT_TRUE(weston.Start(root_, true, {}, {server_.pid()})) << weston.Log();
  // xdotool and xwininfo ask the XWayland display from here on.
  setenv("DISPLAY", weston.x_display().c_str(), 1);
  // A click under the headless backend, which has no seat, ends XWayland:
  // the start's prompt is not answered but turned off in the data below.
  answer_offline_prompt_ = false;
  ASSERT_GT(StartOnWeston(weston), 0);
  // The first start's windows (its prompt) are X windows there.
  ASSERT_TRUE(WaitFor([&] { return !ShownWindows().empty(); })) << Log() << weston.Log();
  EXPECT_NE(ToolOutput("xwininfo -root -tree").find("(\"zettrapad\" "), std::string::npos)
      << ToolOutput("xwininfo -root -tree");
  StopProgram(started_.front());

  // Started again, and once more, the note window opens as an X window in
  // weston's frame at the place the note keeps, which weston's X window
  // manager takes from where a window lies when it is mapped; so it does
  // when the hot key hid it and showed it again.
  ASSERT_TRUE(
      Exec("INSERT OR REPLACE INTO prompt_short_term_ignore (type, ignore_at) "
           "VALUES ('local_offline_use', 4102444800)"));
  ASSERT_TRUE(Exec("UPDATE super_combined_v1 SET pos_left = 300, pos_top = 200"));
  const std::vector<std::string> program_window = {"--classname", "zettrapad"};
  std::string note;
  auto note_in_place = [&] {
    note = NoteWindow();
    return !note.empty() && Framed(note) && ScreenPlace(note) == "300,200";
  };
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "after a restart");
    ASSERT_GT(StartOnWeston(weston), 0);
    EXPECT_TRUE(WaitFor(note_in_place)) << (note.empty() ? "" : ScreenPlace(note)) << Log();
    if (start == 0) {
      // Hot key 1 (Alt+Shift+Z unless the settings say otherwise) hides the
      // note windows, and shows them again.
      ASSERT_TRUE(WaitFor([&] {
        return Xdo({"key", "alt+shift+z"}) && WaitFor([&] { return !Visible(program_window); });
      })) << Log();
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      ASSERT_TRUE(Xdo({"key", "alt+shift+z"}));
      EXPECT_TRUE(WaitFor(note_in_place)) << (note.empty() ? "" : ScreenPlace(note)) << Log();
      EXPECT_FALSE(LogHas(kTakenLine)) << Log();
    }
    StopProgram(started_.front());
  }
  EXPECT_EQ(Rows("SELECT pos_left || ',' || pos_top FROM super_combined_v1"),
            std::vector<std::string>{"300,200"});
}

TEST_F(WestonDesktopTest, OnWaylandAloneTheProgramDrawsItsWindowsAndSaysHotKeysCannotWork) {
  Weston weston;
  ASSERT_TRUE(weston.Start(root_, false, {}, {server_.pid()})) << weston.Log();
  const std::string probe = root_ + "/probe";
  fs::create_directories(probe);
  // No X display to answer the start's prompt on: it stays open.
  answer_offline_prompt_ = false;
  const pid_t pid = StartOnWeston(weston, {"ZP_UI_PROBE=" + probe, "NO_AT_BRIDGE=1"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
  // A window drawn on the screen, as the program's probe tells it.
  auto drawn_window = [&] {
    const std::string dump = probe + "/windows.txt";
    std::error_code ignored;
    fs::remove(dump, ignored);
    { std::ofstream(probe + "/request") << "dump"; }
    if (!WaitFor([&] { return fs::exists(dump); })) return false;
    std::istringstream in(ReadText(dump));
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      if (fields.size() > 6 && fields[0] == "W" && std::atoi(fields[6].c_str()) > 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(WaitFor(drawn_window)) << ReadText(probe + "/windows.txt") << Log();
  EXPECT_EQ(CountOccurrences(Log(), kNoHotkeysLine), 1) << Log();
  EXPECT_FALSE(LogHas(kTakenLine)) << Log();
  // No X tray and no session bus: no tray icon is made, and the log says so.
  EXPECT_EQ(CountOccurrences(Log(), kNoTrayLine), 1) << Log();
  EXPECT_EQ(ProgramsStandardError().find("gtk_status_icon"), std::string::npos)
      << ProgramsStandardError();
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "still running";

  // A Wayland window cannot know its place: a note's stored place outlives
  // a run there, for the next start on X.
  StopProgram(pid);
  ASSERT_TRUE(Exec("UPDATE super_combined_v1 SET pos_left = 300, pos_top = 200"));
  ASSERT_GT(StartOnWeston(weston, {"ZP_UI_PROBE=" + probe, "NO_AT_BRIDGE=1"}), 0);
  EXPECT_TRUE(WaitFor(drawn_window)) << Log();
  StopProgram(started_.front());
  EXPECT_EQ(Rows("SELECT pos_left || ',' || pos_top FROM super_combined_v1"),
            std::vector<std::string>{"300,200"});
}

// Wayland alone under weston's x11 backend, nested in the test's X server:
// weston's seat takes that server's pointer, so the program is driven as a
// user drives it there, by clicks where the screen shows its windows (weston
// places them). The first start's windows are shown, and the hot-key page,
// reached from a to-do list's menu, shows why the hot keys cannot work.
TEST_F(WestonDesktopTest, OnWaylandAloneTheHotKeyPageShownOnTheScreenSaysSo) {
  Weston weston;
  if (!weston.Start(root_, false, server_.display(), {server_.pid()})) {
    if (weston.MissingModule()) GTEST_SKIP() << "weston's x11 backend is missing";
    FAIL() << weston.Log();
  }
  // Fresh data: the use guide comes up, and no offline prompt.
  answer_offline_prompt_ = false;
  ASSERT_GT(StartOnWeston(weston, {"NO_AT_BRIDGE=1"}), 0);
  // The pointer waits in the screen's last corner, which weston leaves to
  // its background (a window lies wholly within the screen, from a place
  // short of its end), so that it covers nothing looked at.
  auto park = [] {
    return Xdo({"mousemove", "--sync", std::to_string(testsupport::kScreenWidth - 1),
                std::to_string(testsupport::kScreenHeight - 1)});
  };
  auto click = [&](Point p, int button) { return ClickAt(p, button) && park(); };
  // weston's x11 backend moves its own pointer by the X pointer's steps,
  // clamped to its screen, and starts it where it likes: one pass from the
  // first corner to the last clamps both to the same place, and from then on
  // they move together.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "0", "0"}));
  ASSERT_TRUE(park());
  // Clicks at |from| past the corner of |picture| where the screen shows it
  // until |done|; again now and then while it still lies there, as a window
  // just shown may take no click yet on a loaded machine.
  auto click_until = [&](const std::string& picture, Point from, int button,
                         const std::function<bool()>& done) {
    std::optional<Point> at;
    if (!WaitFor([&] { return (at = FindOnScreen(picture)).has_value(); })) return false;
    const Point p{at->x + from.x, at->y + from.y};
    if (!click(p, button)) return false;
    int polls = 0;
    return WaitFor([&] {
      if (done()) return true;
      if (++polls % 40 == 0 && FindOnScreen(picture)) click(p, button);
      return false;
    });
  };
  auto shown = [&](const std::string& picture) { return FindOnScreen(picture).has_value(); };

  // Both windows of the start are shown: the guide, skipped, and then the
  // note window, whose to-do list's menu opens the settings.
  ASSERT_TRUE(click_until("wayland_guide_skip", {48, 18}, 1, [&] {
    return !shown("wayland_guide_skip");
  })) << Log();
  ASSERT_TRUE(click_until("wayland_note_collection", {100, 200}, 3, [&] {
    return shown("wayland_menu_setting");
  })) << Log();
  std::optional<Point> tab;
  ASSERT_TRUE(click_until("wayland_menu_setting", {90, 17}, 1, [&] {
    return (tab = FindOnScreen("wayland_setting_hotkey_tab")).has_value();
  })) << Log();
  // The page's message stands above its keys, where the conflicts are told
  // on X: 185 right of the tab's corner and 74 above it. It is the text
  // under test, so it is matched closer than a picture of a control is: a
  // word changed or cut short differs in a few dozen pixels.
  const Point place{tab->x + 185, tab->y - 74};
  const Picture message = ReadReference("wayland_hotkey_unsupported");
  ASSERT_FALSE(message.pixels.empty());
  size_t off = 0;
  auto message_shown = [&] {
    const std::vector<Rgb> pixels = Area(place.x, place.y, message.width, message.height);
    off = pixels.empty() ? message.pixels.size() : PixelsOff(message, pixels, 0, 24);
    return off * 500 <= message.pixels.size();
  };
  EXPECT_TRUE(click_until("wayland_setting_hotkey_tab", {76, 18}, 1, message_shown))
      << off << " of " << message.pixels.size() << " pixels differ at " << place.x << "," << place.y
      << "\n"
      << Log();
  Screenshot("wayland_hotkey_page");
  EXPECT_FALSE(LogHas(kTakenLine)) << Log();
}

}  // namespace
}  // namespace zettrapad
