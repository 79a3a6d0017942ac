// Opening holds up: the one-off widening of stored windows is undone whole by
// a kill part-way and never applied twice, and two opens of one new file at
// the same moment both work.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "tests/src/module/db/durability/file_fixture.h"

namespace zettrapad {
namespace {

constexpr char kWidths[] =
    "SELECT (SELECT total(pos_width) FROM super_combined_container) + "
    "(SELECT total(pos_width) FROM combined_container)";
constexpr char kFlag[] =
    "SELECT count(*) FROM misc_trigger WHERE type='has_upgraded_note_form_width' AND onoff='on'";

// Registered in a child process only: ends it where a statement calls it.
int RegisterKill(sqlite3* db, char**, const void*) {
  return sqlite3_create_function(
      db, "zp_test_kill", 0, SQLITE_UTF8, nullptr,
      [](sqlite3_context*, int, sqlite3_value**) { _exit(9); }, nullptr, nullptr);
}

class DbOpenTest : public DataDbFileTest {
 protected:
  std::string Raw(const std::string& path, const std::string& sql) {
    sqlite3* h = ndb::test::OpenKeyed(path, options_.cipher_key, options_.cipher);
    EXPECT_NE(h, nullptr);
    std::vector<std::string> rows = ndb::test::Rows(h, sql);
    sqlite3_close(h);
    return rows.empty() ? "" : rows[0];
  }
  void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* h = ndb::test::OpenKeyed(path, options_.cipher_key, options_.cipher);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(ndb::test::Exec(h, sql), SQLITE_OK) << sql;
    sqlite3_close(h);
  }
};

TEST_F(DbOpenTest, KilledWideningIsUndoneWholeAndAppliedOnceLater) {
  const std::string path = dir_.File("old.db");
  Open(path).reset();
  const double before = std::stod(Raw(path, kWidths));
  // A file from before the widening, which kills its opener once the first
  // table is widened and the second is under way.
  RawExec(path,
          "DELETE FROM misc_trigger WHERE type='has_upgraded_note_form_width';"
          "CREATE TRIGGER zp_kill AFTER UPDATE OF pos_width ON combined_container "
          "BEGIN SELECT zp_test_kill(); END;");

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(RegisterKill));
    DataDB db(options_);
    int32_t code = 0;
    std::u16string message;
    db.Open(nbase::Utf8ToWide(path), &code, &message);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;

  EXPECT_EQ(std::stod(Raw(path, kWidths)), before);
  EXPECT_EQ(Raw(path, kFlag), "0");
  RawExec(path, "DROP TRIGGER zp_kill");
  for (int open = 0; open < 2; ++open) {
    Open(path).reset();
    EXPECT_EQ(std::stod(Raw(path, kWidths)), before + 5 * 168) << "open " << open;
    EXPECT_EQ(Raw(path, kFlag), "1");
  }
}

// A flag row left "off" is widened once and then set, not widened every time.
TEST_F(DbOpenTest, FlagLeftOffWidensOnce) {
  const std::string path = dir_.File("off.db");
  Open(path).reset();
  const double before = std::stod(Raw(path, kWidths));
  RawExec(path, "UPDATE misc_trigger SET onoff='off' WHERE type='has_upgraded_note_form_width'");
  Open(path).reset();
  Open(path).reset();
  EXPECT_EQ(std::stod(Raw(path, kWidths)), before + 5 * 168);
}

TEST_F(DbOpenTest, TwoOpensOfOneNewFileAtOnceBothWork) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string path = dir_.File("new" + std::to_string(round) + ".db");
    std::unique_ptr<DataDB> dbs[2];
    std::latch start(2);
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
      threads[i] = std::thread([&, i] {
        start.arrive_and_wait();
        dbs[i] = Open(path);
        LoginHistoryRecord login;
        login.user_id = u"user" + nbase::Utf8ToWide(std::to_string(i));
        EXPECT_TRUE(dbs[i]->SaveLoginHistory(login));
      });
    }
    for (std::thread& t : threads) t.join();
    dbs[0].reset();
    dbs[1].reset();
    EXPECT_EQ(Raw(path,
                  "SELECT group_concat(user_id) FROM (SELECT user_id FROM login_histories "
                  "ORDER BY 1)"),
              "user0,user1");
  }
}

}  // namespace
}  // namespace zettrapad
