// Moving a note to another folder of its own space, over the kind's traits.
// Included by the kinds' sources only.
#pragma once

#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_kind_reads.h"
#include "src/runtime/global_data_accessors.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::note_kind {

// A team note moves inside its team, a personal note among the personal
// folders; an empty folder id is the space's top level.
template <class K>
void MoveToFolder(const NoteIdInfoType& note, const FolderIdInfoType& target,
                  const ResultCallback& callback) {
  if (note.is_team) {
    TeamNoteDataRecord row;
    if (!GetTeamNoteData(note.note_type, note.remote_note_id, &row)) {
      PostResultToUi(callback, false, kMsgNoteReadFailed);
      return;
    }
    if (!target.is_team || target.team_id != row.team_id) {
      PostResultToUi(callback, false, kMsgInternalError);
      return;
    }
    FolderDataInfo folder;
    if (target.remote_folder_id.empty()) {
      if (!TeamExists(target.team_id)) {
        PostResultToUi(callback, false, kMsgTeamGone);
        return;
      }
    } else if (!GetTeamFolderData(target.remote_folder_id, &folder)) {
      PostResultToUi(callback, false, kMsgFolderGone);
      return;
    }
    TeamNoteMoveInfo info;
    info.team_id = row.team_id;
    info.remote_note_id = note.remote_note_id;
    info.update_at = GetCurrentTimeMicros();
    info.old_value = {row.remote_folder_id, row.fold_at};
    info.new_value = {target.remote_folder_id, GetCurrentTimeMicros()};
    K::TeamManager().MoveNote({callback}, info);
    return;
  }
  NoteDataRecordFull row;
  if (!GetUserNoteData(note.note_type, note.local_note_id, &row)) {
    PostResultToUi(callback, false, kMsgNoteReadFailed);
    return;
  }
  if (target.is_team) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  FolderDataInfo folder;
  if (!target.local_folder_id.empty() && !GetUserFolderData(target.local_folder_id, &folder)) {
    PostResultToUi(callback, false, kMsgFolderGone);
    return;
  }
  UserNoteMoveDetails details;
  details.local_note_id = note.local_note_id;
  details.update_at = GetCurrentTimeMicros();
  details.pre_modify_info = {row.local_folder_id, row.fold_at};
  details.modify_info = {target.local_folder_id, GetCurrentTimeMicros()};
  K::UserManager().MoveNoteToUser({callback}, details);
}

}  // namespace zettrapad::note_kind
