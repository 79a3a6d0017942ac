// Helpers that bring the program's windows forward or refresh what they show.
//
// Thread: UI thread only. Both do nothing while no main window is open.
#pragma once

namespace zettrapad {

// Shows the main window and gives it the focus.
void ShowMainWindowOrNotes();

// Refreshes the main window's note list when the list is shown.
void RefreshMainWindowNotes();

}  // namespace zettrapad
