// The team remind, time-axis and to-do downloads: a note kind and an item kind
// each, rows of the team download template. The three note kinds share the
// common note's row and merge; items are "chunks" on the wire and keep only
// their stored delete mark (a to-do item also the text being edited here),
// while their reminder times are computed afresh from the downloaded fields.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/client/item_clients.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/module/sync/sync_kind_rows.h"
#include "src/module/sync/sync_team_note_utils_base.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

// The behaviour the three note kinds share, laid over a Traits table that supplies the calls,
// keys, texts and row storage. Deriving from Traits puts both sets of names in one scope, where
// SyncTeamNoteKindUtils looks them up as Kind members. The base depends on the template argument,
// so its names need the Traits:: prefix in here.
template <class Traits>
struct TeamItemNoteKind : Traits {
  using Record = typename Traits::Record;

  // A template because the all and recent answers are different types that both call their rows
  // "notes".
  template <class Response>
  static auto& Rows(Response& response) {
    return response.notes;
  }
  static Record FromApi(const typename Traits::AllWire& note, int64_t delete_at) {
    return NoteRowFromApi<Record>(note, delete_at);
  }
  static const std::u16string& IdOf(const Record& record) { return record.remote_note_id; }
  // The time goes unnamed because this merge has no use for it, but the parameter must stay: Apply
  // passes three arguments to every kind.
  static void Merge(const Record& stored, Record* record, int64_t) {
    KeepStoredNoteSide(stored, record);
  }
  // Note times are kept apart from item times, though both use the same kNoteType. A stored time
  // of 500 makes BuildSyncList ask from 501, while 0 stays 0 and asks from the start.
  static bool GetSyncAt(DataDB& db, const std::u16string& team_id, int64_t* at) {
    return db.GetTeamNoteSyncAt(team_id, Traits::kNoteType, at);
  }
  // Reached only after the rows are committed, so a failed write leaves the old time and the next
  // download asks for the same changes again.
  static bool SetSyncAt(DataDB& db, const std::u16string& team_id, int64_t at) {
    return db.SetTeamNoteSyncAt(team_id, Traits::kNoteType, at);
  }
  // Makes Apply drop the backups of each note the service reports as deleted, once the deletion is
  // committed.
  static constexpr bool kBacksUpNotes = true;
  // Its notes hold items, which come with downloads of their own.
  static constexpr bool kHoldsItems = true;
  // Runs for deleted rows too, so the completion also names notes that have just gone.
  static void AddCompleted(const Record& record, DownloadSyncCompletedDatas* data) {
    NoteIdInfoExType id;
    MakeTeamNoteIdInfo(Traits::kNoteType, record.team_id, record.remote_note_id, &id.note);
    data->notes.push_back(std::move(id));
  }
  static int64_t NowMicros() { return GetCurrentTimeMicros(); }
};

// The item counterpart of TeamItemNoteKind: rows come from "chunks", are identified by
// remote_item_id and keep sync times of their own.
template <class Traits>
struct TeamItemKind : Traits {
  using Record = typename Traits::Record;

  template <class Response>
  static auto& Rows(Response& response) {
    return response.chunks;
  }
  static const std::u16string& IdOf(const Record& record) { return record.remote_item_id; }
  // Apply calls this only when a stored row exists and the downloaded one is not deleted; new and
  // deleted rows skip it.
  static void Merge(const Record& stored, Record* record, int64_t now) {
    // An incoming 0 over a stored mark of 1700 leaves 1700, so an item deleted here does not come
    // back with the download.
    record->delete_at = stored.delete_at;
    KeepStoredReminderTime(stored, record);
    // Decided at compile time by whether the record has original_content. For other records the
    // call is never instantiated, so KeepLocalEdit need not compile for them.
    if constexpr (requires { record->original_content; }) KeepLocalEdit(stored, record, now);
  }
  // The item's own time, so a note download that has already moved ahead does not make the item
  // download skip changes.
  static bool GetSyncAt(DataDB& db, const std::u16string& team_id, int64_t* at) {
    return db.GetTeamItemSyncAt(team_id, Traits::kNoteType, at);
  }
  static bool SetSyncAt(DataDB& db, const std::u16string& team_id, int64_t at) {
    return db.SetTeamItemSyncAt(team_id, Traits::kNoteType, at);
  }
  // Items have no note backups to delete. kHoldsItems is left out rather than set to false,
  // because Apply tests only whether the name exists and would queue item downloads for either
  // value.
  static constexpr bool kBacksUpNotes = false;
  static void AddCompleted(const Record& record, DownloadSyncCompletedDatas* data) {
    ItemIdInfoExType id;
    // The item id itself has no kind, so the note type goes beside it to tell which kind of note
    // it belongs to.
    id.note_type = Traits::kNoteType;
    id.item.is_team = true;
    id.item.team_id = record.team_id;
    id.item.remote_item_id = record.remote_item_id;
    data->items.push_back(std::move(id));
  }
  static int64_t NowMicros() { return GetCurrentTimeMicros(); }
};

// Each kind's calls, its word in the service's paths and keys, the kind key
// of its notes and the texts of a failed write.
struct TeamRemindNoteTraits : TeamNoteRows<NoteKindId::kRemind> {
  using AllWire = APIResponseTeamRemindNoteInfo;
  using RecentWire = APIResponseTeamRemindNoteExInfo;
  using AllRequest = GetTeamRemindNotesRequest;
  using AllResponse = GetTeamRemindNotesResponse;
  using RecentRequest = GetTeamRecentRemindNotesRequest;
  using RecentResponse = GetTeamRecentRemindNotesResponse;
  // Notes and items of this kind go through the same client; only the calls differ.
  static ApiClientForTeamRemindNote& Client() { return ApiClientForTeamRemindNote::GetInstance(); }
  static constexpr auto kAllCall = &ApiClientForTeamRemindNote::GetTeamRemindNotes;
  static constexpr auto kRecentCall = &ApiClientForTeamRemindNote::GetTeamRecentRemindNotes;
  // For team "t7" the recent key becomes "recent_team_remind_notes_t7", while the items' stem
  // gives "recent_team_remind_items_t7", so the two downloads have different keys.
  static constexpr char16_t kAllKey[] = u"all_team_remind_notes_";
  static constexpr char16_t kRecentKey[] = u"recent_team_remind_notes_";
  static constexpr char16_t kNoteType[] = u"remind_note";
  // Reported when keeping the drafts, saving the rows or committing them fails.
  static constexpr char16_t kFailure[] = u"同步团队提醒便签数据：读写数据出现错误";
};
struct TeamRemindItemTraits : TeamItemRows<NoteKindId::kRemind> {
  using AllWire = APIResponseTeamRemindItemInfo;
  using RecentWire = APIResponseTeamRemindItemExInfo;
  using AllRequest = GetTeamRemindChunksRequest;
  using AllResponse = GetTeamRemindChunksResponse;
  using RecentRequest = GetTeamRecentRemindChunksRequest;
  using RecentResponse = GetTeamRecentRemindChunksResponse;
  static ApiClientForTeamRemindNote& Client() { return ApiClientForTeamRemindNote::GetInstance(); }
  static constexpr auto kAllCall = &ApiClientForTeamRemindNote::GetTeamRemindChunks;
  static constexpr auto kRecentCall = &ApiClientForTeamRemindNote::GetTeamRecentRemindChunks;
  static constexpr char16_t kAllKey[] = u"all_team_remind_items_";
  static constexpr char16_t kRecentKey[] = u"recent_team_remind_items_";
  // The note's word, not one for items: it has to equal the word in TeamRemindNoteTraits, since
  // QueueItemsOfNewNotes is given the note kind's word to fetch these items.
  static constexpr char16_t kNoteType[] = u"remind_note";
  static constexpr char16_t kFailure[] = u"同步团队提醒事项数据：读写数据出现错误";
  // Reminder times are computed here, from the current time.
  static Record FromApi(const AllWire& item, int64_t delete_at);
};
using TeamRemindNoteKind = TeamItemNoteKind<TeamRemindNoteTraits>;
using TeamRemindItemKind = TeamItemKind<TeamRemindItemTraits>;
using SyncTeamRemindNoteUtilsBase = SyncTeamNoteKindUtils<TeamRemindNoteKind>;
using SyncTeamRemindItemUtilsBase = SyncTeamNoteKindUtils<TeamRemindItemKind>;

struct TeamTimeAxisNoteTraits : TeamNoteRows<NoteKindId::kTimeAxis> {
  using AllWire = APIResponseTeamTimeAxisNoteInfo;
  using RecentWire = APIResponseTeamTimeAxisNoteExInfo;
  using AllRequest = GetTeamTimeAxisNotesRequest;
  using AllResponse = GetTeamTimeAxisNotesResponse;
  using RecentRequest = GetTeamRecentTimeAxisNotesRequest;
  using RecentResponse = GetTeamRecentTimeAxisNotesResponse;
  static ApiClientForTeamTimeAxisNote& Client() {
    return ApiClientForTeamTimeAxisNote::GetInstance();
  }
  static constexpr auto kAllCall = &ApiClientForTeamTimeAxisNote::GetTeamTimeAxisNotes;
  static constexpr auto kRecentCall = &ApiClientForTeamTimeAxisNote::GetTeamRecentTimeAxisNotes;
  static constexpr char16_t kAllKey[] = u"all_team_timeaxis_notes_";
  static constexpr char16_t kRecentKey[] = u"recent_team_timeaxis_notes_";
  // The keys say "timeaxis" but the stored type is "timeline_note"; the two words are not
  // interchangeable.
  static constexpr char16_t kNoteType[] = u"timeline_note";
  static constexpr char16_t kFailure[] = u"同步团队时间轴便签数据：读写数据出现错误";
};
struct TeamTimeAxisItemTraits : TeamItemRows<NoteKindId::kTimeAxis> {
  using AllWire = APIResponseTeamTimeAxisItemInfo;
  using RecentWire = APIResponseTeamTimeAxisItemExInfo;
  using AllRequest = GetTeamTimeAxisChunksRequest;
  using AllResponse = GetTeamTimeAxisChunksResponse;
  using RecentRequest = GetTeamRecentTimeAxisChunksRequest;
  using RecentResponse = GetTeamRecentTimeAxisChunksResponse;
  static ApiClientForTeamTimeAxisNote& Client() {
    return ApiClientForTeamTimeAxisNote::GetInstance();
  }
  static constexpr auto kAllCall = &ApiClientForTeamTimeAxisNote::GetTeamTimeAxisChunks;
  static constexpr auto kRecentCall = &ApiClientForTeamTimeAxisNote::GetTeamRecentTimeAxisChunks;
  static constexpr char16_t kAllKey[] = u"all_team_timeaxis_items_";
  static constexpr char16_t kRecentKey[] = u"recent_team_timeaxis_items_";
  // Same word as the time-axis notes, again different from the "timeaxis" in the keys.
  static constexpr char16_t kNoteType[] = u"timeline_note";
  static constexpr char16_t kFailure[] = u"同步团队时间轴事项数据：读写数据出现错误";
  // Reminder times are computed here, from the current time.
  static Record FromApi(const AllWire& item, int64_t delete_at);
};
using TeamTimeAxisNoteKind = TeamItemNoteKind<TeamTimeAxisNoteTraits>;
using TeamTimeAxisItemKind = TeamItemKind<TeamTimeAxisItemTraits>;
using SyncTeamTimeAxisNoteUtilsBase = SyncTeamNoteKindUtils<TeamTimeAxisNoteKind>;
using SyncTeamTimeAxisItemUtilsBase = SyncTeamNoteKindUtils<TeamTimeAxisItemKind>;

// Same layout as the remind and time-axis notes; a further kind with items needs such a pair of
// traits and the four aliases that follow them.
struct TeamTodoNoteTraits : TeamNoteRows<NoteKindId::kTodo> {
  using AllWire = APIResponseTeamTodoNoteInfo;
  using RecentWire = APIResponseTeamTodoNoteExInfo;
  using AllRequest = GetTeamTodoNotesRequest;
  using AllResponse = GetTeamTodoNotesResponse;
  using RecentRequest = GetTeamRecentTodoNotesRequest;
  using RecentResponse = GetTeamRecentTodoNotesResponse;
  static ApiClientForTeamTodoNote& Client() { return ApiClientForTeamTodoNote::GetInstance(); }
  static constexpr auto kAllCall = &ApiClientForTeamTodoNote::GetTeamTodoNotes;
  static constexpr auto kRecentCall = &ApiClientForTeamTodoNote::GetTeamRecentTodoNotes;
  static constexpr char16_t kAllKey[] = u"all_team_todo_notes_";
  static constexpr char16_t kRecentKey[] = u"recent_team_todo_notes_";
  static constexpr char16_t kNoteType[] = u"todo_note";
  static constexpr char16_t kFailure[] = u"同步团队待办便签数据：读写数据出现错误";
};
// The to-do row's original_content turns on KeepLocalEdit in TeamItemKind::Merge, and by the same
// kind of check KeepDraftsOfDeleted in Apply.
struct TeamTodoItemTraits : TeamItemRows<NoteKindId::kTodo> {
  using AllWire = APIResponseTeamTodoItemInfo;
  using RecentWire = APIResponseTeamTodoItemExInfo;
  using AllRequest = GetTeamTodoChunksRequest;
  using AllResponse = GetTeamTodoChunksResponse;
  using RecentRequest = GetTeamRecentTodoChunksRequest;
  using RecentResponse = GetTeamRecentTodoChunksResponse;
  static ApiClientForTeamTodoNote& Client() { return ApiClientForTeamTodoNote::GetInstance(); }
  // Passed to MakeCallDownload together with Client(), so the pointer must be to a member of that
  // same client class.
  static constexpr auto kAllCall = &ApiClientForTeamTodoNote::GetTeamTodoChunks;
  static constexpr auto kRecentCall = &ApiClientForTeamTodoNote::GetTeamRecentTodoChunks;
  static constexpr char16_t kAllKey[] = u"all_team_todo_items_";
  static constexpr char16_t kRecentKey[] = u"recent_team_todo_items_";
  static constexpr char16_t kNoteType[] = u"todo_note";
  static constexpr char16_t kFailure[] = u"同步团队待办事项数据：读写数据出现错误";
  // Reminder times are computed here, from the current time.
  static Record FromApi(const AllWire& item, int64_t delete_at);
};
using TeamTodoNoteKind = TeamItemNoteKind<TeamTodoNoteTraits>;
using TeamTodoItemKind = TeamItemKind<TeamTodoItemTraits>;
using SyncTeamTodoNoteUtilsBase = SyncTeamNoteKindUtils<TeamTodoNoteKind>;
using SyncTeamTodoItemUtilsBase = SyncTeamNoteKindUtils<TeamTodoItemKind>;

}  // namespace zettrapad
