// The profile and login-device calls: request bodies, the device list reader,
// and the profile changes and device management against the stand-in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "service/endpoints/account_endpoints.h"
#include "src/module/client/account_clients.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/src/module/client/client_test_support.h"

namespace zettrapad {
namespace {

using testing::Call;
using testing::ClientTest;

// Bodies are compared as whole strings, so field order, escaping and the presence of empty fields
// are all fixed by this table.
TEST(ProfileRecordsTest, RequestBodies) {
  PostUserModifyAvatarRequest avatar;
  avatar.avatar = u"avatar/a.png";
  PostNicknameRequest nickname;
  nickname.nickname = u"小明";
  PostSMSPhoneNumberRequest phone;
  phone.phonenumber = u"13800000000";
  phone.code = u"123456";
  // The code is left unset on purpose: the body must still carry "code":"" instead of dropping the
  // field.
  PostSMSPhoneNumberRequest phone_no_code;
  phone_no_code.phonenumber = u"13800000000";
  PostLoginDeviceRenameRequest rename;
  rename.device_id = u"d1";
  // The quotes inside the name must come out as \" or the body would not be valid JSON.
  rename.device_name = u"desk \"1\"";
  PostLoginDeviceBatchDeleteRequest two;
  // d2 stands before d1 so that a writer that sorted the devices would fail.
  two.devices = {{u"d2", u"android"}, {u"d1", u"windows"}};

  const struct {
    const char* name;
    std::u16string body;
    std::u16string expected;
  } cases[] = {
      {"avatar", avatar.BuildJsonBody(), uR"({"avatar":"avatar/a.png"})"},
      {"nickname", nickname.BuildJsonBody(), uR"({"nickname":"小明"})"},
      {"sms phone", phone.BuildJsonBody(), uR"({"phonenumber":"13800000000","code":"123456"})"},
      {"sms phone, empty code", phone_no_code.BuildJsonBody(),
       uR"({"phonenumber":"13800000000","code":""})"},
      {"rename", rename.BuildJsonBody(), uR"({"device_id":"d1","device_name":"desk \"1\""})"},
      {"delete two, in order", two.BuildJsonBody(),
       uR"({"devices":[{"device_id":"d2","device_type":"android"},)"
       uR"({"device_id":"d1","device_type":"windows"}]})"},
      {"delete none", PostLoginDeviceBatchDeleteRequest().BuildJsonBody(), uR"({"devices":[]})"},
      {"device list: no body, no query",
       GetLoginDevicesRequest().BuildJsonBody() + GetLoginDevicesRequest().BuildQueryString(), u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides go through UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(nbase::WideToUtf8(c.body), nbase::WideToUtf8(c.expected));
  }
}

// Feeds the reader good and malformed answers and checks both its result and what it leaves in the
// response.
TEST(ProfileRecordsTest, DeviceListReader) {
  // A complete element with all five fields; the failing cases below place it before a bad one or
  // spoil one of its fields.
  const std::u16string good =
      uR"({"device_id":"d1","device_type":"windows","device_name":"n","login_at":7,"host":"on"})";
  auto answer = [](const std::u16string& devices) {
    return uR"({"code":"OperationSuccess","msg":"","data":{"devices":)" + devices + u"}}";
  };
  // A false result does not mean an empty list: with a good element followed by 5, reading fails
  // but the good device stays, so kept is 1. Callers must look at the result before using devices.
  // Missing data is an error only with the success code; SessionExpired without data reads fine.
  const struct {
    const char* name;
    std::u16string body;
    bool reads;
    size_t kept;  // devices in the response afterwards
  } cases[] = {
      {"one device", answer(u"[" + good + u"]"), true, 1},
      {"empty list", answer(u"[]"), true, 0},
      {"element a number", answer(u"[" + good + u",5]"), false, 1},
      {"element a string", answer(u"[\"d1\"]"), false, 0},
      {"element without host",
       answer(u"[" + good +
              uR"(,{"device_id":"d2","device_type":"iOS",)"
              uR"("device_name":"p","login_at":8}])"),
       false, 1},
      {"login time as text",
       answer(uR"([{"device_id":"d1","device_type":"windows","device_name":"n",)"
              uR"("login_at":"7","host":"on"}])"),
       false, 0},
      {"devices not a list", answer(u"{}"), false, 0},
      {"no data", uR"({"code":"OperationSuccess","msg":""})", false, 0},
      {"other code without data", uR"({"code":"SessionExpired","msg":"m"})", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new response for each case, so the count cannot include devices left by an earlier read.
    GetLoginDevicesResponse response;
    EXPECT_EQ(response.FromJson(c.body), c.reads);
    EXPECT_EQ(response.devices.size(), c.kept);
  }
  GetLoginDevicesResponse one;
  ASSERT_TRUE(one.FromJson(answer(u"[" + good + u"]")));
  // The table counts devices only; this compares the values, with login_at read as the number 7.
  EXPECT_EQ(one.devices[0],
            (GetLoginDevicesResponse::DeviceInfo{u"d1", u"windows", u"n", 7, u"on"}));
}

class ProfileFlowTest : public ClientTest {
 protected:
  ApiClientForOther& other() { return ApiClientForOther::GetInstance(); }
  ApiClientForUser& user() { return ApiClientForUser::GetInstance(); }

  // Logs in as the user the tests seed, so the name and password here must match theirs. Kickout
  // is off, and the device test counts on an earlier login staying listed after later ones.
  std::u16string Login() {
    PostPasswordLoginRequest login;
    login.username = u"a@b.c";
    login.password = u"pw";
    login.kickout = u"off";
    const PostPasswordLoginResponse logged =
        Call(other(), &ApiClientForOther::PostPasswordLogin, login);
    // EXPECT is used because ASSERT cannot appear in a function that returns a value; after a
    // failed login the test goes on with whatever session id came back.
    EXPECT_EQ(logged.code, kCodeOperationSuccess) << nbase::WideToUtf8(logged.msg);
    return logged.user_info.session_id;
  }

  // The session and device row of a login made on another device.
  void MoveToDevice(const std::u16string& session, const std::string& device_id) {
    // Held until the function returns, so the lookup and both updates run under one lock.
    auto lock = server().state().Lock();
    std::vector<standin::SqlRow> rows;
    // The old device id has to be read first: the next statement overwrites it in the session, and
    // the device row can only be found by it.
    server().state().Select("SELECT device_id FROM sessions WHERE session_id=?",
                            {nbase::WideToUtf8(session)}, &rows);
    ASSERT_EQ(rows.size(), 1u);
    server().state().Exec("UPDATE sessions SET device_id=? WHERE session_id=?",
                          {device_id, nbase::WideToUtf8(session)});
    // Lowering last_at by 10 makes the moved device clearly older than one that logs in right
    // afterwards.
    server().state().Exec("UPDATE devices SET device_id=?, last_at=last_at-10 WHERE device_id=?",
                          {device_id, rows[0][0]});
  }

  // Reads the record back through the API, so the tests see what a client would see after a
  // change.
  APIUserInfo User(const std::u16string& session) {
    GetUserRequest get;
    get.session_id = session;
    const GetUserResponse response = Call(user(), &ApiClientForUser::GetUser, get);
    EXPECT_EQ(response.code, kCodeOperationSuccess);
    return response.user_info;
  }

  GetLoginDevicesResponse Devices(const std::u16string& session) {
    GetLoginDevicesRequest list;
    list.session_id = session;
    return Call(user(), &ApiClientForUser::GetLoginDevices, list);
  }

  // Tells whether a session is still alive: the code is success for a live one and session expired
  // for one that was ended.
  BaseResponse Ping(const std::u16string& session) {
    PingRequest ping;
    ping.session_id = session;
    return Call(other(), &ApiClientForOther::Ping, ping);
  }
};

TEST_F(ProfileFlowTest, ProfileChangesShowInTheUserRecord) {
  ASSERT_TRUE(server().SeedUser("u1", "a@b.c", "pw", "nick"));
  const std::u16string session = Login();

  PostUserModifyAvatarRequest avatar;
  avatar.session_id = session;
  avatar.avatar = u"avatar/new.png";
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostUserModifyAvatar, avatar).code,
            kCodeOperationSuccess);
  PostNicknameRequest nickname;
  nickname.session_id = session;
  nickname.nickname = u"小明";
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostNickname, nickname).code, kCodeOperationSuccess);
  // back() is the request just made, so this must directly follow the call. The body holds the
  // nickname alone, without the session id.
  EXPECT_EQ(server().RequestLog().back().body, R"({"nickname":"小明"})");

  // The phone number changes only with the code sent to it.
  PostSendSmsCodeRequest send;
  send.phonenumber = u"13700000000";
  // ASSERT, because the later steps need a code that was really sent.
  ASSERT_EQ(Call(other(), &ApiClientForOther::PostSendSmsCode, send).code, kCodeOperationSuccess);
  PostSMSPhoneNumberRequest phone;
  phone.session_id = session;
  phone.phonenumber = u"13700000000";
  // A code is now waiting for this number, so the refusal shows that an empty one does not pass
  // for it.
  phone.code = u"";
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostSMSPhoneNumber, phone).code, u"CodeNotMatched");
  // The refused attempt must leave the number unset, not just return an error.
  EXPECT_EQ(User(session).sms_phonenumber, u"");
  phone.code = nbase::Utf8ToWide(standin::LatestCode(server(), "13700000000"));
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostSMSPhoneNumber, phone).code, kCodeOperationSuccess);

  // One fetch after all three changes also shows that none of them reset another.
  const APIUserInfo info = User(session);
  EXPECT_EQ(info.avatar, u"avatar/new.png");
  EXPECT_EQ(info.nickname, u"小明");
  EXPECT_EQ(info.sms_phonenumber, u"13700000000");
  // A code is spent by its use.
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostSMSPhoneNumber, phone).code, u"CodeNotMatched");
  // Unsigned, the profile does not change.
  nickname.session_id = u"unknown";
  // The same request that succeeded above now fails through its session id alone.
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostNickname, nickname).code, kCodeSessionExpired);
}

// Sets up three logins: a phone, a tablet that logs out, and this machine. The list must then show
// two devices, and rename and delete must touch only the one named.
TEST_F(ProfileFlowTest, DevicesListedRenamedAndDeleted) {
  ASSERT_TRUE(server().SeedUser("u1", "a@b.c", "pw", "nick"));
  const std::u16string other_session = Login();
  MoveToDevice(other_session, "phone-1");
  // A device that logged out is no longer listed.
  const std::u16string gone_session = Login();
  // The move comes before the logout so that the row which disappears is the tablet's and not this
  // machine's.
  MoveToDevice(gone_session, "tablet-1");
  PostLogoutRequest logout;
  logout.session_id = gone_session;
  ASSERT_GT(ApiClientForOther::SendLogout(logout, nullptr), 0);
  // This login is not moved, so it keeps the machine's own device id and is the one making the
  // calls below.
  const std::u16string session = Login();

  const GetLoginDevicesResponse listed = Devices(session);
  ASSERT_EQ(listed.code, kCodeOperationSuccess) << nbase::WideToUtf8(listed.msg);
  EXPECT_EQ(server().RequestLog().back().target, "/api/v1/devices");
  ASSERT_EQ(listed.devices.size(), 2u);
  EXPECT_EQ(listed.devices[0].device_id, u"phone-1");
  // host is "on" only for the device whose session asks for the list, which is how a caller finds
  // itself in it.
  EXPECT_NE(listed.devices[0].host, u"on");
  EXPECT_EQ(listed.devices[1].host, u"on");
  char host[256] = {};
  // One byte is held back from gethostname, so the zeroed buffer stays terminated even if a long
  // name is cut.
  ASSERT_EQ(gethostname(host, sizeof(host) - 1), 0);
  EXPECT_EQ(listed.devices[1].device_name, nbase::Utf8ToWide(host)) << "the name, not its Base64";
  // Kept to prove after the deletion that the remaining device is this one.
  const std::u16string own_id = listed.devices[1].device_id;

  PostLoginDeviceRenameRequest rename;
  rename.session_id = session;
  rename.device_id = u"phone-1";
  rename.device_name = u"旧手机";
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostLoginDeviceRename, rename).code,
            kCodeOperationSuccess);
  rename.device_id = u"no-such-device";
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostLoginDeviceRename, rename).code,
            u"OperationFailed");
  // The failed rename of the unknown id must not disturb the name set just before it.
  EXPECT_EQ(Devices(session).devices[0].device_name, u"旧手机");

  PostLoginDeviceBatchDeleteRequest remove;
  remove.session_id = session;
  // The type is taken from the listing, so the id and type sent are a pair the server itself
  // reported.
  remove.devices = {{u"phone-1", listed.devices[0].device_type}};
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostLoginDeviceBatchDelete, remove).code,
            kCodeOperationSuccess);
  const GetLoginDevicesResponse left = Devices(session);
  ASSERT_EQ(left.devices.size(), 1u);
  EXPECT_EQ(left.devices[0].device_id, own_id);
  // The deleted device is logged out; this one is not.
  EXPECT_EQ(Ping(other_session).code, kCodeSessionExpired);
  // Checks that deleting a device ends its own session only, not every session of the user.
  EXPECT_EQ(Ping(session).code, kCodeOperationSuccess);
}

}  // namespace
}  // namespace zettrapad
