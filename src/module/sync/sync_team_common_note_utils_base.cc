#include "src/module/sync/sync_team_common_note_utils_base.h"

#include "src/core/id_info.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

TeamCommonNoteKind::Record TeamCommonNoteKind::FromApi(const AllWire& note, int64_t delete_at) {
  Record row = TeamNoteRowFromApi<Record>(note, delete_at);
  row.content = note.content;
  row.local_at = note.local_at;
  return row;
}

void TeamCommonNoteKind::Merge(const Record& stored, Record* record, int64_t now) {
  KeepStoredNoteSide(stored, record);
  record->local_at = stored.local_at;
  record->vscroll_pos = stored.vscroll_pos;
  KeepLocalEdit(stored, record, now);
}

void TeamCommonNoteKind::AddCompleted(const Record& record, DownloadSyncCompletedDatas* data) {
  NoteIdInfoExType id;
  MakeTeamNoteIdInfo(kNoteType, record.team_id, record.remote_note_id, &id.note);
  data->notes.push_back(std::move(id));
}

int64_t TeamCommonNoteKind::NowMicros() { return GetCurrentTimeMicros(); }

}  // namespace zettrapad
