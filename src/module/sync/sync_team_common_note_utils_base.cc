#include "src/module/sync/sync_team_common_note_utils_base.h"

#include "src/core/app_constants.h"
#include "src/core/id_info.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

TeamCommonNoteKind::Record TeamCommonNoteKind::FromApi(const AllNote& note, int64_t delete_at) {
  Record row;
  static_cast<NoteLookData&>(row) = note;
  row.remote_note_id = note.note_id;
  row.remote_folder_id = note.folder_id;
  row.team_id = note.team_id;
  row.content = note.content;
  row.local_at = note.local_at;
  row.top_at = note.top_at;
  row.create_at = note.create_at;
  row.update_at = note.update_at;
  row.fold_at = note.fold_at;
  row.delete_at = delete_at;
  row.pos_left = gAppConstants->note_form_default_x;
  row.pos_top = gAppConstants->note_form_default_y;
  row.pos_width = gAppConstants->note_form_default_width;
  row.pos_height = gAppConstants->note_form_default_height;
  row.edge_hide = u"auto";
  row.fixed = u"off";
  row.single_show = u"off";
  row.local_sort = note.fold_at;
  return row;
}

void TeamCommonNoteKind::Merge(const Record& stored, Record* record, int64_t now) {
  record->delete_at = stored.delete_at;
  static_cast<NoteWindowData&>(*record) = stored;
  record->single_show = stored.single_show;
  record->local_sort = stored.local_sort;
  record->local_at = stored.local_at;
  record->vscroll_pos = stored.vscroll_pos;
  if (!stored.original_content.empty()) {
    record->original_content = record->content;
    record->original_content_save_at = now;
    record->content = stored.content;
  }
}

void TeamCommonNoteKind::AddCompleted(const Record& record, DownloadSyncCompletedDatas* data) {
  NoteIdInfoExType id;
  MakeTeamNoteIdInfo(kNoteType, record.team_id, record.remote_note_id, &id.note);
  data->notes.push_back(std::move(id));
}

int64_t TeamCommonNoteKind::NowMicros() { return GetCurrentTimeMicros(); }

}  // namespace zettrapad
