/*
 * Supplies the steps around a personal upload that need no template: reading folders, building
 * their create records, and turning answers back into local rows. Before a send, the folder
 * helpers decide whether a folder can be named by its service id or has to travel in the request
 * as a create record. After a success, the answered folders are merged into the stored rows and
 * handed back for the caller to write. After a refusal, folders can be lifted off a lost parent
 * and the change logged again, in that order. The functions working with folders or the database
 * check for the UI thread and keep no state between calls.
 */
#include "src/module/sync/sync_user_uploads.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/module/db/change_writer.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/module/sync/sync_refusals.h"
#include "src/module/sync/sync_user_folder_utils_base.h"

namespace zettrapad {

namespace {
// Marks the stored form as a list of items, apart from kWithFolders. It also lets a send with no
// items ("items=") be told from a row without such a form. Rows already sent hold this text, so
// changing it would make their lists unreadable.
constexpr std::u16string_view kSentItemsPrefix = u"items=";
}  // namespace

// The ids a and b give "items=a,b", and an empty list gives "items=". The comma is the separator
// and is not escaped, so an id must not contain one.
std::u16string SentItemsForm(const std::vector<std::u16string>& local_item_ids) {
  std::u16string form(kSentItemsPrefix);
  for (size_t i = 0; i < local_item_ids.size(); ++i) {
    if (i > 0) form += u',';
    form += local_item_ids[i];
  }
  return form;
}

// Without the prefix the result is false and the caller's list is left as it was; with it the list
// is replaced, and may come out empty.
bool SentItemsOf(const OperationRecord& row, std::vector<std::u16string>* local_item_ids) {
  std::u16string_view form = SentFormOf(row);
  if (!form.starts_with(kSentItemsPrefix)) return false;
  form.remove_prefix(kSentItemsPrefix.size());
  local_item_ids->clear();
  while (!form.empty()) {
    const size_t comma = form.find(u',');
    // An empty piece is skipped, so "items=a,,b" yields a and b. When no comma is left, the search
    // gives npos and substr takes the whole rest as the last id.
    if (comma != 0) local_item_ids->emplace_back(form.substr(0, comma));
    if (comma == std::u16string_view::npos) break;
    form.remove_prefix(comma + 1);
  }
  return true;
}

// On success the message is reset as well. The folder is filled before the delete mark is tested,
// so after a refusal it may hold a deleted row and must not be used.
bool GetLiveUserFolder(DataDB& db, const std::u16string& local_folder_id, Status* message,
                       UserFolderRecord* folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (local_folder_id.empty()) {
    *message = Status::Failed(u"内部错误");
    return false;
  }
  // The lookup also returns deleted rows, which lets a missing folder and a deleted one get
  // different messages.
  if (!db.GetUserFolder(local_folder_id, folder, true)) {
    *message = Status::Failed(u"获取文件夹数据失败");
    return false;
  }
  if (folder->delete_at > 0) {
    *message = refusal::FolderGone();
    return false;
  }
  *message = Status();
  return true;
}

// Equal delete times are the proof that note and folder went together. A note and folder both
// marked 500 match; a note deleted at 400 in a folder deleted at 500 went on its own. A live note
// or one at the top level is settled without a read, leaving the folder argument unfilled.
bool WentWithItsFolder(DataDB& db, const std::u16string& local_folder_id, int64_t delete_at,
                       UserFolderRecord* folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserFolderRecord row;
  if (!folder) folder = &row;
  return delete_at > 0 && !local_folder_id.empty() &&
         db.GetUserFolder(local_folder_id, folder, true) && folder->delete_at == delete_at;
}

bool ResolveNoteFolder(DataDB& db, const std::u16string& local_folder_id, bool* by_remote_id,
                       std::u16string* folder_id, bool deleted_too) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *by_remote_id = true;
  // The outputs are set before any lookup, so a note at the top level succeeds with an empty id
  // marked as remote. An unsent folder also gives an empty id, but with by_remote_id false, and
  // the caller must then name it by its local id.
  folder_id->clear();
  if (local_folder_id.empty()) return true;
  UserFolderRecord folder;
  if (!db.GetUserFolder(local_folder_id, &folder, true) || (folder.delete_at > 0 && !deleted_too)) {
    return false;
  }
  *by_remote_id = !folder.remote_folder_id.empty();
  *folder_id = folder.remote_folder_id;
  return true;
}

// The record is appended as the last step, so a false result leaves the list unchanged.
bool AppendFolderCreateRecord(DataDB& db, const UserFolderRecord& folder,
                              std::vector<APIRequestCreateUserFolderWithLocalId>* folders,
                              bool deleted_too) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!folder.remote_folder_id.empty()) return false;
  APIRequestCreateUserFolderWithLocalId record;
  // A folder at the top level keeps this value with an empty parent id. Under a parent known as r1
  // the record says remote with r1; under an unsent parent it says not remote, and the local
  // parent id set below makes the link.
  record.parent_is_remote = true;
  if (!folder.parent_local_folder_id.empty()) {
    UserFolderRecord parent;
    if (!db.GetUserFolder(folder.parent_local_folder_id, &parent, true) ||
        (parent.delete_at > 0 && !deleted_too)) {
      return false;
    }
    record.parent_is_remote = !parent.remote_folder_id.empty();
    record.parent_folder_id = parent.remote_folder_id;
  }
  record.local_parent_folder_id = folder.parent_local_folder_id;
  record.folder_name = folder.folder_name;
  record.folder_icon = folder.folder_icon;
  record.create_at = folder.create_at;
  record.fold_at = folder.fold_at;
  record.local_folder_id = folder.local_folder_id;
  folders->push_back(std::move(record));
  return true;
}

// For an unsent folder B inside an unsent A, the list receives B, then A. A failure at the parent
// can come after the child was appended, so the list must not be sent when this returns false.
bool CollectFolderCreateChain(DataDB& db, const std::u16string& local_folder_id, Status* message,
                              std::vector<APIRequestCreateUserFolderWithLocalId>* folders,
                              bool deleted_too) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Without deleted_too the live check sets the message; with it a deleted row is accepted, and
  // just an empty id or a failed read is refused.
  const auto read = [&](const std::u16string& id, UserFolderRecord* folder) {
    if (!deleted_too) return GetLiveUserFolder(db, id, message, folder);
    if (!id.empty() && db.GetUserFolder(id, folder, true)) return true;
    *message = Status::Failed(id.empty() ? u"内部错误" : u"获取文件夹数据失败");
    return false;
  };
  UserFolderRecord folder;
  if (!read(local_folder_id, &folder)) return false;
  if (!folder.remote_folder_id.empty()) return true;
  if (!AppendFolderCreateRecord(db, folder, folders, deleted_too)) {
    *message = Status::Failed(u"内部错误");
    return false;
  }
  if (folder.parent_local_folder_id.empty()) return true;
  UserFolderRecord parent;
  if (!read(folder.parent_local_folder_id, &parent)) return false;
  // A parent the service knows needs no record, as the child's record already names it by its
  // service id.
  if (!parent.remote_folder_id.empty()) return true;
  if (!AppendFolderCreateRecord(db, parent, folders, deleted_too)) {
    *message = Status::Failed(u"内部错误");
    return false;
  }
  return true;
}

// Deletion is tested before the service id, so a deleted folder that was never sent is reported as
// gone unless deleted_too is set. Unlike GetLiveUserFolder, success leaves the message untouched.
bool ReadSentFolder(DataDB& db, const std::u16string& local_folder_id, Status* message,
                    UserFolderRecord* folder, bool deleted_too) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!db.GetUserFolder(local_folder_id, folder, true)) {
    *message = Status::Failed(u"获取文件夹数据失败");
  } else if (folder->delete_at > 0 && !deleted_too) {
    *message = refusal::FolderGone();
  } else if (folder->remote_folder_id.empty()) {
    *message = Status::Failed(u"内部错误");
  } else {
    return true;
  }
  return false;
}

void KeepLiveNoteCreate(bool note_live, Status* reason) {
  // Any other code passes through unchanged, even for a live note.
  if (note_live && reason->code() == StatusCode::kNotFound) *reason = refusal::FolderDeletedHere();
}

// The caller passes the parent's service id because the row links to its parent by local id.
APIRequestFolderInfo FolderInfoOf(const UserFolderRecord& folder, const std::u16string& parent_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  APIRequestFolderInfo info;
  info.parent_folder_id = parent_id;
  info.folder_id = folder.remote_folder_id;
  info.folder_name = folder.folder_name;
  info.folder_icon = folder.folder_icon;
  info.create_at = folder.create_at;
  info.fold_at = folder.fold_at;
  return info;
}

// Suppose B was sent inside A, and A under a service folder R. B is skipped, as its parent was
// local; A moves to the top and B stays inside it.
bool LiftFoldersOffSentParents(DataDB& db, SyncUtilsBase& owner,
                               const std::vector<APIRequestCreateUserFolderWithLocalId>& sent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool lifted = false;
  for (const auto& record : sent) {
    UserFolderRecord stored;
    // The stored row is checked again because it may have changed since the send: one now deleted,
    // given a service id or already at the top is left alone.
    if (!record.parent_is_remote || record.parent_folder_id.empty() ||
        !db.GetUserFolder(record.local_folder_id, &stored, true) || stored.delete_at > 0 ||
        !stored.remote_folder_id.empty() || stored.parent_local_folder_id.empty()) {
      continue;
    }
    stored.parent_local_folder_id.clear();
    if (!db.UpdateUserFolder(stored)) {
      owner.LogSyncMessage(kUploadSaveFailure);
      // A failed write does not stop the loop, and the result can still be true through another
      // folder.
      continue;
    }
    lifted = true;
  }
  return lifted;
}

bool AddChangeAgain(DataDB& db, SyncUtilsBase& owner, const OperationRecord& row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OperationRecord again =
      MakeOperationRecord({row.operation, row.operation_details, {}}, owner.session().user_id());
  // The record is built without the related objects, so they are copied over separately. The old
  // row is neither changed nor removed here.
  again.related_object_opr_infos = row.related_object_opr_infos;
  if (db.AddOperation(again)) return true;
  owner.LogSyncMessage(kUploadSaveFailure);
  return false;
}

UserFolderRecord FolderFromAnswer(const APIResponseUserFolderInfo& answer,
                                  const UserFolderRecord& stored) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // When another change names this folder, its local values may be newer than the answer. Just the
  // service id is taken then, so that the answer doesn't overwrite them.
  if (AnsweredRowScope::OthersName(1, stored.local_folder_id)) {
    UserFolderRecord row = stored;
    row.remote_folder_id = answer.folder_id;
    return row;
  }
  UserFolderRecord row =
      ServerFolderToRecord(answer, stored.local_folder_id, stored.parent_local_folder_id);
  // The delete mark and expand state come from the stored row; without this a folder deleted here
  // during the upload would come back to life.
  row.delete_at = stored.delete_at;
  row.expand_onoff = stored.expand_onoff;
  return row;
}

// Rows are added behind whatever the list already holds and are not written to the database here.
void RebuildAnsweredFolders(DataDB& db,
                            const std::vector<APIResponseUserFolderInfoWithLocalId>& answered,
                            std::vector<UserFolderRecord>* folders) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const APIResponseUserFolderInfoWithLocalId& answer : answered) {
    UserFolderRecord stored;
    if (answer.local_folder_id.empty() ||
        !db.GetUserFolder(answer.local_folder_id, &stored, true)) {
      // Gone meanwhile, or never ours: the others are still written.
      ZLOG_APP(u"上传的回答里的文件夹在本地不存在：{0}") << answer.local_folder_id;
      continue;
    }
    folders->push_back(FolderFromAnswer(answer, stored));
  }
}

}  // namespace zettrapad
