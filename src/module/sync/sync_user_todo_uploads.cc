// The personal to-do uploads: the note handlers every kind with items has,
// the to-do items' changes, pins and orders, and their completion and its
// undoing, which send the values the change recorded.
#include <vector>

#include "src/module/sync/sync_refusals.h"
#include "src/module/sync/sync_user_item_uploads.h"
#include "src/module/sync/sync_user_todo_note_utils_base.h"

namespace zettrapad {
namespace {

using K = UserTodoNoteUploads;
using Client = ApiClientForUserTodoNote;

// Reads the item a completion names: it must be live (or gone only with its
// folder) and on the service.
bool ReadSentTodoItem(DataDB& db, const std::u16string& id, Status* reason,
                      UserTodoItemRecord* item) {
  // The order of these tests carries the meaning. The second drops an item deleted on its own, so
  // a deleted item that gets to the third must have gone with its folder. Without a service id it
  // ends as NeverUploaded, while a live item without one is an internal error.
  if (!K::ReadItem(db, id, item)) {
    *reason = Status::Failed(u"获取数据失败");
  } else if (item->delete_at > 0 && !ItemWentWithItsFolder<K>(db, *item)) {
    *reason = refusal::ItemGone();
  } else if (item->remote_item_id.empty() && item->delete_at > 0) {
    *reason = refusal::NeverUploaded();  // gone with its folder, never sent
  } else if (item->remote_item_id.empty()) {
    *reason = Status::Failed(u"内部错误");
  } else {
    // The reason is written on the refusing paths alone; here the caller's status stays as it was
    // and the item holds the row just read.
    return true;
  }
  return false;
}

// The answer of a completion or its undoing: the item as the service holds
// it now, and the done copies paired with those sent by position.
template <class Derived>
class TodoCompletionUpload : public UserUploadBase<Derived> {
 public:
  using UserUploadBase<Derived>::UserUploadBase;

 protected:
  // The answer handler captures the database, the owner and the ids by value, not the handler
  // object or its item, because it runs after this call has returned. The ids in copy_ids must
  // stand in the same order as the request's done chunks, as the answer is matched to them by
  // place.
  template <auto kCall>
  int64_t SendCompletion(int64_t row_id, RequestOf<kCall> request,
                         std::vector<std::u16string> copy_ids) {
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string user_id = owner->session().user_id();
    const std::u16string local_id = item_.local_item_id;
    using Response = ResponseOf<kCall>;
    return this->Send(
        K::Client(), kCall, std::move(request),
        this->template Answer<Response>(row_id, [db, owner, user_id, local_id, copy_ids,
                                                 row_id](const Response& response) {
          // The row is read afresh when the answer comes, since it may have changed while the
          // request was under way. The answer is then laid over that row, not over the one Prepare
          // saw. A row that can no longer be read ends the answer as a failed local write.
          UserTodoItemRecord stored;
          if (!K::ReadItem(*db, local_id, &stored)) {
            owner->LogSyncMessage(nbase::FormatWideString(kUploadReadFailure, row_id));
            return false;
          }
          std::vector<UserTodoItemRecord> items = {
              UserItemFromAnswer<K>(response.origin_chunk, stored, user_id)};
          // Either list being filled is enough to start the pairing. An undoing sends no copy ids,
          // so it writes just the item unless the service answers with done chunks.
          if (!copy_ids.empty() || !response.done_chunks.empty()) {
            for (auto& copy : PairAnsweredItems<K>(*db, response.done_chunks, copy_ids, user_id)) {
              items.push_back(std::move(copy));
            }
          }
          // The item and its done copies go into one UpdateItems call. Its result is what
          // HandleUploadResponse gets as the outcome of applying the answer.
          if (K::UpdateItems(*db, items)) return true;
          owner->LogSyncMessage(K::kNotesWriteFailure);
          return false;
        }));
  }

  // Filled by the derived class's Prepare, which has to succeed before SendCompletion reads the
  // local id from it.
  UserTodoItemRecord item_;
};

// Completing an item sends the done state, times and doer from the payload; the current row gives
// the service id and the check that the item may still be sent. If the item was reopened here
// after a recorded completion, this upload still reports the completion as it was made.
class UploadSyncUserTodoChunkDo : public TodoCompletionUpload<UploadSyncUserTodoChunkDo> {
 public:
  using TodoCompletionUpload::TodoCompletionUpload;

  // Prepare appends to the done chunks and copy ids without clearing them, so a handler object
  // must prepare one row and no more; a second run would send the first row's copies again.
  bool Prepare(const OperationRecord& row, Status* reason) override {
    const auto payload = ReadUploadPayload<UserTodoItemDoDetails>(row);
    if (!ReadSentTodoItem(db(), payload.local_item_id, reason, &item_)) return false;
    const auto& info = payload.modify_info;
    request_.chunk_id = item_.remote_item_id;
    // The flag is sent even when it is false. The fields under it are then left at the request's
    // defaults, and the flag tells such a default from a recorded value. The same holds for
    // create_at and constant_at below.
    request_.has_do_info = info.has_do_info;
    if (info.has_do_info) {
      request_.done = info.done;
      request_.closed = info.closed;
      request_.done_at = info.done_at;
      request_.doer_id = info.doer_id;
      request_.doer_nickname = info.doer_nickname;
      request_.doer_username = info.doer_username;
    }
    request_.has_create_at = info.has_create_at;
    if (info.has_create_at) request_.create_at = info.create_at;
    request_.has_constant_at = info.has_constant_at;
    if (info.has_constant_at) request_.constant_at = info.constant_at;
    for (const UserTodoItemRecord& copy : payload.done_item_infos) {
      // Both lists grow in the same step, so place i names the same copy in each. With copies A
      // and B, done_chunks[0] and copy_ids_[0] belong to A, and [1] to B. Skipping a copy in one
      // list alone would pair answers with the wrong rows.
      CopySameFields(copy, &request_.done_chunks.emplace_back());
      copy_ids_.push_back(copy.local_item_id);
    }
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    request_.image_folder = image_folder();
    // The request is passed as a copy, and Send puts the session and operation ids into that copy,
    // leaving the member without them.
    return SendCompletion<&Client::PostUserTodoChunkDo>(row.id, request_, copy_ids_);
  }

 private:
  PostUserTodoChunkDoRequest request_;
  std::vector<std::u16string> copy_ids_;
};

// Undoing a completion also sends recorded values, but it carries no done copies and checks its
// payload first.
class UploadSyncUserTodoChunkModifyUnDone
    : public TodoCompletionUpload<UploadSyncUserTodoChunkModifyUnDone> {
 public:
  using TodoCompletionUpload::TodoCompletionUpload;

  // The payload is checked before the database is touched. A done_at of 0 with a sort of 0 passes;
  // a sort of -1, or any done_at above 0, is refused as an internal error.
  bool Prepare(const OperationRecord& row, Status* reason) override {
    const auto payload = ReadUploadPayload<UserTodoItemModifyUndoneDetails>(row);
    const auto& info = payload.modify_info;
    // An undoing leaves the item open and in a place of the list.
    if (IsSettingOn(info.done) || IsSettingOn(info.closed) || info.done_at > 0 || info.sort < 0) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    if (!ReadSentTodoItem(db(), payload.local_item_id, reason, &item_)) return false;
    request_.chunk_id = item_.remote_item_id;
    request_.done = info.done;
    request_.closed = info.closed;
    request_.done_at = info.done_at;
    request_.sort = info.sort;
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    return SendCompletion<&Client::PostUserTodoChunkModifyUnDone>(row.id, request_, {});
  }

 private:
  PostUserTodoChunkModifyUnDoneRequest request_;
};

}  // namespace

// Ties each operation key of the to-do kind to a prototype handler. The nine keys added here come
// on top of those of RegisterItemNoteUploads, so adding or dropping one changes the count given in
// the header.
void SyncUserTodoNoteUtilsBase::RegisterUploadSyncs() {
  const AppConstants& c = *gAppConstants;
  // The raw pointer is wrapped at once, so ownership passes to the registry and callers must hand
  // in a fresh object for each key.
  auto add = [&](const std::u16string& key, UploadSync* prototype) {
    RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  RegisterItemNoteUploads<K>(*this);
  add(c.opr_user_todo_item_modify_all,
      new UploadSyncUserChunk<K, UserTodoItemModifyAllDetails, K::kChunkModify, true>(this));
  add(c.opr_user_todo_item_modify_content,
      new UploadSyncUserChunk<K, UserTodoItemModifyContentDetails,
                              &Client::PostUserTodoChunkModifyContent, true>(this));
  add(c.opr_user_todo_item_modify_constant_and_notify,
      new UploadSyncUserChunk<K, UserTodoItemModifyConstantAndNotifyDetails,
                              &Client::PostUserTodoChunkModifyConstantAndNotify>(this));
  // Completion and its undoing have handlers of their own because they send recorded values and
  // may bring back done copies, which the other entries leave to the shared chunk templates.
  add(c.opr_user_todo_item_do, new UploadSyncUserTodoChunkDo(this));
  add(c.opr_user_todo_item_modify_undone, new UploadSyncUserTodoChunkModifyUnDone(this));
  // Pins and orders use the plural template, whose calls and payloads cover several items in one
  // request.
  add(c.opr_user_todo_items_modify_top,
      new UploadSyncUserChunks<K, UserItemsModifyTopDetails, &Client::PostUserTodoChunksModifyTop>(
          this));
  add(c.opr_user_todo_items_modify_sort,
      new UploadSyncUserChunks<K, UserTodoItemsModifySortDetails,
                               &Client::PostUserTodoChunksModifySort>(this));
  add(c.opr_user_todo_items_modify_tsort,
      new UploadSyncUserChunks<K, UserItemsModifyTsortDetails,
                               &Client::PostUserTodoChunksModifyTSort>(this));
  add(c.opr_user_todo_item_modify_priority,
      new UploadSyncUserChunk<K, UserItemModifyPriorityDetails,
                              &Client::PostUserTodoChunkModifyPriority>(this));
}

}  // namespace zettrapad
