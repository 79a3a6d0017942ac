#include "src/gui/base/item_create_window.h"

#include "kit/base/thread_checker.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {

bool ReadItemTargetNote(const NoteIdInfoType& note, std::vector<TeamCrewData>* members,
                        std::u16string* my_team_role) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  members->clear();
  my_team_role->clear();
  if (note.is_team) {
    TeamNoteDataRecord record;
    return GetTeamNoteData(note.note_type, note.remote_note_id, &record) &&
           GetTeamCrews(note.team_id, members) && GetMyTeamRole(note.team_id, my_team_role);
  }
  NoteDataRecordFull record;
  return GetUserNoteData(note.note_type, note.local_note_id, &record);
}

}  // namespace zettrapad
