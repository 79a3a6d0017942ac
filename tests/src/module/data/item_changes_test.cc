// Remind and time-axis item changes: what each operation hands the managers,
// what it reports, and the backups and window notices that follow success.
#include <gtest/gtest.h>

#include "src/module/data/remind_item_data/set_remind_item_data.h"
#include "src/module/data/timeaxis_item_data/set_timeaxis_item_data.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// The flag comes first and picks the side: a personal id fills only the local id and leaves team
// and remote id empty.
ItemIdInfoType User(const std::u16string& id) { return {false, id, u"", u""}; }
// A team id is the reverse, with an empty local id and the team plus remote id filled.
ItemIdInfoType Team(const std::u16string& team, const std::u16string& id) {
  return {true, u"", team, id};
}

// Personal remind notes A, B, C and time-axis notes P, Q; team T1 with remind
// notes ta, tb and time-axis note tx; team T2 with remind note xa.
class ItemChangesTest : public DataTest {
 protected:
  // Teams are stored before the notes that belong to them. A failed assertion here is fatal, so
  // the test body does not run on half-filled tables.
  void SetUp() override {
    DataTest::SetUp();
    for (const char16_t* id : {u"A", u"B", u"C"}) {
      ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), id)));
    }
    for (const char16_t* id : {u"P", u"Q"}) {
      ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), id)));
    }
    StoreTeam(u"T1");
    StoreTeam(u"T2");
    // The first pair spells out its type so that the brace lists after it can convert to the same
    // type.
    for (const auto& [team, id] : {std::pair{u"T1", u"ta"}, {u"T1", u"tb"}, {u"T2", u"xa"}}) {
      ASSERT_TRUE(Db().InsertTeamRemindNote(TeamRow(TeamRemindNoteTable(), team, id)));
    }
    ASSERT_TRUE(Db().InsertTeamTimeAxisNote(TeamRow(TeamTimeAxisNoteTable(), u"T1", u"tx")));
  }

  // Only builds the record; StoreUserRemind writes it. The times differ (pinned at 11, created 21,
  // updated 22, next reminder 100) so that tests can tell which old value was carried along. The
  // item starts out pinned, which lets the order test see the pin being cleared.
  static UserRemindItemRecord UserRemind(const std::u16string& id, const std::u16string& note,
                                         int64_t sort = 1) {
    UserRemindItemRecord item;
    item.local_item_id = id;
    item.remote_item_id = u"remote-" + id;
    item.local_note_id = note;
    item.user_id = kAccount;
    item.content = u"content " + id;
    item.remind_desktop_popup = u"on";
    item.remind_pattern = u"every_day";
    item.remind_hour = 9;
    item.remind_minute = 30;
    item.top_at = 11;
    item.sort = sort;
    item.create_at = 21;
    item.update_at = 22;
    item.next_remind_at = 100;
    return item;
  }
  // The assertion returns from this helper only, so the calling test goes on after a failed
  // insert, though it is marked as failed.
  static void StoreUserRemind(const std::u16string& id, const std::u16string& note,
                              int64_t sort = 1) {
    ASSERT_TRUE(Db().InsertUserRemindItem(UserRemind(id, note, sort)));
  }
  // Sets no reminder channel but does set members "u1,u2" and a next reminder of 200. Those are
  // the old values the team tests look for, next to 100 and no members for personal items.
  static void StoreTeamRemind(const std::u16string& id, const std::u16string& team,
                              const std::u16string& note, int64_t sort = 1) {
    TeamRemindItemRecord item;
    item.remote_item_id = id;
    item.team_id = team;
    item.remote_note_id = note;
    item.content = u"content " + id;
    item.remind_pattern = u"once";
    item.remind_user_ids = u"u1,u2";
    item.top_at = 12;
    item.sort = sort;
    item.create_at = 31;
    item.update_at = 32;
    item.next_remind_at = 200;
    ASSERT_TRUE(Db().InsertTeamRemindItem(item));
  }
  // The next reminder (300) and complete_at (301) differ by one on purpose of comparison: mixing
  // up the two fields would show.
  static void StoreUserTimeAxis(const std::u16string& id, const std::u16string& note) {
    UserTimeAxisItemRecord item;
    item.local_item_id = id;
    item.remote_item_id = u"remote-" + id;
    item.local_note_id = note;
    item.remote_note_id = u"r-" + note;
    item.user_id = kAccount;
    item.content = u"content " + id;
    item.priority = u"uni";
    item.remind_desktop_popup = u"on";
    item.remind_year = 2030;
    item.remind_month = 5;
    item.remind_day = 6;
    item.remind_hour = 7;
    item.remind_minute = 8;
    item.create_at = 41;
    item.update_at = 42;
    item.next_remind_at = 300;
    item.complete_at = 301;
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(item));
  }
  // Only the year of the reminder date is set, and complete_at is 501 to stand apart from the
  // personal 301.
  static void StoreTeamTimeAxis(const std::u16string& id, const std::u16string& team,
                                const std::u16string& note) {
    TeamTimeAxisItemRecord item;
    item.remote_item_id = id;
    item.team_id = team;
    item.remote_note_id = note;
    item.content = u"content " + id;
    item.priority = u"nui";
    item.remind_user_ids = u"u3";
    item.remind_year = 2031;
    item.create_at = 51;
    item.update_at = 52;
    item.complete_at = 501;
    ASSERT_TRUE(Db().InsertTeamTimeAxisItem(item));
  }

  // The operation text is the same one that appears in events_, and T is the type of the details
  // that operation receives. Where an operation was called several times, the result is the latest
  // call.
  template <class T>
  const T& Last(const std::string& operation) {
    return managers_.calls.Last<T>(operation);
  }
  // A failed backup changes neither the events nor the callback, so the log line is the only place
  // where a test can see it.
  bool BackupLogged() const {
    for (const std::string& line : log_) {
      if (line.find("便签备份失败") != std::string::npos) return true;
    }
    return false;
  }
};

// Creation, edits and the stored next reminder.

TEST_F(ItemChangesTest, CreatedItemsBackUpAndNotifyEachNoteOnceInFirstItemOrder) {
  // Note B is named twice and "gone" does not exist. The events must show B once, then A, then
  // nothing for "gone", while all four items still reach the manager.
  std::vector<RemindItemInfoRecord> items(4);
  const char16_t* notes[] = {u"B", u"A", u"B", u"gone"};
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].local_note_id = notes[i];
    // Gives the ids new0 to new3 by adding the index to the character '0'.
    items[i].local_item_id = u"new" + std::u16string(1, u'0' + static_cast<char16_t>(i));
  }
  CreateUserRemindItems(items, Recorder());
  // Callbacks are posted, so events_ is complete only after the queue has run. The assertions on
  // it therefore follow a RunUi.
  RunUi();
  EXPECT_EQ(events_, (Events{"user remind AddItems", "backup", "notify user:B", "backup",
                             "notify user:A", "callback true 操作成功"}));
  EXPECT_EQ(Last<UserRemindItemsNewDetails>("user remind AddItems").created_items.size(), 4u)
      << "an item whose note cannot be read is still created";

  events_.clear();
  // The backup is still attempted, and creation still reports success with the notice sent; the
  // failure goes to the log alone.
  managers_.backups.backup_ok = false;
  TeamRemindItemInfoRecord team;
  team.team_id = u"T1";
  team.remote_note_id = u"ta";
  CreateTeamRemindItem(team, Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"team remind ChunkCreate", "backup", "notify team:T1/ta",
                             "callback true 操作成功"}));
  EXPECT_TRUE(BackupLogged());

  events_.clear();
  // When the manager refuses, its message reaches the caller unchanged, and neither backup nor
  // notice follows. The empty list shows that creation itself does not stop empty input: the
  // manager is asked anyway.
  managers_.calls.SetOutcome("user remind AddItems", {false, u"创建失败"});
  CreateUserRemindItems({}, Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"user remind AddItems", "callback false 创建失败"}));
}

TEST_F(ItemChangesTest, ModifyingARemindItemCarriesItsStoredAndNewValues) {
  StoreUserRemind(u"a", u"A");
  StoreTeamRemind(u"t1", u"T1", u"ta");
  RemindItemModifyInfo values;
  values.content = u"new text";
  values.remind_pattern = u"once";
  values.remind_year = 2020;  // past: no reminder left even with a channel on
  values.remind_month = 1;
  values.remind_day = 1;
  values.remind_sms = u"on";
  values.remind_user_ids = u"u9";

  // The stored item repeats daily and the new values ask for one reminder on 1 January 2020. With
  // SMS on, the next reminder is still 0, because the single date has passed.
  ModifyRemindItem(User(u"a"), values, Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"user remind ModifyItemContentAndRemind", "backup", "notify user:A",
                             "callback true 操作成功"}));
  // The manager gets old and new values together. The old ones are read from the table, hence 100
  // and "every_day", and the new next reminder is computed rather than taken from the caller.
  const auto& details =
      Last<UserRemindItemModifyContentAndRemindDetails>("user remind ModifyItemContentAndRemind");
  EXPECT_EQ(details.local_item_id, u"a");
  EXPECT_EQ(details.pre_modify_info.content, u"content a");
  EXPECT_EQ(details.pre_modify_info.remind_pattern, u"every_day");
  EXPECT_EQ(details.pre_modify_info.next_remind_at, 100);
  EXPECT_EQ(details.modify_info.content, u"new text");
  EXPECT_EQ(details.modify_info.remind_year, 2020);
  EXPECT_EQ(details.modify_info.next_remind_at, 0);

  events_.clear();
  // The opposite case: a daily pattern has dates to come, but with the last channel off there is
  // no next reminder either.
  values.remind_sms = u"off";
  values.remind_pattern = u"every_day";
  ModifyRemindItem(Team(u"T1", u"t1"), values, Recorder());
  // Asked second, yet its failure is recorded before the success of the first request. Callers
  // must not expect callbacks in the order of their requests.
  ModifyRemindItem(User(u"missing"), values, Recorder("missing"));
  RunUi();
  EXPECT_EQ(events_, (Events{"team remind ChunkModify", "backup", "notify team:T1/ta",
                             "missing false 数据块已经不存在", "callback true 操作成功"}));
  const auto& params = Last<TeamRemindChunkModifyParams>("team remind ChunkModify");
  EXPECT_EQ(params.team_id, u"T1");
  EXPECT_EQ(params.remote_item_id, u"t1");
  EXPECT_EQ(params.old_value.remind_user_ids, u"u1,u2");
  EXPECT_EQ(params.old_value.next_remind_at, 200);
  EXPECT_EQ(params.new_value.remind_user_ids, u"u9");
  EXPECT_EQ(params.new_value.next_remind_at, 0) << "every channel off";
}

TEST_F(ItemChangesTest, TheNextReminderIsStoredWithoutBackupOrNotice) {
  StoreUserRemind(u"a", u"A");
  StoreTeamRemind(u"t1", u"T1", u"ta");
  StoreUserTimeAxis(u"p1", u"P");
  // Only the team manager fails, which shows that its message goes to that caller while the
  // personal and time-axis calls succeed.
  managers_.calls.SetOutcome("team remind ChunkModifyNextRemindAt", {false, u"修改数据失败"});
  SetRemindItemNextRemindAt(User(u"a"), Recorder("user"), 777);
  SetRemindItemNextRemindAt(Team(u"T1", u"t1"), Recorder("team"), 888);
  SetTimeAxisItemNextRemindAt(User(u"p1"), Recorder("axis"), 999);
  SetRemindItemNextRemindAt(User(u"missing"), Recorder("missing"), 1);
  RunUi();
  // The three manager calls come first, then the callbacks, with the missing item ahead of the
  // others. No "backup" or "notify" may appear in this list, and an extra event would break the
  // equality.
  EXPECT_EQ(events_,
            (Events{"user remind SetItemNextRemindAt", "team remind ChunkModifyNextRemindAt",
                    "user timeaxis SetItemNextRemindAt", "missing false 数据块已经不存在",
                    "user true 操作成功", "team false 修改数据失败", "axis true 操作成功"}));
  // The caller passes only the new time; the old one, 100, comes from the stored row.
  const auto& user = Last<ItemNextRemindAtChange>("user remind SetItemNextRemindAt");
  EXPECT_EQ(user.local_item_id, u"a");
  EXPECT_EQ(user.old_next_remind_at, 100);
  EXPECT_EQ(user.next_remind_at, 777);
  const auto& team = Last<TeamItemNextRemindAtChange>("team remind ChunkModifyNextRemindAt");
  EXPECT_EQ(team.team_id, u"T1");
  EXPECT_EQ(team.old_next_remind_at, 200);
  EXPECT_EQ(team.next_remind_at, 888);
}

// Pin and order.

TEST_F(ItemChangesTest, PinningGivesTheSelectionDescendingTimesAboveNow) {
  for (const char16_t* id : {u"a", u"b", u"c"}) StoreUserRemind(id, u"A");
  for (const char16_t* id : {u"t1", u"t2", u"t3"}) StoreTeamRemind(id, u"T1", u"ta");
  // The two clock readings bracket both pin calls, so the base time used for the pins can be
  // checked as a range.
  const int64_t before = GetCurrentTimeMicros();
  SetRemindItemsTop({User(u"c"), User(u"a"), User(u"b")}, true, Recorder());
  SetRemindItemsTop({Team(u"T1", u"t2"), Team(u"T1", u"t1"), Team(u"T1", u"t3")}, true, Recorder());
  const int64_t after = GetCurrentTimeMicros();
  RunUi();
  // Pinning refreshes the single items in the order of the selection, not their notes, and makes
  // no backup.
  EXPECT_EQ(events_,
            (Events{"user remind ModifyItemsTop", "team remind ChunksModifyTop",
                    "notify item remind_note user:c", "notify item remind_note user:a",
                    "notify item remind_note user:b", "notify item remind_note team:T1/t2",
                    "notify item remind_note team:T1/t1", "notify item remind_note team:T1/t3",
                    "callback true 操作成功", "callback true 操作成功"}));
  const auto& user = Last<UserItemsModifyTopDetails>("user remind ModifyItemsTop");
  ASSERT_EQ(user.item_modify_infos.size(), 3u);
  // Works back to the base time: for three items pinned at time 1000 the pins are 1003, 1002 and
  // 1001, so the first minus 3 gives 1000. The same base is stored as update_at.
  const int64_t t = user.item_modify_infos[0].modify_info.top_at - 3;
  EXPECT_GE(t, before);
  EXPECT_LE(t, after);
  EXPECT_EQ(user.update_at, t);
  // The first item chosen gets the largest time, so the selection order c, a, b, not the order of
  // storing, decides the pins.
  const char16_t* order[] = {u"c", u"a", u"b"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(user.item_modify_infos[i].local_item_id, order[i]);
    EXPECT_EQ(user.item_modify_infos[i].pre_modify_info.top_at, 11);
    EXPECT_EQ(user.item_modify_infos[i].modify_info.top_at, t + 3 - i);
  }
  const auto& team = Last<TeamItemsModifyTopParams>("team remind ChunksModifyTop");
  ASSERT_EQ(team.entries.size(), 3u);
  EXPECT_EQ(team.team_id, u"T1");
  // The team call takes its own base time, so it is derived afresh instead of reusing t.
  const int64_t u = team.entries[0].top_at - 3;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(team.entries[i].top_at, u + 3 - i);

  // Unpinning writes plain 0 for all chosen items; no time is involved.
  SetRemindItemsTop({User(u"a"), User(u"b")}, false, Recorder());
  RunUi();
  for (const auto& entry :
       Last<UserItemsModifyTopDetails>("user remind ModifyItemsTop").item_modify_infos) {
    EXPECT_EQ(entry.modify_info.top_at, 0);
  }
}

TEST_F(ItemChangesTest, PinAndOrderRefuseSelectionsTheyCannotChangeWhole) {
  StoreUserRemind(u"a", u"A");
  StoreUserRemind(u"b", u"A");
  StoreTeamRemind(u"t1", u"T1", u"ta");
  StoreTeamRemind(u"x1", u"T2", u"xa");
  struct Case {
    const char* name;
    std::vector<ItemIdInfoType> items;
    const char* message;
  };
  // A selection must lie on one side, and within one team if it is a team selection; otherwise the
  // message is "内部错误". If no item can be read, or none was given, it is "获取数据失败".
  const Case cases[] = {
      {"mixed", {User(u"a"), Team(u"T1", u"t1")}, "内部错误"},
      {"two teams", {Team(u"T1", u"t1"), Team(u"T2", u"x1")}, "内部错误"},
      {"all gone", {User(u"gone1"), User(u"gone2")}, "获取数据失败"},
      {"empty", {}, "获取数据失败"},
  };
  for (const Case& c : cases) {
    events_.clear();
    SetRemindItemsTop(c.items, true, Recorder("top"));
    std::vector<RemindItemSortEntry> entries;
    // The order request reuses the same ids with a dummy sort of 5, so both operations are held to
    // the same refusals.
    for (const ItemIdInfoType& item : c.items) entries.push_back({item, 5});
    SetRemindItemsSort(entries, Recorder("sort"));
    RunUi();
    // The two failure callbacks are the whole list, which proves that no manager was asked.
    EXPECT_EQ(events_, (Events{std::string("top false ") + c.message,
                               std::string("sort false ") + c.message}))
        << c.name;
  }
  events_.clear();
  // Two rows are found for three ids. The request is refused as a whole, since applying sorts 3
  // and 1 alone would store an order the caller never asked for.
  SetRemindItemsSort({{User(u"a"), 3}, {User(u"deleted"), 2}, {User(u"b"), 1}}, Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"callback false 内部错误"})) << "a count mismatch changes nothing";
}

TEST_F(ItemChangesTest, ANewOrderUnpinsTheItemsItNames) {
  StoreUserRemind(u"a", u"A", 4);
  StoreUserRemind(u"b", u"A", 6);
  StoreTeamRemind(u"t1", u"T1", u"ta", 9);
  // Names b before a, against the order of their stored sorts 4 and 6. The entries must keep the
  // request's order and its numbers as given.
  SetRemindItemsSort({{User(u"b"), 1}, {User(u"a"), 2}}, Recorder());
  SetRemindItemsSort({{Team(u"T1", u"t1"), 5}}, Recorder());
  RunUi();
  // For b, sort goes from 6 to 1 and the pin from 11 to 0. The old pin travels along with the old
  // sort because this one change touches both fields.
  const auto& user = Last<UserItemsModifyTsortDetails>("user remind ModifyItemsTsort");
  ASSERT_EQ(user.item_modify_infos.size(), 2u);
  EXPECT_EQ(user.item_modify_infos[0].local_item_id, u"b");
  EXPECT_EQ(user.item_modify_infos[0].pre_modify_info.sort, 6);
  EXPECT_EQ(user.item_modify_infos[0].pre_modify_info.top_at, 11);
  EXPECT_EQ(user.item_modify_infos[0].modify_info.sort, 1);
  EXPECT_EQ(user.item_modify_infos[0].modify_info.top_at, 0);
  EXPECT_EQ(user.item_modify_infos[1].modify_info.sort, 2);
  // The team entry keeps old and new values side by side in one struct: sort 9 becomes 5, pin 12
  // becomes 0.
  const auto& team = Last<TeamItemsModifyTsortParams>("team remind ChunksModifyTSort");
  ASSERT_EQ(team.entries.size(), 1u);
  EXPECT_EQ(team.entries[0].old_sort, 9);
  EXPECT_EQ(team.entries[0].old_top_at, 12);
  EXPECT_EQ(team.entries[0].sort, 5);
  EXPECT_EQ(team.entries[0].top_at, 0);
}

// Batch move and delete.

TEST_F(ItemChangesTest, EachMoveRoadHandsOnTheItemsItDoesNotSkip) {
  // The managers here only record what they are given, so the rows stay where they are stored
  // through all five moves. That is why a, c and t1 can be moved again and why the largest sort in
  // B and tb stays 7.
  StoreUserRemind(u"a", u"A");
  StoreUserRemind(u"b", u"B", 7);
  StoreUserRemind(u"c", u"A");
  StoreTeamRemind(u"t1", u"T1", u"ta");
  StoreTeamRemind(u"t2", u"T1", u"tb", 7);
  StoreTeamRemind(u"t3", u"T1", u"ta");

  // Personal into personal note B (largest sort 7): b is already there.
  MoveRemindItemsToNote(Recorder(), {User(u"c"), User(u"b"), User(u"a")},
                        UserId(u"remind_note", u"B"));
  RunUi();
  {
    // The copies go behind the items already in B, in selection order: c gets 7 + 1 = 8 and a gets
    // 9. The pin is dropped, while creation time, update time and next reminder are kept. The copy
    // has a local id of its own because the source row still exists at this point.
    const auto& created = Last<UserRemindItemsNewDetails>("user remind AddItems").created_items;
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].content, u"content c");
    EXPECT_EQ(created[0].sort, 8);
    EXPECT_EQ(created[1].sort, 9);
    EXPECT_EQ(created[0].local_note_id, u"B");
    EXPECT_EQ(created[0].top_at, 0);
    EXPECT_EQ(created[0].create_at, 21);
    EXPECT_EQ(created[0].update_at, 22);
    EXPECT_EQ(created[0].next_remind_at, 100);
    EXPECT_EQ(created[0].remind_pattern, u"every_day");
    EXPECT_NE(created[0].local_item_id, u"c");
    // Only the sources that were copied are deleted. If b, which was skipped, were listed here, an
    // item that never left B would be lost.
    const auto& deleted = Last<UserItemsDeleteDetails>("user remind DeleteItems recycle");
    EXPECT_EQ(deleted.local_item_ids, (std::vector<std::u16string>{u"c", u"a"}));
    EXPECT_EQ(events_.back(), "callback true 操作成功");
  }

  // Personal into a team note: pairs of ids, no reminded members.
  events_.clear();
  MoveRemindItemsToNote(Recorder(), {User(u"a"), User(u"c")}, TeamId(u"remind_note", u"T1", u"tb"));
  RunUi();
  {
    // One operation takes the source ids and the new items together, unlike the add and delete
    // pair of the personal move. The ids pair the local with the remote one, as in "a" and
    // "remote-a".
    const auto& content = Last<UserRemindChunksMoveToTeamParams>("user remind MoveItemsToTeam");
    EXPECT_EQ(content.to_team_id, u"T1");
    EXPECT_EQ(content.to_note_id, u"tb");
    ASSERT_EQ(content.item_ids.size(), 2u);
    EXPECT_EQ(content.item_ids[0], (std::pair<std::u16string, std::u16string>{u"a", u"remote-a"}));
    // Note tb already holds t2 with sort 7, so the numbering continues at 8.
    EXPECT_EQ(content.items[0].sort, 8);
    EXPECT_EQ(content.items[1].sort, 9);
    EXPECT_TRUE(content.items[0].remind_user_ids.empty());
    EXPECT_EQ(content.items[0].content, u"content a");
  }

  // Team into personal note C (no items): sorts from 1, new local ids.
  MoveRemindItemsToNote(Recorder(), {Team(u"T1", u"t1"), Team(u"T1", u"t2")},
                        UserId(u"remind_note", u"C"));
  RunUi();
  {
    // With no items in C the largest sort counts as 0 and the first item gets 1. The next reminder
    // of 200 is carried over, not computed again.
    const auto& content = Last<TeamRemindChunksMoveToUserParams>("team remind ChunksMoveToUser");
    EXPECT_EQ(content.team_id, u"T1");
    EXPECT_EQ(content.local_note_id, u"C");
    EXPECT_EQ(content.remote_item_ids, (std::vector<std::u16string>{u"t1", u"t2"}));
    ASSERT_EQ(content.items.size(), 2u);
    EXPECT_EQ(content.items[0].sort, 1);
    EXPECT_EQ(content.items[1].sort, 2);
    EXPECT_FALSE(content.items[0].local_item_id.empty());
    EXPECT_EQ(content.items[0].next_remind_at, 200);
  }

  // Team into another note of the team keeps the members; t2 is there already.
  MoveRemindItemsToNote(Recorder(), {Team(u"T1", u"t3"), Team(u"T1", u"t2"), Team(u"T1", u"t1")},
                        TeamId(u"remind_note", u"T1", u"tb"));
  RunUi();
  {
    // Skipping t2 must leave no gap: t3 gets 8 directly, and the source ids and the new items keep
    // the same length and order.
    const auto& content = Last<TeamRemindChunksMoveToTeamParams>("team remind ChunksMoveToTeam");
    EXPECT_EQ(content.from_item_ids, (std::vector<std::u16string>{u"t3", u"t1"}));
    EXPECT_EQ(content.to_team_id, u"T1");
    ASSERT_EQ(content.items.size(), 2u);
    EXPECT_EQ(content.items[0].remind_user_ids, u"u1,u2");
    EXPECT_EQ(content.items[0].sort, 8);
  }

  // Into another team: no members.
  MoveRemindItemsToNote(Recorder(), {Team(u"T1", u"t1")}, TeamId(u"remind_note", u"T2", u"xa"));
  RunUi();
  {
    // A move inside a team and one between teams share this operation; source and target team tell
    // them apart. The members u1 and u2 belong to T1, so they are not carried into T2.
    const auto& content = Last<TeamRemindChunksMoveToTeamParams>("team remind ChunksMoveToTeam");
    EXPECT_EQ(content.from_team_id, u"T1");
    EXPECT_EQ(content.to_team_id, u"T2");
    ASSERT_EQ(content.items.size(), 1u);
    EXPECT_TRUE(content.items[0].remind_user_ids.empty());
  }
}

TEST_F(ItemChangesTest, AMoveReportsAtItsFirstFailingCheck) {
  StoreUserRemind(u"a", u"A");
  StoreTeamRemind(u"t1", u"T1", u"ta");
  struct Case {
    const char* name;
    std::vector<ItemIdInfoType> items;
    NoteIdInfoType target;
    const char* outcome;
  };
  // The cases cover failures of the selection, the target and the sources, and two moves that have
  // nothing to do. Items already in the target count as success, whereas an empty selection or
  // items that are gone count as failure.
  const Case cases[] = {
      {"mixed", {User(u"a"), Team(u"T1", u"t1")}, UserId(u"remind_note", u"B"), "false 内部错误"},
      {"target gone", {User(u"a")}, UserId(u"remind_note", u"gone"), "false 获取数据失败"},
      {"team target gone",
       {User(u"a")},
       TeamId(u"remind_note", u"T1", u"gone"),
       "false 获取数据失败"},
      {"target of another kind",
       {User(u"a")},
       UserId(u"timeline_note", u"P"),
       "false 获取数据失败"},
      {"items gone", {User(u"gone")}, UserId(u"remind_note", u"B"), "false 获取数据失败"},
      {"empty", {}, UserId(u"remind_note", u"B"), "false 获取数据失败"},
      {"already there", {User(u"a")}, UserId(u"remind_note", u"A"), "true 操作成功"},
      {"same team note",
       {Team(u"T1", u"t1")},
       TeamId(u"remind_note", u"T1", u"ta"),
       "true 操作成功"},
  };
  for (const Case& c : cases) {
    events_.clear();
    MoveRemindItemsToNote(Recorder(), c.items, c.target);
    RunUi();
    // Must be fatal, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(events_.empty()) << c.name;
    EXPECT_EQ(events_.back(), std::string("callback ") + c.outcome) << c.name;
    for (const std::string& event : events_) {
      // The trailing space matters: manager events read "user remind ..." or "team remind ...",
      // while notices such as "notify item remind_note ..." do not contain "remind " and must not
      // match.
      EXPECT_EQ(event.find("remind "), std::string::npos) << c.name << ": " << event;
    }
  }
  // Nothing left to move still backs up and notifies the target.
  events_.clear();
  MoveRemindItemsToNote(Recorder(), {User(u"a")}, UserId(u"remind_note", u"A"));
  RunUi();
  // Note A is both source and target here and the two are not merged, so its backup and its notice
  // appear twice.
  EXPECT_EQ(events_, (Events{"backup", "backup", "notify user:A", "notify user:A",
                             "callback true 操作成功"}));
}

TEST_F(ItemChangesTest, DeletesGoToTheManagerOfTheItemsSide) {
  StoreUserRemind(u"a", u"A");
  StoreUserRemind(u"b", u"B");
  StoreTeamRemind(u"t1", u"T1", u"ta");
  StoreTeamRemind(u"t2", u"T1", u"tb");
  // Item b is chosen twice but must reach the manager once, in the place where it first appears.
  DeleteRemindItems(Recorder(), {User(u"b"), User(u"a"), User(u"b")});
  RunUi();
  EXPECT_EQ(Last<UserItemsDeleteDetails>("user remind DeleteItems recycle").local_item_ids,
            (std::vector<std::u16string>{u"b", u"a"}));
  // The fake deletes nothing, so both notes still hold items and are backed up.
  EXPECT_EQ(events_, (Events{"user remind DeleteItems recycle", "backup", "backup", "notify user:A",
                             "notify user:B", "callback true 操作成功"}));

  events_.clear();
  // The same check on the team side: t2 is named first, yet its note tb is notified after ta.
  DeleteRemindItems(Recorder(), {Team(u"T1", u"t2"), Team(u"T1", u"t1")});
  RunUi();
  const auto& team = Last<TeamRemindChunksDeleteParams>("team remind ChunksDelete recycle");
  EXPECT_EQ(team.team_id, u"T1");
  EXPECT_EQ(team.remote_item_ids, (std::vector<std::u16string>{u"t2", u"t1"}));
  EXPECT_EQ(events_, (Events{"team remind ChunksDelete recycle", "backup", "backup",
                             "notify team:T1/ta", "notify team:T1/tb", "callback true 操作成功"}));

  // Deleting nothing, or items that are already gone, counts as success without a manager call,
  // unlike pinning and moving, which report a failure for them. Mixing sides is still refused.
  const std::pair<std::vector<ItemIdInfoType>, const char*> quiet[] = {
      {{}, "callback true 操作成功"},
      {{User(u"gone")}, "callback true 操作成功"},
      {{User(u"a"), Team(u"T1", u"t1")}, "callback false 内部错误"},
  };
  for (const auto& [items, outcome] : quiet) {
    events_.clear();
    DeleteRemindItems(Recorder(), items);
    RunUi();
    EXPECT_EQ(events_, (Events{outcome}));
  }

  events_.clear();
  // A refused delete changes nothing, so neither backup nor notice may follow.
  managers_.calls.SetOutcome("user remind DeleteItems recycle", {false, u"修改数据失败"});
  DeleteRemindItems(Recorder(), {User(u"a")});
  RunUi();
  EXPECT_EQ(events_, (Events{"user remind DeleteItems recycle", "callback false 修改数据失败"}));
}

// Personal managers that write through the item tables, for the moves whose
// outcome depends on what was really written.
class TableBackedUserRemindItems : public DecisionManagerForUserRemindNotePort {
 public:
  // The rows are written before the result is posted, so whatever runs in the callback already
  // finds the copies in the table.
  void AddItems(const ResultCallbackList& list, const UserRemindItemsNewDetails& d) override {
    const bool ok = Db().UserRemindItemsNew(d, Me());
    PostResultToList(list, ok, ok ? u"操作成功" : u"创建失败");
  }
  // The last argument is not read. The test below makes this call fail through a trigger on
  // UPDATE, because the rows are marked with delete_at and not removed.
  void DeleteItems(const ResultCallbackList& list, const UserItemsDeleteDetails& d, bool) override {
    const bool ok = Db().UserRemindItemsDelete(d, Me());
    PostResultToList(list, ok, ok ? u"操作成功" : u"修改数据失败");
  }

 private:
  static DataDB& Db() { return Runtime::GetInstance().data_db(); }
  static std::u16string Me() { return Runtime::GetInstance().GetAccountId(); }
};

TEST_F(ItemChangesTest, APersonalMoveWhoseSourceDeleteFailsLeavesNoCopy) {
  // Registered by address, so it has to stay alive until the last RunUi of this test.
  TableBackedUserRemindItems manager;
  RegisterDecisionManagerPort(&manager);
  StoreUserRemind(u"a", u"A");
  StoreUserRemind(u"b", u"A");
  // The trigger aborts updates of rows that lie in note A. Inserting the copies into B and later
  // marking those copies as deleted stay possible; only the deletion of the sources a and b fails.
  Exec(
      "CREATE TEMP TRIGGER injected_failure BEFORE UPDATE ON user_remind_items "
      "WHEN OLD.local_note_id='A' BEGIN SELECT RAISE(ABORT, 'injected'); END");
  MoveRemindItemsToNote(Recorder(), {User(u"a"), User(u"b")}, UserId(u"remind_note", u"B"));
  RunUi();
  EXPECT_EQ(events_.back(), "callback false 修改数据失败");
  // Both sources must still be live under their old ids.
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_remind_items WHERE delete_at=0 "
                "ORDER BY local_item_id"),
            (std::vector<std::string>{"a", "b"}));
  // The copies made in B before the failure have to be taken back, otherwise the items would exist
  // in both notes.
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_items WHERE local_note_id='B' AND delete_at=0"),
            (std::vector<std::string>{"0"}));

  // Without the failure the move goes through, and the emptied note A is
  // notified but not backed up.
  Exec("DROP TRIGGER temp.injected_failure");
  events_.clear();
  MoveRemindItemsToNote(Recorder(), {User(u"a"), User(u"b")}, UserId(u"remind_note", u"B"));
  RunUi();
  // The failed move gave its copies sorts 1 and 2 in B. They are deleted but still counted, so the
  // second move continues with 3 and 4.
  EXPECT_EQ(Raw("SELECT local_note_id, sort FROM user_remind_items WHERE delete_at=0 "
                "ORDER BY sort"),
            (std::vector<std::string>{"B|3", "B|4"}))
      << "the copies of the failed move still count for the next sort";
  // A move between personal notes has three stages that produce events: adding the copies,
  // deleting the sources, and the final round for target and source. B therefore gets two backups
  // and two notices, and A only notices since it has no items left to back up.
  EXPECT_EQ(events_,
            (Events{"backup", "notify user:B",  // the copies were made
                    "notify user:A",            // the sources deleted: A emptied
                    "backup", "notify user:B", "notify user:A", "callback true 操作成功"}));
}

// Time-axis items.

TEST_F(ItemChangesTest, AWholeTimeAxisEditRecomputesItsTimesAndBacksUp) {
  StoreUserTimeAxis(u"p1", u"P");
  StoreTeamTimeAxis(u"x1", u"T1", u"tx");
  TimeAxisItemModifyInfo values;
  values.content = u"later";
  values.priority = u"ui";
  values.remind_desktop_popup = u"on";
  // A past date separates the two computed times: the next reminder becomes 0, but complete_at
  // still takes the date itself.
  values.remind_year = 2020;  // in the past
  values.remind_month = 2;
  values.remind_day = 3;
  values.remind_hour = 4;
  values.remind_minute = 5;
  values.remind_user_ids = u"u7";
  // Expected complete_at in seconds of local time, for 3 February 2020, 04:05.
  const int64_t when = MakeSecondsFromLocalTime(2020, 2, 3, 4, 5, 0);

  ModifyTimeAxisItem(User(u"p1"), values, Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"user timeaxis ModifyItem", "backup", "notify user:P",
                             "callback true 操作成功"}));
  // A whole edit hands over full records. The old one includes ids, account and complete_at 301,
  // and the new one must keep the item id and creation time 41, which the caller's values do not
  // contain.
  const auto& details = Last<UserTimeAxisItemModifyDetails>("user timeaxis ModifyItem");
  EXPECT_EQ(details.pre_modify_info.remote_item_id, u"remote-p1");
  EXPECT_EQ(details.pre_modify_info.remote_note_id, u"r-P");
  EXPECT_EQ(details.pre_modify_info.user_id, kAccount);
  EXPECT_EQ(details.pre_modify_info.complete_at, 301);
  EXPECT_EQ(details.pre_modify_info.priority, u"uni");
  EXPECT_EQ(details.modify_info.local_item_id, u"p1");
  EXPECT_EQ(details.modify_info.create_at, 41);
  EXPECT_EQ(details.modify_info.content, u"later");
  EXPECT_EQ(details.modify_info.priority, u"ui");
  EXPECT_EQ(details.modify_info.next_remind_at, 0);
  EXPECT_EQ(details.modify_info.complete_at, when);

  events_.clear();
  ModifyTimeAxisItem(Team(u"T1", u"x1"), values, Recorder());
  // A missing personal item and a missing team item give different messages here, so the two
  // requests are named separately to tell them apart.
  ModifyTimeAxisItem(User(u"gone"), values, Recorder("user gone"));
  ModifyTimeAxisItem(Team(u"T1", u"gone"), values, Recorder("team gone"));
  RunUi();
  EXPECT_EQ(events_, (Events{"team timeaxis ChunkModify", "backup", "notify team:T1/tx",
                             "user gone false 获取数据失败", "team gone false 数据块已经不存在",
                             "callback true 操作成功"}));
  const auto& params = Last<TeamTimeAxisChunkModifyParams>("team timeaxis ChunkModify");
  // Unlike personal items, team items have members, and the edit replaces "u3" by "u7" along with
  // the times.
  EXPECT_EQ(params.old_value.remind_user_ids, u"u3");
  EXPECT_EQ(params.old_value.complete_at, 501);
  EXPECT_EQ(params.new_value.remind_user_ids, u"u7");
  EXPECT_EQ(params.new_value.complete_at, when);
}

TEST_F(ItemChangesTest, ReminderAndPriorityChangesRefreshTheItemOnly) {
  StoreUserTimeAxis(u"p1", u"P");
  StoreTeamTimeAxis(u"x1", u"T1", u"tx");
  TimeAxisItemModifyInfo values;
  values.remind_year = 2099;  // future, but every channel off
  values.remind_month = 1;
  values.remind_day = 1;
  // Hour and minute are not set in the values, and the expected complete_at is midnight. It is
  // computed although no channel is on, while the next reminder falls from 300 to 0.
  ModifyTimeAxisItemRemind(User(u"p1"), values, Recorder());
  RunUi();
  // A reminder change refreshes the single item; it neither backs up the note nor notifies it as a
  // whole.
  EXPECT_EQ(events_, (Events{"user timeaxis ModifyItemRemind", "notify item timeline_note user:p1",
                             "callback true 操作成功"}));
  const auto& details = Last<UserTimeAxisItemModifyRemindDetails>("user timeaxis ModifyItemRemind");
  EXPECT_EQ(details.pre_modify_info.next_remind_at, 300);
  EXPECT_EQ(details.modify_info.next_remind_at, 0);
  EXPECT_EQ(details.modify_info.complete_at, MakeSecondsFromLocalTime(2099, 1, 1, 0, 0, 0));

  struct Case {
    ItemIdInfoType item;
    std::u16string priority;
    std::vector<std::string> events;
  };
  // The last three cases fix the order of checks. "UI" is refused because the priority is
  // case-sensitive. A missing item with an empty priority gives "内部错误", but with the valid "uni"
  // it gives "数据块已经不存在", so the priority is checked before the item is looked up.
  const Case cases[] = {
      {User(u"p1"),
       u"nuni",
       {"user timeaxis ModifyItemPriority", "notify item timeline_note user:p1",
        "callback true 操作成功"}},
      {Team(u"T1", u"x1"),
       u"ui",
       {"team timeaxis ChunkModifyPriority", "notify item timeline_note team:T1/x1",
        "callback true 操作成功"}},
      {User(u"p1"), u"UI", {"callback false 内部错误"}},
      {User(u"gone"), u"", {"callback false 内部错误"}},
      {User(u"gone"), u"uni", {"callback false 数据块已经不存在"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    SetTimeAxisItemPriority(c.item, c.priority, Recorder());
    RunUi();
    EXPECT_EQ(events_, c.events) << Text(c.priority);
  }
  // The refused cases never reach the manager, so the latest personal call is still the first
  // case, from "uni" to "nuni".
  const auto& priority = Last<UserItemModifyPriorityDetails>("user timeaxis ModifyItemPriority");
  EXPECT_EQ(priority.pre_modify_info.priority, u"uni");
  EXPECT_EQ(priority.modify_info.priority, u"nuni");
  const auto& team = Last<TeamItemModifyPriorityParams>("team timeaxis ChunkModifyPriority");
  EXPECT_EQ(team.old_value, u"nui");
  EXPECT_EQ(team.new_value, u"ui");
}

TEST_F(ItemChangesTest, ATimeAxisOrderStoresNothingAndRefreshesTheItems) {
  StoreUserTimeAxis(u"p1", u"P");
  StoreUserTimeAxis(u"p2", u"P");
  StoreUserTimeAxis(u"q1", u"Q");
  StoreTeamTimeAxis(u"x1", u"T1", u"tx");
  struct Case {
    const char* name;
    std::vector<ItemIdInfoType> items;
    NoteIdInfoType note;
    std::vector<std::string> events;
  };
  // The accepted cases refresh the items in the order given. The refused ones differ in their
  // message: an item that cannot be read gives "获取数据失败", while an item of another note or a note
  // of another kind gives "内部错误". One bad item stops the whole request, so p1 gets no notice
  // either.
  const Case cases[] = {
      {"personal",
       {User(u"p2"), User(u"p1")},
       UserId(u"timeline_note", u"P"),
       {"notify item timeline_note user:p2", "notify item timeline_note user:p1",
        "callback true 操作成功"}},
      {"team",
       {Team(u"T1", u"x1")},
       TeamId(u"timeline_note", u"T1", u"tx"),
       {"notify item timeline_note team:T1/x1", "callback true 操作成功"}},
      {"an item gone",
       {User(u"p1"), User(u"gone")},
       UserId(u"timeline_note", u"P"),
       {"callback false 获取数据失败"}},
      {"an item of another note",
       {User(u"p1"), User(u"q1")},
       UserId(u"timeline_note", u"P"),
       {"callback false 内部错误"}},
      {"not a time-axis note",
       {User(u"p1")},
       UserId(u"remind_note", u"A"),
       {"callback false 内部错误"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    SortTimeAxisItems(c.items, c.note, Recorder());
    RunUi();
    // Comparing the full list proves that a successful order makes no manager call and no backup.
    EXPECT_EQ(events_, c.events) << c.name << ": no manager is asked";
  }
}

TEST_F(ItemChangesTest, TimeAxisMovesKeepEachItemsOwnTime) {
  StoreUserTimeAxis(u"p1", u"P");
  StoreUserTimeAxis(u"p2", u"Q");
  StoreTeamTimeAxis(u"x1", u"T1", u"tx");
  MoveTimeAxisItemsToNote(Recorder(), {User(u"p1"), User(u"p2")}, UserId(u"timeline_note", u"Q"));
  RunUi();
  // The new item keeps creation time 41, complete_at 301, priority and reminder date. Only the
  // note changes, and nothing is recomputed from the move.
  const auto& created = Last<UserTimeAxisItemsNewDetails>("user timeaxis AddItems").created_items;
  ASSERT_EQ(created.size(), 1u) << "p2 is already in Q";
  EXPECT_EQ(created[0].local_note_id, u"Q");
  EXPECT_EQ(created[0].create_at, 41);
  EXPECT_EQ(created[0].complete_at, 301);
  EXPECT_EQ(created[0].priority, u"uni");
  EXPECT_EQ(created[0].remind_day, 6);
  EXPECT_EQ(Last<UserItemsDeleteDetails>("user timeaxis DeleteItems recycle").local_item_ids,
            (std::vector<std::u16string>{u"p1"}));

  // p1 can be moved a second time because the recording manager left its row in P.
  MoveTimeAxisItemsToNote(Recorder(), {User(u"p1")}, TeamId(u"timeline_note", u"T1", u"tx"));
  RunUi();
  const auto& to_team = Last<UserTimeAxisChunksMoveToTeamParams>("user timeaxis MoveItemsToTeam");
  ASSERT_EQ(to_team.items.size(), 1u);
  EXPECT_EQ(to_team.items[0].priority, u"uni");
  EXPECT_TRUE(to_team.items[0].remind_user_ids.empty());

  events_.clear();
  // x1 already lies in tx, so this move succeeds without a manager call; tx is source and target
  // at once and is backed up and notified twice.
  MoveTimeAxisItemsToNote(Recorder(), {Team(u"T1", u"x1")}, TeamId(u"timeline_note", u"T1", u"tx"));
  // Mixed sides are refused for a move and for a delete alike. Both failures are recorded before
  // the success of the earlier call.
  MoveTimeAxisItemsToNote(Recorder(), {Team(u"T1", u"x1"), User(u"p1")},
                          UserId(u"timeline_note", u"P"));
  DeleteTimeAxisItems(Recorder(), {Team(u"T1", u"x1"), User(u"p1")});
  RunUi();
  EXPECT_EQ(events_, (Events{"backup", "backup", "notify team:T1/tx", "notify team:T1/tx",
                             "callback false 内部错误", "callback false 内部错误",
                             "callback true 操作成功"}));

  // The move and the delete can name the same item because the recorded move does not take x1 out
  // of its table.
  MoveTimeAxisItemsToNote(Recorder(), {Team(u"T1", u"x1")}, UserId(u"timeline_note", u"P"));
  DeleteTimeAxisItems(Recorder(), {Team(u"T1", u"x1")});
  RunUi();
  const auto& to_user = Last<TeamTimeAxisChunksMoveToUserParams>("team timeaxis ChunksMoveToUser");
  ASSERT_EQ(to_user.items.size(), 1u);
  // The stored 501 travels with the item into the personal note, as 301 did in the personal move.
  EXPECT_EQ(to_user.items[0].complete_at, 501);
  EXPECT_EQ(
      Last<TeamTimeAxisChunksDeleteParams>("team timeaxis ChunksDelete recycle").remote_item_ids,
      (std::vector<std::u16string>{u"x1"}));
}

}  // namespace
}  // namespace zettrapad::test
