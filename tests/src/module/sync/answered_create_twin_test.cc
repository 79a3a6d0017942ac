#include <string>
#include <vector>

#include "src/module/client/api_client.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "src/module/db/records/operation_infos.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

// A create answered with a note that a row here holds already, as a download
// brought it while the create waited for its answer (its first one lost, or
// another computer's create under the same Operation-Id): the two rows are one
// note, and one goes with the answer: the create's own, unless a change of it
// still waits; then the other. Each case in a sync of its own: the answer
// queues a download.
class AnsweredCreateTwinTest : public SyncUserUploadTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(AnsweredCreateTwinTest, AnAnswerNamingANoteARowHereHoldsLeavesOneRow) {
  const bool change_waits = GetParam();  // a change of the created note waits behind its create
  Note(u"N");
  NamesNote(NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N"), 0);
  DropAnswer("/api/v1/user/common_note/create");
  Serve();  // applied there, the answer lost
  const std::vector<standin::SqlRow> created = AtTheService("SELECT note_id FROM notes");
  ASSERT_EQ(created.size(), 1u);
  const std::string remote = created[0][0];
  Note(u"T", nbase::Utf8ToWide(remote));  // as the download wrote it
  if (change_waits) {
    Exec("UPDATE user_normal_notes SET title='changed' WHERE local_note_id='N'");
    NamesNote(NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N"), 1);
  }
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0");
  EXPECT_EQ(Raw("SELECT local_note_id FROM user_normal_notes"), Strings{change_waits ? "N" : "T"});
  EXPECT_EQ(NoteRow(change_waits ? u"N" : u"T", "remote_note_id"), remote);
}

// An item's create applied at the service with its answer lost; a download
// then wrote that item as a row of its own, and the create goes up again. The
// answer leaves one row holding the service's id: the create's own, unless
// only the downloaded one has a change waiting.
struct ItemTwinCase {
  const char* name;
  const char16_t* changed;  // the row a waiting change names, if any
  const char* kept;
};

class RemindItemRowsTest : public SyncUserUploadTest {
 protected:
  // Row |id| of the log names remind item |item| (the log's object 6).
  void NamesItem(int64_t id, const std::u16string& item, int opr_type) {
    Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":6,)"
         R"("obj_id":")" +
         nbase::WideToUtf8(item) + R"(","opr_type":)" + std::to_string(opr_type) +
         "}]}' WHERE id=" + std::to_string(id));
  }
};

class AnsweredItemCreateTwinTest : public RemindItemRowsTest,
                                   public ::testing::WithParamInterface<ItemTwinCase> {};

TEST_P(AnsweredItemCreateTwinTest, AnAnswerNamingAnItemARowHereHoldsLeavesOneRow) {
  RemindNote(u"N");
  NoteOp<UserRemindNoteNewDetails>(c.opr_user_remind_note_new, u"N");
  Upload();
  ASSERT_EQ(Count("operations_v1"), "0");
  RemindItem(u"I", u"N", 1);
  UserRemindItemsNewDetails created;
  created.created_items.emplace_back().local_item_id = u"I";
  NamesItem(Op(c.opr_user_remind_items_new, created), u"I", kOprCreate);
  DropAnswer("/api/v1/user/remind_chunks/create");
  Serve();  // applied there, the answer lost
  std::vector<standin::SqlRow> stored;
  {
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select("SELECT chunk_id FROM items", {}, &stored);
  }
  ASSERT_EQ(stored.size(), 1u);
  const std::string remote = stored[0][0];
  RemindItem(u"T", u"N", 1);  // as the download wrote it
  Exec("UPDATE user_remind_items SET remote_item_id='" + remote +
       "', remote_note_id=(SELECT remote_note_id FROM user_remind_notes) WHERE local_item_id='T'");
  if (const char16_t* changed = GetParam().changed) {
    Exec("UPDATE user_remind_items SET body='changed' WHERE local_item_id='" +
         nbase::WideToUtf8(changed) + "'");
    UserRemindItemModifyAllDetails modify;
    modify.modify_info.local_item_id = changed;
    NamesItem(Op(c.opr_user_remind_item_modify_all, modify), changed, kOprModify);
  }
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  EXPECT_EQ(
      Raw("SELECT local_item_id FROM user_remind_items WHERE remote_item_id='" + remote + "'"),
      Strings{GetParam().kept});
  EXPECT_EQ(Count("user_remind_items"), "1");
}

INSTANTIATE_TEST_SUITE_P(WaitingChange, AnsweredItemCreateTwinTest,
                         ::testing::Values(ItemTwinCase{"NothingWaits", nullptr, "I"},
                                           ItemTwinCase{"AChangeOfItsOwnWaits", u"I", "I"},
                                           ItemTwinCase{"AChangeOfTheDownloadedOneWaits", u"T",
                                                        "T"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A remind note's create applied with its answer lost, a download bringing the
// note as a row of its own, and an item typed into this computer's row since,
// its create waiting: this row stays with the item, which goes up, and the
// downloaded one goes (before, this row went, and the item with it).
using AnsweredNoteTwinTest = RemindItemRowsTest;

TEST_F(AnsweredNoteTwinTest, AnItemTypedIntoTheCreatedRowKeepsThatRow) {
  RemindNote(u"N");
  NoteOp<UserRemindNoteNewDetails>(c.opr_user_remind_note_new, u"N");
  DropAnswer("/api/v1/user/remind_note/create");
  Serve();  // applied there, the answer lost
  const std::vector<standin::SqlRow> created = AtTheService("SELECT note_id FROM notes");
  ASSERT_EQ(created.size(), 1u);
  const std::string remote = created[0][0];
  RemindNote(u"T");  // as the download wrote it
  Exec("UPDATE user_remind_notes SET remote_note_id='" + remote + "' WHERE local_note_id='T'");
  RemindItem(u"I", u"N", 1);
  UserRemindItemsNewDetails made;
  made.created_items.emplace_back().local_item_id = u"I";
  NamesItem(Op(c.opr_user_remind_items_new, made), u"I", kOprCreate);
  Upload();
  for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  EXPECT_EQ(Raw("SELECT local_note_id || '|' || remote_note_id FROM user_remind_notes"),
            Strings{"N|" + remote});
  EXPECT_EQ(Raw("SELECT local_item_id || '|' || (remote_item_id != '') FROM user_remind_items"),
            Strings{"I|1"});
  std::vector<standin::SqlRow> items;
  {
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select("SELECT chunk_id FROM items WHERE delete_at=0", {}, &items);
  }
  EXPECT_EQ(items.size(), 1u) << "the item typed is at the service";
}

// A note's create applied at the service with its answer lost, then the note
// deleted here: the create goes up again for its answer, and the delete
// follows with the note's id, so the note is live nowhere. A normal note and
// a remind note with its item.
class DeletedBeforeItsAnswerTest : public SyncUserUploadTest,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(DeletedBeforeItsAnswerTest, ANoteDeletedWhileItsCreateWasUnansweredIsLiveNowhere) {
  const bool remind = GetParam();
  const char* const notes = remind ? "user_remind_notes" : "user_normal_notes";
  if (remind) {
    RemindNote(u"N");
    RemindItem(u"I", u"N", 1);
    NoteOp<UserRemindNoteNewDetails>(c.opr_user_remind_note_new, u"N");
    DropAnswer("/api/v1/user/remind_note/create");
  } else {
    Note(u"N");
    NamesNote(NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N"), 0);
    DropAnswer("/api/v1/user/common_note/create");
  }
  Serve();  // applied there, the answer lost
  ASSERT_EQ(Count("operations_v1 WHERE operation_state='wait_sync'"), "1");
  Exec(std::string("UPDATE ") + notes + " SET delete_at=9");
  if (remind) Exec("UPDATE user_remind_items SET delete_at=9");
  NoteOp<UserNoteDeleteDetails>(
      remind ? c.opr_user_remind_note_delete : c.opr_user_normal_note_delete, u"N");
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  std::vector<standin::SqlRow> live;
  {
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select(
        "SELECT note_id FROM notes WHERE delete_at=0 UNION ALL "
        "SELECT chunk_id FROM items WHERE delete_at=0",
        {}, &live);
  }
  EXPECT_TRUE(live.empty()) << live.size() << " live at the service";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeletedBeforeItsAnswerTest, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "Remind" : "Normal");
                         });

// A note's create applied at the service with its answer lost; the note then
// retitled, moved into a folder made here since (never up) and deleted with
// that folder. The create goes up again alone, from the top level, for its
// answer; the title, the move (which makes the folder there) and the folder's
// delete follow, so the note is deleted at the service with the title typed.
// A normal and a to-do note, straight on and across a sign-in's rebuild of
// the log; and moved into a folder on the service, whose delete takes it.
struct NewFolderCase {
  const char* name;
  bool todo;
  bool rebuilt;
  bool folder_up = false;  // the folder went up before the create
};

class DeletedWithItsFolderBeforeItsAnswerTest
    : public SyncUserUploadTest,
      public ::testing::WithParamInterface<NewFolderCase> {};

TEST_P(DeletedWithItsFolderBeforeItsAnswerTest, TheTitleTypedIsInTheNoteDeletedThere) {
  const bool todo = GetParam().todo;
  const int kind = todo ? 3 : 2;  // the note kind in the log's object lists
  const std::string notes = todo ? "user_todo_notes" : "user_normal_notes";
  if (GetParam().folder_up) {
    Folders({Folder(u"F")});
    FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F");
    Upload();
    ASSERT_EQ(Count("user_folders WHERE remote_folder_id!=''"), "1");
  }
  if (todo) {
    TodoNote(u"N");
    Names(NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"N"), kind, "N", 0);
    DropAnswer("/api/v1/user/todo_note/create");
  } else {
    Note(u"N");
    Names(NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N"), kind, "N", 0);
    DropAnswer("/api/v1/user/common_note/create");
  }
  Serve();  // applied there, the answer lost
  ASSERT_EQ(Count("operations_v1 WHERE operation_state='wait_sync'"), "1");
  Exec("UPDATE " + notes + " SET title='typed title'");
  Names(NoteOp<UserNoteModifyTitleDetails>(
            todo ? c.opr_user_todo_note_modify_title : c.opr_user_normal_note_modify_title, u"N"),
        kind, "N", 1);
  if (!GetParam().folder_up) {
    Folders({Folder(u"F")});
    Names(FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F"), 1, "F", 0);
  }
  Exec("UPDATE " + notes + " SET local_folder_id='F'");
  UserNoteMoveDetails move;
  move.local_note_id = u"N";
  move.modify_info.local_folder_id = u"F";
  Names(Op(todo ? c.opr_user_todo_note_move_to_user : c.opr_user_normal_note_move_to_user, move),
        kind, "N", 1);
  Exec("UPDATE user_folders SET delete_at=9");
  Exec("UPDATE " + notes + " SET delete_at=9");
  Names(FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, u"F"), 1, "F", 2);
  if (GetParam().rebuilt) {
    ASSERT_NO_FATAL_FAILURE(RebuildTheLog());
  }
  Upload();
  EXPECT_EQ(Raw("SELECT operation || ' ' || why_failed FROM operations_v1"), Strings{});
  std::vector<standin::SqlRow> there, live_folders;
  {
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select(
        "SELECT (header LIKE '%typed title%') || '|' || (delete_at > 0) FROM notes", {}, &there);
    standin_.server().state().Select("SELECT folder_id FROM folders WHERE delete_at=0", {},
                                     &live_folders);
  }
  ASSERT_EQ(there.size(), 1u);
  EXPECT_EQ(there[0][0], "1|1") << "the title typed, deleted";
  EXPECT_TRUE(live_folders.empty()) << live_folders.size() << " folders live at the service";
}

INSTANTIATE_TEST_SUITE_P(
    SignIn, DeletedWithItsFolderBeforeItsAnswerTest,
    ::testing::Values(NewFolderCase{"Normal", false, false},
                      NewFolderCase{"NormalRebuilt", false, true},
                      NewFolderCase{"Todo", true, false}, NewFolderCase{"TodoRebuilt", true, true},
                      NewFolderCase{"NormalIntoAFolderUp", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Another computer's create under the same Operation-Id, deleted there since;
// a download of the kind ran while this create waited for its answer and met
// that delete under an id no row here held yet, its sync time past it. The
// answer names that note as first made: the fetch it queues still brings the
// delete, and the note is live nowhere. A normal note, and a to-do note whose
// item goes with it.
struct DeletedSinceCase {
  const char* name;
  const char* notes;  // its table
  bool todo;
};

class AnsweredCreateDeletedSinceTest : public SyncUserUploadTest,
                                       public ::testing::WithParamInterface<DeletedSinceCase> {
 protected:
  void MakeNote(const std::u16string& id) {
    if (!GetParam().todo) return Note(id);
    TodoNote(id);
    TodoItem(id + u"1", id, 1);
  }
  void PullTheKind() {
    const std::vector<SyncManager::eSyncStepName> steps =
        GetParam().todo
            ? std::vector{SyncManager::SyncUserTodoNotes, SyncManager::SyncUserTodoItems}
            : std::vector{SyncManager::SyncUserCommonNotes};
    for (const auto step : steps) manager->AddPullStep({step, false, {}}, {}, false);
    for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
    ASSERT_EQ(manager->task_count(), 0u);
  }
  // Note |note|'s create, or its delete, under |operation_id|.
  void Change(bool create, const std::string& note, const std::string& operation_id) {
    const bool todo = GetParam().todo;
    const std::u16string id = nbase::Utf8ToWide(note);
    const int64_t row =
        !create ? NoteOp<UserNoteDeleteDetails>(
                      todo ? c.opr_user_todo_note_delete : c.opr_user_normal_note_delete, id)
        : todo ? NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, id)
               : NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, id);
    const int32_t obj_type = todo ? 3 : 2;  // the note kind in the log's object lists
    Exec("UPDATE operations_v1 SET operation_id='" + operation_id +
         R"(', related_object_opr_infos='{"opr_infos":[{"obj_type":)" + std::to_string(obj_type) +
         R"(,"obj_id":")" + note + R"(","opr_type":)" +
         std::to_string(create ? kOprCreate : kOprDelete) + "}]}' WHERE id=" + std::to_string(row));
  }
};

TEST_P(AnsweredCreateDeletedSinceTest, AnAnswerNamingANoteDeletedSinceLeavesItLiveNowhere) {
  const std::string notes = GetParam().notes;
  constexpr char kBuiltIn[] = "the account id for its built-in note";
  ASSERT_NO_FATAL_FAILURE(PullTheKind());  // the kind has a sync time
  // The other computer: its note made, then deleted; its rows are not this one's.
  MakeNote(u"O");
  Change(true, "O", kBuiltIn);
  Upload();
  Exec("UPDATE " + notes + " SET delete_at=7");
  Change(false, "O", "its delete");
  Upload();
  ASSERT_EQ(Count("operations_v1 WHERE operation_state='wait_sync'"), "0");
  Exec("DELETE FROM " + notes);
  Exec("DELETE FROM user_todo_items");
  ASSERT_NO_FATAL_FAILURE(PullTheKind());  // meets the delete, no row here holding that id

  MakeNote(u"N");
  Exec("UPDATE " + notes + " SET create_at=6");
  Change(true, "N", kBuiltIn);
  Upload();
  for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
  EXPECT_EQ(Count("operations_v1 WHERE operation_state='wait_sync'"), "0");
  EXPECT_EQ(Raw("SELECT local_note_id FROM " + notes + " WHERE delete_at=0"), Strings{});
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_todo_items WHERE delete_at=0"), Strings{});
}

// A sign-out while offline, a catch-up owed (the head's first send met no
// service, a typed text waiting behind it); the next sign-in's log opens with
// a create sent in an earlier run, the service holding its note unanswered.
// That run's catch-up is not this one's: had a download gone ahead of the
// create's answer, it would bring the note here as a second row, and a title
// typed into that row before the answer kept both.
using SignOutCatchUpTest = SyncUserUploadTest;

TEST_F(SignOutCatchUpTest, ACatchUpOwedAtSignOutDoesNotRunAheadOfASentCreate) {
  const auto sign_out = [&] {
    bool paused = false;
    manager->PauseUploadLoop([&] {
      manager->ResetQueues();
      paused = true;
    });
    for (int i = 0; i < 5 && !paused; ++i) Serve();
    ASSERT_TRUE(paused);
  };
  const auto opr_infos = [&](int64_t row, const std::string& note, int opr_type) {
    Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":2,)"
         R"("obj_id":")" +
         note + R"(","opr_type":)" + std::to_string(opr_type) +
         "}]}' WHERE id=" + std::to_string(row));
  };
  Note(u"N");
  const int64_t first = NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  NamesNote(first, 0);
  DropAnswer("/api/v1/user/common_note/create");
  Serve();  // applied there, the answer lost
  ASSERT_EQ(ServiceNotes(), Strings{"title N"});
  const std::string operation_id =
      Raw("SELECT operation_id FROM operations_v1 WHERE id=" + std::to_string(first))[0];
  ASSERT_NO_FATAL_FAILURE(sign_out());

  // The sign-in's rebuild: a folder made since first, the create under its
  // old id, marked as sent before, and the note's text typed since.
  Exec("DELETE FROM operations_v1");
  Folders({Folder(u"F")});
  FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F");
  const int64_t create = NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  NamesNote(create, 0);
  Exec("UPDATE operations_v1 SET operation_id='" + operation_id +
       "', why_failed='sent:0' WHERE id=" + std::to_string(create));
  Exec("UPDATE user_normal_notes SET body='typed'");
  NamesNote(NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content, u"N"),
            1);

  ApiClientConfig offline = standin_.client_config();
  offline.base_address = "https://127.0.0.1:1";  // nobody listens
  ConfigureApiClient(offline);
  manager->StartUploadLoop();
  for (int i = 0; i < 4; ++i) Serve();
  ASSERT_NO_FATAL_FAILURE(sign_out());

  ConfigureApiClient(standin_.client_config());
  standin_.server().ClearRequestLog();
  manager->StartUploadLoop();
  std::string twin;
  for (int i = 0; i < 30 && Count("operations_v1 WHERE operation_state='wait_sync'") != "0"; ++i) {
    Serve();
    const Strings rows =
        Raw("SELECT local_note_id FROM user_normal_notes WHERE local_note_id!='N'");
    if (twin.empty() && !rows.empty()) {
      // The user renames the row that came down.
      twin = rows[0];
      Exec("UPDATE user_normal_notes SET title='renamed' WHERE local_note_id='" + twin + "'");
      opr_infos(NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title,
                                                   nbase::Utf8ToWide(twin)),
                twin, 1);
    }
  }
  EXPECT_EQ(Count("operations_v1 WHERE operation_state='wait_sync'"), "0");
  const auto requests = standin_.server().RequestLog();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().path, "/api/v1/user/folder/create")
      << "the log goes first, its create already sent";
  EXPECT_EQ(twin, "") << "no second row of the note came down";
  EXPECT_EQ(Raw("SELECT local_note_id || '|' || (remote_note_id != '') FROM user_normal_notes"),
            Strings{"N|1"});
  EXPECT_EQ(ServiceNotes(), Strings{"title N"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnsweredCreateDeletedSinceTest,
                         ::testing::Values(DeletedSinceCase{"Normal", "user_normal_notes", false},
                                           DeletedSinceCase{"Todo", "user_todo_notes", true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(WaitingChange, AnsweredCreateTwinTest, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "AChangeWaits" : "NothingWaits");
                         });

}  // namespace
}  // namespace zettrapad::test
