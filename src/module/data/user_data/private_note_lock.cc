#include "src/module/data/user_data/private_note_lock.h"

#include <set>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {
namespace {

struct LockState {
  bool all_unlocked = false;
  std::set<NoteIdInfoType> unlocked;  // ordered by NoteIdInfoTypeLess
};

LockState& State() {
  static LockState state;
  return state;
}

bool IsReadablePrivateNote(const NoteIdInfoType& note) {
  if (note.is_team) return false;
  std::u16string privacy;
  return GetUserNotePrivacy(note.note_type, note.local_note_id, &privacy) && IsSettingOn(privacy);
}

}  // namespace

bool IsPrivateNoteUnlocked(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return State().all_unlocked || State().unlocked.count(note) != 0;
}

bool IsNoteLocked(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return IsReadablePrivateNote(note) && !IsPrivateNoteUnlocked(note);
}

void UnlockPrivateNote(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsReadablePrivateNote(note)) return;
  State().unlocked.insert(note);
  NotifyNoteChanged(note);
}

size_t ForgetUnlockedNote(const NoteIdInfoType& note) { return State().unlocked.erase(note); }

std::vector<std::u16string> UnlockedPrivateNoteIds(const std::u16string& note_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> ids;
  for (const NoteIdInfoType& note : State().unlocked) {
    if (note.is_team || note.note_type != note_type) continue;
    // Only an entry a lookup by the local id finds unlocks it.
    NoteIdInfoType id;
    MakeUserNoteIdInfo(note_type, note.local_note_id, &id);
    if (State().unlocked.count(id) != 0) ids.push_back(note.local_note_id);
  }
  return ids;
}

bool AreAllPrivateNotesUnlocked() { return State().all_unlocked; }

void SetAllPrivateNotesUnlocked(bool unlocked) { State().all_unlocked = unlocked; }

void LockAllPrivateNotes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  State().all_unlocked = false;
  State().unlocked.clear();
}

}  // namespace zettrapad
