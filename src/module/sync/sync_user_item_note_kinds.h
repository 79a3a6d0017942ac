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
#include "src/module/sync/sync_kind_rows.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/module/sync/sync_user_note_uploads.h"
#include "src/module/sync/sync_user_note_utils_base.h"

namespace zettrapad {

// What the note side of every kind with items does alike: the checks of its
// items and the merge with the stored row; Kind names ItemRecord, kObjType,
// ReadItemsOfNote(db, id, items) and UpdateItems(db, items).
template <class Kind>
struct UserNoteItemChecks {
  // Of a note deleted elsewhere: a live item the service never took (made
  // here and not sent, or its change waiting or refused as gone). One that
  // cannot be read counts as such: a copy too many is the safe side.
  template <class Db>
  static bool HoldsUnsentItems(Db& db, const PendingObjects& pending,
                               const std::u16string& local_note_id) {
    std::vector<typename Kind::ItemRecord> items;
    if (!Kind::ReadItemsOfNote(db, local_note_id, &items)) return true;
    // Items are looked up under the number right after their note's: 3 gives 4 for to-do, 5 gives
    // 6 for remind, 7 gives 8 for time-axis. Each pair of traits below has to keep that step of
    // one, or the pending lookups would ask about objects of another kind.
    const int32_t item_obj = Kind::kObjType + 1;
    for (const auto& item : items) {
      // A deleted item never counts, whatever its changes. An empty remote id is enough by itself,
      // so an item with no log row still counts. With delete_at 0 and a remote id set, the answer
      // hangs on the two lookups: neither names it and the loop goes on, either one names it and
      // the note holds unsent work.
      if (item.delete_at == 0 &&
          (item.remote_item_id.empty() || pending.Names(item_obj, item.local_item_id) ||
           pending.NamesRefused(item_obj, item.local_item_id))) {
        return true;
      }
    }
    // Also the result for a note without items, or with deleted ones only.
    return false;
  }
  // Of a note deleted here (with |note_mark|) that is back: its items on the
  // service that no waiting row names, and those that went with it (the same
  // mark), whose changes made before still go up from the live row.
  template <class Db>
  static bool ReviveItemsOfNote(Db& db, const PendingObjects& pending,
                                const std::u16string& local_note_id, int64_t note_mark) {
    std::vector<typename Kind::ItemRecord> items, revived;
    // The result here means success, unlike in HoldsUnsentItems: false says that the read or the
    // write failed, not that there was nothing to revive.
    if (!Kind::ReadItemsOfNote(db, local_note_id, &items)) return false;
    for (auto& item : items) {
      // With |note_mark| 500: an item marked 500 is revived even when a waiting row names it, as
      // it went with the note. One marked 700 was deleted on its own, so it is revived only if no
      // waiting row names it; otherwise that change still decides. Items marked 0 are live
      // already, and one without a remote id stays as it is whatever its mark.
      if (item.delete_at <= 0 || item.remote_item_id.empty() ||
          (item.delete_at != note_mark && pending.Names(Kind::kObjType + 1, item.local_item_id))) {
        continue;
      }
      // Only the mark changes, and only in the row read into memory; the table keeps the old mark
      // until UpdateItems below.
      item.delete_at = 0;
      revived.push_back(std::move(item));
    }
    // Nothing to revive is a success without a write.
    return revived.empty() || Kind::UpdateItems(db, revived);
  }
  // A stored note keeps its window, flags, local order and delete mark.
  template <class R>
  static void Merge(const R& stored, R* record, int64_t) {
    // The unnamed time argument is unused; it gives this Merge the same parameters as the one in
    // UserItemMerge.
    KeepStoredNoteSide(stored, record);
  }
};

// A stored item keeps its delete mark and a text being edited here.
struct UserItemMerge {
  // |stored| is only read, while |record| is the incoming row and is changed in place.
  template <class R>
  static void Merge(const R& stored, R* record, int64_t now_micros) {
    // Whatever mark the incoming row carries is replaced, so this merge neither deletes nor
    // revives an item that is already stored.
    record->delete_at = stored.delete_at;
    KeepStoredReminderTime(stored, record);
    // Decided at compile time for each record type: without an original_content field the call is
    // dropped and |now_micros| goes unused. Renaming that field in a record would therefore still
    // compile, but would silently stop keeping the local edit.
    if constexpr (requires { record->original_content; }) {
      KeepLocalEdit(stored, record, now_micros);
    }
  }
};

// The note and item kinds of the personal download template for a kind with
// items: its calls, keys, object numbers and texts; |Name|ItemRowFromApi
// computes the reminder times from the clock.
struct UserTodoCalls {
  // The call pointers in both the note and the item traits are members of this client class, so
  // its type and theirs have to change together.
  static ApiClientForUserTodoNote& Client() { return ApiClientForUserTodoNote::GetInstance(); }
  // Note and item traits share this key through the common base; kObjType is what tells the two
  // apart.
  static constexpr char16_t kNoteType[] = u"todo_note";
};
// The struct hands itself to UserNoteItemChecks while still incomplete. That works because the
// checks use the members of Kind only inside function bodies; naming Kind::ItemRecord in a
// signature or a field there would not compile. Record, ItemRecord and the item reads and writes
// come from the rows base.
struct UserTodoNoteTraits : UserTodoCalls,
                            UserItemNoteRows<NoteKindId::kTodo>,
                            UserNoteItemChecks<UserTodoNoteTraits> {
  using AllWire = APIResponseUserTodoNoteInfo;
  using RecentWire = APIResponseUserTodoNoteExInfo;
  using AllRequest = GetUserTodoNotesRequest;
  using AllResponse = GetUserTodoNotesResponse;
  using RecentRequest = GetUserRecentTodoNotesRequest;
  using RecentResponse = GetUserRecentTodoNotesResponse;
  // Goes with AllRequest and AllResponse above, as kRecentCall goes with the Recent pair.
  static constexpr auto kAllCall = &ApiClientForUserTodoNote::GetUserTodoNotes;
  static constexpr auto kRecentCall = &ApiClientForUserTodoNote::GetUserRecentTodoNotes;
  // The twelve keys in these traits all differ, by kind, by note or item, and by all or recent; a
  // new kind needs four of its own.
  static constexpr char16_t kAllKey[] = u"all_user_todo_notes_";
  static constexpr char16_t kRecentKey[] = u"recent_user_todo_notes_";
  static constexpr int32_t kObjType = 3;
  static constexpr char16_t kFailure[] = u"同步个人待办便签数据：读写数据出现错误";
  static Record FromApi(const AllWire& note, int64_t delete_at) {
    return NoteRowFromApi<Record>(note, delete_at);
  }
};
// Items have nothing below them, so there are no item checks here and Merge comes from
// UserItemMerge instead.
struct UserTodoItemTraits : UserTodoCalls, UserItemRows<NoteKindId::kTodo>, UserItemMerge {
  using AllWire = APIResponseUserTodoItemInfo;
  using RecentWire = APIResponseUserTodoItemExInfo;
  using AllRequest = GetUserTodoChunksRequest;
  using AllResponse = GetUserTodoChunksResponse;
  using RecentRequest = GetUserRecentTodoChunksRequest;
  using RecentResponse = GetUserRecentTodoChunksResponse;
  // The client says chunks for what the traits and keys call items.
  static constexpr auto kAllCall = &ApiClientForUserTodoNote::GetUserTodoChunks;
  static constexpr auto kRecentCall = &ApiClientForUserTodoNote::GetUserRecentTodoChunks;
  static constexpr char16_t kAllKey[] = u"all_user_todo_items_";
  static constexpr char16_t kRecentKey[] = u"recent_user_todo_items_";
  // One above the note's 3, which is how the note checks reach it.
  static constexpr int32_t kObjType = 4;
  static constexpr char16_t kFailure[] = u"同步个人待办事项数据：读写数据出现错误";
  static Record FromApi(const AllWire& item, int64_t delete_at) {
    // Each kind has its own item converter, while the notes of all three share NoteRowFromApi.
    return TodoItemRowFromApi<Record>(item, delete_at);
  }
};
using UserTodoNoteKind = UserNoteKind<UserTodoNoteTraits>;
using UserTodoItemKind = UserItemKind<UserTodoItemTraits>;
using SyncUserTodoNoteDownloads = SyncUserKindUtils<UserTodoNoteKind>;
using SyncUserTodoItemDownloads = SyncUserKindUtils<UserTodoItemKind>;

struct UserRemindCalls {
  static ApiClientForUserRemindNote& Client() { return ApiClientForUserRemindNote::GetInstance(); }
  static constexpr char16_t kNoteType[] = u"remind_note";
};
// The argument of UserNoteItemChecks must be this very struct. Left at UserTodoNoteTraits after a
// copy, the checks would read to-do items and look them up as object 4 rather than 6.
struct UserRemindNoteTraits : UserRemindCalls,
                              UserItemNoteRows<NoteKindId::kRemind>,
                              UserNoteItemChecks<UserRemindNoteTraits> {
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
    // Record is the row type of this kind, found in the rows base, so the same call builds a
    // different row in each note traits.
    return NoteRowFromApi<Record>(note, delete_at);
  }
};
struct UserRemindItemTraits : UserRemindCalls, UserItemRows<NoteKindId::kRemind>, UserItemMerge {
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
  static Record FromApi(const AllWire& item, int64_t delete_at) {
    return RemindItemRowFromApi<Record>(item, delete_at);
  }
};
using UserRemindNoteKind = UserNoteKind<UserRemindNoteTraits>;
using UserRemindItemKind = UserItemKind<UserRemindItemTraits>;
using SyncUserRemindNoteDownloads = SyncUserKindUtils<UserRemindNoteKind>;
using SyncUserRemindItemDownloads = SyncUserKindUtils<UserRemindItemKind>;

struct UserTimeAxisCalls {
  static ApiClientForUserTimeAxisNote& Client() {
    return ApiClientForUserTimeAxisNote::GetInstance();
  }
  // The key says timeline where the download keys below say timeaxis; it is a value of its own and
  // does not follow the type names.
  static constexpr char16_t kNoteType[] = u"timeline_note";
};
struct UserTimeAxisNoteTraits : UserTimeAxisCalls,
                                UserItemNoteRows<NoteKindId::kTimeAxis>,
                                UserNoteItemChecks<UserTimeAxisNoteTraits> {
  using AllWire = APIResponseUserTimeAxisNoteInfo;
  using RecentWire = APIResponseUserTimeAxisNoteExInfo;
  using AllRequest = GetUserTimeAxisNotesRequest;
  using AllResponse = GetUserTimeAxisNotesResponse;
  using RecentRequest = GetUserRecentTimeAxisNotesRequest;
  using RecentResponse = GetUserRecentTimeAxisNotesResponse;
  static constexpr auto kAllCall = &ApiClientForUserTimeAxisNote::GetUserTimeAxisNotes;
  static constexpr auto kRecentCall = &ApiClientForUserTimeAxisNote::GetUserRecentTimeAxisNotes;
  static constexpr char16_t kAllKey[] = u"all_user_timeaxis_notes_";
  static constexpr char16_t kRecentKey[] = u"recent_user_timeaxis_notes_";
  // An item of such a note is looked up as 7 + 1 = 8, the kObjType of UserTimeAxisItemTraits.
  static constexpr int32_t kObjType = 7;
  static constexpr char16_t kFailure[] = u"同步个人时间轴便签数据：读写数据出现错误";
  static Record FromApi(const AllWire& note, int64_t delete_at) {
    return NoteRowFromApi<Record>(note, delete_at);
  }
};
struct UserTimeAxisItemTraits : UserTimeAxisCalls,
                                UserItemRows<NoteKindId::kTimeAxis>,
                                UserItemMerge {
  using AllWire = APIResponseUserTimeAxisItemInfo;
  using RecentWire = APIResponseUserTimeAxisItemExInfo;
  using AllRequest = GetUserTimeAxisChunksRequest;
  using AllResponse = GetUserTimeAxisChunksResponse;
  using RecentRequest = GetUserRecentTimeAxisChunksRequest;
  using RecentResponse = GetUserRecentTimeAxisChunksResponse;
  static constexpr auto kAllCall = &ApiClientForUserTimeAxisNote::GetUserTimeAxisChunks;
  static constexpr auto kRecentCall = &ApiClientForUserTimeAxisNote::GetUserRecentTimeAxisChunks;
  static constexpr char16_t kAllKey[] = u"all_user_timeaxis_items_";
  static constexpr char16_t kRecentKey[] = u"recent_user_timeaxis_items_";
  static constexpr int32_t kObjType = 8;
  static constexpr char16_t kFailure[] = u"同步个人时间轴事项数据：读写数据出现错误";
  static Record FromApi(const AllWire& item, int64_t delete_at) {
    return TimeAxisItemRowFromApi<Record>(item, delete_at);
  }
};
using UserTimeAxisNoteKind = UserNoteKind<UserTimeAxisNoteTraits>;
using UserTimeAxisItemKind = UserItemKind<UserTimeAxisItemTraits>;
using SyncUserTimeAxisNoteDownloads = SyncUserKindUtils<UserTimeAxisNoteKind>;
using SyncUserTimeAxisItemDownloads = SyncUserKindUtils<UserTimeAxisItemKind>;

}  // namespace zettrapad
