// The account managers as the data layer's ports, the session-expiry reaction
// of the API client (logout, then the relogin prompt), the download of a
// joined team and of the members after a new avatar.
//
// Thread: the UI thread.
#pragma once

namespace zettrapad {

// Registers them; called once at start-up. The objects live until process exit.
void RegisterAccountManagers();

}  // namespace zettrapad
