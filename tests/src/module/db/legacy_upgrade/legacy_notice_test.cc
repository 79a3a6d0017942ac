// The older version's notices: a reminder's notice of a converted note
// becomes an item notice; others are dropped, and a kind the conversion does
// not know stays behind in the old table.
#include <string>
#include <vector>

#include "tests/src/module/db/legacy_upgrade/legacy_upgrade_fixture.h"

namespace zettrapad::test {
namespace notice_rows {

using Value = LegacyDbBuilder::Value;

Value S(const std::string& text) { return Value(text); }
Value N(int64_t number) { return Value(number); }

void Note(LegacyDbBuilder& b, const std::string& table, const std::string& id,
          const std::string& mode) {
  b.Insert(table, {{"local_container_id", S(id)}, {"mode", S(mode)}});
}

void Notice(LegacyDbBuilder& b, const std::string& kind, const std::string& details,
            const std::string& briefs = "brief", const std::string& read = "off",
            int64_t deleted = 0) {
  b.Insert("notices", {{"data_version", S("100")},
                       {"notice_type", S(kind)},
                       {"notice_briefs", S(briefs)},
                       {"object_details", S(details)},
                       {"read", S(read)},
                       {"create_at", N(1600000000)},
                       {"read_at", N(1600000100)},
                       {"delete_at", N(deleted)}});
}

std::string Reminder(const std::string& kind, const std::string& note, const std::string& item) {
  return R"({"data_version":"100","note_type":")" + kind +
         R"(","private":"on","note_name":"n",)"
         R"("local_note_id":")" +
         note + R"(","local_item_id":")" + item + R"(","item_js_content":"{\"c\":1}"})";
}

std::string ItemNotice(const std::string& kind, const std::string& item) {
  return R"({"data_version":"101","note_type":")" + kind +
         R"(","is_team_note":false,"user_local_item_id":")" + item +
         R"(","team_id":"","team_remote_item_id":"","item_js_content":"{\"c\":1}",)"
         R"("privacy":"on"})";
}

void Notes(LegacyDbBuilder& b) {
  Note(b, "container_remind", "r", "personal");
  Note(b, "container_timeaxis", "t", "private");
  Note(b, "container_todo", "d", "personal");
  Note(b, "container_remind", "team", "team");
}

TEST_F(LegacyUpgradeTest, ReminderNoticesOfConvertedNotesBecomeItemNotices) {
  Build([](LegacyDbBuilder& b) {
    Notes(b);
    Notice(b, "local_remind", Reminder("remind_note", "r", "i1"), "first", "on", 1600000200);
    Notice(b, "team_note_deleted", R"({"content":"gone"})");
    Notice(b, "local_remind", Reminder("timeline_note", "t", "i2"));
    Notice(b, "local_remind", Reminder("todo_note", "r", "i3"));       // another kind's id
    Notice(b, "local_remind", Reminder("remind_note", "team", "i4"));  // a team note
    Notice(b, "local_remind", Reminder("timeaxis_note", "t", "i5"));   // no such kind
    Notice(b, "local_remind", Reminder("", "d", "i6"));
    Notice(b, "local_remind", Reminder("todo_note", "missing", "i7"));
    Notice(b, "local_remind", "not json");
    Notice(b, "local_remind", Reminder("todo_note", "d", "i8"));
    Notice(b, "local_remind", Reminder("todo_note", "d", "i8"));
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db,
                 "SELECT data_version || '|' || notice_type || '|' || notice_briefs || '|' || "
                 "object_details || '|' || read || '|' || create_at || '|' || read_at || '|' || "
                 "delete_at FROM notices_v1 ORDER BY id"),
            (std::vector<std::string>{
                "101|local_remind|first|" + ItemNotice("remind_note", "i1") +
                    "|on|1600000000|1600000100|1600000200",
                "101|local_remind|brief|" + ItemNotice("timeline_note", "i2") +
                    "|off|1600000000|1600000100|0",
                "101|local_remind|brief|" + ItemNotice("todo_note", "i8") +
                    "|off|1600000000|1600000100|0",
                "101|local_remind|brief|" + ItemNotice("todo_note", "i8") +
                    "|off|1600000000|1600000100|0",
            }));
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM notices"), std::vector<std::string>{"0"});
  db.reset();
  db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM notices_v1"), std::vector<std::string>{"4"});
}

TEST_F(LegacyUpgradeTest, ANoticeOfAnUnknownKindStaysAndTheRestConverts) {
  Build([](LegacyDbBuilder& b) {
    Notes(b);
    Notice(b, "local_remind", Reminder("remind_note", "r", "i1"));
    Notice(b, "team_transfered", R"({"team_id":"T"})", "kept");
    Notice(b, "local_remind", Reminder("remind_note", "r", "i2"));
  });
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open);
    auto db = Open();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(Rows(*db,
                   "SELECT json_extract(object_details, '$.user_local_item_id') FROM "
                   "notices_v1 ORDER BY id"),
              (std::vector<std::string>{"i1", "i2"}));
    EXPECT_EQ(Rows(*db, "SELECT notice_type || '|' || notice_briefs FROM notices"),
              std::vector<std::string>{"team_transfered|kept"});
  }
}

TEST_F(LegacyUpgradeTest, ANoticeTableThatFailsPartWayFailsTheRun) {
  Build([](LegacyDbBuilder& b) {
    Notes(b);
    b.Exec(
        "CREATE TABLE old_notices (id INTEGER PRIMARY KEY, data_version TEXT, notice_type TEXT, "
        "notice_briefs TEXT, object_details TEXT, read TEXT, create_at BIGINT, read_at BIGINT, "
        "delete_at BIGINT)");
    for (const char* item : {"a", "b"}) {
      b.Exec(
          "INSERT INTO old_notices (data_version, notice_type, notice_briefs, object_details, "
          "read, create_at, read_at, delete_at) VALUES ('101', 'local_remind', '', '" +
          Reminder("remind_note", "r", item) + "', 'off', 0, 0, 0)");
    }
    // Its second row cannot be read.
    b.Exec(
        "CREATE VIEW notices AS SELECT id, data_version, notice_type, notice_briefs, CASE WHEN "
        "id=2 THEN json('bad') ELSE object_details END AS object_details, read, create_at, "
        "read_at, delete_at FROM old_notices");
  });
  EXPECT_EQ(Open(), nullptr);
  Build([](LegacyDbBuilder& b) {
    EXPECT_EQ(ndb::test::Rows(b.db(),
                              "SELECT count(*) FROM container_remind UNION ALL SELECT count(*) "
                              "FROM notices_v1"),
              (std::vector<std::string>{"2", "0"}));
    b.Exec("DROP VIEW notices; ALTER TABLE old_notices RENAME TO notices");
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db,
                 "SELECT json_extract(object_details, '$.user_local_item_id') FROM "
                 "notices_v1 ORDER BY id"),
            (std::vector<std::string>{"a", "b"}));
}

}  // namespace notice_rows
}  // namespace zettrapad::test
