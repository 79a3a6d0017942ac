// A team note's place in its team's manual order: one sequence of local_sort
// values over the team's live notes of all four kinds, so making room shifts
// every kind's table before the placed note takes its value.
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

bool DataDB::PlaceTeamNoteInLocalSort(const TeamNoteKind& kind,
                                      const TeamNotePlacement& placement) {
  const std::u16string& team = placement.team_id;
  const int64_t place = placement.local_sort;
  const bool up = placement.shift_up;
  return WriteAllOrNothing(*this, [&] {
    if (!ShiftTeamNormalNoteLocalSorts(team, place, up) ||
        !ShiftTeamTodoNoteLocalSorts(team, place, up) ||
        !ShiftTeamRemindNoteLocalSorts(team, place, up) ||
        !ShiftTeamTimeAxisNoteLocalSorts(team, place, up)) {
      return false;
    }
    const std::u16string& id = placement.remote_note_id;
    if (&kind == &kTeamNormalNoteKind) return SetTeamNormalNoteLocalSort(id, place);
    if (&kind == &kTeamTodoNoteKind) return SetTeamTodoNoteLocalSort(id, place);
    if (&kind == &kTeamRemindNoteKind) return SetTeamRemindNoteLocalSort(id, place);
    if (&kind == &kTeamTimeAxisNoteKind) return SetTeamTimeAxisNoteLocalSort(id, place);
    return false;
  });
}

}  // namespace zettrapad
