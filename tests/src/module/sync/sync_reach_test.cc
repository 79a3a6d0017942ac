// Every change made here reaches the service or the user hears it did not:
// to-do notes imported with inbox items, new inbox items, an export of all
// personal notes imported into a folder, and a change that cannot be
// prepared, which the next sign-in's rebuild sends again.
#include <filesystem>

#include "kit/base/format.h"
#include "src/module/compatible/export/export_archive.h"
#include "src/module/compatible/import/import_archive.h"
#include "src/module/data/folder_data/folder_operations.h"
#include "src/module/data/import_data/import_into_collection.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/decision/personal_managers.h"
#include "src/module/decision/user_folder_manager.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/tool/random_ids.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

class SyncReachTest : public SyncUserUploadTest {
 protected:
  static void SetUpTestSuite() {
    SyncUserUploadTest::SetUpTestSuite();
    // Taken when the Runtime is first made, which home A's sign-in does.
    static const DataDBOptions options = Options();
    SetAccountDatabaseOptionsForTesting(&options);
  }
  void TearDown() override {
    SyncUserUploadTest::TearDown();
    if (home_a_) {
      EXPECT_TRUE(home_a_->db().Close());
    }
  }

  // Home A as the program runs it: the process's Runtime signed in to an
  // account of the stand-in with its database open, the personal managers
  // behind the data layer, and the sync uploading that database's changes.
  DataDB& SignInHomeA() {
    static const std::u16string kHomeUser = u"abcdef0123456789abcdef0123456789";
    SetAppInfo(MakeAppInfo(dir.File("program/"), dir.File("home/")));
    std::filesystem::create_directories(GetAppInfo().data_folder);
    Runtime& runtime = Runtime::GetInstance();
    EXPECT_TRUE(runtime.SwitchAccount(kHomeUser, u"home"));
    const std::string user = nbase::WideToUtf8(kHomeUser);
    EXPECT_TRUE(standin_.server().SeedUser(user, "13900000009", "pw", "home"));
    const std::u16string session_id = nbase::Utf8ToWide(standin_.server().SeedSession(user));
    runtime.UpdateSession([&](RuntimeSession* s) {
      s->session_id = session_id;
      s->guest = false;
    });
    home_a_ = &runtime.data_db();
    int32_t code = 0;
    std::u16string message;
    EXPECT_TRUE(
        home_a_->Open(nbase::Utf8ToWide(runtime.GetSession()->database_path), &code, &message))
        << nbase::WideToUtf8(message);
    RegisterPersonalManagers();
    RegisterDecisionManagerPort(&DecisionManagerForUserFolder::GetInstance());
    // The start's first tick, at once, finds nothing; later ones wait for Serve.
    loop.RunUntilIdle();
    SyncSession session = manager->session();
    session.user_id = [] { return kHomeUser; };
    session.session_id = [session_id] { return session_id; };
    session.data_db = [home = home_a_] { return home; };
    session.image_folder = [] {
      return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
    };
    manager->SetSession(std::move(session));
    return *home_a_;
  }
  // The notes and to-do items of |data|: "note title@folder" and "item text
  // in title@folder" ("@top" outside folders, "in inbox" for no note).
  static Strings Placed(DataDB& data) {
    Strings rows = ndb::test::Rows(
        data.db().handle(),
        "SELECT 'note ' || n.title || '@' || COALESCE(f.folder_name, 'top') FROM ("
        "SELECT title, local_folder_id FROM user_normal_notes WHERE delete_at = 0 UNION ALL "
        "SELECT title, local_folder_id FROM user_todo_notes WHERE delete_at = 0) n "
        "LEFT JOIN user_folders f ON f.local_folder_id = n.local_folder_id "
        "UNION ALL SELECT 'item ' || json_extract(i.body, '$.content[0].text') || ' in ' || "
        "CASE WHEN i.local_note_id = '' THEN 'inbox' "
        "ELSE n.title || '@' || COALESCE(f.folder_name, 'top') END FROM user_todo_items i "
        "LEFT JOIN user_todo_notes n ON n.local_note_id = i.local_note_id "
        "LEFT JOIN user_folders f ON f.local_folder_id = n.local_folder_id WHERE i.delete_at = 0");
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  Strings HomeRows(const std::string& sql) { return ndb::test::Rows(home_a_->db().handle(), sql); }
  // Records each outcome it is called with, in order.
  ResultCallback Outcome() {
    return [this](bool ok, const std::u16string& message) {
      outcomes.push_back((ok ? "ok " : "failed ") + nbase::WideToUtf8(message));
    };
  }

  static UserTodoNoteRecord NewTodoNote(const std::u16string& local) {
    UserTodoNoteRecord note;
    note.local_note_id = local;
    note.user_id = u"u1";
    note.title = u"todo " + local;
    note.privacy = note.visibility = u"off";
    note.create_at = note.fold_at = 7;
    return note;
  }
  // What an import of to-do notes writes: one entry for the notes and items.
  void Import(const std::vector<UserTodoNoteRecord>& notes,
              const std::vector<UserTodoItemRecord>& items) {
    UserTodoDatasNewDetails imported;
    imported.notes = notes;
    imported.items = items;
    ASSERT_TRUE(db.UserTodoDatasNew(imported, u"u1"));
  }
  // The to-do items of |data|: "content in title" ("inbox" for no note).
  static Strings TodoItems(DataDB& data) {
    Strings items = ndb::test::Rows(
        data.db().handle(),
        "SELECT i.body || ' in ' || COALESCE(n.title, CASE i.local_note_id WHEN '' THEN 'inbox' "
        "END) FROM user_todo_items i LEFT JOIN user_todo_notes n ON "
        "n.local_note_id = i.local_note_id WHERE i.delete_at = 0");
    std::sort(items.begin(), items.end());
    return items;
  }
  std::string Unsent(int64_t count) {
    return nbase::WideToUtf8(nbase::FormatWideString(kUnsentChangesBalloon, count));
  }
  Strings Balloons() const {
    Strings texts;
    for (const auto& text : recorder.balloons) texts.push_back(nbase::WideToUtf8(text));
    return texts;
  }

  DataDB* home_a_ = nullptr;
  Strings outcomes;
};

TEST_F(SyncReachTest, ImportedToDoNotesWithInboxItemsAndNewInboxItemsAllReachASecondHome) {
  Import({NewTodoNote(u"T")},
         {TodoItemRow(u"t1", u"T", 1), TodoItemRow(u"t2", u"T", 2), TodoItemRow(u"box1", u"", 3)});
  Import({}, {TodoItemRow(u"box2", u"", 4)});
  UserTodoItemsNewDetails typed;
  TodoItemInfo info;
  info.local_item_id = u"box3";
  info.content = u"item box3";
  info.priority = u"nuni";
  info.done = info.closed = u"off";
  info.notify_sms = info.notify_desktop_popup = info.notify_mobile_popup = u"off";
  typed.created_items.push_back(info);
  ASSERT_TRUE(db.UserTodoItemsNew(typed, u"u1"));
  ASSERT_EQ(Raw("SELECT count(*) FROM operations_v1")[0], "3");

  Upload();
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1")[0], "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  EXPECT_EQ(Sent("/api/v1/user/windows/todo_notes/create").size(), 2u);
  EXPECT_EQ(Sent("/api/v1/user/todo_chunks/create").size(), 1u);
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE remote_item_id = ''")[0], "0");
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE local_note_id = '' AND "
                "remote_note_id = ''")[0],
            "3")
      << "inbox items stay in the inbox";
  EXPECT_TRUE(recorder.balloons.empty());

  const auto second =
      PullIntoSecondDataFolder({SyncManager::SyncUserTodoNotes, SyncManager::SyncUserTodoItems});
  EXPECT_EQ(TodoItems(*second),
            (Strings{"item box1 in inbox", "item box2 in inbox", "item box3 in inbox",
                     "item t1 in todo T", "item t2 in todo T"}));
  EXPECT_EQ(TodoItems(*second), TodoItems(db));
}

// All personal notes of home A, a to-do note with items and an inbox item
// among them, exported to an archive and imported from it into a folder of
// the same home: each change of the import goes up, and a second home of the
// account holds the originals at the top and the copies in the folder.
TEST_F(SyncReachTest,
       AllPersonalNotesWithAnInboxItemExportedAndImportedIntoAFolderReachASecondHome) {
  DataDB& home = SignInHomeA();
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  NoteIdInfoType normal, todo;
  const auto made = [this](NoteIdInfoType* out) {
    return [this, out](bool ok, const std::u16string& message, const NoteIdInfoType& note) {
      Outcome()(ok, message);
      *out = note;
    };
  };
  CreateNoteInCollection(all, c.note_type_normal, false, false, made(&normal));
  CreateNoteInCollection(all, c.note_type_todo, false, false, made(&todo));
  loop.RunUntilIdle();
  ModifyNoteTitle(normal, u"便签", Outcome());
  ModifyNoteTitle(todo, u"清单", Outcome());
  loop.RunUntilIdle();
  // The loop runs while the user works: the notes are up before their items.
  UploadFrom(home);
  // As a list's new row makes an item: after the list's last, with an id of its own.
  const auto add = [&](const NoteIdInfoExType& list, const std::u16string& text) {
    NewTodoItemParams params;
    params.content = MakeItemContentJson(text);
    params.local_item_id = CreateUuidString();
    ASSERT_TRUE(GetTodoNoteNextSort(list, &params.sort));
    CreateUserTodoItem(list.is_virtual ? u"" : list.note.local_note_id, params, Outcome());
    loop.RunUntilIdle();
  };
  NoteIdInfoExType list, inbox;
  list.note = todo;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  add(list, u"买菜");
  add(list, u"做饭");
  add(inbox, u"想法");
  UploadFrom(home);
  ASSERT_EQ(HomeRows("SELECT count(*) FROM operations_v1")[0], "0")
      << ::testing::PrintToString(HomeRows("SELECT operation || why_failed FROM operations_v1"));
  const size_t sent_before = standin_.server().RequestLog().size();

  ExportDataSet exported;
  ASSERT_TRUE(GatherExportData(all, &exported));
  EXPECT_EQ(exported.user_normal_notes.size() + exported.user_todo_notes.size(), 2u);
  EXPECT_EQ(exported.user_todo_items.size(), 3u);
  const std::string out = dir.File("export/");
  std::filesystem::create_directories(out);
  const std::u16string images =
      nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  std::u16string message;
  std::string archive;
  ASSERT_TRUE(
      ExportToArchive(nbase::Utf8ToWide(out), images, exported, &message, nullptr, &archive))
      << nbase::WideToUtf8(message);

  FolderIdInfoType root, folder;
  MakeUserFolderIdInfo(u"", &root);
  FolderData::CreateFolder(root, u"导入", Outcome());
  loop.RunUntilIdle();
  const Strings folder_id = HomeRows("SELECT local_folder_id FROM user_folders");
  ASSERT_EQ(folder_id.size(), 1u);
  MakeUserFolderIdInfo(nbase::Utf8ToWide(folder_id[0]), &folder);
  CollectionIdInfoType target;
  FolderIdToCollectionId(folder, &target);
  ExportDataSet read;
  ASSERT_TRUE(ImportArchiveFile(nbase::Utf8ToWide(archive), images, &read, &message))
      << nbase::WideToUtf8(message);
  ImportIntoCollection(Outcome(), target, read);
  loop.RunUntilIdle();
  EXPECT_EQ(outcomes,
            (Strings{"ok 操作成功", "ok 操作成功", "ok 操作成功", "ok 操作成功", "ok 创建成功",
                     "ok 创建成功", "ok 创建成功", "ok 操作成功", "ok 操作成功"}));
  EXPECT_EQ(HomeRows("SELECT operation FROM operations_v1 ORDER BY id"),
            (Strings{"user_folder_new", "user_normal_datas_new", "user_todo_datas_new"}));

  UploadFrom(home);
  EXPECT_EQ(HomeRows("SELECT count(*) FROM operations_v1")[0], "0")
      << ::testing::PrintToString(HomeRows("SELECT operation || why_failed FROM operations_v1"));
  const auto log = standin_.server().RequestLog();
  Strings paths;
  for (size_t i = sent_before; i < log.size(); ++i) paths.push_back(log[i].path);
  ASSERT_EQ(paths,
            (Strings{"/api/v1/user/folder/create", "/api/v1/user/windows/common_notes/create",
                     "/api/v1/user/windows/todo_notes/create"}));
  // Each imported note and item by its local id, the inbox item among them.
  const std::string& todo_body = log.back().body;
  for (const auto& item : read.user_todo_items) {
    EXPECT_NE(todo_body.find(nbase::WideToUtf8(item.local_item_id)), std::string::npos);
  }
  EXPECT_NE(todo_body.find(nbase::WideToUtf8(read.user_todo_notes.at(0).local_note_id)),
            std::string::npos);
  EXPECT_NE(
      log[log.size() - 2].body.find(nbase::WideToUtf8(read.user_normal_notes.at(0).local_note_id)),
      std::string::npos);
  EXPECT_EQ(HomeRows("SELECT count(*) FROM user_todo_items WHERE remote_item_id = ''")[0], "0");
  EXPECT_TRUE(recorder.balloons.empty());

  const auto second =
      PullIntoSecondDataFolder({SyncManager::SyncUserFolders, SyncManager::SyncUserCommonNotes,
                                SyncManager::SyncUserTodoNotes, SyncManager::SyncUserTodoItems});
  EXPECT_EQ(Placed(*second),
            (Strings{"item 买菜 in 清单@top", "item 买菜 in 清单@导入", "item 做饭 in 清单@top",
                     "item 做饭 in 清单@导入", "item 想法 in inbox", "item 想法 in inbox",
                     "note 便签@top", "note 便签@导入", "note 清单@top", "note 清单@导入"}));
  EXPECT_EQ(Placed(*second), Placed(home));
}

// An older version parked an import with an inbox item as failed; a row names
// a note that is gone. The user is told how many changes could not be sent,
// and the next sign-in's rebuild sends again what can still go.
TEST_F(SyncReachTest, ChangesThatCannotBeSentAreCountedAndGoAgainAtTheNextSignIn) {
  Import({}, {TodoItemRow(u"box", u"", 1)});
  Exec("UPDATE operations_v1 SET operation_state='failed', why_failed='PrepareFailed:内部错误'");
  OperationInfoList gone;
  AppendNoteOperation(&gone, c.note_type_todo, u"gone", 1);
  const int64_t rename =
      NoteOp<UserNoteModifyTitleDetails>(c.opr_user_todo_note_modify_title, u"gone");
  Exec("UPDATE operations_v1 SET related_object_opr_infos='" +
       nbase::WideToUtf8(OperationInfosToJson(gone)) + "' WHERE id=" + std::to_string(rename));

  Upload();
  EXPECT_EQ(RowState(rename).rfind("failed|PrepareFailed:", 0), 0u) << RowState(rename);
  EXPECT_EQ(Balloons(), Strings{Unsent(2)}) << "the parked change counts too";
  EXPECT_TRUE(Sent("/api/v1/user/todo_chunks/create").empty());

  std::vector<OperationRecord> rebuilt;
  ASSERT_TRUE(RebuildPendingOperations(db, u"u1", &rebuilt));
  ASSERT_TRUE(db.ReplaceOperations(rebuilt));
  Upload();
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1")[0], "0")
      << "the inbox item went, the change of the gone note has nothing left";
  EXPECT_EQ(Sent("/api/v1/user/todo_chunks/create").size(), 1u);
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE remote_item_id != ''")[0], "1");
  EXPECT_EQ(Balloons(), Strings{Unsent(2)}) << "nothing more to tell";
}

}  // namespace
}  // namespace zettrapad::test
