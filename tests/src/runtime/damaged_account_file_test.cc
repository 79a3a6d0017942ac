// A signed-in account's damaged file set aside whole, and the changes that
// had not gone up carried from it into the account's new file.
#include "src/runtime/damaged_account_file.h"

#include <cstring>
#include <map>

#include "kit/db/damage.h"
#include "src/tool/time/time_format.h"
#include "tests/src/runtime/account_database_files_fixture.h"

namespace zettrapad {
namespace account_files_test {
namespace {

class DamagedAccountFileTest : public AccountDatabaseFilesTest {
 protected:
  void TearDown() override {
    ndb::ForgetDamageForTesting();
    AccountDatabaseFilesTest::TearDown();
  }

  // A row of |table| with every column empty or 0 but those of |values|.
  static void Insert(DataDB& db, const std::string& table,
                     const std::map<std::string, std::string>& values) {
    std::string columns, row;
    for (const std::string& column :
         Rows(db.db().handle(),
              "SELECT name || ' ' || type FROM pragma_table_info('" + table + "')")) {
      const std::string name = column.substr(0, column.find(' '));
      const bool text = column.find("TEXT") != std::string::npos;
      const auto given = values.find(name);
      columns += (columns.empty() ? "" : ",") + name;
      row += (row.empty() ? "" : ",") + (given != values.end() ? "'" + given->second + "'"
                                         : text                ? "''"
                                                               : "0");
    }
    ASSERT_EQ(ndb::test::Exec(db.db().handle(),
                              "INSERT INTO " + table + " (" + columns + ") VALUES (" + row + ")"),
              SQLITE_OK)
        << sqlite3_errmsg(db.db().handle());
  }

  static std::string Infos(int obj_type, const std::string& id) {
    return "{\"opr_infos\":[{\"obj_type\":" + std::to_string(obj_type) + ",\"obj_id\":\"" + id +
           "\",\"opr_type\":0}]}";
  }

  // The account's file with a folder, a normal note in it, a to-do note and
  // its item, and the log's rows: the note's and the item's changes and a
  // settings change waiting, one sent already and one of another account.
  void MakeAccountFile(const std::string& path) {
    DataDB db(options_);
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db.Open(nbase::Utf8ToWide(path), &code, &message)) << nbase::WideToUtf8(message);
    Insert(db, "user_folders", {{"local_folder_id", "f1"}});
    Insert(db, "user_normal_notes",
           {{"local_note_id", "n1"}, {"local_folder_id", "f1"}, {"text", "typed"}});
    Insert(db, "user_todo_notes", {{"local_note_id", "t1"}});
    Insert(db, "user_todo_items", {{"local_item_id", "i1"}, {"local_note_id", "t1"}});
    const std::string me = nbase::WideToUtf8(kAccountId);
    const struct {
      int id, obj_type;
      const char* obj_id;
      const char* state;
      std::string operater;
    } log[] = {{1, 2, "n1", "wait_sync", me},
               {2, 4, "i1", "failed", me},
               {3, 0, "", "wait_sync", me},
               {4, 2, "n1", "succeeded", me},
               {5, 2, "n1", "wait_sync", std::string(32, '1')}};
    for (const auto& row : log) {
      Insert(db, "operations_v1",
             {{"id", std::to_string(row.id)},
              {"related_object_opr_infos", Infos(row.obj_type, row.obj_id)},
              {"operation", "op" + std::to_string(row.id)},
              {"operation_state", row.state},
              {"operater", row.operater}});
    }
    db.db().Close();
  }

  // Overwrites the first leaf of |table| in the file at |path|.
  void Damage(const std::string& path, const std::string& table) {
    const std::vector<std::string> pages = FileRows(
        path, "SELECT pageno FROM dbstat WHERE name='" + table + "' AND pagetype='leaf' LIMIT 1");
    const std::vector<std::string> size = FileRows(path, "PRAGMA page_size");
    ASSERT_EQ(pages.size(), 1u);
    const int64_t page_size = std::stoll(size.front());
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp((std::stoll(pages.front()) - 1) * page_size);
    const std::string junk(static_cast<size_t>(page_size), '\xA5');
    out.write(junk.data(), page_size);
  }
};

// What reads is carried (the change's row, its folder; an item without the
// note that did not read, which the service gives), what does not is named,
// and a change of settings or past a page of the log that does not read is
// never half carried.
TEST_F(DamagedAccountFileTest, TheChangesThatReadAreCarriedAndTheRestNamed) {
  struct Case {
    const char* name;
    const char* damaged;  // table whose leaf is overwritten, or null
    std::vector<std::string> carried_log;
    std::vector<std::string> carried_rows;  // "<table> <id>"
    std::vector<std::string> named;         // a piece of each line, in order
  };
  const Case cases[] = {
      {"a whole file",
       nullptr,
       {"1", "2"},
       {"user_folders f1", "user_normal_notes n1", "user_todo_items i1", "user_todo_notes t1"},
       {"operations_v1 3（op3）: 个人设置"}},
      {"the item's page",
       "user_todo_items",
       {"1"},
       {"user_folders f1", "user_normal_notes n1"},
       {"operations_v1 2（op2）: 待办事项 i1 无法读取", "operations_v1 3（op3）: 个人设置"}},
      {"the item's note's page",
       "user_todo_notes",
       {"1", "2"},
       {"user_folders f1", "user_normal_notes n1", "user_todo_items i1"},
       {"operations_v1 3（op3）: 个人设置"}},
      {"the log's page", "operations_v1", {}, {}, {"operations_v1: 未上传的修改无法读取"}},
  };
  const std::string aside = GetAppInfo().data_folder + "aside.db";
  const std::string fresh = DatabasePath(kAccountId);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& path : {aside, fresh}) {
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    }
    ASSERT_NO_FATAL_FAILURE(MakeAccountFile(aside));
    if (c.damaged) {
      ASSERT_NO_FATAL_FAILURE(Damage(aside, c.damaged));
    }
    const std::string before = ReadBytes(aside);
    MakeCurrentDatabase(kAccountId);
    DataDB db(options_);
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db.Open(nbase::Utf8ToWide(fresh), &code, &message));
    const CarriedChanges carried = CarryUnsentChanges(aside, kAccountId, db);
    db.db().Close();
    EXPECT_EQ(carried.carried, static_cast<int>(c.carried_log.size()));
    EXPECT_EQ(FileRows(fresh, "SELECT id FROM operations_v1 ORDER BY id"), c.carried_log);
    EXPECT_EQ(FileRows(fresh,
                       "SELECT 'user_folders ' || local_folder_id FROM user_folders UNION ALL "
                       "SELECT 'user_normal_notes ' || local_note_id || substr(text, 6) FROM "
                       "user_normal_notes UNION ALL SELECT 'user_todo_items ' || local_item_id "
                       "FROM user_todo_items UNION ALL SELECT 'user_todo_notes ' || local_note_id "
                       "FROM user_todo_notes ORDER BY 1"),
              c.carried_rows);
    ASSERT_EQ(carried.unread.size(), c.named.size());
    for (size_t i = 0; i < c.named.size(); ++i) {
      EXPECT_NE(nbase::WideToUtf8(carried.unread[i]).find(c.named[i]), std::string::npos)
          << nbase::WideToUtf8(carried.unread[i]);
    }
    EXPECT_EQ(ReadBytes(aside), before) << "the set-aside file is only read";
    EXPECT_TRUE(ndb::DamageSeen().empty()) << "what does not read there is no new damage";
  }
}

TEST_F(DamagedAccountFileTest, TheFileGoesAsideWholeWithItsLogAndIsForgotten) {
  const std::string path = DatabasePath(kAccountId);
  MakeCurrentDatabase(kAccountId);
  std::ofstream(path + "-wal") << "log";
  std::ofstream(path + "-shm") << "index";
  ndb::ReportDamage(nullptr, {path, SQLITE_CORRUPT, false, {}});
  ASSERT_TRUE(ndb::HasDamageMarker(path));
  ASSERT_TRUE(IsAccountFileDamaged(kAccountId));
  EXPECT_FALSE(IsAccountFileDamaged(kGuestId));
  const std::string bytes = ReadBytes(path);
  const std::string aside = MakeDamagedFilePath(kAccountId, 1'700'000'000);
  EXPECT_EQ(aside, GetAppInfo().data_folder + nbase::WideToUtf8(kAccountId) + ".damaged." +
                       nbase::WideToUtf8(FormatCompactDateTime(1'700'000'000)) + ".db");
  EXPECT_TRUE(MakeDamagedFilePath(u"../x", 1).empty());

  std::string problem;
  ASSERT_TRUE(SetAsideDamagedAccountFile(kAccountId, aside, &problem)) << problem;
  EXPECT_EQ(ReadBytes(aside), bytes);
  EXPECT_EQ(ReadBytes(aside + "-wal"), "log");
  for (const char* suffix : {"", "-wal", "-shm", "-damaged"}) {
    EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
  }
  EXPECT_FALSE(IsAccountFileDamaged(kAccountId)) << "a new file there is not the damaged one";

  // A name taken already: nothing moves.
  MakeCurrentDatabase(kAccountId);
  const std::string second = ReadBytes(path);
  EXPECT_FALSE(SetAsideDamagedAccountFile(kAccountId, aside, &problem));
  EXPECT_EQ(problem, aside + ": " + std::strerror(EEXIST));
  EXPECT_EQ(ReadBytes(path), second);
  EXPECT_EQ(ReadBytes(aside), bytes);
}

}  // namespace
}  // namespace account_files_test
}  // namespace zettrapad
