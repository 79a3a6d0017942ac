// The built-in first-run notes: one of each kind, in the default note-window
// rectangles side by side in the middle of the screen.
#pragma once

namespace zettrapad {

// Asks the personal manager of each kind (normal, to-do, remind, time-axis)
// for its built-in note; the notes are made on the managers' own time. True.
bool CreateDefaultNotes();

}  // namespace zettrapad
