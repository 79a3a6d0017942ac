// The program on a private X display: starting it there, asking xdotool what
// is shown, and pictures of the screen kept beside the test program for a
// look by eye.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/db/sqlite_db.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"
#include "tests/support/xvfb.h"

namespace zettrapad {

// A point of the screen, or of a window from its top-left corner.
struct Point {
  int x;
  int y;
};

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
    // A program its crash handler started again is this process's child (a
    // subreaper): the crash fails the test, and the program is ended before
    // the folders it writes into are removed.
    for (pid_t pid : ChildrenRunning(ZP_APP_PROGRAM)) {
      ADD_FAILURE() << "a program started again after a crash still ran (pid " << pid
                    << "); what the programs wrote on standard error:\n"
                    << ProgramsStandardError();
      kill(pid, SIGTERM);
      WaitForExit(pid);
    }
    if (window_manager_ > 0) {
      kill(window_manager_, SIGTERM);
      waitpid(window_manager_, nullptr, 0);
    }
  }

  // The tails of the standard error files of the programs started under root_.
  std::string ProgramsStandardError() const {
    std::string all;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, error)) {
      if (entry.path().filename() != "stderr.txt") continue;
      const std::string text = ReadText(entry.path().string());
      all +=
          entry.path().string() + ":\n" + text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }
    return all;
  }

  // A small window manager (openbox) on the display, as on a user's desktop;
  // false when it is missing or does not take the display. Waited for until
  // its start is over (it runs its start command then): openbox names itself
  // on the root (_NET_SUPPORTING_WM_CHECK) before it reads its settings, and
  // a window mapped meanwhile is never managed, so never shown.
  bool StartWindowManager() {
    if (!testsupport::HaveTool("openbox") || !testsupport::HaveTool("xprop")) return false;
    const std::string started = root_ + "/window_manager_started";
    window_manager_ =
        testsupport::SpawnTool({"openbox", "--sm-disable", "--startup", "touch '" + started + "'"});
    return window_manager_ > 0 && WaitFor([&] {
             return std::filesystem::exists(started) &&
                    ToolOutput("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                        std::string::npos;
           });
  }
  // The managed windows from the bottom of the window manager's stack to its top.
  std::vector<std::string> Stacking() {
    std::string list = ToolOutput("xprop -root _NET_CLIENT_LIST_STACKING");
    std::vector<std::string> ids;
    for (size_t at = list.find("0x"); at != std::string::npos; at = list.find("0x", at + 2)) {
      ids.push_back(std::to_string(std::strtoul(list.c_str() + at, nullptr, 16)));
    }
    return ids;
  }
  static int Place(const std::vector<std::string>& stack, const std::string& id) {
    const auto it = std::find(stack.begin(), stack.end(), id);
    return it == stack.end() ? -1 : static_cast<int>(it - stack.begin());
  }

  // |extra| adds to the environment (variables such as the session bus).
  pid_t StartOnDisplay(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env = {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                                    "XDG_CONFIG_HOME=" + root_ + "/config"};
    env.insert(env.end(), clock_env_.begin(), clock_env_.end());
    env.insert(env.end(), extra.begin(), extra.end());
    return StartAndAnswer(env);
  }
  // Starts the program with |env| and answers its start's offline prompt.
  pid_t StartAndAnswer(const std::vector<std::string>& env) {
    pid_t pid = Start(ZP_APP_PROGRAM, env);
    if (pid > 0) started_.push_back(pid);
    if (pid > 0 && answer_offline_prompt_) {
      const int before = guest_starts_;
      EXPECT_TRUE(WaitFor([&] { return GuestStarts() > before; })) << Log();
      guest_starts_ = GuestStarts();
      AnswerNewOfflinePrompt();
    }
    return pid;
  }
  // A guest start with data from before offers sign-in or offline use in a
  // prompt over the other windows. As a user would, the test ticks its "not
  // for five days" box and chooses offline use, so later starts show none.
  // A test of a start that brings up no guest turns this off.
  bool answer_offline_prompt_ = true;
  static constexpr char kGuestStart[] = "游客启动，离线提示: ";
  static constexpr char kOfflinePromptShown[] = "游客启动，离线提示: 显示";
  int guest_starts_ = 0;
  int offline_prompts_ = 0;
  int GuestStarts() const { return CountOccurrences(Log(), kGuestStart); }
  // Answers the prompt when the log shows one more than were answered.
  void AnswerNewOfflinePrompt() {
    const int prompts = CountOccurrences(Log(), kOfflinePromptShown);
    if (prompts <= offline_prompts_) return;
    offline_prompts_ = prompts;
    EXPECT_TRUE(AnswerOfflinePrompt()) << Log();
  }
  bool AnswerOfflinePrompt() {
    std::string prompt;
    int scale = 1;
    if (!WaitFor([&] {
          for (const std::string& id : ShownWindows()) {
            const Frame f = FrameOf(id);
            if (f.width > 0 && f.width % 420 == 0 && f.height * 420 == f.width * 230) {
              prompt = id;
              scale = f.width / 420;
            }
          }
          return !prompt.empty();
        })) {
      return false;
    }
    const Frame f = FrameOf(prompt);
    auto click = [&](int x, int y) { return ClickAt(f.x + x * scale, f.y + y * scale); };
    if (!click(31, 156) || !click(164, 197) || !WaitFor([&] { return WindowGone(prompt); })) {
      return false;
    }
    // Without a window manager nobody hands the focus back to the window
    // below, as a desktop would: the main window takes it.
    Xdo({"search", "--onlyvisible", "--name", "^ZettraPad$", "windowfocus", "--sync"});
    return true;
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
  // Waits for |condition| while the programs started here, the X server or
  // the window manager keep working; a loaded machine slows them down but
  // never makes them idle, so only a program that is stuck fails the wait.
  // A picture of a mismatch seen while waiting is taken only when the wait
  // fails: each look of a wait that ends in a match would have taken one.
  bool WaitFor(const std::function<bool()>& condition) {
    std::vector<pid_t> working = started_;
    working.push_back(server_.pid());
    if (window_manager_ > 0) working.push_back(window_manager_);
    ++waiting_;
    const bool held = WaitWhileWorking(working, condition);
    if (--waiting_ == 0) {
      if (!held && !missed_picture_.empty()) Screenshot(missed_picture_);
      missed_picture_.clear();
    }
    return held;
  }
  int waiting_ = 0;
  std::string missed_picture_;
  static bool Xdo(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return testsupport::RunTool(args);
  }
  static bool ClickAt(int x, int y, int button = 1) {
    return Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                std::to_string(button)});
  }
  static bool ClickAt(Point p, int button = 1) { return ClickAt(p.x, p.y, button); }
  // A click after the pointer rested on the place, as a hand's would: some
  // buttons take a click only then.
  static bool HoverClick(int x, int y) {
    if (!testsupport::RunTool(
            {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)})) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    return testsupport::RunTool({"xdotool", "click", "1"});
  }
  // A click at |p| in the shown window |window| (a menu) until |condition|
  // holds. A window mapped but not drawn yet, or whose pointer's arrival it
  // has not taken yet, lets a press through to nothing on a loaded machine:
  // the click is made again now and then while the window is still shown.
  bool ClickInWindowUntil(const std::string& window, Point p,
                          const std::function<bool()>& condition) {
    if (!ClickAt(p)) return false;
    int polls = 0;
    return WaitFor([&] {
      if (condition()) return true;
      if (++polls % 40 == 0 && !WindowGone(window)) ClickAt(p);
      return false;
    });
  }
  // The main window ("ZettraPad") shown, moved to the screen's corner and
  // painted: the pixel at (x, y) is no longer the empty display's black.
  bool MainWindowAtCorner(int x, int y) {
    const std::vector<std::string> main_window = {"--name", "^ZettraPad$"};
    return WaitFor([&] { return Visible(main_window); }) && WaitFor([&] {
             return Xdo({"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync",
                         "0", "0"});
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
  // The ids of the program's shown windows, sorted.
  // What the program's windows show, through the probe it was started with
  // ("ZP_UI_PROBE=" and |probe|); empty when it does not answer.
  std::string ProbedWindows(const std::string& probe) {
    const std::string dump = probe + "/windows.txt";
    std::error_code ignored;
    std::filesystem::remove(dump, ignored);
    { std::ofstream(probe + "/request") << "dump"; }
    if (!WaitFor([&] { return std::filesystem::exists(dump); })) return {};
    return ReadText(dump);
  }
  std::vector<std::string> ShownWindows() {
    std::istringstream in(ToolOutput("xdotool search --onlyvisible --classname zettrapad"));
    std::vector<std::string> ids;
    for (std::string id; std::getline(in, id);) {
      if (!id.empty()) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  bool WindowGone(const std::string& id) {
    const std::vector<std::string> shown = ShownWindows();
    return std::find(shown.begin(), shown.end(), id) == shown.end();
  }
  // Where window |id| lies on the screen.
  struct Frame {
    int x, y, width, height;
  };
  Frame FrameOf(const std::string& id) {
    const std::string shell = ToolOutput("xdotool getwindowgeometry --shell " + id);
    auto value = [&](const std::string& key) {
      const size_t at = shell.find(key + "=");
      return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + key.size() + 1);
    };
    return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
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
  // Keeps a picture of the screen beside the test program, for a look by
  // eye; a missing ImageMagick fails the test, as every check of the screen
  // needs it.
  bool Screenshot(const std::string& name) {
    if (!testsupport::HaveTool("import")) {
      ADD_FAILURE() << "ImageMagick's import is not installed";
      return false;
    }
    std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
    return testsupport::SaveScreenPng(server_.display(),
                                      std::string(ZP_SCREENSHOT_DIR) + "/" + name + ".png");
  }
  struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    bool Near(const Rgb& o, int tolerance) const {
      return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
             std::abs(b - o.b) <= tolerance;
    }
  };
  // The screen's pixels of the |width| x |height| area at (x, y), row by row;
  // empty when they cannot be read.
  // |display| another server's (":N"), the test's own when empty.
  std::vector<Rgb> Area(int x, int y, int width, int height, const std::string& display = {}) {
    const std::string rgb = testsupport::ReadScreenArea(
        display.empty() ? server_.display() : display, x, y, width, height);
    std::vector<Rgb> out;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      out.push_back({static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                     static_cast<unsigned char>(rgb[i + 2])});
    }
    return out.size() == static_cast<size_t>(width) * height ? out : std::vector<Rgb>{};
  }
  // The share of the area's pixels within |tolerance| of |colour|; 0 when
  // the area cannot be read.
  double ShareOf(const Rgb& colour, int x, int y, int width, int height, int tolerance = 6) {
    const std::vector<Rgb> pixels = Area(x, y, width, height);
    if (pixels.empty()) return 0;
    size_t near = 0;
    for (const Rgb& p : pixels) near += p.Near(colour, tolerance);
    return static_cast<double>(near) / pixels.size();
  }
  // An area that holds its control's colour |colour| (most of it) and at
  // least |marks| pixels far from it (the control's text or icon strokes).
  ::testing::AssertionResult AreaShows(const Rgb& colour, int x, int y, int width, int height,
                                       int marks = 0) {
    const std::vector<Rgb> pixels = Area(x, y, width, height);
    if (pixels.empty()) return ::testing::AssertionFailure() << "the screen cannot be read";
    size_t near = 0;
    size_t far = 0;
    for (const Rgb& p : pixels) {
      near += p.Near(colour, 6);
      far += !p.Near(colour, 48);
    }
    const double share = static_cast<double>(near) / pixels.size();
    if (share < 0.5 || far < static_cast<size_t>(marks)) {
      return ::testing::AssertionFailure()
             << "area " << width << "x" << height << "+" << x << "+" << y << ": " << share * 100
             << "% of " << colour.r << "," << colour.g << "," << colour.b << ", " << far
             << " marks (want " << marks << ")";
    }
    return ::testing::AssertionSuccess();
  }
  // The screen's area at (x, y) against the picture tests/data/screens/
  // |reference|.png of the same size: each channel of each pixel may differ
  // by |tolerance|, and at most 2 % of the pixels by more.
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row; empty when it cannot be read
  };
  // Read once a test: a wait to match polls the screen, and the picture's
  // two ImageMagick runs at each poll cost more than the screen's one.
  Picture ReadReference(const std::string& reference) {
    auto known = references_.find(reference);
    if (known != references_.end()) return known->second;
    const std::string picture = std::string(ZP_TEST_DATA_DIR) + "/screens/" + reference + ".png";
    Picture out;
    const std::string size = ToolOutput("identify -format '%w %h' " + picture);
    const std::string file = root_ + "/reference.rgb";
    if (std::sscanf(size.c_str(), "%d %d", &out.width, &out.height) != 2 ||
        !testsupport::RunTool({"convert", picture, "-depth", "8", "rgb:" + file})) {
      return out;
    }
    const std::string rgb = ReadText(file);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      out.pixels.push_back({static_cast<unsigned char>(rgb[i]),
                            static_cast<unsigned char>(rgb[i + 1]),
                            static_cast<unsigned char>(rgb[i + 2])});
    }
    if (out.pixels.size() != static_cast<size_t>(out.width) * out.height) out.pixels.clear();
    if (!out.pixels.empty()) references_[reference] = out;
    return out;
  }
  std::map<std::string, Picture> references_;
  // The pixels of |shown| (from row |first| on, |picture|'s size) farther
  // than |tolerance| from the picture's.
  static size_t PixelsOff(const Picture& picture, const std::vector<Rgb>& shown, int first,
                          int tolerance) {
    size_t off = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
      off += !shown[first * picture.width + i].Near(picture.pixels[i], tolerance);
    }
    return off;
  }
  ::testing::AssertionResult AreaMatches(const std::string& reference, int x, int y,
                                         int tolerance = 24, const std::string& display = {}) {
    const Picture expected = ReadReference(reference);
    if (expected.pixels.empty())
      return ::testing::AssertionFailure() << "cannot read " << reference;
    const std::vector<Rgb> shown = Area(x, y, expected.width, expected.height, display);
    if (shown.empty()) return ::testing::AssertionFailure() << "the screen cannot be read";
    const size_t off = PixelsOff(expected, shown, 0, tolerance);
    if (off * 50 > shown.size()) {
      if (waiting_ > 0) {
        missed_picture_ = "mismatch_" + reference;
      } else {
        Screenshot("mismatch_" + reference);
      }
      return ::testing::AssertionFailure()
             << off << " of " << shown.size() << " pixels differ from " << reference;
    }
    return ::testing::AssertionSuccess();
  }
  // How many of |places| spots, |step| pixels apart downwards from (x, y),
  // match |reference| as AreaMatches counts a match; 0 when the picture or
  // the screen cannot be read.
  int PlacesMatching(const std::string& reference, int x, int y, int places, int step,
                     const std::string& display = {}) {
    const Picture expected = ReadReference(reference);
    if (expected.pixels.empty()) return 0;
    const std::vector<Rgb> shown = Area(x, y, expected.width, step * places, display);
    int matching = 0;
    for (int place = 0; place < places && !shown.empty(); ++place) {
      matching += PixelsOff(expected, shown, place * step, 24) * 50 <= expected.pixels.size();
    }
    return matching;
  }
  // Where on the screen |reference| lies (its top-left corner), matched as
  // AreaMatches matches: for a window only the screen can place, one a
  // compositor put where it chose. Empty when it is nowhere.
  std::optional<Point> FindOnScreen(const std::string& reference) {
    const Picture expected = ReadReference(reference);
    const std::vector<Rgb> shown =
        Area(0, 0, testsupport::kScreenWidth, testsupport::kScreenHeight);
    if (expected.pixels.empty() || shown.empty()) return std::nullopt;
    // A place is looked at whole only where the picture's pixels least like
    // its corner's (its text and strokes) mostly match: on the plain parts
    // of a window nearly every place fails at the first few.
    auto distinct = [&](size_t i) {
      const Rgb& p = expected.pixels[i];
      const Rgb& corner = expected.pixels.front();
      return std::abs(p.r - corner.r) + std::abs(p.g - corner.g) + std::abs(p.b - corner.b);
    };
    std::vector<size_t> order(expected.pixels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return distinct(a) > distinct(b); });
    const size_t samples = std::min<size_t>(16, order.size());
    const size_t allowed = expected.pixels.size() / 50;
    for (int y = 0; y + expected.height <= testsupport::kScreenHeight; ++y) {
      for (int x = 0; x + expected.width <= testsupport::kScreenWidth; ++x) {
        size_t off = 0;
        for (size_t n = 0; n < order.size() && off <= allowed; ++n) {
          const size_t i = order[n];
          const Rgb& p =
              shown[(y + i / expected.width) * testsupport::kScreenWidth + x + i % expected.width];
          off += !p.Near(expected.pixels[i], 24);
          if (n + 1 == samples && off * 4 > samples) off = allowed + 1;
        }
        if (off <= allowed) return Point{x, y};
      }
    }
    return std::nullopt;
  }
  // AreaMatches once the window has painted it (or the wait gave up).
  ::testing::AssertionResult WaitToMatch(const std::string& reference, int x, int y,
                                         const std::string& display = {}) {
    WaitFor([&] { return static_cast<bool>(AreaMatches(reference, x, y, 24, display)); });
    return AreaMatches(reference, x, y, 24, display);
  }
  // AreaShows once the window has painted it (or the wait gave up).
  ::testing::AssertionResult WaitToShow(const Rgb& colour, int x, int y, int width, int height,
                                        int marks = 0) {
    WaitFor([&] { return static_cast<bool>(AreaShows(colour, x, y, width, height, marks)); });
    return AreaShows(colour, x, y, width, height, marks);
  }

  // The screen's pixel at (x, y) as "r,g,b"; empty when it cannot be read.
  std::string Pixel(int x, int y) {
    const std::vector<std::string> pixels = Column(x, y, 1);
    return pixels.empty() ? "" : pixels.front();
  }
  // The screen's pixels from (x, y) down, each as "r,g,b".
  std::vector<std::string> Column(int x, int y, int height) {
    const std::string rgb = testsupport::ReadScreenArea(server_.display(), x, y, 1, height);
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
  // The key the program stored for its files.
  std::string DatabaseKey() {
    std::string key;
    for (const std::string& line :
         SplitLines(ReadText(root_ + "/config/zettrapad/protected.ini"))) {
      if (line.rfind("db_cipher_key", 0) == 0) key = line.substr(line.find('=') + 1);
    }
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    return key;
  }
  std::string GuestDatabasePath() const {
    return data_root_ + "data/00000000000000000000000000000000.db";
  }
  bool OpenGuestDatabase(ndb::SQLiteDB* db) {
    const std::string key = DatabaseKey();
    const std::string path = GuestDatabasePath();
    // The program keys its files with the drawn key as it stands.
    ndb::CipherParams params = ndb::CipherParams::Version4();
    params.raw_key = ndb::CipherParams::IsRawKeyText(key);
    return !key.empty() && std::filesystem::exists(path) &&
           db->Open(path, key, ndb::SQLiteDB::kDefaultOpenFlags, params);
  }
  // The guest's database, opened with the key the program stored.
  bool OpenDb(ndb::SQLiteDB* db) {
    if (!OpenGuestDatabase(db)) return false;
    // The item tables index their text with the program's tokenizer.
    return DataDB::LoadTokenizerLibrary(*db, DefaultDataDBOptions().tokenizer_library_path,
                                        nullptr) == SQLITE_OK;
  }
  // A first start on the fresh data folder makes the guest's database.
  void StartOnceForDatabase() {
    pid_t first = StartOnDisplay();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitFor([&] { return Visible({"--classname", "zettrapad"}); })) << Log();
    StopProgram(first);
  }
  // The columns of a visible, plain note row (SQL literals) named |id| and
  // |title| of the user |user|; |extra| replaces or adds columns.
  static std::map<std::string, std::string> NoteRow(const std::string& id, const std::string& title,
                                                    const std::string& user,
                                                    std::map<std::string, std::string> extra) {
    std::map<std::string, std::string> values = {{"local_note_id", id},
                                                 {"user_id", user},
                                                 {"title", title},
                                                 {"theme", "'theme3'"},
                                                 {"custom_theme", "'off'"},
                                                 {"custom_style", "'black'"},
                                                 {"display", "'off'"},
                                                 {"visibility", "'on'"},
                                                 {"privacy", "'off'"},
                                                 {"edge_hide", "'off'"},
                                                 {"fixed", "'off'"},
                                                 {"single_show", "'off'"},
                                                 {"create_at", "1800000000000000"},
                                                 {"update_at", "1800000000000000"}};
    extra.merge(values);
    return extra;
  }
  // A note of |table| shown alone at (left, top), 320 x 360.
  static bool InsertNoteShownAlone(ndb::SQLiteDB& db, const std::string& table,
                                   const std::string& id, const std::string& title, int left,
                                   int top, std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> shown = {{"display", "'on'"},
                                                {"single_show", "'on'"},
                                                {"pos_left", std::to_string(left)},
                                                {"pos_top", std::to_string(top)},
                                                {"pos_width", "320"},
                                                {"pos_height", "360"}};
    extra.merge(shown);
    return Insert(db, table,
                  NoteRow("'" + id + "'", "'" + title + "'",
                          "(SELECT user_id FROM user_normal_notes LIMIT 1)", extra));
  }
  // A row of |table| with |values| (SQL literals) and empty or zero columns
  // elsewhere; with |from|, a row for each row of that clause, whose columns
  // the values may name.
  static bool Insert(ndb::SQLiteDB& db, const std::string& table,
                     std::map<std::string, std::string> values, const std::string& from = "") {
    std::string names, literals;
    for (const std::string& row :
         ndb::test::Rows(db.handle(), "PRAGMA table_info(" + table + ")")) {
      // cid|name|type|notnull|default|pk
      const size_t a = row.find('|');
      const size_t b = row.find('|', a + 1);
      const size_t c = row.find('|', b + 1);
      const std::string name = row.substr(a + 1, b - a - 1);
      const std::string type = row.substr(b + 1, c - b - 1);
      auto it = values.find(name);
      const std::string value = it != values.end() ? it->second : type == "TEXT" ? "''" : "0";
      names += (names.empty() ? "" : ",") + name;
      literals += (literals.empty() ? "" : ",") + value;
    }
    const std::string rows =
        from.empty() ? "VALUES (" + literals + ")" : "SELECT " + literals + " FROM " + from;
    const int rc =
        ndb::test::Exec(db.handle(), "INSERT INTO " + table + " (" + names + ") " + rows);
    EXPECT_EQ(rc, 0) << sqlite3_errmsg(db.handle());
    return rc == 0;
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
  pid_t window_manager_ = -1;
};

}  // namespace zettrapad
