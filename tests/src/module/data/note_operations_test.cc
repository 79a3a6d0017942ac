// The changes of a note of any kind: the dispatch by kind key, the change
// records handed to the managers, and the completion step between a manager's
// answer and the window's callback.
#include "src/module/data/note_data/note_operations.h"

#include <gtest/gtest.h>

#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "tests/src/module/data/account_fakes.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// Fixture with one stored note for each path under test: personal normal n1, team remind r1 and
// personal time axis t1. Manager calls, notices, window openings and callbacks all append to the
// inherited events_, so one comparison checks both what happened and in which order. Work posted
// to the UI runs only when a test calls RunUi.
class NoteOperationsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StoreTeam(u"T1");
    UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n1");
    // The stored values differ from those the tests send, so a change record that mixed up
    // previous and new values would show.
    normal.title = u"旧标题";
    normal.theme = u"theme3";
    normal.custom_theme = u"on";
    normal.custom_bg_color = 77;
    normal.custom_style = u"dark";
    normal.top_at = 55;
    // A tiny time stamp, so that a later update_at above 1 must have been made by the operation
    // and not copied from the row.
    normal.update_at = 1;
    ASSERT_TRUE(Db().InsertUserNormalNote(normal));
    TeamRemindNoteRecord remind = TeamRow(TeamRemindNoteTable(), u"T1", u"r1");
    remind.title = u"团队标题";
    // Starts hidden, so that showing the note is a real change from off to on.
    remind.visibility = u"off";
    ASSERT_TRUE(Db().InsertTeamRemindNote(remind));
    UserTimeAxisNoteRecord axis = UserRow(UserTimeAxisNoteTable(), u"t1");
    axis.reversed = u"off";
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(axis));
  }
  const NoteIdInfoType personal_ = UserId(u"normal_note", u"n1");
  // The caller's team id is stale: the records take the stored row's.
  const NoteIdInfoType team_ = TeamId(u"remind_note", u"stale", u"r1");
};

TEST_F(NoteOperationsTest, TheCallbackRunsAfterTheCallReturnedAndAfterTheNotices) {
  ModifyNoteTitle(personal_, u"新", Recorder());
  // A marker between the call and the queued work: what stands before it ran inside the call, what
  // stands after it was deferred. The manager is reached at once, the notice and the callback
  // later.
  events_.push_back("returned");
  RunUi();
  EXPECT_EQ(events_, (Events{"user normal ModifyTitle", "returned", "notify user:n1",
                             "callback true 操作成功"}));

  events_.clear();
  // A failure found before any manager is asked still answers through the queue, so a caller does
  // not get its callback while it is inside the call.
  ModifyNoteTitle(UserId(u"normal_note", u"missing"), u"x", Recorder());
  events_.push_back("returned");
  RunUi();
  EXPECT_EQ(events_, (Events{"returned", "callback false 获取便签数据失败"}));
}

TEST_F(NoteOperationsTest, AnUnknownKindReachesNoManager) {
  const NoteIdInfoType unknown = UserId(u"normal", u"n1");
  // The lambda is called on the spot, so the filled collection can be const.
  const CollectionIdInfoType team_collection = [] {
    CollectionIdInfoType c;
    MakeTeamCollectionId(u"T1", &c);
    return c;
  }();
  ModifyNoteTitle(unknown, u"x", Recorder("title"));
  ModifyNoteTheme(unknown, {}, Recorder("theme"));
  ModifyNotePrivacy(unknown, true, Recorder("privacy"));
  ModifyNoteVisibility(unknown, true, Recorder("visibility"));
  ModifyNoteTop(unknown, true, Recorder("top"));
  DeleteNoteOfAnyKind(unknown, true, Recorder("delete"));
  // Callbacks that return a note also get one on failure. The recorder prints it: empty for the
  // move, and an owner without a note id for the two creations, team:T1/ and user:.
  MoveTeamNoteToPrivate(TeamId(u"todo", u"T1", u"r1"), NoteRecorder("private"));
  CreateNoteInCollection(team_collection, u"timeaxis", false, true, NoteRecorder("create"));
  CreateDefaultNote(u"remind", {}, NoteRecorder("default"));
  // These three answer directly by return value, so they add nothing to events_.
  EXPECT_FALSE(SetNoteSingleShow(unknown, true));
  EXPECT_FALSE(SetNoteLocalSort(unknown, 5));
  EXPECT_FALSE(MoveNoteToLocalSortEdge(UserId(u"", u"n1"), true));
  RunUi();
  EXPECT_EQ(events_,
            (Events{"title false 内部错误", "theme false 内部错误", "privacy false 内部错误",
                    "visibility false 内部错误", "top false 内部错误", "delete false 内部错误",
                    "private false 内部错误 empty", "create false 内部错误 team:T1/",
                    "default false 内部错误 user:"}));
  // Columns come joined by a bar, so the first four characters hold the whole single_show value,
  // still off after the refused call.
  EXPECT_EQ(Raw("SELECT single_show, local_sort FROM user_normal_notes")[0].substr(0, 4), "off|");
}

// Checks the records the managers receive. Personal records carry the previous and new values as
// two info structs, most team records as old_value and new_value; the previous side comes from the
// stored row, since the caller passes only the new one.
TEST_F(NoteOperationsTest, ChangeRecordsCarryPreviousAndNewValues) {
  // No callbacks are given here: the outcome is judged from the recorded calls alone, and an empty
  // callback must be accepted.
  ModifyNoteTitle(personal_, u"新标题", {});
  // The fields are custom_theme, custom_bg_color, custom_style and theme, in that order.
  ModifyNoteTheme(personal_, {u"off", 5, u"white", u"theme9"}, {});
  ModifyNoteVisibility(personal_, false, {});
  ModifyNoteTop(personal_, false, {});
  ModifyNotePrivacy(personal_, true, {});
  DeleteNoteOfAnyKind(UserId(u"normal_note", u"gone"), true, {});
  ModifyNoteTitle(team_, u"新团队标题", {});
  ModifyNoteTheme(team_, {u"on", 6, u"black", u"theme1"}, {});
  ModifyNoteVisibility(team_, true, {});
  ModifyNoteTop(team_, true, {});
  DeleteNoteOfAnyKind(team_, false, {});
  RunUi();
  FakeCalls& calls = managers_.calls;

  // Records are looked up by operation name and read back as the type named in the template
  // argument, so both must fit the call that was recorded.
  const auto& title = calls.Last<UserNoteModifyTitleDetails>("user normal ModifyTitle");
  EXPECT_EQ(title.local_note_id, u"n1");
  EXPECT_EQ(title.pre_modify_info.title, u"旧标题");
  EXPECT_EQ(title.modify_info.title, u"新标题");
  EXPECT_GT(title.update_at, 1);
  const auto& theme = calls.Last<UserNoteModifyThemeDetails>("user normal ModifyTheme");
  EXPECT_EQ(theme.pre_modify_info.theme, u"theme3");
  EXPECT_EQ(theme.pre_modify_info.custom_bg_color, 77);
  EXPECT_EQ(theme.modify_info.custom_style, u"white");
  EXPECT_EQ(theme.modify_info.theme, u"theme9");
  const auto& visibility =
      calls.Last<UserNoteModifyVisibilityDetails>("user normal ModifyVisibility");
  // The fixture does not set this value; on is what a row has from the start.
  EXPECT_EQ(visibility.pre_modify_info.visibility, u"on");
  EXPECT_EQ(visibility.modify_info.visibility, u"off");
  const auto& top = calls.Last<UserNoteModifyTopDetails>("user normal ModifyTop");
  EXPECT_EQ(top.pre_modify_info.top_at, 55);
  // Pinning is stored as a time: 0 means not pinned, so unpinning turns 55 into 0, while pinning
  // the team note below gives a positive value.
  EXPECT_EQ(top.modify_info.top_at, 0);
  const auto& privacy = calls.Last<UserNoteModifyPrivacyDetails>("user normal ModifyPrivacy");
  EXPECT_EQ(privacy.pre_modify_info.privacy, u"off");
  EXPECT_EQ(privacy.modify_info.privacy, u"on");
  // A personal delete reads nothing: the manager answers for a missing note.
  EXPECT_EQ(calls.Last<UserNoteDeleteDetails>("user normal DeleteNote recycle").local_note_id,
            u"gone");

  const auto& team_title = calls.Last<TeamNoteModifyNameContent>("team remind ModifyTitle");
  // The call was made with the team id "stale"; T1 can only come from the stored row.
  EXPECT_EQ(team_title.team_id, u"T1");
  EXPECT_EQ(team_title.remote_note_id, u"r1");
  EXPECT_EQ(team_title.old_value, u"团队标题");
  EXPECT_EQ(team_title.new_value, u"新团队标题");
  EXPECT_EQ(calls.Last<TeamNoteModifyThemeContent>("team remind ModifyTheme").new_value.theme,
            u"theme1");
  const auto& team_visibility =
      calls.Last<TeamNoteModifyVisibilityContent>("team remind ModifyVisibility");
  EXPECT_EQ(team_visibility.old_value, u"off");
  EXPECT_EQ(team_visibility.new_value, u"on");
  EXPECT_GT(calls.Last<TeamNoteModifyTopContent>("team remind ModifyTop").new_value, 0);
  const auto& team_delete = calls.Last<TeamNoteDeleteContent>("team remind DeleteNote");
  EXPECT_EQ(team_delete.team_id, u"T1");
  // The time of deletion is filled in before the manager sees the record.
  EXPECT_GT(team_delete.delete_at, 0);
}

// A team note has no privacy, and a personal note cannot be moved out of a team: both end as an
// internal error. Deleting a team note needs its row for the record, so a missing one fails here,
// unlike the personal delete, which is passed on.
TEST_F(NoteOperationsTest, TeamPrivacyAndMissingTeamNotesStopBeforeAManager) {
  ModifyNotePrivacy(team_, true, Recorder("privacy"));
  DeleteNoteOfAnyKind(TeamId(u"remind_note", u"T1", u"missing"), true, Recorder("delete"));
  MoveTeamNoteToPrivate(personal_, NoteRecorder("private"));
  RunUi();
  EXPECT_EQ(events_, (Events{"privacy false 内部错误", "delete false 获取便签数据失败",
                             "private false 内部错误 empty"}));
}

// The collection in which a note is created decides three things: which manager is asked, which
// folder id it gets, and whether the note is private. Collections without a folder of their own
// give an empty folder id.
TEST_F(NoteOperationsTest, CreateChoosesFolderAndPrivacyByCollection) {
  // A collection, the manager operation expected for it, and the arguments that operation must
  // receive.
  struct Case {
    const char* name;
    CollectionIdInfoType collection;
    const char* operation;
    CreateArgs expected;
  };
  CollectionIdInfoType whole_team, team_default, team_folder, all, private_notes, user_default,
      user_folder;
  MakeTeamCollectionId(u"T1", &whole_team);
  // A folder id left on a whole-team collection must not be used: the first row expects an empty
  // folder.
  whole_team.team_folder_id = u"ignored";
  // The fields are the team flag, local folder id, team id and team folder id. With the last one
  // empty this means the team's default folder; the next line names folder F.
  FolderIdToCollectionId(FolderIdInfoType{true, {}, u"T1", {}}, &team_default);
  FolderIdToCollectionId(FolderIdInfoType{true, {}, u"T1", u"F"}, &team_folder);
  MakeAllNotesCollectionId(&all);
  // This flag is what makes the new note private; no other row of the table expects that.
  private_notes.is_private_node = true;
  FolderIdToCollectionId(FolderIdInfoType{false, {}, {}, {}}, &user_default);
  FolderIdToCollectionId(FolderIdInfoType{false, u"L", {}, {}}, &user_folder);
  const Case cases[] = {
      {"whole team", whole_team, "team normal CreateNote", {u"T1", u"", false, true}},
      {"team default folder", team_default, "team normal CreateNote", {u"T1", u"", false, true}},
      {"team folder", team_folder, "team normal CreateNote", {u"T1", u"F", false, true}},
      {"all personal notes", all, "user normal CreateNote", {u"", u"", false, true}},
      {"private notes", private_notes, "user normal CreateNote", {u"", u"", true, true}},
      {"personal default folder", user_default, "user normal CreateNote", {u"", u"", false, true}},
      {"personal folder", user_folder, "user normal CreateNote", {u"", u"L", false, true}},
  };
  for (const Case& c : cases) {
    CreateNoteInCollection(c.collection, u"normal_note", true, false, {});
    // Each row is run to its end and checked before the next, because several rows use the same
    // operation and Last returns its latest record.
    RunUi();
    const CreateArgs& got = managers_.calls.Last<CreateArgs>(c.operation);
    EXPECT_EQ(got.team_id, c.expected.team_id) << c.name;
    EXPECT_EQ(got.folder_id, c.expected.folder_id) << c.name;
    EXPECT_EQ(got.is_private, c.expected.is_private) << c.name;
    EXPECT_TRUE(got.single_show) << c.name;
  }
}

// After a manager reports success each operation does its own follow-up work: notices, opening or
// shaking a window, deleting backups. The callback comes last, so a window that gets it finds that
// work done.
TEST_F(NoteOperationsTest, CompletionStepsOfTheOperations) {
  // The new note exists when the manager reports it.
  UserNormalNoteRecord made = UserRow(UserNormalNoteTable(), u"new");
  // Being private, the new note would open locked. The create row therefore includes an unlocking
  // step and expects two notices for user:new before the window opens.
  made.privacy = u"on";
  ASSERT_TRUE(Db().InsertUserNormalNote(made));
  const NoteIdInfoType made_id = UserId(u"normal_note", u"new");
  // The fake answers with the id of the note stored above; the follow-up steps then notify, open
  // and shake that id.
  managers_.calls.SetOutcome("user normal CreateNote", {true, u"操作成功", made_id});
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);

  // One operation, started by call, and the complete list of events it must cause.
  struct Case {
    const char* name;
    std::function<void()> call;
    Events expected;
  };
  // Notices carry the id the caller gave: the delete row expects team:stale/r1, although the
  // manager's record has T1. The move row targets the folder n1 is already in, so no manager event
  // appears, but the note is still opened.
  const Case cases[] = {
      {"create: unlock, notify, open, shake",
       [&] { CreateNoteInCollection(all, u"normal_note", false, true, NoteRecorder()); },
       {"user normal CreateNote", "notify user:new", "notify user:new", "open user:new",
        "shake user:new", "callback true 操作成功 user:new"}},
      {"visible: open revealed and shake",
       [&] { ModifyNoteVisibility(personal_, true, Recorder()); },
       {"user normal ModifyVisibility", "notify user:n1", "open user:n1 reveal", "shake user:n1",
        "callback true 操作成功"}},
      {"hidden: notify only",
       [&] { ModifyNoteVisibility(personal_, false, Recorder()); },
       {"user normal ModifyVisibility", "notify user:n1", "callback true 操作成功"}},
      {"privacy: notify and open revealed",
       [&] { ModifyNotePrivacy(personal_, true, Recorder()); },
       {"user normal ModifyPrivacy", "notify user:n1", "open user:n1 reveal",
        "callback true 操作成功"}},
      {"theme: the note as a real note",
       [&] { ModifyNoteTheme(personal_, {}, Recorder()); },
       {"user normal ModifyTheme", "notify user:n1", "callback true 操作成功"}},
      {"delete: backups, then notify",
       [&] { DeleteNoteOfAnyKind(team_, true, Recorder()); },
       {"team remind DeleteNote recycle", "delete backups", "notify team:stale/r1",
        "callback true 操作成功"}},
      {"move into its own folder: nothing sent, still opened",
       [&] { MoveNoteToFolder(personal_, FolderIdInfoType{}, Recorder()); },
       {"notify user:n1", "open user:n1", "callback true 操作成功"}},
      {"default note with no callback",
       [&] { CreateDefaultNote(u"timeline_note", {}, {}); },
       {"user timeaxis CreateDefaultNote"}},
  };
  for (const Case& c : cases) {
    // Events are cleared for each row, so every expected list is complete: an extra notice or
    // opening fails the row just as a lacking one does.
    events_.clear();
    c.call();
    RunUi();
    EXPECT_EQ(events_, c.expected) << c.name;
  }
  EXPECT_FALSE(IsNoteLocked(made_id)) << "a new private note opens unlocked";

  // A failed operation does no follow-up work.
  managers_.calls.SetOutcome("user normal ModifyVisibility", {false, u"修改数据失败", {}});
  events_.clear();
  ModifyNoteVisibility(personal_, true, Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"user normal ModifyVisibility", "callback false 修改数据失败"}));
}

// With no manager registered an operation must still answer its caller, and leave one log line
// naming the operation that could not be carried out.
TEST_F(NoteOperationsTest, UnregisteredManagersRefuseAndLog) {
  managers_.Unregister();
  ModifyNoteTitle(personal_, u"x", Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"callback false 内部错误"}));
  // An assertion that stops the test, because the next line reads the first log entry.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("ModifyTitle"), std::string::npos) << log_[0];
}

// The second call fails before a manager is asked, yet its callback overtakes that of the first.
// This fits a success callback that is queued only once its notice has run, behind the failure
// that was already waiting.
TEST_F(NoteOperationsTest, TheReversedSwitchNotifiesBeforeTheCallback) {
  const NoteIdInfoType axis = UserId(u"timeline_note", u"t1");
  SetTimeAxisNoteReversed(axis, true, Recorder());
  SetTimeAxisNoteReversed(UserId(u"timeline_note", u"missing"), true, Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"user timeaxis ModifyReversed", "notify user:t1",
                             "callback false 获取便签数据失败", "callback true 操作成功"}));
  // The old value is taken from the stored row, which the fixture set to off.
  const auto& change = managers_.calls.Last<UserNoteFlagChange>("user timeaxis ModifyReversed");
  EXPECT_EQ(change.old_value, u"off");
  EXPECT_EQ(change.new_value, u"on");
}

// The look of a to-do list is no note's data: it goes to the settings of the user or of the team,
// depending on the list's owner.
TEST_F(NoteOperationsTest, AVirtualListsLookGoesToItsOwnersSettings) {
  FakeAccountUserManager user(&events_);
  FakeTeamExManager team(&events_);
  // The ports are picked by overload, one for each manager type, and point to the local fakes.
  RegisterDecisionManagerPort(&user);
  RegisterDecisionManagerPort(&team);
  VirtualNoteIdInfoType personal;
  MakeUserVirtualNoteIdInfo(u"todo_note", u"today", &personal);
  VirtualNoteIdInfoType shared;
  MakeTeamVirtualNoteIdInfo(u"todo_note", u"today", u"T1", &shared);
  const NoteAppearanceInfo look{u"on", 9, u"dark", u"theme4"};
  ModifyVirtualNoteTheme(personal, look, Recorder("personal"));
  ModifyVirtualNoteTheme(shared, look, Recorder("team"));
  // These fakes hold their answers until told, so both requests are pending here. The personal one
  // succeeds and the team one fails, which is why a single list notice is expected along with two
  // callbacks.
  user.calls_.AnswerAll(true, u"操作成功");
  team.calls_.AnswerAll(false, u"保存失败");
  RunUi();
  EXPECT_EQ(events_,
            (Events{"user ModifyVirtualNoteSettings", "team ModifyTodoSetting", "notify list empty",
                    "personal true 操作成功", "team false 保存失败"}));
  EXPECT_EQ(team.calls_.Last<TeamTodoSettingChangeParam>("team ModifyTodoSetting").setting.theme,
            u"theme4");
  // The fakes end with this function, so the ports must let go of them first or they would dangle.
  // The casts choose the overload, which a bare nullptr could not.
  RegisterDecisionManagerPort(static_cast<DecisionManagerForUserPort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamExPort*>(nullptr));
}

}  // namespace
}  // namespace zettrapad::test
