// The stand-in's remind, time-axis and to-do notes and items, personal and team:
// the notes in the one notes table of every kind, the items in one items table
// (id, note, kind, the item as the service answers it, update and delete times).
// Team calls need a crew member of the team; a team note is deleted by the
// team's managers or its own creator. Moves to a team create team items and
// mark the moved ones deleted; a done creates its copies in the item's note.
#pragma once

namespace zettrapad::standin {

class StandInServer;

void RegisterItemNoteEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
