#include "service/endpoints/account_endpoints.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>

#include "kit/base/string_util.h"
#include "service/endpoints/endpoint_helpers.h"
#include "service/standin_server.h"
#include "src/module/client/account_records.h"
#include "src/module/client/info_records.h"
#include "src/tool/md5_digest.h"
#include "src/tool/password_cipher.h"
#include "src/tool/random_ids.h"

namespace zettrapad::standin {
namespace {

constexpr int64_t kCodeLifetimeSeconds = 5 * 60;
constexpr int64_t kDefaultMaxDeviceNum = 3;
constexpr int64_t kDefaultMaxFolderNum = 100;

// Sessions of the two-step flows live in the sessions table (the signed second
// step passes the same check as any session) under a user id of their own.
constexpr char kSignupStep[] = "step:signup:";
constexpr char kPasswordStep[] = "step:password:";
constexpr char kUsernameStep[] = "step:username:";

constexpr const char* kAccountSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts(user_id TEXT PRIMARY KEY, salt TEXT DEFAULT '', "
    "sms_phonenumber TEXT DEFAULT '', create_at INTEGER DEFAULT 0, "
    "max_device_num INTEGER DEFAULT 3, max_folder_num INTEGER DEFAULT 100, "
    "settings TEXT DEFAULT '', password_changed_at INTEGER DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS service_settings(key TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE IF NOT EXISTS codes(target TEXT PRIMARY KEY, code TEXT, sent_at INTEGER)",
    "CREATE TABLE IF NOT EXISTS device_trust(user_id TEXT, device_id TEXT, trusted TEXT, "
    "PRIMARY KEY(user_id, device_id))",
};

std::string Text(const StandInRequest& request, std::u16string_view key) {
  return nbase::WideToUtf8(request.BodyText(key));
}

bool IsDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A user name is a phone number (digits) or a mailbox address.
bool ValidUsername(const std::string& name) {
  return IsDigits(name) || name.find('@') != std::string::npos;
}

std::string NewCode() {
  unsigned char bytes[4] = {};
  RAND_bytes(bytes, sizeof(bytes));
  const uint32_t number =
      (uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3]) %
      1000000;
  char text[8];
  std::snprintf(text, sizeof(text), "%06u", number);
  return text;
}

// The caller holds the lock. Consumes the code on success.
bool TakeCode(StandInState& state, const std::string& target, const std::string& code, int64_t now,
              StandInAnswer& answer) {
  std::vector<SqlRow> rows;
  state.Select("SELECT code, sent_at FROM codes WHERE target=?", {target}, &rows);
  if (rows.empty() || rows[0][0] != code) {
    answer.Fail(u"CodeNotMatched", u"验证码错误");
    return false;
  }
  if (now - ToInt(rows[0][1]) > kCodeLifetimeSeconds) {
    answer.Fail(u"CodeExpired", u"验证码已过期");
    return false;
  }
  state.Exec("DELETE FROM codes WHERE target=?", {target});
  return true;
}

// The caller holds the lock. The user id of |username|, or empty.
std::string FindUser(StandInState& state, const std::string& username) {
  std::vector<SqlRow> rows;
  state.Select("SELECT user_id FROM users WHERE username=?", {username}, &rows);
  return rows.empty() ? std::string() : rows[0][0];
}

// The caller holds the lock. The user id of |username| when the code sent to it
// matches, else empty (the answer says why).
std::string CheckUserCode(StandInState& state, const std::u16string& username,
                          const std::u16string& code, int64_t now, StandInAnswer& answer) {
  const std::string name = nbase::WideToUtf8(username);
  const std::string user_id = FindUser(state, name);
  if (user_id.empty()) {
    answer.Fail(u"UsernameNotFound", u"用户不存在");
    return {};
  }
  return TakeCode(state, name, nbase::WideToUtf8(code), now, answer) ? user_id : std::string();
}

void EnsureAccount(StandInState& state, const std::string& user_id, int64_t now) {
  state.Exec(
      "INSERT OR IGNORE INTO accounts(user_id, create_at, max_device_num, max_folder_num) "
      "VALUES(?, ?, ?, ?)",
      {user_id, now, kDefaultMaxDeviceNum, kDefaultMaxFolderNum});
}

UserSettings DefaultSettings() {
  UserSettings settings;
  settings.priority_setting = {u"重要紧急", u"重要不紧急", u"紧急不重要", u"不重要不紧急"};
  settings.default_folder_setting = {u"默认文件夹", u""};
  return settings;
}

UserSettings LoadSettings(StandInState& state, const std::string& user_id) {
  std::vector<SqlRow> rows;
  state.Select("SELECT settings FROM accounts WHERE user_id=?", {user_id}, &rows);
  UserSettings settings = DefaultSettings();
  if (!rows.empty() && !rows[0][0].empty()) {
    UserSettings stored;
    if (ReadJsonText(nbase::Utf8ToWide(rows[0][0]), stored)) settings = stored;
  }
  return settings;
}

void StoreSettings(StandInState& state, const std::string& user_id, const UserSettings& settings) {
  state.Exec("UPDATE accounts SET settings=? WHERE user_id=?",
             {nbase::WideToUtf8(WriteJsonText(settings)), user_id});
}

// The user record and the login record carry the same settings.
template <class Info>
void CopySettings(const UserSettings& settings, Info& info) {
  info.today_todo_setting = settings.today_todo_setting;
  info.done_todo_setting = settings.done_todo_setting;
  info.expired_todo_setting = settings.expired_todo_setting;
  info.coming_todo_setting = settings.coming_todo_setting;
  info.default_todo_setting = settings.default_todo_setting;
  info.default_folder_setting = settings.default_folder_setting;
  info.priority_setting = settings.priority_setting;
}

// "138****0000", "a***@example.com".
std::u16string FuzzyUsername(const std::u16string& name) {
  const size_t at = name.find(u'@');
  if (at != std::u16string::npos)
    return name.substr(0, std::min<size_t>(1, at)) + u"***" + name.substr(at);
  if (name.size() <= 7) return name;
  return name.substr(0, 3) + u"****" + name.substr(name.size() - 4);
}

struct AccountRow {
  std::string user_id;
  std::string username;
  std::string password;
  std::string nickname;
  std::string avatar;
  std::string salt;
  std::string sms_phonenumber;
  int64_t create_at = 0;
  int64_t max_device_num = 0;
  int64_t max_folder_num = 0;
  int64_t password_changed_at = 0;
};

// The caller holds the lock. An account's salt is the MD5 text of a random seed
// kept in accounts.salt, so that its enciphered form is the seed's password
// form. A new password gets a new seed.
std::string NewSaltSeed() { return NewUserId(); }

void RenewSalt(StandInState& state, const std::string& user_id) {
  state.Exec("UPDATE accounts SET salt=? WHERE user_id=?", {NewSaltSeed(), user_id});
}

bool LoadAccount(StandInState& state, const std::string& user_id, int64_t now, AccountRow* row) {
  EnsureAccount(state, user_id, now);
  // Accounts seeded by the control or kept from before salts have none yet.
  state.Exec("UPDATE accounts SET salt=? WHERE user_id=? AND salt=''", {NewSaltSeed(), user_id});
  std::vector<SqlRow> rows;
  state.Select(
      "SELECT u.user_id, u.username, u.password, u.nickname, u.avatar, a.salt, "
      "a.sms_phonenumber, a.create_at, a.max_device_num, a.max_folder_num, "
      "a.password_changed_at FROM users u JOIN accounts a ON a.user_id=u.user_id "
      "WHERE u.user_id=?",
      {user_id}, &rows);
  if (rows.empty()) return false;
  const SqlRow& r = rows[0];
  *row = {r[0], r[1],        r[2],        r[3],        r[4],        r[5],
          r[6], ToInt(r[7]), ToInt(r[8]), ToInt(r[9]), ToInt(r[10])};
  return true;
}

// What the service gives with the user's record for the private-note check:
// the digest md5(md5(password) + salt) and the salt, both enciphered as the
// password form is. The stored password form deciphers to md5(password).
// Empty without the password form's key: then no typed password matches.
struct PasswordCheck {
  std::u16string digest;
  std::u16string salt;
};

PasswordCheck MakePasswordCheck(const StandInOptions& options, const AccountRow& account) {
  PasswordCipherKeys keys;
  keys.digest_key = options.digest_key;
  keys.digest_iv = options.digest_iv;
  std::u16string password_md5;
  if (!DecryptPasswordDigest(nbase::Utf8ToWide(account.password), keys, &password_md5) ||
      password_md5.empty() || account.salt.empty()) {
    return {};
  }
  const std::string salt = Md5LowerHex(account.salt);
  PasswordCheck check{
      EncryptPasswordDigest(nbase::Utf8ToWide(nbase::WideToUtf8(password_md5) + salt), keys),
      EncryptPasswordDigest(nbase::Utf8ToWide(account.salt), keys)};
  if (check.digest.empty() || check.salt.empty()) return {};
  return check;
}

// The caller holds the lock. Opens a session of |user_id| on the request's
// device within the device limit, or answers why not.
void Login(StandInServer* server, const StandInRequest& request, StandInAnswer& answer,
           const std::string& user_id, const std::string& kickout, const std::string& trusted) {
  StandInState& state = server->state();
  AccountRow account;
  if (!LoadAccount(state, user_id, request.now, &account)) {
    answer.Fail(u"UsernameNotFound", u"用户不存在");
    return;
  }
  // A new login on one device replaces that device's session; one held up
  // until a later login from there went first replaces nothing.
  if (!state.TakeLoginTurn(user_id, request.device_id, request.arrival)) {
    answer.Fail(u"OperationFailed", u"本设备已重新登录");
    return;
  }
  state.Exec("UPDATE sessions SET state='expired' WHERE user_id=? AND device_id=? AND state='open'",
             {user_id, request.device_id});
  std::vector<SqlRow> others;
  state.Select(
      "SELECT session_id FROM sessions WHERE user_id=? AND state='open' ORDER BY created_at, rowid",
      {user_id}, &others);
  const int64_t limit = std::max<int64_t>(account.max_device_num, 1);
  if (static_cast<int64_t>(others.size()) >= limit) {
    if (kickout != "on") {
      answer.Fail(std::u16string(kCodeLoginOtherDevice), u"登录设备数已达上限");
      answer.data_with_any_code = true;
      answer.data().AddMember(u"max_device_num", JsonValue(account.max_device_num),
                              answer.allocator());
      return;
    }
    const size_t ending = others.size() - static_cast<size_t>(limit) + 1;
    for (size_t i = 0; i < ending; ++i) {
      state.Exec("UPDATE sessions SET state='kicked' WHERE session_id=?", {others[i][0]});
    }
  }
  const std::string session_id = NewId();
  state.Exec(
      "INSERT INTO sessions(session_id, user_id, device_id, state, created_at) "
      "VALUES(?, ?, ?, 'open', ?)",
      {session_id, user_id, request.device_id, request.now});
  state.Exec(
      "INSERT INTO devices(user_id, device_id, device_name, os, last_at) VALUES(?, ?, ?, ?, ?) "
      "ON CONFLICT(user_id, device_id) DO UPDATE SET device_name=excluded.device_name, "
      "os=excluded.os, last_at=excluded.last_at",
      {user_id, request.device_id, request.device_name, request.os, request.now});
  state.Exec(
      "INSERT INTO device_trust(user_id, device_id, trusted) VALUES(?, ?, ?) "
      "ON CONFLICT(user_id, device_id) DO UPDATE SET trusted=excluded.trusted",
      {user_id, request.device_id, std::string(trusted == "on" ? "on" : "off")});

  const UserSettings settings = LoadSettings(state, user_id);
  LoginUserInfo info;
  info.user_id = nbase::Utf8ToWide(account.user_id);
  info.username = nbase::Utf8ToWide(account.username);
  info.nickname = nbase::Utf8ToWide(account.nickname);
  info.avatar = nbase::Utf8ToWide(account.avatar);
  const PasswordCheck check = MakePasswordCheck(server->options(), account);
  info.salt = check.salt;
  info.password = check.digest;
  info.sms_phonenumber = nbase::Utf8ToWide(account.sms_phonenumber);
  info.create_at = account.create_at;
  info.login_at = request.now;
  info.session_id = nbase::Utf8ToWide(session_id);
  info.max_device_num = account.max_device_num;
  info.max_folder_num = account.max_folder_num;
  CopySettings(settings, info);
  answer.SetData(info);
}

// The caller holds the lock. A session for the second step of a flow.
std::string OpenStep(StandInState& state, const std::string& step, int64_t now) {
  const std::string session_id = NewId();
  state.Exec(
      "INSERT INTO sessions(session_id, user_id, device_id, state, created_at) "
      "VALUES(?, ?, '', 'open', ?)",
      {session_id, step, now});
  return session_id;
}

// The subject of the open step session of |request| of kind |step|, or empty
// (the answer says why).
std::string StepSubject(const StandInRequest& request, const char* step, StandInAnswer& answer) {
  if (!request.user_id.starts_with(step)) {
    answer.Fail(u"OperationFailed", u"操作会话无效");
    return {};
  }
  return request.user_id.substr(std::char_traits<char>::length(step));
}

void SendCode(StandInServer* server, const std::string& target, StandInAnswer& answer) {
  StandInState& state = server->state();
  auto lock = state.Lock();
  state.Exec("INSERT OR REPLACE INTO codes(target, code, sent_at) VALUES(?, ?, ?)",
             {target, NewCode(), server->Now()});
  (void)answer;
}

template <class Modify>
void ModifySettings(StandInServer* server, const StandInRequest& request, Modify modify) {
  StandInState& state = server->state();
  auto lock = state.Lock();
  EnsureAccount(state, request.user_id, request.now);
  UserSettings settings = LoadSettings(state, request.user_id);
  modify(settings);
  StoreSettings(state, request.user_id, settings);
}

void RegisterLogins(StandInServer& server) {
  StandInServer* self = &server;
  server.Handle(u"/api/v1/check_username", [self](StandInRequest& request, StandInAnswer& answer) {
    const std::string name = Text(request, u"username");
    if (!ValidUsername(name)) return answer.Fail(u"UsernameInvalid", u"用户名无效");
    auto lock = self->state().Lock();
    if (!FindUser(self->state(), name).empty()) answer.Fail(u"UsernameExisted", u"用户名已注册");
  });
  server.Handle(u"/api/v1/send_sms_code", [self](StandInRequest& request, StandInAnswer& answer) {
    const std::string phone = Text(request, u"phonenumber");
    if (!IsDigits(phone)) return answer.Fail(u"UsernameInvalid", u"手机号无效");
    SendCode(self, phone, answer);
  });
  server.Handle(u"/api/v1/send_email_code", [self](StandInRequest& request, StandInAnswer& answer) {
    const std::string email = Text(request, u"email");
    if (email.find('@') == std::string::npos) return answer.Fail(u"UsernameInvalid", u"邮箱无效");
    SendCode(self, email, answer);
  });

  server.Handle(u"/api/v1/signup/verify", [self](StandInRequest& request, StandInAnswer& answer) {
    PostSignupVerifyRequest body;
    if (!ReadBody(request, body, answer)) return;
    const std::string name = nbase::WideToUtf8(body.username);
    if (!ValidUsername(name)) return answer.Fail(u"UsernameInvalid", u"用户名无效");
    StandInState& state = self->state();
    auto lock = state.Lock();
    if (!FindUser(state, name).empty()) return answer.Fail(u"UsernameExisted", u"用户名已注册");
    if (!TakeCode(state, name, nbase::WideToUtf8(body.code), request.now, answer)) return;
    PostSignupVerifyResponse out;
    out.session_id = nbase::Utf8ToWide(OpenStep(state, kSignupStep + name, request.now));
    answer.SetData(out);
  });
  server.Handle(
      u"/api/v1/signup/set_password", [self](StandInRequest& request, StandInAnswer& answer) {
        const std::string name = StepSubject(request, kSignupStep, answer);
        if (name.empty()) return;
        StandInState& state = self->state();
        auto lock = state.Lock();
        if (!FindUser(state, name).empty()) {
          return answer.Fail(u"UsernameExisted", u"用户名已注册");
        }
        const std::string user_id = NewUserId();
        state.Exec("INSERT INTO users(user_id, username, password, nickname) VALUES(?, ?, ?, ?)",
                   {user_id, name, Text(request, u"password"), name});
        EnsureAccount(state, user_id, request.now);
        state.Exec("UPDATE sessions SET state='expired' WHERE session_id=?", {request.session_id});
      });

  server.Handle(u"/api/v1/code_login", [self](StandInRequest& request, StandInAnswer& answer) {
    PostCodeLoginRequest body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    const std::string user_id = CheckUserCode(state, body.username, body.code, request.now, answer);
    if (user_id.empty()) return;
    Login(self, request, answer, user_id, nbase::WideToUtf8(body.kickout),
          Text(request, u"trusted"));
  });
  server.Handle(u"/api/v1/password_login", [self](StandInRequest& request, StandInAnswer& answer) {
    PostPasswordLoginRequest body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    const std::string user_id = FindUser(state, nbase::WideToUtf8(body.username));
    if (user_id.empty()) return answer.Fail(u"UsernameNotFound", u"用户不存在");
    std::vector<SqlRow> rows;
    state.Select("SELECT password FROM users WHERE user_id=?", {user_id}, &rows);
    if (rows.empty() || rows[0][0] != nbase::WideToUtf8(body.password)) {
      return answer.Fail(u"PasswordNotMatched", u"密码错误");
    }
    Login(self, request, answer, user_id, nbase::WideToUtf8(body.kickout),
          Text(request, u"trusted"));
  });

  server.Handle(u"/api/v1/verify_device", [self](StandInRequest& request, StandInAnswer& answer) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    std::string user_id = Text(request, u"user_id");
    if (user_id.empty()) user_id = FindUser(state, Text(request, u"username"));
    AccountRow account;
    if (user_id.empty() || !LoadAccount(state, user_id, request.now, &account)) {
      return answer.Fail(u"UsernameNotFound", u"用户不存在");
    }
    std::vector<SqlRow> sessions;
    state.Select(
        "SELECT state, created_at FROM sessions WHERE user_id=? AND device_id=? "
        "ORDER BY created_at DESC, rowid DESC LIMIT 1",
        {user_id, request.device_id}, &sessions);
    std::vector<SqlRow> trust;
    state.Select("SELECT trusted FROM device_trust WHERE user_id=? AND device_id=?",
                 {user_id, request.device_id}, &trust);
    const int64_t login_at = sessions.empty() ? 0 : ToInt(sessions[0][1]);
    PostVerifyDeviceResponse out;
    out.username = nbase::Utf8ToWide(account.username);
    out.user_id = nbase::Utf8ToWide(user_id);
    out.password_changed =
        account.password_changed_at > 0 && account.password_changed_at >= login_at ? u"on" : u"off";
    out.last_login_at = login_at;
    out.trusted = trust.empty() ? u"off" : nbase::Utf8ToWide(trust[0][0]);
    answer.SetData(out);
    if (sessions.empty() || sessions[0][0] != "open") {
      answer.Fail(std::u16string(kCodeDeviceOutdated), u"设备登录已失效");
      answer.data_with_any_code = true;
    }
  });

  server.Handle(u"/api/v1/logout", [self](StandInRequest& request, StandInAnswer&) {
    self->state().SetSessionState(request.session_id, SessionState::kExpired);
  });
}

void RegisterAccountChanges(StandInServer& server) {
  StandInServer* self = &server;
  auto verify = [self](const char* step) {
    return [self, step](StandInRequest& request, StandInAnswer& answer) {
      PostSignupVerifyRequest body;
      if (!ReadBody(request, body, answer)) return;
      StandInState& state = self->state();
      auto lock = state.Lock();
      const std::string user_id =
          CheckUserCode(state, body.username, body.code, request.now, answer);
      if (user_id.empty()) return;
      PostSignupVerifyResponse out;
      out.session_id = nbase::Utf8ToWide(OpenStep(state, step + user_id, request.now));
      answer.SetData(out);
    };
  };
  server.Handle(u"/api/v1/password_modification/verify", verify(kPasswordStep));
  server.Handle(u"/api/v1/username_modification/verify", verify(kUsernameStep));

  server.Handle(u"/api/v1/password_modification/set_password", [self](StandInRequest& request,
                                                                      StandInAnswer& answer) {
    const std::string user_id = StepSubject(request, kPasswordStep, answer);
    if (user_id.empty()) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    state.Exec("UPDATE users SET password=? WHERE user_id=?",
               {Text(request, u"password"), user_id});
    EnsureAccount(state, user_id, request.now);
    state.Exec("UPDATE accounts SET password_changed_at=? WHERE user_id=?", {request.now, user_id});
    RenewSalt(state, user_id);
    // Every device has to log in again with the new password.
    state.Exec(
        "UPDATE sessions SET state='expired' WHERE state='open' AND "
        "(user_id=? OR session_id=?)",
        {user_id, request.session_id});
  });
  server.Handle(u"/api/v1/username_modification/set_username", [self](StandInRequest& request,
                                                                      StandInAnswer& answer) {
    const std::string user_id = StepSubject(request, kUsernameStep, answer);
    if (user_id.empty()) return;
    PostUsernameModificationSetUsernameRequest body;
    if (!ReadBody(request, body, answer)) return;
    const std::string name = nbase::WideToUtf8(body.username);
    if (!ValidUsername(name)) return answer.Fail(u"UsernameInvalid", u"用户名无效");
    StandInState& state = self->state();
    auto lock = state.Lock();
    if (!FindUser(state, name).empty()) {
      return answer.Fail(u"UsernameExisted", u"用户名已注册");
    }
    if (!TakeCode(state, name, nbase::WideToUtf8(body.code), request.now, answer)) {
      return;
    }
    state.Exec("UPDATE users SET username=? WHERE user_id=?", {name, user_id});
    state.Exec("UPDATE sessions SET state='expired' WHERE session_id=?", {request.session_id});
  });
}

void RegisterUserSettings(StandInServer& server) {
  StandInServer* self = &server;
  server.Handle(u"/api/v1/user", [self](StandInRequest& request, StandInAnswer& answer) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    AccountRow account;
    if (!LoadAccount(state, request.user_id, request.now, &account)) {
      return answer.Fail(u"UsernameNotFound", u"用户不存在");
    }
    const UserSettings settings = LoadSettings(state, request.user_id);
    APIUserInfo info;
    info.user_id = nbase::Utf8ToWide(account.user_id);
    info.username = nbase::Utf8ToWide(account.username);
    info.fuzzy_username = FuzzyUsername(info.username);
    const PasswordCheck check = MakePasswordCheck(self->options(), account);
    info.password = check.digest;
    info.salt = check.salt;
    info.nickname = nbase::Utf8ToWide(account.nickname);
    info.avatar = nbase::Utf8ToWide(account.avatar);
    info.sms_phonenumber = nbase::Utf8ToWide(account.sms_phonenumber);
    info.create_at = account.create_at;
    info.max_device_num = account.max_device_num;
    info.max_folder_num = account.max_folder_num;
    CopySettings(settings, info);
    answer.SetData(info);
  });

  server.Handle(u"/api/v1/user/modify_priority_name",
                [self](StandInRequest& request, StandInAnswer& answer) {
                  PostUserModifyPriorityNameRequest body;
                  if (!ReadBody(request, body, answer)) return;
                  std::u16string PrioritySetting::*member = nullptr;
                  if (body.priority == u"ui") member = &PrioritySetting::ui_name;
                  if (body.priority == u"nui") member = &PrioritySetting::nui_name;
                  if (body.priority == u"uni") member = &PrioritySetting::uni_name;
                  if (body.priority == u"nuni") member = &PrioritySetting::nuni_name;
                  if (member == nullptr) return answer.Fail(u"OperationFailed", u"优先级无效");
                  ModifySettings(self, request, [&](UserSettings& settings) {
                    settings.priority_setting.*member = body.name;
                  });
                });
  static constexpr struct {
    std::u16string_view path;
    VirtualNoteSetting UserSettings::*setting;
  } kViews[] = {
      {u"/api/v1/user/modify_today_todo_setting", &UserSettings::today_todo_setting},
      {u"/api/v1/user/modify_coming_todo_setting", &UserSettings::coming_todo_setting},
      {u"/api/v1/user/modify_done_todo_setting", &UserSettings::done_todo_setting},
      {u"/api/v1/user/modify_expired_todo_setting", &UserSettings::expired_todo_setting},
      {u"/api/v1/user/modify_default_todo_setting", &UserSettings::default_todo_setting},
  };
  for (const auto& view : kViews) {
    server.Handle(view.path,
                  [self, member = view.setting](StandInRequest& request, StandInAnswer& answer) {
                    PostUserModifyTodoSettingRequest body;
                    if (!ReadBody(request, body, answer)) return;
                    ModifySettings(self, request, [&](UserSettings& settings) {
                      settings.*member = static_cast<const VirtualNoteSetting&>(body);
                    });
                  });
  }
  server.Handle(u"/api/v1/user/modify_default_folder_setting",
                [self](StandInRequest& request, StandInAnswer& answer) {
                  PostUserModifyDefaultFolderSettingRequest body;
                  if (!ReadBody(request, body, answer)) return;
                  ModifySettings(self, request, [&](UserSettings& settings) {
                    settings.default_folder_setting.folder_name = body.folder_name;
                  });
                });
  server.Handle(u"/api/v1/user/modify_settings",
                [self](StandInRequest& request, StandInAnswer& answer) {
                  PostUserSettingsFullModifyRequest body;
                  if (!ReadBody(request, body, answer)) return;
                  ModifySettings(self, request, [&](UserSettings& settings) {
                    settings = static_cast<const UserSettings&>(body);
                  });
                });
}

void RegisterProfile(StandInServer& server) {
  StandInServer* self = &server;
  server.Handle(u"/api/v1/user/modify_avatar",
                [self](StandInRequest& request, StandInAnswer& answer) {
                  PostUserModifyAvatarRequest body;
                  if (!ReadBody(request, body, answer)) return;
                  auto lock = self->state().Lock();
                  self->state().Exec("UPDATE users SET avatar=? WHERE user_id=?",
                                     {nbase::WideToUtf8(body.avatar), request.user_id});
                });
  server.Handle(u"/api/v1/user/modify_nickname",
                [self](StandInRequest& request, StandInAnswer& answer) {
                  PostNicknameRequest body;
                  if (!ReadBody(request, body, answer)) return;
                  auto lock = self->state().Lock();
                  self->state().Exec("UPDATE users SET nickname=? WHERE user_id=?",
                                     {nbase::WideToUtf8(body.nickname), request.user_id});
                });
  server.Handle(u"/api/v1/user/modify_sms_phonenumber", [self](StandInRequest& request,
                                                               StandInAnswer& answer) {
    PostSMSPhoneNumberRequest body;
    if (!ReadBody(request, body, answer)) return;
    const std::string phone = nbase::WideToUtf8(body.phonenumber);
    if (!IsDigits(phone)) return answer.Fail(u"UsernameInvalid", u"手机号无效");
    StandInState& state = self->state();
    auto lock = state.Lock();
    if (!TakeCode(state, phone, nbase::WideToUtf8(body.code), request.now, answer)) {
      return;
    }
    EnsureAccount(state, request.user_id, request.now);
    state.Exec("UPDATE accounts SET sms_phonenumber=? WHERE user_id=?", {phone, request.user_id});
  });

  // Only devices still logged in: the ones the device limit counts.
  server.Handle(u"/api/v1/devices", [self](StandInRequest& request, StandInAnswer& answer) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    std::vector<SqlRow> rows;
    state.Select(
        "SELECT d.device_id, d.os, d.device_name, d.last_at FROM devices d WHERE d.user_id=? "
        "AND EXISTS(SELECT 1 FROM sessions s WHERE s.user_id=d.user_id "
        "AND s.device_id=d.device_id AND s.state='open') ORDER BY d.last_at, d.device_id",
        {request.user_id}, &rows);
    GetLoginDevicesResponse out;
    for (const SqlRow& row : rows) {
      out.devices.push_back({nbase::Utf8ToWide(row[0]), nbase::Utf8ToWide(row[1]),
                             nbase::Utf8ToWide(row[2]), ToInt(row[3]),
                             row[0] == request.device_id ? u"on" : u"off"});
    }
    answer.SetData(out);
  });
  server.Handle(u"/api/v1/device/rename", [self](StandInRequest& request, StandInAnswer& answer) {
    PostLoginDeviceRenameRequest body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    std::vector<SqlRow> rows;
    const std::string device_id = nbase::WideToUtf8(body.device_id);
    state.Select("SELECT 1 FROM devices WHERE user_id=? AND device_id=?",
                 {request.user_id, device_id}, &rows);
    if (rows.empty()) return answer.Fail(u"OperationFailed", u"设备不存在");
    state.Exec("UPDATE devices SET device_name=? WHERE user_id=? AND device_id=?",
               {nbase::WideToUtf8(body.device_name), request.user_id, device_id});
  });
  // A deleted device is logged out: its session ends with it.
  server.Handle(u"/api/v1/devices/delete", [self](StandInRequest& request, StandInAnswer& answer) {
    PostLoginDeviceBatchDeleteRequest body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    for (const auto& device : body.devices) {
      const std::string device_id = nbase::WideToUtf8(device.device_id);
      state.Exec("DELETE FROM devices WHERE user_id=? AND device_id=?",
                 {request.user_id, device_id});
      state.Exec(
          "UPDATE sessions SET state='expired' WHERE user_id=? AND device_id=? AND state='open'",
          {request.user_id, device_id});
    }
  });
}

// Contact details and the newest client version: the stand-in's own settings,
// changed with SetServiceSetting.
void RegisterServiceInfo(StandInServer& server) {
  StandInServer* self = &server;
  auto setting = [self](const std::string& key, std::u16string fallback) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    std::vector<SqlRow> rows;
    state.Select("SELECT value FROM service_settings WHERE key=?", {key}, &rows);
    return rows.empty() ? fallback : nbase::Utf8ToWide(rows[0][0]);
  };
  server.Handle(u"/api/v1/contact_us", [setting](StandInRequest&, StandInAnswer& answer) {
    GetContactUsResponse out;
    out.qrcode_url = setting("qrcode_url", u"");
    out.index_url = setting("index_url", u"https://example.com/");
    out.weixin = setting("weixin", u"");
    out.phonenumber = setting("phonenumber", u"");
    out.qq = setting("qq", u"");
    out.weixin_app_link = setting("weixin_app_link", u"");
    answer.SetData(out);
  });
  server.Handle(
      u"/api/v1/client_version", [setting](StandInRequest& request, StandInAnswer& answer) {
        if (request.QueryValue("platform").empty())
          return answer.Fail(u"OperationFailed", u"参数错误");
        GetClientVersionResponse out;
        out.force = setting("force", u"off");
        out.version = setting("version", nbase::Utf8ToWide(request.QueryValue("version")));
        const std::u16string notes = setting("descriptions", u"");
        if (!notes.empty()) out.descriptions.push_back(notes);
        out.download_url = setting("download_url", u"");
        out.header = setting("header", u"");
        out.sha256 = setting("sha256", u"");
        answer.SetData(out);
      });
}

}  // namespace

bool SetServiceSetting(StandInServer& server, const std::string& key, const std::string& value) {
  StandInState& state = server.state();
  auto lock = state.Lock();
  return state.Exec("INSERT OR REPLACE INTO service_settings(key, value) VALUES(?, ?)",
                    {key, value});
}

void RegisterAccountEndpoints(StandInServer& server) {
  for (const char* sql : kAccountSchema) server.state().AddSchema(sql);
  RegisterLogins(server);
  RegisterAccountChanges(server);
  RegisterUserSettings(server);
  RegisterProfile(server);
  RegisterServiceInfo(server);
}

std::string LatestCode(StandInServer& server, const std::string& target) {
  StandInState& state = server.state();
  auto lock = state.Lock();
  std::vector<SqlRow> rows;
  state.Select("SELECT code FROM codes WHERE target=?", {target}, &rows);
  return rows.empty() ? std::string() : rows[0][0];
}

bool SetMaxDeviceNum(StandInServer& server, const std::string& user_id, int64_t max_device_num) {
  StandInState& state = server.state();
  auto lock = state.Lock();
  EnsureAccount(state, user_id, server.Now());
  return state.Exec("UPDATE accounts SET max_device_num=? WHERE user_id=?",
                    {max_device_num, user_id});
}

}  // namespace zettrapad::standin
