// Two members of one team on this machine, one signed in at a time with its
// own database, through the service: what one does to a team to-do or
// time-axis note the other sees after the team's download.
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/decision/decision_manager_for_team_timeaxis_note.h"
#include "src/module/decision/decision_manager_for_team_todo_note.h"
#include "src/module/decision/team_managers.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/date_ids.h"
#include "tests/src/module/decision/team_manager_fixture.h"
#include "tests/support/todo_repeat.h"

namespace zettrapad::test {
namespace {

// Switches between two accounts in one process. Results from both collect in the same list that
// Take() empties, so a test can check the order of events across a change of account.
class TeamListMembersTest : public TeamManagerTest {
 protected:
  void SetUp() override {
    TeamManagerTest::SetUp();
    RegisterTeamManagers();
  }
  static DecisionManagerForTeamTodoNote& Todo() {
    return DecisionManagerForTeamTodoNote::GetInstance();
  }
  // The note id is stored whatever the outcome, so each new result overwrites note_. Tests that go
  // on to add items check first that it is not empty.
  NoteResultCallback NoteRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const NoteIdInfoType& note) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message));
      note_ = note.remote_note_id;
    };
  }
  // A's item of note_, every day from today, assigned to B; its remote id.
  std::u16string AssignedDailyItem(const std::u16string& team, const char16_t* text) {
    // Needs a note already created, since the item goes into note_, and the creator signed in,
    // since kIds[0] is written as the item's author.
    const DateIdInfo today = GetTodayDate();
    TeamTodoItemNewContent item;
    item.team_id = team;
    item.remote_note_id = note_;
    item.content = std::u16string(u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"") +
                   text + u"\"}]}";
    item.priority = u"nuni";
    item.done = item.closed = u"off";
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    RepeatEveryDayFrom(today, &item);
    item.notify_user_ids = kIds[1];
    item.creater_id = kIds[0];
    std::u16string item_id;
    Todo().ChunkCreate(
        {[&](bool ok, const std::u16string& message, const std::u16string& id) {
          seen_.push_back(std::string("item ") + (ok ? "true " : "false ") + Text(message));
          item_id = id;
        }},
        item);
    // The callback writes into a local variable by reference, so it has to run before this method
    // returns.
    Settle();
    return item_id;
  }
  // Account |n| signed in with the team's download done.
  void SignedInAndDownloaded(int n, const std::u16string& team) {
    // The order matters: the download fills the database of whichever account is signed in when it
    // runs.
    SignIn(n);
    SyncManager::GetInstance().SyncTeam(team, {});
    RunDownloads();
  }
  // Completing a repeating item adds a done row beside the open one, so copies are looked up by
  // their text and not by the item's id. The texts in one test must therefore differ from each
  // other.
  int DoneCopies(const char16_t* text) {
    return std::stoi(Rows("SELECT count(*) FROM team_todo_items WHERE done='on' AND delete_at=0 "
                          "AND body LIKE '%" +
                          Text(text) + "%'")
                         .at(0));
  }
  std::u16string note_;
};

// Completing one date of a repeating item splits it: a finished copy for today, and the original
// id still open at a later date. The creator must get both parts by download alone.
TEST_F(TeamListMembersTest, AnAssigneeCompletesARepeatingItemAndTheCreatorSeesIt) {
  RunSyncLoop();
  const std::u16string team = MadeTeam(0);
  Joined(1);
  SignIn(0);
  Todo().CreateNote({NoteRec("note")}, team, u"", false);
  Settle();
  ASSERT_FALSE(note_.empty());
  const DateIdInfo today = GetTodayDate();
  const std::u16string today_text = FormatDateText(today.year, today.month, today.day);
  const std::u16string item_id = AssignedDailyItem(team, u"每天");
  ASSERT_FALSE(item_id.empty());

  // The assignee downloads the team and completes today's occurrence.
  SignedInAndDownloaded(1, team);
  // Makes sure the item has reached the assignee's own database before the completion is tried on
  // it.
  ASSERT_EQ(
      Rows("SELECT count(*) FROM team_todo_items WHERE remote_item_id='" + Text(item_id) + "'"),
      std::vector<std::string>{"1"});
  DoTodoItem(Rec("done"), {true, u"", team, item_id}, false, today, false);
  Settle();

  // The creator sees one done copy and the item at its next date.
  SignedInAndDownloaded(0, team);
  EXPECT_EQ(DoneCopies(u"每天"), 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"note true 操作成功", "item true 操作成功",
                                              "done true 操作成功"}));
  const auto open = Rows(
      "SELECT done, constant_at, assignment_extra_data FROM team_todo_items "
      "WHERE remote_item_id='" +
      Text(item_id) + "'");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].substr(0, 4), "off|");
  // The item was created for today, so today's date followed by the column separator would mean
  // that the date had not moved on.
  EXPECT_EQ(open[0].find(Text(today_text) + "|"), std::string::npos) << open[0];
}

// The completion's request meets a fault; what the service applied is what
// both members end with, one done copy at most.
TEST_F(TeamListMembersTest, CompletionsThroughFaults) {
  // A caller can be told of a failure although the service has carried out the request. The local
  // database may then be behind, and the next download has to settle it without a second
  // completion.
  RunSyncLoop();
  const std::u16string team = MadeTeam(0);
  Joined(1);
  SignIn(0);
  Todo().CreateNote({NoteRec("note")}, team, u"", false);
  Settle();
  struct Case {
    const char16_t* text;
    standin::Fault::Kind kind;
    bool after_handler;
    int done_copies;
  };
  // With the error status the handler never runs, so there are 0 copies. With the dropped answer
  // it has run, so there is 1 copy although the caller hears false. With the doubled request it is
  // asked twice and must still leave 1.
  const Case cases[] = {
      {u"五百", standin::Fault::Kind::kStatus, false, 0},
      {u"答丢", standin::Fault::Kind::kDrop, true, 1},
      {u"两次", standin::Fault::Kind::kDuplicate, false, 1},
  };
  std::vector<std::u16string> items;
  // All items are made before the first fault is queued, and by the creator, so that only the
  // completions can be disturbed.
  for (const Case& c : cases) items.push_back(AssignedDailyItem(team, c.text));
  SignedInAndDownloaded(1, team);
  for (size_t n = 0; n < std::size(cases); ++n) {
    standin::Fault fault;
    fault.kind = cases[n].kind;
    fault.path = "/api/v1/team/todo_chunk/do";
    fault.after_handler = cases[n].after_handler;
    server().AddFault(fault);
    DoTodoItem(Rec(Text(cases[n].text)), {true, u"", team, items[n]}, false, GetTodayDate(), false);
    Settle();
    // A fault left over here would meet the next completion and spoil its expected count.
    server().ClearFaults();
  }
  const std::vector<std::string> told = Take();
  // The checks below use fixed positions: 0 is the note, 1 to 3 are the items, 4 to 6 the
  // completions. A different length has to stop the test before they are read.
  ASSERT_EQ(told.size(), 7u) << "the note, three items, three completions";
  // A result of 0 from this search means the line starts with the text. Only the failure is
  // checked, not the wording after it.
  EXPECT_EQ(told[4].rfind("五百 false", 0), 0u) << told[4];
  EXPECT_EQ(told[5].rfind("答丢 false", 0), 0u) << told[5];
  EXPECT_EQ(told[6], "两次 true 操作成功");
  // Both members download again before counting, because the one who completed the items may also
  // have missed an answer.
  for (int member : {1, 0}) {
    SignedInAndDownloaded(member, team);
    for (const Case& c : cases) {
      SCOPED_TRACE(Text(c.text) + " seen by " + std::to_string(member));
      EXPECT_EQ(DoneCopies(c.text), c.done_copies);
    }
  }
}

// A time-axis note made personal by its creator leaves the team for the
// other member too.
TEST_F(TeamListMembersTest, ANoteMadePersonalLeavesTheTeam) {
  RunSyncLoop();
  const std::u16string team = MadeTeam(0);
  Joined(1);
  SignIn(0);
  auto& time_axis = DecisionManagerForTeamTimeAxisNote::GetInstance();
  time_axis.CreateNote({NoteRec("note")}, team, u"", false);
  Settle();
  SignedInAndDownloaded(1, team);
  // Shows that the other member really had the note, so that the later count of 0 means it was
  // taken away.
  EXPECT_EQ(Rows("SELECT count(*) FROM team_timeaxis_notes WHERE delete_at=0"),
            std::vector<std::string>{"1"});
  SignIn(0);
  TeamTimeAxisNoteModifyToPrivateContent mine;
  mine.team_id = team;
  mine.remote_note_id = note_;
  mine.title = u"我的";
  mine.reversed = u"off";
  time_axis.ToPrivate({NoteRec("to private")}, mine);
  Settle();
  // Still in the creator's database, where the team note has become a personal one with the chosen
  // order.
  EXPECT_EQ(Rows("SELECT reversed FROM user_timeaxis_notes"), std::vector<std::string>{"off"});
  SignedInAndDownloaded(1, team);
  EXPECT_EQ(Rows("SELECT count(*) FROM team_timeaxis_notes WHERE delete_at=0"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Take(), (std::vector<std::string>{"note true 操作成功", "to private true 操作成功"}));
}

// A manager changes the team's items; demoted, the change is refused with the
// service's text, and a refused text stays as the member's draft.
TEST_F(TeamListMembersTest, ADemotedManagerIsRefused) {
  RunSyncLoop();
  const std::u16string team = MadeTeam(0);
  Joined(1);
  SignIn(0);
  Teams().JoinTeam({}, team_code_);  // brings the members here
  Settle();
  // Read from the local copy of the member list, so the join request above must have been settled
  // first.
  const std::u16string b = CrewOf(1);
  ASSERT_FALSE(b.empty());
  Teams().ModifyCrewRole({Rec("promote")}, {team, b, 1, u"team_member", u"team_manager"});
  Todo().CreateNote({NoteRec("note")}, team, u"", false);
  Settle();
  const std::u16string item = AssignedDailyItem(team, u"原文");
  // Both edits differ in their text alone, so the change of role is what separates the accepted
  // one from the refused one.
  const auto edit = [&](const char16_t* text) {
    TeamTodoItemModifyContentOnly change;
    change.team_id = team;
    change.remote_item_id = item;
    change.update_at = 9;
    change.new_value = std::u16string(
                           u"{\"version\":\"101\",\"content\":[{\"type\":0,"
                           u"\"text\":\"") +
                       text + u"\"}]}";
    return change;
  };
  SignedInAndDownloaded(1, team);
  Todo().ChunkModifyContent({Rec("as manager")}, edit(u"经理改"));
  Settle();
  SignIn(0);
  Teams().ModifyCrewRole({Rec("demote")}, {team, b, 2, u"team_manager", u"team_member"});
  Settle();
  SignedInAndDownloaded(1, team);
  Todo().ChunkModifyContent({Rec("as member")}, edit(u"成员改"));
  Settle();
  const std::vector<std::string> told = Take();
  // Only the last three results matter here; those of the promotion, the note and the item come
  // before them.
  EXPECT_EQ(std::vector<std::string>(told.end() - 3, told.end()),
            (std::vector<std::string>{"as manager true 操作成功", "demote true 操作成功",
                                      "as member false 权限不足"}));
  // Both columns come back joined in one string. The refused text must be in it together with the
  // last accepted one, so the member loses neither the draft nor the shared version.
  const auto row =
      Rows("SELECT body, original_content FROM team_todo_items WHERE remote_item_id='" +
           Text(item) + "'");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_NE(row[0].find("成员改"), std::string::npos) << "the draft stays here";
  EXPECT_NE(row[0].find("经理改"), std::string::npos) << "beside what the service holds";
}

}  // namespace
}  // namespace zettrapad::test
