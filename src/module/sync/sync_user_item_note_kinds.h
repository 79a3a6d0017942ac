// The note kinds with items (remind, time-axis, to-do) of the personal
// download template: per kind a note kind and an item kind.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "src/module/client/item_clients.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/module/sync/sync_user_note_uploads.h"
#include "src/module/sync/sync_user_note_utils_base.h"

namespace zettrapad {

// The note and item kinds of the personal download template for a kind with
// items: its calls, keys, object numbers and texts; |Name|ItemRowFromApi
// computes the reminder times from the clock.
#define ZP_USER_ITEM_NOTE_KINDS(Name, word, note_type, note_obj, note_text, item_text)             \
  struct User##Name##Calls {                                                                       \
    static ApiClientForUser##Name##Note& Client() {                                                \
      return ApiClientForUser##Name##Note::GetInstance();                                          \
    }                                                                                              \
    static constexpr char16_t kNoteType[] = note_type;                                             \
  };                                                                                               \
  struct User##Name##NoteTraits : User##Name##Calls {                                              \
    using Record = User##Name##NoteRecord;                                                         \
    using AllWire = APIResponseUser##Name##NoteInfo;                                               \
    using RecentWire = APIResponseUser##Name##NoteExInfo;                                          \
    using AllRequest = GetUser##Name##NotesRequest;                                                \
    using AllResponse = GetUser##Name##NotesResponse;                                              \
    using RecentRequest = GetUserRecent##Name##NotesRequest;                                       \
    using RecentResponse = GetUserRecent##Name##NotesResponse;                                     \
    static constexpr auto kAllCall = &ApiClientForUser##Name##Note::GetUser##Name##Notes;          \
    static constexpr auto kRecentCall = &ApiClientForUser##Name##Note::GetUserRecent##Name##Notes; \
    static constexpr char16_t kAllKey[] = u"all_user_" word u"_notes_";                            \
    static constexpr char16_t kRecentKey[] = u"recent_user_" word u"_notes_";                      \
    static constexpr int32_t kObjType = note_obj;                                                  \
    static constexpr char16_t kFailure[] = u"同步个人" note_text u"数据：读写数据出现错误";        \
    static Record FromApi(const AllWire& note, int64_t delete_at) {                                \
      return NoteRowFromApi<Record>(note, delete_at);                                              \
    }                                                                                              \
    static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {                 \
      return db.GetUser##Name##NoteByRemoteId(id, record, true);                                   \
    }                                                                                              \
    static void Merge(const Record& stored, Record* record, int64_t) {                             \
      KeepStoredNoteSide(stored, record);                                                          \
    }                                                                                              \
    static bool Save(DataDB& db, const std::vector<Record>& inserts,                               \
                     const std::vector<Record>& updates, const std::vector<Record>& deletes) {     \
      return db.SaveUser##Name##NotesFromServer(inserts, updates, deletes);                        \
    }                                                                                              \
    /* The note's items, deleted ones too. */                                                      \
    template <class Db>                                                                            \
    static bool ReadItemsOfNote(Db& db, const std::u16string& local_note_id,                       \
                                std::vector<User##Name##ItemRecord>* items) {                      \
      if constexpr (requires { db.GetUser##Name##ItemsOfNote(local_note_id, items, true); }) {     \
        return db.GetUser##Name##ItemsOfNote(local_note_id, items, true);                          \
      } else {                                                                                     \
        return db.GetUser##Name##ItemsOfNote(local_note_id, false, items, true);                   \
      }                                                                                            \
    }                                                                                              \
    /* Of a note deleted elsewhere: a live item the service never took (made */                    \
    /* here and not sent, or its change waiting or refused as gone). One that */                   \
    /* cannot be read counts as such: a copy too many is the safe side. */                         \
    template <class Db>                                                                            \
    static bool HoldsUnsentItems(Db& db, const PendingObjects& pending,                            \
                                 const std::u16string& local_note_id) {                            \
      std::vector<User##Name##ItemRecord> items;                                                   \
      if (!ReadItemsOfNote(db, local_note_id, &items)) return true;                                \
      for (const User##Name##ItemRecord& item : items) {                                           \
        if (item.delete_at == 0 &&                                                                 \
            (item.remote_item_id.empty() || pending.Names(note_obj + 1, item.local_item_id) ||     \
             pending.NamesRefused(note_obj + 1, item.local_item_id))) {                            \
          return true;                                                                             \
        }                                                                                          \
      }                                                                                            \
      return false;                                                                                \
    }                                                                                              \
    /* Of a note deleted here that is back: its items on the service that no */                    \
    /* waiting row names. */                                                                       \
    template <class Db>                                                                            \
    static bool ReviveItemsOfNote(Db& db, const PendingObjects& pending,                           \
                                  const std::u16string& local_note_id) {                           \
      std::vector<User##Name##ItemRecord> items, revived;                                          \
      if (!ReadItemsOfNote(db, local_note_id, &items)) return false;                               \
      for (User##Name##ItemRecord & item : items) {                                                \
        if (item.delete_at <= 0 || item.remote_item_id.empty() ||                                  \
            pending.Names(note_obj + 1, item.local_item_id)) {                                     \
          continue;                                                                                \
        }                                                                                          \
        item.delete_at = 0;                                                                        \
        revived.push_back(std::move(item));                                                        \
      }                                                                                            \
      return revived.empty() || db.UpdateUser##Name##Items(revived);                               \
    }                                                                                              \
  };                                                                                               \
  struct User##Name##ItemTraits : User##Name##Calls {                                              \
    using Record = User##Name##ItemRecord;                                                         \
    using NoteRecord = User##Name##NoteRecord;                                                     \
    using AllWire = APIResponseUser##Name##ItemInfo;                                               \
    using RecentWire = APIResponseUser##Name##ItemExInfo;                                          \
    using AllRequest = GetUser##Name##ChunksRequest;                                               \
    using AllResponse = GetUser##Name##ChunksResponse;                                             \
    using RecentRequest = GetUserRecent##Name##ChunksRequest;                                      \
    using RecentResponse = GetUserRecent##Name##ChunksResponse;                                    \
    static constexpr auto kAllCall = &ApiClientForUser##Name##Note::GetUser##Name##Chunks;         \
    static constexpr auto kRecentCall =                                                            \
        &ApiClientForUser##Name##Note::GetUserRecent##Name##Chunks;                                \
    static constexpr char16_t kAllKey[] = u"all_user_" word u"_items_";                            \
    static constexpr char16_t kRecentKey[] = u"recent_user_" word u"_items_";                      \
    static constexpr int32_t kObjType = note_obj + 1;                                              \
    static constexpr char16_t kFailure[] = u"同步个人" item_text u"数据：读写数据出现错误";        \
    static Record FromApi(const AllWire& item, int64_t delete_at) {                                \
      return Name##ItemRowFromApi<Record>(item, delete_at);                                        \
    }                                                                                              \
    static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {                 \
      return db.GetUser##Name##ItemByRemoteId(id, record);                                         \
    }                                                                                              \
    static bool ReadNote(DataDB& db, const std::u16string& id, NoteRecord* note) {                 \
      return db.GetUser##Name##NoteByRemoteId(id, note, true);                                     \
    }                                                                                              \
    /* A stored item keeps its delete mark and a text being edited here. */                        \
    template <class R>                                                                             \
    static void Merge(const R& stored, R* record, int64_t now_micros) {                            \
      record->delete_at = stored.delete_at;                                                        \
      if constexpr (requires { record->original_content; }) {                                      \
        KeepLocalEdit(stored, record, now_micros);                                                 \
      }                                                                                            \
    }                                                                                              \
    static bool Save(DataDB& db, const std::vector<Record>& inserts,                               \
                     const std::vector<Record>& updates, const std::vector<Record>& deletes) {     \
      return db.SaveUser##Name##ItemsFromServer(inserts, updates, deletes);                        \
    }                                                                                              \
  };                                                                                               \
  using User##Name##NoteKind = UserNoteKind<User##Name##NoteTraits>;                               \
  using User##Name##ItemKind = UserItemKind<User##Name##ItemTraits>;                               \
  using SyncUser##Name##NoteDownloads = SyncUserKindUtils<User##Name##NoteKind>;                   \
  using SyncUser##Name##ItemDownloads = SyncUserKindUtils<User##Name##ItemKind>

ZP_USER_ITEM_NOTE_KINDS(Todo, u"todo", u"todo_note", 3, u"待办便签", u"待办事项");
ZP_USER_ITEM_NOTE_KINDS(Remind, u"remind", u"remind_note", 5, u"提醒便签", u"提醒事项");
ZP_USER_ITEM_NOTE_KINDS(TimeAxis, u"timeaxis", u"timeline_note", 7, u"时间轴便签", u"时间轴事项");
#undef ZP_USER_ITEM_NOTE_KINDS

}  // namespace zettrapad
