// The program on a private X display: starting it there, asking xdotool what
// is shown, and pictures of the screen kept beside the test program for a
// look by eye.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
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
    std::vector<std::string> env = {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                                    "XDG_CONFIG_HOME=" + root_ + "/config"};
    env.insert(env.end(), clock_env_.begin(), clock_env_.end());
    pid_t pid = Start(ZP_APP_PROGRAM, env);
    if (pid > 0) started_.push_back(pid);
    return pid;
  }
  // Starts the program, moves its main window to the screen's corner and
  // waits until the pixel at (x, y) is drawn (no longer the empty display's
  // black).
  void StartMainWindowAtCorner(int x, int y) {
    ASSERT_GT(StartOnDisplay(), 0);
    ASSERT_TRUE(MainWindowAtCorner(x, y)) << Log();
  }
  // Programs started from now on begin at |local_time| ("2026-03-10 09:00:00")
  // in |zone| and their wall clock runs on from there; the monotonic clock,
  // which timers use, stays true. libfaketime is preloaded; a sanitized
  // program must let it come before its runtime. False when it is missing.
  bool PinClock(const std::string& local_time, const std::string& zone) {
    const std::string library = ZP_FAKETIME_LIBRARY;
    if (library.empty() || !std::filesystem::exists(library)) return false;
    const char* asan = getenv("ASAN_OPTIONS");
    clock_env_ = {"LD_PRELOAD=" + library, "FAKETIME=@" + local_time,
                  "FAKETIME_DONT_FAKE_MONOTONIC=1", "TZ=" + zone,
                  "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
                      "verify_asan_link_order=0"};
    return true;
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
  // The program's shown windows larger than a tooltip.
  size_t ShownWindowCount() {
    std::istringstream in(ToolOutput("xdotool search --onlyvisible --classname zettrapad"));
    size_t count = 0;
    for (std::string id; std::getline(in, id);) {
      if (id.empty()) continue;
      const std::string geometry = ToolOutput("xdotool getwindowgeometry --shell " + id);
      const size_t at = geometry.find("HEIGHT=");
      count += at != std::string::npos && std::atoi(geometry.c_str() + at + 7) >= 60;
    }
    return count;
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

  // The screen's pixel at (x, y) as "r,g,b"; empty when it cannot be read.
  std::string Pixel(int x, int y) {
    const std::vector<std::string> pixels = Column(x, y, 1);
    return pixels.empty() ? "" : pixels.front();
  }
  // The screen's pixels from (x, y) down, each as "r,g,b".
  std::vector<std::string> Column(int x, int y, int height) {
    const std::string file = root_ + "/column.rgb";
    const std::string crop =
        "1x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
    if (!testsupport::RunTool({"import", "-display", server_.display(), "-window", "root", "-crop",
                               crop, "-depth", "8", "rgb:" + file})) {
      return {};
    }
    const std::string rgb = ReadText(file);
    std::vector<std::string> out;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      out.push_back(std::to_string(static_cast<unsigned char>(rgb[i])) + "," +
                    std::to_string(static_cast<unsigned char>(rgb[i + 1])) + "," +
                    std::to_string(static_cast<unsigned char>(rgb[i + 2])));
    }
    return out;
  }
  // Rows of |sql| in the guest's database, opened beside the running program
  // (the test program links tests/kit/db/db_test_util.cc).
  std::vector<std::string> Rows(const std::string& sql) {
    ndb::SQLiteDB db;
    if (!OpenGuestDatabase(&db)) return {};
    return ndb::test::Rows(db.handle(), sql);
  }
  // Runs |sql| on the guest's database while no program runs; true when it
  // succeeded.
  bool Exec(const std::string& sql) {
    ndb::SQLiteDB db;
    return OpenGuestDatabase(&db) && ndb::test::Exec(db.handle(), sql) == SQLITE_OK;
  }
  bool OpenGuestDatabase(ndb::SQLiteDB* db) {
    std::string key;
    for (const std::string& line : SplitLines(ReadText(root_ + "/config/zettrapad/protected.ini"))) {
      if (line.rfind("db_cipher_key", 0) == 0) key = line.substr(line.find('=') + 1);
    }
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    const std::string path = data_root_ + "data/00000000000000000000000000000000.db";
    return !key.empty() && std::filesystem::exists(path) &&
           db->Open(path, key, ndb::SQLiteDB::kDefaultOpenFlags, ndb::CipherParams::Version4());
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
  std::vector<std::string> clock_env_;
};

}  // namespace zettrapad
