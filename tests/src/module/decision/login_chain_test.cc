// A successful login taken on to the account's session: the login record, the
// version check, the account's pending changes, the account opened and the
// caller's steps run, one login at a time.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/src/module/decision/login_chain_fixture.h"

namespace zettrapad::test {
namespace {

TEST_F(LoginChainTest, APasswordLoginOpensTheAccountAndRunsItsSteps) {
  for (bool remember : {false, true}) {
    SCOPED_TRACE(remember ? "remembered" : "not remembered");
    LogIn(remember);
    Run();
    const auto session = Runtime::GetInstance().GetSession();
    EXPECT_EQ(session->account_id, kUser16);
    EXPECT_FALSE(session->guest);
    EXPECT_FALSE(session->session_id.empty());
    EXPECT_TRUE(Runtime::GetInstance().data_db().IsOpen());
    EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
    EXPECT_NE(std::find(events_.begin(), events_.end(), "step"), events_.end());
    EXPECT_TRUE(Logged("是否有匿名数据：无"));
    EXPECT_TRUE(Logged("同步选择完成"));
    EXPECT_TRUE(Logged("登录处理完毕"));
    EXPECT_FALSE(Logged("数据同步方式")) << "nothing pending, nothing rebuilt";
    EXPECT_EQ(ReadLastLoginedUserId(), kUser16);
    LoginHistoryRecord history;
    ASSERT_TRUE(DecisionManagerForPublicData::GetInstance().GetLoginHistory(kUser16, &history));
    std::u16string kept;
    if (remember) {
      ASSERT_TRUE(DecryptLoginPassword(history.password, &kept));
    }
    EXPECT_EQ(kept, remember ? u"pw" : u"") << "a password not to be remembered is not kept";
    EXPECT_EQ(history.remember_password, remember ? u"on" : u"off");
    EXPECT_EQ(history.session_id, session->session_id);
    EXPECT_EQ(history.login_way, u"password");
    events_.clear();
    log_.clear();
  }
}

TEST_F(LoginChainTest, AnAccountWhoseSearchIndexIsGoneIsFilledOnTheDatabaseThreadBeforeItOpens) {
  const std::string path = MakeAccountDatabasePath(kUser16);
  {
    // The account's file from a sign-in before, its notes' word index gone.
    DataDB db(options_);
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db.Open(nbase::Utf8ToWide(path), &code, &message));
    ASSERT_EQ(db.db().Exec("DROP TABLE search_user_normal_notes_fts"), SQLITE_OK);
    db.db().Close();
  }
  ASSERT_EQ(SearchFillsAtNextOpen(kUser16), 2);
  LogInWithDatabaseThread();
  EXPECT_TRUE(Logged("打开数据库将重建搜索索引：2张表"));
  EXPECT_TRUE(Logged("搜索索引已重建"));
  EXPECT_NE(std::find(events_.begin(), events_.end(), "open progress closed"), events_.end());
  EXPECT_EQ(Runtime::GetInstance().GetSession()->account_id, kUser16);
  EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_TRUE(Logged("登录处理完毕"));
  EXPECT_EQ(SearchFillsAtNextOpen(kUser16), 0);
}

TEST_F(LoginChainTest, ANewerVersionShowsTheUpdateWindowFirstOrStopsTheLoginWhenForced) {
  ASSERT_TRUE(SetServiceSetting(server(), "version", "99.0.0"));
  LogIn(false);
  Run();
  std::vector<std::string> order;
  for (const std::string& e : events_) {
    if (e == "step" || e.rfind("update", 0) == 0) order.push_back(e);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"update 99.0.0", "step"}));
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);

  DecisionManager::GetInstance().LogoutByUser();
  Run();
  events_.clear();
  // Within a day the check is not repeated; a new start asks again.
  DecisionManager::GetInstance().ResetVersionCheckForTesting();
  ASSERT_TRUE(SetServiceSetting(server(), "force", "on"));
  LogIn(false);
  Run();
  EXPECT_FALSE(std::find(events_.begin(), events_.end(), "step") != events_.end());
  EXPECT_NE(std::find(events_.begin(), events_.end(), "update 99.0.0 forced"), events_.end());
  EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen()) << "no account is opened";
  EXPECT_TRUE(Runtime::GetInstance().IsGuest());
}

TEST_F(LoginChainTest, TwoLoginsInARowRunOneAfterTheOther) {
  LogIn(false);
  LogIn(true);
  Run();
  EXPECT_EQ(CountLogged("登录处理完毕"), 2);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "step"), 2);
  EXPECT_FALSE(Login::GetInstance().IsLoginChainRunning());
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
  EXPECT_TRUE(Runtime::GetInstance().data_db().IsOpen());
}

TEST_F(LoginChainTest, PendingRowsThatDoNotRebuildEndInTheAbortWindow) {
  AddUnrebuildableRow();
  LogIn(false);
  Run();
  EXPECT_TRUE(Logged("数据同步方式：使用者选择了合并上传再下载"));
  EXPECT_NE(
      std::find(events_.begin(), events_.end(), "abort 账号数据合并失败，请联系我们为您进行处理|"),
      events_.end());
  EXPECT_FALSE(std::find(events_.begin(), events_.end(), "step") != events_.end());
  EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen());
}

// Rows an earlier run gave up on with nothing left to send (a note made and
// deleted before it went up) are done: no copy, no rebuild.
TEST_F(LoginChainTest, RowsThatNeededNoRequestAreDoneWithoutARebuild) {
  AddRow(u"user_normal_note_new", u"failed", u"PrepareFailed:便签已经不存在");
  AddRow(u"user_normal_note_delete", u"failed", u"PrepareFailed:未上传的数据，所以不用网络请求了");
  LogIn(false);
  Run();
  EXPECT_FALSE(Logged("数据同步方式")) << "nothing pending, nothing rebuilt";
  EXPECT_TRUE(Logged("登录处理完毕"));
  std::vector<OperationRecord> rows;
  ASSERT_TRUE(Runtime::GetInstance().data_db().GetPendingOperations(kUser16, -1, &rows));
  EXPECT_TRUE(rows.empty());
}

TEST_F(LoginChainTest, TheGuestsUntouchedTutorialNotesReachAnAccountOnce) {
  struct Round {
    const char* name;
    const char* change;  // run on the guest's file before the login; none when null
    int64_t account_normal_notes;
  };
  const Round rounds[] = {
      {"first login takes the tutorial", nullptr, 1},
      {"an untouched tutorial again is left out", nullptr, 1},
      {"a changed one is the user's", "UPDATE user_normal_notes SET title = 'mine'", 2},
  };
  RegisterPersonalManagers();  // they make the tutorial notes
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(Runtime::GetInstance().IsGuest());
    // A guest session with no notes makes them itself once the managers are there.
    if (CountAllNotes(false) == 0) {
      ASSERT_TRUE(CreateDefaultNotes());
    }
    Run();
    if (r.change != nullptr) {
      ASSERT_EQ(Runtime::GetInstance().data_db().db().Exec(r.change), SQLITE_OK);
    }
    LogIn(false);
    Run();
    FinishSync();
    ASSERT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
    ndb::SQLiteStatement count;
    Runtime::GetInstance().data_db().db().Query(
        count, "SELECT count(*) FROM user_normal_notes WHERE delete_at=0");
    ASSERT_EQ(count.NextRow(), SQLITE_ROW);
    EXPECT_EQ(count.GetInt64Field(0), r.account_normal_notes);
    count.Finalize();
    DecisionManager::GetInstance().LogoutByUser();
    Run();
    DecisionManager::GetInstance().OpenGuestAccount();
    Run();
  }
}

// Each computer's guest has its own tutorial notes; the account takes one set,
// whichever home signs in first.
TEST_F(LoginChainTest, ASecondHomeSigningInShowsEachStarterNoteOnce) {
  RegisterPersonalManagers();
  auto starters = [] {
    ndb::SQLiteStatement rows;
    Runtime::GetInstance().data_db().db().Query(
        rows,
        "SELECT title FROM user_normal_notes WHERE delete_at=0 UNION ALL SELECT title FROM "
        "user_todo_notes WHERE delete_at=0 UNION ALL SELECT title FROM user_remind_notes WHERE "
        "delete_at=0 UNION ALL SELECT title FROM user_timeaxis_notes WHERE delete_at=0 ORDER BY 1");
    std::vector<std::string> titles;
    while (rows.NextRow() == SQLITE_ROW)
      titles.push_back(nbase::WideToUtf8(rows.GetTextField16(0)));
    return titles;
  };
  std::vector<std::string> first_home;
  for (const char* home : {"first home", "second home"}) {
    SCOPED_TRACE(home);
    ASSERT_TRUE(Runtime::GetInstance().IsGuest());
    if (CountAllNotes(false) == 0) {
      ASSERT_TRUE(CreateDefaultNotes());
    }
    Run();
    LogIn(false);
    Run();
    FinishSync();
    ASSERT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
    if (first_home.empty()) {
      first_home = starters();
      EXPECT_EQ(first_home.size(), 4u) << "a new account gets the starter notes once synced";
    } else {
      EXPECT_EQ(starters(), first_home) << "the account's own set, not another";
    }
    DecisionManager::GetInstance().LogoutByUser();
    Run();
    // Another computer: its own guest and no file of the account.
    for (const std::u16string& account : {kUser16, std::u16string(32, u'0')}) {
      for (const char* tail : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(MakeAccountDatabasePath(account) + tail);
      }
    }
    DecisionManager::GetInstance().OpenGuestAccount();
    Run();
  }
}

TEST_F(LoginChainTest, APushThatTheAccountSignedInElsewhereEndsTheSessionWithItsNotice) {
  ui::LanguageTable::SetText(u"STRID_RELOGIN_RECONFIRM_FORM_NOTICE_LOGINED_IN_OTHER_DEVICE",
                             u"您的账号已在其它设备登录");
  PushManager& push = PushManager::GetInstance();
  EXPECT_TRUE(push.IsStopped()) << "no push for the guest";
  LogIn(true);
  Run();
  ASSERT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
  EXPECT_FALSE(push.IsStopped()) << "a signed-in account keeps a push connection";
  events_.clear();

  push.HandleMessage({uint64_t{1} << 34, kUser16, {}}, 0);
  Run();
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0].rfind("close windows except", 0), 0u);
  EXPECT_EQ(events_[1], "relogin 您的账号已在其它设备登录");
  EXPECT_TRUE(push.IsStopped());
  EXPECT_TRUE(Runtime::GetInstance().IsGuest());
  EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen());
  LoginHistoryRecord history;
  ASSERT_TRUE(DecisionManagerForPublicData::GetInstance().GetLoginHistory(kUser16, &history));
  EXPECT_FALSE(history.password.empty()) << "a login elsewhere keeps the saved login";
}

TEST_F(LoginChainTest, AHolidayRefreshReachesTheService) {
  bool answered = false;
  OtherManager().GetCalendar({[&](bool ok, const std::u16string& message) {
    answered = true;
    EXPECT_TRUE(ok) << Text(message);
  }});
  Run();
  EXPECT_TRUE(answered);
}

TEST(VersionTextTest, OnlyDottedNumbersCanBeNewer) {
  EXPECT_TRUE(IsNewerVersion(u"8.0.10", u"8.0.5"));
  EXPECT_FALSE(IsNewerVersion(u"8.0.5", u"8.0.5"));
  EXPECT_FALSE(IsNewerVersion(u"8.0.4", u"8.0.5"));
  for (const char16_t* odd : {u"", u"9.x", u"v9", u"9..0", u"9.", u".9", u"9 "}) {
    EXPECT_FALSE(IsNewerVersion(odd, u"8.0.5")) << Text(odd);
  }
}

}  // namespace
}  // namespace zettrapad::test
