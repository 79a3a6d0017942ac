// The personal note managers and the note backups, as the data layer's ports.
//
// Thread: the UI thread.
#pragma once

namespace zettrapad {

// Registers every port this layer serves; called once at start-up. The
// objects live until process exit.
void RegisterPersonalManagers();

}  // namespace zettrapad
