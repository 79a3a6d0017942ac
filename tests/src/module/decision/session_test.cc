// Opening an account and ending a session: the abort window for a database
// that does not open, the account's key fields, and the tear-down of a logout,
// a user's logout, an expired session and the quit.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "kit/base/message_loop.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/decision/account_managers.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/runtime/cross_day_manager.h"
#include "src/tool/password_cipher.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

class SessionTest : public BusinessCoreTest {
 protected:
  void SetUp() override {
    BusinessCoreTest::SetUp();
    RegisterAccountManagers();
  }
  void TearDown() override {
    ForgetSession();
    BusinessCoreTest::TearDown();
  }

  DecisionManager& decision() { return DecisionManager::GetInstance(); }

  // The account open and its session live with |session_id|.
  void SignIn(const std::u16string& session_id) {
    ASSERT_TRUE(decision().OpenAccountData(kUser16, u"13900000001"));
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
      s->guest = false;
      s->session_id = session_id;
    });
  }

  std::vector<std::string> LoggedPaths() {
    std::vector<std::string> paths;
    for (const auto& logged : server().RequestLog()) paths.push_back(logged.path);
    return paths;
  }
};

TEST_F(SessionTest, AnAccountThatDoesNotOpenEndsInTheAbortWindow) {
  std::filesystem::create_directories(GetAppInfo().data_folder + kUser + ".db");
  EXPECT_FALSE(decision().OpenAccountData(kUser16, u"name"));
  EXPECT_FALSE(decision().OpenAccountData(u"not an id", u"name"));
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0].rfind("abort 数据加载失败，请联系我们为您进行处理|", 0), 0u) << events_[0];
  EXPECT_NE(events_[0], "abort 数据加载失败，请联系我们为您进行处理|");
  EXPECT_EQ(events_[1], "abort 数据加载失败，请联系我们为您进行处理|文件路径为空");
}

TEST_F(SessionTest, AnOpenedAccountIsLoggedOutWithItsKeyFields) {
  {
    auto guest = OpenGuest();
    UserKeyRecord key;
    key.user_id = kUser16;
    key.nickname = u"nick";
    key.sms_phonenumber = u"139";
    key.password = u"digest";
    ASSERT_TRUE(guest->SaveUserKey(key));
  }
  ASSERT_TRUE(decision().OpenAccountData(kUser16, u"13900000001"));
  const auto session = Runtime::GetInstance().GetSession();
  EXPECT_TRUE(session->guest);
  EXPECT_EQ(session->account_id, kUser16);
  EXPECT_EQ(session->nickname, u"nick");
  EXPECT_EQ(session->phone_number, u"139");
  EXPECT_EQ(session->password_digest, u"digest");
  EXPECT_EQ(session->database_path, GetAppInfo().data_folder + kUser + ".db");
  EXPECT_TRUE(Runtime::GetInstance().data_db().IsOpen());
  EXPECT_TRUE(std::filesystem::is_directory(session->avatar_folder));
}

TEST_F(SessionTest, LogoutClosesTheWindowsAndTheDatabaseBeforeItsContinuation) {
  SignIn(u"sid");
  decision().BringUpSession();
  Settle();
  EXPECT_TRUE(decision().IsSessionStarted());
  events_.clear();
  decision().Logout({{u"zettrapad_login_window_id"}, [&] {
                       const auto session = Runtime::GetInstance().GetSession();
                       events_.push_back(
                           std::string("done ") +
                           (Runtime::GetInstance().data_db().IsOpen() ? "open" : "closed") +
                           (session->guest ? " logged out" : " live") + " [" +
                           Text(session->account_id + session->session_id) + "]");
                     }});
  Settle();
  EXPECT_EQ(events_,
            (std::vector<std::string>{"close windows except zettrapad_power_notify_window_id "
                                      "zettrapad_background_window_id zettrapad_login_window_id",
                                      "done closed logged out []"}));
  EXPECT_FALSE(decision().IsSessionStarted());
}

TEST_F(SessionTest, AUsersLogoutForgetsTheSecretsAndTellsTheServiceOffTheUiThread) {
  ASSERT_TRUE(server().SeedUser(kUser, "13900000001", "x", "nick"));
  const std::u16string sid = nbase::Utf8ToWide(server().SeedSession(kUser));
  {
    auto guest = OpenGuest();
    LoginHistoryRecord history;
    history.user_id = kUser16;
    history.username = u"13900000001";
    history.password = EncryptLoginPassword(u"pw");
    history.session_id = sid;
    ASSERT_TRUE(guest->SaveLoginHistory(history));
    ASSERT_TRUE(guest->SetLastLoginedUserId(kUser16));
  }
  decision().LogoutByUser();  // the guest: nothing
  Settle();
  EXPECT_TRUE(events_.empty());

  SignIn(sid);
  Settle();
  server().ClearRequestLog();
  // The Service thread is held: the UI goes on and opens the guest meanwhile.
  std::promise<void> release;
  std::shared_future<void> held = release.get_future().share();
  nbase::PostTaskToThread(kServiceThreadNumber, [held] { held.wait(); });
  decision().LogoutByUser();
  loop_.RunUntilIdle();
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kGuest)
      << "the guest opened while the logout waits";
  EXPECT_TRUE(decision().IsSessionStarted());
  EXPECT_TRUE(LoggedPaths().empty());
  release.set_value();
  Settle();
  EXPECT_EQ(LoggedPaths().front(), "/api/v1/logout");
  LoginHistoryRecord history;
  ASSERT_TRUE(DecisionManagerForPublicData::GetInstance().GetLoginHistory(kUser16, &history));
  EXPECT_EQ(history.password, u"");
  EXPECT_EQ(history.session_id, u"");
  EXPECT_EQ(ReadLastLoginedUserId(), u"");
}

TEST_F(SessionTest, AnExpiredSessionPromptsAfterTheTearDown) {
  SignIn(u"not-a-session");
  Settle();
  events_.clear();
  DecisionManagerForOther::GetInstance().Ping();
  Settle();
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0].rfind("close windows except", 0), 0u);
  EXPECT_EQ(events_[1].rfind("relogin ", 0), 0u) << events_[1];
  EXPECT_TRUE(Runtime::GetInstance().IsGuest());
  EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen());
}

TEST_F(SessionTest, QuitTellsTheServiceThenEndsTheLoop) {
  ASSERT_TRUE(server().SeedUser(kUser, "13900000001", "x", "nick"));
  nbase::NumberedThread misc(kGlobalMiscThreadNumber, "misc");
  misc.Start();
  SignIn(nbase::Utf8ToWide(server().SeedSession(kUser)));
  Settle();
  events_.clear();
  server().ClearRequestLog();
  loop_.PostTask([&] { decision().Quit(); });
  loop_.Run();  // until the business layer ends it
  misc.Stop();
  EXPECT_EQ(events_.size(), 1u);
  EXPECT_EQ(LoggedPaths(), std::vector<std::string>{"/api/v1/logout"})
      << "the service heard of it before the loop ended";
  EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen());
}

}  // namespace
}  // namespace zettrapad::test
