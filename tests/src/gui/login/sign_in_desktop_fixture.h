// Signing in end to end: the stand-in as scripts/service starts it, on a
// port of its own with an account from its add-user, and two programs in
// main-window mode, each with a data home and a display of its own (A and
// B), driven through xdotool.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"
#include "tests/src/gui/program_desktop_fixture.h"
#include "tests/support/free_ports.h"

namespace zettrapad {
namespace signin_test {

constexpr char kAccount[] = "13900000005";
constexpr char kPassword[] = "secret1";

// Inside the offline choice (420 x 230), the login window (400 x 480) and
// the offline prompt (380 x 190), from their top-left corners.
constexpr Point kOfflineLogin{355, 196};
constexpr Point kAccountEdit{200, 117};
constexpr Point kPasswordEdit{180, 163};
constexpr Point kClearPassword{323, 163};
constexpr Point kMessageLine{32, 222};
constexpr Point kPromptContact{278, 153};
constexpr Point kPromptOffline{178, 153};
constexpr Point kPromptClose{360, 20};
// The main window at (0, 0): the normal notes and their create button.
constexpr Point kModuleNormal{60, 126};
constexpr Point kCreateNote{454, 24};
constexpr Point kUserButton{60, 35};
// With the main window at (0, 0): the signed-in user menu's "more" row and,
// in its child, "退出登录"; the user button's name.
constexpr Point kUserMore{100, 431};
constexpr Point kSignOut{324, 538};
constexpr Point kUserName{43, 25};
constexpr char kGuestDatabase[] = "00000000000000000000000000000000";
// The log's line at the end of each round of the sync.
constexpr char kSyncRoundDone[] = "同步团队时间轴事项数据......完成";

class SignInDesktopTest : public ProgramDesktopTest {
 protected:
  struct Program {
    std::string display;
    std::string root;
    pid_t pid = -1;
    std::string Log() const { return ReadText(root + "/data/zettrapad/zettranote.log"); }
    std::string DataFolder() const { return root + "/data/zettrapad/data/"; }
  };

  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!testsupport::HaveTool("import") || !testsupport::HaveTool("curl")) {
      GTEST_SKIP() << "import or curl is not available";
    }
    ASSERT_TRUE(second_.Start());
    setenv("DISPLAY", server_.display().c_str(), 1);
    a_ = {server_.display(), root_ + "/a"};
    b_ = {second_.display(), root_ + "/b"};
    ASSERT_TRUE(testsupport::StartOnFreePorts([&](int port, int push_port) {
      service_port_ = port;
      service_env_ =
          "env ZP_SERVICE_BIN_DIR=" + std::string(ZP_SERVICE_BIN_DIR) +
          " ZP_SERVICE_HOME=" + root_ + "/service ZP_SERVICE_PORT=" + std::to_string(port) +
          " ZP_SERVICE_PUSH_PORT=" + std::to_string(push_port) + " " + ZP_SCRIPTS_DIR + "/service ";
      return Service("start");
    })) << ReadText(root_ + "/service/service.log");
    service_started_ = true;
    user_id_ = ToolOutput(service_env_ + "add-user " + kAccount + " " + kPassword);
    while (!user_id_.empty() && user_id_.back() == '\n') user_id_.pop_back();
    ASSERT_EQ(user_id_.size(), 32u) << user_id_;
    for (Program* p : {&a_, &b_}) {
      std::filesystem::create_directories(p->DataFolder());
      ASSERT_TRUE(nbase::WriteFileAtomically(p->DataFolder() + "global.ini",
                                             "[base config]\nnote_form_mode = pro\n"));
      ASSERT_TRUE(testsupport::RunTool(
          {"sh", "-c", "XDG_CONFIG_HOME=" + p->root + "/config " + service_env_ + "use-local"}));
    }
  }
  void TearDown() override {
    ProgramDesktopTest::TearDown();
    if (service_started_) Service("stop");
  }

  bool Service(const std::string& command) {
    return testsupport::RunTool({"sh", "-c", service_env_ + command + " >/dev/null"});
  }
  // The stand-in's answer to a test-control call, or empty.
  std::string Control(const std::string& path, const std::string& json) {
    return ToolOutput("curl -sS --fail --cacert " + root_ +
                      "/service/tls/ca.pem -H "
                      "'Content-Type: application/json' -X POST https://127.0.0.1:" +
                      std::to_string(service_port_) + path + " --data-binary '" + json + "'");
  }
  // The push registrations the stand-in has taken; -1 when it cannot tell.
  int PushRegistrations() {
    const std::string answer = Control("/_standin/push", "{}");
    const size_t at = answer.find("\"registrations\":");
    return at == std::string::npos ? -1 : std::atoi(answer.c_str() + at + 16);
  }
  // Rows of |sql| in the stand-in's own database.
  std::vector<std::string> ServiceRows(const std::string& sql) {
    ndb::SQLiteDB db;
    if (!db.Open(root_ + "/service/state.db", "", ndb::SQLiteDB::kDefaultOpenFlags)) return {};
    return ndb::test::Rows(db.handle(), sql);
  }
  void Start(Program* p) {
    std::vector<std::string> env = {"DISPLAY=" + p->display, "GDK_BACKEND=x11",
                                    "XDG_CONFIG_HOME=" + p->root + "/config",
                                    "XDG_DATA_HOME=" + p->root + "/data"};
    env.insert(env.end(), program_env_.begin(), program_env_.end());
    p->pid = StartProgram(ZP_APP_PROGRAM, env, p->root + "/stderr.txt");
    ASSERT_GT(p->pid, 0);
    started_.push_back(p->pid);
  }
  void Stop(Program* p) { StopProgram(p->pid); }

  bool On(const Program& p, std::vector<std::string> args) {
    args.insert(args.begin(), {"env", "DISPLAY=" + p.display, "xdotool"});
    return testsupport::RunTool(args);
  }
  // The top-left corner of the program's shown window of |width| x |height|.
  bool FindWindow(const Program& p, int width, int height, Point* at,
                  std::string* found = nullptr) {
    const std::vector<std::pair<Point, std::string>> windows = WindowsOfSize(p, width, height);
    if (windows.empty()) return false;
    *at = windows.front().first;
    if (found) *found = windows.front().second;
    return true;
  }
  // The program's shown windows of |width| x |height|: corner and id.
  std::vector<std::pair<Point, std::string>> WindowsOfSize(const Program& p, int width,
                                                           int height) {
    std::vector<std::pair<Point, std::string>> windows;
    std::istringstream ids(
        ToolOutput("DISPLAY=" + p.display + " xdotool search --onlyvisible --classname zettrapad"));
    for (std::string id; std::getline(ids, id);) {
      if (id.empty()) continue;
      const std::string shell =
          ToolOutput("DISPLAY=" + p.display + " xdotool getwindowgeometry --shell " + id);
      auto value = [&](const char* key) {
        const size_t found = shell.find(key);
        return found == std::string::npos ? -1 : std::atoi(shell.c_str() + found + strlen(key));
      };
      if (value("WIDTH=") == width && value("HEIGHT=") == height) {
        windows.push_back({{value("X="), value("Y=")}, id});
      }
    }
    return windows;
  }
  bool WaitForWindow(const Program& p, int width, int height, Point* at) {
    return WaitFor([&] { return FindWindow(p, width, height, at); });
  }
  bool ClickAt(const Program& p, Point origin, Point offset) {
    return On(p, {"mousemove", "--sync", std::to_string(origin.x + offset.x),
                  std::to_string(origin.y + offset.y), "click", "1"});
  }
  // The pointer rests on |at| a moment: controls take a press only once it
  // has entered them.
  bool Rest(const Program& p, Point at) {
    if (!On(p, {"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)})) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return true;
  }
  bool Type(const Program& p, const std::string& text) {
    return On(p, {"type", "--delay", "20", text});
  }
  // The share of the pixels of |p|'s screen in the |width| x |height| area at
  // |at| that |pick| takes (r, g, b).
  template <typename Pick>
  double ShareOnScreen(const Program& p, Point at, int width, int height, Pick pick) {
    const std::string rgb = testsupport::ReadScreenArea(p.display, at.x, at.y, width, height);
    size_t taken = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      taken += pick(static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                    static_cast<unsigned char>(rgb[i + 2]));
    }
    return rgb.empty() ? 0 : static_cast<double>(taken) / (rgb.size() / 3);
  }
  // Pixels of the message line in the login window's red.
  double RedShare(const Program& p, Point login) {
    return ShareOnScreen(p, {login.x + kMessageLine.x, login.y + kMessageLine.y}, 200, 18,
                         [](int r, int g, int b) { return r > 180 && g < 140 && b < 140; });
  }
  // Text drawn in the |width| x |height| area at |at|.
  double DarkShare(const Program& p, Point at, int width, int height) {
    return ShareOnScreen(p, at, width, height,
                         [](int r, int g, int b) { return r < 110 && g < 110 && b < 110; });
  }
  // The pixel at |at| of |p|'s screen as "r,g,b"; empty when it cannot be read.
  std::string PixelOn(const Program& p, Point at) {
    const std::string rgb = testsupport::ReadScreenArea(p.display, at.x, at.y, 1, 1);
    if (rgb.size() < 3) return {};
    return std::to_string(static_cast<unsigned char>(rgb[0])) + "," +
           std::to_string(static_cast<unsigned char>(rgb[1])) + "," +
           std::to_string(static_cast<unsigned char>(rgb[2]));
  }
  bool Shot(const Program& p, const std::string& name) {
    std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
    return testsupport::SaveScreenPng(p.display,
                                      std::string(ZP_SCREENSHOT_DIR) + "/" + name + ".png");
  }
  // Rows of |sql| in the account's database of |p|.
  std::vector<std::string> AccountRows(const Program& p, const std::string& sql) {
    return DatabaseRows(p, user_id_, sql);
  }
  // Rows of |sql| in the database |name| (an account's id) of |p|.
  std::vector<std::string> DatabaseRows(const Program& p, const std::string& name,
                                        const std::string& sql) {
    ndb::SQLiteDB db;
    if (!OpenDatabaseOf(p, name, &db)) return {};
    return ndb::test::Rows(db.handle(), sql);
  }
  // The database |name| (an account's id) of |p|, opened with the key the
  // program stored, its tokenizer loaded for writes to the indexed tables.
  bool OpenDatabaseOf(const Program& p, const std::string& name, ndb::SQLiteDB* db) {
    std::string key;
    for (const std::string& line :
         SplitLines(ReadText(p.root + "/config/zettrapad/protected.ini"))) {
      if (line.rfind("db_cipher_key", 0) == 0) key = line.substr(line.find('=') + 1);
    }
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    const std::string path = p.DataFolder() + name + ".db";
    ndb::CipherParams params = ndb::CipherParams::Version4();
    params.raw_key = ndb::CipherParams::IsRawKeyText(key);
    return !key.empty() && std::filesystem::exists(path) &&
           db->Open(path, key, ndb::SQLiteDB::kDefaultOpenFlags, params) &&
           DataDB::LoadTokenizerLibrary(*db, DefaultDataDBOptions().tokenizer_library_path,
                                        nullptr) == SQLITE_OK;
  }
  // The last code the stand-in sent to |target|, once there is one.
  std::string CodeFor(const std::string& target) {
    std::string code;
    WaitFor([&] {
      code = ToolOutput(service_env_ + "code " + target + " 2>/dev/null");
      while (!code.empty() && (code.back() == '\n' || code.back() == ' ')) code.pop_back();
      return !code.empty();
    });
    return code;
  }
  bool SignedIn(const Program& p, int times = 1) {
    return CountOccurrences(p.Log(), "登录窗口收到登录结果: OperationSuccess") >= times;
  }
  // Through the offline choice's login button: the login window's corner.
  void OpenLoginWindow(const Program& p, Point* login) {
    Point offline;
    ASSERT_TRUE(WaitForWindow(p, 420, 230, &offline)) << p.Log();
    ASSERT_TRUE(ClickAt(p, offline, kOfflineLogin));
    ASSERT_TRUE(WaitForWindow(p, 400, 480, login)) << p.Log();
    // The choice closes once the login window it opened is up: a test that
    // reads the shown windows next must not see it go a moment later.
    ASSERT_TRUE(WaitFor([&] { return WindowsOfSize(p, 420, 230).empty(); })) << p.Log();
  }
  void SignIn(const Program& p, Point login, const std::string& password,
              const std::string& account = kAccount) {
    ASSERT_TRUE(ClickAt(p, login, kAccountEdit));
    ASSERT_TRUE(Type(p, account));
    ASSERT_TRUE(ClickAt(p, login, kPasswordEdit));
    ASSERT_TRUE(Type(p, password));
    ASSERT_TRUE(On(p, {"key", "Return"}));
  }
  // |p| started and signed in with |account| through the offline choice, its
  // first sync done and its main window at (0, 0).
  void SignInAs(Program* p, const std::string& account = kAccount,
                const std::string& password = kPassword) {
    Start(p);
    Point login;
    OpenLoginWindow(*p, &login);
    SignIn(*p, login, password, account);
    ASSERT_TRUE(WaitFor([&] { return SignedIn(*p); })) << p->Log();
    Point main;
    ASSERT_TRUE(WaitForWindow(*p, 1000, 680, &main)) << p->Log();
    ASSERT_TRUE(WaitFor([&] { return CountOccurrences(p->Log(), kSyncRoundDone) >= 1; }))
        << p->Log();
    ASSERT_TRUE(WaitFor([&] {
      return On(*p, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync",
                     "0", "0"});
    }));
  }
  // |p| stopped and started again with its notes shown in |mode|
  // ("classic": note windows, "pro": the main window), its sync after the
  // start done.
  void RestartInMode(Program* p, const std::string& mode) {
    const int synced = CountOccurrences(p->Log(), kSyncRoundDone);
    Stop(p);
    const std::string file = p->DataFolder() + "global.ini";
    std::string text = ReadText(file);
    const size_t at = text.find("note_form_mode");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, text.find('\n', at) - at, "note_form_mode = " + mode);
    ASSERT_TRUE(nbase::WriteFileAtomically(file, text));
    ASSERT_NO_FATAL_FAILURE(Start(p));
    ASSERT_TRUE(WaitFor([&] { return CountOccurrences(p->Log(), kSyncRoundDone) > synced; }))
        << p->Log();
  }

  // Added to the environment of every program started from now on.
  std::vector<std::string> program_env_;
  testsupport::XvfbDisplay second_;
  Program a_;
  Program b_;
  std::string service_env_;
  int service_port_ = 0;
  std::string user_id_;
  bool service_started_ = false;
};

}  // namespace signin_test
}  // namespace zettrapad
