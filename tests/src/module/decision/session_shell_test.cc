// What runs around a session: the tray icon's slots and menu, the proxy and
// its test request, the probes after a resume, the auto-start entry and the
// once-only compaction of an account's database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "kit/base/time.h"
#include "platform/launch/default_app_launcher.h"
#include "platform/tray/status_icon.h"
#include "src/config/global_config.h"
#include "src/module/client/api_client.h"
#include "src/module/decision/account_managers.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/push/push_manager.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

// Stands in for the platform's icon and keeps the last picture and tip it was given. The shown
// flag is open to the tests, so one can clear it to act as a tray that no longer shows an icon
// TrayIcon has added.
class FakeStatusIcon : public platform::StatusIcon {
 public:
  bool SetIcon(const std::string& png, const std::u16string& tip) override {
    shown = true;
    last_png = png;
    last_tip = tip;
    return true;
  }
  void Remove() override { shown = false; }
  bool IsShown() const override { return shown; }
  // Kept so that Press can send mouse messages the way a tray would. The parameter hides the
  // member of the same name, hence the this pointer.
  void SetEventHandler(EventHandler handler) override { this->handler = std::move(handler); }

  bool shown = false;
  std::string last_png;
  std::u16string last_tip;
  EventHandler handler;
};

// Keeps the text of each balloon and drops the title, so the length of texts is the number of
// balloons shown.
class FakeBalloons : public platform::BalloonNotifier {
 public:
  bool Show(const std::u16string&, const std::u16string& text) override {
    texts.push_back(text);
    return true;
  }
  std::vector<std::u16string> texts;
};

// Records addresses instead of opening them. The lock is there because the menu test has them
// opened from the misc worker thread.
class RecordingOpener : public platform::UriOpener {
 public:
  bool Open(const std::string& uri) override {
    std::lock_guard<std::mutex> lock(mutex);
    uris.push_back(uri);
    return true;
  }
  std::mutex mutex;
  std::vector<std::string> uris;
};

class SessionShellTest : public BusinessCoreTest {
 protected:
  // The fakes go in before a test opens an account, so the icon is added to them and not to a real
  // tray. The manual clock lets a test pass the waits between probes with Advance.
  void SetUp() override {
    BusinessCoreTest::SetUp();
    UseManualClock();
    RegisterAccountManagers();
    TrayIcon::GetInstance().SetPlatform(&icon_, &balloons_, "/share/zettrapad.png");
    ASSERT_TRUE(server().SeedUser(kUser, "13900000001", "x", "nick"));
  }
  // The order matters: the session ends first, then the icon is deleted while the fake is still
  // attached, and then TrayIcon lets go of the fakes, which die with the fixture. The proxy is
  // cleared because ApiClient is shared by the whole program and would carry it into the next
  // test.
  void TearDown() override {
    EndSession(3, 1'000'000);
    TrayIcon::GetInstance().DeleteTrayIcon();
    TrayIcon::GetInstance().SetPlatform(nullptr, nullptr, {});
    ApiClient::GetInstance().SetProxyUri({});
    BusinessCoreTest::TearDown();
  }

  DecisionManager& decision() { return DecisionManager::GetInstance(); }
  DecisionManagerForMisc& misc() { return DecisionManagerForMisc::GetInstance(); }

  void Run() { RunRounds(1, 1'000'000); }
  // The account open and its session live.
  void SignIn() {
    // The session is seeded on the test server and its id put into the runtime by hand, with guest
    // cleared. The account data must open first; the resume test needs this state because a guest
    // gets no probe.
    const std::u16string session = nbase::Utf8ToWide(server().SeedSession(kUser));
    ASSERT_TRUE(decision().OpenAccountData(kUser16, u"13900000001"));
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
      s->guest = false;
      s->session_id = session;
    });
  }
  // Counts exact matches of the path since the log was last cleared; each comparison adds 0 or 1.
  int Requests(const std::string& path) {
    int n = 0;
    for (const auto& logged : server().RequestLog()) n += logged.path == path;
    return n;
  }
  // Calls the handler that TrayIcon registered, so the platform must be set by then. The point 40,
  // 700 comes back in the event of the tray menu, which shows that the position is passed on.
  void Press(int message) {
    icon_.handler(message, 40, 700);
    Settle(1);
  }

  FakeStatusIcon icon_;
  FakeBalloons balloons_;
};

// Lengths are in UTF-16 units, where the emoji takes two. After 126 letters it fills the 127th and
// 128th unit, so a limit of 127 would keep half of it and the text ends at 126. After 125 letters
// it ends on the 127th and stays. The balloon does the same at 255.
TEST_F(SessionShellTest, TheTipAndTheBalloonAreCutBetweenCharacters) {
  const std::u16string emoji = u"\U0001F600";  // two units
  const struct {
    size_t before;  // units ahead of the emoji
    size_t limit;
    size_t kept;
  } cases[] = {
      {126, 127, 126},  // the emoji would be split: it goes whole
      {125, 127, 127},  // it ends on the limit: it stays
      {254, 255, 254},
      {253, 255, 255},
  };
  TrayIcon& tray = TrayIcon::GetInstance();
  for (const auto& c : cases) {
    const std::u16string text = std::u16string(c.before, u'a') + emoji + u"tail";
    balloons_.texts.clear();
    // The limit picks the path: rows with the tip's limit set a tip without a balloon, the others
    // a short tip and the long text as the balloon.
    if (c.limit == TrayIcon::kMaxTipLength) {
      tray.SetTrayIcon(text, u"");
      EXPECT_EQ(icon_.last_tip.size(), c.kept) << c.before;
      EXPECT_EQ(icon_.last_tip, text.substr(0, c.kept)) << c.before;
    } else {
      tray.SetTrayIcon(u"ZettraPad", text);
      ASSERT_EQ(balloons_.texts.size(), 1u);
      EXPECT_EQ(balloons_.texts[0], text.substr(0, c.kept)) << c.before;
    }
  }
  // A text under the limit comes through whole, emoji included.
  tray.SetTrayIcon(u"短" + emoji, u"");
  EXPECT_EQ(icon_.last_tip, u"短" + emoji);
}

TEST_F(SessionShellTest, TheTraySlotsWaitForTheSessionAndThenOpenWindowsAndTheMenu) {
  decision().OpenGuestAccount();
  Run();
  ASSERT_TRUE(icon_.shown);
  EXPECT_EQ(icon_.last_tip, u"ZettraPad");
  EXPECT_EQ(icon_.last_png, "/share/zettrapad.png");
  decision().BringUpSession();  // a second shell adds no second icon
  decision().Logout({});
  Run();
  // Events from opening and logging out are dropped, so what follows comes from the presses alone.
  events_.clear();

  using platform::kTrayLeftButtonDoubleClick;
  using platform::kTrayLeftButtonUp;
  using platform::kTrayRightButtonDown;
  using platform::kTrayRightButtonUp;
  for (int message :
       {kTrayLeftButtonUp, kTrayLeftButtonDoubleClick, kTrayRightButtonUp, kTrayRightButtonDown}) {
    Press(message);
  }
  // A double click of the right button adds nothing: five presses give four notices, here while no
  // account is open and below, where it opens no menu either.
  Press(platform::kTrayRightButtonDoubleClick);
  const std::string loading = "balloon 数据加载中，请稍等";
  EXPECT_EQ(events_, (std::vector<std::string>{loading, loading, loading, loading}));
  EXPECT_EQ(balloons_.texts.size(), 4u);

  decision().OpenGuestAccount();
  Run();
  events_.clear();
  for (int message :
       {kTrayLeftButtonUp, kTrayLeftButtonDoubleClick, kTrayRightButtonDown, kTrayRightButtonUp}) {
    Press(message);
  }
  Press(platform::kTrayRightButtonDoubleClick);
  // Pressing and releasing the right button are two messages but open one menu, whereas without a
  // session each of them brought its own notice.
  EXPECT_EQ(events_,
            (std::vector<std::string>{"main or notes", "main or notes", "tray menu 40,700"}));
}

// Runs the choices as a guest and compares the events of each. An empty event means that no window
// was asked for; two of the choices open a web page, which shows in the opener and not in events_.
TEST_F(SessionShellTest, EachTrayMenuChoiceDoesItsOwnThing) {
  RecordingOpener opener;
  platform::SetUriOpenerForTesting(&opener);
  // The pages are opened on this worker, so it must be running before the first choice is made.
  nbase::NumberedThread misc_thread(kGlobalMiscThreadNumber, "misc");
  misc_thread.Start();
  decision().OpenGuestAccount();
  Run();
  const struct {
    int choice;
    std::string event;
  } cases[] = {
      {0, "window zettrapad_login_window_id"},
      {2, "window zettrapad_notice_center_window_id"},
      {3, "window zettrapad_note_manage_window_id"},
      {4, "window zettrapad_note_share_manage_window_id"},
      {5, "window zettrapad_recycle_window_id"},
      {6, "use guide"},
      {9, "window zettrapad_setting_window_id login_devices"},
      {10, "window zettrapad_update_window_id"},
      {11, "window zettrapad_aboutme_window_id"},
      {12, "window zettrapad_setting_window_id opt_contact_us"},
      {13, "window zettrapad_setting_window_id"},
      {7, ""},
      {8, ""},
      {14, ""},  // the guest's logout does nothing
      {99, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    events_.clear();
    decision().OnTrayMenuItem(c.choice);
    Settle(1);
    EXPECT_EQ(events_,
              c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});
  }
  // Waits for the posted openings before the worker stops and the opener is taken away. The opener
  // is a local of this test, so a task running later would use a dead object.
  ASSERT_TRUE(testing::DrainThread(kGlobalMiscThreadNumber));
  misc_thread.Stop();
  platform::SetUriOpenerForTesting(nullptr);
  ASSERT_EQ(opener.uris.size(), 2u);
  EXPECT_NE(opener.uris[0].find("/userHelpAll.html"), std::string::npos);
  EXPECT_NE(opener.uris[1].find("/downloadCenter.html"), std::string::npos);
}

TEST_F(SessionShellTest, ATrayNoticeIsCutTo255CharactersAndNeedsTheIcon) {
  // A notice without an icon is dropped, not kept for later: the single text found after the icon
  // is up is the long one.
  decision().ShowTrayBalloon(u"before the icon");
  EXPECT_TRUE(balloons_.texts.empty());
  decision().OpenGuestAccount();
  Run();
  decision().ShowTrayBalloon(std::u16string(300, u'长'));
  ASSERT_EQ(balloons_.texts.size(), 1u);
  EXPECT_EQ(balloons_.texts[0], std::u16string(255, u'长'));
}

// Seen, so a text may tell the user to click it, only while added and shown
// by the platform (a tray has docked it).
TEST_F(SessionShellTest, TheIconIsSeenOnlyWhileAddedAndShownByATray) {
  TrayIcon& tray = TrayIcon::GetInstance();
  EXPECT_FALSE(tray.IsSeen());
  decision().OpenGuestAccount();
  Run();
  EXPECT_TRUE(tray.IsSeen());
  // Clears the platform's side only. TrayIcon still counts the icon as added, so this shows that
  // IsSeen asks for both.
  icon_.shown = false;
  EXPECT_FALSE(tray.IsSeen());
}

// A new proxy must pass the format checks and then a test request; if either fails, the one set
// before stays in use. A port of six digits or with a letter or a space fails the format, while
// 65536 fits the pattern although the highest port is 65535, and fails later.
TEST_F(SessionShellTest, AProxyIsCheckedAndAFailedOneGivesWayToThePrevious) {
  const std::string previous = "http://10.0.0.1:3128";
  const struct {
    bool on;
    std::u16string address;
    std::u16string port;
    bool ok;
    std::string message;  // empty: the request's own message
    std::string proxy;
  } cases[] = {
      {false, u"", u"", true, "", ""},
      {true, u"  ", u"80", false, "地址格式错误", previous},
      {true, u"127.0.0.1", u" 80", false, "端口格式错误", previous},
      {true, u"127.0.0.1", u"", false, "端口格式错误", previous},
      {true, u"127.0.0.1", u"123456", false, "端口格式错误", previous},
      {true, u"127.0.0.1", u"8a", false, "端口格式错误", previous},
      {true, u"127.0.0.1", u"65536", false, "*", previous},  // the pattern passes
      {true, u" 127.0.0.1 ", u"1", false, "*", previous},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.address) + ":" + Text(c.port));
    // Starting each row from a known proxy tells a restored one from one that was never set.
    // Switching the proxy off must clear it.
    ApiClient::GetInstance().SetProxyUri(previous);
    std::vector<std::string> answers;
    decision().SetProxy(
        c.on, c.address, c.port,
        {[&](bool ok, const std::u16string& message) {
           answers.push_back((ok ? "ok " : "failed ") + Text(message));
         },
         [&](bool ok, const std::u16string&) { answers.push_back(ok ? "ok" : "failed"); }});
    Settle();
    // Both callbacks must run once in each row, the one with the message first, also when the
    // format is refused and no request is made.
    ASSERT_EQ(answers.size(), 2u);
    // A star marks a failure whose wording is not fixed, so only the start of the answer is
    // compared.
    if (c.message == "*") {
      EXPECT_EQ(answers[0].rfind("failed", 0), 0u);
    } else {
      EXPECT_EQ(answers[0], (c.ok ? "ok " : "failed ") + c.message);
    }
    EXPECT_EQ(answers[1], c.ok ? "ok" : "failed");
    EXPECT_EQ(ApiClient::GetInstance().proxy_uri(), c.proxy);
  }
}

TEST_F(SessionShellTest, AResumeProbesTheServiceThenReconnectsPush) {
  misc().WatchPowerResume();
  // The guest: nothing.
  decision().OpenGuestAccount();
  Run();
  server().ClearRequestLog();
  misc().OnPowerMessage(536, 18, 0);
  // One second more than the wait before the first probe, so a probe for the guest would have
  // shown in the log.
  clock_.Advance(nbase::TimeDelta::FromSeconds(6));
  Run();
  EXPECT_EQ(Requests("/api/v1/contact_us"), 0);

  const struct {
    const char* name;
    int failures;
    int probes;
    bool reconnected;
  } cases[] = {
      {"first probe answers", 0, 1, true},
      {"second probe answers", 1, 2, true},
      {"three failures end it", 3, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn();
    // Push is stopped by hand, so finding it running at the end of the row means that the resume
    // started it.
    PushManager::GetInstance().Stop();
    server().ClearRequestLog();
    if (c.failures > 0) {
      standin::Fault fault;
      fault.path = "/api/v1/contact_us";
      // The first so many requests to this path fail. With one failure the second probe answers
      // and push reconnects; with three, no probe answers and push stays stopped.
      fault.count = c.failures;
      server().AddFault(fault);
    }
    // These messages differ from the real one in the first or the second number and must start no
    // probes of their own, which would raise the count checked below.
    for (int other : {4, 7}) misc().OnPowerMessage(536, other, 0);
    misc().OnPowerMessage(535, 18, 0);
    misc().OnPowerMessage(536, 18, 0);
    Run();
    EXPECT_EQ(Requests("/api/v1/contact_us"), 0) << "the first probe waits five seconds";
    clock_.Advance(nbase::TimeDelta::FromSeconds(5));
    Run();
    // Three more minutes leave room for the repeats, and for a fourth probe to show if three
    // failures did not end the round.
    for (int minute = 0; minute < 3; ++minute) {
      clock_.Advance(nbase::TimeDelta::FromSeconds(60));
      Run();
    }
    EXPECT_EQ(Requests("/api/v1/contact_us"), c.probes);
    EXPECT_EQ(!PushManager::GetInstance().IsStopped(), c.reconnected);
    decision().Logout({});
    Run();
    server().ClearFaults();
  }

  // Logged out before the probe answers: no reconnection.
  SignIn();
  PushManager::GetInstance().Stop();
  // The wait for the first probe is already running when the logout comes. When the clock passes
  // it, push must stay stopped, since the session it was meant for is gone.
  misc().OnPowerMessage(536, 18, 0);
  decision().Logout({});
  Run();
  clock_.Advance(nbase::TimeDelta::FromSeconds(5));
  Run();
  EXPECT_TRUE(PushManager::GetInstance().IsStopped());
}

TEST_F(SessionShellTest, TheAutoStartEntryNamesTheQuotedProgram) {
  const std::string folder = dir_.path() + "/autostart/";
  const std::string long_path = "/opt/" + std::string(200, 'p') + "/zettrapad";
  const struct {
    std::string program;
    std::string exec_line;
  } cases[] = {
      {"/opt/zettrapad/bin/zettrapad", "Exec=\"/opt/zettrapad/bin/zettrapad\""},
      {long_path, "Exec=\"" + long_path + "\""},
      // Exec quoting first, then the value's own escapes double each backslash.
      {"/home/a b/$x\"`\\/zettrapad", "Exec=\"/home/a b/\\\\$x\\\\\"\\\\`\\\\\\\\/zettrapad\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    // Points the entry at the test's own folder, so the real auto-start folder of the user is left
    // alone.
    misc().SetAutoRunPathsForTesting(folder, c.program);
    EXPECT_FALSE(misc().IsAutoRunSet());
    ASSERT_TRUE(misc().SetAutoRun(true));
    EXPECT_TRUE(misc().IsAutoRunSet());
    std::ifstream file(folder + "zettrapad.desktop");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    // The line breaks on both sides make this a match of the whole line, so a longer path or
    // trailing arguments would fail. In the last row the single backslash of the path becomes two
    // by quoting and four by the value's escapes.
    EXPECT_NE(text.find("\n" + c.exec_line + "\n"), std::string::npos) << text;
    ASSERT_TRUE(misc().SetAutoRun(false));
    EXPECT_FALSE(misc().IsAutoRunSet());
  }
  // Another letter case is another program.
  misc().SetAutoRunPathsForTesting(folder, "/opt/ZettraPad");
  ASSERT_TRUE(misc().SetAutoRun(true));
  // The entry on disk still names the other spelling, so IsAutoRunSet has to compare the program
  // and not just find the file.
  misc().SetAutoRunPathsForTesting(folder, "/opt/zettrapad");
  EXPECT_FALSE(misc().IsAutoRunSet());

  // A registered entry corrects a global.ini that says "off".
  misc().SetAutoRunPathsForTesting(folder, "/opt/zettrapad");
  ASSERT_TRUE(misc().SetAutoRun(true));
  const std::u16string global = nbase::Utf8ToWide(GetAppInfo().data_folder + "global.ini");
  ASSERT_TRUE(GlobalConfig::GetInstance().Load(global));
  // The file now says off while the entry exists. Opening the account has to settle the difference
  // in favour of the entry.
  GlobalConfig::GetInstance().SetAutoRunSwitch(false);
  decision().OpenGuestAccount();
  Run();
  // A second object reads the file again, so the check sees what was saved and not what the shared
  // config holds in memory.
  GlobalConfig reread;
  ASSERT_TRUE(reread.Load(global));
  EXPECT_EQ(reread.auto_run, u"on");
}

TEST_F(SessionShellTest, AnAccountDatabaseIsSlimmedOnce) {
  const std::string records = GetAppInfo().data_folder + "slimed_records.txt";
  misc().SlimAccountDatabaseOnce(kUser16);  // no database: nothing recorded
  EXPECT_FALSE(std::filesystem::exists(records));
  {
    // The block creates the database file and closes it again at its end, before the compaction
    // has to work on it.
    auto db = std::make_unique<DataDB>(options_);
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db->Open(nbase::Utf8ToWide(MakeAccountDatabasePath(kUser16)), &code, &message));
  }
  EXPECT_FALSE(misc().IsAccountSlimmed(kUser16));
  misc().SlimAccountDatabaseOnce(kUser16);
  // The repeated call must leave the records alone: the file is compared whole below and holds the
  // account on one line.
  misc().SlimAccountDatabaseOnce(kUser16);
  EXPECT_TRUE(misc().IsAccountSlimmed(kUser16));
  std::ifstream file(records);
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(text, kUser + "\n");
  // The record counts for its own account and not for others.
  EXPECT_FALSE(misc().IsAccountSlimmed(kGuest));
}

}  // namespace
}  // namespace zettrapad::test
