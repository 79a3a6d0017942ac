// Connects the collection tree, the note list, the note search and the
// private-note mask to the main window's area hooks, keeping the hooks other
// areas filled.
//
// Thread: UI thread; before the main window opens.
#pragma once

namespace zettrapad {

void InstallMainFormListAreas();

}  // namespace zettrapad
