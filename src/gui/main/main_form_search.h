// The note search in the main window's note header: "bb_search" opens the
// field "re_search"; while it has the focus its text is searched twice a
// second (only when it changed) and the hits are listed in
// "vlb_search_result". A hit opens its note (a normal note's text hit also
// the find-in-note window on that note) or the note of its item. Leaving the
// field ends the search. The text reaches the database as a bound value.
//
// Thread: UI thread only.
#pragma once

#include <string>

namespace zettrapad {

class MainForm;

// The tick's step: searches when the field's text changed since the last
// search.
void RefreshNoteSearch();
// The handlers of "bb_search", "btn_clear_search_text" and "re_search".
void BindNoteSearchHandlers(MainForm* form);
// Escape while the field has the focus: a typed text is cleared, an empty
// field ends the search. False when the field does not have the focus.
bool EscapeNoteSearch(MainForm* form);
// Forgets the last searched text (a new window starts afresh).
void ResetNoteSearchForTesting();

}  // namespace zettrapad
