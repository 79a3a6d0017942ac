// The team common-note download: the kind table of the team note template.
#pragma once

#include <string>

#include "src/module/client/common_note_client.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/sync/sync_kind_rows.h"
#include "src/module/sync/sync_team_note_utils_base.h"

namespace zettrapad {

// Static members only: SyncTeamNoteKindUtils takes this struct as its Kind and calls through it
// without an instance. Record, ReadStored and Save, which the template also needs, are inherited
// from TeamNoteRows.
struct TeamCommonNoteKind : TeamNoteRows<NoteKindId::kNormal> {
  using AllWire = APIResponseTeamCommonNoteInfo;
  using RecentWire = APIResponseTeamCommonNoteExInfo;
  using AllRequest = GetTeamCommonNotesRequest;
  using AllResponse = GetTeamCommonNotesResponse;
  using RecentRequest = GetTeamRecentCommonNotesRequest;
  using RecentResponse = GetTeamRecentCommonNotesResponse;
  static ApiClientForTeamCommonNote& Client() { return ApiClientForTeamCommonNote::GetInstance(); }
  static constexpr auto kAllCall = &ApiClientForTeamCommonNote::GetTeamCommonNotes;
  static constexpr auto kRecentCall = &ApiClientForTeamCommonNote::GetTeamRecentCommonNotes;
  // StartAll appends the user's id to this stem, StartRecent a team's id to the next one.
  static constexpr char16_t kAllKey[] = u"all_team_common_notes_";
  static constexpr char16_t kRecentKey[] = u"recent_team_common_notes_";
  // Names the kind in the stored sync times and in the note ids alike, so a changed word would no
  // longer find the times saved before.
  static constexpr char16_t kNoteType[] = u"normal_note";
  static constexpr char16_t kFailure[] = u"同步团队普通便签数据：读写数据出现错误";

  template <class Response>
  static auto& Rows(Response& response) {
    // A const response gives const rows; SortPage passes a mutable one and sorts it in place.
    return response.notes;
  }
  static Record FromApi(const AllWire& note, int64_t delete_at);
  static const std::u16string& IdOf(const Record& record) { return record.remote_note_id; }
  // The stored row's window, local order and delete mark stay; a note being
  // edited here keeps its text, and the service's becomes the saved original.
  static void Merge(const Record& stored, Record* record, int64_t now);
  static bool GetSyncAt(DataDB& db, const std::u16string& team_id, int64_t* at) {
    return db.GetTeamNoteSyncAt(team_id, kNoteType, at);
  }
  // Apply calls this after its commit and only with a later time.
  static bool SetSyncAt(DataDB& db, const std::u16string& team_id, int64_t at) {
    return db.SetTeamNoteSyncAt(team_id, kNoteType, at);
  }
  static constexpr bool kBacksUpNotes = true;
  static void AddCompleted(const Record& record, DownloadSyncCompletedDatas* data);
  // Apply reads it once, so all rows merged in one write share the same time.
  static int64_t NowMicros();
};

using SyncTeamCommonNoteUtilsBase = SyncTeamNoteKindUtils<TeamCommonNoteKind>;

}  // namespace zettrapad
