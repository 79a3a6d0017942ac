// The program on a private X display: starting it there, asking xdotool what
// is shown, and pictures of the screen kept beside the test program for a
// look by eye.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/db/sqlite_db.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"
#include "tests/support/xvfb.h"

namespace zettrapad {

class ProgramDesktopTest : public AppProcessTest {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("xdotool") || !server_.Start()) {
      GTEST_SKIP() << "Xvfb or xdotool is not available";
    }
  }
  void TearDown() override {
    for (pid_t pid : started_) {
      kill(pid, SIGTERM);
      WaitForExit(pid);
    }
  }

  pid_t StartOnDisplay() {
    pid_t pid = Start(ZP_APP_PROGRAM, {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                                       "XDG_CONFIG_HOME=" + root_ + "/config"});
    if (pid > 0) started_.push_back(pid);
    return pid;
  }
  void StopProgram(pid_t pid) {
    kill(pid, SIGTERM);
    WaitForExit(pid);
    std::erase(started_, pid);
  }
  // Waits for |condition| while the programs started here or the X server
  // keep working; a loaded machine slows them down but never makes them
  // idle, so only a program that is stuck fails the wait.
  bool WaitFor(const std::function<bool()>& condition) {
    std::vector<pid_t> working = started_;
    working.push_back(server_.pid());
    return WaitWhileWorking(working, condition);
  }
  static bool Xdo(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return testsupport::RunTool(args);
  }
  // The main window ("ZettraPad") shown, moved to the screen's corner and
  // painted: the pixel at (x, y) is no longer the empty display's black.
  bool MainWindowAtCorner(int x, int y) {
    const std::vector<std::string> main_window = {"--name", "^ZettraPad$"};
    return WaitFor([&] { return Visible(main_window); }) && WaitFor([&] {
             return Xdo({"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove",
                         "--sync", "0", "0"});
           }) &&
           WaitFor([&] {
             const std::string pixel = Pixel(x, y);
             return !pixel.empty() && pixel != "0,0,0";
           });
  }
  static bool Visible(const std::vector<std::string>& match) {
    std::vector<std::string> argv = {"xdotool", "search", "--onlyvisible"};
    argv.insert(argv.end(), match.begin(), match.end());
    return testsupport::RunTool(argv);
  }
  // What an xdotool command prints, through a file beside the test's data.
  std::string ToolOutput(const std::string& command) {
    const std::string out = root_ + "/tool_output.txt";
    if (!testsupport::RunTool({"sh", "-c", command + " > " + out})) return std::string();
    return ReadText(out);
  }
  // Takes a picture of the screen beside the test program; true once the
  // window is painted: most of the screen's centre is not the black of the
  // empty display.
  bool Screenshot(const std::string& name) {
    if (!testsupport::HaveTool("import")) return true;
    std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
    const std::string base = std::string(ZP_SCREENSHOT_DIR) + "/" + name;
    if (!testsupport::RunTool({"import", "-display", server_.display(), "-window", "root",
                               "-crop", "200x200+412+284", "-depth", "8", base + ".ppm"})) {
      return false;
    }
    std::string ppm = ReadText(base + ".ppm");
    size_t lit = 0;
    // The header is three short lines; the pixels follow.
    for (size_t i = ppm.size() > 120000 ? ppm.size() - 120000 : 0; i < ppm.size(); ++i) {
      lit += ppm[i] != 0;
    }
    if (lit < 100000) return false;
    return testsupport::RunTool(
        {"import", "-display", server_.display(), "-window", "root", base + ".png"});
  }

  // The screen's pixel at (x, y) as "r,g,b".
  std::string Pixel(int x, int y) {
    const std::string file = root_ + "/pixel.rgb";
    const std::string crop = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
    if (!testsupport::RunTool({"import", "-display", server_.display(), "-window", "root", "-crop",
                               crop, "-depth", "8", "rgb:" + file})) {
      return "";
    }
    std::string rgb = ReadText(file);
    if (rgb.size() < 3) return "";
    return std::to_string(static_cast<unsigned char>(rgb[0])) + "," +
           std::to_string(static_cast<unsigned char>(rgb[1])) + "," +
           std::to_string(static_cast<unsigned char>(rgb[2]));
  }
  // Rows of |sql| in the guest's database, opened beside the running program
  // (the test program links tests/kit/db/db_test_util.cc).
  std::vector<std::string> Rows(const std::string& sql) {
    std::string key;
    for (const std::string& line : SplitLines(ReadText(root_ + "/config/zettrapad/protected.ini"))) {
      if (line.rfind("db_cipher_key", 0) == 0) key = line.substr(line.find('=') + 1);
    }
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    ndb::SQLiteDB db;
    const std::string path = data_root_ + "data/00000000000000000000000000000000.db";
    if (key.empty() || !std::filesystem::exists(path) ||
        !db.Open(path, key, ndb::SQLiteDB::kDefaultOpenFlags, ndb::CipherParams::Version4())) {
      return {};
    }
    return ndb::test::Rows(db.handle(), sql);
  }
  static std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at <= text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  testsupport::XvfbDisplay server_;
  std::vector<pid_t> started_;
};

}  // namespace zettrapad
