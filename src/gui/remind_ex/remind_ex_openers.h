// The reminder pop-up and the item sort window, as the program reaches them:
// the registry's pop-up creator, the reminder tick that brings back stored
// snoozes, and the sort window's opener.
//
// Thread: UI thread, at start-up.
#pragma once

namespace zettrapad {

struct WindowOpeners;

// The pop-up registry's creator and the snooze check of the reminder tick.
void InstallReminderPopups();

}  // namespace zettrapad
