// Signing in end to end: the stand-in started by scripts/service with an
// account from its add-user, and two programs in main-window mode, each with
// a data home and a display of its own (A and B). A reaches the login window
// from the offline choice, is refused a wrong password, signs in, and keeps
// the guest's notes; B signs in too, and its open main window shows a note
// A makes; A restarted signs in again by itself, then signs out from the
// user menu and is the guest again, the password forgotten; with the
// stand-in gone, B restarted tries three times, then shows the login window
// with the network text and the offline prompt, whose "离线使用" leaves B on
// its local notes.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

namespace zettrapad {
namespace {

constexpr char kAccount[] = "13900000005";
constexpr char kPassword[] = "secret1";

// Inside the offline choice (420 x 230), the login window (400 x 480) and
// the offline prompt (380 x 190), from their top-left corners.
constexpr Point kOfflineLogin{355, 196};
constexpr Point kAccountEdit{200, 117};
constexpr Point kPasswordEdit{180, 163};
constexpr Point kClearPassword{323, 163};
constexpr Point kMessageLine{32, 222};
constexpr Point kPromptOffline{278, 153};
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
// A row's text in the main window's note list, from the window's corner.
constexpr Point kListText{320, 57};
constexpr int kListRowHeight = 40;
constexpr int kRowTextWidth = 64;
constexpr int kRowTextHeight = 22;

// A loopback port nobody listens on now.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  if (fd >= 0) close(fd);
  return port;
}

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
    service_env_ = "env ZP_SERVICE_BIN_DIR=" + std::string(ZP_SERVICE_BIN_DIR) +
                   " ZP_SERVICE_HOME=" + root_ + "/service ZP_SERVICE_PORT=" +
                   std::to_string(FreePort()) + " ZP_SERVICE_PUSH_PORT=" +
                   std::to_string(FreePort()) + " " + ZP_SCRIPTS_DIR + "/service ";
    ASSERT_TRUE(Service("start")) << ReadText(root_ + "/service/service.log");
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
  void Start(Program* p) {
    p->pid = StartProgram(ZP_APP_PROGRAM,
                          {"DISPLAY=" + p->display, "GDK_BACKEND=x11",
                           "XDG_CONFIG_HOME=" + p->root + "/config",
                           "XDG_DATA_HOME=" + p->root + "/data"},
                          p->root + "/stderr.txt");
    ASSERT_GT(p->pid, 0);
    started_.push_back(p->pid);
  }
  void Stop(Program* p) { StopProgram(p->pid); }

  bool On(const Program& p, std::vector<std::string> args) {
    args.insert(args.begin(), {"env", "DISPLAY=" + p.display, "xdotool"});
    return testsupport::RunTool(args);
  }
  // The top-left corner of the program's shown window of |width| x |height|.
  bool FindWindow(const Program& p, int width, int height, Point* at, std::string* found = nullptr) {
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
        *at = {value("X="), value("Y=")};
        if (found) *found = id;
        return true;
      }
    }
    return false;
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
  // Pixels of the message line in the login window's red.
  double RedShare(const Program& p, Point login) {
    const std::string file = root_ + "/red.rgb";
    const std::string crop = "200x18+" + std::to_string(login.x + kMessageLine.x) + "+" +
                             std::to_string(login.y + kMessageLine.y);
    if (!testsupport::RunTool({"import", "-display", p.display, "-window", "root", "-crop", crop,
                               "-depth", "8", "rgb:" + file})) {
      return 0;
    }
    const std::string rgb = ReadText(file);
    size_t red = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      const int r = static_cast<unsigned char>(rgb[i]), g = static_cast<unsigned char>(rgb[i + 1]),
                b = static_cast<unsigned char>(rgb[i + 2]);
      red += r > 180 && g < 140 && b < 140;
    }
    return rgb.empty() ? 0 : static_cast<double>(red) / (rgb.size() / 3);
  }
  // The pixel at |at| of |p|'s screen as "r,g,b"; empty when it cannot be read.
  std::string PixelOn(const Program& p, Point at) {
    const std::string file = root_ + "/pixel.rgb";
    if (!testsupport::RunTool({"import", "-display", p.display, "-window", "root", "-crop",
                               "1x1+" + std::to_string(at.x) + "+" + std::to_string(at.y),
                               "-depth", "8", "rgb:" + file})) {
      return {};
    }
    const std::string rgb = ReadText(file);
    if (rgb.size() < 3) return {};
    return std::to_string(static_cast<unsigned char>(rgb[0])) + "," +
           std::to_string(static_cast<unsigned char>(rgb[1])) + "," +
           std::to_string(static_cast<unsigned char>(rgb[2]));
  }
  bool Shot(const Program& p, const std::string& name) {
    std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
    return testsupport::RunTool({"import", "-display", p.display, "-window", "root",
                                 std::string(ZP_SCREENSHOT_DIR) + "/" + name + ".png"});
  }
  // Rows of |sql| in the account's database of |p|.
  std::vector<std::string> AccountRows(const Program& p, const std::string& sql) {
    return DatabaseRows(p, user_id_, sql);
  }
  // Rows of |sql| in the database |name| (an account's id) of |p|.
  std::vector<std::string> DatabaseRows(const Program& p, const std::string& name,
                                        const std::string& sql) {
    std::string key;
    for (const std::string& line : SplitLines(ReadText(p.root + "/config/zettrapad/protected.ini"))) {
      if (line.rfind("db_cipher_key", 0) == 0) key = line.substr(line.find('=') + 1);
    }
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    const std::string path = p.DataFolder() + name + ".db";
    ndb::CipherParams params = ndb::CipherParams::Version4();
    params.raw_key = ndb::CipherParams::IsRawKeyText(key);
    ndb::SQLiteDB db;
    if (key.empty() || !std::filesystem::exists(path) ||
        !db.Open(path, key, ndb::SQLiteDB::kDefaultOpenFlags, params)) {
      return {};
    }
    return ndb::test::Rows(db.handle(), sql);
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
  }
  void SignIn(const Program& p, Point login, const std::string& password) {
    ASSERT_TRUE(ClickAt(p, login, kAccountEdit));
    ASSERT_TRUE(Type(p, kAccount));
    ASSERT_TRUE(ClickAt(p, login, kPasswordEdit));
    ASSERT_TRUE(Type(p, password));
    ASSERT_TRUE(On(p, {"key", "Return"}));
  }

  testsupport::XvfbDisplay second_;
  Program a_;
  Program b_;
  std::string service_env_;
  std::string user_id_;
  bool service_started_ = false;
};

TEST_F(SignInDesktopTest, TwoProgramsSignInShareNotesAndFallBackOffline) {
  // A: a wrong password, then the right one; the guest's notes go along.
  Start(&a_);
  Point login;
  OpenLoginWindow(a_, &login);
  SignIn(a_, login, "wrongpw");
  ASSERT_TRUE(WaitFor([&] { return RedShare(a_, login) > 0.02; })) << a_.Log();
  EXPECT_GE(CountOccurrences(a_.Log(), "登录窗口提示: 密码错误"), 1);
  Shot(a_, "sign_in_wrong_password");
  ASSERT_TRUE(ClickAt(a_, login, kClearPassword));
  ASSERT_TRUE(Type(a_, kPassword));
  // Enter again once the login button's one-second lock has let go.
  int polls = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (polls++ % 20 == 0 && FindWindow(a_, 400, 480, &login)) On(a_, {"key", "Return"});
    return SignedIn(a_);
  })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] {
    return !AccountRows(a_, "SELECT local_note_id FROM user_normal_notes").empty();
  })) << a_.Log();
  EXPECT_FALSE(FindWindow(a_, 400, 480, &login));

  // B signs in on its own display.
  Start(&b_);
  Point b_login;
  OpenLoginWindow(b_, &b_login);
  SignIn(b_, b_login, kPassword);
  ASSERT_TRUE(WaitFor([&] { return SignedIn(b_); })) << b_.Log();
  // B's main window stays open while A writes, once B's first sync
  // is over.
  Point b_main;
  ASSERT_TRUE(WaitForWindow(b_, 1000, 680, &b_main)) << b_.Log();
  ASSERT_TRUE(WaitFor([&] {
    return CountOccurrences(b_.Log(), "同步团队时间轴事项数据......完成") >= 1;
  })) << b_.Log();
  // A note A makes reaches B's database.
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync",
                   "0", "0"});
  }));
  ASSERT_TRUE(ClickAt(a_, {0, 0}, kModuleNormal));
  EXPECT_TRUE(WaitFor([&] { return PixelOn(a_, kModuleNormal) != "0,0,0"; }));
  Shot(a_, "sign_in_signed_in");
  const auto live = [&] {
    return AccountRows(a_, "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0");
  };
  const size_t before = live().size();
  // One note, named by the program "命名01": a click is repeated only
  // after a while, in case the first came before the window took clicks.
  int clicks = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (clicks++ % 40 == 0) ClickAt(a_, {0, 0}, kCreateNote);
    return live().size() > before;
  })) << a_.Log();
  std::string remote;
  ASSERT_TRUE(WaitFor([&] {
    const auto rows = AccountRows(
        a_, "SELECT remote_note_id FROM user_normal_notes WHERE delete_at=0 AND "
            "remote_note_id<>'' ORDER BY create_at DESC LIMIT 1");
    if (!rows.empty()) remote = rows.front();
    return !remote.empty();
  })) << a_.Log();
  const auto uploaded = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] {
    return !AccountRows(b_, "SELECT 1 FROM user_normal_notes WHERE remote_note_id='" + remote +
                                "'")
                .empty();
  })) << b_.Log();
  // B's open list shows it, no restart and no click on B: a row among the
  // first ones of the list column reads "命名01".
  const std::string reference =
      std::string(ZP_TEST_DATA_DIR) + "/screens/sign_in_note_from_a.png";
  ASSERT_TRUE(testsupport::RunTool({"convert", reference, "-depth", "8",
                                    "rgb:" + root_ + "/row.rgb"}));
  const std::string row_text = ReadText(root_ + "/row.rgb");
  ASSERT_EQ(row_text.size(), 3u * kRowTextWidth * kRowTextHeight);
  const auto shown_on_b = [&] {
    constexpr int kRows = 10;
    const std::vector<Rgb> column =
        Area(b_main.x + kListText.x, b_main.y + kListText.y, kRowTextWidth,
             kListRowHeight * kRows, b_.display);
    for (int row = 0; row < kRows && !column.empty(); ++row) {
      int off = 0;
      for (int y = 0; y < kRowTextHeight; ++y) {
        for (int x = 0; x < kRowTextWidth; ++x) {
          const size_t i = static_cast<size_t>(y) * kRowTextWidth + x;
          const Rgb want = {static_cast<unsigned char>(row_text[3 * i]),
                            static_cast<unsigned char>(row_text[3 * i + 1]),
                            static_cast<unsigned char>(row_text[3 * i + 2])};
          off += !column[(row * kListRowHeight + y) * kRowTextWidth + x].Near(want, 24);
        }
      }
      if (off * 50 <= kRowTextWidth * kRowTextHeight) return true;
    }
    return false;
  };
  EXPECT_TRUE(WaitFor(shown_on_b)) << b_.Log();
  RecordProperty("seconds_until_shown_on_b",
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::steady_clock::now() - uploaded)
                                    .count()));
  Shot(b_, "sign_in_note_from_a");

  // A restarted signs in by itself.
  Stop(&a_);
  Start(&a_);
  Point automatic;
  EXPECT_TRUE(WaitForWindow(a_, 320, 220, &automatic)) << a_.Log();
  Shot(a_, "sign_in_automatic");
  ASSERT_TRUE(WaitFor([&] {
    return CountOccurrences(a_.Log(), "自动登录第1次结果: OperationSuccess") >= 1;
  })) << a_.Log();

  // A signs out from the user menu's "more" child: the guest again, the
  // account's remembered password and session forgotten.
  const auto remembered = [&] {
    return DatabaseRows(a_, kGuestDatabase,
                        "SELECT length(password) || ',' || length(session_id) FROM "
                        "login_histories WHERE username='" + std::string(kAccount) + "'");
  };
  ASSERT_EQ(remembered(), std::vector<std::string>{"32,96"});
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync",
                   "0", "0"});
  }));
  ASSERT_TRUE(Rest(a_, kUserButton));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // Along "more" to its child, then down the child to "退出登录".
  ASSERT_TRUE(Rest(a_, kUserMore));
  ASSERT_TRUE(Rest(a_, {kUserMore.x + 40, kUserMore.y}));
  ASSERT_TRUE(Rest(a_, {kSignOut.x, kUserMore.y}));
  ASSERT_TRUE(Rest(a_, kSignOut));
  Shot(a_, "sign_in_user_more");
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), "游客启动") >= 2; })) << a_.Log();
  Point a_main;
  ASSERT_TRUE(WaitForWindow(a_, 1000, 680, &a_main)) << a_.Log();
  EXPECT_TRUE(WaitToMatch("sign_in_signed_out_user", a_main.x + kUserName.x,
                          a_main.y + kUserName.y, a_.display));
  EXPECT_EQ(remembered(), std::vector<std::string>{"0,0"});
  Shot(a_, "sign_in_signed_out");

  // The stand-in gone, B restarted: three tries, then the login window with
  // the network text and the offline prompt; offline use leaves B's notes.
  ASSERT_TRUE(Service("stop"));
  service_started_ = false;
  Stop(&b_);
  Start(&b_);
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(b_.Log(), "自动登录第3次结果") >= 1; }))
      << b_.Log();
  ASSERT_TRUE(WaitForWindow(b_, 400, 480, &b_login)) << b_.Log();
  Point prompt;
  std::string login_id, prompt_id;
  ASSERT_TRUE(WaitFor([&] { return FindWindow(b_, 380, 190, &prompt, &prompt_id); })) << b_.Log();
  ASSERT_TRUE(FindWindow(b_, 400, 480, &b_login, &login_id));
  const Point yes{prompt.x + kPromptOffline.x, prompt.y + kPromptOffline.y};
  EXPECT_TRUE(WaitFor([&] { return PixelOn(b_, yes) == "59,124,255"; })) << PixelOn(b_, yes);
  // The prompt covers the message line: the line's text is read from the log.
  EXPECT_GE(CountOccurrences(b_.Log(), "登录窗口提示: 网络可能存在问题，请检查网络"), 1);
  Shot(b_, "sign_in_offline_prompt");
  ASSERT_TRUE(ClickAt(b_, prompt, kPromptOffline));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(b_, 400, 480, &b_login); })) << b_.Log();
  EXPECT_FALSE(AccountRows(b_, "SELECT local_note_id FROM user_normal_notes").empty());
  Shot(b_, "sign_in_offline");
}

}  // namespace
}  // namespace zettrapad
