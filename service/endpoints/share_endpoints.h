// Share links of notes: make a personal or team share, read, change, delete and
// list them.
#pragma once

namespace zettrapad::standin {

class StandInServer;

// Only the owner reads, changes, deletes and lists a share; a share names a
// live note of its owner's or of its team, whose creator or manager the owner
// must be, and a team's shares leave the owner's list when the owner leaves it. A limited share
// lasts 1, 7 or 30 days from when its terms were set; the answers carry "remaining_days" and
// "is_expired" by the stand-in's clock. Others get "OperationFailed".
void RegisterShareEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
