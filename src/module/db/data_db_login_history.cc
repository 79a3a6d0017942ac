// Login histories and user keys: the accounts that logged in on this computer.
// A session id lets anyone holding the file sign in, so it is kept enciphered
// with the stored-login cipher, like the remembered password.
#include <string>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/tool/password_cipher.h"

namespace zettrapad {

namespace {

// Empty stays empty: it means "cleared".
std::u16string ProtectSessionId(const std::u16string& session_id) {
  return session_id.empty() ? session_id : EncryptLoginPassword(session_id);
}

// A value that does not decipher (a clear id of an older file, another key)
// reads as no session, which asks for a password login again.
std::u16string RevealSessionId(const std::u16string& stored) {
  std::u16string session_id;
  if (!stored.empty()) DecryptLoginPassword(stored, &session_id);
  return session_id;
}

// The row of |user_id| that |sql| reads; |out| stays as it was without one.
template <class Record>
bool ReadAccountRow(DataDB& db, const char* sql, const std::u16string& user_id,
                    void (*read)(const ndb::SQLiteStatement&, Record&), Record* out) {
  Record row;
  if (!db.ReadRow(sql, {user_id}, [&](const ndb::SQLiteStatement& s) { read(s, row); }, {})) {
    return false;
  }
  *out = std::move(row);
  return true;
}

}  // namespace

void ReadLoginHistoryRow(const ndb::SQLiteStatement& row, LoginHistoryRecord& record) {
  record.data_version = row.GetTextField16(0);
  record.username = row.GetTextField16(1);
  record.password = row.GetTextField16(2);
  record.remember_password = row.GetTextField16(3);
  record.user_id = row.GetTextField16(4);
  record.login_at = row.GetInt64Field(5);
  record.create_at = row.GetInt64Field(6);
  record.login_way = row.GetTextField16(7);
  record.session_id = RevealSessionId(row.GetTextField16(8));
}

void ReadUserKeyRow(const ndb::SQLiteStatement& row, UserKeyRecord& record) {
  record.user_id = row.GetTextField16(0);
  record.username = row.GetTextField16(1);
  record.password = row.GetTextField16(2);
  record.salt = row.GetTextField16(3);
  record.login_at = row.GetInt64Field(4);
  record.nickname = row.GetTextField16(5);
  record.avatar = row.GetTextField16(6);
  record.sms_phonenumber = row.GetTextField16(7);
}

bool DataDB::SaveLoginHistory(const LoginHistoryRecord& history) {
  return RunWrite(
      "REPLACE INTO login_histories (data_version, username, password, remember_password, "
      "user_id, login_at, create_at, login_way, session_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {history.data_version, history.username, history.password, history.remember_password,
       history.user_id, history.login_at, history.create_at, history.login_way,
       ProtectSessionId(history.session_id)},
      {u"登录历史数据：插入数据出现错误，错误码为 : {0}"});
}

bool DataDB::GetLoginHistories(std::vector<LoginHistoryRecord>* histories) {
  return ReadRows("SELECT * FROM login_histories ORDER BY login_at DESC", {},
                  AppendEachRow(histories, ReadLoginHistoryRow), {});
}

bool DataDB::SetLoginHistoryPassword(const std::u16string& user_id,
                                     const std::u16string& password) {
  return RunWrite("UPDATE login_histories SET password=? WHERE user_id=?", {password, user_id},
                  {u"更新账号密码失败，错误码为{0}，账号id为{1}", {user_id}});
}

bool DataDB::ClearLoginHistoryPasswordAndSession(const std::u16string& user_id) {
  return RunWrite("UPDATE login_histories SET password=?, session_id=? WHERE user_id=?",
                  {std::u16string(), std::u16string(), user_id},
                  {u"清除账号密码和会话id失败，错误码为{0}，账号id为{1}", {user_id}});
}

bool DataDB::SaveUserKey(const UserKeyRecord& key) {
  // The account comes before the code in this message.
  return RunWrite(
      "REPLACE INTO user_keys (user_id, username, password, salt, login_at, nickname, avatar, "
      "sms_phonenumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {key.user_id, key.username, key.password, key.salt, key.login_at, key.nickname, key.avatar,
       key.sms_phonenumber},
      {u"账号密钥数据：插入数据出现错误，账号id:{1}，错误码为:{0}", {key.user_id}});
}

bool DataDB::GetLoginHistory(const std::u16string& user_id, LoginHistoryRecord* history) {
  return ReadAccountRow(*this, "SELECT * FROM login_histories WHERE user_id=?", user_id,
                        &ReadLoginHistoryRow, history);
}

bool DataDB::DeleteLoginHistory(const std::u16string& user_id) {
  return RunWrite("DELETE FROM login_histories WHERE user_id=?", {user_id},
                  {u"删除登录记录失败，错误码为{0}"});
}

bool DataDB::GetUserKey(const std::u16string& user_id, UserKeyRecord* key) {
  return ReadAccountRow(*this, "SELECT * FROM user_keys WHERE user_id=?", user_id, &ReadUserKeyRow,
                        key);
}

}  // namespace zettrapad
