// The built installer and the uninstaller it installs, on a private X display
// with a temporary home: what their pages show, what they put where, and the
// running program they close; a folder path longer than its field.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "setup/common/setup_system.h"
#include "tests/setup/setup_test_util.h"
#include "tests/support/xvfb.h"

extern char** environ;

namespace zettrapad::setup {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r = 0, g = 0, b = 0;
};
// The part of a slide (600 x 280 at the window's corner) its reference holds.
struct Point {
  int x = 0, y = 0;
};
constexpr Point kSlidePart{180, 20};

class SetupDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("xdotool") || !testsupport::HaveTool("import") || !server_.Start()) {
      GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not available";
    }
  }
  void TearDown() override {
    for (pid_t pid : started_) kill(pid, SIGKILL);
    if (const pid_t program = FindRunningMainProgram(paths())) kill(program, SIGKILL);
    for (pid_t pid : started_) waitpid(pid, nullptr, 0);
  }

  const SetupPaths& paths() const { return home_.paths(); }
  std::string install_dir() const { return paths().default_install_dir(); }

  // |home| replaces the test's home folder.
  pid_t Start(const std::string& program, const std::string& home = {}) {
    std::vector<std::string> env = {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                                    "HOME=" + (home.empty() ? paths().home : home),
                                    "XDG_RUNTIME_DIR=" + paths().runtime_dir,
                                    "ZP_SETUP_NO_PAUSES=1"};
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      for (const char* keep : {"ASAN_", "UBSAN_", "LSAN_", "PATH=", "LANG="}) {
        if (v.rfind(keep, 0) == 0) env.push_back(v);
      }
    }
    std::vector<std::string> argv = {program};
    std::vector<char*> argp, envp;
    for (std::string& a : argv) argp.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argp.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argp[0], nullptr, nullptr, argp.data(), envp.data()) != 0) return -1;
    started_.push_back(pid);
    return pid;
  }

  static bool WaitFor(const std::function<bool()>& condition, int seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
  }
  // The exit status of |pid| once it ended within the time, else -1.
  int WaitForExit(pid_t pid, int seconds = 60) {
    int status = -1;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds);
    if (!ended) return -1;
    std::erase(started_, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string Output(const std::vector<std::string>& argv) {
    const std::string out = home_.root() + "tool.txt";
    std::string command;
    for (const std::string& a : argv) command += "'" + a + "' ";
    if (!testsupport::RunTool({"sh", "-c", command + "> '" + out + "' 2>/dev/null"})) return {};
    return testing::ReadText(out);
  }
  // The top-left corner of the shown window titled |title|, once it is shown
  // and has stopped moving (it is centred after it appears).
  bool WindowAt(const std::string& title, int* x, int* y) {
    auto corner = [&](int* cx, int* cy) {
      const std::string id =
          Output({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
      if (id.empty()) return false;
      const std::string shell =
          Output({"xdotool", "getwindowgeometry", "--shell", id.substr(0, id.find('\n'))});
      const size_t at_x = shell.find("X=");
      const size_t at_y = shell.find("\nY=");
      if (at_x == std::string::npos || at_y == std::string::npos) return false;
      *cx = std::atoi(shell.c_str() + at_x + 2);
      *cy = std::atoi(shell.c_str() + at_y + 3);
      return true;
    };
    return WaitFor([&] {
      int later_x = 0, later_y = 0;
      if (!corner(x, y)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return corner(&later_x, &later_y) && later_x == *x && later_y == *y;
    });
  }
  bool WindowShown(const std::string& title) {
    return !Output({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}).empty();
  }
  Rgb Pixel(int x, int y) {
    const std::string rgb = testsupport::ReadScreenArea(server_.display(), x, y, 1, 1);
    if (rgb.size() < 3) return {};
    return {static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
            static_cast<unsigned char>(rgb[2])};
  }
  // The theme colour (#3B7CFF) at (x, y), within a small tolerance.
  bool ThemeColourAt(int x, int y) {
    return WaitFor(
        [&] {
          const Rgb p = Pixel(x, y);
          return std::abs(p.r - 0x3b) < 12 && std::abs(p.g - 0x7c) < 12 &&
                 std::abs(p.b - 0xff) < 12;
        },
        30);
  }
  // Whether the screen at (x, y) shows the picture tests/data/screens/|name|.png
  // (each pixel within 24 a channel, at most 2 % of them farther) once the
  // window has painted it.
  bool ShowsPicture(const std::string& name, int x, int y) {
    const std::string picture = std::string(ZP_TEST_DATA_DIR) + "/screens/" + name + ".png";
    int width = 0, height = 0;
    if (std::sscanf(Output({"identify", "-format", "%w %h", picture}).c_str(), "%d %d", &width,
                    &height) != 2) {
      return false;
    }
    const std::string expected = Output({"convert", picture, "-depth", "8", "rgb:-"});
    if (expected.size() != static_cast<size_t>(width) * height * 3) return false;
    return WaitFor(
        [&] {
          const std::string shown =
              testsupport::ReadScreenArea(server_.display(), x, y, width, height);
          if (shown.size() != expected.size()) return false;
          size_t off = 0;
          for (size_t i = 0; i < expected.size(); i += 3) {
            bool near = true;
            for (size_t c = i; c < i + 3; ++c) {
              near = near && std::abs(static_cast<unsigned char>(shown[c]) -
                                      static_cast<unsigned char>(expected[c])) <= 24;
            }
            off += !near;
          }
          return off * 50 <= expected.size() / 3;
        },
        30);
  }
  static bool ClickAt(int x, int y) {
    return testsupport::RunTool({"xdotool", "mousemove", "--sync", std::to_string(x),
                                 std::to_string(y), "sleep", "0.3", "click", "1"});
  }
  void Screenshot(const std::string& name) {
    fs::create_directories(ZP_SCREENSHOT_DIR);
    testsupport::SaveScreenPng(server_.display(),
                               std::string(ZP_SCREENSHOT_DIR) + "/" + name + ".png");
  }

  testsupport::XvfbDisplay server_;
  testing::SetupHome home_;
  std::vector<pid_t> started_;
};

std::string ExecProgram(const std::string& entry_path) {
  std::string program;
  GKeyFile* file = g_key_file_new();
  if (g_key_file_load_from_file(file, entry_path.c_str(), G_KEY_FILE_NONE, nullptr)) {
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    gchar** argv = nullptr;
    if (exec && g_shell_parse_argv(exec, nullptr, &argv, nullptr)) {
      if (argv[0]) program = argv[0];
      g_strfreev(argv);
    }
    g_free(exec);
  }
  g_key_file_free(file);
  return program;
}

TEST_F(SetupDesktopTest, InstallRunReinstallAndUninstall) {
  // Empty folders of the user's own, there before the install.
  const std::vector<std::string> users_folders = {
      paths().state_home, paths().config_home + "autostart", paths().data_home + "icons"};
  for (const std::string& folder : users_folders) fs::create_directories(folder);
  const std::string opt = fs::path(install_dir()).parent_path().parent_path().string();
  ASSERT_FALSE(fs::exists(opt)) << "the installer makes the folder it installs in";
  // The selection page, and a second installer refused while it is open.
  const pid_t setup = Start(ZP_SETUP_PROGRAM);
  int x = 0, y = 0;
  ASSERT_TRUE(WindowAt("安装ZettraPad", &x, &y));
  EXPECT_TRUE(ThemeColourAt(x + 560, y + 310)) << "the install button";
  Screenshot("setup_selection");
  EXPECT_TRUE(ShowsPicture("setup_slide_1", x + kSlidePart.x, y + kSlidePart.y))
      << "the first slide";
  const pid_t second = Start(ZP_SETUP_PROGRAM);
  int bx = 0, by = 0;
  ASSERT_TRUE(WindowAt("ZettraPad-消息", &bx, &by));
  Screenshot("setup_already_running");
  EXPECT_TRUE(ThemeColourAt(bx + 300, by + 20)) << "the box's title bar";
  ClickAt(bx + 264, by + 148);  // "确认"
  EXPECT_EQ(WaitForExit(second), 0);
  EXPECT_TRUE(WindowShown("安装ZettraPad"));

  // Install, the result page, and the files where the desktop finds them.
  ClickAt(x + 518, y + 317);  // "开始安装"
  ASSERT_TRUE(WaitFor([&] { return fs::exists(paths().record_path()); }));
  EXPECT_TRUE(ThemeColourAt(x + 220, y + 336)) << "the finish button";
  Screenshot("setup_result");
  EXPECT_TRUE(ShowsPicture("setup_slide_5", x + kSlidePart.x, y + kSlidePart.y))
      << "the last slide";
  const std::string program = install_dir() + "bin/zettrapad";
  EXPECT_EQ(ExecProgram(paths().applications_dir() + "zettrapad.desktop"), program);
  EXPECT_EQ(ExecProgram(paths().desktop_dir + "zettrapad.desktop"), program);
  EXPECT_EQ(ExecProgram(paths().applications_dir() + "zettrapad-uninstall.desktop"),
            install_dir() + "lib/zettrapad/uninstall");
  EXPECT_EQ(ExecProgram(paths().autostart_path()), program);

  // "安装完成" starts the installed program and ends the installer. The
  // program's first start would open its user guide, topmost over the second
  // installer's window this test clicks next: marked seen for this version.
  fs::create_directories(paths().data_home + "zettrapad/data");
  std::ofstream(paths().data_home + "zettrapad/data/global.ini")
      << "[base config]\nuse_guide_client_version = " << ZP_PROGRAM_VERSION << "\n";
  ClickAt(x + 300, y + 336);
  EXPECT_EQ(WaitForExit(setup), 0);
  pid_t running = 0;
  ASSERT_TRUE(WaitFor([&] { return (running = FindRunningMainProgram(paths())) != 0; }, 120));
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(running) + "/exe"), fs::path(program));

  // A second install asks the running program to quit, then completes.
  const pid_t again = Start(ZP_SETUP_PROGRAM);
  ASSERT_TRUE(WindowAt("安装ZettraPad", &x, &y));
  // The program's windows may map after the installer's and cover its button:
  // with no window manager here, the installer is raised before each press.
  EXPECT_TRUE(WaitFor(
      [&] {
        Output({"xdotool", "search", "--onlyvisible", "--name", "^安装ZettraPad$", "windowraise"});
        ClickAt(x + 518, y + 317);
        return WaitFor([&] { return FindRunningMainProgram(paths()) == 0; }, 10);
      },
      90));
  EXPECT_TRUE(ThemeColourAt(x + 220, y + 336)) << "the finish button";
  Screenshot("setup_reinstalled");
  ClickAt(x + 580, y + 20);  // the close button
  EXPECT_EQ(WaitForExit(again), 0);
  ASSERT_TRUE(fs::exists(paths().data_root()));

  // The installed uninstaller removes the record's files and keeps the data.
  const pid_t uninstall = Start(install_dir() + "lib/zettrapad/uninstall");
  ASSERT_TRUE(WindowAt("卸载ZettraPad", &x, &y));
  Screenshot("uninstall_selection");
  EXPECT_TRUE(ShowsPicture("setup_slide_1", x + kSlidePart.x, y + kSlidePart.y))
      << "the first slide";
  ClickAt(x + 216, y + 320);  // "狠心卸载"
  ASSERT_TRUE(WaitFor([&] { return !fs::exists(paths().record_path()); }));
  EXPECT_TRUE(ThemeColourAt(x + 270, y + 330)) << "the bye button";
  Screenshot("uninstall_result");
  EXPECT_TRUE(ShowsPicture("setup_slide_2", x + kSlidePart.x, y + kSlidePart.y))
      << "the second slide";
  ClickAt(x + 300, y + 330);  // "好的"
  EXPECT_EQ(WaitForExit(uninstall), 0);
  EXPECT_FALSE(fs::exists(install_dir()));
  EXPECT_FALSE(fs::exists(paths().applications_dir() + "zettrapad.desktop"));
  EXPECT_FALSE(fs::exists(paths().autostart_path()));
  // What the program and the installer left beside the notes goes too.
  EXPECT_FALSE(fs::exists(paths().state_home + "zettrapad"));
  EXPECT_FALSE(fs::exists(paths().data_home + "ZettraPad.lock"));
  EXPECT_TRUE(fs::exists(paths().data_root()));
  for (const std::string& folder : users_folders) {
    EXPECT_TRUE(fs::exists(folder)) << "the user's own " << folder << " stays";
  }
  EXPECT_FALSE(fs::exists(opt)) << "the folder the installer made goes";
}

// Started while the installed program runs under a window manager, its
// first start's prompt kept above the other windows in the middle of the
// screen and a note of it just clicked, the uninstaller opens in front of
// them.
TEST_F(SetupDesktopTest, TheUninstallerOpensInFrontOfTheRunningProgram) {
  if (!testsupport::HaveTool("openbox")) GTEST_SKIP() << "openbox is not available";
  const std::string started = home_.root() + "window_manager_started";
  const pid_t manager =
      testsupport::SpawnTool({"openbox", "--sm-disable", "--startup", "touch '" + started + "'"});
  ASSERT_GT(manager, 0);
  started_.push_back(manager);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(started); }));

  const pid_t setup = Start(ZP_SETUP_PROGRAM);
  int x = 0, y = 0;
  ASSERT_TRUE(WindowAt("安装ZettraPad", &x, &y));
  ASSERT_TRUE(ThemeColourAt(x + 560, y + 310)) << "the install button";
  ClickAt(x + 518, y + 317);  // "开始安装"
  ASSERT_TRUE(WaitFor([&] { return fs::exists(paths().record_path()); }));
  ASSERT_TRUE(ThemeColourAt(x + 220, y + 336)) << "the finish button";
  fs::create_directories(paths().data_home + "zettrapad/data");
  std::ofstream(paths().data_home + "zettrapad/data/global.ini")
      << "[base config]\nuse_guide_client_version = " << ZP_PROGRAM_VERSION << "\n";
  ClickAt(x + 300, y + 336);  // "安装完成" starts the program
  EXPECT_EQ(WaitForExit(setup), 0);
  // The program's first note over the screen's middle, where the
  // uninstaller opens, and clicked as the user last did.
  constexpr char kNote[] = "收集箱";
  std::string note;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::string ids = Output(
            {"xdotool", "search", "--onlyvisible", "--name", std::string("^") + kNote + "$"});
        note = ids.substr(0, ids.find('\n'));
        return !note.empty();
      },
      120));
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "windowmove", "--sync", note, "350", "250"}));
  int nx = 0, ny = 0;
  ASSERT_TRUE(WindowAt(kNote, &nx, &ny));
  ClickAt(nx + 100, ny + 150);
  ASSERT_TRUE(WaitFor([&] { return WindowShown("提示"); }, 120)) << "the offline prompt";

  const pid_t uninstall = Start(install_dir() + "lib/zettrapad/uninstall");
  ASSERT_TRUE(WindowAt("卸载ZettraPad", &x, &y));
  Screenshot("uninstall_over_the_program");
  EXPECT_TRUE(ShowsPicture("setup_slide_1", x + kSlidePart.x, y + kSlidePart.y))
      << "the uninstaller's slide is covered";
  kill(uninstall, SIGKILL);
  WaitForExit(uninstall);
}

TEST_F(SetupDesktopTest, ALongFolderPathShowsItsEndCentredInItsField) {
  const std::string home =
      home_.root() + "home_with_a_rather_long_name_for_the_installer_field/user/";
  fs::create_directories(home);
  Start(ZP_SETUP_PROGRAM, home);
  int x = 0, y = 0;
  ASSERT_TRUE(WindowAt("安装ZettraPad", &x, &y));
  ASSERT_TRUE(ThemeColourAt(x + 560, y + 310)) << "the install button";
  // The field's border rows are y + 300 and y + 335; its text runs from x +
  // 107 to the change button at x + 398. The path's end, its folder, shows at
  // the field's right.
  EXPECT_TRUE(ShowsPicture("setup_dir_tail", x + 240, y + 305)) << "the path's end";
  Screenshot("setup_long_folder");
  // The text's rows of ink lie as far from the top border as from the bottom.
  const int left = x + 110, width = 280, top = y + 301, height = 34;
  const std::string rgb = testsupport::ReadScreenArea(server_.display(), left, top, width, height);
  ASSERT_EQ(rgb.size(), static_cast<size_t>(width * height * 3));
  int first = -1, last = -1;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const size_t at = (static_cast<size_t>(row) * width + column) * 3;
      if (static_cast<unsigned char>(rgb[at]) < 128) {
        if (first < 0) first = row;
        last = row;
      }
    }
  }
  ASSERT_GE(first, 0) << "no text in the field";
  EXPECT_LE(std::abs(first - (height - 1 - last)), 3)
      << "ink from row " << first << " to " << last << " of " << height;
}

}  // namespace
}  // namespace zettrapad::setup
