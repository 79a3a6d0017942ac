// The import of a read set into a collection: the refusals, the personal
// roads (one transaction for all of it), and the team chain over recording
// managers, step by step.
#include <gtest/gtest.h>

#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/import_data/import_into_collection.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

class ImportHooks : public RecordingHooks {
 public:
  explicit ImportHooks(std::vector<std::string>* events)
      : RecordingHooks(events), events_(events) {}
  void RefreshAllWindows() override { events_->push_back("refresh"); }
  void SelectCollectionInWindows(const CollectionIdInfoType& c) override {
    events_->push_back("show " + CollectionText(c));
  }
  static std::string CollectionText(const CollectionIdInfoType& c) {
    if (c.is_team) {
      return Text(u"team:" + c.team_id + (c.is_team_node ? u"" : u"/" + c.team_folder_id));
    }
    return c.is_personal_node ? "all" : Text(u"folder:" + c.user_folder_id);
  }

 private:
  std::vector<std::string>* events_;
};

template <class Note>
Note NewNote(const std::u16string& id, const std::u16string& folder = u"") {
  Note note;
  note.local_note_id = id;
  note.local_folder_id = folder;
  note.user_id = kAccount;
  note.title = u"标题" + id;
  note.create_at = note.update_at = note.fold_at = note.local_sort = 10;
  note.visibility = u"on";
  note.privacy = u"off";
  note.single_show = u"off";
  if constexpr (requires { note.content; }) {
    note.content = u"c";
    note.local_at = 10;
  }
  if constexpr (requires { note.reversed; }) note.reversed = u"off";
  return note;
}

template <class Item>
Item NewItem(const std::u16string& id, const std::u16string& note) {
  Item item;
  item.local_item_id = id;
  item.local_note_id = note;
  item.user_id = kAccount;
  item.content = u"c";
  item.create_at = item.update_at = 10;
  return item;
}

UserFolderRecord NewFolder(const std::u16string& id, const std::u16string& parent = u"") {
  UserFolderRecord folder;
  folder.local_folder_id = id;
  folder.parent_local_folder_id = parent;
  folder.user_id = kAccount;
  folder.folder_name = u"文件夹" + id;
  folder.create_at = folder.fold_at = 10;
  folder.expand_onoff = u"on";
  return folder;
}

// Folders two deep and every kind, the to-do inbox among the items.
ExportDataSet EveryKind(bool with_folders) {
  ExportDataSet d;
  const std::u16string folder = with_folders ? u"sub" : u"";
  if (with_folders) {
    d.user_folders = {NewFolder(u"top"), NewFolder(u"sub", u"top")};
  }
  d.user_normal_notes = {NewNote<UserNormalNoteRecord>(u"nn", folder)};
  d.user_todo_notes = {NewNote<UserTodoNoteRecord>(u"tn", folder)};
  d.user_remind_notes = {NewNote<UserRemindNoteRecord>(u"rn")};
  d.user_timeaxis_notes = {NewNote<UserTimeAxisNoteRecord>(u"xn", folder)};
  d.user_todo_items = {NewItem<UserTodoItemRecord>(u"ti", u"tn"),
                       NewItem<UserTodoItemRecord>(u"inbox", u"")};
  d.user_remind_items = {NewItem<UserRemindItemRecord>(u"ri", u"rn")};
  d.user_timeaxis_items = {NewItem<UserTimeAxisItemRecord>(u"xi", u"xn")};
  return d;
}

CollectionIdInfoType Personal() {
  CollectionIdInfoType c;
  MakeAllNotesCollectionId(&c);
  return c;
}
CollectionIdInfoType PersonalFolder(const std::u16string& id) {
  FolderIdInfoType folder;
  MakeUserFolderIdInfo(id, &folder);
  CollectionIdInfoType c;
  FolderIdToCollectionId(folder, &c);
  return c;
}
CollectionIdInfoType Team(const std::u16string& team, const std::u16string& folder = u"") {
  CollectionIdInfoType c;
  if (folder.empty()) {
    MakeTeamCollectionId(team, &c);
    return c;
  }
  FolderIdInfoType f;
  MakeTeamFolderIdInfo(team, folder, &f);
  FolderIdToCollectionId(f, &c);
  return c;
}

class ImportCollectionTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ClearAll();
    SetDataWindowHooks(&import_hooks_);
  }
  // The fixture's tables and the one it leaves: the to-do items.
  static void ClearAll() {
    ClearTables();
    Exec("DELETE FROM user_todo_items");
  }
  void Import(const CollectionIdInfoType& target, const ExportDataSet& data) {
    const size_t before = events_.size();
    ImportIntoCollection(Recorder(), target, data);
    for (size_t i = before; i < events_.size(); ++i) {
      EXPECT_TRUE(events_[i].starts_with("team ")) << "reported inside the call: " << events_[i];
    }
    RunUi();
  }
  std::vector<std::string> Rows(const std::string& table, const std::string& columns) {
    return Raw("SELECT " + columns + " FROM " + table + " ORDER BY " + columns);
  }
  std::vector<std::string> Operations() {
    return Raw("SELECT operation || ' ' || operation_state FROM operations_v1 ORDER BY id");
  }
  size_t WrittenRows() {
    size_t n = 0;
    for (const char* table : {"user_folders", "user_normal_notes", "user_todo_notes",
                              "user_remind_notes", "user_timeaxis_notes", "user_todo_items",
                              "user_remind_items", "user_timeaxis_items", "operations_v1"}) {
      n += Raw(std::string("SELECT 1 FROM ") + table).size();
    }
    return n;
  }

  ImportHooks import_hooks_{&events_};
};

TEST_F(ImportCollectionTest, RefusedImportsWriteNothing) {
  ExportDataSet with_team = EveryKind(true);
  with_team.team_remind_items.resize(1);
  CollectionIdInfoType private_node;
  private_node.is_private_node = true;
  struct Case {
    const char* name;
    ExportDataSet data;
    CollectionIdInfoType target;
    bool guest;
  } cases[] = {{"a team record", with_team, Personal(), false},
               {"signed out", EveryKind(false), Personal(), true},
               {"the private notes, with folders", EveryKind(true), private_node, false},
               {"the private notes, without", EveryKind(false), private_node, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    SetGuest(c.guest);
    Import(c.target, c.data);
    SetGuest(false);
    EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "callback false 内部错误"}));
    EXPECT_EQ(WrittenRows(), 0u);
  }
}

TEST_F(ImportCollectionTest, PersonalWithFoldersWritesEveryKindWithItsLogRow) {
  Import(PersonalFolder(u"ignored"), EveryKind(true));
  EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "show all", "callback true 操作成功"}));
  EXPECT_EQ(Rows("user_folders", "local_folder_id || '<' || parent_local_folder_id"),
            (std::vector<std::string>{"sub<top", "top<"}));
  EXPECT_EQ(Rows("user_normal_notes", "local_folder_id"), std::vector<std::string>{"sub"});
  EXPECT_EQ(Rows("user_todo_items", "local_item_id || '>' || local_note_id"),
            (std::vector<std::string>{"inbox>", "ti>tn"}));
  EXPECT_EQ(Rows("user_timeaxis_items", "local_note_id"), std::vector<std::string>{"xn"});
  EXPECT_EQ(Operations(),
            (std::vector<std::string>{
                "user_folders_recursive_new wait_sync", "user_normal_datas_new wait_sync",
                "user_todo_datas_new wait_sync", "user_remind_datas_new wait_sync",
                "user_timeaxis_datas_new wait_sync"}));
}

TEST_F(ImportCollectionTest, PersonalWithoutFoldersGoesIntoTheChosenFolder) {
  StoreUserFolder(u"mine");
  struct Case {
    const char* name;
    CollectionIdInfoType target;
    std::string folder;
    std::vector<std::string> events;
  } cases[] = {
      {"a folder",
       PersonalFolder(u"mine"),
       "mine",
       {"refresh", "show folder:mine", "callback true 操作成功"}},
      {"all notes", Personal(), "", {"refresh", "show folder:", "callback true 操作成功"}},
      {"a folder gone", PersonalFolder(u"gone"), "-", {"refresh", "callback false 文件夹不存在"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll();
    StoreUserFolder(u"mine");
    events_.clear();
    Import(c.target, EveryKind(false));
    EXPECT_EQ(events_, c.events);
    const std::vector<std::string> none;
    const std::vector<std::string> folder = {c.folder};
    EXPECT_EQ(Rows("user_normal_notes", "local_folder_id"), c.folder == "-" ? none : folder);
    EXPECT_EQ(Rows("user_timeaxis_notes", "local_folder_id"), c.folder == "-" ? none : folder);
  }
  // Nothing at all: nothing written, still a success.
  ClearAll();
  events_.clear();
  Import(Personal(), ExportDataSet());
  EXPECT_EQ(events_,
            (std::vector<std::string>{"refresh", "show folder:", "callback true 操作成功"}));
  EXPECT_EQ(WrittenRows(), 0u);
}

TEST_F(ImportCollectionTest, AFailingWriteLeavesNothingOfTheImport) {
  for (bool with_folders : {true, false}) {
    SCOPED_TRACE(with_folders);
    ClearAll();
    events_.clear();
    FailOn("INSERT", "user_remind_notes");
    Import(Personal(), EveryKind(with_folders));
    Exec("DROP TRIGGER IF EXISTS temp.injected_failure");
    EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "callback false 写入数据失败"}));
    EXPECT_EQ(WrittenRows(), 0u);
    // The retry the window allows writes it once.
    events_.clear();
    Import(Personal(), EveryKind(with_folders));
    EXPECT_EQ(Rows("user_normal_notes", "local_note_id"), std::vector<std::string>{"nn"});
  }
}

class ImportTeamTest : public ImportCollectionTest {
 protected:
  void SetUp() override {
    ImportCollectionTest::SetUp();
    StoreTeam(u"T");
    StoreTeamFolder(u"T", u"tf");
  }
  std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    for (const std::string& e : events_) {
      if (e.starts_with("team ")) steps.push_back(e);
    }
    return steps;
  }
  template <class Entry>
  const TeamNotesOpsParam<Entry>& Sent(const std::string& operation) {
    return managers_.calls.Last<TeamNotesOpsParam<Entry>>(operation);
  }
  const std::vector<std::string> kChain = {"team normal NotesOpcs",   "team todo NotesOpcs",
                                           "team todo ChunksOpcs",    "team remind NotesOpcs",
                                           "team remind ChunksOpcs",  "team timeaxis NotesOpcs",
                                           "team timeaxis ChunksOpcs"};
};

TEST_F(ImportTeamTest, WithFoldersTheTreeGoesFirstThenSevenStepsThroughTheMaps) {
  ExportDataSet data = EveryKind(true);
  for (int i = 0; i < 150; ++i) {
    data.user_normal_notes.push_back(
        NewNote<UserNormalNoteRecord>(u"n" + nbase::Utf8ToWide(std::to_string(i)), u"top"));
  }
  data.user_remind_items[0].remind_desktop_popup = u"on";
  data.user_remind_items[0].remind_pattern = u"once";
  data.user_remind_items[0].remind_year = 2090;
  data.user_remind_items[0].remind_month = data.user_remind_items[0].remind_day = 1;
  data.user_timeaxis_items[0].remind_sms = u"on";
  data.user_timeaxis_items[0].remind_year = 2090;
  data.user_timeaxis_items[0].remind_month = data.user_timeaxis_items[0].remind_day = 1;
  data.user_todo_items[0].original_content = u"kept";
  Import(Team(u"T", u"tf"), data);
  std::vector<std::string> expected = {"team folder FoldersOpcs"};
  expected.insert(expected.end(), kChain.begin(), kChain.end());
  EXPECT_EQ(Steps(), expected);
  EXPECT_EQ(events_.back(), "callback true 操作成功");
  EXPECT_EQ(events_[events_.size() - 2], "show team:T");
  const auto& folders = managers_.calls.Last<TeamFoldersOpsParam>("team folder FoldersOpcs");
  ASSERT_EQ(folders.entries.size(), 2u);
  EXPECT_EQ(folders.entries[1].local_parent_folder_id, u"top");
  EXPECT_FALSE(folders.entries[1].has_parent);
  const auto& normal = Sent<TeamNormalNoteImportEntry>("team normal NotesOpcs");
  ASSERT_EQ(normal.entries.size(), 151u);
  EXPECT_EQ(normal.team_id, u"T");
  EXPECT_EQ(normal.entries[0].remote_folder_id, u"t-sub");
  EXPECT_EQ(normal.entries[150].remote_folder_id, u"t-top");
  const auto& todo_items = Sent<TeamTodoItemImportEntry>("team todo ChunksOpcs");
  EXPECT_EQ(todo_items.entries[0].remote_note_id, u"t-tn");
  EXPECT_EQ(todo_items.entries[1].remote_note_id, u"");
  EXPECT_EQ(todo_items.entries[0].original_content, u"kept");
  EXPECT_GT(todo_items.entries[0].original_content_save_at, 0);
  EXPECT_EQ(todo_items.entries[0].next_remind_at, 0);
  const auto& remind = Sent<TeamRemindItemImportEntry>("team remind ChunksOpcs");
  EXPECT_EQ(remind.entries[0].remote_note_id, u"t-rn");
  EXPECT_EQ(remind.entries[0].remind_user_ids, kAccount);
  EXPECT_GT(remind.entries[0].next_remind_at, GetCurrentSeconds());
  const auto& timeaxis = Sent<TeamTimeAxisItemImportEntry>("team timeaxis ChunksOpcs");
  EXPECT_EQ(timeaxis.entries[0].remind_user_ids, kAccount);
  EXPECT_EQ(timeaxis.entries[0].complete_at, MakeSecondsFromLocalTime(2090, 1, 1, 0, 0, 0));
  EXPECT_EQ(timeaxis.entries[0].next_remind_at, timeaxis.entries[0].complete_at);
  const auto& timeaxis_notes = Sent<TeamNoteImportEntry>("team timeaxis NotesOpcs");
  EXPECT_EQ(timeaxis_notes.entries[0].reversed, u"off");
  EXPECT_EQ(timeaxis_notes.entries[0].update_at, 10);
  EXPECT_EQ(WrittenRows(), 0u);  // nothing personal
}

TEST_F(ImportTeamTest, WithoutFoldersIntoTheTeamOrOneOfItsFolders) {
  struct Case {
    const char* name;
    CollectionIdInfoType target;
    std::u16string folder;
    std::vector<std::string> tail;
  } cases[] = {
      {"the team", Team(u"T"), u"", {"refresh", "show team:T/", "callback true 操作成功"}},
      {"a folder",
       Team(u"T", u"tf"),
       u"tf",
       {"refresh", "show team:T/tf", "callback true 操作成功"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    ExportDataSet data = EveryKind(false);
    data.user_remind_items[0].remind_sms = data.user_remind_items[0].remind_desktop_popup =
        data.user_remind_items[0].remind_mobile_popup = u"off";
    Import(c.target, data);
    EXPECT_EQ(Steps(), kChain);
    EXPECT_EQ(std::vector<std::string>(events_.end() - 3, events_.end()), c.tail);
    EXPECT_EQ(Sent<TeamNormalNoteImportEntry>("team normal NotesOpcs").entries[0].remote_folder_id,
              c.folder);
    const auto& remind = Sent<TeamRemindItemImportEntry>("team remind ChunksOpcs");
    EXPECT_EQ(remind.entries[0].remind_user_ids, u"");
    EXPECT_EQ(remind.entries[0].next_remind_at, 0);
  }
  // Nothing at all still runs the seven steps.
  events_.clear();
  Import(Team(u"T"), ExportDataSet());
  EXPECT_EQ(Steps(), kChain);
  EXPECT_TRUE(Sent<TeamTimeAxisItemImportEntry>("team timeaxis ChunksOpcs").entries.empty());
  events_.clear();
  Import(Team(u"T", u"gone"), EveryKind(false));
  EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "callback false 文件夹不存在"}));
}

TEST_F(ImportTeamTest, TheChainEndsAtTheFirstFailure) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::vector<std::string> steps;
    std::string outcome;
  } cases[] = {
      {"a step fails",
       [&] {
         managers_.calls.SetOutcome("team remind NotesOpcs", {false, u"团队已解散"});
       },
       {kChain.begin(), kChain.begin() + 4},
       "callback false 团队已解散"},
      {"a note missing from the answer",
       [&] { managers_.calls.left_out = {u"tn"}; },
       {kChain.begin(), kChain.begin() + 2},
       "callback false 内部错误"},
      {"another account signed in meanwhile",
       [&] {
         Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->account_id = u"other"; });
       },
       {kChain.begin(), kChain.begin() + 1},
       "callback false 操作失败"},
      {"signed out meanwhile",
       [&] { SetGuest(true); },
       {kChain.begin(), kChain.begin() + 1},
       "callback false 操作失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    ImportIntoCollection(Recorder(), Team(u"T"), EveryKind(false));
    c.arrange();
    RunUi();
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->account_id = kAccount; });
    SetGuest(false);
    managers_.calls.left_out.clear();
    managers_.calls.SetOutcome("team remind NotesOpcs", {});
    EXPECT_EQ(Steps(), c.steps);
    EXPECT_EQ(events_.back(), c.outcome);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "refresh"), 1);
  }
}

TEST_F(ImportTeamTest, WithoutManagersEveryRoadEndsInAnInternalError) {
  managers_.Unregister();
  Import(Team(u"T"), EveryKind(true));
  EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "callback false 内部错误"}));
  events_.clear();
  Import(Team(u"T"), EveryKind(false));
  EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "callback false 内部错误"}));
  managers_.Register();
}

}  // namespace
}  // namespace zettrapad::test
