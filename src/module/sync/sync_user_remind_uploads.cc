// The creation of personal remind notes with their items and the folders they
// need: alone, or in one recursive request when folders must be made too.
#include <set>
#include <utility>

#include "kit/base/log.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/module/sync/sync_user_note_uploads.h"
#include "src/module/sync/sync_user_remind_note_utils_base.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using Uploads = UserRemindNoteUploads;
using NoteRecord = APIRequestCreateUserRemindNoteWithLocalId;
using ItemRecord = APIRequestCreateUserRemindItemWithLocalId;
using NoteRecords = std::vector<NoteRecord>;
using ItemRecords = std::vector<ItemRecord>;
using DatasRequest = PostUserRemindDatasRecursiveCreateRequest;
using DatasResponse = PostUserRemindDatasRecursiveCreateResponse;

bool SaveRemindDatas(DataDB& db, const std::vector<UserFolderRecord>& folders,
                     const std::vector<UserRemindNoteRecord>& notes,
                     const std::vector<UserRemindItemRecord>& items) {
  return db.UpdateUserDatas(folders, {}, {}, notes, {}, {}, items, {});
}

UserRemindNoteRecord NoteFromAnswer(const APIResponseUserRemindNoteInfo& answer,
                                    const UserRemindNoteRecord& stored,
                                    const std::u16string& user_id) {
  UserRemindNoteRecord row = NoteRowFromApi<UserRemindNoteRecord>(answer, stored.delete_at);
  row.local_note_id = stored.local_note_id;
  row.local_folder_id = stored.local_folder_id;
  row.user_id = user_id;
  KeepStoredNoteSide(stored, &row);
  return row;
}

UserRemindItemRecord ItemFromAnswer(const APIResponseUserRemindItemInfo& answer,
                                    const UserRemindItemRecord& stored,
                                    const std::u16string& user_id) {
  UserRemindItemRecord row = RemindItemRowFromApi<UserRemindItemRecord>(answer, stored.delete_at);
  row.local_item_id = stored.local_item_id;
  row.local_note_id = stored.local_note_id;
  row.user_id = user_id;
  return row;
}

bool AppendRemindNoteCreateRecord(DataDB& db, const UserRemindNoteRecord& note,
                                  NoteRecords* notes) {
  if (!note.remote_note_id.empty()) return false;
  NoteRecord record;
  record.folder_by_remote_id = true;
  if (!note.local_folder_id.empty()) {
    UserFolderRecord folder;
    if (!db.GetUserFolder(note.local_folder_id, &folder, true) || folder.delete_at > 0) {
      return false;
    }
    record.folder_by_remote_id = !folder.remote_folder_id.empty();
    record.folder_id = folder.remote_folder_id;
  }
  static_cast<NoteLookData&>(record) = note;
  record.privacy = IsSettingOn(note.privacy) ? u"on" : u"off";
  record.top_at = note.top_at;
  record.fold_at = note.fold_at;
  record.create_at = note.create_at;
  record.local_note_id = note.local_note_id;
  record.local_folder_id = note.local_folder_id;
  notes->push_back(std::move(record));
  return true;
}

// An item not on the service, its note by remote id when the note has one.
bool AppendRemindItemCreateRecord(DataDB& db, const UserRemindItemRecord& item,
                                  ItemRecords* items) {
  if (!item.remote_item_id.empty()) return false;
  UserRemindNoteRecord note;
  if (!Uploads::Read(db, item.local_note_id, &note) || note.delete_at > 0) return false;
  ItemRecord record;
  static_cast<RemindItemRemindData&>(record) = item;
  record.content = item.content;
  record.sort = item.sort;
  record.top_at = item.top_at;
  record.create_at = item.create_at;
  record.local_chunk_id = item.local_item_id;
  record.local_note_id = item.local_note_id;
  record.note_by_remote_id = !note.remote_note_id.empty();
  record.note_id = note.remote_note_id;
  items->push_back(std::move(record));
  return true;
}

// A note not yet on the service with its live items that are not either, and
// the folders it needs.
bool CollectRemindNoteCreateChain(DataDB& db, const std::u16string& local_note_id,
                                  std::u16string* message, FolderCreateRecords* folders,
                                  NoteRecords* notes, ItemRecords* items) {
  UserRemindNoteRecord note;
  if (local_note_id.empty()) {
    *message = u"内部错误";
    return false;
  }
  if (!Uploads::Read(db, local_note_id, &note)) {
    *message = u"获取便签数据失败";
    return false;
  }
  if (note.delete_at > 0) {
    *message = u"便签已经不存在";
    return false;
  }
  if (!note.remote_note_id.empty()) {
    *message = u"便签已经存在了";
    return false;
  }
  NoteRecords note_records;
  ItemRecords item_records;
  FolderCreateRecords chain;
  if (!AppendRemindNoteCreateRecord(db, note, &note_records)) {
    *message = u"内部错误";
    return false;
  }
  std::vector<UserRemindItemRecord> listed;
  if (!db.GetUserRemindItemsOfNote(local_note_id, &listed, false)) {
    *message = u"获取数据失败";
    return false;
  }
  for (const UserRemindItemRecord& item : listed) {
    if (item.delete_at > 0 || !item.remote_item_id.empty()) continue;
    if (!AppendRemindItemCreateRecord(db, item, &item_records)) {
      *message = u"内部错误";
      return false;
    }
  }
  if (!note.local_folder_id.empty() &&
      !CollectFolderCreateChain(db, note.local_folder_id, message, &chain)) {
    return false;
  }
  message->clear();
  *folders = std::move(chain);
  *notes = std::move(note_records);
  *items = std::move(item_records);
  return true;
}

// Sends notes, items and the folders they need in one request; the answer
// names the local ids.
class RemindDatasSender : public UserUploadSync {
 public:
  using UserUploadSync::UserUploadSync;

 protected:
  int64_t SendDatas(int64_t row_id) {
    DatasRequest request;
    request.folders = folders_;
    request.notes.assign(notes_.begin(), notes_.end());
    request.chunks.assign(items_.begin(), items_.end());
    request.image_folder = image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string user_id = owner->session().user_id();
    return Send(Uploads::Client(), &ApiClientForUserRemindNote::PostUserRemindDatasRecursiveCreate,
                std::move(request),
                Answer<DatasResponse>(row_id, [db, owner, user_id](const DatasResponse& response) {
                  std::vector<UserFolderRecord> folders;
                  std::vector<UserRemindNoteRecord> notes;
                  std::vector<UserRemindItemRecord> items;
                  RebuildAnsweredFolders(*db, response.folders, &folders);
                  for (const auto& answer : response.notes) {
                    UserRemindNoteRecord stored;
                    if (!Uploads::Read(*db, answer.local_note_id, &stored)) {
                      ZLOG_APP(u"上传的回答里的便签在本地不存在：{0}") << answer.local_note_id;
                      continue;
                    }
                    notes.push_back(NoteFromAnswer(answer, stored, user_id));
                  }
                  for (const auto& answer : response.chunks) {
                    UserRemindItemRecord stored;
                    if (!db->GetUserRemindItem(answer.local_chunk_id, &stored, true)) {
                      ZLOG_APP(u"上传的回答里的事项在本地不存在：{0}") << answer.local_chunk_id;
                      continue;
                    }
                    items.push_back(ItemFromAnswer(answer, stored, user_id));
                  }
                  if (SaveRemindDatas(*db, folders, notes, items)) return true;
                  owner->LogSyncMessage(kUploadSaveFailure);
                  return false;
                }));
  }

  FolderCreateRecords folders_;
  NoteRecords notes_;
  ItemRecords items_;
};

class UploadSyncUserRemindDatasRecursiveNew : public RemindDatasSender {
 public:
  using RemindDatasSender::RemindDatasSender;
  UploadSync* Clone() const override { return new UploadSyncUserRemindDatasRecursiveNew(&owner()); }

  bool Prepare(const OperationRecord& row, std::u16string* reason) override {
    const auto payload = ReadUploadPayload<UserRemindDatasNewDetails>(row);
    std::set<std::u16string> folder_ids, note_ids, item_ids;
    auto take = [&](FolderCreateRecords& folders, NoteRecords& notes, ItemRecords& items) {
      for (auto& r : folders) {
        if (folder_ids.insert(r.local_folder_id).second) folders_.push_back(std::move(r));
      }
      for (auto& r : notes) {
        if (note_ids.insert(r.local_note_id).second) notes_.push_back(std::move(r));
      }
      for (auto& r : items) {
        if (item_ids.insert(r.local_chunk_id).second) items_.push_back(std::move(r));
      }
    };
    for (const UserRemindNoteRecord& listed : payload.notes) {
      UserRemindNoteRecord note;
      if (!Uploads::Read(db(), listed.local_note_id, &note) || note.delete_at > 0 ||
          !note.remote_note_id.empty()) {
        continue;
      }
      FolderCreateRecords folders;
      NoteRecords notes;
      ItemRecords items;
      std::u16string message;
      if (!CollectRemindNoteCreateChain(db(), note.local_note_id, &message, &folders, &notes,
                                        &items)) {
        *reason = u"内部错误";
        return false;
      }
      take(folders, notes, items);
    }
    for (const UserRemindItemRecord& listed : payload.items) {
      UserRemindItemRecord item;
      if (listed.local_item_id.empty() || !db().GetUserRemindItem(listed.local_item_id, &item, true) ||
          item.delete_at > 0 || !item.remote_item_id.empty()) {
        continue;
      }
      // An item whose note is not on the service goes with its note.
      UserRemindNoteRecord note;
      FolderCreateRecords folders;
      NoteRecords notes;
      ItemRecords items;
      std::u16string message;
      if (Uploads::Read(db(), item.local_note_id, &note) && note.remote_note_id.empty()) {
        if (!CollectRemindNoteCreateChain(db(), note.local_note_id, &message, &folders, &notes,
                                          &items)) {
          *reason = u"内部错误";
          return false;
        }
      } else if (!AppendRemindItemCreateRecord(db(), item, &items)) {
        *reason = u"内部错误";
        return false;
      }
      take(folders, notes, items);
    }
    if (folders_.empty() && notes_.empty() && items_.empty()) {
      *reason = u"所有数据都已经存在";
      return false;
    }
    return true;
  }
  int64_t Execute(const OperationRecord& row) override { return SendDatas(row.id); }
};

class UploadSyncUserRemindNoteNew : public RemindDatasSender {
 public:
  using RemindDatasSender::RemindDatasSender;
  UploadSync* Clone() const override { return new UploadSyncUserRemindNoteNew(&owner()); }

  bool Prepare(const OperationRecord& row, std::u16string* reason) override {
    const auto payload = ReadUploadPayload<UserRemindNoteNewDetails>(row);
    if (!CollectRemindNoteCreateChain(db(), payload.local_note_id, reason, &folders_, &notes_,
                                      &items_)) {
      return false;
    }
    if (notes_.size() != 1) {
      *reason = u"内部错误";
      return false;
    }
    if (!folders_.empty()) return true;
    const NoteRecord& note = notes_.front();
    if (!note.folder_by_remote_id) {
      *reason = u"内部错误";
      return false;
    }
    if (note.local_folder_id.empty()) return true;
    UserFolderRecord parent;
    if (!ReadSentFolder(db(), note.local_folder_id, reason, &folder_)) return false;
    if (!folder_.parent_local_folder_id.empty() &&
        !ReadSentFolder(db(), folder_.parent_local_folder_id, reason, &parent)) {
      return false;
    }
    parent_id_ = parent.remote_folder_id;
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    if (!folders_.empty()) return SendDatas(row.id);
    PostUserRemindNoteCreateRequest request;
    request.note = notes_.front();
    request.has_folder = !folder_.remote_folder_id.empty();
    if (request.has_folder) request.folder = FolderInfoOf(folder_, parent_id_);
    std::vector<std::u16string> item_ids;
    for (const ItemRecord& item : items_) {
      request.chunks.push_back(item);
      item_ids.push_back(item.local_chunk_id);
    }
    request.image_folder = image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string local_id = notes_.front().local_note_id;
    const std::u16string user_id = owner->session().user_id();
    const int64_t row_id = row.id;
    using Response = PostUserRemindNoteCreateResponse;
    return Send(
        Uploads::Client(), &ApiClientForUserRemindNote::PostUserRemindNoteCreate,
        std::move(request),
        Answer<Response>(row.id, [db, owner, local_id, user_id, item_ids,
                                  row_id](const Response& response) {
          UserRemindNoteRecord stored;
          if (!Uploads::Read(*db, local_id, &stored)) {
            owner->LogSyncMessage(nbase::FormatWideString(kUploadReadFailure, row_id));
            return false;
          }
          std::vector<UserRemindItemRecord> items;
          // Items are paired by position, so only when the counts agree.
          if (response.chunks.size() == item_ids.size()) {
            for (size_t i = 0; i < item_ids.size(); ++i) {
              UserRemindItemRecord item;
              if (!db->GetUserRemindItem(item_ids[i], &item, true)) {
                ZLOG_APP(u"上传的回答里的事项在本地不存在：{0}") << item_ids[i];
                continue;
              }
              items.push_back(ItemFromAnswer(response.chunks[i], item, user_id));
            }
          } else {
            ZLOG_APP(u"提醒便签创建的回答事项数不符：发送{0}，回答{1}")
                << static_cast<int64_t>(item_ids.size())
                << static_cast<int64_t>(response.chunks.size());
          }
          if (SaveRemindDatas(*db, {}, {NoteFromAnswer(response.note, stored, user_id)}, items)) {
            return true;
          }
          owner->LogSyncMessage(kUploadSaveFailure);
          return false;
        }));
  }

 private:
  UserFolderRecord folder_;
  std::u16string parent_id_;
};

}  // namespace

void SyncUserRemindNoteUtilsBase::RegisterUploadSyncs() {
  const AppConstants& c = *gAppConstants;
  auto add = [&](const std::u16string& key, UploadSync* prototype) {
    RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  add(c.opr_user_remind_datas_new, new UploadSyncUserRemindDatasRecursiveNew(this));
  add(c.opr_user_remind_note_new, new UploadSyncUserRemindNoteNew(this));
  RegisterSingleNoteUploads<Uploads>(*this);
  add(c.opr_user_remind_note_move_to_user, new UploadSyncUserNoteMove<Uploads>(this));
}

}  // namespace zettrapad
