// The start-up chain against the stand-in: the first run, the guest, the
// device check of the last account and what follows it (automatic login or
// the login window), a forced update, missing companion files, the migrated
// login switches and the hourly ping.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/time.h"
#include "platform/launch/default_app_launcher.h"
#include "service/endpoints/account_endpoints.h"
#include "service/standin_state.h"
#include "src/config/global_config.h"
#include "src/module/data/calendar_data/holidays.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/remind/remind_manager.h"
#include "src/runtime/account_database_files.h"
#include "src/tool/password_cipher.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/time_ranges.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

using Login = DecisionManagerForLogin;

class StartupTest : public BusinessCoreTest {
 protected:
  void SetUp() override {
    BusinessCoreTest::SetUp();
    PrepareStart();
    ASSERT_TRUE(
        server().SeedUser(kUser, "13900000001", Text(EncryptPasswordDigest(u"pw")), "nick"));
  }
  void TearDown() override {
    EndSession(4, 600'000);
    BusinessCoreTest::TearDown();
  }

  void Run() { RunRounds(4, 600'000); }
  void Start() {
    DecisionManager::GetInstance().Start();
    Run();
  }
  // As the program starts: the guest file is checked and opened on the
  // database thread while this one makes the first window. |meanwhile| runs
  // on this thread just after Start, the database thread's opens held back
  // a little so that they come after it has begun.
  // |ahead|: the opens begun first, as the program begins them once the
  // folders are there (BeginGuestOpensAhead).
  void StartWithDatabaseThread(const std::function<void()>& meanwhile = {}, bool ahead = false) {
    nbase::NumberedThread database(kDatabaseThreadNumber, "database");
    database.Start();
    if (ahead) DecisionManager::GetInstance().BeginGuestOpensAhead();
    std::promise<void> release;
    std::thread releaser;
    if (meanwhile) {
      nbase::PostTaskToThread(kDatabaseThreadNumber,
                              [held = release.get_future().share()] { held.wait(); });
    }
    DecisionManager::GetInstance().Start();
    if (meanwhile) {
      releaser = std::thread([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
      });
      meanwhile();
      releaser.join();
    }
    for (int i = 0; i < 3; ++i) {
      Run();
      ASSERT_TRUE(testing::DrainThread(kDatabaseThreadNumber));
    }
    Run();
    database.Stop();
  }
  std::string GuestPath() const { return MakeAccountDatabasePath(kGuest); }

  int Requests(const std::string& path) {
    int n = 0;
    for (const auto& logged : server().RequestLog()) n += logged.path == path;
    return n;
  }

  // The account was used on this machine: its login is remembered (or not)
  // as |login_way| and the guest database names it as the last account.
  void RememberLastAccount(const std::u16string& login_way, bool remember) {
    auto guest = OpenGuest();
    LoginHistoryRecord history;
    history.user_id = kUser16;
    history.username = u"13900000001";
    history.login_way = login_way;
    history.remember_password = remember ? u"on" : u"off";
    history.password = remember ? EncryptLoginPassword(u"pw") : u"";
    ASSERT_TRUE(guest->SaveLoginHistory(history));
    ASSERT_TRUE(guest->SetLastLoginedUserId(kUser16));
  }
  // An open session of the account for this machine, as a login leaves it.
  std::string LogInOnService() {
    std::string session;
    Login::GetInstance().PasswordLogin(
        {[&](bool ok, const std::u16string& msg, const Login::LoginNetworkResultInfoType& r) {
          ASSERT_TRUE(ok) << Text(msg);
          session = Text(r.user.session_id);
        }},
        {u"13900000001", u"pw", true, false, false});
    Settle();
    return session;
  }
  void SetAutoLogin(bool on) {
    const std::string path = GetAppInfo().data_folder + "global.ini";
    std::ofstream(path) << "[base config]\nauto_login = " << (on ? "on" : "off")
                        << "\nauto_run = off\n";
  }
};

TEST_F(StartupTest, AFirstRunMakesTheGuestWithoutADeviceCheck) {
  Start();
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kGuest);
  EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_TRUE(TrayIcon::GetInstance().is_added());
  EXPECT_EQ(Requests("/api/v1/verify_device"), 0);
  EXPECT_TRUE(Saw("use guide"));
  EXPECT_FALSE(Saw("offline")) << "a first run has no guest data to offer";
  EXPECT_GE(Requests("/api/v1/client_version"), 1);
  EXPECT_TRUE(Saw("start windows"));
}

// The guest's file opens without its search tables, which are made behind the
// start windows.
TEST_F(StartupTest, TheSearchTablesAreMadeBehindTheStartWindows) {
  DataDB& db = Runtime::GetInstance().data_db();
  bool pending_at_windows = false;
  hooks_.on_start_windows = [&] { pending_at_windows = db.IsSearchUpkeepPending(); };
  Start();
  EXPECT_TRUE(pending_at_windows);
  EXPECT_FALSE(db.IsSearchUpkeepPending());
  int64_t tables = 0;
  ASSERT_TRUE(db.ReadRow("SELECT count(*) FROM sqlite_master WHERE name LIKE 'search%'", {},
                         [&](const ndb::SQLiteStatement& row) { tables = row.GetInt64Field(0); },
                         {}));
  EXPECT_GT(tables, 0);
}

// The start with a database thread, the opens begun by the start or before it
// (as the program begins them once the folders are there): the same start.
class StartupOnADatabaseThreadTest : public StartupTest,
                                     public ::testing::WithParamInterface<bool> {
 protected:
  bool ahead() const { return GetParam(); }
};

// A first run with a database thread makes its guest as without one.
TEST_P(StartupOnADatabaseThreadTest, AFirstRunMakesTheGuest) {
  StartWithDatabaseThread({}, ahead());
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kGuest);
  EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_TRUE(Saw("start windows"));
  EXPECT_FALSE(Saw("offline")) << "a first run has no guest data to offer";
  EXPECT_TRUE(std::filesystem::exists(GuestPath()));
  EXPECT_TRUE(Runtime::GetInstance().data_db().db().IsOpen());
  EXPECT_GE(Requests("/api/v1/ping"), 1) << "sent behind the start windows";
}

// A first run's guest file is made on the database thread, and it is a new
// guest's unless something read the guest's data before the guest was chosen
// (a global.ini without the login switches makes the migration read the last
// account, which makes the file): that start offers offline use, with the
// database thread or without it.
struct FirstRunCase {
  bool database_thread;
  bool read_before_choice;
};
class FirstRunTest : public StartupTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTest, OffersOfflineUseOnlyAfterAReadBeforeTheGuestIsChosen) {
  if (GetParam().read_before_choice) {
    std::ofstream(GetAppInfo().data_folder + "global.ini")
        << "[base config]\nnote_form_mode = pro\n";
  }
  if (GetParam().database_thread) {
    StartWithDatabaseThread();
  } else {
    Start();
  }
  EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kGuest);
  EXPECT_TRUE(std::filesystem::exists(GuestPath()));
  EXPECT_EQ(Saw("offline"), GetParam().read_before_choice);
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstRunTest,
                         ::testing::Values(FirstRunCase{false, false}, FirstRunCase{false, true},
                                           FirstRunCase{true, false}, FirstRunCase{true, true}));

// A first run that ends at the companion check leaves no guest file that the
// database thread made ahead: the next start is a first run still.
TEST_F(StartupTest, AFirstRunEndedBeforeTheGuestIsChosenLeavesNoGuestFile) {
  DecisionManager::GetInstance().SetCompanionFilesForTesting({dir_.path() + "/missing"});
  StartWithDatabaseThread();
  EXPECT_FALSE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen());
  EXPECT_FALSE(std::filesystem::exists(GuestPath()));
}

// A note saved before a used start is there and found once the guest file
// was opened on the database thread, and this thread uses the connection it
// took over (a debug build stops on a connection used off its thread).
TEST_P(StartupOnADatabaseThreadTest, AUsedStartOpensTheGuestFile) {
  {
    auto guest = OpenGuest();
    UserNormalNoteNewDetails note;
    note.local_note_id = u"kept-note";
    note.title = u"留下的笔记";
    note.content = u"written before the start";
    ASSERT_TRUE(guest->UserNormalNoteNew(note, kGuest));
  }
  StartWithDatabaseThread({}, ahead());
  EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_TRUE(Saw("start windows"));
  EXPECT_TRUE(Saw("offline")) << "the guest has data";
  DataDB& db = Runtime::GetInstance().data_db();
  UserNormalNoteRecord kept;
  EXPECT_TRUE(db.GetUserNormalNote(u"kept-note", &kept, false));
  std::vector<SearchHitRecord> hits;
  ASSERT_TRUE(db.SearchAllNotes(u"留下", false, &hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].note.note.local_note_id, u"kept-note");
}

INSTANTIATE_TEST_SUITE_P(BegunByTheStartOrBefore, StartupOnADatabaseThreadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OpensBegunBefore" : "OpensBegunByTheStart";
                         });

// What this thread reaches of the session's database while the database
// thread opens the guest file waits for the open and finds it done, the
// connection this thread's (a debug build stops on one used off its thread).
TEST_F(StartupTest, WhatTheStartReadsDuringTheOpensOnTheDatabaseThreadWaitsForThem) {
  OpenGuest();
  StartWithDatabaseThread([] {
    EXPECT_TRUE(Runtime::GetInstance().data_db().db().IsOpen()) << "the guest file opened ahead";
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    EXPECT_EQ(guard.db(), &Runtime::GetInstance().data_db()) << "no second connection";
  });
  EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_TRUE(Saw("start windows"));
}

// The display can go away while the start makes its hidden power window, the
// guest file's opens still queued: that quit stops the workers from inside
// the start, and the opens dropped unrun must return the database, or the
// quit's close of it waits for ever.
TEST_F(StartupTest, OpensDroppedUnrunDuringTheStartReturnTheDatabase) {
  struct DisplayGoesHooks : RecordingDecisionHooks {
    using RecordingDecisionHooks::RecordingDecisionHooks;
    bool CreatePowerNotifyWindow(PowerMessageCallback) override {
      if (during) during();
      return false;
    }
    std::function<void()> during;
  } hooks(&events_);
  SetDecisionWindowHooks(&hooks);
  DecisionManagerForMisc::GetInstance().ForgetPowerWatchForTesting();
  nbase::NumberedThread database(kDatabaseThreadNumber, "database");
  database.Start();
  std::promise<void> release;
  nbase::PostTaskToThread(kDatabaseThreadNumber,
                          [held = release.get_future().share()] { held.wait(); });
  bool reached = false;
  bool lent_after_stop = true;
  hooks.during = [&] {
    reached = true;
    EXPECT_TRUE(Runtime::GetInstance().IsDataDBLent()) << "the opens are still queued";
    // As the display-lost quit stops the workers: the opens never run.
    database.message_loop()->Quit();
    release.set_value();
    database.Stop();
    lent_after_stop = Runtime::GetInstance().IsDataDBLent();
  };
  DecisionManager::GetInstance().Start();
  SetDecisionWindowHooks(&hooks_);
  ASSERT_TRUE(reached);
  EXPECT_FALSE(lent_after_stop);
  EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen()) << "the opens never ran";
}

// A used start shows its windows with the stored days; newer ones are asked
// for behind them and refresh the calendar when they come.
TEST_F(StartupTest, TheStartWindowsDoNotWaitForTheHolidays) {
  OpenGuest();
  {
    auto lock = server().state().Lock();
    server().state().Exec(
        "CREATE TABLE IF NOT EXISTS calendar_days(solar_date TEXT PRIMARY KEY, "
        "holiday_name TEXT, term_name TEXT, day_type TEXT)");
    server().state().Exec("INSERT INTO calendar_days VALUES('2099-01-01', '元旦', '', 'holiday')");
  }
  Start();
  const auto windows = std::find(events_.begin(), events_.end(), "start windows");
  const auto days = std::find(events_.begin(), events_.end(), "calendar days");
  ASSERT_NE(days, events_.end());
  EXPECT_LT(windows, days);
  EXPECT_EQ(Requests("/api/v1/calendar"), 1);
  HolidayRecord holiday;
  EXPECT_TRUE(FindHoliday({2099, 1, 1}, &holiday));
}

// Neither the hidden window (its hot keys and screen watch are round trips to
// the display) nor the reminders' first check is something the start windows
// wait for: both are queued behind them.
std::vector<std::string>* g_startup_events = nullptr;
TEST_F(StartupTest, TheBackgroundWindowAndTheFirstReminderCheckComeBehindTheStartWindows) {
  OpenGuest();
  g_startup_events = &events_;
  SetRemindTickObserver([](int64_t) -> int64_t {
    if (g_startup_events) g_startup_events->push_back("reminder tick");
    return 0;
  });
  Start();
  SetRemindTickObserver(nullptr);
  g_startup_events = nullptr;
  const auto windows = std::find(events_.begin(), events_.end(), "start windows");
  const auto background = std::find(events_.begin(), events_.end(), "background window");
  const auto tick = std::find(events_.begin(), events_.end(), "reminder tick");
  ASSERT_NE(windows, events_.end());
  ASSERT_NE(background, events_.end()) << "the session still makes its hidden window";
  ASSERT_NE(tick, events_.end()) << "the reminders still start";
  EXPECT_LT(windows, background);
  EXPECT_LT(windows, tick);
}

TEST_F(StartupTest, TheGuestWithoutALastAccountOffersOfflineUseUnlessSilenced) {
  OpenGuest();  // the guest has data
  Start();
  EXPECT_TRUE(Saw("offline"));
  EXPECT_EQ(Requests("/api/v1/verify_device"), 0);

  // Silenced for five days: to the last second of the fifth day from today.
  auto& misc = DecisionManagerForMisc::GetInstance();
  misc.SetPromptIgnoreDaysForAccount(kGuest, u"local_offline_use", 5);
  EXPECT_TRUE(misc.IsPromptIgnoredForAccount(kGuest, u"local_offline_use"));
  int64_t ignore_at = 0;
  ASSERT_TRUE(Runtime::GetInstance().data_db().ReadRow(
      "SELECT ignore_at FROM prompt_short_term_ignore WHERE type='local_offline_use'", {},
      [&](const ndb::SQLiteStatement& row) { ignore_at = row.GetInt64Field(0); }, {}));
  EXPECT_EQ(ignore_at, GetTodayStartSeconds() + 5 * 86'400 - 1);
  misc.SetPromptIgnoreDaysForAccount(kGuest, u"local_offline_use", 0);
  EXPECT_FALSE(misc.IsPromptIgnoredForAccount(kGuest, u"local_offline_use"));
  misc.SetPromptIgnoreDaysForAccount(kGuest, u"no_such_prompt", 5);
  EXPECT_FALSE(misc.IsPromptIgnoredForAccount(kGuest, u"no_such_prompt"));
}

TEST_F(StartupTest, ASilencedOfflinePromptStaysClosed) {
  {
    auto guest = OpenGuest();
    DecisionManagerForMisc::SetPromptIgnoreDays(u"local_offline_use", *guest, 5);
  }
  Start();
  EXPECT_FALSE(Saw("offline"));
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kGuest);
}

TEST_F(StartupTest, TheDeviceCheckDecidesWhetherTheLastAccountOpens) {
  const struct {
    const char* name;
    bool open_session;      // a login of this machine is still open
    bool password_changed;  // the password changed after it
    bool accepted;
    bool secrets_kept;
  } cases[] = {
      {"operation success", true, false, true, true},
      {"outdated, password kept", false, false, true, true},
      {"outdated, password changed", false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RememberLastAccount(u"password", true);
    const std::string session = LogInOnService();
    if (!c.open_session) {
      server().state().SetSessionState(session, standin::SessionState::kExpired);
    }
    if (c.password_changed) {
      auto lock = server().state().Lock();
      server().state().Exec("UPDATE accounts SET password_changed_at=? WHERE user_id=?",
                            {server().Now() + 10, kUser});
    }
    SetAutoLogin(false);
    events_.clear();
    Start();
    EXPECT_EQ(Runtime::GetInstance().GetAccountId(), c.accepted ? kUser16 : kGuest);
    EXPECT_EQ(Saw("login window"), c.accepted);
    EXPECT_EQ(Saw("login window history 00"), !c.accepted);
    LoginHistoryRecord history;
    ASSERT_TRUE(DecisionManagerForPublicData::GetInstance().GetLoginHistory(kUser16, &history));
    EXPECT_EQ(!history.password.empty(), c.secrets_kept);
    DecisionManager::GetInstance().Logout({});
    Run();
    auto lock = server().state().Lock();
    server().state().Exec("UPDATE accounts SET password_changed_at=0 WHERE user_id=?", {kUser});
  }
}

TEST_F(StartupTest, AnAccountThisMachineNeverLoggedIntoForgetsItsSecrets) {
  RememberLastAccount(u"password", true);
  Start();  // no session of this machine: outdated, never logged in here
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kGuest);
  EXPECT_TRUE(Saw("login window history 00"));
  LoginHistoryRecord history;
  ASSERT_TRUE(DecisionManagerForPublicData::GetInstance().GetLoginHistory(kUser16, &history));
  EXPECT_EQ(history.password, u"");
}

TEST_F(StartupTest, AnUnreachableServiceOpensTheLastAccountAndLogsInAutomatically) {
  const struct {
    const char* name;
    std::u16string login_way;
    bool remember;
    bool auto_login;
    bool automatic;
  } cases[] = {
      {"remembered password", u"password", true, true, true},
      {"empty way reads as password", u"", true, true, true},
      {"switch off", u"password", true, false, false},
      {"not remembered", u"password", false, true, false},
      {"sms", u"sms", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RememberLastAccount(c.login_way, c.remember);
    SetAutoLogin(c.auto_login);
    GlobalConfig::GetInstance().Load(nbase::Utf8ToWide(GetAppInfo().data_folder + "global.ini"));
    standin::Fault drop;
    drop.kind = standin::Fault::Kind::kDrop;
    drop.path = "/api/v1/verify_device";
    server().AddFault(drop);
    events_.clear();
    DecisionManager::GetInstance().Start();
    Settle(8);
    EXPECT_EQ(Saw("try auto login"), c.automatic);
    EXPECT_FALSE(std::any_of(events_.begin(), events_.end(), [](const std::string& e) {
      return e.rfind("auto login", 0) == 0;
    })) << "the routine waits a second";
    clock_.Advance(nbase::TimeDelta::FromMicroseconds(1'000'000));
    Run();
    EXPECT_EQ(Saw("auto login 13900000001 " + kUser + " 3"), c.automatic);
    EXPECT_EQ(Saw("login window"), !c.automatic);
    if (!c.automatic) {
      EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
    }
    DecisionManager::GetInstance().Logout({});
    Run();
    server().ClearFaults();
  }
}

TEST_F(StartupTest, AForcedVersionNewerThanTheClientShowsOnlyTheUpdateWindow) {
  { auto guest = OpenGuest(); }
  // Stored equal to the client: nothing is asked.
  ASSERT_TRUE(DecisionManagerForPublicData::GetInstance().SetForceUpdateVersion(u"8.0.5"));
  ASSERT_TRUE(standin::SetServiceSetting(server(), "version", "8.0.5"));
  Start();
  EXPECT_EQ(Requests("/api/v1/client_version"), 1) << "only the version check of the guest";
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kGuest);
}

TEST_F(StartupTest, AStoredForcedVersionThatIsStillNewerStopsTheStart) {
  { auto guest = OpenGuest(); }
  ASSERT_TRUE(DecisionManagerForPublicData::GetInstance().SetForceUpdateVersion(u"9.0.0"));
  ASSERT_TRUE(standin::SetServiceSetting(server(), "version", "9.0.0"));
  Start();
  EXPECT_EQ(events_, std::vector<std::string>{"update 9.0.0 forced"});
  EXPECT_FALSE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_TRUE(Runtime::GetInstance().GetAccountId().empty());
}

TEST_F(StartupTest, AMissingCompanionFileEndsTheStart) {
  DecisionManager::GetInstance().SetCompanionFilesForTesting(
      {dir_.path() + "/companion", dir_.path() + "/missing"});
  std::ofstream(dir_.path() + "/companion") << "x";
  Start();
  EXPECT_EQ(events_,
            std::vector<std::string>{
                "start failed 文件损坏，请从官网下载安装最新版本，依然无法使用请联系我们。|"
                "下载最新版"});
  EXPECT_FALSE(DecisionManager::GetInstance().IsSessionStarted());

  // Closed after "下载最新版": the download page opens and the program ends.
  struct : platform::UriOpener {
    bool Open(const std::string& uri) override {
      uris.push_back(uri);
      return true;
    }
    std::vector<std::string> uris;
  } browser;
  platform::SetUriOpenerForTesting(&browser);
  ASSERT_TRUE(hooks_.start_failed_confirm);
  hooks_.start_failed_confirm(true);
  Run();
  platform::SetUriOpenerForTesting(nullptr);
  ASSERT_EQ(browser.uris.size(), 1u);
  EXPECT_NE(browser.uris.front().find("/downloadCenter.html"), std::string::npos);
  EXPECT_TRUE(loop_.quit_requested());
  loop_.Run();  // returns at once, taking the quit with it
}

TEST_F(StartupTest, GlobalIniGetsTheMigratedSwitchesAndThePingRepeatsHourly) {
  const std::string global = GetAppInfo().data_folder + "global.ini";
  std::ofstream(global) << "[base config]\nnote_form_mode = pro\n";
  std::ofstream(GetAppInfo().data_folder + std::string(32, '0') + ".ini")
      << "[base config]\nauto_run = on\nauto_login = on\n";
  Start();
  EXPECT_TRUE(IsSettingOn(GlobalConfig::GetInstance().auto_login));
  GlobalConfig reread;
  ASSERT_TRUE(reread.Load(nbase::Utf8ToWide(global)));
  EXPECT_TRUE(IsSettingOn(reread.auto_login)) << "written into global.ini";
  // The entry follows the switch that was on.
  EXPECT_TRUE(DecisionManagerForMisc::GetInstance().IsAutoRunSet());

  const int pings = Requests("/api/v1/ping");
  EXPECT_EQ(pings, 1);
  clock_.Advance(nbase::TimeDelta::FromMicroseconds(DecisionManager::kPingPeriodMicros));
  Run();
  EXPECT_EQ(Requests("/api/v1/ping"), pings + 1);
}

}  // namespace
}  // namespace zettrapad::test
