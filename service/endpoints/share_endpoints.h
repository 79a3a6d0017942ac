// Share links of notes: make a personal or team share, read, change, delete and
// list them.
#pragma once

namespace zettrapad::standin {

class StandInServer;

// Only the owner reads, changes, deletes and lists a share; a team share needs
// membership of the team. A limited share lasts 1, 7 or 30 days from when its
// terms were set; the answers carry "remaining_days" and "is_expired" by the
// stand-in's clock. Others get "OperationFailed".
void RegisterShareEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
