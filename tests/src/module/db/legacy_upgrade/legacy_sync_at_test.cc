// The older version's sync counters, a table per kind: the first row's third
// column replaces the current counter of its kind, and the old tables stay,
// emptied.
#include <mutex>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "tests/src/module/db/legacy_upgrade/legacy_upgrade_fixture.h"

namespace zettrapad::test {
namespace {

constexpr const char* kNoteTables[] = {"normal_container_syncs", "todo_container_syncs",
                                       "remind_container_syncs", "timeaxis_container_syncs"};
// Normal notes have no table here, so their item counter keeps the 5 it was given before the
// conversion.
constexpr const char* kItemTables[] = {"todo_item_syncs", "remind_item_syncs",
                                       "timeaxis_item_syncs"};

// The old layout: the counter in the third column, under a name of its own.
void CounterTable(LegacyDbBuilder& b, const std::string& table) {
  // Position matters: id and owner_id come first so that synced lands in the third column.
  b.Exec("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, owner_id TEXT, synced BIGINT)");
}

// The insert leaves out id, an integer primary key, so SQLite numbers the row itself.
void Counter(LegacyDbBuilder& b, const std::string& table, int64_t value) {
  b.Exec("INSERT INTO " + table + " (owner_id, synced) VALUES ('me', " + std::to_string(value) +
         ")");
}

class LegacySyncAtTest : public LegacyUpgradeTest {
 protected:
  // An open that makes the current tables and holds 5 for every kind.
  void OpenWithCurrentCounters() {
    // The handle is destroyed when this method returns, so Build can then open the same file and
    // add old tables beside the current ones.
    auto db = Open();
    ASSERT_NE(db, nullptr);
    for (const char16_t* kind : {u"normal_note", u"todo_note", u"remind_note", u"timeline_note"}) {
      ASSERT_TRUE(db->SetUserNoteSyncAt(kind, 5));
      ASSERT_TRUE(db->SetUserItemSyncAt(kind, 5));
    }
  }

  std::string Counters(DataDB& db, const std::string& table) {
    std::string out;
    for (const std::string& row : Rows(db, "SELECT note_type || '=' || lastest_update_at FROM " +
                                               table + " ORDER BY note_type")) {
      out += (out.empty() ? "" : ",") + row;
    }
    return out;
  }
};

TEST_F(LegacySyncAtTest, EachOldTableReplacesTheCounterOfItsKindAndList) {
  OpenWithCurrentCounters();
  Build([](LegacyDbBuilder& b) {
    // Too large for 32 bits, so a counter narrowed on its way to the new table would show up.
    int64_t value = 1700000000000001;
    for (const char* t : kNoteTables) CounterTable(b, t), Counter(b, t, value++);
    for (const char* t : kItemTables) CounterTable(b, t), Counter(b, t, value++);
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Counters(*db, "user_note_sync_ats"),
            "normal_note=1700000000000001,remind_note=1700000000000003,"
            "timeline_note=1700000000000004,todo_note=1700000000000002");
  // No normal-note item counter was kept; the current one stays.
  EXPECT_EQ(Counters(*db, "user_item_sync_ats"),
            "normal_note=5,remind_note=1700000000000006,timeline_note=1700000000000007,"
            "todo_note=1700000000000005");
  for (const char* t : kNoteTables) {
    EXPECT_EQ(Rows(*db, std::string("SELECT count(*) FROM ") + t), std::vector<std::string>{"0"});
  }
  for (const char* t : kItemTables) {
    EXPECT_EQ(Rows(*db, std::string("SELECT count(*) FROM ") + t), std::vector<std::string>{"0"});
  }
  // A value set after the conversion has to survive the next open. Were the old row still there,
  // that open would put 1700000000000002 back in place of 9.
  db->SetUserNoteSyncAt(u"todo_note", 9);
  // Reset comes first because assigning Open() alone would open the file again before the old
  // handle was destroyed.
  db.reset();
  db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db,
                 "SELECT lastest_update_at FROM user_note_sync_ats WHERE "
                 "note_type='todo_note'"),
            std::vector<std::string>{"9"});
}

TEST_F(LegacySyncAtTest, OnlyAFirstRowWithAThirdColumnCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> sql;  // on todo_container_syncs
    std::string todo;              // the todo_note counter after the open
  };
  // With two columns 43 sits second and is ignored, so 5 stays. With four, 44 counts and 45 does
  // not, although it is last. The text '46' ends up as 46.
  const std::vector<Case> cases = {
      {"missing", {}, "5"},
      {"empty", {"CREATE TABLE todo_container_syncs (a TEXT, b TEXT, c BIGINT)"}, "5"},
      {"two rows",
       {"CREATE TABLE todo_container_syncs (a TEXT, b TEXT, c BIGINT)",
        "INSERT INTO todo_container_syncs VALUES ('x', 'y', 41), ('x', 'y', 42)"},
       "41"},
      {"two columns",
       {"CREATE TABLE todo_container_syncs (a TEXT, c BIGINT)",
        "INSERT INTO todo_container_syncs VALUES ('x', 43)"},
       "5"},
      {"four columns",
       {"CREATE TABLE todo_container_syncs (a TEXT, b TEXT, c BIGINT, d BIGINT)",
        "INSERT INTO todo_container_syncs VALUES ('x', 'y', 44, 45)"},
       "44"},
      {"counter as text",
       {"CREATE TABLE todo_container_syncs (a TEXT, b TEXT, c TEXT)",
        "INSERT INTO todo_container_syncs VALUES ('x', 'y', '46')"},
       "46"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    path_ = dir_.File(std::string("sync ") + c.name + ".db");
    OpenWithCurrentCounters();
    Build([&](LegacyDbBuilder& b) {
      for (const std::string& sql : c.sql) b.Exec(sql);
    });
    auto db = Open();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(Rows(*db,
                   "SELECT lastest_update_at FROM user_note_sync_ats WHERE "
                   "note_type='todo_note'"),
              std::vector<std::string>{c.todo});
    EXPECT_EQ(Counters(*db, "user_item_sync_ats"),
              "normal_note=5,remind_note=5,timeline_note=5,todo_note=5");
    // The missing case has no table to count. The two-column table is emptied even though no value
    // was taken from it.
    if (!c.sql.empty()) {
      EXPECT_EQ(Rows(*db, "SELECT count(*) FROM todo_container_syncs"),
                std::vector<std::string>{"0"});
    }
  }
}

TEST_F(LegacySyncAtTest, AnEmptyingThatFailsRollsTheWholeRunBack) {
  OpenWithCurrentCounters();
  Build([](LegacyDbBuilder& b) {
    b.Insert("folders", {{"local_folder_id", std::string("f")}, {"name", std::string("kept")}});
    for (const char* t : kItemTables) CounterTable(b, t), Counter(b, t, 77);
    b.Exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON todo_item_syncs BEGIN SELECT RAISE(ABORT, "
        "'refused'); END");
  });
  std::mutex lock;
  std::vector<std::string> lines;
  // The observer holds lock and lines by reference, so it has to be removed before they go out of
  // scope.
  nbase::Log::SetObserverForTesting([&](const std::string& line) {
    std::lock_guard<std::mutex> hold(lock);
    if (line.find("LV_APP") != std::string::npos) lines.push_back(line);
  });
  EXPECT_EQ(Open(), nullptr);
  nbase::Log::SetObserverForTesting(nullptr);
  bool named = false;
  for (const std::string& line : lines) {
    named = named || line.find("旧版本待办事项同步计数：清空数据出现错误") != std::string::npos;
  }
  EXPECT_TRUE(named);
  // The four results come back in SELECT order: the old folder is still there (1), none was
  // converted (0), the remind counter row remains (1) and the item counters are as before
  // (5,5,5,5).
  Build([](LegacyDbBuilder& b) {
    EXPECT_EQ(ndb::test::Rows(b.db(),
                              "SELECT count(*) FROM folders UNION ALL SELECT count(*) FROM "
                              "user_folders UNION ALL SELECT count(*) FROM remind_item_syncs "
                              "UNION ALL SELECT group_concat(lastest_update_at) FROM "
                              "user_item_sync_ats"),
              (std::vector<std::string>{"1", "0", "1", "5,5,5,5"}));
    b.Exec("DROP TRIGGER refuse");
  });
  // With the trigger gone the same file converts in full, the folder included, so the failed run
  // left nothing behind that blocks a retry.
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Counters(*db, "user_item_sync_ats"),
            "normal_note=5,remind_note=77,timeline_note=77,todo_note=77");
  EXPECT_EQ(Rows(*db, "SELECT folder_name FROM user_folders"), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace zettrapad::test
