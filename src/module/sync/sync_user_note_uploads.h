// The note uploads beyond the single-note template: the normal note's content,
// whole-note save and creation (with the folders it needs), and the move of a
// note of any kind into a folder the service may not know yet.
//
// Thread: the UI thread; the calls run on thread 4.
#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/module/data/operation_data/operation_record_builders.h"
#include "src/module/db/note_kind_rows.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/sync/sync_refusals.h"
#include "src/module/sync/sync_user_uploads.h"

namespace zettrapad {

struct UserCommonNoteUploads : NoteKindRows<NoteKindId::kNormal> {
  using Record = UserNote;
  ZP_USER_NOTE_KEYS(kUser);
  static constexpr auto kMoveKey = kUser.opr_move_to_user;
  using Client_ = ApiClientForUserCommonNote;
  static Client_& Client() { return Client_::GetInstance(); }
  static constexpr auto kDelete = &Client_::PostUserCommonNoteDelete;
  static constexpr auto kModifyTitle = &Client_::PostUserCommonNoteModifyTitle;
  static constexpr auto kModifyVisibility = &Client_::PostUserCommonNoteModifyVisibility;
  static constexpr auto kModifyTheme = &Client_::PostUserCommonNoteModifyTheme;
  static constexpr auto kModifyTop = &Client_::PostUserCommonNoteModifyTop;
  static constexpr auto kModifyPrivacy = &Client_::PostUserCommonNoteModifyPrivacy;
  static constexpr auto kMoveToUser = &Client_::PostUserCommonNoteMoveToUserEx;
  static constexpr auto kModifyContent = &Client_::PostUserCommonNoteModifyContent;
  static constexpr auto kFullModify = &Client_::PostUserCommonNoteFullModify;
  static constexpr char16_t kPurgeFailure[] = u"个人普通便签：更新数据出现错误，ID为%s";
  static bool Read(DataDB& db, const std::u16string& id, Record* note) {
    return !id.empty() && (db.*kGetUserNote)(id, note, true);
  }
  static bool Purge(DataDB& db, const std::u16string& id) { return (db.*kUser.delete_note)(id); }
  static bool ReadByRemoteId(DataDB& db, const std::u16string& id, Record* note) {
    return !id.empty() && (db.*kGetUserNoteByRemoteId)(id, note, true);
  }
};

using NormalNoteCreateRecords = std::vector<APIRequestCreateUserCommonNoteWithLocalId>;
using FolderCreateRecords = std::vector<APIRequestCreateUserFolderWithLocalId>;

// A note not yet on the service with the folders it needs (its folder and that
// folder's parent, child first). False with the message: "内部错误",
// "获取便签数据失败", "便签已经不存在", "便签已经存在了" or a folder's. A note
// deleted here passes with |deleted_too| (a create sent before, which the
// service may have applied: its answer gives the delete that follows an id).
bool CollectNormalNoteCreateChain(DataDB& db, const std::u16string& local_note_id, Status* message,
                                  FolderCreateRecords* folders, NormalNoteCreateRecords* notes,
                                  bool deleted_too = false);

// |stored| with the service's ids of |answered| (a note another waiting row
// still names keeps everything else).
template <class Record>
Record TakeServiceIds(const Record& answered, const Record& stored) {
  Record row = stored;
  row.remote_note_id = answered.remote_note_id;
  row.remote_folder_id = answered.remote_folder_id;
  return row;
}

// A note's local row rebuilt from the service's answer: its local ids, window,
// delete mark and a text being edited here stay.
UserNormalNoteRecord NormalNoteFromAnswer(const APIResponseUserCommonNoteInfo& answer,
                                          const UserNormalNoteRecord& stored,
                                          const std::u16string& user_id);

// Writes a note's row as it is, by its kind.
template <class Record>
bool WriteNoteRow(DataDB& db, const std::u16string& note_type, const Record& note) {
  if constexpr (std::is_same_v<Record, UserNormalNoteRecord>) {
    return db.UpdateUserDatas({}, {note}, {}, {}, {}, {}, {}, {});
  } else if constexpr (std::is_same_v<Record, UserTimeAxisNoteRecord>) {
    return db.UpdateUserDatas({}, {}, {}, {}, {note}, {}, {}, {});
  } else if (note_type == gAppConstants->note_type_todo) {
    return db.UpdateUserDatas({}, {}, {note}, {}, {}, {}, {}, {});
  } else {
    return db.UpdateUserDatas({}, {}, {}, {note}, {}, {}, {}, {});
  }
}

// The move of a note of |Kind| into its current folder, creating the folders
// the service does not know in the same request.
template <class Kind>
class UploadSyncUserNoteMove : public UserUploadBase<UploadSyncUserNoteMove<Kind>> {
 public:
  using UserUploadBase<UploadSyncUserNoteMove<Kind>>::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    const auto payload = ReadUploadPayload<UserNoteMoveDetails>(row);
    typename Kind::Record note;
    DataDB& db = this->db();
    if (!Kind::Read(db, payload.local_note_id, &note)) {
      *reason = Status::Failed(u"获取便签数据失败");
      return false;
    }
    // A note deleted with the folder it was moved into still moves there on
    // the service, or the folder's delete there would not take it along.
    UserFolderRecord folder;
    const bool with_folder = WentWithItsFolder(db, note.local_folder_id, note.delete_at, &folder);
    if (note.delete_at > 0 && !with_folder) {
      if (!DeleteWithPurgedFolder(db, note, payload.modify_info.local_folder_id)) {
        *reason = Status::Failed(u"保存删除记录失败");
        return false;
      }
      *reason = refusal::NoteGone();
      return false;
    }
    with_folder_ = with_folder;
    earlier_folder_ = payload.pre_modify_info.local_folder_id;
    if (note.remote_note_id.empty()) {
      // Gone with a folder before it ever went up, it needs no move there.
      *reason = with_folder ? refusal::NeverUploaded() : Status::Failed(u"便签未创建");
      return false;
    }
    move_.local_note_id = note.local_note_id;
    move_.note_id = note.remote_note_id;
    move_.fold_at = note.fold_at;
    move_.local_folder_id = note.local_folder_id;
    if (note.local_folder_id.empty()) {
      move_.folder_is_remote = true;
      return true;
    }
    if (!with_folder && !GetLiveUserFolder(db, note.local_folder_id, reason, &folder)) {
      if (reason->code() == StatusCode::kNotFound) PutBack(db, note, earlier_folder_, reason);
      return false;
    }
    if (!folder.remote_folder_id.empty()) {
      move_.folder_is_remote = true;
      move_.folder_id = folder.remote_folder_id;
      return true;
    }
    if (!CollectFolderCreateChain(db, note.local_folder_id, reason, &folders_, with_folder)) {
      return false;
    }
    if (folders_.empty()) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    return true;
  }

  // Deleted here with the folder it was moved into, whose row went since (its
  // delete came down while this move waited for a retry): the service never
  // saw the move, so the folder's delete there left the note live. Its own
  // delete goes up, unless one waits already. False when it cannot be stored.
  bool DeleteWithPurgedFolder(DataDB& db, const typename Kind::Record& note,
                              const std::u16string& moved_to) {
    UserFolderRecord folder;
    if (note.remote_note_id.empty() || moved_to.empty() || note.local_folder_id != moved_to ||
        db.GetUserFolder(moved_to, &folder, true)) {
      return true;
    }
    const std::u16string& user_id = this->owner().session().user_id();
    OperationRecord record;
    std::vector<OperationRecord> waiting;
    if (!BuildNoteDeleteRecord(db, user_id, Kind::NoteType(), note.local_note_id, &record) ||
        !db.GetPendingOperations(user_id, -1, &waiting)) {
      return false;
    }
    if (std::any_of(waiting.begin(), waiting.end(), [&](const OperationRecord& row) {
          return row.operation == record.operation &&
                 row.related_object_opr_infos == record.related_object_opr_infos;
        })) {
      return true;
    }
    return db.AddOperation(record);
  }

  // The folder went here (deleted elsewhere) while the move waited: nothing
  // left to send, and the note, still where the service has it there, goes
  // back to that folder here, or it would stay live in a deleted folder.
  static void PutBack(DataDB& db, const typename Kind::Record& note, const std::u16string& earlier,
                      Status* reason) {
    UserFolderRecord back;
    if (earlier.empty() || !db.GetUserFolder(earlier, &back, false)) back = UserFolderRecord();
    bool moved = false;
    if (!db.PutUserNoteBack(Kind::NoteType(), note.local_note_id, note.local_folder_id, back,
                            &moved)) {
      *reason = Status::Failed(u"更新便签数据失败");
    }
  }

  int64_t Execute(const OperationRecord& row) override {
    PostUserNoteMoveToUserExRequest request;
    request.to_folders = folders_;
    request.notes = {move_};
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    std::function<void(const PostUserNoteMoveToUserExResponse&)> recover;
    // Refused (the folder is gone on the service, deleted by another
    // machine), a live note goes back to the folder it left, where the
    // service still has it, unless it moved again since.
    if (!with_folder_) {
      recover = [db, owner, local_id = move_.local_note_id, moved_to = move_.local_folder_id,
                 back = earlier_folder_](const PostUserNoteMoveToUserExResponse&) {
        typename Kind::Record note;
        if (!Kind::Read(*db, local_id, &note) || note.delete_at > 0 ||
            note.local_folder_id != moved_to) {
          return;
        }
        UserFolderRecord folder;
        const bool there = !back.empty() && db->GetUserFolder(back, &folder, false);
        note.local_folder_id = there ? back : u"";
        note.remote_folder_id = there ? folder.remote_folder_id : u"";
        if (!WriteNoteRow(*db, Kind::NoteType(), note)) owner->LogSyncMessage(kUploadSaveFailure);
      };
    }
    // Refused there (the folder is gone on the service), the folder's delete
    // cannot take the note along: it goes up as a delete of its own.
    if (with_folder_) {
      recover = [db, owner,
                 local_id = move_.local_note_id](const PostUserNoteMoveToUserExResponse&) {
        typename Kind::Record note;
        OperationRecord record;
        if (!Kind::Read(*db, local_id, &note) || note.delete_at <= 0) return;
        if (!BuildNoteDeleteRecord(*db, owner->session().user_id(), Kind::NoteType(), local_id,
                                   &record) ||
            !db->AddOperation(record)) {
          owner->LogSyncMessage(kUploadSaveFailure);
        }
      };
    }
    return this->Send(Kind::Client(), Kind::kMoveToUser, std::move(request),
                      this->template Answer<PostUserNoteMoveToUserExResponse>(
                          row.id,
                          [db, owner](const PostUserNoteMoveToUserExResponse& response) {
                            std::vector<UserFolderRecord> folders;
                            RebuildAnsweredFolders(*db, response.folders, &folders);
                            if (db->UpdateUserDatas(folders, {}, {}, {}, {}, {}, {}, {}))
                              return true;
                            owner->LogSyncMessage(kUploadSaveFailure);
                            return false;
                          },
                          recover));
  }

 private:
  bool with_folder_ = false;
  std::u16string earlier_folder_;
  FolderCreateRecords folders_;
  APIRequestMoveUserNoteWithLocalId move_;
};

// Registers the common-note uploads (11 keys) and the one that sends a title
// or text typed here into a note deleted elsewhere (every kind's).
void RegisterUserCommonNoteUploads(SyncUtilsBase& owner);
void RegisterUserNoteKeepInDeletedUpload(SyncUtilsBase& owner);

}  // namespace zettrapad
