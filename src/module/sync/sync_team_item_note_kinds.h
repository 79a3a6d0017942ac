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
#include "src/module/sync/sync_team_note_utils_base.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

template <class Traits>
struct TeamItemNoteKind : Traits {
  using Record = typename Traits::Record;

  template <class Response>
  static auto& Rows(Response& response) {
    return response.notes;
  }
  static Record FromApi(const typename Traits::AllWire& note, int64_t delete_at) {
    return NoteRowFromApi<Record>(note, delete_at);
  }
  static const std::u16string& IdOf(const Record& record) { return record.remote_note_id; }
  static void Merge(const Record& stored, Record* record, int64_t) {
    KeepStoredNoteSide(stored, record);
  }
  static bool GetSyncAt(DataDB& db, const std::u16string& team_id, int64_t* at) {
    return db.GetTeamNoteSyncAt(team_id, Traits::kNoteType, at);
  }
  static bool SetSyncAt(DataDB& db, const std::u16string& team_id, int64_t at) {
    return db.SetTeamNoteSyncAt(team_id, Traits::kNoteType, at);
  }
  static constexpr bool kBacksUpNotes = true;
  static void AddCompleted(const Record& record, DownloadSyncCompletedDatas* data) {
    NoteIdInfoExType id;
    MakeTeamNoteIdInfo(Traits::kNoteType, record.team_id, record.remote_note_id, &id.note);
    data->notes.push_back(std::move(id));
  }
  static int64_t NowMicros() { return GetCurrentTimeMicros(); }
};

template <class Traits>
struct TeamItemKind : Traits {
  using Record = typename Traits::Record;

  template <class Response>
  static auto& Rows(Response& response) {
    return response.chunks;
  }
  static const std::u16string& IdOf(const Record& record) { return record.remote_item_id; }
  static void Merge(const Record& stored, Record* record, int64_t now) {
    record->delete_at = stored.delete_at;
    if constexpr (requires { record->original_content; }) KeepLocalEdit(stored, record, now);
  }
  static bool GetSyncAt(DataDB& db, const std::u16string& team_id, int64_t* at) {
    return db.GetTeamItemSyncAt(team_id, Traits::kNoteType, at);
  }
  static bool SetSyncAt(DataDB& db, const std::u16string& team_id, int64_t at) {
    return db.SetTeamItemSyncAt(team_id, Traits::kNoteType, at);
  }
  static constexpr bool kBacksUpNotes = false;
  static void AddCompleted(const Record& record, DownloadSyncCompletedDatas* data) {
    ItemIdInfoExType id;
    id.note_type = Traits::kNoteType;
    id.item.is_team = true;
    id.item.team_id = record.team_id;
    id.item.remote_item_id = record.remote_item_id;
    data->items.push_back(std::move(id));
  }
  static int64_t NowMicros() { return GetCurrentTimeMicros(); }
};

// One kind's names: its word in the service's paths and keys, the kind key of
// its notes and the texts of a failed write.
#define ZP_TEAM_ITEM_NOTE_KINDS(Name, Word, NoteType, NoteFailure, ItemFailure)                    \
  struct Team##Name##NoteTraits {                                                                  \
    using Record = Team##Name##NoteRecord;                                                         \
    using AllWire = APIResponseTeam##Name##NoteInfo;                                               \
    using RecentWire = APIResponseTeam##Name##NoteExInfo;                                          \
    using AllRequest = GetTeam##Name##NotesRequest;                                                \
    using AllResponse = GetTeam##Name##NotesResponse;                                              \
    using RecentRequest = GetTeamRecent##Name##NotesRequest;                                       \
    using RecentResponse = GetTeamRecent##Name##NotesResponse;                                     \
    static ApiClientForTeam##Name##Note& Client() {                                                \
      return ApiClientForTeam##Name##Note::GetInstance();                                          \
    }                                                                                              \
    static constexpr auto kAllCall = &ApiClientForTeam##Name##Note::GetTeam##Name##Notes;          \
    static constexpr auto kRecentCall = &ApiClientForTeam##Name##Note::GetTeamRecent##Name##Notes; \
    static constexpr char16_t kAllKey[] = u"all_team_" Word "_notes_";                             \
    static constexpr char16_t kRecentKey[] = u"recent_team_" Word "_notes_";                       \
    static constexpr char16_t kNoteType[] = NoteType;                                              \
    static constexpr char16_t kFailure[] = NoteFailure;                                            \
    static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {                 \
      return db.GetTeam##Name##Note(id, record, true);                                             \
    }                                                                                              \
    static bool Save(DataDB& db, const std::vector<Record>& inserts,                               \
                     const std::vector<Record>& updates, const std::vector<Record>& deletes) {     \
      return db.SaveTeam##Name##NotesFromServer(inserts, updates, deletes);                        \
    }                                                                                              \
  };                                                                                               \
  struct Team##Name##ItemTraits {                                                                  \
    using Record = Team##Name##ItemRecord;                                                         \
    using AllWire = APIResponseTeam##Name##ItemInfo;                                               \
    using RecentWire = APIResponseTeam##Name##ItemExInfo;                                          \
    using AllRequest = GetTeam##Name##ChunksRequest;                                               \
    using AllResponse = GetTeam##Name##ChunksResponse;                                             \
    using RecentRequest = GetTeamRecent##Name##ChunksRequest;                                      \
    using RecentResponse = GetTeamRecent##Name##ChunksResponse;                                    \
    static ApiClientForTeam##Name##Note& Client() {                                                \
      return ApiClientForTeam##Name##Note::GetInstance();                                          \
    }                                                                                              \
    static constexpr auto kAllCall = &ApiClientForTeam##Name##Note::GetTeam##Name##Chunks;         \
    static constexpr auto kRecentCall =                                                            \
        &ApiClientForTeam##Name##Note::GetTeamRecent##Name##Chunks;                                \
    static constexpr char16_t kAllKey[] = u"all_team_" Word "_items_";                             \
    static constexpr char16_t kRecentKey[] = u"recent_team_" Word "_items_";                       \
    static constexpr char16_t kNoteType[] = NoteType;                                              \
    static constexpr char16_t kFailure[] = ItemFailure;                                            \
    /* Reminder times are computed here, from the current time. */                                 \
    static Record FromApi(const AllWire& item, int64_t delete_at);                                 \
    static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {                 \
      return db.GetTeam##Name##Item(id, record, true);                                             \
    }                                                                                              \
    static bool Save(DataDB& db, const std::vector<Record>& inserts,                               \
                     const std::vector<Record>& updates, const std::vector<Record>& deletes) {     \
      return db.SaveTeam##Name##ItemsFromServer(inserts, updates, deletes);                        \
    }                                                                                              \
  };                                                                                               \
  using Team##Name##NoteKind = TeamItemNoteKind<Team##Name##NoteTraits>;                           \
  using Team##Name##ItemKind = TeamItemKind<Team##Name##ItemTraits>;                               \
  using SyncTeam##Name##NoteUtilsBase = SyncTeamNoteKindUtils<Team##Name##NoteKind>;               \
  using SyncTeam##Name##ItemUtilsBase = SyncTeamNoteKindUtils<Team##Name##ItemKind>

ZP_TEAM_ITEM_NOTE_KINDS(Remind, "remind", u"remind_note", u"同步团队提醒便签数据：读写数据出现错误",
                        u"同步团队提醒事项数据：读写数据出现错误");
ZP_TEAM_ITEM_NOTE_KINDS(TimeAxis, "timeaxis", u"timeline_note",
                        u"同步团队时间轴便签数据：读写数据出现错误",
                        u"同步团队时间轴事项数据：读写数据出现错误");
ZP_TEAM_ITEM_NOTE_KINDS(Todo, "todo", u"todo_note", u"同步团队待办便签数据：读写数据出现错误",
                        u"同步团队待办事项数据：读写数据出现错误");

#undef ZP_TEAM_ITEM_NOTE_KINDS

}  // namespace zettrapad
