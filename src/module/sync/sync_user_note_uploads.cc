#include "src/module/sync/sync_user_note_uploads.h"

#include <optional>
#include <set>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/id_info.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/module/sync/sync_refusals.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using Uploads = UserCommonNoteUploads;

std::u16string OnOff(const std::u16string& setting) {
  return IsSettingOn(setting) ? u"on" : u"off";
}

bool SaveFoldersAndNormalNotes(DataDB& db, const std::vector<UserFolderRecord>& folders,
                               const std::vector<UserNormalNoteRecord>& notes) {
  return db.UpdateUserDatas(folders, notes, {}, {}, {}, {}, {}, {});
}

// What every request record of a whole normal note takes from its row.
void FillNormalNoteInfo(const UserNormalNoteRecord& note, APIRequestUserCommonNoteInfo* record) {
  static_cast<NoteLookData&>(*record) = note;
  record->privacy = OnOff(note.privacy);
  record->content = note.content;
  record->local_at = note.local_at;
  record->top_at = note.top_at;
  record->fold_at = note.fold_at;
}

// False, or the note's create record appended: its folder by remote id when
// the folder has one (or there is none), else by local id. A note deleted
// here may lie in a folder deleted with it.
bool AppendNormalNoteCreateRecord(DataDB& db, const UserNormalNoteRecord& note,
                                  NormalNoteCreateRecords* notes) {
  if (!note.remote_note_id.empty()) return false;
  APIRequestCreateUserCommonNoteWithLocalId record;
  if (!ResolveNoteFolder(db, note.local_folder_id, &record.folder_is_remote, &record.folder_id,
                         note.delete_at > 0)) {
    return false;
  }
  FillNormalNoteInfo(note, &record);
  record.create_at = note.create_at;
  record.local_note_id = note.local_note_id;
  record.local_folder_id = note.local_folder_id;
  notes->push_back(std::move(record));
  return true;
}

// The answered notes as the rows named by their local ids; one whose row is
// not there is skipped with a log line.
void RebuildAnsweredNotes(DataDB& db,
                          const std::vector<APIResponseUserCommonNoteInfoWithLocalId>& answered,
                          const std::u16string& user_id, std::vector<UserNormalNoteRecord>* notes) {
  for (const auto& answer : answered) {
    UserNormalNoteRecord stored;
    if (!Uploads::Read(db, answer.local_note_id, &stored)) {
      ZLOG_APP(u"上传的回答里的便签在本地不存在：{0}") << answer.local_note_id;
      continue;
    }
    notes->push_back(NormalNoteFromAnswer(answer, stored, user_id));
  }
}

struct ModifyContentOp : NoteOpBase {
  using Payload = UserNormalNoteModifyContentDetails;
  using Request = PostUserCommonNoteModifyContentRequest;
  template <class Kind>
  static constexpr auto Call() {
    return Kind::kModifyContent;
  }
  static void Fill(const UserNormalNoteRecord& note, State, Request* r) {
    r->content = note.content;
    r->local_at = note.local_at;
  }
  // A refused text stays the body, and what to fall back to is kept.
  static void Recover(SyncUtilsBase& owner, const std::u16string& local_id, const Request& r) {
    if (!owner.session().keep_refused_content) return;
    NoteIdInfoType note;
    MakeUserNoteIdInfo(u"normal_note", local_id, &note);
    owner.session().keep_refused_content(note, r.content);
  }
};

struct FullModifyOp : NoteOpBase {
  struct State {
    std::u16string folder_id;
  };
  using Payload = UserNormalNoteFullModifyDetails;
  using Request = PostUserCommonNoteFullModifyRequest;
  template <class Kind>
  static constexpr auto Call() {
    return Kind::kFullModify;
  }
  static const std::u16string& LocalId(const Payload& payload) {
    return payload.note.local_note_id;
  }
  static bool Prepare(DataDB& db, const Payload&, const UserNormalNoteRecord& note, State* state,
                      Status* reason) {
    if (note.local_folder_id.empty()) return true;
    UserFolderRecord folder;
    if (!db.GetUserFolder(note.local_folder_id, &folder, true)) {
      *reason = Status::Failed(u"获取数据失败");
    } else if (folder.delete_at > 0 && folder.delete_at != note.delete_at) {
      // A note deleted with its folder (one mark) still goes up into it, as
      // its single changes and its move do: the folder's delete there takes
      // it with what was typed, or it stays where another machine moved it.
      *reason = refusal::FolderGone();
    } else if (folder.remote_folder_id.empty()) {
      *reason = Status::Failed(u"内部错误");
    } else {
      state->folder_id = folder.remote_folder_id;
      return true;
    }
    return false;
  }
  static void Fill(const UserNormalNoteRecord& note, const State& state, Request* r) {
    FillNormalNoteInfo(note, &r->note);
    r->note.folder_id = state.folder_id;
    r->note.note_id = note.remote_note_id;
  }
};

// Sends notes and the folders they need in one request and writes the
// service's ids back; the answer names the local ids.
class DatasSender : public UserUploadSync {
 public:
  using UserUploadSync::UserUploadSync;

 protected:
  int64_t SendDatas(const OperationRecord& row) {
    PostUserCommonDatasRecursiveCreateRequest request;
    request.folders = folders_;
    request.notes = notes_;
    request.image_folder = image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string user_id = owner->session().user_id();
    using Response = PostUserCommonDatasRecursiveCreateResponse;
    // Refused as a folder it made goes under one gone from the service, it
    // goes up again once that folder moved to the top level here.
    const auto recover = [db, owner, row, sent = folders_](const Response&) {
      if (LiftFoldersOffSentParents(*db, *owner, sent)) AddChangeAgain(*db, *owner, row);
    };
    return Send(Uploads::Client(), &ApiClientForUserCommonNote::PostUserCommonDatasRecursiveCreate,
                std::move(request),
                Answer<Response>(
                    row.id,
                    [db, owner, user_id](const Response& response) {
                      std::vector<UserFolderRecord> folders;
                      std::vector<UserNormalNoteRecord> notes;
                      RebuildAnsweredFolders(*db, response.folders, &folders);
                      RebuildAnsweredNotes(*db, response.notes, user_id, &notes);
                      if (SaveFoldersAndNormalNotes(*db, folders, notes)) return true;
                      owner->LogSyncMessage(kUploadSaveFailure);
                      return false;
                    },
                    recover));
  }

  FolderCreateRecords folders_;
  NormalNoteCreateRecords notes_;
};

class UploadSyncUserCommonDatasRecursiveNew : public DatasSender {
 public:
  using DatasSender::DatasSender;
  UploadSync* Clone() const override { return new UploadSyncUserCommonDatasRecursiveNew(&owner()); }

  bool Prepare(const OperationRecord& row, Status* reason) override {
    const auto payload = ReadUploadPayload<UserNormalDatasNewDetails>(row);
    std::set<std::u16string> folder_ids, note_ids;
    for (const UserNormalNoteRecord& listed : payload.notes) {
      UserNormalNoteRecord note;
      if (!Uploads::Read(db(), listed.local_note_id, &note) || note.delete_at > 0 ||
          !note.remote_note_id.empty()) {
        continue;
      }
      FolderCreateRecords folders;
      NormalNoteCreateRecords notes;
      Status message;
      if (!CollectNormalNoteCreateChain(db(), note.local_note_id, &message, &folders, &notes)) {
        *reason = Status::Failed(u"内部错误");
        return false;
      }
      // The first occurrence wins; a folder shared by two notes goes once.
      for (auto& folder : folders) {
        if (folder_ids.insert(folder.local_folder_id).second) folders_.push_back(std::move(folder));
      }
      for (auto& record : notes) {
        if (note_ids.insert(record.local_note_id).second) notes_.push_back(std::move(record));
      }
    }
    if (folders_.empty() && notes_.empty()) {
      *reason = refusal::AllExist();
      return false;
    }
    return true;
  }
  int64_t Execute(const OperationRecord& row) override { return SendDatas(row); }
};

class UploadSyncUserCommonNoteNew : public DatasSender {
 public:
  using DatasSender::DatasSender;
  UploadSync* Clone() const override { return new UploadSyncUserCommonNoteNew(&owner()); }

  bool Prepare(const OperationRecord& row, Status* reason) override {
    if (PrepareCreate(row, reason)) return true;
    UserNormalNoteRecord note;
    const auto payload = ReadUploadPayload<UserNormalNoteNewDetails>(row);
    KeepLiveNoteCreate(Uploads::Read(db(), payload.local_note_id, &note) && note.delete_at == 0,
                       reason);
    return false;
  }

  std::u16string SendForm() const override {
    return with_folders_ ? std::u16string(kWithFolders) : std::u16string();
  }

  int64_t Execute(const OperationRecord& row) override {
    if (with_folders_) return SendDatas(row);
    const auto& note = notes_.front();
    PostUserCommonNoteCreateRequest request;
    request.note = note;
    request.has_folder = !folder_.remote_folder_id.empty();
    if (request.has_folder) request.folder = FolderInfoOf(folder_, parent_id_);
    request.image_folder = image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string local_id = note.local_note_id;
    const std::u16string user_id = owner->session().user_id();
    using Response = PostUserCommonNoteCreateResponse;
    return Send(Uploads::Client(), &ApiClientForUserCommonNote::PostUserCommonNoteCreate,
                std::move(request),
                Answer<Response>(row.id, [this_row = row.id, db, owner, local_id, user_id,
                                          operation = row.operation](const Response& response) {
                  UserNormalNoteRecord stored;
                  if (!Uploads::Read(*db, local_id, &stored)) {
                    owner->LogSyncMessage(nbase::FormatWideString(kUploadReadFailure, this_row));
                    return false;
                  }
                  UserNormalNoteRecord twin;
                  const bool held = Uploads::ReadByRemoteId(*db, response.note.note_id, &twin) &&
                                    twin.local_note_id != local_id;
                  if (const std::optional<bool> settled = SettleAnsweredCreate(
                          *owner, 2, {operation}, stored, response.note.create_at,
                          response.note.update_at, held ? &twin : nullptr,
                          [db](const std::u16string& id) { return Uploads::Purge(*db, id); })) {
                    return *settled;
                  }
                  if (SaveFoldersAndNormalNotes(
                          *db, {}, {NormalNoteFromAnswer(response.note, stored, user_id)})) {
                    return true;
                  }
                  owner->LogSyncMessage(kUploadSaveFailure);
                  return false;
                }));
  }

 private:
  bool PrepareCreate(const OperationRecord& row, Status* reason) {
    const auto payload = ReadUploadPayload<UserNormalNoteNewDetails>(row);
    // Sent before, the service may hold the note: sent again, its answer
    // gives the changes and the delete written since an id to go up with,
    // also when the note went with a folder: one made here since goes as
    // below (the move written since makes it there and its delete follows),
    // one on the service stays the create's folder until its delete goes.
    if (!CollectNormalNoteCreateChain(db(), payload.local_note_id, reason, &folders_, &notes_,
                                      WasSent(row))) {
      return false;
    }
    if (notes_.size() != 1) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    with_folders_ = SentFormOf(row) == kWithFolders || (!WasSent(row) && !folders_.empty());
    if (with_folders_) return true;
    if (!folders_.empty()) {
      // Sent alone before and moved into a new folder since: alone again, at
      // the top level, and the move written since takes it there.
      folders_.clear();
      return true;
    }
    const auto& note = notes_.front();
    if (!note.folder_is_remote) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    if (note.local_folder_id.empty()) return true;
    UserNormalNoteRecord stored;
    const bool deleted = Uploads::Read(db(), note.local_note_id, &stored) && stored.delete_at > 0;
    UserFolderRecord parent;
    if (!ReadSentFolder(db(), note.local_folder_id, reason, &folder_, deleted)) return false;
    if (!folder_.parent_local_folder_id.empty() &&
        !ReadSentFolder(db(), folder_.parent_local_folder_id, reason, &parent, deleted)) {
      return false;
    }
    parent_id_ = parent.remote_folder_id;
    return true;
  }

  UserFolderRecord folder_;
  std::u16string parent_id_;
  bool with_folders_ = false;
};

}  // namespace

bool CollectNormalNoteCreateChain(DataDB& db, const std::u16string& local_note_id, Status* message,
                                  FolderCreateRecords* folders, NormalNoteCreateRecords* notes,
                                  bool deleted_too) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserNormalNoteRecord note;
  if (local_note_id.empty()) {
    *message = Status::Failed(u"内部错误");
    return false;
  }
  if (!db.GetUserNormalNote(local_note_id, &note, true)) {
    *message = Status::Failed(u"获取便签数据失败");
    return false;
  }
  if (note.delete_at > 0 && !deleted_too) {
    *message = refusal::NoteGone();
    return false;
  }
  if (!note.remote_note_id.empty()) {
    *message = refusal::NoteExists();
    return false;
  }
  FolderCreateRecords chain;
  NormalNoteCreateRecords records;
  if (!AppendNormalNoteCreateRecord(db, note, &records)) {
    *message = Status::Failed(u"内部错误");
    return false;
  }
  if (!note.local_folder_id.empty() &&
      !CollectFolderCreateChain(db, note.local_folder_id, message, &chain, note.delete_at > 0)) {
    return false;
  }
  *message = Status();
  *folders = std::move(chain);
  *notes = std::move(records);
  return true;
}

UserNormalNoteRecord NormalNoteFromAnswer(const APIResponseUserCommonNoteInfo& answer,
                                          const UserNormalNoteRecord& stored,
                                          const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserNormalNoteRecord row = CommonNoteRowFromApi<UserNormalNoteRecord>(answer, stored.delete_at);
  if (AnsweredRowScope::OthersName(2, stored.local_note_id)) return TakeServiceIds(row, stored);
  row.local_note_id = stored.local_note_id;
  row.local_folder_id = stored.local_folder_id;
  row.user_id = user_id;
  KeepStoredCommonNoteSide(stored, &row, GetCurrentTimeMicros());
  return row;
}

void RegisterUserCommonNoteUploads(SyncUtilsBase& owner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  auto add = [&](const std::u16string& key, UploadSync* prototype) {
    owner.RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  add(c.*kUserNormalNoteKind.opr_datas_new, new UploadSyncUserCommonDatasRecursiveNew(&owner));
  add(c.*kUserNormalNoteKind.opr_new, new UploadSyncUserCommonNoteNew(&owner));
  RegisterSingleNoteUploads<Uploads>(owner);
  add(c.*kUserNormalNoteKind.opr_move_to_user, new UploadSyncUserNoteMove<Uploads>(&owner));
  add(c.opr_user_normal_note_modify_content,
      new UploadSyncUserNote<Uploads, ModifyContentOp>(&owner));
  add(c.opr_user_normal_note_full_modify, new UploadSyncUserNote<Uploads, FullModifyOp>(&owner));
  RegisterUserNoteKeepInDeletedUpload(owner);
}

}  // namespace zettrapad
