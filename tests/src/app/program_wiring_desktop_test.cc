// The program a user starts, on a private X display: what its start-up log
// says it cannot open yet, the tray icon and the notices on it, the hot keys,
// and the starts that cannot go on.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/base/string_util.h"
#include "src/app/program_registration.h"
#include "tests/src/app/desktop_services.h"
#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kMainWindow = {"--name", "^ZettraPad$"};
// Any window of the program: the note windows, the abort window.
const std::vector<std::string> kProgramWindow = {"--classname", "zettrapad"};

class ProgramWiringTest : public ProgramDesktopTest {
 protected:
  void UseMainWindowMode() {
    fs::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
  }
  // The start-up log's list of empty entries; false before it is written.
  bool EmptyEntries(std::set<std::string>* names) {
    const std::string log = Log();
    const std::string marker = nbase::WideToUtf8(kEmptyEntriesLogLine);
    const size_t at = log.find(marker);
    if (at == std::string::npos) return false;
    const size_t end = log.find('\n', at);
    std::stringstream list(log.substr(at + marker.size(), end - at - marker.size()));
    for (std::string name; std::getline(list, name, ',');) {
      while (!name.empty() && name.front() == ' ') name.erase(name.begin());
      if (!name.empty()) names->insert(name);
    }
    return true;
  }
  std::string FirstWindowId(const std::vector<std::string>& match) {
    std::string command = "xdotool search --onlyvisible";
    for (const std::string& part : match) command += " '" + part + "'";
    const std::string out = ToolOutput(command);
    return out.substr(0, out.find('\n'));
  }
  // The main window, not the tray icon that has its name too; empty while
  // it is not shown.
  std::string MainWindowId() {
    const std::string ids = ToolOutput("xdotool search --onlyvisible --name '^ZettraPad$'");
    std::stringstream list(ids);
    for (std::string id; std::getline(list, id);) {
      const std::string shell = ToolOutput("xdotool getwindowgeometry --shell " + id);
      const size_t at = shell.find("WIDTH=");
      if (at != std::string::npos && std::atoi(shell.c_str() + at + 6) > 100) return id;
    }
    return std::string();
  }
  // Main-window mode at (60, 60) after a first run made the account
  // database, whose stored layout then refuses every change.
  void StartWithLayoutRefused(const std::vector<std::string>& env) {
    UseMainWindowMode();
    pid_t first = StartOnDisplay(env);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitFor([&] { return Visible(kMainWindow); })) << Log();
    StopProgram(first);
    ASSERT_TRUE(
        Exec("CREATE TRIGGER refuse_layout BEFORE UPDATE ON main_form_params "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    ASSERT_GT(StartOnDisplay(env), 0);
    ASSERT_TRUE(MainWindowAtCorner(60, 60)) << Log();
  }
  // A display number with no server behind it.
  static std::string UnusedDisplay() {
    for (int n = 99; n < 200; ++n) {
      if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
          !fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
        return ":" + std::to_string(n);
      }
    }
    return ":199";
  }
};

TEST_F(ProgramWiringTest, NoEntryThatALandedWindowFillsIsLoggedAsEmpty) {
  std::ifstream in(ZP_FILLED_ENTRIES);
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') expected.push_back(line);
  }
  ASSERT_FALSE(expected.empty()) << ZP_FILLED_ENTRIES;

  ASSERT_GT(StartOnDisplay(), 0);
  std::set<std::string> empty;
  ASSERT_TRUE(WaitFor([&] { return EmptyEntries(&empty); })) << Log();
  for (const std::string& entry : expected) {
    EXPECT_EQ(empty.count(entry), 0u) << entry << " is expected to be filled";
  }
  // Names only, each one a table's entry.
  for (const std::string& name : empty) {
    EXPECT_EQ(name.find_first_of(" :()"), std::string::npos) << name;
  }
  EXPECT_TRUE(empty.empty()) << "every entry is filled, so none is listed";
}

TEST_F(ProgramWiringTest, EveryPictureOfTheFirstWindowsIsInTheSkin) {
  pid_t first = StartOnDisplay();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
  ASSERT_TRUE(WaitForLog("主逻辑开始"));
  StopProgram(first);
  UseMainWindowMode();
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(60, 600)) << Log();
  EXPECT_TRUE(WaitToShow({240, 242, 245}, 8, 110, 104, 240, 200));
  EXPECT_FALSE(LogHas("image not found")) << Log();
}

TEST_F(ProgramWiringTest, AtTwiceTheScaleTheMainWindowStaysOnTheScreen) {
  UseMainWindowMode();
  ASSERT_GT(StartOnDisplay({"GDK_SCALE=2"}), 0);
  ASSERT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();
  const std::string shell = ToolOutput("xdotool getwindowgeometry --shell " + MainWindowId());
  const size_t width = shell.find("WIDTH=");
  const size_t height = shell.find("HEIGHT=");
  ASSERT_NE(height, std::string::npos) << shell;
  // The private display is 1024 x 768.
  EXPECT_LE(std::atoi(shell.c_str() + width + 6), 1024) << shell;
  EXPECT_LE(std::atoi(shell.c_str() + height + 7), 768) << shell;
  Screenshot("main_window_scale_2");
}

TEST_F(ProgramWiringTest, ANoteWindowStoredOffEveryScreenComesBack) {
  pid_t first = StartOnDisplay();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
  StopProgram(first);
  ASSERT_TRUE(Exec("UPDATE super_combined_v1 SET pos_left = 5000, pos_top = -3000"));

  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
  std::string shell;
  const auto value = [&](const char* name) {
    const size_t at = shell.find(std::string("\n") + name + "=");
    return at == std::string::npos ? -100000 : std::atoi(shell.c_str() + at + 2 + strlen(name));
  };
  const auto on_screen = [&] {
    shell =
        ToolOutput("xdotool search --onlyvisible --classname zettrapad getwindowgeometry --shell");
    return value("X") >= 0 && value("Y") >= 0 && value("X") + value("WIDTH") <= 1024 &&
           value("Y") + value("HEIGHT") <= 768;
  };
  ASSERT_TRUE(WaitFor(on_screen)) << shell;
  // And it is painted there: the tab column's yellow.
  EXPECT_TRUE(WaitToShow({255, 236, 143}, value("X") + 4, value("Y") + 300, 110, 200)) << shell;
  Screenshot("note_window_brought_back");
}

TEST_F(ProgramWiringTest, ADisplayThatCannotBeOpenedEndsTheStartAndLeavesTheNextFree) {
  const std::string display = UnusedDisplay();
  pid_t pid = Start(ZP_APP_PROGRAM, {"DISPLAY=" + display, "GDK_BACKEND=x11",
                                     "XDG_CONFIG_HOME=" + root_ + "/config"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForExit(pid), 1);
  EXPECT_NE(ReadText(stderr_path_).find("cannot open display " + display), std::string::npos)
      << ReadText(stderr_path_);
  // It ends before it writes anything, the log too.
  EXPECT_EQ(Log(), "");

  ASSERT_GT(StartOnDisplay(), 0);
  EXPECT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
}

// On a display without a window manager only the box places itself: the box
// of a start that cannot go on lies whole in the middle of the screen, and
// says which of the causes stopped it.
TEST_F(ProgramWiringTest, AStartFailuresBoxLiesWholeInTheMiddleOfABareScreen) {
  const bool can_mount = std::system("unshare -m --propagation private true >/dev/null 2>&1") == 0;
  struct Case {
    const char* what;
    bool read_only_home;  // else a file stands where the data root goes
    const char* said;
  } const cases[] = {
      {"data_root_a_file", false, "创建账号数据目录失败，请联系客服人员。"},
      {"read_only_data_home", true, "写入权限限制，无法写入数据"},
  };
  std::istringstream screen(ToolOutput("xdotool getdisplaygeometry"));
  int screen_width = 0, screen_height = 0;
  screen >> screen_width >> screen_height;
  ASSERT_GT(screen_width, 0);
  const std::string file_root = data_root_.substr(0, data_root_.size() - 1);
  // The guide's mark would write the data root itself.
  struct KeepMark {
    bool was = std::exchange(g_mark_use_guide_seen, false);
    ~KeepMark() { g_mark_use_guide_seen = was; }
  } keep_mark;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.read_only_home && !can_mount) {
      std::printf("skipped (no mount namespace here): %s\n", c.what);
      continue;
    }
    fs::remove_all(file_root);
    fs::remove(stderr_path_);
    if (!c.read_only_home) {
      ASSERT_TRUE(nbase::WriteFileAtomically(file_root, "a file"));
    }
    const std::vector<std::string> env = {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                                          "XDG_CONFIG_HOME=" + root_ + "/config",
                                          "XDG_DATA_HOME=" + root_ + "/data"};
    const pid_t pid =
        c.read_only_home
            ? StartProgram(
                  "/usr/bin/unshare", env, stderr_path_,
                  {"-m", "--propagation", "private", "/bin/sh", "-c",
                   R"(mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$0")",
                   ZP_APP_PROGRAM, root_ + "/data"})
            : StartProgram(ZP_APP_PROGRAM, env, stderr_path_);
    ASSERT_GT(pid, 0);
    started_.push_back(pid);
    ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << ReadText(stderr_path_);
    const std::string box = FirstWindowId(kProgramWindow);
    Frame frame;
    // Placed when it maps; asked until it has its size.
    ASSERT_TRUE(WaitFor([&] {
      frame = FrameOf(box);
      return frame.width > 100 && frame.height > 50;
    }));
    EXPECT_GT(frame.x, 0);
    EXPECT_GT(frame.y, 0);
    EXPECT_LE(frame.x + frame.width, screen_width);
    EXPECT_LE(frame.y + frame.height, screen_height);
    EXPECT_NEAR(frame.x + frame.width / 2, screen_width / 2, 2);
    EXPECT_NEAR(frame.y + frame.height / 2, screen_height / 2, 2);
    Screenshot(std::string("start_failure_box_") + c.what);
    EXPECT_NE(ReadText(stderr_path_).find(c.said), std::string::npos) << ReadText(stderr_path_);

    ASSERT_TRUE(Xdo({"windowfocus", "--sync", box}));
    ASSERT_TRUE(Xdo({"key", "Return"}));
    EXPECT_EQ(WaitForExit(pid), 1);
    std::erase(started_, pid);
  }
}

TEST_F(ProgramWiringTest, AnAccountDatabaseThatCannotOpenShowsTheAbortMessageAndFails) {
  // The guest's database is a folder: it cannot be opened, and start-up
  // cannot go on without it.
  fs::create_directories(data_root_ + "data/00000000000000000000000000000000.db");
  answer_offline_prompt_ = false;
  pid_t pid = StartOnDisplay();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitFor([&] { return LogHas("匿名数据备份失败，请联系我们为您进行处理"); })) << Log();
  ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
  // The abort window is the program's only window.
  const std::string box = FirstWindowId(kProgramWindow);
  EXPECT_EQ(ToolOutput("xdotool search --onlyvisible --classname zettrapad"), box + "\n");
  const std::string geometry = ToolOutput("xdotool getwindowgeometry --shell " + box);
  const auto field = [&](const char* name) {
    const size_t at = geometry.find(name);
    return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + std::strlen(name));
  };
  const int x = field("X=");
  const int y = field("Y=");
  ASSERT_GE(x, 0) << geometry;
  ASSERT_GE(y, 0) << geometry;
  // Its text on the dialog's grey, and the blue confirm button.
  EXPECT_TRUE(WaitToShow({247, 248, 250}, x + 60, y + 55, 300, 45, 200));
  EXPECT_GT(ShareOf({59, 124, 255}, x + 300, y + 170, 20, 10), 0.9);
  Screenshot("abort_message");

  ASSERT_TRUE(Xdo({"windowfocus", "--sync", box}));
  // Typed at the focus, not sent to the window: the window is gone after the
  // key goes down, so a key-up sent to it would fail.
  ASSERT_TRUE(Xdo({"key", "Return"}));
  EXPECT_EQ(WaitForExit(pid), kFailureExitStatus);
  std::erase(started_, pid);
  EXPECT_TRUE(LogHas("退出程序")) << "the lock and the settings went the normal way";
}

// Told to quit while the offline prompt of a later start is still open: its
// close starts no windows, and nothing reads the closed database.
TEST_F(ProgramWiringTest, AQuitWithTheOfflinePromptOpenReadsNothingAfterTheDatabaseCloses) {
  answer_offline_prompt_ = false;
  pid_t first = StartOnDisplay();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
  StopProgram(first);
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(Log(), kOfflinePromptShown) == 1; })) << Log();
  std::string prompt;
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& id : ShownWindows()) {
      const Frame f = FrameOf(id);
      if (f.width == 420 && f.height == 230) prompt = id;
    }
    return !prompt.empty();
  })) << "the prompt";
  // Painted where it was centred: its text on the dialog's grey.
  const auto painted = [&] {
    const Frame f = FrameOf(prompt);
    return AreaShows({247, 248, 250}, f.x + 80, f.y + 60, 310, 40, 200);
  };
  WaitFor([&] { return static_cast<bool>(painted()); });
  EXPECT_TRUE(painted());
  Screenshot("quit_with_offline_prompt");
  StopProgram(started_.front());
  const std::string log = Log();
  const size_t quit = log.rfind("收到信号15");
  ASSERT_NE(quit, std::string::npos) << log;
  const std::string after = log.substr(quit);
  EXPECT_NE(after.find("退出程序"), std::string::npos) << after;
  EXPECT_EQ(after.find("错误码为21"), std::string::npos) << after;
  EXPECT_EQ(after.find("获取数据失败"), std::string::npos) << after;
}

TEST_F(ProgramWiringTest, TheToggleHotKeyHidesAndShowsTheNoteWindows) {
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
  // Hot key 1 is Alt+Shift+Z unless the settings say otherwise.
  ASSERT_TRUE(WaitFor([&] {
    return Xdo({"key", "alt+shift+z"}) && WaitFor([&] { return !Visible(kProgramWindow); });
  })) << Log();
  // Presses closer together than the hot key's 100 ms are one press.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_TRUE(Xdo({"key", "alt+shift+z"}));
  EXPECT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
}

TEST_F(ProgramWiringTest, TheTrayIconBringsTheClosedMainWindowBack) {
  TrayHost tray;
  ASSERT_TRUE(tray.Start(server_.display()));
  UseMainWindowMode();
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();
  ASSERT_TRUE(WaitFor([&] { return tray.docked(); })) << Log();

  ASSERT_TRUE(RequestWindowClose(server_.display(), std::stoul(MainWindowId())));
  ASSERT_TRUE(WaitFor([&] { return MainWindowId().empty(); })) << Log();
  const std::string x = std::to_string(TrayHost::kX + 12);
  const std::string y = std::to_string(TrayHost::kY + 12);
  ASSERT_TRUE(Xdo({"mousemove", "--sync", x, y, "click", "1"}));
  EXPECT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();

  // A right click opens the tray menu at the pointer: white under it, where
  // the icon's surroundings were not.
  const int below_x = TrayHost::kX - 40, below_y = TrayHost::kY + 100;
  const std::string before = Pixel(below_x, below_y);
  ASSERT_TRUE(Xdo({"mousemove", "--sync", x, y, "click", "3"}));
  EXPECT_TRUE(WaitFor([&] { return Pixel(below_x, below_y) == "255,255,255"; })) << before << Log();
  EXPECT_TRUE(Screenshot("tray_menu"));
  EXPECT_FALSE(LogHas("窗口未接入: ShowTrayMenu"));
}

TEST_F(ProgramWiringTest, ASettingThatCannotBeStoredShowsItsNotice) {
  NotificationServer notices;
  ASSERT_TRUE(notices.Start(root_));
  ASSERT_NO_FATAL_FAILURE(StartWithLayoutRefused({notices.Environment(), "NO_AT_BRIDGE=1"}));
  // "bb_functions_collapse" at the foot of the function column.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "96", std::to_string(680 - 8 - 16), "click", "1"}));
  EXPECT_TRUE(WaitFor([&] { return notices.Has("修改失败"); })) << Log();
  // Named as the program, with its picture as a file the service can read.
  const NotificationServer::Shown shown = notices.Notifications().front();
  EXPECT_EQ(shown.app_name, "ZettraPad");
  EXPECT_EQ(shown.icon.rfind("file:///", 0), 0u) << shown.icon;
  EXPECT_NE(shown.icon.find("/zettrapad.png"), std::string::npos) << shown.icon;
  // Its desktop file named, for the service's own look of the program.
  EXPECT_EQ(shown.desktop_entry, "zettrapad");
}

// No session bus, so no notification service: the program's own balloon
// shows the notice, once, at the screen's bottom-right corner.
TEST_F(ProgramWiringTest, WithoutANotificationServiceTheProgramsOwnBalloonShowsTheNotice) {
  const std::vector<std::string> no_bus = {
      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + root_ + "/no-bus", "NO_AT_BRIDGE=1"};
  ASSERT_NO_FATAL_FAILURE(StartWithLayoutRefused(no_bus));
  const std::vector<std::string> before = ShownWindows();
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "96", std::to_string(680 - 8 - 16), "click", "1"}));
  std::string balloon;
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& id : ShownWindows()) {
      if (std::find(before.begin(), before.end(), id) == before.end() &&
          ToolOutput("xprop -id " + id + " _NET_WM_WINDOW_TYPE").find("TOOLTIP") !=
              std::string::npos) {
        balloon = id;
      }
    }
    return !balloon.empty();
  })) << Log();
  const Frame f = FrameOf(balloon);
  // The private display is 1024 x 768.
  EXPECT_GT(f.x, 1024 / 2);
  EXPECT_GT(f.y, 768 / 2);
  EXPECT_LE(f.x + f.width, 1024);
  EXPECT_LE(f.y + f.height, 768);
  // Its white face with the notice's text on it.
  EXPECT_TRUE(WaitToShow({255, 255, 255}, f.x + 2, f.y + 2, f.width - 4, f.height - 4, 20));
  Screenshot("own_balloon");
  EXPECT_EQ(CountOccurrences(Log(), "桌面通知服务不可用，改用程序自己的提示"), 1) << Log();
}

TEST_F(ProgramWiringTest, APictureGoneBeforeItsNoteOpensIsReported) {
  pid_t first = StartOnDisplay();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
  StopProgram(first);
  // The first normal note shows a picture whose file is no longer there.
  ASSERT_TRUE(
      Exec("UPDATE user_normal_notes SET body = '{\"content\":[{\"type\":0,"
           "\"text\":\"x\"},{\"type\":1,\"filepath\":\"gone.png\"}]}'"));
  ASSERT_EQ(Rows("SELECT count(*) FROM user_normal_notes"), std::vector<std::string>{"1"});

  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(kProgramWindow); })) << Log();
  ASSERT_TRUE(Xdo({"search", "--onlyvisible", "--classname", "zettrapad", "windowmove", "--sync",
                   "200", "100"}));
  // The tip bar at the window's foot says so; the text before the picture
  // still shows.
  const auto tip = [&] { return AreaMatches("tip_picture_failed", 336, 588); };
  // The normal note's tab, second in the tab column, clicked again after a
  // while: a tab takes a press only once the pointer has rested on it, which
  // a loaded machine can let a first click miss.
  int polls = 0;
  WaitFor([&] {
    if (polls++ % 40 == 0) {
      Xdo({"mousemove", "--sync", "293", "160"});
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      Xdo({"click", "1"});
    }
    return static_cast<bool>(tip());
  });
  EXPECT_TRUE(tip());
  Screenshot("picture_gone");
}

}  // namespace
}  // namespace zettrapad
