// The account managers against the stand-in service: the login calls and how
// their outcomes are told, the service-information and account calls, the
// user's online changes and the public data of the guest database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/endpoints/account_endpoints.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_other.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/decision/decision_manager_for_user.h"
#include "src/tool/password_cipher.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

using Login = DecisionManagerForLogin;
using Other = DecisionManagerForOther;

const std::string kUser = "0123456789abcdef0123456789abcdef";
const std::u16string kUser16 = u"0123456789abcdef0123456789abcdef";

class AccountCallsTest : public BusinessCoreTest {
 protected:
  void SeedAccount(const std::string& user_id = kUser, const std::string& name = "13900000001") {
    ASSERT_TRUE(server().SeedUser(user_id, name, Text(EncryptPasswordDigest(u"pw")), "nick"));
  }

  // One login's outcome as "ok|msg|code|user id|has session".
  Login::LoginResultCallback Record(std::string* out) {
    return [out](bool ok, const std::u16string& msg, const Login::LoginNetworkResultInfoType& r) {
      *out = std::string(ok ? "true" : "false") + "|" + Text(msg) + "|" + Text(r.code) + "|" +
             Text(r.user.user_id) + "|" + (r.user.session_id.empty() ? "-" : "session");
    };
  }

  std::string LastBody(const std::string& path) {
    for (const auto& logged : server().RequestLog()) {
      if (logged.path == path) last_body_ = logged.body;
    }
    return last_body_;
  }
  std::string last_body_;
};

TEST_F(AccountCallsTest, LoginOutcomesReachEveryCallbackInTheirOwnShape) {
  SeedAccount();
  ASSERT_TRUE(server().SeedUser("u1", "13900000009", Text(EncryptPasswordDigest(u"pw")), "n"));
  const std::string session = server().SeedSession(kUser);
  struct Case {
    const char* name;
    std::function<void(std::vector<Login::LoginResultCallback>)> login;
    standin::Fault fault;  // path "" for none
    std::string expected;
  };
  auto password = [](std::u16string name, std::u16string pw) {
    return [=](std::vector<Login::LoginResultCallback> callbacks) {
      Login::GetInstance().PasswordLogin(std::move(callbacks), {name, pw, true, false, false});
    };
  };
  auto envelope = [](const char* path, const char16_t* code) {
    standin::Fault f;
    f.kind = standin::Fault::Kind::kEnvelope;
    f.path = path;
    f.code = code;
    f.msg = u"refused";
    return f;
  };
  standin::Fault none;
  none.path = "";
  standin::Fault missing;
  missing.kind = standin::Fault::Kind::kStatus;
  missing.status = 404;
  missing.path = "/api/v1/password_login";
  const std::vector<Case> cases = {
      {"password", password(u"13900000001", u"pw"), none,
       "true|操作成功|OperationSuccess|" + kUser + "|session"},
      {"wrong password", password(u"13900000001", u"no"), none,
       "false|密码错误|PasswordNotMatched||-"},
      {"an id that is no account id", password(u"13900000009", u"pw"), none,
       "false|parse|ParseError||-"},
      {"transport failure", password(u"13900000001", u"pw"), missing, "false|missing|404Error||-"},
      {"session",
       [&](auto callbacks) {
         Login::GetInstance().SessionLogin(std::move(callbacks), {nbase::Utf8ToWide(session), 5});
       },
       none, "true|操作成功|OperationSuccess|" + kUser + "|session"},
      {"session refused with the device limit",
       [&](auto callbacks) {
         Login::GetInstance().SessionLogin(std::move(callbacks), {nbase::Utf8ToWide(session), 5});
       },
       envelope("/api/v1/user", u"LoginOtherDevice"), "false|refused|LoginOtherDevice||-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    if (!c.fault.path.empty()) server().AddFault(c.fault);
    std::string first, second;
    c.login({Record(&first), Record(&second)});
    EXPECT_TRUE(first.empty()) << "never told inside the call";
    Settle();
    EXPECT_EQ(first, c.expected);
    EXPECT_EQ(second, c.expected);
  }
}

TEST_F(AccountCallsTest, DeviceLimitCarriesTheLimit) {
  SeedAccount();
  ASSERT_TRUE(SetMaxDeviceNum(server(), kUser, 1));
  server().SeedSession(kUser, "other-device");
  std::vector<std::string> seen;
  auto record = [&](bool ok, const std::u16string&, const Login::LoginNetworkResultInfoType& r) {
    seen.push_back(std::string(ok ? "true " : "false ") + Text(r.code) + " " +
                   std::to_string(r.user.max_device_num));
  };
  Login::GetInstance().CodeLogin({record}, {u"13900000001", u"000000", false, false});
  Login::GetInstance().PasswordLogin({record}, {u"13900000001", u"pw", false, false, false});
  Settle();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], "false LoginOtherDevice 1");
}

TEST_F(AccountCallsTest, LoginSwitchesInTheBody) {
  SeedAccount();
  Login::GetInstance().PasswordLogin({}, {u"13900000001", u"pw", false, false, false});
  Settle();
  EXPECT_NE(LastBody("/api/v1/password_login").find("\"kickout\":\"off\""), std::string::npos);
  EXPECT_EQ(last_body_.find("trusted"), std::string::npos);
  EXPECT_EQ(last_body_.find("\"pw\""), std::string::npos) << "the password is never sent as typed";
  Login::GetInstance().CodeLogin({}, {u"13900000001", u"123456", true, true});
  Settle();
  EXPECT_NE(LastBody("/api/v1/code_login").find("\"kickout\":\"on\""), std::string::npos);
  EXPECT_NE(last_body_.find("\"trusted\":\"on\""), std::string::npos);
}

TEST(LoginErrorTextTest, OnlyTransportFailuresGetTheNetworkText) {
  const std::u16string network = u"网络可能存在问题，请检查网络";
  for (const char16_t* code :
       {u"TimeoutError", u"ConnectError", u"ResolveHostError", u"404Error", u"RequestFailed"}) {
    EXPECT_TRUE(IsNetworkErrorCode(code));
    EXPECT_EQ(MakeLoginErrorText(code, u"whatever"), network);
  }
  for (const char16_t* code : {u"ParseError", u"SessionExpired", u"UploadImageFailed",
                               u"LoginOtherDevice", u"OperationSuccess", u""}) {
    EXPECT_FALSE(IsNetworkErrorCode(code));
    EXPECT_EQ(MakeLoginErrorText(code, u""), u"");
    EXPECT_EQ(MakeLoginErrorText(code, u"msg"), u"msg");
  }
}

TEST_F(AccountCallsTest, DeviceCheckAnswersAlwaysCarryCompleteData) {
  SeedAccount();
  std::vector<std::string> seen;
  auto check = [&](const std::u16string& user_id) {
    Other::GetInstance().VerifyDevice(
        {[&](bool ok, const std::u16string& msg, const Other::VerifyDeviceData& d) {
          seen.push_back(std::string(ok ? "true" : "false") + "|" + Text(msg) + "|" + Text(d.code) +
                         "|" + Text(d.user_id) + "|" + Text(d.username) + "|" +
                         Text(d.password_changed) + "|" + (d.last_login_at != 0 ? "t" : "0") + "|" +
                         Text(d.trusted));
        }},
        user_id);
    Settle();
  };
  check(kUser16);  // never logged in on this device
  Login::GetInstance().PasswordLogin({}, {u"13900000001", u"pw", false, false, true});
  Settle();
  check(kUser16);
  check(u"ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "false|设备登录已失效|DeviceOutdated|" + kUser + "|13900000001|off|0|off",
                "true||OperationSuccess|" + kUser + "|13900000001|off|t|on",
                "false|用户不存在|UsernameNotFound|ffffffffffffffffffffffffffffffff||off|0|off",
            }));
}

TEST_F(AccountCallsTest, ClientVersionAndContactInformation) {
  ASSERT_TRUE(SetServiceSetting(server(), "version", "8.1.0"));
  ASSERT_TRUE(SetServiceSetting(server(), "force", "on"));
  ASSERT_TRUE(SetServiceSetting(server(), "index_url", "https://zettrapad.test/"));
  ASSERT_TRUE(SetServiceSetting(server(), "qrcode_url", server().base_address() + "/files/qr.png"));
  server().PutFile("qr.png", "PNG");
  std::vector<std::string> seen;
  Other::GetInstance().GetClientVersion(
      {[&](bool ok, const std::u16string& msg, const Other::UpdateInfo& info) {
        seen.push_back(std::string(ok ? "true " : "false ") + Text(msg) + " " + Text(info.version) +
                       " " + Text(info.force));
      }});
  Other::GetInstance().GetContactUs({[&](bool ok, const std::u16string& msg) {
    seen.push_back(std::string("contact ") + (ok ? "true " : "false ") + Text(msg) + " " +
                   Text(Runtime::GetInstance().contact_info().index_url) +
                   " qr:" + Text(Runtime::GetInstance().contact_info().qrcode_path));
  }});
  Settle();
  const std::string qr = GetAppInfo().temp_folder + "qr.png";
  EXPECT_EQ(seen, (std::vector<std::string>{"true 操作成功 8.1.0 on",
                                            "contact true 操作成功 https://zettrapad.test/ qr:"}))
      << "the contact texts are told before the image has arrived";
  EXPECT_EQ(Text(Runtime::GetInstance().contact_info().qrcode_path), qr);
  EXPECT_EQ(events_, std::vector<std::string>{"refresh contact"});

  seen.clear();
  standin::Fault down;
  down.path = "/api/v1/client_version";
  server().AddFault(down);
  Other::GetInstance().GetClientVersion(
      {[&](bool ok, const std::u16string&, const Other::UpdateInfo& info) {
        seen.push_back(std::string(ok ? "true" : "false") + " [" + Text(info.version) + "] " +
                       std::to_string(info.descriptions.size()));
      }});
  Settle();
  EXPECT_EQ(seen, std::vector<std::string>{"false [] 0"});
}

// The menus' version check: a newer version only sets the flag their red
// points read; nothing opens, and one request is in flight at a time.
TEST_F(AccountCallsTest, TheQuietVersionCheckOnlySetsTheUpdateFlag) {
  DecisionManager& decisions = DecisionManager::GetInstance();
  auto requests = [&] {
    int n = 0;
    for (const auto& logged : server().RequestLog()) n += logged.path == "/api/v1/client_version";
    return n;
  };
  struct Case {
    const char* version;
    bool newer;
  };
  const Case cases[] = {{"1.0", false}, {"beta", false}, {"99.0", true}};
  for (const Case& c : cases) {
    decisions.SetUpdateAvailableForTesting(false);
    ASSERT_TRUE(SetServiceSetting(server(), "version", c.version));
    const int before = requests();
    decisions.CheckVersionForWindow();
    decisions.CheckVersionForWindow();
    Settle();
    EXPECT_EQ(requests(), before + 1) << c.version << ": one request in flight";
    EXPECT_EQ(decisions.IsUpdateAvailable(), c.newer) << c.version;
  }
  EXPECT_TRUE(events_.empty()) << "no update window";
  // A failing check leaves the flag clear and the next one asks again.
  decisions.SetUpdateAvailableForTesting(false);
  standin::Fault down;
  down.path = "/api/v1/client_version";
  server().AddFault(down);
  const int before = requests();
  decisions.CheckVersionForWindow();
  Settle();
  EXPECT_FALSE(decisions.IsUpdateAvailable());
  decisions.CheckVersionForWindow();
  Settle();
  EXPECT_EQ(requests(), before + 2);
  decisions.SetUpdateAvailableForTesting(false);
}

TEST_F(AccountCallsTest, CalendarReplacesTheGuestHolidays) {
  {
    auto guest = OpenGuest();
    ASSERT_TRUE(guest->ReplaceHolidays({{u"20200101", u"old", u"", u"1"}}));
  }
  std::vector<std::string> seen;
  auto record = [&](bool ok, const std::u16string& msg) {
    seen.push_back(std::string(ok ? "true " : "false ") + Text(msg));
  };
  Other::GetInstance().GetCalendar({record});
  Settle();
  std::vector<HolidayRecord> holidays;
  ASSERT_TRUE(OpenGuest()->GetHolidays(&holidays));
  EXPECT_TRUE(holidays.empty()) << "an empty list of days empties the table";
  EXPECT_EQ(seen, std::vector<std::string>{"true 操作成功"});
}

TEST_F(AccountCallsTest, CodesGoBySmsOnlyToDigits) {
  std::vector<std::string> seen;
  auto record = [&](bool ok, const std::u16string& msg, bool network) {
    seen.push_back(std::string(ok ? "true " : "false ") + Text(msg) + (network ? " network" : ""));
  };
  for (const char16_t* target : {u"13900000001", u"a@b.c", u"+8613900000001", u""}) {
    Other::GetInstance().SendCode({record}, target);
  }
  Settle();
  std::vector<std::string> paths;
  for (const auto& logged : server().RequestLog()) paths.push_back(logged.path);
  EXPECT_EQ(paths,
            (std::vector<std::string>{"/api/v1/send_sms_code", "/api/v1/send_email_code",
                                      "/api/v1/send_email_code", "/api/v1/send_email_code"}));
  seen.clear();
  standin::Fault missing;
  missing.status = 404;
  server().AddFault(missing);
  Other::GetInstance().SendSmsCode({record}, u"13900000001");
  Settle();
  EXPECT_EQ(seen, std::vector<std::string>{"false 网络可能存在问题，请检查网络 network"});
}

TEST_F(AccountCallsTest, PingIsSignedOnlyWhileASessionIsLive) {
  SeedAccount();
  const std::u16string session = nbase::Utf8ToWide(server().SeedSession(kUser));
  for (bool guest : {true, false}) {
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
      s->guest = guest;
      s->session_id = session;
    });
    Other::GetInstance().Ping();
    Settle();
    const auto log = server().RequestLog();
    ASSERT_FALSE(log.empty());
    const auto header = log.back().headers.find("SessionId");
    EXPECT_EQ(log.back().path, "/api/v1/ping");
    EXPECT_EQ(header != log.back().headers.end() ? header->second : "", guest ? "" : Text(session));
  }
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) {
    s->guest = true;
    s->session_id.clear();
  });
}

TEST_F(AccountCallsTest, UserChangesAndLoginDevices) {
  SeedAccount();
  std::u16string session;
  Login::GetInstance().PasswordLogin(
      {[&](bool, const std::u16string&, const Login::LoginNetworkResultInfoType& r) {
        session = r.user.session_id;
      }},
      {u"13900000001", u"pw", false, false, false});
  Settle();
  Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) { s->session_id = session; });
  std::vector<std::string> seen;
  auto record = [&](bool ok, const std::u16string& msg) {
    seen.push_back(std::string(ok ? "true " : "false ") + Text(msg));
  };
  DecisionManagerForUser& user = DecisionManagerForUser::GetInstance();
  user.ModifyNickname({record}, u"newnick");
  user.GetLoginDevices(
      [&](bool ok, const std::u16string& msg, const std::vector<LoginDeviceInfo>& devices) {
        std::string text = std::string(ok ? "true " : "false ") + Text(msg);
        for (const LoginDeviceInfo& d : devices) text += " host:" + Text(d.host);
        seen.push_back(text);
      });
  user.DeleteLoginDevices({record}, {});
  Settle();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"true 操作成功", "true 操作成功 host:on", "true 操作成功"}));
  EXPECT_NE(LastBody("/api/v1/devices/delete").find("\"devices\":[]"), std::string::npos);
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->session_id.clear(); });
}

TEST_F(AccountCallsTest, PublicDataOfTheGuestDatabase) {
  DecisionManagerForPublicData& data = DecisionManagerForPublicData::GetInstance();
  std::u16string version = u"unchanged";
  EXPECT_FALSE(data.GetForceUpdateVersion(&version));
  EXPECT_EQ(version, u"unchanged");
  EXPECT_TRUE(data.SetForceUpdateVersion(u"8.2.0"));
  EXPECT_TRUE(data.GetForceUpdateVersion(&version));
  EXPECT_EQ(version, u"8.2.0");

  {
    auto guest = OpenGuest();
    LoginHistoryRecord older, newer;
    older.user_id = u"a";
    older.username = u"Name";
    older.login_at = 1;
    newer.user_id = u"b";
    newer.username = u"Name";
    newer.login_at = 2;
    ASSERT_TRUE(guest->SaveLoginHistory(older));
    ASSERT_TRUE(guest->SaveLoginHistory(newer));
  }
  std::u16string user_id = u"x";
  EXPECT_TRUE(data.FindUserIdByUsername(u"Name", &user_id));
  EXPECT_EQ(user_id, u"b") << "the later login wins";
  EXPECT_FALSE(data.FindUserIdByUsername(u"name", &user_id)) << "case counts";
  EXPECT_EQ(user_id, u"");
  LoginHistoryRecord history;
  history.username = u"kept";
  EXPECT_FALSE(data.GetLoginHistory(u"none", &history));
  EXPECT_EQ(history.username, u"kept");
  EXPECT_TRUE(data.DeleteLoginHistory(u"none"));
  EXPECT_TRUE(data.DeleteLoginHistory(u"b"));
  EXPECT_FALSE(data.GetLoginHistory(u"b", &history));
  EXPECT_TRUE(data.GetLoginHistory(u"a", &history));
}

}  // namespace
}  // namespace zettrapad::test
