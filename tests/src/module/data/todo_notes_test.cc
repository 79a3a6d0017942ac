// To-do notes: reads and counts, the changes handed to the to-do managers,
// copies with their items, a team note made private, and the manual order.
#include <gtest/gtest.h>

#include <functional>

#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_note_data/todo_note_data.h"
#include "src/tool/time/time_ranges.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

class TodoNotesTest : public TodoItemTest {
 protected:
  void SetUp() override {
    TodoItemTest::SetUp();
    StoreTeam(u"T1");
    StoreTeam(u"T2");
  }
  // A nonzero delete_at makes the row a deleted note. The title is built from the id, "待办a" for
  // note a, and the copy tests compare against exactly that text. A failing ASSERT in here leaves
  // the helper only, not the calling test.
  static void StoreNote(const std::u16string& id, int64_t local_sort = 0, int64_t delete_at = 0) {
    UserTodoNoteRecord note = UserRow(UserTodoNoteTable(), id);
    note.title = u"待办" + id;
    note.local_sort = local_sort;
    note.delete_at = delete_at;
    ASSERT_TRUE(Db().InsertUserTodoNote(note));
  }
  static void StoreTeamNote(const std::u16string& team, const std::u16string& id,
                            int64_t delete_at = 0) {
    TeamTodoNoteRecord note = TeamRow(TeamTodoNoteTable(), team, id);
    note.title = u"团队待办" + id;
    note.delete_at = delete_at;
    ASSERT_TRUE(Db().InsertTeamTodoNote(note));
  }
  // |open| open items then |finished| finished ones, in the note's order.
  static void StoreItems(const NoteIdInfoType& note, int open, int finished) {
    // One transaction around the whole batch: SQLite would otherwise commit after each insert, and
    // some tests store about 600 items.
    ASSERT_EQ(ndb::test::Exec(Db().db().handle(), "BEGIN"), 0);
    for (int i = 0; i < open + finished; ++i) {
      // Item ids are the note's id, a dash and the index, so the first item of note a is "a-0".
      // The copy test relies on this form to see that a copied item got a new id.
      const std::u16string id = (note.is_team ? note.remote_note_id : note.local_note_id) + u"-" +
                                nbase::Utf8ToWide(std::to_string(i));
      const bool done = i >= open;
      if (note.is_team) {
        TeamTodoItemRecord item = TeamItem(id, note.team_id, note.remote_note_id, i);
        item.done = done ? u"on" : u"off";
        // Finishing times fall as the index grows. With 3 open and 600 finished items, item 3 gets
        // 9997 and item 602 gets 9398, so the first finished item in the list is also the one
        // finished last.
        item.done_at = done ? 10000 - i : 0;
        Store(item);
      } else {
        UserTodoItemRecord item = UserItem(id, note.local_note_id, i);
        item.done = done ? u"on" : u"off";
        item.done_at = done ? 10000 - i : 0;
        Store(item);
      }
    }
    ASSERT_EQ(ndb::test::Exec(Db().db().handle(), "COMMIT"), 0);
  }
  static NoteIdInfoType Todo(const std::u16string& id) { return UserId(u"todo_note", id); }
  static NoteIdInfoType TeamTodo(const std::u16string& team, const std::u16string& id) {
    return TeamId(u"todo_note", team, id);
  }
};

// Each kind gets one live and one deleted note, so every read and count has a row it must pass
// over.
TEST_F(TodoNotesTest, DeletedNotesAreNeitherReadNorCounted) {
  StoreNote(u"a", 4);
  StoreNote(u"gone", -9, 1);
  StoreTeamNote(u"T1", u"t");
  StoreTeamNote(u"T1", u"tgone", 1);
  Exec("UPDATE user_todo_notes SET privacy='on'");

  // The same output object serves the read that succeeds and the one that must fail, so only the
  // return value tells them apart here.
  UserNoteDataInfo user;
  EXPECT_TRUE(GetUserTodoNoteData(u"a", &user));
  EXPECT_EQ(user.note.note_type, u"todo_note");
  EXPECT_FALSE(GetUserTodoNoteData(u"gone", &user));
  TeamNoteDataInfo team;
  EXPECT_TRUE(GetTeamTodoNoteData(u"t", &team));
  EXPECT_EQ(team.team_id, u"T1");
  EXPECT_FALSE(GetTeamTodoNoteData(u"tgone", &team));

  NoteViewInfo view;
  // The team note is read first and the private one second, into the same view: the "on" expected
  // at the end can't be left over from the earlier read.
  ASSERT_TRUE(GetTodoNoteViewData(TeamTodo(u"T1", u"t"), &view));
  EXPECT_EQ(view.privacy, u"off") << "team notes are never private";
  ASSERT_TRUE(GetTodoNoteViewData(Todo(u"a"), &view));
  EXPECT_EQ(view.privacy, u"on");

  EXPECT_EQ(CountTodoNotes(false), 1u);
  // With true the team notes are added: a and t make 2, while gone and tgone stay out.
  EXPECT_EQ(CountTodoNotes(true), 2u);
  EXPECT_EQ(CountCombinedTodoNotes(true), 2u);
  // Starts at a value the call should never give back here, so an untouched output shows up. The
  // deleted note holds -9, which would win the minimum if it were counted.
  int64_t min = -1;
  ASSERT_TRUE(GetMinTodoNoteLocalSort(u"", &min));
  EXPECT_EQ(min, 4) << "the deleted note's key does not count";

  // The kind dispatch serves to-do notes too.
  NoteDataRecordFull any;
  EXPECT_TRUE(GetUserNoteData(u"todo_note", u"a", &any));
  EXPECT_EQ(CountAllNotes(false), 1);
}

TEST_F(TodoNotesTest, EmptyTablesAndFailingReads) {
  // With no notes the call still succeeds and writes 0; the -1 proves that the first 0 was written
  // and not left over.
  int64_t min = -1;
  EXPECT_TRUE(GetMinTodoNoteLocalSort(u"", &min));
  EXPECT_EQ(min, 0);
  EXPECT_TRUE(GetMinTodoNoteLocalSort(u"T1", &min));
  EXPECT_EQ(min, 0);

  StoreNote(u"a");
  Exec("UPDATE user_todo_notes SET single_show='on'");
  std::vector<NoteViewInfo> shown;
  ASSERT_TRUE(GetSingleShownTodoNotes(false, &shown));
  EXPECT_EQ(shown.size(), 1u);
  // From here on any statement on the team table fails. The personal-only read must not notice,
  // while the combined read has to report failure without clearing the list filled just before.
  BreakTable("team_todo_notes");
  EXPECT_TRUE(GetSingleShownTodoNotes(false, &shown)) << "the team table is not touched";
  EXPECT_FALSE(GetSingleShownTodoNotes(true, &shown));
  EXPECT_EQ(shown.size(), 1u) << "the list stays as it was";
  // Counts have no way to report an error, so the broken team table adds nothing and the one
  // personal note remains.
  EXPECT_EQ(CountTodoNotes(true), 1u) << "a failing count adds 0";
}

TEST_F(TodoNotesTest, DoneItemsDateRangeAndLineNumbers) {
  StoreNote(u"a");
  // Items 0 and 1 are open, 2 to 4 finished, which gives the 3 expected below.
  StoreItems(Todo(u"a"), 2, 3);
  int64_t done = 0;
  ASSERT_TRUE(CountDoneTodoItemsOfNote(Todo(u"a"), &done));
  EXPECT_EQ(done, 3);
  bool has = false;
  NoteIdInfoExType ex;
  ex.note = Todo(u"a");
  ASSERT_TRUE(HasDoneTodoItems(ex, &has));
  EXPECT_TRUE(has);

  int64_t from = 0, to = 0;
  ASSERT_TRUE(GetDefaultTodoDateRange(&from, &to));
  // 518400 is six days of 86400 seconds, and 86399 reaches the last second of today. The default
  // range is therefore seven whole days, today included.
  EXPECT_EQ(from, GetTodayStartSeconds() - 518400);
  EXPECT_EQ(to, GetTodayStartSeconds() + 86399);

  // The configuration is a reference into the Runtime singleton, so the change outlives this test
  // unless it is undone. The checks in between use EXPECT, which lets the last line put the old
  // value back even when one of them fails.
  AppConfig& config = Runtime::GetInstance().app_config();
  const std::u16string saved = config.show_todo_item_line_num;
  config.show_todo_item_line_num = u"on";
  EXPECT_TRUE(IsTodoItemLineNumberShown(Todo(u"a")));
  // The setting is on at this point, yet a team note still shows no line numbers.
  EXPECT_FALSE(IsTodoItemLineNumberShown(TeamTodo(u"T1", u"t")));
  config.show_todo_item_line_num = saved;
}

// Runs each change through one table of cases. An accepted change gives a manager line followed by
// a success callback; a refused one gives the callback alone, which proves that the manager was
// never asked.
TEST_F(TodoNotesTest, ChangesReachTheManagersOrStopHere) {
  StoreNote(u"a");
  StoreTeamNote(u"T1", u"t");
  StoreUserFolder(u"F");
  StoreTeamFolder(u"T1", u"G");
  // expected is the complete list of events in order, so an extra manager call fails a case just
  // as a lacking one does.
  struct Case {
    const char* name;
    std::function<void(const ResultCallback&)> run;
    Events expected;
  };
  const NoteIdInfoType a = Todo(u"a");
  const NoteIdInfoType t = TeamTodo(u"T1", u"t");
  const Case cases[] = {
      {"theme",
       [&](auto cb) {
         // The values handed in here are looked up again after the loop, in the arguments the
         // manager received.
         ModifyTodoNoteTheme(a, {u"on", 7, u"s", u"theme3"}, cb);
       },
       {"user todo ModifyTheme", "callback true 操作成功"}},
      {"team theme",
       [&](auto cb) { ModifyTodoNoteTheme(t, {}, cb); },
       {"team todo ModifyTheme", "callback true 操作成功"}},
      {"privacy",
       [&](auto cb) { ModifyTodoNotePrivacy(a, true, cb); },
       {"user todo ModifyPrivacy", "callback true 操作成功"}},
      {"team privacy",
       [&](auto cb) { ModifyTodoNotePrivacy(t, true, cb); },
       {"callback false 内部错误"}},
      {"privacy without id",
       [&](auto cb) { ModifyTodoNotePrivacy(Todo(u""), true, cb); },
       {"callback false 内部错误"}},
      {"title",
       [&](auto cb) { ModifyTodoNoteTitle(a, u"新", cb); },
       {"user todo ModifyTitle", "callback true 操作成功"}},
      {"title of a missing note",
       [&](auto cb) { ModifyTodoNoteTitle(Todo(u"x"), u"新", cb); },
       {"callback false 获取便签数据失败"}},
      {"team title",
       [&](auto cb) { ModifyTodoNoteTitle(t, u"新", cb); },
       {"team todo ModifyTitle", "callback true 操作成功"}},
      {"visibility",
       [&](auto cb) { ModifyTodoNoteVisibility(t, false, cb); },
       {"team todo ModifyVisibility", "callback true 操作成功"}},
      {"top",
       [&](auto cb) { ModifyTodoNoteTop(a, true, cb); },
       {"user todo ModifyTop", "callback true 操作成功"}},
      {"delete of a missing personal note",
       [&](auto cb) { DeleteTodoNote(Todo(u"x"), true, cb); },
       {"user todo DeleteNote recycle", "callback true 操作成功"}},
      {"team delete",
       [&](auto cb) { DeleteTodoNote(t, false, cb); },
       {"team todo DeleteNote", "callback true 操作成功"}},
      {"move",
       [&](auto cb) {
         // The destination is filled by position: team flag, personal folder, team, team folder.
         // Only the part that matches the flag is given.
         MoveTodoNote(a, {false, u"F", {}, {}}, cb);
       },
       {"user todo MoveNoteToUser", "callback true 操作成功"}},
      {"move to a missing folder",
       [&](auto cb) {
         // Folder x was never stored, so the move stops at the folder check and no manager hears
         // of it.
         MoveTodoNote(a, {false, u"x", {}, {}}, cb);
       },
       {"callback false 文件夹已经不存在"}},
      {"move to a team",
       [&](auto cb) {
         // A personal note can't be moved into a team, even though T1 exists; the refusal is the
         // internal error, not a missing team or folder.
         MoveTodoNote(a, {true, {}, u"T1", {}}, cb);
       },
       {"callback false 内部错误"}},
      {"team move",
       [&](auto cb) {
         MoveTodoNote(t, {true, {}, u"T1", u"G"}, cb);
       },
       {"team todo MoveNote", "callback true 操作成功"}},
      {"team move to another team",
       [&](auto cb) {
         // T2 exists too, but a team note can move only within its own team. The same note and
         // folder id succeed in the case above, where the team is T1.
         MoveTodoNote(t, {true, {}, u"T2", u"G"}, cb);
       },
       {"callback false 内部错误"}},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since the comparison below covers the whole list.
    events_.clear();
    // Between this call and RunUi() no callback may head the list: callers can count on the result
    // arriving later through the UI loop, never while they are still inside the call.
    c.run(Recorder());
    EXPECT_TRUE(events_.empty() || events_[0].rfind("callback", 0) != 0)
        << c.name << ": never inside the call";
    RunUi();
    EXPECT_EQ(events_, c.expected) << c.name;
  }
  // The event lines carry only names, so the arguments are checked separately. Last() gives the
  // latest call under a name, and only one case in the table produces each name read here.
  const auto& theme = managers_.calls.Last<UserNoteModifyThemeDetails>("user todo ModifyTheme");
  EXPECT_EQ(theme.local_note_id, u"a");
  EXPECT_EQ(theme.modify_info.theme, u"theme3");
  EXPECT_EQ(theme.modify_info.custom_bg_color, 7);
  const auto& privacy =
      managers_.calls.Last<UserNoteModifyPrivacyDetails>("user todo ModifyPrivacy");
  // The manager gets the state before the change along with the new one. The call has to read the
  // old value from the stored note, as the caller passes only the new flag.
  EXPECT_EQ(privacy.pre_modify_info.privacy, u"off");
  EXPECT_EQ(privacy.modify_info.privacy, u"on");
  EXPECT_EQ(managers_.calls.Last<TeamNoteModifyNameContent>("team todo ModifyTitle").team_id,
            u"T1");
  const auto& move = managers_.calls.Last<UserNoteMoveDetails>("user todo MoveNoteToUser");
  EXPECT_EQ(move.modify_info.local_folder_id, u"F");
  // The caller gives no time, so a positive fold_at shows that the move itself stamps it.
  EXPECT_GT(move.modify_info.fold_at, 0);

  // Moving to a team's root needs only the team.
  Exec("DELETE FROM teams WHERE team_id='T1'");
  // With no folder given there is nothing but the team to check, and its row has just been
  // deleted. The message must name the missing team, and the manager must not be called.
  events_.clear();
  MoveTodoNote(t, {true, {}, u"T1", {}}, Recorder());
  RunUi();
  EXPECT_EQ(events_, Events{"callback false 团队已经不存在"});
}

// The collection on screen decides which manager creates the note and with which team, folder and
// privacy.
TEST_F(TodoNotesTest, NewNotesGoWhereTheCollectionSays) {
  struct Case {
    const char* name;
    CollectionIdInfoType collection;
    const char* operation;
    CreateArgs expected;
  };
  CollectionIdInfoType personal, privates, folder, team_node, team_folder;
  personal.is_personal_node = true;
  privates.is_private_node = true;
  folder.user_folder_id = u"F";
  // This collection and the next differ only in the whole-team flag, and both carry folder G. With
  // the flag set the folder is ignored and the note lands in the team's root; without it the note
  // goes to G.
  team_node = {true, u"T1", true, false, u"G"};
  team_folder = {true, u"T1", false, false, u"G"};
  const Case cases[] = {
      {"all personal notes", personal, "user todo CreateNote", {{}, u"", false, false}},
      {"the private collection", privates, "user todo CreateNote", {{}, u"", true, false}},
      {"a folder", folder, "user todo CreateNote", {{}, u"F", false, false}},
      {"the whole team", team_node, "team todo CreateNote", {u"T1", u"", false, false}},
      {"a team folder", team_folder, "team todo CreateNote", {u"T1", u"G", false, false}},
  };
  for (const Case& c : cases) {
    NewTodoNote(c.collection, NoteRecorder());
    RunUi();
    // Read inside the loop because the three personal cases share one operation name, and Last()
    // would later show only the last of them.
    const auto& args = managers_.calls.Last<CreateArgs>(c.operation);
    EXPECT_EQ(args.team_id, c.expected.team_id) << c.name;
    EXPECT_EQ(args.folder_id, c.expected.folder_id) << c.name;
    EXPECT_EQ(args.is_private, c.expected.is_private) << c.name;
  }
}

// A copy keeps what the user wrote, starts with fresh window state and has its finished items
// capped.
TEST_F(TodoNotesTest, ACopyKeepsOpenItemsAndFiveHundredFinished) {
  StoreNote(u"a");
  // The stored flags are set to the opposite of what a fresh copy should have, so the resets of
  // single_show and visibility can be seen. Privacy is the one that must carry over.
  Exec("UPDATE user_todo_notes SET privacy='on', single_show='on', visibility='off'");
  StoreItems(Todo(u"a"), 3, 600);
  CreateTodoNoteCopy(Todo(u"a"), NoteRecorder());
  RunUi();
  const auto& copy = managers_.calls.Last<TodoNoteBundle>("user todo NoteNew");
  EXPECT_EQ(copy.title, u"待办a（副本）");
  // 3 open items and 500 of the 600 finished ones make 503; the cap does not touch open items.
  ASSERT_EQ(copy.items.size(), 503u);
  EXPECT_EQ(copy.items[0].content, u"content a-0") << "open items first";
  // Index 3 is the first place after the three open items, so it must hold a finished one.
  EXPECT_EQ(copy.items[3].done, u"on");
  EXPECT_EQ(copy.privacy, u"on") << "a private note's copy stays private";
  EXPECT_EQ(copy.single_show, u"off");
  EXPECT_EQ(copy.visibility, u"on");
  // The copy does not inherit the source's place in the manual order but takes its creation time
  // as its key.
  EXPECT_EQ(copy.local_sort, copy.create_at);
  // Items need ids of their own; sharing "a-0" would tie the copy's item to the source's.
  EXPECT_NE(copy.items[0].local_item_id, u"a-0");

  // CopyTodoNote() with false as its flag keeps the title as it is, while the copy made above
  // carries the （副本） mark.
  CopyTodoNote(Todo(u"a"), {false, {}, {}, {}}, false, NoteRecorder());
  RunUi();
  EXPECT_EQ(managers_.calls.Last<TodoNoteBundle>("user todo NoteNew").title, u"待办a");
}

// Who an item is assigned to makes sense only among the members of one team, so the target decides
// whether it is kept.
TEST_F(TodoNotesTest, TeamCopiesAndTheAssignmentTheyKeep) {
  StoreTeamNote(u"T1", u"t");
  StoreItems(TeamTodo(u"T1", u"t"), 2, 0);
  // Items get a foreign creator first; the account's id found in the copy can then only have been
  // set by copying.
  Exec("UPDATE team_todo_items SET creater_id='someone else'");

  CopyTodoNote(TeamTodo(u"T1", u"t"), {true, {}, u"T1", {}}, true, NoteRecorder());
  RunUi();
  const auto& same = managers_.calls.Last<TeamTodoNoteBundle>("team todo CopyNoteToTeam");
  ASSERT_EQ(same.items.size(), 2u);
  EXPECT_EQ(same.items[0].notify_user_ids, u"u1,u2") << "inside its own team";
  EXPECT_EQ(same.items[0].over_user_ids, u"u1");
  EXPECT_EQ(same.items[0].creater_id, kAccount) << "the copy is the user's";
  // The source's remote id must not come along, or the copied item would pass for the original
  // one.
  EXPECT_TRUE(same.items[0].remote_item_id.empty());
  // The target names no folder, so the copy goes to the team's root.
  EXPECT_FALSE(same.has_folder);

  CopyTodoNote(TeamTodo(u"T1", u"t"), {true, {}, u"T2", {}}, true, NoteRecorder());
  RunUi();
  const auto& other = managers_.calls.Last<TeamTodoNoteBundle>("team todo CopyNoteToTeam");
  EXPECT_EQ(other.team_id, u"T2");
  // The source items still name u1 and u2, as the same-team copy has just shown; only the change
  // of team empties the list.
  EXPECT_TRUE(other.items[0].notify_user_ids.empty()) << "into another team";
  EXPECT_TRUE(other.items[0].assignment_extra_data.empty());

  CopyTodoNote(TeamTodo(u"T1", u"t"), {false, {}, {}, {}}, true, NoteRecorder());
  RunUi();
  // A personal copy of a team note starts out not private.
  EXPECT_EQ(managers_.calls.Last<TodoNoteBundle>("user todo NoteNew").privacy, u"off");

  events_.clear();
  // Both calls wait for one RunUi(), and their callbacks come in the order of the calls. T1 exists
  // but the folder does not; T9 does not exist at all, so each refusal has its own message.
  CopyTodoNote(TeamTodo(u"T1", u"t"), {true, {}, u"T1", u"gone"}, true, NoteRecorder());
  CopyTodoNote(TeamTodo(u"T1", u"t"), {true, {}, u"T9", {}}, true, NoteRecorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"callback false 获取文件夹数据失败 empty",
                             "callback false 团队已经不存在 empty"}));
}

// Turning a team note private moves the note itself, so the limit of 500 finished items that
// copies have must not apply: 1 open and 600 finished items arrive as 601.
TEST_F(TodoNotesTest, ATeamNoteMadePrivateTakesEveryItem) {
  StoreTeamNote(u"T1", u"t");
  StoreItems(TeamTodo(u"T1", u"t"), 1, 600);
  TeamTodoNoteToPrivate(TeamTodo(u"T1", u"t"), NoteRecorder());
  RunUi();
  const auto& content =
      managers_.calls.Last<TeamTodoNoteModifyToPrivateContent>("team todo ToPrivate");
  EXPECT_EQ(content.items.size(), 601u);
  EXPECT_EQ(content.privacy, u"on");
  EXPECT_EQ(content.remote_note_id, u"t");

  events_.clear();
  // The personal id is refused for its kind before anything is read: note a is not stored in this
  // test either, yet the message is the internal error and not the failed read that the second
  // call gets.
  TeamTodoNoteToPrivate(Todo(u"a"), NoteRecorder());
  TeamTodoNoteToPrivate(TeamTodo(u"T1", u"gone"), NoteRecorder());
  RunUi();
  EXPECT_EQ(events_,
            (Events{"callback false 内部错误 empty", "callback false 获取便签数据失败 empty"}));
}

// All kinds of personal notes share one manual order, so placing a to-do note has to shift rows in
// the other kinds' tables in the same transaction.
TEST_F(TodoNotesTest, PlacementShiftsTheOthersOrNothing) {
  UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n");
  normal.local_sort = 1;
  ASSERT_TRUE(Db().InsertUserNormalNote(normal));
  UserRemindNoteRecord remind = UserRow(UserRemindNoteTable(), u"r");
  remind.local_sort = 2;
  ASSERT_TRUE(Db().InsertUserRemindNote(remind));
  StoreNote(u"b", 3);
  StoreNote(u"a", 5);
  StoreNote(u"dead", 2, 1);
  // Gives one string of id=key pairs sorted by id, over three tables and with deleted notes
  // included, so that an unwanted shift of a deleted row shows too.
  const auto sorts = [] {
    return Raw(
        "SELECT group_concat(id || '=' || local_sort, ' ') FROM (SELECT local_note_id AS id, "
        "local_sort FROM user_normal_notes UNION ALL SELECT local_note_id, local_sort FROM "
        "user_remind_notes UNION ALL SELECT local_note_id, local_sort FROM user_todo_notes "
        "ORDER BY 1)");
  };
  // Placing a at 2 pushes the live keys from 2 upwards by one: r goes from 2 to 3 and b from 3 to
  // 4. n at 1 lies below and stays, and the deleted note keeps its 2.
  ASSERT_TRUE(PlaceTodoNoteInLocalSort(Todo(u"a"), true, 2));
  EXPECT_EQ(sorts(), std::vector<std::string>{"a=2 b=4 dead=2 n=1 r=3"});
  // With false the room is made on the other side: n, below 2, drops from 1 to 0, while r and b
  // above it stay.
  ASSERT_TRUE(PlaceTodoNoteInLocalSort(Todo(u"a"), false, 2));
  EXPECT_EQ(sorts(), std::vector<std::string>{"a=2 b=4 dead=2 n=0 r=3"});

  // This note gives the time-axis table a row above the target key, which the next placement has
  // to shift and can't, because the update is made to fail.
  UserTimeAxisNoteRecord axis = UserRow(UserTimeAxisNoteTable(), u"x");
  axis.local_sort = 50;
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(axis));
  FailOn("UPDATE", "user_timeaxis_notes");
  EXPECT_FALSE(PlaceTodoNoteInLocalSort(Todo(u"a"), true, 0));
  // n, r and b were also due to shift for key 0; none of them may keep a new key when one table
  // fails.
  EXPECT_EQ(sorts(), std::vector<std::string>{"a=2 b=4 dead=2 n=0 r=3"}) << "rolled back";
  // Neither the two successful placements nor the failed one left a log row.
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});

  EXPECT_TRUE(SetTodoNoteEdgeHide(Todo(u"a"), u"left"));
  EXPECT_EQ(Raw("SELECT edge_hide FROM user_todo_notes WHERE local_note_id='a'"),
            std::vector<std::string>{"left"});
  // A deleted note takes no window state, and the caller is told so.
  EXPECT_FALSE(SetTodoNoteSingleShow(Todo(u"dead"), true));
  EXPECT_TRUE(SetDoneTodoItemsExpanded(true));
  std::u16string expanded;
  // The switch for finished items is stored as a misc trigger, so it is read back by its key and
  // not from a note.
  EXPECT_TRUE(Db().GetMiscTrigger(u"expand_done_todo_item", &expanded));
  EXPECT_EQ(expanded, u"on");
}

}  // namespace
}  // namespace zettrapad::test
