// The account's calls: request bodies, answer readers, and the sign-up, login,
// device-limit and account-change flows against the stand-in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "service/endpoints/account_endpoints.h"
#include "src/config/account_id.h"
#include "src/module/client/account_clients.h"
#include "src/runtime/runtime.h"
#include "src/tool/md5_digest.h"
#include "src/tool/password_cipher.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/src/module/client/client_test_support.h"

namespace zettrapad {
namespace {

using testing::Call;
using testing::ClientTest;
using testing::DrainThread;

// Theme and colour vary; custom_theme is fixed to "c" and custom_style to "s". The braces fill the
// members by position, so this depends on the order in which VirtualNoteSetting declares them.
// View(u"t", 16777215) is written as
// {"theme":"t","custom_theme":"c","custom_bg_color":16777215,"custom_style":"s"}.
VirtualNoteSetting View(std::u16string theme, int64_t color) {
  return {std::move(theme), u"c", color, u"s"};
}

// Each body is compared as whole text, so the order of the keys counts as much as their values,
// and a key that should be left out fails the case when it appears.
TEST(AccountRecordsTest, RequestBodies) {
  PostCodeLoginRequest code_login;
  code_login.username = u"13800000000";
  code_login.code = u"123456";
  code_login.kickout = u"off";
  code_login.trusted = u"on";  // not sent without has_trusted
  // Copied after trusted is set, so the two requests differ in has_trusted alone: the flag, not a
  // non-empty value, puts the key into the body.
  PostCodeLoginRequest trusted_login = code_login;
  trusted_login.has_trusted = true;
  PostPasswordLoginRequest password_login;
  password_login.username = u"a@b.c";
  password_login.password = u"p";
  password_login.kickout = u"on";
  password_login.has_trusted = true;
  password_login.trusted = u"on";
  // With has_user_id set the body carries the id alone; the user name filled in below must not
  // appear. Without the flag the default request gives {}.
  PostVerifyDeviceRequest verify_id;
  verify_id.has_user_id = true;
  verify_id.user_id = u"u1";
  verify_id.username = u"hidden";
  PostSignupSetPasswordRequest signup_password;
  signup_password.password = u"p";
  signup_password.session_id = u"s";
  // Filled like the sign-up request above, yet its expected body has no session_id. The session of
  // this step travels in the SessionId header instead, which PasswordResetAndUserNameChange checks
  // in the server's log.
  PostPasswordModificationSetPasswordRequest reset_password;
  reset_password.password = u"p";
  reset_password.session_id = u"s";
  PostUsernameModificationSetUsernameRequest set_username;
  set_username.username = u"n@x";
  set_username.code = u"1";
  set_username.session_id = u"s";
  PostUserModifyPriorityNameRequest priority;
  priority.priority = u"ui";
  priority.name = u"急";
  PostUserModifyTodayTodoSettingRequest today;
  // The cast assigns just the inherited setting and leaves the rest of the request as it was.
  static_cast<VirtualNoteSetting&>(today) = View(u"t", 16777215);
  PostUserModifyDefaultFolderSettingRequest folder;
  folder.folder_name = u"收件箱";
  PostSendSmsCodeRequest sms;
  PostSendEmailCodeRequest email;
  email.email = u"a@b.c";
  PostSignupVerifyRequest verify;
  verify.username = u"a@b.c";
  verify.code = u"9";

  // The bodies are built while this table is initialised, so a request must be completely filled
  // in above it; a later change would not reach its case.
  const struct {
    const char* name;
    std::u16string body;
    std::u16string expected;
  } cases[] = {
      {"code login", code_login.BuildJsonBody(),
       uR"({"username":"13800000000","code":"123456","kickout":"off"})"},
      {"trusted code login", trusted_login.BuildJsonBody(),
       uR"({"username":"13800000000","code":"123456","kickout":"off","trusted":"on"})"},
      {"password login", password_login.BuildJsonBody(),
       uR"({"username":"a@b.c","password":"p","kickout":"on","trusted":"on"})"},
      {"verify device by id", verify_id.BuildJsonBody(), uR"({"user_id":"u1"})"},
      {"verify device, no flag", PostVerifyDeviceRequest().BuildJsonBody(), u"{}"},
      {"check user name", PostCheckUsernameRequest().BuildJsonBody(), uR"({"username":""})"},
      {"sign-up verify", verify.BuildJsonBody(), uR"({"username":"a@b.c","code":"9"})"},
      {"sign-up password", signup_password.BuildJsonBody(),
       uR"({"password":"p","session_id":"s"})"},
      {"reset password", reset_password.BuildJsonBody(), uR"({"password":"p"})"},
      {"set user name", set_username.BuildJsonBody(),
       uR"({"username":"n@x","code":"1","session_id":"s"})"},
      {"sms code, empty", sms.BuildJsonBody(), uR"({"phonenumber":""})"},
      {"email code", email.BuildJsonBody(), uR"({"email":"a@b.c"})"},
      {"logout", PostLogoutRequest().BuildJsonBody(), u"{}"},
      {"priority name", priority.BuildJsonBody(), uR"({"priority":"ui","name":"急"})"},
      {"view setting", today.BuildJsonBody(),
       uR"({"theme":"t","custom_theme":"c","custom_bg_color":16777215,"custom_style":"s"})"},
      {"default folder", folder.BuildJsonBody(), uR"({"folder_name":"收件箱"})"},
      {"full modify, empty", PostUserSettingsFullModifyRequest().BuildJsonBody(),
       uR"({"priority_setting":{"ui_name":"","nui_name":"","uni_name":"","nuni_name":""},)"
       uR"("today_todo_setting":{"theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""},)"
       uR"("coming_todo_setting":{"theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""},)"
       uR"("done_todo_setting":{"theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""},)"
       uR"("expired_todo_setting":{"theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""},)"
       uR"("default_todo_setting":{"theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""},)"
       uR"("default_folder_setting":{"folder_name":"","folder_icon":""}})"},
      {"user record: no body",
       GetUserRequest().BuildJsonBody() + GetUserRequest().BuildQueryString(), u""},
  };
  // Both sides are turned into UTF-8, so a mismatch prints as readable text, the Chinese names
  // included.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nbase::WideToUtf8(c.body), nbase::WideToUtf8(c.expected));
  }
}

// A complete user record with one key replaced (or removed with an empty value).
std::u16string UserAnswer(const std::u16string& key = {}, const std::u16string& value = {}) {
  const std::u16string view =
      uR"({"theme":"t","custom_theme":"c","custom_bg_color":5,"custom_style":"s"})";
  // A vector of pairs keeps the members in the order written here. Each value is raw JSON text, so
  // a string brings its own quotes, and a case can swap in a value of another type, such as "2" in
  // quotes for the number 2.
  const std::vector<std::pair<std::u16string, std::u16string>> members = {
      {u"user_id", u"\"u\""},
      {u"fuzzy_username", u"\"1**\""},
      {u"username", u"\"1\""},
      {u"password", u"\"p\""},
      {u"salt", u"\"s\""},
      {u"nickname", u"\"n\""},
      {u"avatar", u"\"a\""},
      {u"sms_phonenumber", u"\"\""},
      {u"create_at", u"1"},
      {u"max_device_num", u"2"},
      {u"max_folder_num", u"3"},
      {u"default_folder_setting", uR"({"folder_name":"f","folder_icon":"i"})"},
      {u"default_todo_setting", view},
      {u"today_todo_setting", view},
      {u"done_todo_setting", view},
      {u"expired_todo_setting", view},
      {u"coming_todo_setting", view},
      {u"priority_setting", uR"({"ui_name":"a","nui_name":"b","uni_name":"c","nuni_name":"d"})"},
  };
  std::u16string data;
  for (const auto& [name, text] : members) {
    // The default empty key equals no member's name, so a call without arguments yields the
    // complete record.
    const std::u16string& written = name == key ? value : text;
    // An empty value drops the whole member, key included. An empty JSON string is the two quotes,
    // as for sms_phonenumber, and is therefore kept.
    if (written.empty()) continue;
    // The comma depends on what has been written, not on the position in the list: with user_id
    // removed, the data starts at fuzzy_username without a stray comma before it.
    if (!data.empty()) data += u",";
    data += u"\"" + name + u"\":" + written;
  }
  // The two closing braces end the data object and the answer around it.
  return uR"({"code":"OperationSuccess","msg":"","data":{)" + data + u"}}";
}

// A success answer is accepted when its user record is complete and well typed; one missing or
// mistyped member, even inside a nested setting, makes FromJson fail.
TEST(AccountRecordsTest, UserRecordIsReadWholeOrNotAtAll) {
  GetUserResponse whole;
  ASSERT_TRUE(whole.FromJson(UserAnswer()));
  EXPECT_EQ(whole.user_info.today_todo_setting.custom_bg_color, 5);
  EXPECT_EQ(whole.user_info.priority_setting.nuni_name, u"d");
  EXPECT_EQ(whole.user_info.max_folder_num, 3);

  // Each case damages one member of an otherwise complete record, so a failed read can be put down
  // to that member. The cases cover a missing member, a missing nested key, a string in place of
  // an object or a number, and a fraction in place of a whole number.
  const struct {
    const char* name;
    std::u16string key;
    std::u16string value;
  } damaged[] = {
      {"no priority names", u"priority_setting", u""},
      {"no user id", u"user_id", u""},
      {"setting as a string", u"done_todo_setting", u"\"dark\""},
      {"setting without custom_style", u"today_todo_setting",
       uR"({"theme":"t","custom_theme":"c","custom_bg_color":5})"},
      {"colour as a string", u"coming_todo_setting",
       uR"({"theme":"t","custom_theme":"c","custom_bg_color":"5","custom_style":"s"})"},
      {"colour 1.5", u"default_todo_setting",
       uR"({"theme":"t","custom_theme":"c","custom_bg_color":1.5,"custom_style":"s"})"},
      {"folder without icon", u"default_folder_setting", uR"({"folder_name":"f"})"},
      {"limit as a string", u"max_device_num", u"\"2\""},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.name);
    GetUserResponse response;
    EXPECT_FALSE(response.FromJson(UserAnswer(c.key, c.value)));
  }
  // An answer with another code needs no data: reading succeeds, so that the caller gets to see
  // the code, and the user record keeps its default values.
  GetUserResponse expired;
  EXPECT_TRUE(expired.FromJson(uR"({"code":"SessionExpired","msg":"m"})"));
  EXPECT_EQ(expired.user_info, APIUserInfo());
}

// The code decides which data an answer must have. A login needs the full user on success, the
// device limit on LoginOtherDevice, and nothing on a wrong password; the device check needs its
// data on DeviceOutdated.
TEST(AccountRecordsTest, AnswerReadersPerCode) {
  const std::u16string view =
      uR"({"theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""})";
  // A run of members without the braces around it, and without priority_setting, so that the cases
  // below can build a success answer with or without the priority names.
  const std::u16string login_user =
      uR"("user_id":"u","username":"1","nickname":"n","avatar":"","salt":"s","password":"p",)"
      uR"("sms_phonenumber":"","create_at":1,"login_at":2,"session_id":"sid",)"
      uR"("ios_remind_sound":"","android_remind_sound":"","max_device_num":2,"max_folder_num":3,)"
      u"\"today_todo_setting\":" +
      view + u",\"done_todo_setting\":" + view + u",\"expired_todo_setting\":" + view +
      u",\"coming_todo_setting\":" + view + u",\"default_todo_setting\":" + view +
      uR"(,"default_folder_setting":{"folder_name":"f","folder_icon":"i"})";
  // Starts with its own comma because it is appended straight after login_user.
  const std::u16string priority =
      uR"(,"priority_setting":{"ui_name":"a","nui_name":"b","uni_name":"c","nuni_name":"d"})";
  const std::u16string verify_data =
      uR"({"username":"1","user_id":"u","password_changed":"off","last_login_at":7,"trusted":"on"})";

  const struct {
    const char* name;
    std::u16string body;
    bool reads;
  } logins[] = {
      {"success",
       uR"({"code":"OperationSuccess","msg":"","data":{)" + login_user + priority + u"}}", true},
      {"success without priority names",
       uR"({"code":"OperationSuccess","msg":"","data":{)" + login_user + u"}}", false},
      {"other device with its limit",
       uR"({"code":"LoginOtherDevice","msg":"m","data":{"max_device_num":1}})", true},
      {"other device without data", uR"({"code":"LoginOtherDevice","msg":"m"})", false},
      {"wrong password, no data", uR"({"code":"PasswordNotMatched","msg":"密码错误"})", true},
  };
  // The value compared is whether the answer could be read, not whether the login succeeded: a
  // wrong password is a failed login but a readable answer, so it expects true.
  for (const auto& c : logins) {
    SCOPED_TRACE(c.name);
    PostPasswordLoginResponse response;
    EXPECT_EQ(response.FromJson(c.body), c.reads);
  }
  // The code login reads the same user members as the password login, among them the session id
  // that the later calls of the account need.
  PostCodeLoginResponse full;
  ASSERT_TRUE(full.FromJson(uR"({"code":"OperationSuccess","msg":"","data":{)" + login_user +
                            priority + u"}}"));
  EXPECT_EQ(full.user_info.session_id, u"sid");
  EXPECT_EQ(full.user_info.priority_setting.uni_name, u"c");
  PostCodeLoginResponse limited;
  // With LoginOtherDevice the limit is the one user member taken from the data; the user id stays
  // empty, so a caller must look at the code before using user_info.
  ASSERT_TRUE(
      limited.FromJson(uR"({"code":"LoginOtherDevice","msg":"m","data":{"max_device_num":1}})"));
  EXPECT_EQ(limited.user_info.max_device_num, 1);
  EXPECT_TRUE(limited.user_info.user_id.empty());

  // Here the data belongs to DeviceOutdated, which tells whose saved login has run out. Any data
  // is optional for the other code tried, OperationFailed.
  const struct {
    const char* name;
    std::u16string body;
    bool reads;
  } devices[] = {
      {"outdated with data", uR"({"code":"DeviceOutdated","msg":"","data":)" + verify_data + u"}",
       true},
      {"outdated without data", uR"({"code":"DeviceOutdated","msg":""})", false},
      {"other code", uR"({"code":"OperationFailed","msg":""})", true},
  };
  for (const auto& c : devices) {
    SCOPED_TRACE(c.name);
    PostVerifyDeviceResponse response;
    EXPECT_EQ(response.FromJson(c.body), c.reads);
  }
  PostVerifyDeviceResponse outdated;
  ASSERT_TRUE(
      outdated.FromJson(uR"({"code":"DeviceOutdated","msg":"","data":)" + verify_data + u"}"));
  EXPECT_EQ(outdated.last_login_at, 7);
  EXPECT_EQ(outdated.trusted, u"on");

  PostSignupVerifyResponse expired_code;
  EXPECT_TRUE(expired_code.FromJson(uR"({"code":"CodeExpired","msg":"m"})"));
  EXPECT_TRUE(expired_code.session_id.empty());
  // On success the step's session id is required, since setting the password depends on it; an
  // empty data object is refused. The expired code above is read without one.
  PostPasswordModificationVerifyResponse no_session;
  EXPECT_FALSE(no_session.FromJson(uR"({"code":"OperationSuccess","msg":"","data":{}})"));
  // This answer has no data of its own to read, and an unexpected member in it does no harm.
  PostUserSettingsFullModifyResponse with_data;
  EXPECT_TRUE(with_data.FromJson(uR"({"code":"OperationSuccess","msg":"","data":{"x":1}})"));
}

class AccountFlowTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    SessionExpiryHooks hooks;
    // The hooks capture this fixture and write to its members, so TearDown has to take them out
    // again before the object is gone.
    hooks.clear_saved_login_secrets = [this](const std::u16string& user_id) {
      cleared_.push_back(user_id);
    };
    hooks.logout_then_prompt = [this](const std::u16string& message) {
      prompts_.push_back(message);
    };
    SetSessionExpiryHooks(hooks);
  }
  void TearDown() override {
    // The hooks go first, so an expiry handled during the rest of the teardown no longer reaches
    // this fixture.
    SetSessionExpiryHooks({});
    // The runtime session outlives the test. DeviceLimitAndKickOut sets an account in it, and
    // without this reset the next test would start as that account instead of as a guest.
    Runtime::GetInstance().UpdateSession([](RuntimeSession* session) {
      session->account_id.clear();
      session->guest = true;
    });
    ClientTest::TearDown();
  }

  ApiClientForOther& other() { return ApiClientForOther::GetInstance(); }
  ApiClientForUser& user() { return ApiClientForUser::GetInstance(); }

  std::u16string SendCode(const std::u16string& target) {
    PostSendSmsCodeRequest sms;
    sms.phonenumber = target;
    PostSendEmailCodeRequest email;
    email.email = target;
    const BaseResponse sent = target.find(u'@') == std::u16string::npos
                                  ? Call(other(), &ApiClientForOther::PostSendSmsCode, sms)
                                  : Call(other(), &ApiClientForOther::PostSendEmailCode, email);
    EXPECT_EQ(sent.code, kCodeOperationSuccess);
    return nbase::Utf8ToWide(standin::LatestCode(server(), nbase::WideToUtf8(target)));
  }

  // Signs up in two steps: the code proves the name and opens a step session, and that session
  // lets the password be set. The checks are EXPECTs because an ASSERT cannot be used in a
  // function that returns a value, so the flow goes on after a failed step.
  std::u16string SignUp(const std::u16string& name, const std::u16string& password) {
    PostSignupVerifyRequest verify;
    verify.username = name;
    verify.code = SendCode(name);
    const PostSignupVerifyResponse verified =
        Call(other(), &ApiClientForOther::PostSignupVerify, verify);
    EXPECT_EQ(verified.code, kCodeOperationSuccess) << nbase::WideToUtf8(verified.msg);
    PostSignupSetPasswordRequest set;
    set.password = password;
    set.session_id = verified.session_id;
    const BaseResponse done = Call(other(), &ApiClientForOther::PostSignupSetPassword, set);
    EXPECT_EQ(done.code, kCodeOperationSuccess) << nbase::WideToUtf8(done.msg);
    return verified.session_id;
  }

  // The forgotten-password reset by a code: the step's session, and the
  // answer to setting |password| with it.
  std::pair<std::u16string, BaseResponse> ResetPassword(const std::u16string& name,
                                                        const std::u16string& password) {
    PostPasswordModificationVerifyRequest verify;
    verify.username = name;
    verify.code = SendCode(name);
    const PostPasswordModificationVerifyResponse step =
        Call(other(), &ApiClientForOther::PostPasswordModificationVerify, verify);
    EXPECT_EQ(step.code, kCodeOperationSuccess);
    PostPasswordModificationSetPasswordRequest set;
    set.password = password;
    // Ties the new password to the name proved by the code; the request itself does not name the
    // account.
    set.session_id = step.session_id;
    // The second answer is returned unchecked, so the caller decides which code it expects. The
    // session comes along so that a test can look for it in the request log or try it a second
    // time.
    return {step.session_id,
            Call(other(), &ApiClientForOther::PostPasswordModificationSetPassword, set)};
  }

  // By default nobody is kicked out: at the device limit the login is then answered with
  // LoginOtherDevice. Passing "on" ends the other device's session instead.
  PostPasswordLoginResponse PasswordLogin(const std::u16string& name,
                                          const std::u16string& password,
                                          std::u16string kickout = u"off") {
    PostPasswordLoginRequest login;
    login.username = name;
    login.password = password;
    login.kickout = std::move(kickout);
    return Call(other(), &ApiClientForOther::PostPasswordLogin, login);
  }

  // Tells whether a session is still alive: OperationSuccess for a live one, SessionExpired for
  // one that was ended. It goes through the signed client, and an expired answer there also sets
  // off the expiry hooks, so a test that counts prompts must count its pings too.
  BaseResponse Ping(const std::u16string& session) {
    BaseAuthRequest request;
    request.session_id = session;
    BaseResponse response;
    ApiClient::GetInstance().GetSigned(session, gAppConstants->PathPing, request, response);
    return response;
  }

  // Another device's login: the session is moved to a device id of its own.
  void MoveToOtherDevice(const std::u16string& session) {
    // The lock is held across the statement because the server works on the same state. The
    // session id stays valid; its device is what changes, so a later login from this process meets
    // it as another device.
    auto lock = server().state().Lock();
    server().state().Exec("UPDATE sessions SET device_id='other-device' WHERE session_id=?",
                          {nbase::WideToUtf8(session)});
  }

  // Filled by the hooks from SetUp. A test runs DrainThread(0) before reading them, so that the
  // hooks already queued have run.
  std::vector<std::u16string> cleared_;  // UI thread's
  std::vector<std::u16string> prompts_;
};

// Follows one account from sign-up to a code login and through its settings: all of them are
// written at once, some are then changed one by one, and the record read back must show both.
TEST_F(AccountFlowTest, SignUpLoginAndSettingsRoundTrip) {
  SignUp(u"13800000001", u"pw1");
  // Sign-up checks: an invalid name, a used name, a wrong code.
  PostCheckUsernameRequest check;
  check.username = u"not a name";
  EXPECT_EQ(Call(other(), &ApiClientForOther::PostCheckUsername, check).code, u"UsernameInvalid");
  check.username = u"13800000001";
  EXPECT_EQ(Call(other(), &ApiClientForOther::PostCheckUsername, check).code, u"UsernameExisted");
  // A code is really sent for this name, so the refusal comes from the mismatch and not from there
  // being no code at all.
  PostSignupVerifyRequest wrong;
  wrong.username = u"x@y.z";
  SendCode(wrong.username);
  wrong.code = u"no";
  EXPECT_EQ(Call(other(), &ApiClientForOther::PostSignupVerify, wrong).code, u"CodeNotMatched");

  PostCodeLoginRequest login;
  login.username = u"13800000001";
  login.code = SendCode(login.username);
  login.kickout = u"off";
  const PostCodeLoginResponse logged = Call(other(), &ApiClientForOther::PostCodeLogin, login);
  ASSERT_EQ(logged.code, kCodeOperationSuccess) << nbase::WideToUtf8(logged.msg);
  EXPECT_EQ(logged.user_info.username, u"13800000001");
  // Without the password form's key the stand-in has no check to give.
  EXPECT_EQ(logged.user_info.password, u"");
  // A signed-up account's id is one the program opens a database for.
  EXPECT_TRUE(IsValidAccountId(logged.user_info.user_id))
      << nbase::WideToUtf8(logged.user_info.user_id);
  const std::u16string session = logged.user_info.session_id;

  GetUserRequest get;
  get.session_id = session;
  const GetUserResponse before = Call(user(), &ApiClientForUser::GetUser, get);
  ASSERT_EQ(before.code, kCodeOperationSuccess) << nbase::WideToUtf8(before.msg);
  // The first three and the last four digits stay and the middle four are masked: 138 0000 0001
  // becomes 138****0001.
  EXPECT_EQ(before.user_info.fuzzy_username, u"138****0001");

  // Every setting gets its own theme and colour, 1 to 5, so two settings swapped on the way to the
  // server or back would show in the record.
  PostUserSettingsFullModifyRequest full;
  full.session_id = session;
  full.priority_setting = {u"a", u"b", u"c", u"d"};
  full.today_todo_setting = View(u"today", 1);
  full.coming_todo_setting = View(u"coming", 2);
  full.done_todo_setting = View(u"done", 3);
  full.expired_todo_setting = View(u"expired", 4);
  full.default_todo_setting = View(u"default", 5);
  full.default_folder_setting = {u"folder", u"icon"};
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostUserSettingsFullModify, full).code,
            kCodeOperationSuccess);
  // Each single call that follows overwrites a part of what the full call stored. This one
  // replaces the done view, whose colour goes from 3 to 33.
  PostUserModifyDoneTodoSettingRequest done;
  done.session_id = session;
  static_cast<VirtualNoteSetting&>(done) = View(u"done2", 33);
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostUserModifyDoneTodoSetting, done).code,
            kCodeOperationSuccess);
  PostUserModifyPriorityNameRequest priority;
  priority.session_id = session;
  // Selects the fourth of the priority names, so "d" becomes "later" while "a", "b" and "c" must
  // stay.
  priority.priority = u"nuni";
  priority.name = u"later";
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostUserModifyPriorityName, priority).code,
            kCodeOperationSuccess);
  PostUserModifyDefaultFolderSettingRequest folder;
  folder.session_id = session;
  // The icon is left unset here; the stored one must survive the call all the same.
  folder.folder_name = u"inbox";
  EXPECT_EQ(Call(user(), &ApiClientForUser::PostUserModifyDefaultFolderSetting, folder).code,
            kCodeOperationSuccess);

  // Reads the record again with the same request. Three of the five views still hold the full
  // call's values besides the default one, which no single call touched either.
  const GetUserResponse after = Call(user(), &ApiClientForUser::GetUser, get);
  ASSERT_EQ(after.code, kCodeOperationSuccess);
  const APIUserInfo& info = after.user_info;
  EXPECT_EQ(info.priority_setting, (PrioritySetting{u"a", u"b", u"c", u"later"}));
  EXPECT_EQ(info.today_todo_setting, View(u"today", 1));
  EXPECT_EQ(info.coming_todo_setting, View(u"coming", 2));
  EXPECT_EQ(info.done_todo_setting, View(u"done2", 33));
  EXPECT_EQ(info.expired_todo_setting, View(u"expired", 4));
  EXPECT_EQ(info.default_todo_setting, View(u"default", 5));
  // The folder call changes the name only; the icon stays.
  EXPECT_EQ(info.default_folder_setting, (DefaultFolderSetting{u"inbox", u"icon"}));

  // The login's own user call takes ids of its own counter.
  const int32_t next_login_id = LoginRequestIdCounter().load() + 1;
  // The callback hands the answered id over through the promise, and get() below waits for it. The
  // wait also keeps the promise, captured by reference, alive until the callback has used it.
  std::promise<int64_t> seen;
  const int32_t id = ApiClient::GetInstance().GetUser(
      get, [&seen](int64_t answered, GetUserRequest, GetUserResponse response) {
        EXPECT_EQ(response.code, kCodeOperationSuccess);
        seen.set_value(answered);
      });
  // The expected id was worked out from the counter before the call. Both the returned id and the
  // one given to the callback must equal it, which is how a caller matches an answer to its
  // request.
  EXPECT_EQ(id, next_login_id);
  EXPECT_EQ(seen.get_future().get(), next_login_id);
}

// With a limit of one device, a second login is first refused and then forced. The test follows
// what that does to the first session, to the expiry hooks and to the device check.
TEST_F(AccountFlowTest, DeviceLimitAndKickOut) {
  ASSERT_TRUE(server().SeedUser("u1", "a@b.c", "pw", "nick"));
  ASSERT_TRUE(standin::SetMaxDeviceNum(server(), "u1", 1));
  const PostPasswordLoginResponse first = PasswordLogin(u"a@b.c", u"pw");
  ASSERT_EQ(first.code, kCodeOperationSuccess) << nbase::WideToUtf8(first.msg);
  // Must come before the next logins: it turns the first session into another device's, which is
  // what makes the limit apply to them.
  MoveToOtherDevice(first.user_info.session_id);

  // The limit is already reached here, yet a wrong password and an unknown name get their own
  // codes, so LoginOtherDevice is given to the right password alone.
  EXPECT_EQ(PasswordLogin(u"a@b.c", u"wrong").code, u"PasswordNotMatched");
  EXPECT_EQ(PasswordLogin(u"nobody@b.c", u"pw").code, u"UsernameNotFound");
  const PostPasswordLoginResponse refused = PasswordLogin(u"a@b.c", u"pw");
  EXPECT_EQ(refused.code, kCodeLoginOtherDevice);
  EXPECT_EQ(refused.user_info.max_device_num, 1);
  // A refused login leaves the session of the other device alive.
  EXPECT_EQ(Ping(first.user_info.session_id).code, kCodeOperationSuccess);

  // The hook is expected to be given u1, so the runtime has to hold that account before the
  // expired ping below.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* session) {
    session->account_id = u"u1";
    session->guest = false;
  });
  const PostPasswordLoginResponse second = PasswordLogin(u"a@b.c", u"pw", u"on");
  ASSERT_EQ(second.code, kCodeOperationSuccess);
  EXPECT_EQ(Ping(second.user_info.session_id).code, kCodeOperationSuccess);
  // This ping is the one that meets an ended session. The pings before it succeeded, so exactly
  // one cleared account and one prompt are expected.
  EXPECT_EQ(Ping(first.user_info.session_id).code, kCodeSessionExpired);
  // The hooks run on the UI thread; without draining its queue the two lists could still be empty
  // when they are compared.
  ASSERT_TRUE(DrainThread(0));
  EXPECT_EQ(cleared_, std::vector<std::u16string>{u"u1"});
  EXPECT_EQ(prompts_.size(), 1u);

  // The kicked-out device's saved login is outdated; this one's is valid.
  PostVerifyDeviceRequest verify;
  // The request names the user and no session. It is sent twice unchanged, before and after the
  // logout, so the different answers come from the server's state.
  verify.has_user_id = true;
  verify.user_id = u"u1";
  EXPECT_EQ(Call(other(), &ApiClientForOther::PostVerifyDevice, verify).code,
            kCodeOperationSuccess);
  PostLogoutRequest logout;
  logout.session_id = second.user_info.session_id;
  int64_t logout_id = 0;
  BaseResponse logged_out;
  // The locals captured by reference are read right after the call with no wait, which relies on
  // SendLogout running the callback before it returns.
  const int32_t id = ApiClientForOther::SendLogout(
      logout, [&](int64_t answered, PostLogoutRequest, PostLogoutResponse response) {
        logout_id = answered;
        logged_out = response;
      });
  EXPECT_EQ(logout_id, id);
  EXPECT_EQ(logged_out.code, kCodeOperationSuccess);
  // The logout ended the session on this device, so the same check now answers DeviceOutdated and
  // names the account by id and user name, enough to fill in a new login.
  const PostVerifyDeviceResponse outdated =
      Call(other(), &ApiClientForOther::PostVerifyDevice, verify);
  EXPECT_EQ(outdated.code, kCodeDeviceOutdated);
  EXPECT_EQ(outdated.user_id, u"u1");
  EXPECT_EQ(outdated.username, u"a@b.c");
}

// Resets a forgotten password, then changes the user name. Both flows prove the current name by a
// code and carry a step session into the call that makes the change.
TEST_F(AccountFlowTest, PasswordResetAndUserNameChange) {
  ASSERT_TRUE(server().SeedUser("u1", "13900000000", "old", "nick"));
  const PostPasswordLoginResponse first = PasswordLogin(u"13900000000", u"old");
  ASSERT_EQ(first.code, kCodeOperationSuccess);

  const auto [step_session, reset] = ResetPassword(u"13900000000", u"new");
  EXPECT_EQ(reset.code, kCodeOperationSuccess);
  // Read directly after the reset, so the last entry is the call that set the password. The check
  // for an empty log comes first because back() needs an entry.
  const auto log = server().RequestLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().headers.at("SessionId"), nbase::WideToUtf8(step_session));
  EXPECT_EQ(log.back().body, R"({"password":"new"})");

  // The reset also ends the sessions opened with the old password, not just later logins with it.
  EXPECT_EQ(Ping(first.user_info.session_id).code, kCodeSessionExpired);
  EXPECT_EQ(PasswordLogin(u"13900000000", u"old").code, u"PasswordNotMatched");
  ASSERT_EQ(PasswordLogin(u"13900000000", u"new").code, kCodeOperationSuccess);
  // The step session is spent.
  PostPasswordModificationSetPasswordRequest again;
  // The same password with the same session as the accepted call, so the refusal is due to the
  // session having been used.
  again.password = u"new";
  again.session_id = step_session;
  EXPECT_NE(Call(other(), &ApiClientForOther::PostPasswordModificationSetPassword, again).code,
            kCodeOperationSuccess);

  // The first code goes to the old name and yields the step session; the new name then needs a
  // code of its own, so control of both names is shown.
  PostUsernameModificationVerifyRequest name_verify;
  name_verify.username = u"13900000000";
  name_verify.code = SendCode(name_verify.username);
  const PostUsernameModificationVerifyResponse name_step =
      Call(other(), &ApiClientForOther::PostUsernameModificationVerify, name_verify);
  ASSERT_EQ(name_step.code, kCodeOperationSuccess);
  PostUsernameModificationSetUsernameRequest rename;
  rename.username = u"me@example.com";
  rename.code = u"wrong";
  rename.session_id = name_step.session_id;
  // The returned code is ignored on purpose: the request keeps its wrong one, and the code sent
  // here is looked up for the second try.
  SendCode(rename.username);
  EXPECT_EQ(Call(other(), &ApiClientForOther::PostUsernameModificationSetUsername, rename).code,
            u"CodeNotMatched");
  // No new code is sent and the step session is the same, so a mistyped code costs neither of
  // them.
  rename.code = nbase::Utf8ToWide(standin::LatestCode(server(), "me@example.com"));
  EXPECT_EQ(Call(other(), &ApiClientForOther::PostUsernameModificationSetUsername, rename).code,
            kCodeOperationSuccess);
  // The password moves along with the account to the new name, and the old name is no longer
  // known.
  EXPECT_EQ(PasswordLogin(u"me@example.com", u"new").code, kCodeOperationSuccess);
  EXPECT_EQ(PasswordLogin(u"13900000000", u"new").code, u"UsernameNotFound");
}

// The stand-in with the password form's key, as scripts/service starts it:
// the user's record carries the private-note check of the password.
class PasswordCheckFlowTest : public AccountFlowTest {
 protected:
  void SetUp() override {
    keys_.digest_key = "check-k1";
    keys_.digest_iv = "checkiv1";
    standin_.options().digest_key = keys_.digest_key;
    standin_.options().digest_iv = keys_.digest_iv;
    AccountFlowTest::SetUp();
  }
  // What the program computes from the record: md5(md5(typed) + salt) against
  // the digest, both deciphered.
  bool Accepts(const std::u16string& digest, const std::u16string& salt, const std::string& typed) {
    std::u16string plain_digest, plain_salt;
    // The order matters: each text is compared only after it was deciphered, and a failure on
    // either side means the password is not accepted. The length of 32 is that of an MD5 digest in
    // hex. The inner digest is hashed as lower-case hex text with the salt behind it, so another
    // letter case would give another result.
    return DecryptPasswordDigest(digest, keys_, &plain_digest) &&
           DecryptPasswordDigest(salt, keys_, &plain_salt) && plain_digest.size() == 32 &&
           nbase::Utf8ToWide(Md5LowerHex(Md5LowerHex(typed) + nbase::WideToUtf8(plain_salt))) ==
               plain_digest;
  }
  // Gives the password in the enciphered form the calls carry here. Accepts, in contrast, takes
  // the password as typed.
  std::u16string Form(const std::u16string& password) {
    return EncryptPasswordDigest(password, keys_);
  }
  PasswordCipherKeys keys_;
};

// The login record must accept the right password and refuse another, and the salt must differ
// between users and change with a new password.
TEST_F(PasswordCheckFlowTest, TheRecordChecksThePasswordAndANewPasswordGetsANewSalt) {
  SignUp(u"13800000002", Form(u"pw1"));
  const PostPasswordLoginResponse first = PasswordLogin(u"13800000002", Form(u"pw1"));
  ASSERT_EQ(first.code, kCodeOperationSuccess) << nbase::WideToUtf8(first.msg);
  const LoginUserInfo& user = first.user_info;
  EXPECT_TRUE(Accepts(user.password, user.salt, "pw1"));
  EXPECT_FALSE(Accepts(user.password, user.salt, "pw2"));
  // The automatic login reads the same check from the user call.
  GetUserRequest get;
  get.session_id = user.session_id;
  // The local variable user hides the fixture's accessor of that name, hence this->.
  const GetUserResponse record = Call(this->user(), &ApiClientForUser::GetUser, get);
  ASSERT_EQ(record.code, kCodeOperationSuccess);
  EXPECT_EQ(record.user_info.password, user.password);
  EXPECT_EQ(record.user_info.salt, user.salt);
  // A seeded user gets a salt at its first login, kept from then on.
  ASSERT_TRUE(server().SeedUser("u9", "13800000009", nbase::WideToUtf8(Form(u"pw9")), "n"));
  // This account skipped the sign-up flow, having been seeded with the enciphered password
  // directly, and still ends up with a working check.
  const PostPasswordLoginResponse seeded = PasswordLogin(u"13800000009", Form(u"pw9"));
  ASSERT_EQ(seeded.code, kCodeOperationSuccess);
  EXPECT_TRUE(Accepts(seeded.user_info.password, seeded.user_info.salt, "pw9"));
  EXPECT_NE(seeded.user_info.salt, user.salt);

  // The reset is followed by a fresh login because the record held in user is a copy from before
  // it.
  ASSERT_EQ(ResetPassword(u"13800000002", Form(u"pw2")).second.code, kCodeOperationSuccess);
  const PostPasswordLoginResponse again = PasswordLogin(u"13800000002", Form(u"pw2"));
  ASSERT_EQ(again.code, kCodeOperationSuccess);
  EXPECT_TRUE(Accepts(again.user_info.password, again.user_info.salt, "pw2"));
  // The old password has to fail against the new digest and salt; the last check shows that the
  // salt itself was replaced and not just the digest.
  EXPECT_FALSE(Accepts(again.user_info.password, again.user_info.salt, "pw1"));
  EXPECT_NE(again.user_info.salt, user.salt);
}

TEST_F(AccountFlowTest, ExpiredCodeIsRefused) {
  ASSERT_TRUE(server().SeedUser("u1", "13900000000", "pw", "nick"));
  PostCodeLoginRequest login;
  login.username = u"13900000000";
  login.code = SendCode(login.username);
  // Moves the server's clock to 5 * 60 + 1 = 301 after the code was sent, so the code ages without
  // a real wait. Name and code are otherwise right, which leaves the age as the reason for the
  // refusal.
  server().SetClockOffset(5 * 60 + 1);
  EXPECT_EQ(Call(other(), &ApiClientForOther::PostCodeLogin, login).code, u"CodeExpired");
}

}  // namespace
}  // namespace zettrapad

namespace zettrapad {
namespace {

// Checks the readers for version, calendar and contact answers: which members they insist on,
// which may be missing, and what a failed read leaves behind.
TEST(ServiceInfoRecordsTest, ReadersAndQuery) {
  GetClientVersionRequest version;
  version.platform = u"linux";
  version.version = u"8.0.5";
  EXPECT_EQ(version.BuildQueryString(), u"?platform=linux&version=8.0.5");

  const std::u16string day1 =
      uR"({"solar_date":"d1","holiday_name":"","term_name":"","day_type":"1"})";
  GetCalendarResponse broken;
  // The third day has no term_name, so the read fails, but the two days before it stay in the
  // list. A caller has to go by the returned value and not by whether there are days.
  EXPECT_FALSE(broken.FromJson(uR"({"code":"OperationSuccess","msg":"","data":{"days":[)" + day1 +
                               u"," + day1 +
                               uR"(,{"solar_date":"d3","holiday_name":"","day_type":"1"}]}})"));
  EXPECT_EQ(broken.days.size(), 2u);
  GetCalendarResponse empty;
  // No days at all is a valid answer, unlike a damaged day.
  EXPECT_TRUE(empty.FromJson(uR"({"code":"OperationSuccess","msg":"","data":{"days":[]}})"));

  // The head and the tail enclose the descriptions, so each case writes just that member and
  // whatever it adds behind it.
  const std::u16string head =
      uR"({"code":"OperationSuccess","msg":"","data":{"force":"off","version":"9",)";
  const std::u16string tail = uR"(,"download_url":"u","header":"h"}})";
  GetClientVersionResponse number;
  // One entry that is not text spoils the list, and unlike the days above, the good entry before
  // it is not kept.
  EXPECT_FALSE(number.FromJson(head + uR"("descriptions":["a",1])" + tail));
  EXPECT_TRUE(number.descriptions.empty());
  GetClientVersionResponse none;
  EXPECT_TRUE(none.FromJson(head + uR"("descriptions":[])" + tail));
  EXPECT_TRUE(none.sha256.empty()) << "the installer's digest may be missing";
  GetClientVersionResponse digest;
  EXPECT_TRUE(digest.FromJson(head + uR"("descriptions":[],"sha256":"ab12")" + tail));
  EXPECT_EQ(digest.sha256, u"ab12");
  GetContactUsResponse contact;
  // A success whose data holds nothing but an empty qrcode_url is refused.
  EXPECT_FALSE(
      contact.FromJson(uR"({"code":"OperationSuccess","msg":"","data":{"qrcode_url":""}})"));
}

TEST_F(AccountFlowTest, CalendarContactAndVersion) {
  // The settings are written before the call, and the answer has to reflect them; the text of
  // descriptions comes back as a list with one entry.
  ASSERT_TRUE(standin::SetServiceSetting(server(), "version", "9.0.0"));
  ASSERT_TRUE(standin::SetServiceSetting(server(), "descriptions", "修复"));
  ASSERT_TRUE(standin::SetServiceSetting(server(), "sha256", std::string(64, 'a')));
  GetClientVersionRequest version;
  version.platform = u"linux";
  version.version = u"8.0.5";
  const GetClientVersionResponse newest =
      Call(other(), &ApiClientForOther::GetClientVersion, version);
  ASSERT_EQ(newest.code, kCodeOperationSuccess);
  EXPECT_EQ(newest.version, u"9.0.0");
  EXPECT_EQ(newest.descriptions, std::vector<std::u16string>{u"修复"});
  EXPECT_EQ(newest.sha256, std::u16string(64, u'a'));
  // The platform and version travel in the query. The log is read before another call is made, so
  // its last entry is this one.
  EXPECT_EQ(server().RequestLog().back().target,
            "/api/v1/client_version?platform=linux&version=8.0.5");
  EXPECT_EQ(Call(other(), &ApiClientForOther::GetContactUs, GetContactUsRequest()).index_url,
            u"https://example.com/");
  {
    // The block ends the lock before the calendar is asked for, so the server is not kept from its
    // state while it answers.
    auto lock = server().state().Lock();
    // Creates the table if it is not there yet, so the insert works in either case.
    server().state().Exec(
        "CREATE TABLE IF NOT EXISTS calendar_days(solar_date TEXT PRIMARY KEY, "
        "holiday_name TEXT, term_name TEXT, day_type TEXT)");
    server().state().Exec("INSERT INTO calendar_days VALUES('2027-01-01', '元旦', '', '1')");
  }
  const GetCalendarResponse calendar =
      Call(other(), &ApiClientForOther::GetCalendar, GetCalendarRequest());
  ASSERT_EQ(calendar.days.size(), 1u);
  EXPECT_EQ(calendar.days[0].holiday_name, u"元旦");
  PingRequest ping;
  // A session the server has never seen gets the same code as one that was ended, so the client
  // needs no separate handling for it.
  ping.session_id = u"unknown";
  EXPECT_EQ(Call(other(), &ApiClientForOther::Ping, ping).code, kCodeSessionExpired);
}

}  // namespace
}  // namespace zettrapad
