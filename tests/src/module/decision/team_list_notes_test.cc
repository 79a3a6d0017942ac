#include <algorithm>
#include <functional>

#include "kit/base/log.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/decision/team_list_ops_fixture.h"

namespace zettrapad::test {
namespace {

class TeamListNotesTest : public TeamListOpsTest {
 protected:
  // Every result replaces made_, so it always describes the last finished operation. The id to
  // read depends on is_team: the remote id for a team note, the local id for a personal one.
  NoteResultCallback Made(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const NoteIdInfoType& note) {
      events_.push_back(name + (ok ? " true " : " false ") + Text(message));
      made_ = note;
    };
  }
  // Several columns come back as one string joined by a bar. An absent note gives an empty list,
  // so asking for the constant 1 is a plain test of existence.
  std::vector<std::string> NoteRow(const std::string& table, const std::u16string& id,
                                   const std::string& columns) {
    return Raw("SELECT " + columns + " FROM " + table + " WHERE remote_note_id='" + Text(id) + "'");
  }
  // The to-do |note| made personal with one quiet item of |text|, sent for
  // the team item |item_id|.
  TeamTodoNoteModifyToPrivateContent TodoMove(const std::u16string& note,
                                              const std::string& item_id, const char16_t* text) {
    TeamTodoNoteModifyToPrivateContent mine;
    mine.remote_note_id = note;
    mine.team_id = team_;
    mine.title = u"我的待办";
    UserTodoItemRow& item = mine.items.emplace_back();
    item.content = Content(text);
    item.done = item.closed = u"off";
    item.notify_sms = item.notify_mobile_popup = item.notify_desktop_popup = u"off";
    // The ids run parallel to the items: the first id names the team item from which the first
    // personal item comes. Adding an item without its id would shift the pairs.
    mine.remote_item_ids.push_back(nbase::Utf8ToWide(item_id));
    return mine;
  }

  NoteIdInfoType made_;
};

// The two list kinds, each through its own manager.
struct KindCase {
  // The table names go straight into SQL text, and the two functions hide which manager is called,
  // so that one test body can serve both kinds.
  const char* kind;
  const char* notes;
  const char* items;
  const char* user_notes;
  const char* user_items;
  std::function<void(TeamListNotesTest*, const NoteResultCallbackList&, const std::u16string&,
                     bool)>
      create;
  std::function<void(const ResultCallbackList&, const TeamNoteTitleChange&)> title;
};

std::vector<KindCase> Kinds() {
  return {
      {"time-axis", "team_timeaxis_notes", "team_timeaxis_items", "user_timeaxis_notes",
       "user_timeaxis_items",
       [](TeamListNotesTest*, const NoteResultCallbackList& l, const std::u16string& team,
          bool single) {
         DecisionManagerForTeamTimeAxisNote::GetInstance().CreateNote(l, team, u"", single);
       },
       [](const ResultCallbackList& l, const TeamNoteTitleChange& c) {
         DecisionManagerForTeamTimeAxisNote::GetInstance().ModifyTitle(l, c);
       }},
      {"to-do", "team_todo_notes", "team_todo_items", "user_todo_notes", "user_todo_items",
       [](TeamListNotesTest*, const NoteResultCallbackList& l, const std::u16string& team,
          bool single) {
         DecisionManagerForTeamTodoNote::GetInstance().CreateNote(l, team, u"", single);
       },
       [](const ResultCallbackList& l, const TeamNoteTitleChange& c) {
         DecisionManagerForTeamTodoNote::GetInstance().ModifyTitle(l, c);
       }},
  };
}

// Four rounds, each kind with the flag on and off, so a fixed default in either manager would fail
// in one of them.
TEST_F(TeamListNotesTest, NewNotesKeepTheShowSingleFlagAndTakeTitles) {
  for (const KindCase& c : Kinds()) {
    for (bool single : {true, false}) {
      SCOPED_TRACE(std::string(c.kind) + (single ? " single" : " not single"));
      // Results of the previous round, its title change included, would otherwise still be in the
      // list compared below.
      events_.clear();
      c.create(this, {Made("create")}, team_, single);
      Serve();
      EXPECT_EQ(events_, std::vector<std::string>{"create true 操作成功"});
      // The remote id is used in every query that follows, so a result that is not a team note
      // ends the test here.
      ASSERT_TRUE(made_.is_team);
      EXPECT_EQ(NoteRow(c.notes, made_.remote_note_id, "team_id, single_show"),
                std::vector<std::string>{Text(team_) + (single ? "|on" : "|off")});
      TeamNoteTitleChange title;
      title.remote_note_id = made_.remote_note_id;
      title.update_at = 5;
      title.new_value = u"新题";
      c.title({Recorder("title")}, title);
      Serve();
      EXPECT_EQ(NoteRow(c.notes, made_.remote_note_id, "title"), std::vector<std::string>{"新题"});
    }
  }
}

// A new or copied time-axis note shows its latest item first; made personal
// it keeps the order chosen here.
TEST_F(TeamListNotesTest, TimeAxisOrderAfterCreateCopyAndToPrivate) {
  TimeAxis().CreateNote({Made("create")}, team_, u"", false);
  Serve();
  EXPECT_EQ(NoteRow("team_timeaxis_notes", made_.remote_note_id, "reversed"),
            std::vector<std::string>{"on"});
  // In spite of its name this is not the result of the copy below. It is a separate note that is
  // made personal in the second half.
  const std::u16string copied = TimeAxisNoteWith({u"一"});
  TeamTimeAxisNoteBundle bundle;
  bundle.team_id = team_;
  bundle.title = u"复制";
  // Asks for the opposite of what is expected: the copy must be stored with on, whatever the
  // bundle says.
  bundle.reversed = u"off";
  bundle.items.resize(1);
  bundle.items[0].content = Content(u"二");
  bundle.items[0].remind_sms = bundle.items[0].remind_desktop_popup =
      bundle.items[0].remind_mobile_popup = u"off";
  TimeAxis().CopyNoteToTeam({Made("copy")}, bundle);
  Serve();
  EXPECT_EQ(NoteRow("team_timeaxis_notes", made_.remote_note_id, "reversed"),
            std::vector<std::string>{"on"});
  EXPECT_EQ(ItemIds("team_timeaxis_items", made_.remote_note_id).size(), 1u);

  TeamTimeAxisNoteModifyToPrivateContent mine;
  mine.remote_note_id = copied;
  mine.team_id = team_;
  mine.title = u"我的";
  mine.reversed = u"off";
  mine.single_show = u"on";
  mine.pos_width = 300;
  mine.items.resize(1);
  mine.items[0].content = Content(u"一");
  mine.items[0].remind_sms = mine.items[0].remind_desktop_popup =
      mine.items[0].remind_mobile_popup = u"off";
  // Only the date is given here and complete_at is left alone. The value above zero expected
  // further down must therefore be filled in on the way to the personal table.
  mine.items[0].remind_year = 2030;
  mine.items[0].remind_month = mine.items[0].remind_day = 1;
  events_.clear();
  TimeAxis().ToPrivate({Made("to private")}, mine);
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"to private true 操作成功"});
  EXPECT_FALSE(made_.is_team);
  EXPECT_TRUE(NoteRow("team_timeaxis_notes", copied, "1").empty());
  EXPECT_TRUE(ItemIds("team_timeaxis_items", copied).empty());
  // The four values joined give the expected string. It ends in a bar because the last one, the
  // personal folder id, is empty.
  EXPECT_EQ(Raw("SELECT reversed, single_show, pos_width, local_folder_id FROM "
                "user_timeaxis_notes WHERE local_note_id='" +
                Text(made_.local_note_id) + "'"),
            std::vector<std::string>{"off|on|300|"});
  EXPECT_EQ(Raw("SELECT count(*) FROM user_timeaxis_items WHERE local_note_id='" +
                Text(made_.local_note_id) + "' AND complete_at>0"),
            std::vector<std::string>{"1"});
  EXPECT_TRUE(LogRows().empty()) << "the service holds the personal note already";
}

// Another member changed an item since the last download here: the move
// takes the service's item, the text held here going into the personal
// note's history; a draft the service refused goes as typed, as a save
// would, the service's text into the history.
TEST_F(TeamListNotesTest, AMoveToPersonalTakesTheServiceItemAndKeepsTheTextItReplaces) {
  // Without a draft the item ends with the service's 他 and the history with the local 事. With a
  // draft the item ends with the typed 草 and the history with 他. In both rounds the text that
  // loses its place can still be found.
  for (const bool draft : {false, true}) {
    SCOPED_TRACE(draft ? "a draft here" : "no draft");
    const std::u16string note = TodoNoteWith({100});
    const std::vector<std::string> ids = ItemIds("team_todo_items", note);
    ASSERT_EQ(ids.size(), 1u);
    {
      standin::StandInState& state = standin_.server().state();
      auto lock = state.Lock();
      ASSERT_TRUE(state.Exec("UPDATE items SET wire=replace(wire, '事', '他') WHERE chunk_id=?1",
                             {ids[0]}));
    }
    const TeamTodoNoteModifyToPrivateContent mine = TodoMove(note, ids[0], draft ? u"草" : u"事");
    const UserTodoItemRow& item = mine.items[0];
    if (draft) {
      // The order of the two updates matters: the held text is first kept as the original and only
      // then replaced by the draft. The other way round the draft would be saved as its own
      // original.
      Exec("UPDATE team_todo_items SET original_content=body WHERE remote_item_id='" + ids[0] +
           "'");
      Exec("UPDATE team_todo_items SET body='" + Text(item.content) + "' WHERE remote_item_id='" +
           ids[0] + "'");
    }
    events_.clear();
    Todo().ToPrivate({Made("to private")}, mine);
    Serve();
    EXPECT_EQ(events_, std::vector<std::string>{"to private true 操作成功"});
    const std::string local = Text(made_.local_note_id);
    const std::vector<std::string> items =
        Raw("SELECT body FROM user_todo_items WHERE local_note_id='" + local + "'");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(items[0].find(draft ? "草" : "他"), std::string::npos) << items[0];
    const std::vector<std::string> history =
        Raw("SELECT object_details FROM backups_v1 WHERE belong_note_id='" + local + "'");
    // The history may hold further entries for the note, so one entry with the replaced text is
    // enough.
    EXPECT_TRUE(std::any_of(history.begin(), history.end(), [&](const std::string& backup) {
      return backup.find(draft ? "他" : "事") != std::string::npos;
    })) << ::testing::PrintToString(history);
  }
}

TEST_F(TeamListNotesTest, ToDoToPrivateRecomputesReminders) {
  const std::u16string note = TodoNoteWith({100});
  TeamTodoNoteModifyToPrivateContent mine;
  mine.remote_note_id = note;
  mine.team_id = team_;
  mine.title = u"我的待办";
  UserTodoItemRow& item = mine.items.emplace_back();
  item.content = Content(u"私");
  item.done = item.closed = u"off";
  item.notify_sms = item.notify_mobile_popup = u"off";
  item.notify_desktop_popup = u"on";
  // With the popup switched on and a date set, the item has a reminder to compute; the 12 below
  // would be a wrong leftover.
  item.notify_year = 2031;
  item.notify_month = item.notify_day = 2;
  item.notify_hour = 8;
  item.next_remind_at = 12;  // the caller's value is not kept
  TimeAxis();                // both managers registered
  Todo().ToPrivate({Made("to private")}, mine);
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"to private true 操作成功"});
  const auto next = Raw("SELECT next_remind_at FROM user_todo_items WHERE local_note_id='" +
                        Text(made_.local_note_id) + "'");
  ASSERT_EQ(next.size(), 1u);
  // The expected time comes from the same rule, applied to the item as it was sent, and not from a
  // number written here.
  EXPECT_EQ(next[0], std::to_string(TodoRecordNextRemindAt(item, GetCurrentSeconds)));
  EXPECT_TRUE(ItemIds("team_todo_items", note).empty());
}

// The backup's items take the note's place: none gives none; a failing
// insert keeps the items there were.
TEST_F(TeamListNotesTest, RecoverReplacesTheNotesItems) {
  const std::u16string note = TimeAxisNoteWith({u"一", u"二"});
  TeamTimeAxisNoteRestoreArgs args;
  args.team_id = team_;
  args.remote_note_id = note;
  args.restored_items.resize(1);
  args.restored_items[0].content = Content(u"旧");
  args.restored_items[0].remind_sms = args.restored_items[0].remind_desktop_popup =
      args.restored_items[0].remind_mobile_popup = u"off";
  // The ids are compared and not just counted, so old items that were removed and then added again
  // would be noticed.
  const std::vector<std::string> before = ItemIds("team_timeaxis_items", note);
  // Makes the step fail in which the backup's item is written. Removing the old items must then
  // have no lasting effect either, so the note ends with both of its items.
  FailOn("INSERT", "team_timeaxis_items");
  TimeAxis().RecoverNote({Recorder("failing insert")}, args);
  Serve();
  // The same restore is repeated next and must succeed, so the trigger has to be gone by then.
  Exec("DROP TRIGGER IF EXISTS temp.injected_failure");
  EXPECT_EQ(ItemIds("team_timeaxis_items", note), before);
  TimeAxis().RecoverNote({Recorder("one")}, args);
  Serve();
  EXPECT_EQ(
      Raw("SELECT count(*) FROM team_timeaxis_items WHERE remote_note_id='" + Text(note) + "'"),
      std::vector<std::string>{"1"});
  // An empty backup is a valid one: it empties the note and does not count as nothing to do.
  args.restored_items.clear();
  TimeAxis().RecoverNote({Recorder("none")}, args);
  Serve();
  EXPECT_TRUE(ItemIds("team_timeaxis_items", note).empty());
  EXPECT_EQ(events_, (std::vector<std::string>{"failing insert false 保存数据失败",
                                               "one true 操作成功", "none true 操作成功"}));

  // The to-do side has assignees as well. Two items give way to one, and its notify_user_ids must
  // come through the restore unchanged.
  const std::u16string todo = TodoNoteWith({100, 200});
  TeamTodoNoteRestoreArgs todo_args;
  todo_args.team_id = team_;
  todo_args.remote_note_id = todo;
  TeamTodoItemBackupContent& kept = todo_args.restored_items.emplace_back();
  kept.content = Content(u"备份");
  kept.done = kept.closed = u"off";
  kept.notify_sms = kept.notify_desktop_popup = kept.notify_mobile_popup = u"off";
  kept.notify_user_ids = u"u1";
  events_.clear();
  Todo().RecoverNote({Recorder("to-do")}, todo_args);
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"to-do true 操作成功"});
  EXPECT_EQ(
      Raw("SELECT notify_user_ids FROM team_todo_items WHERE remote_note_id='" + Text(todo) + "'"),
      std::vector<std::string>{"u1"});
}

TEST_F(TeamListNotesTest, BatchesOfAtMost99) {
  // Tests both sides of the limit: 99 entries fit in one request, while 100 need a second one. The
  // caller should notice no difference between them.
  for (size_t count : {99u, 100u}) {
    SCOPED_TRACE(count);
    standin_.server().ClearRequestLog();
    TeamNotesOpsParam<TeamNoteImportEntry> notes;
    notes.team_id = team_;
    for (size_t n = 0; n < count; ++n) {
      TeamNoteImportEntry& entry = notes.entries.emplace_back();
      // The number is count times 1000 plus the index, so the rounds use 99000 to 99098 and 100000
      // to 100099 and no local id occurs twice.
      entry.local_note_id = u"local-" + nbase::Utf8ToWide(std::to_string(count * 1000 + n));
      entry.title = u"导入";
      entry.reversed = u"off";
      entry.single_show = u"off";
      entry.create_at = entry.fold_at = 10;
    }
    ImportIdMap ids;
    // The map is assigned, not added to, so with two requests the full 100 entries can only be
    // there if the callback gets the merged map.
    TimeAxis().NotesOpcs({[&](bool ok, const std::u16string& message, const ImportIdMap& got) {
                           events_.push_back(std::string(ok ? "true " : "false ") + Text(message));
                           ids = got;
                         }},
                         notes, 0);
    Serve();
    EXPECT_EQ(Sent().size(), count == 99 ? 1u : 2u);
    // Also guards the next step, which reads the first entry of the map.
    ASSERT_EQ(ids.size(), count);
    const std::u16string first = ids.begin()->second;
    // An import keeps the order it was given, unlike a note newly created or copied, which is
    // stored with on.
    EXPECT_EQ(NoteRow("team_timeaxis_notes", first, "reversed"), std::vector<std::string>{"off"});

    const std::u16string todo = TodoNoteWith({});
    TeamNotesOpsParam<TeamTodoItemImportEntry> items;
    items.team_id = team_;
    for (size_t n = 0; n < count; ++n) {
      TeamTodoItemImportEntry& entry = items.entries.emplace_back();
      entry.local_item_id = u"item-" + nbase::Utf8ToWide(std::to_string(count * 1000 + n));
      entry.remote_note_id = todo;
      entry.content = Content(u"导");
      entry.done = entry.closed = u"off";
      entry.notify_sms = entry.notify_desktop_popup = entry.notify_mobile_popup = u"off";
    }
    // Setting up the empty to-do note sent requests of its own, which must not count towards those
    // of the batch.
    standin_.server().ClearRequestLog();
    ImportIdMap item_ids;
    Todo().ChunksOpcs({[&](bool ok, const std::u16string& message, const ImportIdMap& got) {
                        events_.push_back(std::string(ok ? "true " : "false ") + Text(message));
                        item_ids = got;
                      }},
                      items, 0);
    Serve();
    EXPECT_EQ(Sent().size(), count == 99 ? 1u : 2u);
    EXPECT_EQ(item_ids.size(), count);
    EXPECT_EQ(ItemIds("team_todo_items", todo).size(), count);
  }
  // Two counts with two kinds of batch give four results. A callback made once per request,
  // instead of once per call, would add lines here in the round of 100.
  EXPECT_EQ(events_, (std::vector<std::string>{"true 操作成功", "true 操作成功", "true 操作成功",
                                               "true 操作成功"}));
}

// The look at the team after a move fails: the move stands, and the log
// says what the history here lacks.
TEST_F(TeamListNotesTest, AFailedLookAfterTheMoveToPersonalIsLogged) {
  const std::u16string note = TodoNoteWith({100});
  const std::vector<std::string> ids = ItemIds("team_todo_items", note);
  ASSERT_EQ(ids.size(), 1u);
  const TeamTodoNoteModifyToPrivateContent mine = TodoMove(note, ids[0], u"事");
  std::vector<std::string> log;
  // The observer holds a reference to the local vector, so it must be taken off again before this
  // test ends.
  nbase::Log::SetObserverForTesting([&log](const std::string& line) { log.push_back(line); });
  Todo().ToPrivate({Made("to private")}, mine);
  // The first look answered, the move sent.
  ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
  RunUi();
  // Queued only at this point so that the refusal meets the look after the move. Queued earlier it
  // could hit the look before the move, and the move itself might not take place.
  RefuseNext("/api/v1/team/recent_todo_chunks");
  Serve();
  nbase::Log::SetObserverForTesting({});
  // The move was already accepted, so a failure afterwards must not be reported to the caller as a
  // failed move: the personal note and its item are there.
  EXPECT_EQ(events_, std::vector<std::string>{"to private true 操作成功"});
  const std::string local = Text(made_.local_note_id);
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE local_note_id='" + local + "'"),
            std::vector<std::string>{"1"});
  // The logged line holds the service's code and the local id of the new note, which is how the
  // incomplete history can be traced to its note.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
    return line.find("再次查看团队失败（OperationFailed）：" + local) != std::string::npos;
  })) << ::testing::PrintToString(log);
}

}  // namespace
}  // namespace zettrapad::test
