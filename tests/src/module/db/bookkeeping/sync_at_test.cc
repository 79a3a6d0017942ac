// Sync timestamps per note kind, personal and per team.
#include <functional>
#include <string>
#include <vector>

#include "bookkeeping_test.h"

namespace zettrapad {
namespace {

using DbSyncAtTest = BookkeepingTest;

// Puts the personal and team calls behind one signature, so the loops below run the same steps on
// each of the four tables. The bool is the call's own result, and name only labels a failed check.
struct Kind {
  const char* name;
  std::function<bool(DataDB&, const std::u16string&, const std::u16string&, int64_t*)> get;
  std::function<bool(DataDB&, const std::u16string&, const std::u16string&, int64_t)> set;
};

// The personal forms ignore the team id.
const Kind kKinds[] = {
    {"user notes",
     [](DataDB& db, auto&, auto& kind, int64_t* v) { return db.GetUserNoteSyncAt(kind, v); },
     [](DataDB& db, auto&, auto& kind, int64_t v) { return db.SetUserNoteSyncAt(kind, v); }},
    {"user items",
     [](DataDB& db, auto&, auto& kind, int64_t* v) { return db.GetUserItemSyncAt(kind, v); },
     [](DataDB& db, auto&, auto& kind, int64_t v) { return db.SetUserItemSyncAt(kind, v); }},
    {"team notes",
     [](DataDB& db, auto& team, auto& kind, int64_t* v) {
       return db.GetTeamNoteSyncAt(team, kind, v);
     },
     [](DataDB& db, auto& team, auto& kind, int64_t v) {
       return db.SetTeamNoteSyncAt(team, kind, v);
     }},
    {"team items",
     [](DataDB& db, auto& team, auto& kind, int64_t* v) {
       return db.GetTeamItemSyncAt(team, kind, v);
     },
     [](DataDB& db, auto& team, auto& kind, int64_t v) {
       return db.SetTeamItemSyncAt(team, kind, v);
     }},
};

TEST_F(DbSyncAtTest, EachTableKeepsItsOwnValuePerKind) {
  for (const Kind& k : kKinds) {
    // Starts at -1 so that the 0 checked next must have been written by the getter.
    int64_t value = -1;
    EXPECT_TRUE(k.get(db, u"t1", u"todo_note", &value)) << k.name;
    EXPECT_EQ(value, 0) << k.name << ": nothing downloaded yet";
  }
  // Writes to all four tables come before the first read back, so a setter that reached into
  // another's table would spoil a value checked later.
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    // 5 then 3: the setter replaces, keeping the value from falling is the caller's.
    EXPECT_TRUE(kKinds[i].set(db, u"t1", u"todo_note", 5));
    // Gives each table its own number: 3, 103, 203 and 303 for i from 0 to 3.
    EXPECT_TRUE(kKinds[i].set(db, u"t1", u"todo_note", 3 + int64_t(i) * 100));
  }
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    int64_t value = -1;
    EXPECT_TRUE(kKinds[i].get(db, u"t1", u"todo_note", &value));
    EXPECT_EQ(value, 3 + int64_t(i) * 100) << kKinds[i].name;
    // value still holds the number just read, 3 for the first table, so the 0 for a kind without a
    // row has to come from this call.
    EXPECT_TRUE(kKinds[i].get(db, u"t1", u"normal_note", &value));
    EXPECT_EQ(value, 0) << kKinds[i].name << ": another kind";
  }
  // Entries 2 and 3 are the team forms; keep these indexes in step with the order of kKinds.
  for (const Kind& k : {kKinds[2], kKinds[3]}) {
    int64_t value = -1;
    EXPECT_TRUE(k.get(db, u"t2", u"todo_note", &value));
    EXPECT_EQ(value, 0) << k.name << ": another team";
  }
  // Two writes for the same team and kind leave one row, and the reads for another kind or team
  // added none.
  EXPECT_EQ(Count("team_note_sync_ats"), "1");
}

TEST_F(DbSyncAtTest, DeletingATeamLeavesOtherTeams) {
  for (const std::u16string team : {u"t1", u"t2"}) {
    db.SetTeamNoteSyncAt(team, u"todo_note", 10);
    db.SetTeamItemSyncAt(team, u"remind_note", 20);
  }
  EXPECT_TRUE(db.DeleteTeamSyncAts(u"t1"));
  // Deleting for a team without rows counts as success.
  EXPECT_TRUE(db.DeleteTeamSyncAts(u"no rows"));
  EXPECT_EQ(Raw("SELECT team_id FROM team_note_sync_ats"), std::vector<std::string>{"t2"});
  EXPECT_EQ(Raw("SELECT team_id FROM team_item_sync_ats"), std::vector<std::string>{"t2"});
  int64_t value = -1;
  EXPECT_TRUE(db.GetTeamItemSyncAt(u"t1", u"remind_note", &value));
  // A deleted timestamp reads as 0, the same as one that was not yet set.
  EXPECT_EQ(value, 0);

  // The item rows stay when the note rows cannot go.
  FailOn("DELETE", "team_note_sync_ats");
  // 19 is SQLITE_CONSTRAINT. The rows of t1 went earlier, so the single item row counted
  // afterwards is the one of t2.
  EXPECT_FALSE(db.DeleteTeamSyncAts(u"t2"));
  EXPECT_TRUE(LoggedOnly("同步计数：删除数据出现错误，团队ID为t2，错误码为19")) << AllLines();
  EXPECT_EQ(Count("team_item_sync_ats"), "1");
}

TEST_F(DbSyncAtTest, FailuresLeaveTheValueAndNameTheTeam) {
  db.SetUserNoteSyncAt(u"todo_note", 8);
  CloseDb();
  ExpectFailures({
      {"user get",
       [&] {
         int64_t v = 4;
         // False only if the getter failed and left v alone. 4 differs both from the stored 8 and
         // from the 0 given for a missing row, so either being written would show.
         return db.GetUserNoteSyncAt(u"todo_note", &v) || v != 4;
       },
       "同步计数：获取数据出现错误，错误码为21"},
      {"user set", [&] { return db.SetUserItemSyncAt(u"todo_note", 1); },
       "操作记录：更新数据出现错误，错误码为21"},
      {"team get",
       [&] {
         int64_t v = 4;
         return db.GetTeamNoteSyncAt(u"t9", u"todo_note", &v) || v != 4;
       },
       "同步计数：获取数据出现错误，团队ID为t9，错误码为21"},
      {"team set", [&] { return db.SetTeamItemSyncAt(u"t9", u"todo_note", 1); },
       "操作记录：更新数据出现错误，团队ID为t9，错误码为21"},
  });
}

}  // namespace
}  // namespace zettrapad
