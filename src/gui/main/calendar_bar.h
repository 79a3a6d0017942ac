// The calendar toolbar and user button of the main window (their handlers
// are MainForm members, main_form_calendar_bar.cc and main_form_user.cc).
//
// Thread: UI thread only.
#pragma once

namespace zettrapad {

// Binds the user button and the calendar toolbar when the main window
// starts, fills the user header and follows the mouse over the calendar.
void InstallCalendarToolbar();

}  // namespace zettrapad
