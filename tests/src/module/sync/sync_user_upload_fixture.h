// The personal upload fixture against the stand-in: rows of the operation
// log, local rows of every kind, and what the service received.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/common_note_client.h"
#include "src/module/client/folder_client.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/sync/sync_manager.h"
#include "tests/src/module/sync/sync_team_test_fixture.h"

namespace zettrapad::test {

using Strings = std::vector<std::string>;

class SyncUserUploadTest : public SyncTeamTest {
 protected:
  void SetUp() override {
    // The base goes first because the session copied below comes from its manager. Changing a copy
    // and setting it back leaves the session's other callbacks as they were.
    SyncTeamTest::SetUp();
    SyncSession session = manager->session();
    session.keep_refused_content = [this](const NoteIdInfoType& note, const std::u16string& text) {
      kept.push_back(note.local_note_id + u":" + text);
      return true;
    };
    manager->SetSession(std::move(session));
  }

  // Returns the id of the new log row, which Names, NamesNote and RowState take. Nothing ties
  // |key| to |Payload|, so the caller must pair the operation with its own details type.
  template <class Payload>
  int64_t Op(const std::u16string& key, const Payload& payload) {
    return AddRow(WriteJsonText(payload), key, u"u1");
  }
  // The row |id| names the normal note "N" as the change writer does.
  void NamesNote(int64_t id, int opr_type) {
    // The whole list is overwritten, so a second call for the same row replaces the first instead
    // of adding to it. The adjacent literals join into one JSON text.
    Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":2,)"
         R"("obj_id":"N","opr_type":)" +
         std::to_string(opr_type) + "}]}' WHERE id=" + std::to_string(id));
  }
  // The row |id| names |local|, an object of |obj_type| in the log's lists.
  void Names(int64_t id, int obj_type, const char* local, int opr_type) {
    // |local| is pasted unescaped into JSON inside an SQL literal, so it must hold no quotes.
    Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":)" +
         std::to_string(obj_type) + R"(,"obj_id":")" + local + R"(","opr_type":)" +
         std::to_string(opr_type) + "}]}' WHERE id=" + std::to_string(id));
  }
  // Every field but the id stays at its default. A value the service receives, such as a title,
  // therefore comes from the local row and not from this payload.
  template <class Payload>
  int64_t NoteOp(const std::u16string& key, const std::u16string& local_note_id) {
    Payload payload;
    payload.local_note_id = local_note_id;
    return Op(key, payload);
  }
  // A waiting move of normal note |note| from folder |from| to |to|.
  int64_t MoveOp(const std::u16string& note, const std::u16string& from, const std::u16string& to) {
    // Only the log row is written. The note's own local_folder_id stays as it is, so a test that
    // needs the note in |to| has to store it that way.
    UserNoteMoveDetails move;
    move.local_note_id = note;
    move.pre_modify_info.local_folder_id = from;
    move.modify_info.local_folder_id = to;
    return Op(c.opr_user_normal_note_move_to_user, move);
  }
  template <class Payload>
  int64_t ItemOp(const std::u16string& key, const std::u16string& local_item_id) {
    Payload payload;
    payload.local_item_id = local_item_id;
    return Op(key, payload);
  }
  // An empty |remote| makes a note that was never uploaded, and a |delete_at| above 0 one that is
  // deleted here. The operation that uploads it is logged separately.
  void Note(const std::u16string& local, const std::u16string& remote = u"",
            const std::u16string& folder = u"", int64_t delete_at = 0) {
    UserNormalNoteRecord note;
    note.local_note_id = local;
    note.remote_note_id = remote;
    note.local_folder_id = folder;
    note.user_id = u"u1";
    note.title = u"title " + local;
    note.content = u"text";
    note.privacy = u"off";
    note.create_at = note.fold_at = 5;
    note.delete_at = delete_at;
    // An unusual width that tests can look for after an upload: "F|321" in the create chain test
    // shows that the answer left the note's local layout alone.
    note.pos_width = 321;
    // A failed ASSERT returns from this helper only; the test body that called it runs on.
    ASSERT_TRUE(db.SaveUserNormalNotesFromServer({note}, {}, {}));
  }
  // The record has no remote id, so it stands for a folder not yet uploaded. It is only built
  // here; Folders stores it.
  static UserFolderRecord Folder(const std::u16string& local, const std::u16string& parent = u"",
                                 int64_t delete_at = 0) {
    UserFolderRecord folder;
    folder.user_id = u"u1";
    folder.local_folder_id = local;
    folder.parent_local_folder_id = parent;
    folder.folder_name = u"f " + local;
    folder.delete_at = delete_at;
    folder.expand_onoff = u"off";
    return folder;
  }
  void Folders(const std::vector<UserFolderRecord>& folders) {
    ASSERT_TRUE(db.ClearUserFolders(folders));
  }
  // Makes one operation for several notes. Ids are passed on as given, so {N1, N2, N1} yields
  // three entries and leaves the repeat to the upload.
  int64_t DatasNew(const std::vector<std::u16string>& ids) {
    UserNormalDatasNewDetails payload;
    for (const auto& id : ids) {
      payload.notes.emplace_back();
      payload.notes.back().local_note_id = id;
    }
    return Op(c.opr_user_normal_datas_new, payload);
  }
  // The id sits in the nested |note|, which is why NoteOp cannot build this payload.
  int64_t FullModify(const std::u16string& id) {
    UserNormalNoteFullModifyDetails payload;
    payload.note.local_note_id = id;
    return Op(c.opr_user_normal_note_full_modify, payload);
  }
  // What the stand-in's store answers |sql|.
  std::vector<standin::SqlRow> AtTheService(const std::string& sql) {
    std::vector<standin::SqlRow> rows;
    // Held until the function returns, so the rows are copied out under the lock and the caller
    // reads them without it.
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select(sql, {}, &rows);
    return rows;
  }
  // The log as a sign-in's rebuild leaves it.
  void RebuildTheLog() {
    std::vector<OperationRecord> rebuilt;
    ASSERT_TRUE(RebuildPendingOperations(db, u"u1", &rebuilt));
    ASSERT_TRUE(db.ReplaceOperations(rebuilt));
  }
  // Runs the loop until no row waits (or |limit| ticks).
  void Upload(int limit = 20) { UploadFrom(db, limit); }
  // The same for the rows of |home|, the database the sync uploads from.
  void UploadFrom(DataDB& home, int limit = 20) {
    // Each round serves before it counts, so one tick runs even when nothing waits. Reaching
    // |limit| is no failure in itself: a test of a stopped loop passes a small limit and then
    // checks the row that still waits.
    for (int i = 0; i < limit; ++i) {
      Serve();
      // Only 'wait_sync' counts, so failed or refused rows do not keep the loop going. A count
      // query yields exactly one row, so index 0 exists.
      if (ndb::test::Rows(
              home.db().handle(),
              "SELECT count(*) FROM operations_v1 WHERE operation_state='wait_sync'")[0] == "0") {
        return;
      }
    }
  }
  // Gives "" for a missing row. Asking for the constant column "1" therefore tests existence: "1"
  // while the row is there, "" once it is gone.
  std::string NoteRow(const std::u16string& local, const std::string& columns) {
    auto rows = Raw("SELECT " + columns + " FROM user_normal_notes WHERE local_note_id='" +
                    nbase::WideToUtf8(local) + "'");
    return rows.empty() ? "" : rows[0];
  }
  // Compares the whole path and keeps the log's order. Requests answered by a fault count too:
  // five timeouts and one success give six entries.
  std::vector<standin::LoggedRequest> Sent(const std::string& path) {
    std::vector<standin::LoggedRequest> sent;
    for (const auto& request : standin_.server().RequestLog()) {
      if (request.path == path) sent.push_back(request);
    }
    return sent;
  }
  // The service's notes of u1: "title|folder" by title.
  Strings ServiceNotes() {
    GetUserCommonNotesRequest request;
    const auto answer =
        testing::Call(ApiClientForUserCommonNote::GetInstance(),
                      &ApiClientForUserCommonNote::GetUserCommonNotes, As(0, request));
    Strings notes;
    // Each entry is the title alone, such as "title N1". Sorting makes the result independent of
    // the order of the service's answer.
    for (const auto& note : answer.notes) notes.push_back(nbase::WideToUtf8(note.title));
    std::sort(notes.begin(), notes.end());
    return notes;
  }

  template <class Payload>
  int64_t FolderOp(const std::u16string& key, const std::u16string& local_folder_id) {
    Payload payload;
    payload.local_folder_id = local_folder_id;
    return Op(key, payload);
  }
  // Another machine deletes the folder |remote_id| at the service, with its notes.
  void DeleteThere(const std::u16string& remote_id) {
    // Takes the service's folder id, not the local one, and leaves the local tables alone, so this
    // device still holds the folder afterwards.
    PostUserFolderDeleteRequest gone;
    gone.folder_id = remote_id;
    gone.delete_all_notes = u"on";
    EXPECT_EQ(testing::Call(ApiClientForUserFolder::GetInstance(),
                            &ApiClientForUserFolder::PostUserFolderDelete, As(0, gone))
                  .code,
              u"OperationSuccess");
  }
  // The service's folders of u1: "name|parent's name" by name.
  Strings ServiceFolders() {
    const auto answer =
        testing::Call(ApiClientForUserFolder::GetInstance(),
                      &ApiClientForUserFolder::GetUserFolders, As(0, GetUserFoldersRequest()));
    // A first pass collects all names, so a child may come before its parent in the answer. A
    // top-level folder has an empty parent id, for which the lookup gives an empty name: "f A|"
    // beside "f F|f P".
    std::map<std::u16string, std::u16string> names;
    for (const auto& folder : answer.folders) names[folder.folder_id] = folder.folder_name;
    Strings folders;
    for (const auto& folder : answer.folders) {
      folders.push_back(
          nbase::WideToUtf8(folder.folder_name + u"|" + names[folder.parent_folder_id]));
    }
    std::sort(folders.begin(), folders.end());
    return folders;
  }

  void RemindNote(const std::u16string& local, const std::u16string& folder = u"") {
    UserRemindNoteRecord note;
    note.local_note_id = local;
    note.local_folder_id = folder;
    note.user_id = u"u1";
    note.title = u"remind " + local;
    note.privacy = u"off";
    ASSERT_TRUE(db.SaveUserRemindNotesFromServer({note}, {}, {}));
  }
  void RemindItem(const std::u16string& local, const std::u16string& note, int64_t sort) {
    UserRemindItemRecord item;
    item.local_item_id = local;
    item.local_note_id = note;
    item.user_id = u"u1";
    item.content = u"item " + local;
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    item.remind_pattern = u"once";
    item.sort = sort;
    ASSERT_TRUE(db.SaveUserRemindItemsFromServer({item}, {}, {}));
  }

  // A remind note and its items on the service, their rows carrying the ids.
  void SentRemindNote(const std::u16string& note, const std::vector<std::u16string>& items) {
    RemindNote(note);
    // Sort values fall in the order given, so three items get 3, 2 and 1. The items have no
    // operation of their own and go up with the note's create.
    int64_t sort = static_cast<int64_t>(items.size());
    for (const auto& item : items) RemindItem(item, note, sort--);
    NoteOp<UserRemindNoteNewDetails>(c.opr_user_remind_note_new, note);
    Upload();
    // Looks at the whole table, so an unsent item stored before this call fails here as well.
    ASSERT_EQ(Raw("SELECT count(*) FROM user_remind_items WHERE remote_item_id = ''")[0], "0");
  }

  void TodoNote(const std::u16string& local, const std::u16string& folder = u"") {
    UserTodoNoteRecord note;
    note.local_note_id = local;
    note.local_folder_id = folder;
    note.user_id = u"u1";
    note.title = u"todo " + local;
    note.privacy = u"off";
    ASSERT_TRUE(db.SaveUserTodoNotesFromServer({note}, {}, {}));
  }
  // A to-do item of |note| (the inbox when empty), not yet stored.
  static UserTodoItemRecord TodoItemRow(const std::u16string& local, const std::u16string& note,
                                        int64_t sort, int64_t top_at = 0, int64_t done_at = 0) {
    UserTodoItemRecord item;
    item.local_item_id = local;
    item.local_note_id = note;
    item.user_id = u"u1";
    item.content = u"item " + local;
    item.priority = u"nuni";
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    // |done_at| alone decides the state: 0 gives an open item, anything above 0 a done one.
    item.done = done_at > 0 ? u"on" : u"off";
    item.closed = u"off";
    item.done_at = done_at;
    item.sort = sort;
    item.top_at = top_at;
    item.create_at = sort;
    return item;
  }
  void TodoItem(const std::u16string& local, const std::u16string& note, int64_t sort,
                int64_t top_at = 0, int64_t done_at = 0) {
    ASSERT_TRUE(
        db.SaveUserTodoItemsFromServer({TodoItemRow(local, note, sort, top_at, done_at)}, {}, {}));
  }

  // The completion of the to-do item |local| at |done_at|, as the change records it.
  static UserTodoItemDoDetails TodoDone(const std::u16string& local, int64_t done_at) {
    UserTodoItemDoDetails done;
    done.local_item_id = local;
    // Builds the payload only. The test logs it with Op and changes the local row itself if it
    // needs to.
    done.modify_info.has_do_info = true;
    done.modify_info.done = u"on";
    done.modify_info.closed = u"off";
    done.modify_info.done_at = done_at;
    return done;
  }
  // The answer of the next request to |path| is lost after the service applied it.
  void DropAnswer(const std::string& path) {
    standin::Fault drop;
    drop.kind = standin::Fault::Kind::kDrop;
    drop.path = path;
    // The change is already stored when the connection drops, so a retry meets a service that
    // holds it.
    drop.after_handler = true;
    standin_.server().AddFault(drop);
  }

  // The next request to |path| is refused for its text.
  void RefuseText(const std::string& path) {
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::kEnvelope;
    fault.path = path;
    // A final refusal, unlike TimeoutError: the row ends as "failed|ContentTooLong:too long"
    // instead of being sent again.
    fault.code = u"ContentTooLong";
    fault.msg = u"too long";
    standin_.server().AddFault(fault);
  }
  // A second data folder of the same account, which the sync then uses;
  // |steps| are pulled into it.
  std::unique_ptr<DataDB> PullIntoSecondDataFolder(
      const std::vector<SyncManager::eSyncStepName>& steps) {
    auto second = std::make_unique<DataDB>(Options());
    int32_t code = 0;
    std::u16string message;
    EXPECT_TRUE(second->Open(nbase::Utf8ToWide(dir.File("second.db")), &code, &message));
    SyncSession session = manager->session();
    // The session keeps a bare pointer, so the caller must hold the returned database for as long
    // as the manager syncs. Later uploads read from it too; wait for them with UploadFrom, since
    // Upload counts the rows of |db|.
    session.data_db = [raw = second.get()] { return raw; };
    manager->SetSession(std::move(session));
    for (const auto step : steps) manager->AddPullStep({step, false, {}}, {}, false);
    // At most ten ticks; the check below turns a pull that has not finished by then into a
    // failure.
    for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
    EXPECT_EQ(manager->task_count(), 0u);
    return second;
  }

  // Bound when the fixture is constructed, so gAppConstants must be set before that.
  const AppConstants& c = *gAppConstants;
  std::vector<std::u16string> kept;
};

}  // namespace zettrapad::test
