/*
 * Connects the common-note kind to the shared row converter, the merge and the clock, so that the
 * team download template can call them through the kind.
 */
#include "src/module/sync/sync_team_common_note_utils_base.h"

#include "src/core/id_info.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

TeamCommonNoteKind::Record TeamCommonNoteKind::FromApi(const AllWire& note, int64_t delete_at) {
  return CommonNoteRowFromApi<Record>(note, delete_at);
}

void TeamCommonNoteKind::Merge(const Record& stored, Record* record, int64_t now) {
  KeepStoredCommonNoteSide(stored, record, now);
}

void TeamCommonNoteKind::AddCompleted(const Record& record, DownloadSyncCompletedDatas* data) {
  NoteIdInfoExType id;
  // Only the note part of the id is filled; the entry is moved into the list afterwards.
  MakeTeamNoteIdInfo(kNoteType, record.team_id, record.remote_note_id, &id.note);
  data->notes.push_back(std::move(id));
}

int64_t TeamCommonNoteKind::NowMicros() { return GetCurrentTimeMicros(); }

}  // namespace zettrapad
