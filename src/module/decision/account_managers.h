// The account managers as the data layer's ports, the session-expiry reaction
// of the API client (logout, then the relogin prompt) and the download of a
// joined team.
//
// Thread: the UI thread.
#pragma once

namespace zettrapad {

// Registers them; called once at start-up. The objects live until process exit.
void RegisterAccountManagers();

}  // namespace zettrapad
