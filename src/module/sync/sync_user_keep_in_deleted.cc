#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "src/core/app_constants.h"
#include "src/module/client/base_api_define.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/sync/sync_user_item_uploads.h"
#include "src/module/sync/sync_user_note_uploads.h"

namespace zettrapad {
namespace {

// A title, text or item typed here into a note another computer deleted, or
// the text of an item it deleted, sent into the service's deleted row. The
// service refuses it (the note or item is gone there) and keeps it there: every
// final answer settles the row, since it is in this computer's bin already and
// nothing more can go up for it.
class UploadSyncUserNoteKeepInDeleted : public UserUploadBase<UploadSyncUserNoteKeepInDeleted> {
 public:
  using UserUploadBase::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    payload_ = ReadUploadPayload<UserNoteKeepInDeletedDetails>(row);
    const AppConstants& c = *gAppConstants;
    const bool content = payload_.field == u"content" && payload_.note_type == c.note_type_normal;
    const bool item =
        (payload_.field == u"item" || payload_.field == u"item_text") &&
        (payload_.note_type == c.note_type_todo || payload_.note_type == c.note_type_remind ||
         payload_.note_type == c.note_type_timeaxis);
    if (payload_.remote_note_id.empty() || (!content && !item && payload_.field != u"title") ||
        (item && !ItemReads())) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    const AppConstants& c = *gAppConstants;
    if (payload_.field == u"content") {
      PostUserCommonNoteModifyContentRequest request;
      request.note_id = payload_.remote_note_id;
      request.content = payload_.text;
      request.local_at = payload_.local_at;
      request.image_folder = image_folder();
      return Send(UserCommonNoteUploads::Client(), UserCommonNoteUploads::kModifyContent,
                  std::move(request), Settled<BaseResponse>(row.id));
    }
    if (payload_.field == u"item") {
      if (payload_.note_type == c.note_type_todo) return SendItem<UserTodoNoteUploads>(row.id);
      if (payload_.note_type == c.note_type_remind) return SendItem<UserRemindNoteUploads>(row.id);
      return SendItem<UserTimeAxisNoteUploads>(row.id);
    }
    if (payload_.field == u"item_text") {
      if (payload_.note_type == c.note_type_todo) return SendItemText<UserTodoNoteUploads>(row.id);
      if (payload_.note_type == c.note_type_remind) {
        return SendItemText<UserRemindNoteUploads>(row.id);
      }
      return SendItemText<UserTimeAxisNoteUploads>(row.id);
    }
    if (payload_.note_type == c.note_type_todo) return SendTitle<UserTodoNoteUploads>(row.id);
    if (payload_.note_type == c.note_type_remind) return SendTitle<UserRemindNoteUploads>(row.id);
    if (payload_.note_type == c.note_type_timeaxis) {
      return SendTitle<UserTimeAxisNoteUploads>(row.id);
    }
    return SendTitle<UserCommonNoteUploads>(row.id);
  }

 private:
  template <class Kind>
  int64_t SendTitle(int64_t row_id) {
    PostUserNoteModifyTitleRequest request;
    request.note_id = payload_.remote_note_id;
    request.title = payload_.text;
    return Send(Kind::Client(), Kind::kModifyTitle, std::move(request),
                Settled<BaseResponse>(row_id));
  }
  bool ItemReads() const {
    const AppConstants& c = *gAppConstants;
    if (payload_.note_type == c.note_type_todo) return ItemReadsAs<UserTodoNoteUploads>();
    if (payload_.note_type == c.note_type_remind) return ItemReadsAs<UserRemindNoteUploads>();
    return ItemReadsAs<UserTimeAxisNoteUploads>();
  }
  template <class Kind>
  bool ItemReadsAs() const {
    typename Kind::ItemRecord item;
    return ReadJsonText(payload_.text, item);
  }
  // The item as it was here, as a new item of the deleted note: the service
  // keeps it deleted with that note, where the deleting computer finds it.
  template <class Kind>
  int64_t SendItem(int64_t row_id) {
    typename Kind::ItemRecord item;
    ReadJsonText(payload_.text, item);  // read in Prepare
    RequestOf<Kind::kChunksCreate> request;
    auto& chunk = request.chunks.emplace_back();
    CopySameFields(item, &chunk);
    chunk.local_chunk_id = item.local_item_id;
    chunk.note_id = payload_.remote_note_id;
    request.image_folder = image_folder();
    return Send(Kind::Client(), Kind::kChunksCreate, std::move(request),
                Settled<ResponseOf<Kind::kChunksCreate>>(row_id));
  }
  // The item as it was here, as a change of the service's deleted item.
  template <class Kind>
  int64_t SendItemText(int64_t row_id) {
    typename Kind::ItemRecord item;
    ReadJsonText(payload_.text, item);  // read in Prepare
    RequestOf<Kind::kChunkModify> request;
    FillChunkRequest(item, &request);
    if constexpr (requires { request.image_folder; }) request.image_folder = image_folder();
    return Send(Kind::Client(), Kind::kChunkModify, std::move(request),
                Settled<ResponseOf<Kind::kChunkModify>>(row_id));
  }
  template <class Response>
  std::function<void(const Response&)> Settled(int64_t row_id) {
    SyncUtilsBase* owner = &this->owner();
    return [owner, row_id](const Response& response) {
      const bool final_answer =
          owner->IsFinalResponse(response.code) && response.code != kCodeParseError;
      owner->HandleUploadResponse(row_id, final_answer ? u"OperationSuccess" : response.code,
                                  response.msg, nullptr, nullptr);
    };
  }

  UserNoteKeepInDeletedDetails payload_;
};

}  // namespace

void RegisterUserNoteKeepInDeletedUpload(SyncUtilsBase& owner) {
  owner.RegisterUploadSync(gAppConstants->opr_user_note_keep_in_deleted,
                           std::make_unique<UploadSyncUserNoteKeepInDeleted>(&owner));
}

}  // namespace zettrapad
