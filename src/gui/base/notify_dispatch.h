// Tells the open windows that notes or items changed: the main window in
// "pro" mode, else every note window, opening the note windows a changed
// note now needs. The data layer reaches these through DataWindowHooks
// (`NotifyNotesChanged`, `NotifyItemsChanged`...), which the window layer
// installs.
//
// While no user is signed in a call that names a team note or item is
// dropped whole. Thread: UI thread only, synchronous.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/data_window_hooks.h"

namespace zettrapad {

void DispatchNotesChanged(const std::vector<NoteIdInfoExType>& notes);
void DispatchItemsChanged(const std::vector<ItemIdInfoExType>& items);
// The text of |item| of |note| changed alone: the main window may refill its
// row; the note windows are told of the note.
void DispatchItemContentChanged(const NoteIdInfoExType& note, const ItemIdInfoExType& item);
// The virtual to-do lists of a team (empty: the personal ones) changed.
void NotifyTodoVirtualListsChanged(const std::u16string& team_id);

}  // namespace zettrapad
