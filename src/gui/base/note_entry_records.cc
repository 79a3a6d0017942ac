/*
 * Reads what a note's menu needs into a local entry and hands it over only after each read has
 * passed, so a caller never sees a half-filled one. The brief-menu loader turns away other virtual
 * lists first and then takes the same path.
 */
#include "src/gui/base/note_entry_records.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {

bool LoadNoteOrContainerRecord(bool is_container, const NoteIdInfoExType& note,
                               NoteEntryInfo* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteEntryInfo loaded;
  loaded.is_container = is_container;
  loaded.note.is_virtual = note.is_virtual;
  if (note.is_virtual) {
    loaded.note.virtual_note = note.virtual_note;
  } else {
    loaded.note.note = note.note;
  }
  if (!is_container && !note.is_virtual) {
    if (!GetNoteViewData(note.note, &loaded.record)) return false;
    if (!GetFolderTrees(&loaded.targets)) return false;
    // Set only for a real note, so a list or container leaves here with both flags false.
    loaded.can_move = loaded.can_copy = true;
  }
  *out = std::move(loaded);
  return true;
}

bool LoadBriefNoteMenuTarget(const NoteIdInfoExType& note, NoteEntryInfo* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (note.is_virtual && !IsTodoInboxNote(note)) return false;
  return LoadNoteOrContainerRecord(false, note, out);
}

}  // namespace zettrapad
