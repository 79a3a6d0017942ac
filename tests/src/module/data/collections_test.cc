// Collection nodes (validity, fallback, titles, expanded state), folder reads
// and folder changes, and the main window's panel layout.
#include <gtest/gtest.h>

#include "src/module/data/folder_data/collection_ids.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/folder_data/folder_operations.h"
#include "src/module/data/user_data/main_form_panel_layout.h"
#include "tests/src/module/data/account_fakes.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// Also records when every window is told to refresh.
class RefreshRecordingHooks : public RecordingHooks {
 public:
  // The base class and this class share one log, so a refresh shows up in order among the other
  // recorded events. The pointer is not owned, and the log must outlive the hooks.
  explicit RefreshRecordingHooks(std::vector<std::string>* events)
      : RecordingHooks(events), events_(events) {}
  void RefreshAllWindows() override { events_->push_back("refresh all"); }

 private:
  std::vector<std::string>* events_;
};

// Fixture with one small folder tree for the personal space and one for team T. Hooks and fakes
// write into one shared events_ log, so a test can compare the whole order of manager calls,
// refreshes and callbacks in a single vector.
class CollectionsTest : public DataTest {
 protected:
  // The base SetUp comes first because the statements below need the database it prepares. Tests
  // rely on the exact values stored here, such as the 'off' for the personal node and the numbers
  // that order the folders.
  void SetUp() override {
    DataTest::SetUp();
    Exec("DELETE FROM crews");
    Exec(
        "UPDATE personal SET default_folder_name='我的文件夹', default_folder_icon='p-icon', "
        "expand_onoff='off'");
    Exec(
        "UPDATE main_form_params SET left_modules_show='on', module_function_expand='on', "
        "module_collection_expand='on'");
    SetDataWindowHooks(&refresh_hooks_);
    RegisterDecisionManagerPort(&user_);
    // The overload is picked by the pointer's type, so the same call registers the user port and
    // the team port.
    RegisterDecisionManagerPort(&team_);
    // Personal: A (top) with A1 below it, B (top), D (deleted).
    StoreUserFolder(u"A", u"", 30);
    StoreUserFolder(u"A1", u"A", 20);
    StoreUserFolder(u"B", u"", 10);
    StoreUserFolder(u"D", u"", 5);
    // The row stays in the table and only its delete_at is set. This lets tests tell a deleted
    // folder (D) from an id that was never stored ("none").
    Exec("UPDATE user_folders SET delete_at=9 WHERE local_folder_id='D'");
    // Team T: X (top) with X1 below it, Y (top).
    StoreTeam(u"T");
    Exec("UPDATE teams SET my_team_role='team_member'");
    StoreTeamFolder(u"T", u"X", u"", 30);
    StoreTeamFolder(u"T", u"X1", u"X", 20);
    StoreTeamFolder(u"T", u"Y", u"", 10);
  }
  // The fakes are members of this fixture and are destroyed after TearDown, so they are
  // unregistered here before their pointers can go stale. The casts are needed because a bare
  // nullptr would not tell the compiler which overload is meant.
  void TearDown() override {
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserPort*>(nullptr));
    RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamExPort*>(nullptr));
    DataTest::TearDown();
  }

  // Runs the queued UI work first, then takes the log and leaves it empty. Each call therefore
  // returns just the events since the previous one, and a test can check one step at a time.
  Events Drain() {
    RunUi();
    Events out;
    out.swap(events_);
    return out;
  }

  // An empty id stands for the default folder, which is why tests pass u"" here and to TeamFolder.
  static FolderIdInfoType UserFolder(const std::u16string& id) {
    FolderIdInfoType folder;
    MakeUserFolderIdInfo(id, &folder);
    return folder;
  }
  static FolderIdInfoType TeamFolder(const std::u16string& team, const std::u16string& id) {
    FolderIdInfoType folder;
    MakeTeamFolderIdInfo(team, id, &folder);
    return folder;
  }
  // Turns a folder id into the collection node for that folder, so tests can name folder nodes
  // through UserFolder and TeamFolder.
  static CollectionIdInfoType Of(const FolderIdInfoType& folder) {
    CollectionIdInfoType collection;
    FolderIdToCollectionId(folder, &collection);
    return collection;
  }
  // Joins the ids with spaces in the order given, so one string checks both content and order. A
  // team's default folder has an empty remote id and prints as "T/", while the personal one prints
  // as "root".
  static std::string Ids(const std::vector<FolderIdInfoType>& folders) {
    std::string text;
    for (const FolderIdInfoType& folder : folders) {
      text += (text.empty() ? "" : " ") +
              Text(folder.is_team
                       ? folder.team_id + u"/" + folder.remote_folder_id
                       : (folder.local_folder_id.empty() ? u"root" : folder.local_folder_id));
    }
    return text;
  }

  // These members keep the address of events_, which belongs to a base class. Base members are
  // built before and destroyed after these, so the address holds for their whole life.
  RefreshRecordingHooks refresh_hooks_{&events_};
  FakeAccountUserManager user_{&events_};
  FakeTeamExManager team_{&events_};
};

// One row of the validity table. A null title also means that GetCollectionTitle must return
// false.
struct CollectionCase {
  const char* name;
  CollectionIdInfoType collection;
  bool valid;
  const char* title;  // nullptr: no title
};

// Covers the seven kinds that resolve, then ids that are deleted, never stored or in an unknown
// team. Validity and title must agree: an id that is not valid gives no title either.
TEST_F(CollectionsTest, SevenKindsAreValidWhileWhatTheyNameExists) {
  CollectionIdInfoType personal, private_node, root, team, team_root, gone_team;
  MakeAllNotesCollectionId(&personal);
  MakePrivateCollectionId(&private_node);
  MakeUserRootCollectionId(&root);
  MakeTeamCollectionId(u"T", &team);
  MakeTeamRootCollectionId(u"T", &team_root);
  MakeTeamCollectionId(u"gone", &gone_team);
  const CollectionCase cases[] = {
      {"personal node", personal, true, "个人"},
      {"private node", private_node, true, "私密"},
      {"personal default folder", root, true, "我的文件夹"},
      {"personal folder", Of(UserFolder(u"A1")), true, "文件夹A1"},
      {"deleted personal folder", Of(UserFolder(u"D")), false, nullptr},
      {"missing personal folder", Of(UserFolder(u"none")), false, nullptr},
      {"team node", team, true, "团队T"},
      {"team default folder", team_root, true, "默认T"},
      {"team folder", Of(TeamFolder(u"T", u"X1")), true, "团队文件夹X1"},
      {"missing team folder", Of(TeamFolder(u"T", u"none")), false, nullptr},
      {"gone team", gone_team, false, nullptr},
  };
  for (const CollectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsCollectionIdValid(c.collection), c.valid);
    // The marker shows whether a failed lookup wrote to its output, which must keep its old value.
    std::u16string title = u"untouched";
    EXPECT_EQ(GetCollectionTitle(c.collection, &title), c.title != nullptr);
    EXPECT_EQ(Text(title), c.title != nullptr ? c.title : "untouched");
  }
}

// The fallback goes one step at a time: a missing folder gives its team node, and a missing team
// gives the personal node. A collection that still exists comes back unchanged.
TEST_F(CollectionsTest, TeamCollectionsFallBack) {
  CollectionIdInfoType out, team_node, personal;
  MakeTeamCollectionId(u"T", &team_node);
  MakeAllNotesCollectionId(&personal);

  FallbackTeamCollectionId(Of(TeamFolder(u"T", u"none")), &out);
  EXPECT_TRUE(IsSameCollectionId(out, team_node)) << "a gone folder falls back to its team";
  FallbackTeamCollectionId(Of(TeamFolder(u"T", u"X")), &out);
  EXPECT_TRUE(IsSameCollectionId(out, Of(TeamFolder(u"T", u"X"))));
  FallbackTeamCollectionId(Of(TeamFolder(u"gone", u"X")), &out);
  EXPECT_TRUE(IsSameCollectionId(out, personal)) << "a gone team falls back to the personal node";

  // For a guest, team T still has its rows, yet its node, default folder and folder X all count as
  // invalid and fall back to the personal node.
  SetGuest(true);
  for (const CollectionIdInfoType& collection :
       {team_node, Of(TeamFolder(u"T", u"")), Of(TeamFolder(u"T", u"X"))}) {
    FallbackTeamCollectionId(collection, &out);
    EXPECT_TRUE(IsSameCollectionId(out, personal));
    EXPECT_FALSE(IsCollectionIdValid(collection));
  }
  // Guest state affects team collections only; personal ones stay valid.
  EXPECT_TRUE(IsCollectionIdValid(Of(UserFolder(u"A"))));
  EXPECT_TRUE(IsCollectionIdValid(personal));
}

TEST_F(CollectionsTest, PureIdHelpers) {
  CollectionIdInfoType a, b;
  MakeTeamCollectionId(u"T", &a);
  MakeTeamRootCollectionId(u"T", &b);
  // Both ids name team T, but the team node and the team's default folder are different
  // collections.
  EXPECT_FALSE(IsSameCollectionId(a, b));
  // Ids are compared whole, so one that is a prefix of the other is not a match.
  EXPECT_FALSE(IsSameCollectionId(Of(UserFolder(u"ab")), Of(UserFolder(u"abc"))));

  FolderIdInfoType folder = UserFolder(u"untouched");
  MakePrivateCollectionId(&a);
  // The private node has no folder behind it, so the conversion returns false and must leave the
  // output as it was.
  EXPECT_FALSE(CollectionIdToFolderId(a, &folder));
  EXPECT_EQ(folder.local_folder_id, u"untouched");
  EXPECT_TRUE(IsPrivateCollectionId(a));
  EXPECT_FALSE(IsFolderCollectionId(a));
  ASSERT_TRUE(CollectionIdToFolderId(b, &folder));
  EXPECT_TRUE(folder.is_team);
  EXPECT_TRUE(IsDefaultFolderId(folder));
  EXPECT_TRUE(IsFolderCollectionId(b));

  std::u16string team_id;
  EXPECT_TRUE(GetCollectionTeamId(b, &team_id));
  EXPECT_EQ(team_id, u"T");
  // Here a is the private node, which belongs to no team.
  EXPECT_FALSE(GetCollectionTeamId(a, &team_id));

  CollectionChoiceInfo choice;
  MakeAllCollectionsChoice(&choice);
  EXPECT_TRUE(choice.is_all);
  // The "all" choice is carried by is_all alone; the collection inside it must not look like one
  // of the real nodes.
  EXPECT_FALSE(choice.collection.is_team || choice.collection.is_personal_node ||
               choice.collection.is_private_node);
}

TEST_F(CollectionsTest, ExpandedState) {
  CollectionIdInfoType personal, private_node, team;
  MakeAllNotesCollectionId(&personal);
  MakePrivateCollectionId(&private_node);
  MakeTeamCollectionId(u"T", &team);
  // Only the team node is collapsed here; SetUp has already collapsed the personal one. The checks
  // below then separate nodes with stored state from those that are expanded whatever the rows
  // say.
  Exec("UPDATE teams SET expand_onoff='off'");
  EXPECT_FALSE(IsCollectionExpanded(personal));
  EXPECT_FALSE(IsCollectionExpanded(team));
  EXPECT_TRUE(IsCollectionExpanded(private_node));
  EXPECT_TRUE(IsCollectionExpanded(Of(UserFolder(u""))));
  EXPECT_TRUE(IsCollectionExpanded(Of(TeamFolder(u"T", u""))));
  EXPECT_TRUE(IsCollectionExpanded(Of(UserFolder(u"A"))));
  EXPECT_FALSE(IsCollectionExpanded(Of(TeamFolder(u"T", u"X"))));
  EXPECT_TRUE(IsCollectionExpanded(Of(UserFolder(u"D")))) << "a missing folder counts as expanded";

  // Default folders and the private node store nothing; folders go to their
  // manager, the nodes to the user's and the team's.
  SetCollectionExpanded(private_node, false);
  SetCollectionExpanded(Of(UserFolder(u"")), false);
  SetCollectionExpanded(Of(TeamFolder(u"T", u"")), false);
  // An empty log proves that the three calls above reached no manager and refreshed nothing.
  EXPECT_EQ(Drain(), Events{});
  SetCollectionExpanded(Of(UserFolder(u"A")), false);
  SetCollectionExpanded(Of(TeamFolder(u"T", u"X")), true);
  SetCollectionExpanded(personal, true);
  SetCollectionExpanded(team, true);
  EXPECT_EQ(Drain(), (Events{"user folder SetFolderExpand", "team folder SetFolderExpand",
                             "user SetPersonalExpand", "team SetTeamExpand"}));
  // The request carries both the old and the new state. Folder A was stored as "on", so collapsing
  // it sends "on" as the previous value and "off" as the new one.
  const auto& user = managers_.calls.Last<UserFolderExpandDetails>("user folder SetFolderExpand");
  EXPECT_EQ(user.local_folder_id, u"A");
  EXPECT_EQ(user.pre_modify_info.expand_onoff, u"on");
  EXPECT_EQ(user.modify_info.expand_onoff, u"off");
  const auto& team_param =
      managers_.calls.Last<TeamFolderExpandParam>("team folder SetFolderExpand");
  // Team folder X starts collapsed, so this is the opposite change, from "off" to "on".
  EXPECT_EQ(team_param.previous_expand_onoff, u"off");
  EXPECT_EQ(team_param.expand_onoff, u"on");
}

TEST_F(CollectionsTest, FolderReads) {
  FolderBriefInfo brief;
  ASSERT_TRUE(GetFolderBrief(UserFolder(u""), &brief));
  EXPECT_EQ(brief.folder_icon, u"p-icon");
  // SetUp stores expand_onoff='off' in the personal row, but that is the state of the personal
  // node. The default folder takes its name and icon from the same row and still reads as "on".
  EXPECT_EQ(brief.expand_onoff, u"on");
  EXPECT_FALSE(GetFolderBrief(TeamFolder(u"gone", u""), &brief));

  EXPECT_TRUE(FolderExists(UserFolder(u"")));
  EXPECT_TRUE(FolderExists(TeamFolder(u"T", u"")));
  // A default folder has no folder row of its own and exists as long as its team does.
  EXPECT_FALSE(FolderExists(TeamFolder(u"gone", u"")));
  EXPECT_FALSE(FolderExists(UserFolder(u"D")));

  bool flag = false;
  // The return value says whether the question applies, and the flag holds the answer. The default
  // folder is neither top-level nor a sub-folder, so the call returns false.
  EXPECT_FALSE(IsTopFolder(UserFolder(u""), &flag));
  ASSERT_TRUE(IsTopFolder(UserFolder(u"A"), &flag));
  EXPECT_TRUE(flag);
  ASSERT_TRUE(IsTopFolder(TeamFolder(u"T", u"X1"), &flag));
  EXPECT_FALSE(flag);

  std::vector<FolderIdInfoType> ids;
  CollectionIdInfoType node;
  MakeAllNotesCollectionId(&node);
  ASSERT_TRUE(GetCollectionFolderIds(node, &ids));
  // The default folder comes first, then the top-level folders with the larger number first, then
  // the sub-folders. A1 (20) therefore follows B (10), although its number is larger and its
  // parent is A.
  EXPECT_EQ(Ids(ids), "root A B A1");
  MakeTeamCollectionId(u"T", &node);
  ASSERT_TRUE(GetCollectionFolderIds(node, &ids));
  EXPECT_EQ(Ids(ids), "T/ T/X T/Y T/X1");
  MakeTeamCollectionId(u"empty", &node);
  ASSERT_TRUE(GetCollectionFolderIds(node, &ids));
  // No team "empty" is stored, yet the call succeeds and lists the default folder's id. Callers
  // that need a real folder have to check that separately.
  EXPECT_EQ(Ids(ids), "empty/");
  ASSERT_TRUE(GetCollectionFolderIds(Of(TeamFolder(u"T", u"X")), &ids));
  // A folder collection lists the folder itself and then its sub-folders.
  EXPECT_EQ(Ids(ids), "T/X T/X1");
  MakePrivateCollectionId(&node);
  ASSERT_TRUE(GetCollectionFolderIds(node, &ids));
  // The private node succeeds with an empty list, which also shows that the output is replaced and
  // not appended to.
  EXPECT_EQ(Ids(ids), "");

  std::vector<TargetFolderInfo> targets;
  EXPECT_FALSE(GetSubFolderMoveTargets(UserFolder(u"A"), &targets)) << "a top-level folder";
  ASSERT_TRUE(GetSubFolderMoveTargets(UserFolder(u"A1"), &targets));
  // For A1 the candidates shrink to B: A is its parent, D is deleted, and A1 is not top-level
  // itself.
  ASSERT_EQ(targets.size(), 1u) << "never the current parent, never a deleted folder";
  EXPECT_EQ(targets[0].folder.local_folder_id, u"B");
  EXPECT_EQ(targets[0].folder_name, u"文件夹B");
  ASSERT_TRUE(GetSubFolderMoveTargets(TeamFolder(u"T", u"X1"), &targets));
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].folder.remote_folder_id, u"Y");
  EXPECT_EQ(targets[0].folder.team_id, u"T");
}

// A path is the title of the space, then the parent folder if there is one, then the folder,
// joined by "-". A1 below A thus gives three parts, and a top-level or default folder gives two.
TEST_F(CollectionsTest, PathTexts) {
  const std::pair<FolderIdInfoType, const char*> cases[] = {
      {UserFolder(u""), "个人-我的文件夹"},
      {UserFolder(u"A"), "个人-文件夹A"},
      {UserFolder(u"A1"), "个人-文件夹A-文件夹A1"},
      {TeamFolder(u"T", u""), "团队T-默认T"},
      {TeamFolder(u"T", u"X1"), "团队T-团队文件夹X-团队文件夹X1"},
  };
  for (const auto& [folder, expected] : cases) {
    std::u16string text;
    ASSERT_TRUE(GetFolderPathText(folder, &text)) << expected;
    EXPECT_EQ(Text(text), expected);
  }
  std::u16string text = u"untouched";
  EXPECT_FALSE(GetFolderPathText(UserFolder(u"D"), &text));
  EXPECT_FALSE(GetFolderPathText(TeamFolder(u"gone", u""), &text));
  EXPECT_EQ(text, u"untouched");
}

TEST_F(CollectionsTest, CollectionsDataKeepsTeamsOutWhileLoggedOut) {
  CollectionsData data;
  ASSERT_TRUE(LoadCollectionsData(&data));
  EXPECT_EQ(data.default_folder_name, u"我的文件夹");
  // The three are A, A1 and B. Deleted D is left out, and the default folder is reported in its
  // own field instead of in this list.
  ASSERT_EQ(data.folders.size(), 3u);
  EXPECT_EQ(data.folders[0].folder_id, u"A");
  ASSERT_EQ(data.teams.size(), 1u);
  EXPECT_EQ(data.teams[0].default_folder_name, u"默认T");
  EXPECT_EQ(data.teams[0].folders.size(), 3u);

  // The team rows are still stored, but a guest gets no teams. Loading into the same object also
  // shows that the team from the first load is dropped.
  SetGuest(true);
  ASSERT_TRUE(LoadCollectionsData(&data));
  EXPECT_EQ(data.folders.size(), 3u);
  EXPECT_TRUE(data.teams.empty());

  // With the table unreadable the load fails as a whole, and the caller keeps the data it already
  // had.
  BreakTable("user_folders");
  data.default_folder_name = u"untouched";
  EXPECT_FALSE(LoadCollectionsData(&data));
  EXPECT_EQ(data.default_folder_name, u"untouched");
}

// A1 and X1 are already sub-folders, so a folder inside them would be a third level and is
// refused. A parent that is not stored fails with a different message.
TEST_F(CollectionsTest, CreateFolderKeepsTwoLevels) {
  FolderData::CreateFolder(UserFolder(u"A1"), u"新", Recorder());
  FolderData::CreateFolder(TeamFolder(u"T", u"X1"), u"新", Recorder());
  FolderData::CreateFolder(UserFolder(u"none"), u"新", Recorder());
  // This must run before Drain, which delivers the queued callbacks. Callers can rely on the
  // callback coming after CreateFolder has returned.
  EXPECT_TRUE(events_.empty()) << "nothing is answered inside the call";
  EXPECT_EQ(Drain(), (Events{"callback false 内部错误", "callback false 内部错误",
                             "callback false 获取父文件夹数据失败"}));

  // The name holds a quote and SQL text and must reach the manager character for character, as
  // checked below.
  FolderData::CreateFolder(UserFolder(u"A"), u"新'); DROP TABLE user_folders; --", Recorder());
  FolderData::CreateFolder(TeamFolder(u"T", u""), u"团", Recorder());
  EXPECT_EQ(Drain(), (Events{"user folder CreateFolder", "team folder CreateFolder", "refresh all",
                             "refresh all", "callback true 操作成功", "callback true 操作成功"}));
  const auto& user = managers_.calls.Last<UserFolderNewDetails>("user folder CreateFolder");
  // A personal folder gets its id before the manager is called, while a team folder is sent with
  // an empty remote id.
  EXPECT_EQ(user.local_folder_id.size(), 36u);
  EXPECT_EQ(user.parent_local_folder_id, u"A");
  EXPECT_EQ(user.folder_name, u"新'); DROP TABLE user_folders; --");
  EXPECT_EQ(user.create_at, user.fold_at);
  EXPECT_EQ(user.expand_onoff, u"on");
  const auto& team = managers_.calls.Last<TeamFolderNewParam>("team folder CreateFolder");
  EXPECT_EQ(team.team_id, u"T");
  EXPECT_TRUE(team.remote_folder_id.empty());
  // The default folder as parent is sent as an empty parent id, the same form top-level folders
  // are stored with.
  EXPECT_TRUE(team.parent_remote_folder_id.empty());

  managers_.calls.SetOutcome("user folder CreateFolder", {false, u"创建文件夹失败", {}, {}});
  FolderData::CreateFolder(UserFolder(u""), u"新", Recorder());
  EXPECT_EQ(Drain(), (Events{"user folder CreateFolder", "callback false 创建文件夹失败"}))
      << "a failure refreshes nothing";
}

// A default folder's name is a setting of the user or the team, so its rename goes to those
// managers and not to the folder managers.
TEST_F(CollectionsTest, RenameGoesToTheDefaultFolderRenamesForDefaultFolders) {
  FolderData::RenameFolder(UserFolder(u""), u"新根", Recorder());
  FolderData::RenameFolder(TeamFolder(u"T", u""), u"新团根", Recorder());
  FolderData::RenameFolder(UserFolder(u"A"), u"新A", Recorder());
  FolderData::RenameFolder(TeamFolder(u"T", u"X"), u"新X", Recorder());
  FolderData::RenameFolder(UserFolder(u"D"), u"新D", Recorder());
  // The user and team fakes hold their answers until AnswerAll, while the folder managers answer
  // within this first Drain. It collects nine events, and the second one, after the answers, adds
  // the last four.
  Events events = Drain();
  user_.calls_.AnswerAll(true, u"操作成功");
  team_.calls_.AnswerAll(true, u"操作成功");
  for (const std::string& event : Drain()) events.push_back(event);
  EXPECT_EQ(
      events,
      (Events{"user ModifyDefaultFolderSetting", "team ModifyDefaultFolderSetting",
              "user folder RenameFolder", "team folder RenameFolder", "refresh all", "refresh all",
              "callback true 操作成功", "callback true 操作成功", "callback false 获取数据失败",
              // The default-folder renames answer when their managers do.
              "refresh all", "refresh all", "callback true 操作成功", "callback true 操作成功"}));
  // A rename sends the stored name along with the new one.
  const auto& user = managers_.calls.Last<UserFolderRenameDetails>("user folder RenameFolder");
  EXPECT_EQ(user.pre_modify_info.folder_name, u"文件夹A");
  EXPECT_EQ(user.modify_info.folder_name, u"新A");
  const auto& team = managers_.calls.Last<TeamFolderRenameParam>("team folder RenameFolder");
  EXPECT_EQ(team.previous_folder_name, u"团队文件夹X");
  EXPECT_EQ(team.folder_name, u"新X");
}

// When the folder is already gone the wanted state is reached, so the call reports success. The
// windows are still refreshed, but no manager event may appear.
TEST_F(CollectionsTest, RemovingAFolderThatIsGoneSucceedsWithoutTheManager) {
  FolderData::DeleteFolder(UserFolder(u"D"), Recorder("delete"));
  FolderData::DissolveFolder(TeamFolder(u"T", u"none"), Recorder("dissolve"));
  EXPECT_EQ(Drain(), (Events{"refresh all", "refresh all", "delete true 操作成功",
                             "dissolve true 操作成功"}));

  // Delete and dissolve now swap spaces compared with the calls above, so each operation is tried
  // on both personal and team folders.
  FolderData::DeleteFolder(TeamFolder(u"T", u"X"), Recorder("delete"));
  FolderData::DissolveFolder(UserFolder(u"A"), Recorder("dissolve"));
  EXPECT_EQ(Drain(), (Events{"team folder DeleteFolder", "user folder DisbandFolder", "refresh all",
                             "refresh all", "delete true 操作成功", "dissolve true 操作成功"}));
  EXPECT_EQ(
      managers_.calls.Last<TeamFolderRemoveParam>("team folder DeleteFolder").remote_folder_id,
      u"X");
  EXPECT_EQ(
      managers_.calls.Last<UserFolderDisbandDetails>("user folder DisbandFolder").local_folder_id,
      u"A");

  // A default folder exists but is no folder to remove.
  FolderData::DeleteFolder(UserFolder(u""), Recorder("delete"));
  FolderData::DissolveFolder(TeamFolder(u"T", u""), Recorder("dissolve"));
  EXPECT_EQ(Drain(), (Events{"delete false 内部错误", "dissolve false 内部错误"}));
}

TEST_F(CollectionsTest, MoveTakesASubFolderToATopFolderOfItsSpace) {
  // Z is a valid top-level target in its own team, so the move of X1 into it can be refused only
  // because the teams differ.
  StoreTeam(u"U");
  StoreTeamFolder(u"U", u"Z", u"", 5);
  const std::pair<FolderIdInfoType, FolderIdInfoType> refused[] = {
      {UserFolder(u"A"), UserFolder(u"B")},               // a top-level folder
      {UserFolder(u"B"), UserFolder(u"A1")},              // into a sub-folder (B is top too)
      {UserFolder(u"A1"), TeamFolder(u"T", u"Y")},        // personal into a team
      {UserFolder(u"A1"), UserFolder(u"")},               // to the root
      {TeamFolder(u"T", u"X1"), TeamFolder(u"U", u"Z")},  // into another team
      {TeamFolder(u"T", u"X1"), UserFolder(u"B")},        // team into personal
  };
  for (const auto& [folder, target] : refused) FolderData::MoveFolder(folder, target, Recorder());
  // The parentheses select the count constructor: six refused moves give six equal entries. No
  // manager call may appear among them.
  EXPECT_EQ(Drain(), Events(std::size(refused), "callback false 内部错误"));

  FolderData::MoveFolder(UserFolder(u"A1"), UserFolder(u"none"), Recorder());
  // A target that cannot be found has its own message, unlike a target that exists but is not
  // allowed.
  EXPECT_EQ(Drain(), Events{"callback false 获取数据失败"});

  FolderData::MoveFolder(UserFolder(u"A1"), UserFolder(u"B"), Recorder());
  FolderData::MoveFolder(TeamFolder(u"T", u"X1"), TeamFolder(u"T", u"Y"), Recorder());
  EXPECT_EQ(Drain(), (Events{"user folder MoveFolder", "team folder MoveFolder", "refresh all",
                             "refresh all", "callback true 操作成功", "callback true 操作成功"}));
  const auto& user = managers_.calls.Last<UserFolderMoveDetails>("user folder MoveFolder");
  EXPECT_EQ(user.local_folder_id, u"A1");
  // The old parent is folder A, not the top level of the personal space, so is_in_user is false
  // and the folder id is filled in.
  EXPECT_FALSE(user.pre_modify_info.is_in_user);
  EXPECT_EQ(user.pre_modify_info.local_folder_id, u"A");
  EXPECT_EQ(user.modify_info.local_folder_id, u"B");
  EXPECT_EQ(user.modify_info.folder_name, u"文件夹B");
  EXPECT_LE(user.fold_at, user.update_at);
  const auto& team = managers_.calls.Last<TeamFolderMoveParam>("team folder MoveFolder");
  EXPECT_EQ(team.previous_end.folder_id, u"X");
  EXPECT_EQ(team.new_end.folder_id, u"Y");
  // The 10 is the value Y was stored with in SetUp, so the request describes the target as it is
  // in the database.
  EXPECT_EQ(team.new_end.fold_at, 10);
}

// Without a manager to call, the operation must still answer its callback with false, so a waiting
// caller is not left without a result.
TEST_F(CollectionsTest, UnregisteredTeamFolderManagerRefuses) {
  RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamFolderPort*>(nullptr));
  FolderData::RenameFolder(TeamFolder(u"T", u"X"), u"新X", Recorder());
  EXPECT_EQ(Drain(), Events{"callback false 内部错误"});
}

TEST_F(CollectionsTest, PanelLayout) {
  MainFormPanelLayout layout;
  ASSERT_TRUE(LoadMainFormPanelLayout(&layout));
  // SetUp turned on the left modules and both expand settings, which gives the full width of 480.
  EXPECT_EQ(GetMainFormLeftWidth(layout), 480);
  Exec("UPDATE main_form_params SET module_function_expand='off', module_collection_expand='off'");
  ASSERT_TRUE(LoadMainFormPanelLayout(&layout));
  // With both parts collapsed the left side shrinks from 480 to 230 but stays visible.
  EXPECT_EQ(GetMainFormLeftWidth(layout), 230);
  EXPECT_EQ(layout.content_min_width, 460);
  EXPECT_EQ(layout.min_height, 600);
  Exec("UPDATE main_form_params SET left_modules_show='off'");
  ASSERT_TRUE(LoadMainFormPanelLayout(&layout));
  // Hiding the left modules overrides the collapsed width and gives 0 instead of 230.
  EXPECT_EQ(GetMainFormLeftWidth(layout), 0);

  // An unreadable row answers false and leaves the layout the window holds.
  BreakTable("main_form_params");
  MainFormPanelLayout kept;
  kept.note_list_width = 7;
  EXPECT_FALSE(LoadMainFormPanelLayout(&kept));
  EXPECT_EQ(kept.note_list_width, 7);
  // The row was last set to 'off', so a value that is still true shows that nothing from it
  // reached the layout.
  EXPECT_TRUE(kept.left_modules_show);
}

}  // namespace
}  // namespace zettrapad::test
