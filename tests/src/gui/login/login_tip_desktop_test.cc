// The login window against the stand-in as scripts/service starts it:
// 登录 with no account shows "账号名不能为空" under the form; the next
// attempt, with an account, takes it away whatever that attempt answers. A
// refused sign-in shows no other window; an accepted one shows the main
// window at once, loading, while the stand-in holds back an answer the
// account's opening waits for; in note-window mode a small window says
// "正在加载…" until the notes show. A certificate the program does not trust is
// said at the first answer, its whole address readable; so is a handshake
// the server refuses when the start signs in by itself, after one try.
#include <string>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"
#include "tests/src/module/client/handshake_refuser.h"

namespace zettrapad {
namespace signin_test {
namespace {

constexpr char kLogin[] = "zettrapad_login_window_id";
constexpr char kLoadingMain[] = "zettrapad_main_window_id";

class LoginTipDesktopTest : public UiSweepFixture<SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }
  // The tip's text, or empty while none shows.
  std::string Tip() {
    const Shown login = WaitForWindow(kLogin);
    const Item* tip = login.Named("label_tip");
    return tip ? tip->text : std::string();
  }
  // 登录 clicked now and then (a click within a second of the last one is
  // not taken) until the sign-in is accepted.
  bool SignInAccepted() {
    int polls = 0;
    return WaitFor([&] {
      if (polls++ % 40 == 0 && !SignedIn(a_)) ClickNamed(kLogin, "btn_login1");
      return SignedIn(a_);
    });
  }
  // Window |key| says "正在加载…" in |label|, drawn, before the account opened.
  void ExpectLoading(const char* key, const char* label, const char* shot) {
    const auto text = [&] {
      const Shown w = WaitForWindow(key);
      const Item* item = w.Named(label);
      return item ? item->text : std::string("(not shown)");
    };
    const bool shown = WaitFor([&] { return text() == "正在加载…"; });
    Shot(a_, shot);
    ASSERT_TRUE(shown) << text() << "\n" << a_.Log();
    EXPECT_TRUE(WaitForDrawn(WaitForWindow(key)));
    EXPECT_EQ(CountOccurrences(a_.Log(), "登录处理完毕"), 0) << "the account opened already";
  }
  // The held answer comes; the account opens.
  void EndTheHeldAnswer() {
    ASSERT_FALSE(Control("/_standin/faults/clear", "{}").empty());
    ASSERT_FALSE(Control("/_standin/faults/end_delays", "{}").empty());
    ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), "登录处理完毕") >= 1; }))
        << a_.Log();
  }
};

TEST_F(LoginTipDesktopTest, TheNextAttemptTakesAwayTheLastOnesTip) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  Start(&a_);
  Point login;
  ASSERT_NO_FATAL_FAILURE(OpenLoginWindow(a_, &login));
  ASSERT_TRUE(ClickNamed(kLogin, "btn_login1"));
  ASSERT_TRUE(WaitFor([&] { return Tip() == "账号名不能为空"; })) << Tip();
  ASSERT_TRUE(ClickAt(a_, login, kAccountEdit));
  ASSERT_TRUE(Type(a_, kAccount));
  ASSERT_TRUE(ClickAt(a_, login, kPasswordEdit));
  ASSERT_TRUE(Type(a_, "wrong-one"));
  // A click within a second of the last one is not taken: clicked again
  // now and then until the attempt goes out.
  // Each click is a try that keeps the program working, so the clicks are
  // counted, not the wait.
  int polls = 0;
  WaitFor([&] {
    if (polls++ % 40 == 0) ClickNamed(kLogin, "btn_login1");
    return Tip().empty() || polls > 200;
  });
  EXPECT_EQ(Tip(), "") << "still under the form";
  Shot(a_, "login_tip_after_the_next_attempt");
}

// The program trusts another authority than the stand-in's.
TEST_F(LoginTipDesktopTest, ARefusedCertificateIsSaidAtOnceWithItsWholeAddress) {
  if (!testsupport::HaveTool("openssl")) GTEST_SKIP() << "openssl is not available";
  const std::string other = a_.root + "/other_ca.pem";
  ASSERT_TRUE(testsupport::RunTool(
      {"sh", "-c",
       "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=other"
       " -days 2 -keyout " +
           a_.root + "/other_ca.key -out " + other + " 2>/dev/null"}));
  const std::string ini = a_.root + "/config/zettrapad/protected.ini";
  ASSERT_TRUE(testsupport::RunTool({"sed", "-i", "s|^ca_file = .*|ca_file = " + other + "|", ini}));
  ASSERT_NE(ReadText(ini).find(other), std::string::npos);
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  Start(&a_);
  Point login;
  ASSERT_NO_FATAL_FAILURE(OpenLoginWindow(a_, &login));
  ASSERT_TRUE(ClickAt(a_, login, kAccountEdit));
  ASSERT_TRUE(Type(a_, kAccount));
  ASSERT_TRUE(ClickAt(a_, login, kPasswordEdit));
  ASSERT_TRUE(Type(a_, kPassword));
  int polls = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (polls++ % 40 == 0) ClickNamed(kLogin, "btn_login1");
    return CountOccurrences(a_.Log(), "登录窗口收到登录结果: CertificateRefused") >= 1;
  })) << a_.Log();
  // One refused exchange: the sign-in asked once and said so.
  EXPECT_EQ(CountOccurrences(a_.Log(), "登录窗口提示: 服务器证书不受信任"), 1) << a_.Log();
  const std::string address = "https://127.0.0.1:" + std::to_string(service_port_);
  const Shown shown = WaitForWindow(kLogin, "label_login_msg1");
  const Item* line = shown.Named("label_login_msg1");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "服务器证书不受信任，已拒绝连接 " + address);
  EXPECT_NE(line->fits, "0") << "the address is cut";
  Shot(a_, "login_certificate_refused");
}

// Signed in with the password remembered, then started again against a
// server that refuses every handshake: the start's own sign-in tries once
// (a passing failure would be tried thrice, fifteen seconds apart) and the
// login window names the whole address.
TEST_F(LoginTipDesktopTest, AHandshakeRefusedAtTheStartsOwnSignInIsSaidAfterOneTry) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  Stop(&a_);
  testing::HandshakeRefuser refuser;
  const std::string address = "https://127.0.0.1:" + std::to_string(refuser.port());
  const std::string ini = a_.root + "/config/zettrapad/protected.ini";
  ASSERT_TRUE(testsupport::RunTool(
      {"sed", "-i", "s|^api_base_address *=.*|api_base_address = " + address + "|", ini}));
  ASSERT_NE(ReadText(ini).find(address), std::string::npos) << ReadText(ini);
  const std::string earlier = a_.Log();
  Start(&a_);
  constexpr char kTried[] = "自动登录第";
  const auto this_run = [&] { return a_.Log().substr(std::min(earlier.size(), a_.Log().size())); };
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(this_run(), kTried) >= 1; })) << this_run();
  std::string said;
  const bool shown = WaitFor([&] {
    const Shown login = WaitForWindow(kLogin, "label_login_msg1");
    const Item* line = login.Named("label_login_msg1");
    said = line ? line->text : "";
    return said == "服务器拒绝了安全连接，未连接 " + address && line->fits != "0";
  });
  Shot(a_, "login_handshake_refused");
  EXPECT_TRUE(shown) << "the login window says \"" << said << "\"\n" << this_run();
  const std::string log = this_run();
  EXPECT_EQ(CountOccurrences(log, kTried), 1) << log;
  // Each refused request met the server once: none was tried again inside.
  EXPECT_EQ(refuser.handshakes(), CountOccurrences(log, "网络请求失败（35）")) << log;
}

TEST_F(LoginTipDesktopTest, AnAcceptedSignInShowsTheMainWindowLoadingAtOnce) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  Start(&a_);
  Point login;
  ASSERT_NO_FATAL_FAILURE(OpenLoginWindow(a_, &login));
  const auto shown_windows = [&] {
    return ToolOutput("DISPLAY=" + a_.display +
                      " xdotool search --onlyvisible --classname zettrapad | sort");
  };
  const std::string before = shown_windows();
  ASSERT_TRUE(ClickAt(a_, login, kAccountEdit));
  ASSERT_TRUE(Type(a_, kAccount));
  ASSERT_TRUE(ClickAt(a_, login, kPasswordEdit));
  ASSERT_TRUE(Type(a_, "wrong-one"));
  int polls = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (polls++ % 40 == 0) ClickNamed(kLogin, "btn_login1");
    return CountOccurrences(a_.Log(), "登录窗口收到登录结果: ") >= 1;
  })) << a_.Log();
  ASSERT_FALSE(SignedIn(a_)) << a_.Log();
  EXPECT_EQ(shown_windows(), before) << "a window for a refused sign-in";

  // The version check after the sign-in out waits; the account opens after it.
  ASSERT_FALSE(Control("/_standin/faults",
                       "{\"kind\":\"delay\",\"path\":\"/api/v1/client_version\","
                       "\"delay_ms\":120000,\"count\":3}")
                   .empty());
  ASSERT_TRUE(ClickAt(a_, login, kPasswordEdit));
  ASSERT_TRUE(On(a_, {"key", "ctrl+a", "BackSpace"}));
  ASSERT_TRUE(Type(a_, kPassword));
  ASSERT_TRUE(SignInAccepted()) << a_.Log();
  // The signed-out guest's window goes; the new one loads, drawn on the screen.
  ASSERT_NO_FATAL_FAILURE(
      ExpectLoading(kLoadingMain, "label_loading", "sign_in_main_window_loading"));

  // Once the answer comes, the same window shows the account.
  ASSERT_NO_FATAL_FAILURE(EndTheHeldAnswer());
  EXPECT_TRUE(WaitFor([&] {
    const Shown filled = WaitForWindow(kLoadingMain);
    return !filled.Named("label_loading") && filled.Named("bb_user");
  }));
  Shot(a_, "sign_in_main_window_filled");
  EXPECT_EQ(WindowsOfSize(a_, 1000, 680).size(), 1u);
}

// The guide, top-most, over the main window, and the login window opened
// over it from the user menu: a refused sign-in keeps the login window over
// the guide, its red line readable (under a window manager, which keeps the
// top-most windows above the others).
TEST_F(LoginTipDesktopTest, ARefusedSignInStaysOverTheGuide) {
  if (!testsupport::HaveTool("openbox")) GTEST_SKIP() << "openbox is not available";
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  ASSERT_TRUE(StartWindowManager());
  Start(&a_);
  Point offline;
  ASSERT_TRUE(SignInDesktopTest::WaitForWindow(a_, 420, 230, &offline)) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, offline, {164, 197}));  // 离线使用
  ASSERT_TRUE(WaitFor([&] {
    On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
    Point main;
    return FindWindow(a_, 1000, 680, &main) && main.x == 0 && main.y == 0;
  })) << a_.Log();
  constexpr char kGuide[] = "zettrapad_use_guide_window_id";
  if (!Find(Look(), kGuide)) {
    ASSERT_TRUE(ClickNamed(kLoadingMain, "bb_user"));
    ASSERT_TRUE(ClickNamed("menu:me_use_guide", "me_use_guide"));
  }
  const Shown shown_guide = WaitForWindow(kGuide);
  ASSERT_FALSE(shown_guide.id.empty()) << a_.Log();
  Point guide;
  std::string guide_id;
  ASSERT_TRUE(FindWindow(a_, shown_guide.w, shown_guide.h, &guide, &guide_id));
  // The user menu's header opens the login window for a guest.
  ASSERT_TRUE(Rest(a_, kUserButton));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Rest(a_, {150 - 20, 100}));
  ASSERT_TRUE(Rest(a_, {150, 100}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point login;
  ASSERT_TRUE(SignInDesktopTest::WaitForWindow(a_, 400, 480, &login)) << a_.Log();
  std::string login_id;
  ASSERT_TRUE(FindWindow(a_, 400, 480, &login, &login_id));
  SignIn(a_, login, "wrong-one");
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), "登录窗口提示: ") >= 1; }))
      << a_.Log();
  std::vector<std::string> stack;
  EXPECT_TRUE(WaitFor([&] {
    stack = Stacking();
    return Place(stack, guide_id) >= 0 && Place(stack, login_id) > Place(stack, guide_id);
  })) << "login "
      << Place(stack, login_id) << ", guide " << Place(stack, guide_id);
  ASSERT_TRUE(FindWindow(a_, 400, 480, &login));
  EXPECT_TRUE(WaitFor([&] { return RedShare(a_, login) > 0.02; })) << "the red line shows";
  Shot(a_, "login_refused_over_the_guide");
}

// Note-window mode: the guest's note windows go at the sign-in and the
// account's come once it opens; meanwhile "正在加载…" shows, drawn.
TEST_F(LoginTipDesktopTest, AnAcceptedSignInInNoteWindowModeSaysItIsLoading) {
  ASSERT_TRUE(nbase::WriteFileAtomically(a_.DataFolder() + "global.ini",
                                         "[base config]\nnote_form_mode = classic\n"));
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  Start(&a_);
  // A first start in this mode may open the guide over everything.
  Point offline;
  ASSERT_TRUE(SignInDesktopTest::WaitForWindow(a_, 420, 230, &offline)) << a_.Log();
  constexpr char kGuide[] = "zettrapad_use_guide_window_id";
  if (Find(Look(), kGuide)) Leave(kGuide);
  Point login;
  ASSERT_NO_FATAL_FAILURE(OpenLoginWindow(a_, &login));
  // With no window manager the keys stay with the note window that had them.
  ASSERT_TRUE(On(a_, {"search", "--onlyvisible", "--name", "^登录$", "windowfocus", "--sync"}));
  // The version check after the sign-in out waits; the account opens after it.
  ASSERT_FALSE(Control("/_standin/faults",
                       "{\"kind\":\"delay\",\"path\":\"/api/v1/client_version\","
                       "\"delay_ms\":120000,\"count\":3}")
                   .empty());
  ASSERT_TRUE(ClickAt(a_, login, kAccountEdit));
  ASSERT_TRUE(Type(a_, kAccount));
  ASSERT_TRUE(ClickAt(a_, login, kPasswordEdit));
  ASSERT_TRUE(Type(a_, kPassword));
  ASSERT_TRUE(SignInAccepted()) << a_.Log();
  constexpr char kLoading[] = "zettrapad_open_progress_window_id";
  ASSERT_NO_FATAL_FAILURE(ExpectLoading(kLoading, "label_title", "sign_in_note_windows_loading"));

  // Once the answer comes, the account's note windows show and it goes.
  ASSERT_NO_FATAL_FAILURE(EndTheHeldAnswer());
  EXPECT_TRUE(WaitFor([&] { return !Find(Look(), kLoading); }));
  EXPECT_TRUE(WaitFor([&] {
    for (const Shown& w : Look()) {
      if (w.kind == "zettrapad_window_class_name" && w.id != kLoading && !w.items.empty()) {
        return true;
      }
    }
    return false;
  }));
  Shot(a_, "sign_in_note_windows_filled");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
