/*
 * Decides whether a note is shown and remembers the answer, so repeated questions about one note
 * cost a single read.
 */
#include "src/module/data/note_data/shown_notes.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/user_data/private_note_lock.h"

namespace zettrapad {

bool ShownNotes::Shows(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The entry starts as false, so a note that cannot be read stays hidden and is not read again.
  const auto [it, fresh] = seen_.try_emplace(note, false);
  if (fresh) {
    NoteViewRecord view;
    // The lock is asked about only for a private personal note while private items are wanted;
    // team notes skip both privacy tests.
    it->second =
        read_(note, &view) && IsSettingOn(view.visibility) &&
        (note.is_team || !IsSettingOn(view.privacy) || (include_privacy_ && !IsNoteLocked(note)));
  }
  return it->second;
}

}  // namespace zettrapad
