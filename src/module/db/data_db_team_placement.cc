// A team note's place in its team's manual order: one sequence of local_sort
// values over the team's live notes of all four kinds, so making room shifts
// every kind's table before the placed note takes its value.
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

bool DataDB::PlaceTeamNoteInLocalSort(const NoteKindFacts& kind,
                                      const TeamNotePlacement& placement) {
  const std::u16string& team = placement.team_id;
  const int64_t place = placement.local_sort;
  const bool up = placement.shift_up;
  if (kind.owner != NoteOwner::kTeam) return false;
  return WriteAllOrNothing(*this, [&] {
    for (const NoteKindFacts* each : kTeamNoteKinds) {
      if (!(this->*each->shift_team_local_sorts)(team, place, up)) return false;
    }
    return (this->*kind.set_local_sort)(placement.remote_note_id, place);
  });
}

}  // namespace zettrapad
