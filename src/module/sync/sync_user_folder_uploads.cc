// The personal folder uploads: creation alone or with a new parent, disband,
// delete, rename and move, each sending the folder's current row.
#include <functional>
#include <set>

#include "kit/base/thread_checker.h"
#include "src/module/db/change_writer.h"
#include "src/module/sync/sync_refusals.h"
#include "src/module/sync/sync_user_folder_utils_base.h"
#include "src/module/sync/sync_user_uploads.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

constexpr char16_t kFolderWriteFailure[] = u"个人文件夹：更新数据出现错误，ID为%s";
using FolderRecords = std::vector<APIRequestCreateUserFolderWithLocalId>;

struct FolderUploads {
  using Record = UserFolderRecord;
  using Client_ = ApiClientForUserFolder;
  static Client_& Client() { return Client_::GetInstance(); }
  static Status Gone() { return refusal::FolderGone(); }
  static constexpr auto kDelete = &Client_::PostUserFolderDelete;
  static constexpr auto kDisband = &Client_::PostUserFolderDisband;
  static constexpr auto kRename = &Client_::PostUserFolderRename;
  static constexpr char16_t kPurgeFailure[] = u"个人文件夹：更新数据出现错误，ID为%s";
  static const std::u16string& RemoteId(const Record& r) { return r.remote_folder_id; }
  static bool Read(DataDB& db, const std::u16string& id, Record* folder) {
    return !id.empty() && db.GetUserFolder(id, folder, true);
  }
  // Only the folder's row: its notes and sub-folders were moved or marked when
  // the change was made here.
  static bool Purge(DataDB& db, const std::u16string& id) { return db.DeleteUserFolder(id); }
};

struct DisbandOp : NoteOpBase {
  static constexpr bool kDeletes = true;
  struct State {
    int64_t disband_at = 0;
  };
  using Payload = UserFolderDisbandDetails;
  using Request = PostUserFolderDisbandRequest;
  template <class Kind>
  static constexpr auto Call() {
    return Kind::kDisband;
  }
  static bool Prepare(DataDB&, const Payload& payload, const UserFolderRecord&, State* state,
                      Status*) {
    state->disband_at = payload.disband_at;
    return true;
  }
  static void Fill(const UserFolderRecord&, const State& state, Request* r) {
    r->disband_at = state.disband_at;
  }
};

struct DeleteFolderOp : NoteOpBase {
  static constexpr bool kDeletes = true;
  using Payload = UserFolderDeleteDetails;
  using Request = PostUserFolderDeleteRequest;
  template <class Kind>
  static constexpr auto Call() {
    return Kind::kDelete;
  }
  static void Fill(const UserFolderRecord&, State, Request* r) { r->delete_all_notes = u"on"; }
};

ZP_USER_NOTE_OP(RenameOp, UserFolderRenameDetails, PostUserFolderRenameRequest, kRename,
                r->folder_name = note.folder_name);

// Adds waiting rows of single folder changes, each naming its folder; the
// uploads read the folders' current rows. False (logged) when they cannot be
// written.
struct FolderChange {
  const std::u16string* operation;
  std::u16string details;
  std::u16string local_folder_id;
  int32_t opr_type;
};
// Runs |writes| in one transaction; false (logged) when a write or the commit fails.
bool WriteTogether(DataDB& db, SyncUtilsBase& owner, const std::function<bool()>& writes) {
  DataDB::WholeWriteScope scope(db);
  if (!writes()) {
    scope.Rollback();
  } else if (scope.Commit()) {
    return true;
  }
  owner.LogSyncMessage(kUploadSaveFailure);
  return false;
}

bool AddFolderChanges(DataDB& db, SyncUtilsBase& owner, const std::vector<FolderChange>& changes) {
  return WriteTogether(db, owner, [&] {
    for (const FolderChange& change : changes) {
      ChangeLog log{
          *change.operation, change.details, {{1, change.local_folder_id, change.opr_type}}};
      if (!db.AddOperation(MakeOperationRecord(log, owner.session().user_id()))) return false;
    }
    return true;
  });
}

FolderChange FolderCreate(const std::u16string& local_folder_id) {
  UserFolderNewDetails details;
  details.local_folder_id = local_folder_id;
  return {&gAppConstants->opr_user_folder_new, details.ToJson(), local_folder_id, 0};
}

// The folder (which must not be on the service yet) and, when it is not
// either, its parent, child first.
bool CollectFoldersToCreate(DataDB& db, const std::u16string& local_folder_id, Status* message,
                            FolderRecords* folders) {
  UserFolderRecord folder;
  if (!GetLiveUserFolder(db, local_folder_id, message, &folder)) return false;
  if (!folder.remote_folder_id.empty()) {
    *message = refusal::FolderExists();
    return false;
  }
  return CollectFolderCreateChain(db, local_folder_id, message, folders);
}

// Sends folders made here (a folder and its new parent) in one request and
// writes the service's ids into their rows.
class FolderBulkSender : public UserUploadSync {
 public:
  using UserUploadSync::UserUploadSync;

 protected:
  int64_t SendBulk(int64_t row_id) {
    PostUserFolderDatasRecursiveCreateRequest request;
    request.folders = folders_;
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    using Response = PostUserFolderDatasRecursiveCreateResponse;
    return Send(FolderUploads::Client(),
                &ApiClientForUserFolder::PostUserFolderDatasRecursiveCreate, std::move(request),
                Answer<Response>(row_id, [db, owner](const Response& response) {
                  std::vector<UserFolderRecord> rows;
                  RebuildAnsweredFolders(*db, response.folders, &rows);
                  if (db->UpdateUserDatas(rows, {}, {}, {}, {}, {}, {}, {})) return true;
                  owner->LogSyncMessage(kUploadSaveFailure);
                  return false;
                }));
  }

  FolderRecords folders_;
};

class UploadSyncUserFolderNew : public FolderBulkSender {
 public:
  using FolderBulkSender::FolderBulkSender;
  UploadSync* Clone() const override { return new UploadSyncUserFolderNew(&owner()); }

  bool Prepare(const OperationRecord& row, Status* reason) override {
    local_id_ = ReadUploadPayload<UserFolderNewDetails>(row).local_folder_id;
    if (local_id_.empty()) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    if (!CollectFoldersToCreate(db(), local_id_, reason, &folders_)) return false;
    if (folders_.size() == 1 && !folders_.front().parent_is_remote) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    with_parent_ = SentFormOf(row) == kWithFolders || (!WasSent(row) && folders_.size() > 1);
    // Sent alone before and moved under a new folder since: alone again, at
    // the top level, and the move written since takes it there.
    alone_at_top_ = !with_parent_ && folders_.size() > 1;
    return true;
  }

  std::u16string SendForm() const override {
    return with_parent_ ? std::u16string(kWithFolders) : std::u16string();
  }

  int64_t Execute(const OperationRecord& row) override {
    if (with_parent_) return SendBulk(row.id);
    const auto& folder = folders_.front();
    PostUserFolderCreateRequest request;
    if (!alone_at_top_) request.parent_folder_id = folder.parent_folder_id;
    request.folder_name = folder.folder_name;
    request.folder_icon = folder.folder_icon;
    request.create_at = folder.create_at;
    request.fold_at = folder.fold_at;
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string local_id = local_id_;
    const int64_t row_id = row.id;
    using Response = PostUserFolderCreateResponse;
    // Refused under its parent (deleted at the service by another machine),
    // the folder moves to the top level here and goes up again from there.
    const auto recover = [db, owner, local_id, sent = folders_](const Response&) {
      if (LiftFoldersOffSentParents(*db, *owner, sent)) {
        AddFolderChanges(*db, *owner, {FolderCreate(local_id)});
      }
    };
    return Send(FolderUploads::Client(), &ApiClientForUserFolder::PostUserFolderCreate,
                std::move(request),
                Answer<Response>(
                    row.id,
                    [db, owner, local_id, row_id](const Response& response) {
                      UserFolderRecord stored;
                      if (!db->GetUserFolder(local_id, &stored, true)) {
                        owner->LogSyncMessage(nbase::FormatWideString(kUploadReadFailure, row_id));
                        return false;
                      }
                      if (db->UpdateUserFolder(FolderFromAnswer(response.folder, stored))) {
                        return true;
                      }
                      owner->LogSyncMessage(nbase::FormatWideString(kFolderWriteFailure, local_id));
                      return false;
                    },
                    recover));
  }

 private:
  std::u16string local_id_;
  bool with_parent_ = false;
  bool alone_at_top_ = false;
};

class UploadSyncUserFoldersRecursiveNew : public FolderBulkSender {
 public:
  using FolderBulkSender::FolderBulkSender;
  UploadSync* Clone() const override { return new UploadSyncUserFoldersRecursiveNew(&owner()); }

  bool Prepare(const OperationRecord& row, Status* reason) override {
    std::set<std::u16string> taken;
    for (const UserFolderRecord& listed :
         ReadUploadPayload<UserFoldersRecursiveNewDetails>(row).folders) {
      UserFolderRecord folder;
      if (!FolderUploads::Read(db(), listed.local_folder_id, &folder) || folder.delete_at > 0 ||
          !folder.remote_folder_id.empty()) {
        continue;
      }
      FolderRecords collected;
      if (!CollectFoldersToCreate(db(), folder.local_folder_id, reason, &collected)) return false;
      for (auto& record : collected) {
        if (taken.insert(record.local_folder_id).second) folders_.push_back(std::move(record));
      }
    }
    if (folders_.empty()) {
      *reason = refusal::FoldersNotNeeded();
      return false;
    }
    return true;
  }
  int64_t Execute(const OperationRecord& row) override { return SendBulk(row.id); }
};

class UploadSyncUserFolderMove : public UserUploadBase<UploadSyncUserFolderMove> {
 public:
  using UserUploadBase::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    UserFolderRecord folder;
    if (!FolderUploads::Read(db(), ReadUploadPayload<UserFolderMoveDetails>(row).local_folder_id,
                             &folder)) {
      *reason = Status::Failed(u"获取文件夹数据失败");
      return false;
    }
    // A folder deleted with the parent it was moved into still moves there on
    // the service (the parent made there too), or the parent's delete there
    // would not take it along.
    UserFolderRecord parent;
    const bool with_parent =
        WentWithItsFolder(db(), folder.parent_local_folder_id, folder.delete_at, &parent);
    if (folder.delete_at > 0 && !with_parent) {
      *reason = refusal::FolderGone();
      return false;
    }
    if (folder.remote_folder_id.empty()) {
      *reason = with_parent ? refusal::NeverUploaded() : Status::Failed(u"文件夹未创建");
      return false;
    }
    auto& move = request_.folder;
    move.local_folder_id = folder.local_folder_id;
    move.folder_id = folder.remote_folder_id;
    move.folder_name = folder.folder_name;
    move.folder_icon = folder.folder_icon;
    move.create_at = folder.create_at;
    move.fold_at = folder.fold_at;
    move.local_parent_folder_id = folder.parent_local_folder_id;
    move.parent_is_remote = true;
    if (folder.parent_local_folder_id.empty()) return true;
    if (!with_parent && !db().GetUserFolder(folder.parent_local_folder_id, &parent, true)) {
      *reason = Status::Failed(u"获取父文件夹数据失败");
      return false;
    }
    if (parent.delete_at > 0 && !with_parent) {
      *reason = refusal::ParentFolderGone();
      return false;
    }
    if (!parent.remote_folder_id.empty()) {
      move.parent_folder_id = parent.remote_folder_id;
      return true;
    }
    move.parent_is_remote = false;
    FolderRecords created;
    if (!AppendFolderCreateRecord(db(), parent, &created, with_parent) || created.size() != 1) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    request_.has_parent_folder = true;
    request_.parent_folder = created.front();
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    using Response = PostUserFolderMoveToUserExResponse;
    return Send(FolderUploads::Client(), &ApiClientForUserFolder::PostUserFolderMoveToUserEx,
                request_, Answer<Response>(row.id, [db, owner](const Response& response) {
                  std::vector<APIResponseUserFolderInfoWithLocalId> answered = {response.folder};
                  if (response.has_parent_folder) answered.push_back(response.parent_folder);
                  std::vector<UserFolderRecord> rows;
                  RebuildAnsweredFolders(*db, answered, &rows);
                  if (db->UpdateUserDatas(rows, {}, {}, {}, {}, {}, {}, {})) return true;
                  owner->LogSyncMessage(kUploadSaveFailure);
                  return false;
                }));
  }

 private:
  PostUserFolderMoveToUserExRequest request_;
};

// Several folder changes made in one step (the guest's data merged into the
// account): creations, changes, deletions and disbands in one request.
class UploadSyncUserFoldersOps : public UserUploadBase<UploadSyncUserFoldersOps> {
 public:
  using UserUploadBase::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    *reason = Status::Failed(u"内部错误");
    const auto payload = ReadUploadPayload<UserFoldersOpsDetails>(row);
    payload_ = payload;
    bool unsendable = false;  // a change left out that still differs from the service
    // A folder changed since (deleted here, never sent, sent already) is left
    // out, so the others still go up.
    for (const UserFolderRecord& listed : payload.created_folders) {
      UserFolderRecord folder;
      if (!FolderUploads::Read(db(), listed.local_folder_id, &folder) || folder.delete_at > 0 ||
          !folder.remote_folder_id.empty()) {
        continue;
      }
      std::vector<APIRequestCreateUserFolderWithLocalId> created;
      if (AppendFolderCreateRecord(db(), folder, &created)) {
        request_.create_folders.push_back(std::move(created.front()));
      } else {
        unsendable = true;
      }
    }
    for (const UserFolderRecord& listed : payload.modified_folders) {
      UserFolderRecord folder;
      if (FolderUploads::Read(db(), listed.local_folder_id, &folder) && folder.delete_at == 0 &&
          !AppendFolderModifyRecord(folder)) {
        unsendable = true;
      }
    }
    const auto remote_ids = [&](const std::vector<std::u16string>& ids,
                                std::vector<std::u16string>* out) {
      for (const std::u16string& id : ids) {
        UserFolderRecord folder;
        if (FolderUploads::Read(db(), id, &folder) && !folder.remote_folder_id.empty()) {
          out->push_back(folder.remote_folder_id);
        }
      }
    };
    remote_ids(payload.deleted_local_folder_ids, &request_.delete_folder_ids);
    remote_ids(payload.disband_local_folder_ids, &request_.disband_folder_ids);
    if (request_.create_folders.empty() && request_.modify_folders.empty() &&
        request_.delete_folder_ids.empty() && request_.disband_folder_ids.empty()) {
      // Each folder deleted here since, never sent, or gone from here with
      // the service's own delete: no change is lost, so the row is done.
      if (!unsendable) *reason = refusal::FolderGone();
      return false;
    }
    *reason = Status();
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    using Response = PostUserFoldersOpsResponse;
    // Refused as a whole (one of its folders gone at the service, say), its
    // parts go up again one by one, so the others are not lost with it.
    auto recover = [db, owner, payload = payload_](const Response&) {
      std::vector<FolderChange> changes;
      for (const UserFolderRecord& folder : payload.created_folders) {
        changes.push_back(FolderCreate(folder.local_folder_id));
      }
      for (const UserFolderRecord& folder : payload.modified_folders) {
        const std::u16string& id = folder.local_folder_id;
        UserFolderRenameDetails rename;
        rename.local_folder_id = id;
        UserFolderMoveDetails move;
        move.local_folder_id = id;
        changes.push_back({&gAppConstants->opr_user_folder_rename, rename.ToJson(), id, 1});
        changes.push_back({&gAppConstants->opr_user_folder_move, move.ToJson(), id, 1});
      }
      for (const std::u16string& id : payload.disband_local_folder_ids) {
        UserFolderDisbandDetails disband;
        disband.local_folder_id = id;
        disband.disband_at = GetCurrentTimeMicros();
        changes.push_back({&gAppConstants->opr_user_folder_disband, disband.ToJson(), id, 3});
      }
      for (const std::u16string& id : payload.deleted_local_folder_ids) {
        UserFolderRecord folder;
        UserFolderDeleteDetails remove;
        remove.local_folder_id = id;
        if (db->GetUserFolder(id, &folder, true)) remove.delete_at = folder.delete_at;
        changes.push_back({&gAppConstants->opr_user_folder_delete, remove.ToJson(), id, 2});
      }
      AddFolderChanges(*db, *owner, changes);
    };
    return Send(FolderUploads::Client(), &ApiClientForUserFolder::PostUserFoldersOps, request_,
                Answer<Response>(
                    row.id,
                    [db, owner](const Response& response) {
                      return WriteAnswer(*db, *owner, response.folders);
                    },
                    recover));
  }

 private:
  UserFoldersOpsDetails payload_;
  // The parent by service id when it has one, else by local id (it travels
  // in the same request); false for a folder not sent or a parent gone.
  bool AppendFolderModifyRecord(const UserFolderRecord& folder) {
    if (folder.remote_folder_id.empty()) return false;
    FolderRecords created;
    UserFolderRecord unsent = folder;
    unsent.remote_folder_id.clear();
    if (!AppendFolderCreateRecord(db(), unsent, &created)) return false;
    APIRequestModifyUserFolderWithLocalId record;
    static_cast<ParentFolderRef&>(record) = created.front();
    record.folder_name = folder.folder_name;
    record.folder_icon = folder.folder_icon;
    record.fold_at = folder.fold_at;
    record.folder_id = folder.remote_folder_id;
    request_.modify_folders.push_back(std::move(record));
    return true;
  }

  // Folders the answer names by local id, or by service id only: a known one
  // is rebuilt, an unknown one becomes a new row under its service id.
  static bool WriteAnswer(DataDB& db, SyncUtilsBase& owner,
                          const std::vector<APIResponseUserFolderInfoWithLocalId>& answered) {
    std::vector<APIResponseUserFolderInfoWithLocalId> by_local_id;
    std::vector<UserFolderRecord> updates, inserts;
    for (const auto& answer : answered) {
      if (!answer.local_folder_id.empty()) {
        by_local_id.push_back(answer);
        continue;
      }
      UserFolderRecord stored;
      if (db.GetUserFolderByRemoteId(answer.folder_id, &stored)) {
        updates.push_back(FolderFromAnswer(answer, stored));
        continue;
      }
      UserFolderRecord parent;
      const bool has_parent = !answer.parent_folder_id.empty() &&
                              db.GetUserFolderByRemoteId(answer.parent_folder_id, &parent);
      inserts.push_back(ServerFolderToRecord(answer, answer.folder_id,
                                             has_parent ? parent.local_folder_id : u""));
    }
    RebuildAnsweredFolders(db, by_local_id, &updates);
    return WriteTogether(db, owner, [&] {
      for (const UserFolderRecord& folder : inserts) {
        if (!db.InsertUserFolder(folder)) return false;
      }
      return db.UpdateUserDatas(updates, {}, {}, {}, {}, {}, {}, {});
    });
  }

  PostUserFoldersOpsRequest request_;
};

}  // namespace

void SyncUserFolderUtilsBase::RegisterUploadSyncs() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  auto add = [&](const std::u16string& key, UploadSync* prototype) {
    RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  add(c.opr_user_folder_new, new UploadSyncUserFolderNew(this));
  add(c.opr_user_folders_recursive_new, new UploadSyncUserFoldersRecursiveNew(this));
  add(c.opr_user_folder_disband, new UploadSyncUserObject<FolderUploads, DisbandOp>(this));
  add(c.opr_user_folder_delete, new UploadSyncUserObject<FolderUploads, DeleteFolderOp>(this));
  add(c.opr_user_folder_rename, new UploadSyncUserObject<FolderUploads, RenameOp>(this));
  add(c.opr_user_folder_move, new UploadSyncUserFolderMove(this));
  add(c.opr_user_folders_ops, new UploadSyncUserFoldersOps(this));
}

}  // namespace zettrapad
