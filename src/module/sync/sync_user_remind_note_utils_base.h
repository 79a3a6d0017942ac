// The personal remind-note sync: a note kind and an item kind of the personal
// download template.
#pragma once

#include <string>
#include <vector>

#include "src/module/client/item_clients.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/module/sync/sync_user_note_uploads.h"
#include "src/module/sync/sync_user_note_utils_base.h"

namespace zettrapad {

struct UserRemindCalls {
  static ApiClientForUserRemindNote& Client() { return ApiClientForUserRemindNote::GetInstance(); }
  static constexpr char16_t kNoteType[] = u"remind_note";
};

struct UserRemindNoteTraits : UserRemindCalls {
  using Record = UserRemindNoteRecord;
  using AllWire = APIResponseUserRemindNoteInfo;
  using RecentWire = APIResponseUserRemindNoteExInfo;
  using AllRequest = GetUserRemindNotesRequest;
  using AllResponse = GetUserRemindNotesResponse;
  using RecentRequest = GetUserRecentRemindNotesRequest;
  using RecentResponse = GetUserRecentRemindNotesResponse;
  static constexpr auto kAllCall = &ApiClientForUserRemindNote::GetUserRemindNotes;
  static constexpr auto kRecentCall = &ApiClientForUserRemindNote::GetUserRecentRemindNotes;
  static constexpr char16_t kAllKey[] = u"all_user_remind_notes_";
  static constexpr char16_t kRecentKey[] = u"recent_user_remind_notes_";
  static constexpr int32_t kObjType = 5;
  static constexpr char16_t kFailure[] = u"同步个人提醒便签数据：读写数据出现错误";

  static Record FromApi(const AllWire& note, int64_t delete_at) {
    return NoteRowFromApi<Record>(note, delete_at);
  }
  static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {
    return db.GetUserRemindNoteByRemoteId(id, record, true);
  }
  static void Merge(const Record& stored, Record* record, int64_t) {
    KeepStoredNoteSide(stored, record);
  }
  static bool Save(DataDB& db, const std::vector<Record>& inserts,
                   const std::vector<Record>& updates, const std::vector<Record>& deletes) {
    return db.SaveUserRemindNotesFromServer(inserts, updates, deletes);
  }
};

struct UserRemindItemTraits : UserRemindCalls {
  using Record = UserRemindItemRecord;
  using NoteRecord = UserRemindNoteRecord;
  using AllWire = APIResponseUserRemindItemInfo;
  using RecentWire = APIResponseUserRemindItemExInfo;
  using AllRequest = GetUserRemindChunksRequest;
  using AllResponse = GetUserRemindChunksResponse;
  using RecentRequest = GetUserRecentRemindChunksRequest;
  using RecentResponse = GetUserRecentRemindChunksResponse;
  static constexpr auto kAllCall = &ApiClientForUserRemindNote::GetUserRemindChunks;
  static constexpr auto kRecentCall = &ApiClientForUserRemindNote::GetUserRecentRemindChunks;
  static constexpr char16_t kAllKey[] = u"all_user_remind_items_";
  static constexpr char16_t kRecentKey[] = u"recent_user_remind_items_";
  static constexpr int32_t kObjType = 6;
  static constexpr char16_t kFailure[] = u"同步个人提醒事项数据：读写数据出现错误";

  // The reminder time is computed here, from the current time.
  static Record FromApi(const AllWire& item, int64_t delete_at) {
    return RemindItemRowFromApi<Record>(item, delete_at);
  }
  static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {
    return db.GetUserRemindItemByRemoteId(id, record);
  }
  static bool ReadNote(DataDB& db, const std::u16string& id, NoteRecord* note) {
    return db.GetUserRemindNoteByRemoteId(id, note, true);
  }
  static void Merge(const Record& stored, Record* record, int64_t) {
    record->delete_at = stored.delete_at;
  }
  static bool Save(DataDB& db, const std::vector<Record>& inserts,
                   const std::vector<Record>& updates, const std::vector<Record>& deletes) {
    return db.SaveUserRemindItemsFromServer(inserts, updates, deletes);
  }
};

using UserRemindNoteKind = UserNoteKind<UserRemindNoteTraits>;
using UserRemindItemKind = UserItemKind<UserRemindItemTraits>;
using SyncUserRemindNoteDownloads = SyncUserKindUtils<UserRemindNoteKind>;
using SyncUserRemindItemDownloads = SyncUserKindUtils<UserRemindItemKind>;

class SyncUserRemindNoteUtilsBase : public virtual SyncUserRemindNoteDownloads,
                                    public virtual SyncUserRemindItemDownloads {
 public:
  // The remind-note uploads: creation, the single-note operations and the move.
  void RegisterUploadSyncs();
};

}  // namespace zettrapad
