// Which private personal notes are shown unmasked in this run: all of them
// once the user unlocked all, else those unlocked one by one. Kept in memory
// only; after a restart every private note is locked again. Team notes are
// never locked.
//
// Thread: the UI thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "src/core/id_info.h"

namespace zettrapad {

// True for a readable personal note whose privacy is "on", while neither all
// private notes nor this one are unlocked.
bool IsNoteLocked(const NoteIdInfoType& note);
// Whether the note would be shown unmasked if it were private: all private
// notes or this one are unlocked. Reads nothing.
bool IsPrivateNoteUnlocked(const NoteIdInfoType& note);
// Unlocks a readable private personal note and tells the windows (also when
// it was unlocked already); nothing for any other note.
void UnlockPrivateNote(const NoteIdInfoType& note);
// Locks the note again, without telling the windows; the number of entries
// removed (0 or 1).
size_t ForgetUnlockedNote(const NoteIdInfoType& note);

// The local ids of the personal notes of |note_type| unlocked one by one.
std::vector<std::u16string> UnlockedPrivateNoteIds(const std::u16string& note_type);

bool AreAllPrivateNotesUnlocked();
void SetAllPrivateNotesUnlocked(bool unlocked);
// Locks everything again: the flag off, the set emptied.
void LockAllPrivateNotes();

}  // namespace zettrapad
