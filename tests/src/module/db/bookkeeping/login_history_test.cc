// Login histories and user keys; no readable password or session id in the file.
#include <functional>
#include <string>
#include <vector>

#include "bookkeeping_test.h"
#include "src/tool/password_cipher.h"

namespace zettrapad {
namespace {

using DbLoginHistoryTest = BookkeepingTest;

// Saves login histories and user keys through the database object and checks them both as records
// and as raw column text. The helper builds a history whose password is already enciphered while
// its session id is plain; the database enciphers the session id when it stores it and deciphers
// it when it lists it. The tests go on to targeted updates by user id and end with a closed
// database, where each write has to log the account it was for.
LoginHistoryRecord History(const std::u16string& user, int64_t login_at,
                           const std::u16string& session) {
  LoginHistoryRecord h;
  h.username = user + u"@example.org";
  h.password = EncryptLoginPassword(u"pw of " + user);
  h.remember_password = u"on";
  h.user_id = user;
  h.login_at = login_at;
  h.create_at = 100;
  h.login_way = u"password";
  h.session_id = session;
  return h;
}

// Account a is saved with login times 10 and then 20, account b with 30. The order has to be b, a,
// and the row of a must carry the values of its second save.
TEST_F(DbLoginHistoryTest, OneRowPerAccountNewestLoginFirst) {
  EXPECT_TRUE(db.SaveLoginHistory(History(u"a", 10, u"s-a")));
  EXPECT_TRUE(db.SaveLoginHistory(History(u"b", 30, u"s-b")));
  const LoginHistoryRecord again = History(u"a", 20, u"s-a2");
  EXPECT_TRUE(db.SaveLoginHistory(again));

  // The blank record put in beforehand shows whether the call appends or replaces; the saved rows
  // then start at index 1.
  std::vector<LoginHistoryRecord> got = {LoginHistoryRecord()};
  EXPECT_TRUE(db.GetLoginHistories(&got));
  ASSERT_EQ(got.size(), 3u) << "the list is appended to";
  EXPECT_EQ(got[1], History(u"b", 30, u"s-b"));
  EXPECT_EQ(got[2], again) << "the second save replaced the first";
}

TEST_F(DbLoginHistoryTest, NoReadablePasswordOrSessionIdInTheFile) {
  const std::u16string session = u"3f2a9c-session-7781";
  ASSERT_TRUE(db.SaveLoginHistory(History(u"a", 10, session)));
  const std::vector<std::string> raw = Raw("SELECT password, session_id FROM login_histories");
  ASSERT_EQ(raw.size(), 1u);
  // Raw joins the columns of a row with "|", so the text before the first bar is the password and
  // the rest is the session id.
  const std::string stored_password = raw[0].substr(0, raw[0].find('|'));
  const std::string stored_session = raw[0].substr(raw[0].find('|') + 1);
  EXPECT_EQ(raw[0].find("pw of"), std::string::npos);
  EXPECT_EQ(raw[0].find("session"), std::string::npos);
  // This check would also pass on an empty string; deciphering the value back to the full session
  // id below rules that out.
  EXPECT_EQ(stored_session.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::u16string plain;
  // One cipher serves both columns, so the same function reads the password and the session id
  // back.
  ASSERT_TRUE(DecryptLoginPassword(nbase::Utf8ToWide(stored_password), &plain));
  EXPECT_EQ(plain, u"pw of a");
  ASSERT_TRUE(DecryptLoginPassword(nbase::Utf8ToWide(stored_session), &plain));
  EXPECT_EQ(plain, session);

  // A value that does not decipher, as an older file held it, reads as no session.
  Exec("UPDATE login_histories SET session_id='plain-old-session'");
  std::vector<LoginHistoryRecord> got;
  db.GetLoginHistories(&got);
  // The row is still listed when its session id cannot be deciphered; the bad value blanks that
  // field and does not drop the account.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].session_id, u"");
}

TEST_F(DbLoginHistoryTest, PasswordAndSessionUpdates) {
  const LoginHistoryRecord saved = History(u"a", 10, u"s-a");
  db.SaveLoginHistory(saved);
  const std::u16string reset = EncryptLoginPassword(u"new pw");
  EXPECT_TRUE(db.SetLoginHistoryPassword(u"a", reset));
  // An update that matches no row still counts as success, so the return value does not tell
  // whether the account exists.
  EXPECT_TRUE(db.SetLoginHistoryPassword(u"nobody", reset));
  std::vector<LoginHistoryRecord> got;
  db.GetLoginHistories(&got);
  ASSERT_EQ(got.size(), 1u) << "an update never creates a row";
  // The expected record starts as the saved one and takes over each change, so the comparisons
  // also prove that the other fields were left alone.
  LoginHistoryRecord want = saved;
  want.password = reset;
  EXPECT_EQ(got[0], want);

  EXPECT_TRUE(db.ClearLoginHistoryPasswordAndSession(u"a"));
  // A lone bar is two empty columns joined by the separator.
  EXPECT_EQ(Raw("SELECT password, session_id FROM login_histories"), std::vector<std::string>{"|"});
  got.clear();
  db.GetLoginHistories(&got);
  want.password.clear();
  want.session_id.clear();
  EXPECT_EQ(got[0], want) << "name, choice and times stay";
}

TEST_F(DbLoginHistoryTest, UserKeysReplaceByAccount) {
  UserKeyRecord key{u"a", u"alice", u"digest", u"salt", 5, u"Al", u"av.png", u"13800000000"};
  EXPECT_TRUE(db.SaveUserKey(key));
  // A differing nickname tells the two saves apart: reading "Alice" back means the second one won.
  key.nickname = u"Alice";
  EXPECT_TRUE(db.SaveUserKey(key));
  ndb::SQLiteStatement statement;
  ASSERT_EQ(db.db().Query(statement, "SELECT * FROM user_keys"), 0);
  ASSERT_EQ(statement.NextRow(), SQLITE_ROW);
  UserKeyRecord got;
  // The row comes from SELECT *, so the reader depends on the column order of user_keys; a column
  // added or moved there has to be matched in the reader.
  ReadUserKeyRow(statement, got);
  EXPECT_EQ(got, key);
  // No second row: saving the same account again replaced its key.
  EXPECT_EQ(statement.NextRow(), SQLITE_DONE);
}

TEST_F(DbLoginHistoryTest, FailuresNameTheAccount) {
  CloseDb();
  // Each entry holds a label, a call that must fail and the exact line it must log. 21 is
  // SQLITE_MISUSE, which these calls report once the database is closed.
  ExpectFailures({
      {"save", [&] { return db.SaveLoginHistory(History(u"a", 1, u"s")); },
       "登录历史数据：插入数据出现错误，错误码为 : 21"},
      {"password", [&] { return db.SetLoginHistoryPassword(u"a", u"x"); },
       "更新账号密码失败，错误码为21，账号id为a"},
      {"clear", [&] { return db.ClearLoginHistoryPasswordAndSession(u"a"); },
       "清除账号密码和会话id失败，错误码为21，账号id为a"},
      {"key",
       [&] {
         UserKeyRecord key;
         key.user_id = u"a";
         return db.SaveUserKey(key);
       },
       "账号密钥数据：插入数据出现错误，账号id:a，错误码为:21"},
  });
  std::vector<LoginHistoryRecord> got;
  // The read reports the failure through its return value as well, so an empty list can be told
  // from an unreadable one.
  EXPECT_FALSE(db.GetLoginHistories(&got));
}

}  // namespace
}  // namespace zettrapad
