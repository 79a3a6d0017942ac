// Normal notes, personal and team: paged and recent lists, create, delete, the
// field changes, full change, move, copy into a team, to-private, and the
// batches that create notes with their folders by local id.
#pragma once

namespace zettrapad::standin {

class StandInServer;

// Personal notes belong to their user; team notes need membership of the team.
// A foreign, unknown or deleted id gets "OperationFailed". Local ids are echoed
// as sent. Copy and to-private create new notes; to-private takes the note out
// of the team (deleted there).
void RegisterCommonNoteEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
