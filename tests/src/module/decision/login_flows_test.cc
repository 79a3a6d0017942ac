// The logins that start from a stored account or a window: the automatic
// login from the login history, the manual login with its device limit, what
// a failed login reopens, the re-login with kickout and the watch for the
// network after an offline start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "service/endpoints/account_endpoints.h"
#include "src/module/decision/account_managers.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/sync/sync_manager.h"
#include "src/runtime/account_database_files.h"
#include "src/tool/password_cipher.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

using Login = DecisionManagerForLogin;
using Result = Login::LoginNetworkResultInfoType;

const std::u16string kName = u"13900000001";
const std::string kOther = "fedcba9876543210fedcba9876543210";
const std::u16string kOther16 = u"fedcba9876543210fedcba9876543210";
const std::u16string kOtherName = u"Mail@zettrapad.test";

std::string Outcome(bool ok, const std::u16string& msg, const Result& r) {
  return std::string(ok ? "true|" : "false|") + Text(msg) + "|" + Text(r.code);
}

class LoginFlowsTest : public BusinessCoreTest {
 protected:
  void SetUp() override {
    BusinessCoreTest::SetUp();
    UseManualClock();
    RegisterAccountManagers();
    ASSERT_TRUE(server().SeedUser(kUser, Text(kName), Text(EncryptPasswordDigest(u"pw")), "n"));
    ASSERT_TRUE(
        server().SeedUser(kOther, Text(kOtherName), Text(EncryptPasswordDigest(u"pw2")), "m"));
    DecisionManager::GetInstance().OpenGuestAccount();
    Run();
    events_.clear();
    server().ClearRequestLog();
  }
  void TearDown() override {
    server().ClearFaults();
    EndSession(6, 3'000'000);
    BusinessCoreTest::TearDown();
  }

  void Run() { RunRounds(6, 3'000'000); }

  Login& login() { return Login::GetInstance(); }

  // A callback that appends its outcome to |seen| with |tag|.
  Login::LoginResultCallback Record(std::vector<std::string>* seen, const std::string& tag) {
    return [seen, tag](bool ok, const std::u16string& msg, const Result& r) {
      seen->push_back(tag + " " + Outcome(ok, msg, r));
    };
  }

  static void SaveHistory(const LoginHistoryRecord& row) {
    AnonymousDataDBGuard guest;
    ASSERT_TRUE(guest.Acquire());
    ASSERT_TRUE(guest.db()->SaveLoginHistory(row));
  }
  // kUser's row after a password login with "remember password".
  static LoginHistoryRecord RememberedRow() {
    LoginHistoryRecord row;
    row.user_id = kUser16;
    row.username = kName;
    row.login_way = u"password";
    row.remember_password = u"on";
    row.password = EncryptLoginPassword(u"pw");
    row.session_id = u"kept-session";
    return row;
  }
  static LoginHistoryRecord History(const std::u16string& user_id) {
    LoginHistoryRecord row;
    EXPECT_TRUE(DecisionManagerForPublicData::GetInstance().GetLoginHistory(user_id, &row));
    return row;
  }

  int Requests(const std::string& path) {
    const auto log = server().RequestLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(),
                                          [&](const auto& logged) { return logged.path == path; }));
  }

  Login::ManualLoginInfoType PasswordInfo(const std::u16string& name, const std::u16string& pw) {
    Login::ManualLoginInfoType info;
    const auto session = Runtime::GetInstance().GetSession();
    info.previous_user_id = session->account_id;
    info.previous_username = session->account_name;
    info.previous_session_id = session->session_id;
    info.sign_out_first = !session->guest;
    info.password_way = true;
    info.password = {name, pw, true, false, false};
    return info;
  }
  // The account signed in through a manual login, and the records cleared.
  void SignInAs(const std::u16string& name, const std::u16string& pw) {
    login().ManualLogin({}, {}, nullptr, PasswordInfo(name, pw));
    Run();
    ASSERT_FALSE(Runtime::GetInstance().IsGuest()) << Text(name);
    FinishSync();
    events_.clear();
    server().ClearRequestLog();
  }

  static standin::Fault Missing(const char* path, int count = 1) {
    standin::Fault f;
    f.kind = standin::Fault::Kind::kStatus;
    f.status = 404;
    f.path = path;
    f.count = count;
    return f;
  }
};

TEST_F(LoginFlowsTest, AutoLoginTakesTheWayOfTheHistoryRow) {
  struct Case {
    const char* name;
    const char16_t* login_way;
    const char16_t* remember;
    const char16_t* password;  // plain; enciphered into the row
    bool with_session;
    std::string expected;  // outcome|info
    const char* request;   // the one request, or null for none
  };
  const Case cases[] = {
      {"password row", u"password", u"on", u"pw", true,
       "true|操作成功|OperationSuccess|password 13900000001 pw remembered",
       "/api/v1/password_login"},
      {"empty way reads as password", u"", u"on", u"pw", false,
       "true|操作成功|OperationSuccess|password 13900000001 pw remembered",
       "/api/v1/password_login"},
      {"not remembered", u"password", u"ON", u"pw", true,
       "false|自动登录已停用||password 13900000001 ", nullptr},
      {"remembered, no password", u"password", u"on", u"", true,
       "false|自动登录已失效，请重新登录||password 13900000001  remembered", nullptr},
      {"code row with its session", u"sms", u"on", u"pw", true,
       "true|操作成功|OperationSuccess|session stored", "/api/v1/user"},
      {"code row without a session", u"sms", u"on", u"pw", false,
       "false|自动登录已失效，请重新登录||none", nullptr},
      {"another way", u"wechat", u"on", u"pw", true, "false|自动登录已失效，请重新登录||none",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string session = nbase::Utf8ToWide(server().SeedSession(kUser));
    LoginHistoryRecord row;
    row.user_id = kUser16;
    row.username = kName;
    row.login_way = c.login_way;
    row.remember_password = c.remember;
    if (*c.password != u'\0') row.password = EncryptLoginPassword(c.password);
    if (c.with_session) row.session_id = session;
    SaveHistory(row);
    server().ClearRequestLog();
    std::vector<std::string> seen;
    login().AutoLogin({[&](bool ok, const std::u16string& msg, const Result& r,
                           const Login::AutoLoginInfoType& info) {
                        std::string way = "none";
                        if (info.password_way) {
                          way = "password " + Text(info.password.username) + " " +
                                Text(info.password.password) +
                                (info.password.remember_password ? " remembered" : "");
                          EXPECT_FALSE(info.password.kickout);
                          EXPECT_FALSE(info.password.trusted);
                        } else if (info.session_way) {
                          way = std::string("session ") +
                                (info.session.session_id == session ? "stored" : "other");
                        }
                        seen.push_back(Outcome(ok, msg, r) + "|" + way);
                      }},
                      kUser16);
    EXPECT_TRUE(seen.empty()) << "never told inside the call";
    Settle();
    EXPECT_EQ(seen, std::vector<std::string>{c.expected});
    const auto log = server().RequestLog();
    ASSERT_EQ(log.size(), c.request == nullptr ? 0u : 1u);
    if (c.request != nullptr) {
      EXPECT_EQ(log[0].path, c.request);
    }
  }

  std::vector<std::string> seen;
  login().AutoLogin({[&](bool ok, const std::u16string& msg, const Result& r,
                         const Login::AutoLoginInfoType& info) {
                      seen.push_back(Outcome(ok, msg, r) + (info.password_way ? " password" : ""));
                    }},
                    kOther16);
  Settle();
  EXPECT_EQ(seen, std::vector<std::string>{"false|获取数据失败|"}) << "no row";
}

TEST_F(LoginFlowsTest, AutoLoginMeetsTheDeviceLimitAndRunsWithoutCallbacks) {
  ASSERT_TRUE(SetMaxDeviceNum(server(), kUser, 1));
  server().SeedSession(kUser, "other-device");
  SaveHistory(RememberedRow());
  std::vector<std::string> seen;
  login().AutoLogin(
      {[&](bool ok, const std::u16string& msg, const Result& r, const Login::AutoLoginInfoType&) {
        seen.push_back(Outcome(ok, msg, r) + " " + std::to_string(r.user.max_device_num));
      }},
      kUser16);
  Settle();
  EXPECT_EQ(seen, std::vector<std::string>{"false|登录设备数已达上限|LoginOtherDevice 1"});
  EXPECT_NE(server().RequestLog().at(0).body.find("\"kickout\":\"off\""), std::string::npos)
      << server().RequestLog().at(0).body;

  server().ClearRequestLog();
  login().AutoLogin({}, kUser16);
  Settle();
  EXPECT_EQ(Requests("/api/v1/password_login"), 1) << "the login is tried all the same";
}

TEST_F(LoginFlowsTest, AManualLoginTellsTheWindowThenOpensTheAccount) {
  std::vector<std::string> seen;
  Login::ManualLoginInfoType info = PasswordInfo(kName, u"pw");
  info.sign_out_first = true;  // the guest is never signed out first
  login().ManualLogin({Record(&seen, "logined")}, {Record(&seen, "completed")}, nullptr, info);
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"logined true|操作成功|OperationSuccess",
                                            "completed true|操作成功|OperationSuccess"}));
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
  EXPECT_FALSE(Runtime::GetInstance().IsGuest());
  EXPECT_EQ(Requests("/api/v1/logout"), 0);
  EXPECT_TRUE(
      Saw("close windows except zettrapad_power_notify_window_id "
          "zettrapad_background_window_id zettrapad_login_window_id "
          "zettrapad_register_window_id"));
  EXPECT_EQ(History(kUser16).login_way, u"password");

  // A code login keeps the password the earlier login remembered.
  DecisionManagerForOther::GetInstance().SendSmsCode({}, kName);
  Settle();
  server().ClearRequestLog();
  Login::ManualLoginInfoType code = PasswordInfo(kName, u"");
  code.password_way = false;
  code.sign_out_first = false;
  code.code = {kName, nbase::Utf8ToWide(standin::LatestCode(server(), Text(kName))), false, false};
  seen.clear();
  login().ManualLogin({Record(&seen, "logined")}, {Record(&seen, "completed")}, nullptr, code);
  Run();
  ASSERT_EQ(seen.size(), 2u);
  const LoginHistoryRecord history = History(kUser16);
  EXPECT_EQ(history.login_way, u"sms");
  std::u16string kept;
  ASSERT_TRUE(DecryptLoginPassword(history.password, &kept));
  EXPECT_EQ(kept, u"pw");
}

TEST_F(LoginFlowsTest, SigningTheOpenAccountOutFirstTellsTheServiceOnlyForAnotherName) {
  struct Case {
    const char* name;
    std::u16string typed;  // the name typed, with the password of kOther
    int logouts;
  };
  // The open account is kOther; the same name typed again keeps its session.
  const Case cases[] = {
      {"same name", kOtherName, 0},
      {"the name in other letter case", u"mail@zettrapad.test", 1},
      {"another account", kName, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SignInAs(kOtherName, u"pw2");
    const std::u16string session = Runtime::GetInstance().GetSession()->session_id;
    Login::ManualLoginInfoType info = PasswordInfo(c.typed, c.typed == kName ? u"pw" : u"pw2");
    ASSERT_TRUE(info.sign_out_first);
    login().ManualLogin({}, {}, nullptr, info);
    Run();
    const auto log = server().RequestLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(Requests("/api/v1/logout"), c.logouts);
    if (c.logouts == 1) {
      EXPECT_EQ(log[0].path, "/api/v1/logout") << "before the login request";
      const bool names_session =
          std::any_of(
              log[0].headers.begin(), log[0].headers.end(),
              [&](const auto& h) { return h.second.find(Text(session)) != std::string::npos; }) ||
          log[0].body.find(Text(session)) != std::string::npos;
      EXPECT_TRUE(names_session) << "the previous session ends";
    }
    EXPECT_EQ(Requests("/api/v1/password_login"), 1);
  }
}

TEST_F(LoginFlowsTest, TheDeviceLimitRaisesThePromptAndTellsBothLists) {
  ASSERT_TRUE(SetMaxDeviceNum(server(), kUser, 2));
  server().SeedSession(kUser, "device-a");
  server().SeedSession(kUser, "device-b");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> seen;
    Login::ManualLoginInfoType info = PasswordInfo(kName, u"pw");
    info.password.remember_password = round == 0;
    login().ManualLogin({Record(&seen, "logined")}, {Record(&seen, "completed")}, nullptr, info);
    Run();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"logined false|登录设备数已达上限|LoginOtherDevice",
                                        "completed false|登录设备数已达上限|LoginOtherDevice"}));
    EXPECT_EQ(events_.back(), std::string("max device ") + (round == 0 ? Text(kGuest) : "") +
                                  "||13900000001|password pw" + (round == 0 ? " remembered" : "") +
                                  "|2");
    EXPECT_TRUE(Runtime::GetInstance().GetAccountId().empty())
        << "the open account was signed out before the prompt";
    EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen());
    events_.clear();
  }
  // Going on from the prompt: the same login with kickout.
  Login::ManualLoginInfoType info = PasswordInfo(kName, u"pw");
  info.previous_user_id = kGuest;
  info.password.kickout = true;
  login().ManualLogin({}, {}, nullptr, info);
  Run();
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
  EXPECT_FALSE(Runtime::GetInstance().IsGuest());
}

TEST_F(LoginFlowsTest, AFailedManualLoginReopensWhatWasOpenAndShowsTheLoginWindowAgain) {
  struct Case {
    const char* name;
    const char* open;  // "guest", "other", "none" (signed out, no previous account)
    bool sign_out_first;
    std::u16string typed;
    standin::Fault fault;       // path "" for none (then the password is wrong)
    std::string account_after;  // "guest", "other", "none"
    bool after_live;            // the account after is still signed in
    std::string window;
    std::string told;
  };
  standin::Fault none;
  none.path = "";
  const standin::Fault down = Missing("/api/v1/password_login");
  const standin::Fault cancelled = Envelope("/api/v1/password_login", u"Canceled", u"账号已注销");
  const std::string network_text = "网络可能存在问题，请检查网络";
  const Case cases[] = {
      {"transport failure, another account open", "other", false, kName, down, "other", true,
       "password login on monitor7 13900000001 remembered x|" + network_text,
       "false|missing|404Error"},
      {"transport failure after the early sign-out", "other", true, kName, down, "other", false,
       "password login on monitor7 13900000001 remembered x|" + network_text,
       "false|missing|404Error"},
      {"refused while the guest is open", "guest", false, kName, none, "guest", false,
       "password login on monitor7 13900000001 remembered x|密码错误",
       "false|密码错误|PasswordNotMatched"},
      {"refused after the early sign-out", "other", true, kName, none, "other", false,
       "password login on monitor7 13900000001 remembered x|密码错误",
       "false|密码错误|PasswordNotMatched"},
      {"refused with nothing open", "none", false, kName, none, "guest", false,
       "password login on monitor7 13900000001 remembered x|密码错误",
       "false|密码错误|PasswordNotMatched"},
      {"the open account cancelled", "other", false, kOtherName, cancelled, "guest", false,
       "password login on monitor7 Mail@zettrapad.test remembered x|账号已注销",
       "false|账号已注销|Canceled"},
      {"the open account cancelled, signed out first", "other", true, kOtherName, cancelled,
       "guest", false, "password login on monitor7 Mail@zettrapad.test remembered x|账号已注销",
       "false|账号已注销|Canceled"},
      {"another account cancelled", "other", false, kName, cancelled, "other", true,
       "password login on monitor7 13900000001 remembered x|账号已注销",
       "false|账号已注销|Canceled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.open) == "other") {
      SignInAs(kOtherName, u"pw2");
    } else if (std::string(c.open) == "none") {
      DecisionManager::GetInstance().Logout({});
      Run();
    }
    Login::ManualLoginInfoType info = PasswordInfo(c.typed, u"x");
    info.sign_out_first = c.sign_out_first;
    if (std::string(c.open) == "none") info.previous_user_id.clear();
    server().ClearFaults();
    if (!c.fault.path.empty()) server().AddFault(c.fault);
    events_.clear();
    std::vector<std::string> seen;
    login().ManualLogin({Record(&seen, "logined")}, {Record(&seen, "completed")},
                        RecordingDecisionHooks::Monitor(7), info);
    Run();
    const std::u16string expected_account = c.account_after == "guest"   ? kGuest
                                            : c.account_after == "other" ? kOther16
                                                                         : u"";
    EXPECT_EQ(Runtime::GetInstance().GetAccountId(), expected_account);
    EXPECT_EQ(!Runtime::GetInstance().IsGuest(), c.after_live);
    EXPECT_TRUE(Runtime::GetInstance().data_db().IsOpen());
    EXPECT_TRUE(Saw(c.window)) << ::testing::PrintToString(events_);
    EXPECT_EQ(seen, (std::vector<std::string>{"logined " + c.told, "completed " + c.told}));
    // Back to the guest for the next case.
    server().ClearFaults();
    DecisionManager::GetInstance().Logout({});
    Run();
    DecisionManager::GetInstance().OpenGuestAccount();
    Run();
  }
}

TEST_F(LoginFlowsTest, ACodeLoginThatFailsComesBackToTheCodeTab) {
  Login::ManualLoginInfoType info = PasswordInfo(kName, u"");
  info.password_way = false;
  info.code = {kName, u"000000", false, false};
  login().ManualLogin({}, {}, RecordingDecisionHooks::Monitor(3), info);
  Run();
  ASSERT_FALSE(events_.empty());
  EXPECT_EQ(events_.back().rfind("code login on monitor3 13900000001 000000|", 0), 0u)
      << events_.back();
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kGuest);
}

TEST_F(LoginFlowsTest, ReloginWithKickoutSignsTheStoredAccountInOrFallsBack) {
  std::vector<std::string> seen;
  const Login::PasswordLoginInfoType info{kName, u"pw", true, false, false};
  login().ReloginWithKickout({Record(&seen, "a"), Record(&seen, "b")}, kUser16, info);
  Settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"a false|内部错误|", "b false|内部错误|"}))
      << "refused while the guest is open";
  EXPECT_TRUE(server().RequestLog().empty());

  const LoginHistoryRecord row = RememberedRow();

  // Each case starts with nothing open, as after the try-auto-login window.
  struct Case {
    const char* name;
    std::u16string password;
    standin::Fault fault;
    std::string told;
    std::u16string account_after;
    bool live;
    bool secrets_kept;
  };
  standin::Fault none;
  none.path = "";
  const Case cases[] = {
      {"kicks the other computer out", u"pw", none, "true|操作成功|OperationSuccess", kUser16, true,
       true},
      {"refused", u"bad", none, "false|密码错误|PasswordNotMatched", kGuest, false, false},
      {"no network", u"pw", Missing("/api/v1/password_login"),
       "false|网络可能存在问题，请检查网络|404Error", kUser16, false, true},
  };
  ASSERT_TRUE(SetMaxDeviceNum(server(), kUser, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveHistory(row);
    server().SeedSession(kUser, "other-device");
    DecisionManager::GetInstance().Logout({});
    Run();
    server().ClearFaults();
    if (!c.fault.path.empty()) server().AddFault(c.fault);
    server().ClearRequestLog();
    events_.clear();
    seen.clear();
    login().ReloginWithKickout({Record(&seen, "a")}, kUser16,
                               {kName, c.password, true, false, false});
    Run();
    EXPECT_EQ(seen, std::vector<std::string>{"a " + c.told});
    EXPECT_EQ(Runtime::GetInstance().GetAccountId(), c.account_after);
    EXPECT_EQ(!Runtime::GetInstance().IsGuest(), c.live);
    EXPECT_NE(server().RequestLog().at(0).body.find("\"kickout\":\"on\""), std::string::npos);
    const LoginHistoryRecord after = History(kUser16);
    EXPECT_EQ(!after.password.empty(), c.secrets_kept);
    if (!c.secrets_kept) {
      EXPECT_TRUE(after.session_id.empty());
      EXPECT_TRUE(Saw("password login 13900000001 remembered bad|密码错误"));
    }
    if (std::string(c.name) == "no network") {
      EXPECT_TRUE(Saw("login offline"));
      EXPECT_TRUE(Saw("reconfirm 检测到当前已连接网络，您需要登录吗？|需要"))
          << "the network watch started and found the service";
    }
    server().ClearFaults();
    DecisionManager::GetInstance().Logout({});
    Run();
    DecisionManager::GetInstance().OpenGuestAccount();
    Run();
  }
}

class NetworkWatchTest : public LoginFlowsTest {
 protected:
  void SetUp() override {
    LoginFlowsTest::SetUp();
    misc_.Start();
    SaveHistory(RememberedRow());
  }
  void TearDown() override {
    misc_.Stop();
    LoginFlowsTest::TearDown();
  }
  // The probes' 40 s waits run on thread 2, then come back to the UI thread.
  void Wait40s() {
    clock_.Advance(nbase::TimeDelta::FromMicroseconds(Login::kNetworkProbeDelayMicros));
    // Twice: the wait that came due runs in the loop's turn after the first.
    ASSERT_TRUE(testing::DrainThread(kGlobalMiscThreadNumber));
    ASSERT_TRUE(testing::DrainThread(kGlobalMiscThreadNumber));
    Settle();
  }
  // The account open offline after an automatic login failed on the network.
  // The probes so far; the session's own request for the contact details
  // comes first.
  int Probes() { return Requests("/api/v1/contact_us") - 1; }
  void StartOffline(int failing_probes) {
    server().AddFault(Missing("/api/v1/contact_us", failing_probes + 1));
    DecisionManager::GetInstance().Logout({});
    Run();
    server().ClearRequestLog();
    events_.clear();
    DecisionManager::GetInstance().FallBackToLoginWindow(kUser16, kName, true);
    Settle();
  }

  nbase::NumberedThread misc_{kGlobalMiscThreadNumber, "misc"};
};

TEST_F(NetworkWatchTest, TheServiceAnsweringAsksOnceAndTheAnswerLogsIn) {
  StartOffline(2);
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
  EXPECT_TRUE(Runtime::GetInstance().IsGuest());
  EXPECT_EQ(Probes(), 1);
  Wait40s();
  EXPECT_EQ(Probes(), 2);
  EXPECT_FALSE(hooks_.reconfirmed);
  Wait40s();
  EXPECT_EQ(Probes(), 3);
  ASSERT_TRUE(hooks_.reconfirmed);
  EXPECT_TRUE(Saw("reconfirm 检测到当前已连接网络，您需要登录吗？|需要"));
  Wait40s();
  EXPECT_EQ(Probes(), 3) << "no probe after the answer";

  hooks_.reconfirmed();
  Run();
  EXPECT_EQ(Runtime::GetInstance().GetAccountId(), kUser16);
  EXPECT_FALSE(Runtime::GetInstance().IsGuest()) << "signed in with the remembered password";
}

TEST_F(NetworkWatchTest, TheWatchEndsWhenTheUserLoggedInMeanwhile) {
  StartOffline(1);
  Login::ManualLoginInfoType info = PasswordInfo(kName, u"pw");
  info.sign_out_first = false;
  login().ManualLogin({}, {}, nullptr, info);
  Run();
  ASSERT_FALSE(Runtime::GetInstance().IsGuest());
  server().ClearRequestLog();
  Wait40s();
  Wait40s();
  EXPECT_EQ(Requests("/api/v1/contact_us"), 0);
  EXPECT_FALSE(hooks_.reconfirmed);
}

TEST_F(NetworkWatchTest, AnAutomaticLoginAfterThePromptThatFailsShowsTheLoginWindow) {
  struct Case {
    const char* name;
    standin::Fault fault;
    std::string window;
    bool secrets_kept;
  };
  const Case cases[] = {
      {"refused", Envelope("/api/v1/password_login", u"PasswordNotMatched", u"密码错误"),
       "login window history 10", false},
      {"no network", Missing("/api/v1/password_login"), "login window history 11", true},
      {"device limit", {}, "login window history 11", true},
  };
  ASSERT_TRUE(SetMaxDeviceNum(server(), kUser, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginHistoryRecord row = History(kUser16);
    row.password = EncryptLoginPassword(u"pw");
    SaveHistory(row);
    StartOffline(0);
    ASSERT_TRUE(hooks_.reconfirmed);
    if (c.fault.path == "*") {
      server().SeedSession(kUser, "other-device");  // the one device allowed is taken
    } else {
      server().AddFault(c.fault);
    }
    hooks_.reconfirmed();
    hooks_.reconfirmed = nullptr;
    Run();
    EXPECT_EQ(events_.back(), c.window) << ::testing::PrintToString(events_);
    EXPECT_EQ(!History(kUser16).password.empty(), c.secrets_kept);
    server().ClearFaults();
  }
}

TEST_F(LoginFlowsTest, ClearAndReloadEmptiesTheAccountAndDownloadsItAgain) {
  SignInAs(kName, u"pw");
  DataDB& db = Runtime::GetInstance().data_db();
  OperationRecord row;
  row.operation = u"no_such_operation";
  row.operation_state = u"wait_sync";
  row.operater = kUser16;
  ASSERT_TRUE(db.AddOperation(row));
  DecisionManager& decision = DecisionManager::GetInstance();
  decision.ClearAndReload();
  auto finished = [&] { return Saw("sync tips finished"); };
  // The download runs on the upload loop's one-second ticks.
  for (int i = 0; i < 400; ++i) {
    Settle(2);
    if (finished()) break;
    clock_.Advance(nbase::TimeDelta::FromMicroseconds(250'000));
  }
  ASSERT_TRUE(finished()) << ::testing::PrintToString(events_) << " tasks "
                          << SyncManager::GetInstance().task_count();
  ASSERT_GE(events_.size(), 2u);
  EXPECT_EQ(events_[0],
            "close windows except zettrapad_power_notify_window_id "
            "zettrapad_background_window_id zettrapad_sync_tips_window_id");
  EXPECT_EQ(events_[1], "sync tips");
  EXPECT_GT(hooks_.sync_tips_steps, 0) << "the window heard of the steps";
  ndb::SQLiteStatement count;
  db.db().Query(count, "SELECT count(*) FROM operations_v1");
  ASSERT_EQ(count.NextRow(), SQLITE_ROW);
  EXPECT_EQ(count.GetInt64Field(0), 0);
  count.Finalize();
  EXPECT_TRUE(decision.IsSessionStarted());
  EXPECT_TRUE(Saw("start windows"));
  EXPECT_FALSE(Runtime::GetInstance().IsGuest());

  EXPECT_FALSE(Saw("sync tips closed"));
  clock_.Advance(nbase::TimeDelta::FromMicroseconds(2'900'000));
  Settle(1);
  EXPECT_FALSE(Saw("sync tips closed"));
  clock_.Advance(nbase::TimeDelta::FromMicroseconds(200'000));
  Settle(1);
  EXPECT_TRUE(Saw("sync tips closed"))
      << "three seconds after the download ended " << ::testing::PrintToString(events_);
}

}  // namespace
}  // namespace zettrapad::test
