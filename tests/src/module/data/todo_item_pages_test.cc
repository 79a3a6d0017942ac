// A note's order read alone (the ids, from an index) against its whole read,
// and the records read back by their ids, personal and team.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "src/config/app_config.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/tool/time/time_format.h"
#include "src/tool/time/time_ranges.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

// Checks that reading a list's ids alone gives the same groups, labels and order as reading its
// whole items, and that those ids lead back to the same records. Each test stores rows for both
// owners, then for every combination of settings takes GroupTodoItemsByDate as the reference,
// compares GroupTodoItemIdsOfNote with it and feeds the ids to ReadTodoItemsByIds. IdText and
// Shown turn the results into strings, so a mismatch prints as readable text. The settings are
// changed before the two reads, so both see the same state. The derived fixture reuses these
// helpers for the virtual lists and adds the lock state of private notes.
class TodoItemIdsTest : public TodoItemTest {
 protected:
  static std::string IdText(const std::vector<ItemIdInfoType>& ids) {
    std::string out;
    for (const ItemIdInfoType& id : ids) {
      if (!out.empty()) out += ",";
      // A team item is written with its team, a personal one by its local id alone, so team T's
      // item a gives "T/a" and the personal a gives "a". The two can't be mistaken for each other
      // in a comparison.
      out += Text(id.is_team ? id.team_id + u"/" + id.remote_item_id : id.local_item_id);
    }
    return out;
  }
  // What a row shows and orders by, item by item.
  static std::string Shown(const TodoItemList& items) {
    std::string out;
    for (const auto& item : items) {
      // The text follows the list's order, so comparing two of these strings checks the order of
      // the items as well as their values.
      out += Text(item.content) + "|" + std::to_string(item.sort) + "|" +
             std::to_string(item.top_at) + "|" + std::to_string(item.done_at) + "|" +
             Text(item.item.team_id) + ";";
    }
    return out;
  }
  // Pinned, sorted with ties by creation, finished, deleted, another note's.
  template <class Row, class Make>
  static void StoreList(const Make& make) {
    // Each row differs from its neighbours in the key it is there for: c-new and c-old share sort
    // 2 and differ only in create_at, while done-1 and done-2 differ in sort and done_at.
    const struct {
      const char16_t* id;
      int64_t sort, top_at, create_at, done_at, delete_at;
      const char16_t* note;
    } rows[] = {
        {u"a", 3, 0, 1000, 0, 0, u"n"},
        {u"b", 1, 0, 1000, 0, 0, u"n"},
        {u"c-new", 2, 0, 2000, 0, 0, u"n"},
        {u"c-old", 2, 0, 1000, 0, 0, u"n"},
        {u"pin-old", 5, 10, 1000, 0, 0, u"n"},
        {u"pin-new", 4, 20, 1000, 0, 0, u"n"},
        {u"done-1", 1, 0, 1000, 10, 0, u"n"},
        {u"done-2", 2, 0, 1000, 20, 0, u"n"},
        {u"gone", 1, 0, 1000, 0, 5, u"n"},
        {u"other", 1, 0, 1000, 0, 0, u"m"},
        // Equal in every key: in the order stored, not by their ids.
        {u"tie-z", 7, 0, 1000, 0, 0, u"n"},
        {u"tie-a", 7, 0, 1000, 0, 0, u"n"},
    };
    // The same rows serve both owners: make builds the record for its owner from id, note and
    // sort, and the remaining keys are set here, as both record types have these fields.
    for (const auto& r : rows) {
      Row item = make(r.id, r.note, r.sort);
      item.top_at = r.top_at;
      item.create_at = r.create_at;
      item.done_at = r.done_at;
      // The done flag and the finish time are separate fields, so a finished row needs both.
      if (r.done_at) item.done = u"on";
      item.delete_at = r.delete_at;
      Store(item);
    }
  }
};

// Runs two owners, two arrange settings and two front settings, eight combinations in all, over
// one set of stored rows. The ids alone must match the whole read in each of them, and where names
// the combination that failed.
TEST_F(TodoItemIdsTest, ANotesOrderAloneIsItsWholeReadsAndItsRecordsReadBack) {
  StoreList<UserTodoItemRecord>(
      [](auto id, auto note, int64_t sort) { return UserItem(id, note, sort); });
  StoreList<TeamTodoItemRecord>(
      [](auto id, auto note, int64_t sort) { return TeamItem(id, u"T", note, sort); });
  NoteIdInfoExType personal, team;
  // The personal and the team list share the note id n and the same item ids, so only the owner
  // tells their rows apart.
  personal.note = UserId(u"todo_note", u"n");
  MakeTeamNoteIdInfo(u"todo_note", u"T", u"n", &team.note);
  for (const NoteIdInfoExType* note : {&personal, &team}) {
    for (const char16_t* arrange : {u"on", u"off"}) {
      for (bool in_front : {false, true}) {
        const std::string where = Text(arrange) + (in_front ? " in front " : " ") +
                                  (note->note.is_team ? "team" : "personal");
        Runtime::GetInstance().app_config().auto_arrange_todo_item = arrange;
        SetInFront(in_front);
        // Both results are declared inside the loops, so no combination can pass on what an
        // earlier one left behind.
        TodoItemGroups whole;
        std::vector<TodoItemIdGroup> ids;
        ASSERT_TRUE(GroupTodoItemsByDate(*note, &whole)) << where;
        ASSERT_TRUE(GroupTodoItemIdsOfNote(*note, &ids)) << where;
        // This stops the test instead of going on, because the loop below indexes ids[0] and
        // ids[1].
        ASSERT_EQ(ids.size(), 2u) << where;
        for (size_t g = 0; g < 2; ++g) {
          EXPECT_EQ(ids[g].label, whole[g].label) << where;
          std::vector<ItemIdInfoType> expected;
          for (const auto& item : whole[g].items) expected.push_back(item.item);
          EXPECT_EQ(IdText(ids[g].ids), IdText(expected)) << where << " group " << g;
          // The tied rows are open, so they are looked for in the first group only. tie-z was
          // stored before tie-a and must stay ahead of it under both front settings; ordering by
          // id would swap them.
          if (g == 0) {
            const std::string order = IdText(expected);
            EXPECT_LT(order.find("tie-z"), order.find("tie-a")) << where << ": " << order;
          }
          TodoItemList read;
          std::vector<size_t> gone;
          ASSERT_TRUE(ReadTodoItemsByIds(ids[g].ids, &read, &gone)) << where;
          // A deleted row's id would be reported in gone, as the check after the loops shows, so
          // an empty gone also proves that the id read listed no such row.
          EXPECT_TRUE(gone.empty()) << where;
          EXPECT_EQ(Shown(read), Shown(whole[g].items)) << where << " group " << g;
        }
      }
    }
  }

  // Ids whose items are gone (deleted, never there, another team's) give
  // none, their places told.
  TodoItemList read;
  std::vector<size_t> gone;
  // Personal and team ids are mixed in one call on purpose: the result must follow the order asked
  // for, not be gathered by owner.
  ASSERT_TRUE(ReadTodoItemsByIds(
      {User(u"b"), User(u"gone"), Team(u"T", u"a"), User(u"never"), Team(u"U", u"a"), User(u"a")},
      &read, &gone));
  EXPECT_EQ(Ids(read), "b,a,a");
  // These are places in the requested list, counted from 0: 1 is the deleted item, 3 the one never
  // stored and 4 the id asked for under team U, which exists only in team T.
  EXPECT_EQ(gone, (std::vector<size_t>{1, 3, 4}));
  // Both the team's and the personal item are called a, so the team id shows that the team's one
  // came first, as requested.
  EXPECT_EQ(Text(read[1].item.team_id), "T");

  std::vector<TodoItemIdGroup> ids;
  // Items without a note belong to the inbox, so an empty note id must be refused and not answered
  // with the inbox's items.
  personal.note.local_note_id.clear();
  EXPECT_FALSE(GroupTodoItemIdsOfNote(personal, &ids));
}

// The virtual lists' filters in their reads of the ids: items on both sides
// of each date bound, done and open, deleted, of private notes locked and
// unlocked, of a deleted or missing note, the inbox's, another team's,
// assigned to me or not, and ties in every order.
class VirtualListIdsTest : public TodoItemIdsTest {
 protected:
  // The unlock state is changed through free functions and is not part of the fixture object.
  // Locking before and after each test keeps one test's unlocked notes from showing in the next.
  void SetUp() override {
    TodoItemIdsTest::SetUp();
    LockAllPrivateNotes();
  }
  void TearDown() override {
    LockAllPrivateNotes();
    TodoItemIdsTest::TearDown();
  }
  struct Row {
    const char16_t* id;
    int64_t due;      // seconds from today's start; kNoDue for none
    int64_t done_at;  // seconds from today's start; 0 for open
    const char16_t* note;
    std::u16string assigned;
    int64_t delete_at;
    int64_t sort;
  };
  // The defaults describe the common row: assigned to nobody, not deleted, sort 1. The assignment
  // reaches only the team copies, see StoreAll.
  static Row R(const char16_t* id, int64_t due, int64_t done_at, const char16_t* note,
               std::u16string assigned = u"", int64_t delete_at = 0, int64_t sort = 1) {
    return {id, due, done_at, note, std::move(assigned), delete_at, sort};
  }
  // Zero can't stand for "no date", as it is a real due time, today's start, and negative values
  // are earlier days.
  static constexpr int64_t kNoDue = INT64_MIN;
  static constexpr int64_t kDay = 86400;

  // Turns offsets from today's start into stored values, so the rows keep their place around the
  // date bounds on whatever day the test runs.
  template <class Item>
  static void Fill(Item* item, const Row& r, int64_t today) {
    if (r.due != kNoDue) item->constant_at = FormatSecondsAsDateTime(today + r.due);
    if (r.done_at != 0) {
      item->done = u"on";
      // done_at is stored in microseconds while the offsets are seconds: an offset of 3600 becomes
      // (today + 3600) * 1000000. The 64-bit factor keeps the product in 64 bits.
      item->done_at = (today + r.done_at) * int64_t{1000000};
    }
    item->delete_at = r.delete_at;
  }
  // Rows at a bound come in near pairs: week-inside is 604800 seconds before today's start and
  // week-edge 604801, next-week-last is 691199 after it and next-week-edge 691200. The -z rows are
  // listed before their -a twins, so a fallback to id order would show. to-me-too is assigned to
  // the account name with a 9 appended, which a plain substring search would take for the account
  // itself.
  static std::vector<Row> Rows() {
    const std::u16string me = kAccount;
    return {
        R(u"open-today", 9 * 3600, 0, u"n"),
        R(u"today-start", 0, 0, u"n"),
        R(u"tie-z", 10 * 3600, 0, u"n"),
        R(u"tie-a", 10 * 3600, 0, u"n"),
        R(u"yesterday-late", -1800, 0, u"n"),
        R(u"week-inside", -7 * kDay, 0, u"n"),
        R(u"week-edge", -7 * kDay - 1, 0, u"n"),
        R(u"old-z", -30 * kDay, 0, u"n"),
        R(u"old-a", -30 * kDay, 0, u"n"),
        R(u"tomorrow-start", kDay, 0, u"n"),
        R(u"next-week-last", 8 * kDay - 1, 0, u"n"),
        R(u"next-week-edge", 8 * kDay, 0, u"n"),
        R(u"later-z", 40 * kDay, 0, u"n"),
        R(u"later-a", 40 * kDay, 0, u"n"),
        R(u"done-today", -20 * kDay, 3600, u"n"),
        R(u"done-today-z", kNoDue, 7200, u"n"),
        R(u"done-today-a", kNoDue, 7200, u"n"),
        R(u"done-yesterday", 0, -3600, u"n"),
        R(u"done-due-today", 3600, -kDay - 1, u"n"),
        R(u"deleted", 3600, 0, u"n", u"", 5),
        R(u"deleted-done", kNoDue, 60, u"n", u"", 5),
        R(u"no-date", kNoDue, 0, u"n"),
        R(u"locked", 3600, 0, u"secret"),
        R(u"locked-done", kNoDue, 60, u"secret"),
        R(u"unlocked", -3600, 0, u"open-secret"),
        R(u"dead-note", 3600, 0, u"dead"),
        R(u"no-note", 2 * kDay, 0, u"ghost"),
        R(u"inbox-a", 3600, 0, u"", u"", 0, 2),
        R(u"inbox-b", kNoDue, 0, u"", u"", 0, 1),
        R(u"inbox-done", kNoDue, 60, u""),
        R(u"inbox-deleted", kNoDue, 0, u"", u"", 7),
        R(u"to-all", kNoDue, 0, u"n", u"all"),
        R(u"to-me", 3600, 0, u"n", u"x," + me),
        R(u"to-others", kNoDue, 0, u"n", u"x,y"),
        R(u"to-me-too", kNoDue, 0, u"n", me + u"9,x"),
        R(u"to-me-done", kNoDue, 60, u"", me + u",y"),
        R(u"to-empty", kNoDue, 0, u"n", u","),
    };
  }
  void StoreAll() {
    // Read once, so that every row is measured from the same start of day.
    const int64_t today = GetTodayStartSeconds();
    StoreTodoNote(u"n");
    StoreTodoNote(u"secret", u"on");
    StoreTodoNote(u"open-secret", u"on");
    StoreTodoNote(u"dead");
    // The note's row stays, marked as deleted. The note ghost is never stored at all, so the two
    // cases of a deleted and a missing note are both covered.
    Exec("UPDATE user_todo_notes SET delete_at=5 WHERE local_note_id='dead'");
    // The 37 rows are stored three times, once as personal items and once for each team. A single
    // transaction spares 111 separate commits.
    Exec("BEGIN");
    for (const Row& r : Rows()) {
      UserTodoItemRecord user = UserItem(r.id, r.note, r.sort);
      Fill(&user, r, today);
      Store(user);
      // Team U gets the same rows as T, so a list of T that forgot to filter by team would show
      // ids beginning with U.
      for (const char16_t* team : {u"T", u"U"}) {
        // Remote ids are unique across the teams.
        TeamTodoItemRecord item = TeamItem(std::u16string(team) + u"-" + r.id, team,
                                           std::u16string(r.note) == u"" ? u"" : u"tn", r.sort);
        item.notify_user_ids = r.assigned;
        Fill(&item, r, today);
        Store(item);
      }
    }
    Exec("COMMIT");
  }
};

// Compares nine lists under three lock states and two front settings, then checks a few lists
// against written-out ids, since two reads that share a mistake would still agree.
TEST_F(VirtualListIdsTest, EachListsIdsAreWhatItsWholeReadKeeps) {
  StoreAll();
  NoteIdInfoExType today, expired, future, inbox, team_today, team_expired, team_future, team_inbox,
      team_assign, personal_assign;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  MakeTodoExpiredNoteIdInfoEx(u"", &expired);
  MakeTodoFutureNoteIdInfoEx(u"", &future);
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  MakeTodoTodayNoteIdInfoEx(u"T", &team_today);
  MakeTodoExpiredNoteIdInfoEx(u"T", &team_expired);
  MakeTodoFutureNoteIdInfoEx(u"T", &team_future);
  MakeTodoInboxNoteIdInfoEx(u"T", &team_inbox);
  MakeTeamVirtualNoteIdInfo(u"todo_note", u"assign_me", u"T", &team_assign.virtual_note);
  // The call above fills only the inner virtual_note, so the flag that makes it count instead of
  // note is set by hand.
  team_assign.is_virtual = true;
  MakeUserVirtualNoteIdInfo(u"todo_note", u"assign_me", &personal_assign.virtual_note);
  personal_assign.is_virtual = true;
  const struct {
    const char* name;
    const NoteIdInfoExType* list;
  } lists[] = {
      {"today", &today},
      {"expired", &expired},
      {"coming", &future},
      {"inbox", &inbox},
      {"team today", &team_today},
      {"team expired", &team_expired},
      {"team coming", &team_future},
      {"team inbox", &team_inbox},
      {"team assigned to me", &team_assign},
  };
  NoteIdInfoType open_secret;
  MakeUserNoteIdInfo(u"todo_note", u"open-secret", &open_secret);
  // The lambdas capture nothing and so convert to plain function pointers; the note to unlock is
  // passed as an argument, and two of them ignore it.
  const struct {
    const char* name;
    void (*apply)(const NoteIdInfoType&);
  } locks[] = {
      {"locked", [](const NoteIdInfoType&) { LockAllPrivateNotes(); }},
      {"one unlocked", [](const NoteIdInfoType& note) { UnlockPrivateNote(note); }},
      {"all unlocked", [](const NoteIdInfoType&) { SetAllPrivateNotesUnlocked(true); }},
  };
  // The states build on each other: unlocking one note starts from the locked state that the first
  // pass left.
  for (const auto& lock : locks) {
    lock.apply(open_secret);
    for (bool in_front : {false, true}) {
      SetInFront(in_front);
      for (const auto& l : lists) {
        const std::string where =
            std::string(l.name) + ", " + lock.name + (in_front ? ", in front" : "");
        TodoItemGroups whole;
        std::vector<TodoItemIdGroup> ids;
        ASSERT_TRUE(GroupTodoItemsByDate(*l.list, &whole)) << where;
        ASSERT_TRUE(GroupTodoItemIdsOfNote(*l.list, &ids)) << where;
        ASSERT_EQ(ids.size(), 2u) << where;
        // Two empty reads would agree without proving anything, so each list must hold at least
        // one item in every state.
        EXPECT_FALSE(whole[0].items.empty() && whole[1].items.empty()) << where;
        for (size_t g = 0; g < 2; ++g) {
          EXPECT_EQ(ids[g].label, whole[g].label) << where;
          std::vector<ItemIdInfoType> expected;
          for (const auto& item : whole[g].items) expected.push_back(item.item);
          EXPECT_EQ(IdText(ids[g].ids), IdText(expected)) << where << " group " << g;
          TodoItemList read;
          std::vector<size_t> gone;
          ASSERT_TRUE(ReadTodoItemsByIds(ids[g].ids, &read, &gone)) << where;
          EXPECT_TRUE(gone.empty()) << where;
          EXPECT_EQ(Shown(read), Shown(whole[g].items)) << where << " group " << g;
        }
      }
    }
  }

  // What the filters keep, spelled out for a few.
  std::vector<TodoItemIdGroup> ids;
  // The loops end with all private notes unlocked. Without locking again, the item named locked,
  // due today, would join the list below.
  LockAllPrivateNotes();
  ASSERT_TRUE(GroupTodoItemIdsOfNote(today, &ids));
  // Ordered by due time from 0 to 36000 seconds after today's start. Also due today but left out
  // are deleted, locked and dead-note, whose note is deleted.
  EXPECT_EQ(IdText(ids[0].ids), "today-start,inbox-a,to-me,open-today,tie-z,tie-a");
  // The finish time decides here, latest first: two at 7200, one at 3600, two at 60. done-today
  // counts although it was due 20 days ago, and done-yesterday doesn't although it was due today.
  EXPECT_EQ(IdText(ids[1].ids), "done-today-z,done-today-a,done-today,inbox-done,to-me-done");
  ASSERT_TRUE(GroupTodoItemIdsOfNote(team_assign, &ids));
  // The first T is the team written by IdText, the second belongs to the remote id. An assignment
  // to "all" includes the account; to-others, to-me-too and to-empty stay out.
  EXPECT_EQ(IdText(ids[0].ids), "T/T-to-all,T/T-to-me");
  EXPECT_EQ(IdText(ids[1].ids), "T/T-to-me-done");
  // The assigned list exists for a team only; the personal one is refused, not returned empty.
  EXPECT_FALSE(GroupTodoItemIdsOfNote(personal_assign, &ids));
  NoteIdInfoExType done;
  MakeTodoDoneNoteIdInfoEx(u"", &done);
  EXPECT_FALSE(GroupTodoItemIdsOfNote(done, &ids)) << "the done list is grouped by day";
}

}  // namespace
}  // namespace zettrapad::test
