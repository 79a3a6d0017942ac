// The team remind, time-axis and to-do downloads: each kind's keys, what a
// downloaded note or item becomes and what a stored one keeps, reminder times
// computed afresh, repeated ids and failed writes; against the stand-in, a team
// synced through every step.
#include <functional>
#include <string>
#include <vector>

#include "src/module/sync/sync_team_common_note_utils_base.h"
#include "src/module/sync/sync_team_item_note_kinds.h"
#include "tests/src/module/db/teams/team_test_rows.h"
#include "tests/src/module/sync/sync_team_test_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

using Outcome = SyncUtilsBase::PageOutcome;

class SyncTeamItemNoteTest : public SyncTest {
 protected:
  // Puts the rows in one string with a semicolon after each. The order is that of the first
  // selected column, so a caller expecting several rows must select the id first.
  std::string Rows(const std::string& columns, const std::string& table) {
    std::string joined;
    for (const std::string& row : Raw("SELECT " + columns + " FROM " + table + " ORDER BY 1")) {
      joined += row + ";";
    }
    return joined;
  }
  // The read must succeed even when no time was ever saved. In that case the result is 0, which
  // the failed write test relies on.
  int64_t NoteSyncAt(const char16_t* type) {
    int64_t at = 0;
    EXPECT_TRUE(db.GetTeamNoteSyncAt(u"t", type, &at));
    return at;
  }
  int64_t ItemSyncAt(const char16_t* type) {
    int64_t at = 0;
    EXPECT_TRUE(db.GetTeamItemSyncAt(u"t", type, &at));
    return at;
  }

  // Reminder times are built from a date, an hour and a minute, so the zone is fixed to keep the
  // expected timestamps the same on any machine.
  ScopedTimeZone zone_{kZoneShanghai};
};

// Goes through the kind's own FromApi, so a test applies the same sort of record a download makes.
// The fold_at of 5 turns up as local_sort in a newly inserted time-axis note.
template <class Kind>
typename Kind::Record Note(const char16_t* id, int64_t update_at, int64_t delete_at = 0) {
  typename Kind::RecentWire note;
  note.note_id = id;
  note.team_id = u"t";
  note.title = u"service";
  note.fold_at = 5;
  note.update_at = update_at;
  return Kind::FromApi(note, delete_at);
}

// Sets no note id and no reminder fields. Tests that need reminder times fill in the wire type
// themselves.
template <class Kind>
typename Kind::Record Item(const char16_t* id, int64_t update_at, const char16_t* text = u"",
                           int64_t delete_at = 0) {
  typename Kind::RecentWire item;
  item.chunk_id = id;
  item.team_id = u"t";
  item.content = text;
  item.update_at = update_at;
  return Kind::FromApi(item, delete_at);
}

// Far enough ahead that the real clock is before it.
constexpr int kYear = 2090;

TEST_F(SyncTeamItemNoteTest, EachKindAsksUnderItsOwnKeys) {
  SyncManager& m = *manager;
  // The manager inherits DownloadTeamKind from several bases, so each call names its base. An
  // unqualified call would be ambiguous.
  const std::vector<std::function<void(const std::u16string&)>> starts = {
      [&](const auto& t) { m.SyncTeamRemindNoteUtilsBase::DownloadTeamKind(nullptr, {}, t); },
      [&](const auto& t) { m.SyncTeamRemindItemUtilsBase::DownloadTeamKind(nullptr, {}, t); },
      [&](const auto& t) { m.SyncTeamTimeAxisNoteUtilsBase::DownloadTeamKind(nullptr, {}, t); },
      [&](const auto& t) { m.SyncTeamTimeAxisItemUtilsBase::DownloadTeamKind(nullptr, {}, t); },
      [&](const auto& t) { m.SyncTeamTodoNoteUtilsBase::DownloadTeamKind(nullptr, {}, t); },
      [&](const auto& t) { m.SyncTeamTodoItemUtilsBase::DownloadTeamKind(nullptr, {}, t); },
  };
  // Each kind is started twice: with a team id, which gives a "recent" key ending in that id, and
  // with an empty one, which gives an "all" key ending in the account's id.
  for (const auto& start : starts) {
    start(u"t1");
    start(u"");
  }
  // Keys are compared in the order the downloads were started. The time-axis keys say "timeaxis",
  // while its stored note type is "timeline_note", so the two strings are not interchangeable.
  EXPECT_EQ(m.DownloadKeys(true),
            (Keys{u"recent_team_remind_notes_t1", u"all_team_remind_notes_me",
                  u"recent_team_remind_items_t1", u"all_team_remind_items_me",
                  u"recent_team_timeaxis_notes_t1", u"all_team_timeaxis_notes_me",
                  u"recent_team_timeaxis_items_t1", u"all_team_timeaxis_items_me",
                  u"recent_team_todo_notes_t1", u"all_team_todo_notes_me",
                  u"recent_team_todo_items_t1", u"all_team_todo_items_me"}));
}

TEST_F(SyncTeamItemNoteTest, TimeAxisNotesAreReversedOnlyWhenInserted) {
  using Kind = TeamTimeAxisNoteKind;
  // The stored values differ from what a new note gets, so the result shows which were kept. For
  // example, width 600 against 470 and local_sort 42 against 5.
  TeamTimeAxisNoteRecord stored = Note<Kind>(u"kept", 1);
  stored.reversed = u"off";
  stored.pos_width = 600;
  stored.local_sort = 42;
  stored.fixed = u"on";
  stored.title = u"old";
  ASSERT_TRUE(db.SaveTeamTimeAxisNotesFromServer({stored}, {}, {}));
  // One id is already stored and the other is not, so a single call covers both the update and the
  // insert.
  const Outcome outcome = manager->SyncTeamTimeAxisNoteUtilsBase::Apply(
      {Note<Kind>(u"kept", 10), Note<Kind>(u"new", 11)});
  ASSERT_EQ(outcome.kind, Outcome::kDone);
  // The known note takes only the title from the service here: reversed stays off and the width
  // stays 600. The new note gets reversed on, width 470 and its fold_at of 5 as local_sort.
  EXPECT_EQ(Rows("remote_note_id, title, reversed, pos_width, pos_height, fixed, edge_hide, "
                 "single_show, local_sort",
                 "team_timeaxis_notes"),
            "kept|service|off|600|540|on|auto|off|42;new|service|on|470|540|off|auto|off|5;");
  // The sync time becomes the newest update_at in the batch, 11 out of 10 and 11.
  EXPECT_EQ(NoteSyncAt(u"timeline_note"), 11);
  // The outcome reports the updated note as well as the inserted one, in download order.
  ASSERT_EQ(outcome.data.notes.size(), 2u);
  EXPECT_EQ(outcome.data.notes[1].note.note_type, u"timeline_note");
  EXPECT_TRUE(outcome.data.notes[1].note.is_team);
  EXPECT_TRUE(outcome.data.items.empty());
}

TEST_F(SyncTeamItemNoteTest, RemindAndTodoNotesKeepTheirLocalSide) {
  // One record seeds both tables, since the two kinds are expected to keep the same local columns.
  TeamRemindNoteRecord stored = Note<TeamRemindNoteKind>(u"r", 1);
  stored.delete_at = 7;
  stored.single_show = u"on";
  stored.pos_left = 12;
  ASSERT_TRUE(db.SaveTeamRemindNotesFromServer({stored}, {}, {}));
  ASSERT_TRUE(db.SaveTeamTodoNotesFromServer({stored}, {}, {}));
  // The two kinds get different update times, 3 and 4, so a row or sync time written under the
  // wrong kind would show.
  ASSERT_EQ(manager->SyncTeamRemindNoteUtilsBase::Apply({Note<TeamRemindNoteKind>(u"r", 3)}).kind,
            Outcome::kDone);
  ASSERT_EQ(manager->SyncTeamTodoNoteUtilsBase::Apply({Note<TeamTodoNoteKind>(u"r", 4)}).kind,
            Outcome::kDone);
  // Only update_at moves. The local delete mark 7 stays although the downloaded note carries 0, so
  // a note deleted here does not come back with a sync.
  EXPECT_EQ(Rows("update_at, delete_at, single_show, pos_left", "team_remind_notes"), "3|7|on|12;");
  EXPECT_EQ(Rows("update_at, delete_at, single_show, pos_left", "team_todo_notes"), "4|7|on|12;");
  EXPECT_EQ(NoteSyncAt(u"remind_note"), 3);
  EXPECT_EQ(NoteSyncAt(u"todo_note"), 4);
}

// Reminder times come from the downloaded fields and the clock, never from the
// stored row; a stored item keeps only its delete mark.
TEST_F(SyncTeamItemNoteTest, TimeAxisItemTimesAreComputedAfresh) {
  // The expected next time is 0 when the reminder has passed, has its channel off or falls on an
  // impossible date. The expected complete time is 0 only for the impossible date, so a passed or
  // silent item still has one.
  struct Case {
    const char* name;
    const char16_t* popup;
    int year, month, day;
    int64_t next, complete;
  } cases[] = {
      {"ahead, on", u"on", kYear, 5, 1, T(kYear, 5, 1, 9, 30), T(kYear, 5, 1, 9, 30)},
      {"ahead, channels off", u"off", kYear, 5, 1, 0, T(kYear, 5, 1, 9, 30)},
      {"passed", u"on", 2001, 5, 1, 0, T(2001, 5, 1, 9, 30)},
      {"31 April", u"on", kYear, 4, 31, 0, 0},
  };
  std::vector<TeamTimeAxisItemRecord> stored;
  std::vector<TeamTimeAxisItemRecord> downloaded;
  for (const Case& c : cases) {
    APIResponseTeamTimeAxisItemExInfo item;
    // The case name doubles as the item id, so it also decides where the row sorts in the final
    // comparison.
    item.chunk_id = nbase::Utf8ToWide(c.name);
    item.note_id = u"n";
    item.team_id = u"t";
    item.content = u"service";
    item.priority = u"ui";
    item.remind_user_ids = u"u2";
    item.remind_desktop_popup = c.popup;
    item.remind_year = c.year;
    item.remind_month = c.month;
    item.remind_day = c.day;
    item.remind_hour = 9;
    item.remind_minute = 30;
    item.update_at = 20;
    downloaded.push_back(TeamTimeAxisItemKind::FromApi(item, 0));
    // Both times are already worked out by FromApi, before anything is written.
    EXPECT_EQ(downloaded.back().next_remind_at, c.next) << c.name;
    EXPECT_EQ(downloaded.back().complete_at, c.complete) << c.name;
    // The stored copy gets a wrong next time, complete time and priority, all of which the
    // download must replace. Its delete mark of 9 must survive.
    TeamTimeAxisItemRecord old = downloaded.back();
    old.next_remind_at = 111;
    old.complete_at = 222;
    old.priority = u"nuni";
    old.delete_at = 9;
    stored.push_back(old);
  }
  // Leaves out 31 April, so that item takes the insert path and ends with delete mark 0 instead of
  // 9.
  stored.pop_back();  // the last one is new
  ASSERT_TRUE(db.SaveTeamTimeAxisItemsFromServer(stored, {}, {}));
  const Outcome outcome = manager->SyncTeamTimeAxisItemUtilsBase::Apply(downloaded);
  ASSERT_EQ(outcome.kind, Outcome::kDone);
  // The priority is fixed to the service's "ui", so a row that kept the stored "nuni" would fail
  // to match.
  auto row = [](const char* id, int64_t next, int64_t complete, int delete_at) {
    return std::string(id) + "|" + std::to_string(next) + "|" + std::to_string(complete) + "|ui|" +
           std::to_string(delete_at) + "|u2|service;";
  };
  const int64_t ahead = T(kYear, 5, 1, 9, 30);
  // Rows sort by id: the digit of "31 April" comes first, and "ahead, channels off" comes before
  // "ahead, on".
  EXPECT_EQ(Rows("remote_item_id, next_remind_at, complete_at, priority, delete_at, "
                 "remind_user_ids, body",
                 "team_timeaxis_items"),
            row("31 April", 0, 0, 0) + row("ahead, channels off", 0, ahead, 9) +
                row("ahead, on", ahead, ahead, 9) + row("passed", 0, T(2001, 5, 1, 9, 30), 9));
  EXPECT_EQ(ItemSyncAt(u"timeline_note"), 20);
  ASSERT_EQ(outcome.data.items.size(), 4u);
  // The outcome keeps the download order, unlike the sorted rows above, so its first item is
  // "ahead, on".
  EXPECT_EQ(outcome.data.items[0].note_type, u"timeline_note");
  EXPECT_TRUE(outcome.data.items[0].item.is_team);
  EXPECT_EQ(outcome.data.items[0].item.remote_item_id, u"ahead, on");
}

TEST_F(SyncTeamItemNoteTest, RemindItemsTakeTheServiceSideAndANewNextReminder) {
  // The popup value is also the item's id, so the two items are called "on" and "off". Their note
  // is not stored anywhere, and the items must be written all the same.
  auto item = [](const char16_t* popup) {
    APIResponseTeamRemindItemExInfo wire;
    wire.chunk_id = popup;
    wire.note_id = u"missing note";
    wire.team_id = u"t";
    wire.remind_desktop_popup = popup;
    wire.remind_pattern = u"once";
    wire.remind_year = kYear;
    wire.remind_month = 5;
    wire.remind_day = 1;
    wire.remind_hour = 9;
    wire.remind_minute = 30;
    wire.remind_user_ids = u"u1,u2";
    wire.sort = 3;
    wire.top_at = 4;
    wire.update_at = 30;
    return TeamRemindItemKind::FromApi(wire, 0);
  };
  // The next reminder 5 and sort 99 are stale values the download must replace, while the delete
  // mark 8 is local and must stay.
  TeamRemindItemRecord stored = item(u"on");
  stored.next_remind_at = 5;
  stored.sort = 99;
  stored.delete_at = 8;
  ASSERT_TRUE(db.SaveTeamRemindItemsFromServer({stored}, {}, {}));
  ASSERT_EQ(manager->SyncTeamRemindItemUtilsBase::Apply({item(u"on"), item(u"off")}).kind,
            Outcome::kDone);
  // "off" is new and has no channel, so its next reminder is 0. "on" gets 1 May 2090 at 9:30 and
  // the service's sort 3, but keeps 8.
  EXPECT_EQ(Rows("remote_item_id, next_remind_at, sort, top_at, delete_at, remind_user_ids",
                 "team_remind_items"),
            "off|0|3|4|0|u1,u2;on|" + std::to_string(T(kYear, 5, 1, 9, 30)) + "|3|4|8|u1,u2;");
  EXPECT_EQ(ItemSyncAt(u"remind_note"), 30);
}

TEST_F(SyncTeamItemNoteTest, TodoItemsKeepTheTextBeingEditedHere) {
  auto item = [](const char16_t* id, const char16_t* done) {
    APIResponseTeamTodoItemExInfo wire;
    wire.chunk_id = id;
    wire.note_id = u"n";
    wire.team_id = u"t";
    wire.content = u"service text";
    wire.done = done;
    wire.doer_id = u"u2";
    wire.notify_mobile_popup = u"on";
    // The day comes from constant_at and the hour and minute from these fields, giving 9:30 on 1
    // May 2090. The ten minutes ahead then move the reminder to 9:20.
    wire.notify_hour = 9;
    wire.notify_minute = 30;
    wire.notify_predefined_aheads = u"10m right";
    wire.constant_pattern = u"once";
    wire.constant_at = u"2090-05-01 00:00:00";
    wire.notify_user_ids = u"all";
    wire.assignment_extra_data = u"{\"default_constant_at\":\"\",\"progress\":[]}";
    wire.update_at = 40;
    return TeamTodoItemKind::FromApi(wire, 0);
  };
  // A filled original_content marks an item as being edited here. Its content must then stay,
  // whatever the service sends.
  TeamTodoItemRecord edited = item(u"edited", u"off");
  edited.content = u"local edit";
  edited.original_content = u"before";
  edited.next_remind_at = 1;
  // Has a save time but no original_content, which does not count as editing. Its old text is
  // replaced and the save time goes back to 0.
  TeamTodoItemRecord plain = item(u"plain", u"off");
  plain.content = u"old text";
  plain.original_content_save_at = 6;
  ASSERT_TRUE(db.SaveTeamTodoItemsFromServer({edited, plain}, {}, {}));
  ASSERT_EQ(manager
                ->SyncTeamTodoItemUtilsBase::Apply(
                    {item(u"edited", u"on"), item(u"plain", u"on"), item(u"new", u"on")})
                .kind,
            Outcome::kDone);
  const std::string due = std::to_string(T(kYear, 5, 1, 9, 20));
  // The save time is compared only with 0 because its exact value is not known to the test. For
  // the edited item the service text goes to original_content and the local edit stays in body,
  // while done, doer and reminder follow the service as for the others.
  EXPECT_EQ(Rows("remote_item_id, body, original_content, original_content_save_at > 0, done, "
                 "doer_id, next_remind_at, notify_user_ids, assignment_extra_data",
                 "team_todo_items"),
            "edited|local edit|service text|1|on|u2|" + due +
                "|all|{\"default_constant_at\":\"\",\"progress\":[]};"
                "new|service text||0|on|u2|" +
                due +
                "|all|{\"default_constant_at\":\"\",\"progress\":[]};"
                "plain|service text||0|on|u2|" +
                due + "|all|{\"default_constant_at\":\"\",\"progress\":[]};");
  EXPECT_EQ(ItemSyncAt(u"todo_note"), 40);
}

TEST_F(SyncTeamItemNoteTest, AnItemRepeatedAcrossPagesIsWrittenOnceWithItsLatestChange) {
  using Kind = TeamRemindItemKind;
  // The records stand for several pages joined in order. Item a comes with times 10, 20 and 15, so
  // 20 wins although it is not last. Item c ties at 30, and the later record wins.
  const Outcome outcome = manager->SyncTeamRemindItemUtilsBase::Apply(
      {Item<Kind>(u"a", 10, u"first"), Item<Kind>(u"b", 5, u"gone", 9),
       Item<Kind>(u"a", 20, u"later"), Item<Kind>(u"c", 30, u"tie 1"),
       Item<Kind>(u"c", 30, u"tie 2"), Item<Kind>(u"a", 15, u"older")});
  ASSERT_EQ(outcome.kind, Outcome::kDone);
  // b carries a delete mark from the service, so it is not stored at all.
  EXPECT_EQ(Rows("remote_item_id, body", "team_remind_items"), "a|later;c|tie 2;");
  EXPECT_EQ(outcome.data.items.size(), 3u) << "a deleted record is reported too";
  // The time is the highest in the batch, 30 from c, and not the 15 of the last record.
  EXPECT_EQ(ItemSyncAt(u"remind_note"), 30);
}

// Every kind: a failed write leaves its table and its sync time, with its own text.
TEST_F(SyncTeamItemNoteTest, AFailedWriteLeavesTheRowsAndTheTimes) {
  SyncManager& m = *manager;
  // The items flag picks which of the two sync times to read, since a note type has one for notes
  // and one for items. Each Apply sits in a function so that it runs only after the write has been
  // made to fail.
  struct Case {
    std::string table;
    const char16_t* note_type;
    bool items;
    std::function<Outcome()> apply;
    std::u16string failure;
  } cases[] = {
      {"team_remind_notes", u"remind_note", false,
       [&] { return m.SyncTeamRemindNoteUtilsBase::Apply({Note<TeamRemindNoteKind>(u"n", 50)}); },
       u"同步团队提醒便签数据：读写数据出现错误"},
      {"team_remind_items", u"remind_note", true,
       [&] { return m.SyncTeamRemindItemUtilsBase::Apply({Item<TeamRemindItemKind>(u"i", 50)}); },
       u"同步团队提醒事项数据：读写数据出现错误"},
      {"team_timeaxis_notes", u"timeline_note", false,
       [&] {
         return m.SyncTeamTimeAxisNoteUtilsBase::Apply({Note<TeamTimeAxisNoteKind>(u"n", 50)});
       },
       u"同步团队时间轴便签数据：读写数据出现错误"},
      {"team_timeaxis_items", u"timeline_note", true,
       [&] {
         return m.SyncTeamTimeAxisItemUtilsBase::Apply({Item<TeamTimeAxisItemKind>(u"i", 50)});
       },
       u"同步团队时间轴事项数据：读写数据出现错误"},
      {"team_todo_notes", u"todo_note", false,
       [&] { return m.SyncTeamTodoNoteUtilsBase::Apply({Note<TeamTodoNoteKind>(u"n", 50)}); },
       u"同步团队待办便签数据：读写数据出现错误"},
      {"team_todo_items", u"todo_note", true,
       [&] { return m.SyncTeamTodoItemUtilsBase::Apply({Item<TeamTodoItemKind>(u"i", 50)}); },
       u"同步团队待办事项数据：读写数据出现错误"},
  };
  for (const Case& c : cases) {
    // Set before the call, and on this kind's own table, so each kind meets a failing insert of
    // its own.
    FailOn("INSERT", c.table);
    const Outcome outcome = c.apply();
    EXPECT_EQ(outcome.kind, Outcome::kWriteFailed) << c.table;
    EXPECT_EQ(outcome.failure, c.failure) << c.table;
    // The outcome must carry no records when nothing was saved, or its receiver would be told of
    // changes the database does not hold.
    EXPECT_TRUE(outcome.data.notes.empty() && outcome.data.items.empty()) << c.table;
    EXPECT_EQ(Count(c.table), "0") << c.table;
    // The records carry update time 50. Had the time moved there without the rows, a later sync
    // counting from it could miss them.
    EXPECT_EQ(c.items ? ItemSyncAt(c.note_type) : NoteSyncAt(c.note_type), 0) << c.table;
  }
}

// A note reported deleted takes its backups with it, stored or not; items have
// none, and a failed write keeps them.
TEST_F(SyncTeamItemNoteTest, ADeletedNoteTakesItsBackups) {
  EXPECT_TRUE(SyncManager().session().delete_note_backups) << "the Runtime's session drops them";
  std::vector<std::u16string> dropped;
  // Works on a copy of the session and swaps a single callback, so the other members stay as the
  // fixture set them.
  SyncSession session = manager->session();
  session.delete_note_backups = [&](const NoteIdInfoType& note) {
    EXPECT_TRUE(note.is_team);
    dropped.push_back(note.note_type + u":" + note.team_id + u":" + note.remote_note_id);
    return true;
  };
  manager->SetSession(std::move(session));
  SyncManager& m = *manager;
  ASSERT_TRUE(db.SaveTeamRemindNotesFromServer({Note<TeamRemindNoteKind>(u"stored", 1)}, {}, {}));
  // Three cases in one batch: a stored note now deleted, a living one, and a deleted one that was
  // never stored here. The first and last must both drop backups.
  EXPECT_EQ(m.SyncTeamRemindNoteUtilsBase::Apply({Note<TeamRemindNoteKind>(u"stored", 2, 5),
                                                  Note<TeamRemindNoteKind>(u"alive", 2),
                                                  Note<TeamRemindNoteKind>(u"never", 3, 5)})
                .kind,
            Outcome::kDone);
  EXPECT_EQ(Rows("remote_note_id", "team_remind_notes"), "alive;");
  m.SyncTeamTimeAxisNoteUtilsBase::Apply({Note<TeamTimeAxisNoteKind>(u"a", 2, 5)});
  m.SyncTeamTodoNoteUtilsBase::Apply({Note<TeamTodoNoteKind>(u"d", 2, 5)});
  m.SyncTeamCommonNoteUtilsBase::Apply({Note<TeamCommonNoteKind>(u"c", 2, 5)});
  // An item with a delete mark, which must add nothing to the dropped list.
  m.SyncTeamTodoItemUtilsBase::Apply({Item<TeamTodoItemKind>(u"i", 2, u"", 5)});
  // The batch needs "new" beside the deleted "kept": the failure is set on inserts, and a deletion
  // alone would not reach one.
  FailOn("INSERT", "team_todo_notes");
  EXPECT_EQ(m.SyncTeamTodoNoteUtilsBase::Apply(
                 {Note<TeamTodoNoteKind>(u"kept", 2, 5), Note<TeamTodoNoteKind>(u"new", 2)})
                .kind,
            Outcome::kWriteFailed);
  // Calls are compared in order. "kept" is missing because its batch failed, so backups may go
  // only once the write has succeeded. They could not be brought back if the rows stayed.
  EXPECT_EQ(dropped, (Keys{u"remind_note:t:stored", u"remind_note:t:never", u"timeline_note:t:a",
                           u"todo_note:t:d", u"normal_note:t:c"}));
}

// One team with a note of each kind and two items in each, synced through every
// team step of the manager.
class SyncTeamItemNoteServiceTest : public SyncTeamTest {
 protected:
  // The client, request and response types are deduced from the method pointer, so one helper
  // serves all three note kinds. Each note gets two chunks, which come back as two items.
  template <class Client, class Request, class Response>
  std::u16string MakeNote(int32_t (Client::*create)(Request, ApiCallback<Request, Response>),
                          const std::u16string& team) {
    Request request;
    request.team_id = team;
    request.note.title = u"service note";
    request.chunks.emplace_back().content = u"one";
    request.chunks.emplace_back().content = u"two";
    const auto made = testing::Call(Client::GetInstance(), create, As(0, request));
    EXPECT_EQ(made.code, kCodeOperationSuccess) << nbase::WideToUtf8(made.msg);
    return made.note.note_id;
  }
  // Joins six counts without a separator, so the result is readable only while each count is a
  // single digit. Taking the first row is fine because count(*) gives a row even for an empty
  // table.
  std::string Counts(const std::u16string& team) {
    std::string counts;
    for (const char* table : {"team_remind_notes", "team_remind_items", "team_timeaxis_notes",
                              "team_timeaxis_items", "team_todo_notes", "team_todo_items"}) {
      counts += Raw(std::string("SELECT count(*) FROM ") + table + " WHERE team_id='" +
                    nbase::WideToUtf8(team) + "'")[0];
    }
    return counts;
  }
};

TEST_F(SyncTeamItemNoteServiceTest, ASyncedTeamBringsEveryKindsNotesAndItems) {
  const std::u16string team = ServiceTeam(0, u"T");
  MakeNote(&ApiClientForTeamRemindNote::PostTeamRemindNoteCreate, team);
  const std::u16string axis =
      MakeNote(&ApiClientForTeamTimeAxisNote::PostTeamTimeAxisNoteCreate, team);
  MakeNote(&ApiClientForTeamTodoNote::PostTeamTodoNoteCreate, team);

  std::vector<SyncManager::eSyncStepName> failed;
  SyncManager::SyncTaskOptions options;
  // The callback holds a reference to the failed list, so the list has to outlive the sync. Both
  // stay in scope through the loop below.
  options.step_callbacks.push_back([&](bool ok, const SyncManager::eSyncStepName& step) {
    if (!ok) failed.push_back(step);
  });
  manager->SyncTeam(team, std::move(options));
  // One Serve may not finish the sync, as a step can start further requests. The limit of 30
  // rounds makes a stuck sync fail the next check instead of hanging the test.
  for (int i = 0; i < 30 && manager->task_count() > 0; ++i) Serve();
  ASSERT_EQ(manager->task_count(), 0u);
  EXPECT_TRUE(failed.empty());
  // One note and two items for each of the three kinds, in the order Counts lists the tables.
  EXPECT_EQ(Counts(team), "121212");
  EXPECT_EQ(Raw("SELECT title || '|' || reversed FROM team_timeaxis_notes WHERE remote_note_id='" +
                nbase::WideToUtf8(axis) + "'"),
            std::vector<std::string>{"service note|on"});
  // The update times come from the service, so the test can only ask that each kind's two sync
  // times have moved off 0.
  for (const char16_t* type : {u"remind_note", u"timeline_note", u"todo_note"}) {
    int64_t notes_at = 0, items_at = 0;
    EXPECT_TRUE(db.GetTeamNoteSyncAt(team, type, &notes_at));
    EXPECT_TRUE(db.GetTeamItemSyncAt(team, type, &items_at));
    EXPECT_GT(notes_at, 0) << nbase::WideToUtf8(type);
    EXPECT_GT(items_at, 0) << nbase::WideToUtf8(type);
  }
}

}  // namespace
}  // namespace zettrapad::test
