// What the personal upload handlers share: the sync object they answer
// through, the sending of one request, the folder reads and create records, and
// the single-note handlers as one template per operation.
//
// An upload sends the named object's current row, read by Prepare; the
// payload only names it. Every answer ends in SyncUtilsBase::HandleUploadResponse.
//
// Thread: the UI thread; the calls run on thread 4.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/client/common_note_client.h"
#include "src/module/client/folder_client.h"
#include "src/module/client/item_clients.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/stored_payload.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/table_kinds.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/module/sync/sync_refusals.h"
#include "src/module/sync/sync_utils_base.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

inline constexpr char16_t kUploadReadFailure[] = u"操作记录：获取数据出现错误，ID为%lld";
inline constexpr char16_t kUploadSaveFailure[] = u"个人数据：更新数据出现错误";
// The form of a create sent in the request that makes its folders too
// (UploadSync::SendForm).
inline constexpr std::u16string_view kWithFolders = u"with_folders";

// The form of a note's create or restore sent alone with items: the local
// ids of the items its first send carried, in that order. The service
// answers a repeat of the Operation-Id with those items as first sent, and
// the answer names them only by their place, so every retry sends them again
// in that order (changed or deleted here since; one added since has its own
// create).
std::u16string SentItemsForm(const std::vector<std::u16string>& local_item_ids);
// The ids a first send kept (SentItemsForm); false for a row never sent or
// sent with another form.
bool SentItemsOf(const OperationRecord& row, std::vector<std::u16string>* local_item_ids);

// The base of every personal handler: it knows the sync object that
// registered it and copies that pointer into its clones.
class UserUploadSync : public UploadSync {
 public:
  explicit UserUploadSync(SyncUtilsBase* owner) : owner_(owner) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }

 protected:
  SyncUtilsBase& owner() const { return *owner_; }
  DataDB& db() const { return *owner_->session().data_db(); }
  std::u16string image_folder() const { return owner_->session().image_folder(); }

  // Sends |request| with the session of the moment; |on_answer| runs on the UI
  // thread while the sync object lives.
  template <class Client, class Request, class Response>
  int64_t Send(Client& client, int32_t (Client::*method)(Request, ApiCallback<Request, Response>),
               Request request, std::function<void(const Response&)> on_answer) const {
    request.session_id = owner_->session().session_id();
    request.operation_id = operation_id();
    auto weak = owner_->ToWeakCallback(std::move(on_answer));
    return (client.*method)(std::move(request), [weak](int64_t, Request, Response response) {
      nbase::PostTaskToThread(kUiThreadNumber,
                              [weak, response = std::move(response)] { weak(response); });
    });
  }

  // The end of an answer: |apply| writes a success into the local rows (false
  // after it logged why), |recover| repairs them after a final failure.
  template <class Response>
  std::function<void(const Response&)> Answer(
      int64_t row_id, std::function<bool(const Response&)> apply,
      std::function<void(const Response&)> recover = nullptr) const {
    SyncUtilsBase* owner = owner_;
    return [owner, row_id, apply, recover](const Response& response) {
      owner->HandleUploadResponse(
          row_id, response.code, response.msg,
          apply ? std::function<bool()>([&] { return apply(response); }) : nullptr,
          recover ? std::function<void()>([&] { recover(response); }) : nullptr);
    };
  }

  // Logs a failed local write of an answer; false, for |apply| to return.
  bool WriteFailed(const std::u16string& text) const {
    owner_->LogSyncMessage(text);
    return false;
  }
  bool ReadFailed(int64_t row_id) const {
    return WriteFailed(nbase::FormatWideString(kUploadReadFailure, row_id));
  }

 private:
  SyncUtilsBase* owner_;
};

template <class Derived>
class UserUploadBase : public UserUploadSync {
 public:
  using UserUploadSync::UserUploadSync;
  UploadSync* Clone() const override { return new Derived(&owner()); }
};

// The service answers a repeated Operation-Id with what it stored for the first
// request, and a new account's built-in notes go up under the account's one id
// from every computer: an answer that carries another creation time than this
// row's (or a note a row here holds already) is another computer's note as it
// was first made, at the service's |answered_update_at|. The kinds of
// |operations| are fetched again from that time for what became of it since
// (a download that ran while this create was under way met its later rows
// under an id no row here held yet, and its sync time passed them). When a
// download brought it here meanwhile as a row of its own (|twin|), the two are
// one note, and one row goes with its items through |remove|: this computer's
// unless a waiting change names it, else the other one unless one names that.
// |named| tells whether one names a row (by its local id); by default one that
// names the note itself, a note with items passes one that counts its items'
// changes too, or an item typed here since would go with its row.
// The answer's outcome when this computer's row went (true) or could not
// (false); nothing when the answer is to be written.
template <class Record>
std::optional<bool> SettleAnsweredCreate(
    SyncUtilsBase& owner, int32_t obj_type, const std::vector<std::u16string>& operations,
    const Record& stored, int64_t answered_create_at, int64_t answered_update_at,
    const Record* twin, const std::function<bool(const std::u16string&)>& remove,
    std::function<bool(const std::u16string&)> named = nullptr) {
  if (answered_create_at == stored.create_at && twin == nullptr) return std::nullopt;
  ZLOG_APP(u"新建便签{0}的回答是已有的便签，下载它的最新数据") << stored.local_note_id;
  owner.FetchKindsOf(operations, answered_update_at);
  if (twin == nullptr) return std::nullopt;
  if (!named) {
    named = [obj_type](const std::u16string& id) {
      return AnsweredRowScope::OthersName(obj_type, id);
    };
  }
  const std::u16string& gone =
      named(stored.local_note_id) ? twin->local_note_id : stored.local_note_id;
  if (gone == twin->local_note_id && named(gone)) return std::nullopt;
  if (!remove(gone)) {
    owner.LogSyncMessage(kUploadSaveFailure);
    return false;
  }
  GetSyncWindowHooks().RefreshAllWindows();
  if (gone == stored.local_note_id) return true;
  return std::nullopt;
}

// The payload of |row| as |Payload|; one that does not read leaves its ids empty.
template <class Payload>
Payload ReadUploadPayload(const OperationRecord& row) {
  Payload payload;
  if (!ReadStoredPayload(row.operation, row.operation_details, payload)) payload = Payload();
  return payload;
}

// Folders for the uploads of every kind.
// A live folder; else "内部错误" (empty id), "获取文件夹数据失败" or "文件夹已经不存在".
bool GetLiveUserFolder(DataDB& db, const std::u16string& local_folder_id, Status* message,
                       UserFolderRecord* folder);
// Where a note's create record finds its folder: by the folder's remote id
// when it has one (or the note lies at the top), else by its local id, the
// folder travelling in the same request; false for a folder missing or
// deleted (a deleted one passes with |deleted_too|, for a note deleted here).
bool ResolveNoteFolder(DataDB& db, const std::u16string& local_folder_id, bool* by_remote_id,
                       std::u16string* folder_id, bool deleted_too = false);
// Appends the create record of a folder the service does not know, its parent
// by remote id when the parent has one, else by local id (the parent travels in
// the same request); false for a folder already sent or a parent missing or
// deleted (a deleted one passes with |deleted_too|).
bool AppendFolderCreateRecord(DataDB& db, const UserFolderRecord& folder,
                              std::vector<APIRequestCreateUserFolderWithLocalId>* folders,
                              bool deleted_too = false);
// The folder and, when it is not sent either, its parent (two levels), child
// first; nothing when the folder is on the service. False with the message.
// |deleted_too| takes deleted folders as well, for a change that must reach the
// service before their delete does.
bool CollectFolderCreateChain(DataDB& db, const std::u16string& local_folder_id, Status* message,
                              std::vector<APIRequestCreateUserFolderWithLocalId>* folders,
                              bool deleted_too = false);
// A folder that a plain note create names: it must be live and on the service;
// else "获取文件夹数据失败", "文件夹已经不存在" or "内部错误". A deleted one
// passes with |deleted_too|, for a note deleted here.
bool ReadSentFolder(DataDB& db, const std::u16string& local_folder_id, Status* message,
                    UserFolderRecord* folder, bool deleted_too = false);
// A live note's create refused as gone (kNotFound: its folder or that
// folder's parent deleted here) still has the note to send, so it waits as
// refusal::FolderDeletedHere; a deleted note's refusal stays.
void KeepLiveNoteCreate(bool note_live, Status* reason);
// The "folder" of a plain note create, under the parent's service id.
APIRequestFolderInfo FolderInfoOf(const UserFolderRecord& folder, const std::u16string& parent_id);
// The local row rebuilt from an answer's folder: its local id, parent, delete
// mark and expand state stay.
UserFolderRecord FolderFromAnswer(const APIResponseUserFolderInfo& answer,
                                  const UserFolderRecord& stored);
// The answer's folders as the rows named by their local ids, added to
// |folders|; one whose row is not there is skipped with a log line.
void RebuildAnsweredFolders(DataDB& db,
                            const std::vector<APIResponseUserFolderInfoWithLocalId>& answered,
                            std::vector<UserFolderRecord>* folders);
// After a refused create that carried folders made here: each of them made
// under a folder the service had (gone there since, deleted by another
// machine) moves to the top level here. True when one moved, so that what
// the create carried can go up again from there.
bool LiftFoldersOffSentParents(DataDB& db, SyncUtilsBase& owner,
                               const std::vector<APIRequestCreateUserFolderWithLocalId>& sent);
// The change of |row| once more at the log's end, under a new Operation-Id.
bool AddChangeAgain(DataDB& db, SyncUtilsBase& owner, const OperationRecord& row);
// True for a note marked deleted with the folder it lies in (the same mark):
// until that delete reaches the service, another machine may move the note
// out there and keep it, so the changes made to it before still go up.
// |folder| gets the folder's row.
bool WentWithItsFolder(DataDB& db, const std::u16string& local_folder_id, int64_t delete_at,
                       UserFolderRecord* folder = nullptr);

// The handlers of one note or folder. A kind gives Record, Read (deleted rows
// too), RemoteId, the refusal for a deleted object, Purge with its failure
// text, the client and one call per operation; an operation its payload,
// request, what the row puts in it, and optionally more checks and the repair
// after a final failure.
template <class Kind, class Op>
class UploadSyncUserObject : public UserUploadBase<UploadSyncUserObject<Kind, Op>> {
 public:
  using UserUploadBase<UploadSyncUserObject<Kind, Op>>::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    const auto payload = ReadUploadPayload<typename Op::Payload>(row);
    if constexpr (requires { Op::LocalId(payload); }) {
      local_id_ = Op::LocalId(payload);
    } else if constexpr (requires { payload.local_folder_id; }) {
      local_id_ = payload.local_folder_id;
    } else {
      local_id_ = payload.local_note_id;
    }
    if (!Kind::Read(this->db(), local_id_, &object_)) {
      *reason = Status::Failed(u"获取数据失败");
      return false;
    }
    const bool sent = !Kind::RemoteId(object_).empty();
    if constexpr (Op::kDeletes) {
      if (object_.delete_at <= 0) {
        *reason = Status::Failed(u"内部错误");
      } else if (!sent) {
        *reason = refusal::NeverUploaded();
      } else {
        return Op::Prepare(this->db(), payload, object_, &state_, reason);
      }
      return false;
    } else {
      bool went_with_folder = false;
      if constexpr (requires { object_.local_note_id; }) {
        went_with_folder =
            WentWithItsFolder(this->db(), object_.local_folder_id, object_.delete_at);
      }
      if (object_.delete_at > 0 && !went_with_folder) {
        *reason = Kind::Gone();
      } else if (!sent && object_.delete_at > 0) {
        // Gone with a folder before it ever went up: the service never had it.
        *reason = refusal::NeverUploaded();
      } else if (!sent) {
        *reason = Status::Failed(u"内部错误");
      } else {
        return Op::Prepare(this->db(), payload, object_, &state_, reason);
      }
      return false;
    }
  }

  int64_t Execute(const OperationRecord& row) override {
    typename Op::Request request;
    if constexpr (requires { request.note_id; }) {
      request.note_id = Kind::RemoteId(object_);
    } else if constexpr (requires { request.folder_id; }) {
      request.folder_id = Kind::RemoteId(object_);
    }
    Op::Fill(object_, state_, &request);
    if constexpr (requires { request.image_folder; }) request.image_folder = this->image_folder();
    using Response = typename Op::Response;
    DataDB* db = &this->db();
    const std::u16string local_id = local_id_;
    std::function<bool(const Response&)> apply;
    if constexpr (Op::kDeletes) {
      SyncUtilsBase* owner = &this->owner();
      if constexpr (requires { Kind::kDeleteKey; }) {
        // A note's row stays marked deleted until the download of its
        // deletion, queued here, removes it: a text or title another machine
        // saved before this delete reached the service is in the service's
        // deleted row, and that download keeps it in the bin here.
        apply = [owner](const Response&) {
          owner->FetchKindsOf({(*gAppConstants).*Kind::kDeleteKey});
          return true;
        };
      } else {
        apply = [db, owner, local_id](const Response&) {
          if (Kind::Purge(*db, local_id)) return true;
          owner->LogSyncMessage(nbase::FormatWideString(Kind::kPurgeFailure, local_id));
          return false;
        };
      }
    }
    std::function<void(const Response&)> recover;
    if constexpr (requires { Op::Recover(this->owner(), local_id, request); }) {
      SyncUtilsBase* owner = &this->owner();
      recover = [owner, local_id, request](const Response&) {
        Op::Recover(*owner, local_id, request);
      };
    }
    return this->Send(Kind::Client(), Op::template Call<Kind>(), std::move(request),
                      this->template Answer<Response>(row.id, apply, recover));
  }

 private:
  std::u16string local_id_;
  typename Kind::Record object_;
  typename Op::State state_{};
};

template <class Kind, class Op>
using UploadSyncUserNote = UploadSyncUserObject<Kind, Op>;

// The operations of one note: payload, request and what the row puts in it.
struct NoteOpBase {
  static constexpr bool kDeletes = false;
  struct State {};
  template <class Payload, class Record>
  static bool Prepare(DataDB&, const Payload&, const Record&, State*, Status*) {
    return true;
  }
  using Response = BaseResponse;
};

// An operation that copies row fields (|note| is the row) into the request.
#define ZP_USER_NOTE_OP(Name, PayloadType, RequestType, CallMember, ...) \
  struct Name : NoteOpBase {                                             \
    using Payload = PayloadType;                                         \
    using Request = RequestType;                                         \
    template <class Kind>                                                \
    static constexpr auto Call() {                                       \
      return Kind::CallMember;                                           \
    }                                                                    \
    template <class Record>                                              \
    static void Fill(const Record& note, State, Request* r) {            \
      __VA_ARGS__;                                                       \
    }                                                                    \
  }

ZP_USER_NOTE_OP(ModifyTitleOp, UserNoteModifyTitleDetails, PostUserNoteModifyTitleRequest,
                kModifyTitle, r->title = note.title);
ZP_USER_NOTE_OP(ModifyVisibilityOp, UserNoteModifyVisibilityDetails,
                PostUserNoteModifyVisibilityRequest, kModifyVisibility,
                r->visibility = note.visibility);
ZP_USER_NOTE_OP(ModifyThemeOp, UserNoteModifyThemeDetails, PostUserNoteModifyThemeRequest,
                kModifyTheme, r->theme = note.theme;
                r->custom_theme = note.custom_theme; r->custom_bg_color = note.custom_bg_color;
                r->custom_style = note.custom_style);
ZP_USER_NOTE_OP(ModifyTopOp, UserNoteModifyTopDetails, PostUserNoteModifyTopRequest, kModifyTop,
                r->top = note.top_at > 0 ? u"on" : u"off";
                r->top_at = note.top_at);
ZP_USER_NOTE_OP(ModifyPrivacyOp, UserNoteModifyPrivacyDetails, PostUserNoteModifyPrivacyRequest,
                kModifyPrivacy, r->privacy = note.privacy);

struct DeleteNoteOp : NoteOpBase {
  static constexpr bool kDeletes = true;
  using Payload = UserNoteDeleteDetails;
  using Request = PostUserNoteDeleteRequest;
  template <class Kind>
  static constexpr auto Call() {
    return Kind::kDelete;
  }
  template <class Record>
  static void Fill(const Record&, State, Request*) {}
};

// The kind key and operation keys of a note kind's single-note operations,
// read from its row of the kind table; beside them each kind names its client
// (Client_, Client()) and the calls kDelete, kModifyTitle, kModifyVisibility,
// kModifyTheme, kModifyTop and kModifyPrivacy.
#define ZP_USER_NOTE_KEYS(facts)                                                          \
  static Status Gone() { return refusal::NoteGone(); }                                    \
  static const std::u16string& NoteType() { return (*gAppConstants).*(facts).note_type; } \
  static const std::u16string& RemoteId(const Record& r) { return r.remote_note_id; }     \
  static constexpr auto kDeleteKey = (facts).opr_delete;                                  \
  static constexpr auto kTitleKey = (facts).opr_modify_title;                             \
  static constexpr auto kVisibilityKey = (facts).opr_modify_visibility;                   \
  static constexpr auto kThemeKey = (facts).opr_modify_theme;                             \
  static constexpr auto kTopKey = (facts).opr_modify_top;                                 \
  static constexpr auto kPrivacyKey = (facts).opr_modify_privacy

// Registers the single-note handlers of |Kind| under its keys.
template <class Kind>
void RegisterSingleNoteUploads(SyncUtilsBase& owner) {
  const AppConstants& c = *gAppConstants;
  auto add = [&](const std::u16string& key, auto* prototype) {
    owner.RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  add(c.*Kind::kDeleteKey, new UploadSyncUserNote<Kind, DeleteNoteOp>(&owner));
  add(c.*Kind::kTitleKey, new UploadSyncUserNote<Kind, ModifyTitleOp>(&owner));
  add(c.*Kind::kVisibilityKey, new UploadSyncUserNote<Kind, ModifyVisibilityOp>(&owner));
  add(c.*Kind::kThemeKey, new UploadSyncUserNote<Kind, ModifyThemeOp>(&owner));
  add(c.*Kind::kTopKey, new UploadSyncUserNote<Kind, ModifyTopOp>(&owner));
  add(c.*Kind::kPrivacyKey, new UploadSyncUserNote<Kind, ModifyPrivacyOp>(&owner));
}

}  // namespace zettrapad
