// The team note managers, as the data layer's ports.
//
// Thread: the UI thread.
#pragma once

namespace zettrapad {

// Registers the team note managers built so far; called once at start-up.
// The objects live until process exit.
void RegisterTeamManagers();

}  // namespace zettrapad
