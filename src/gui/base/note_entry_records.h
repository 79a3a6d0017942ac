// What a note menu acts on, read before the menu opens. The windows that ask
// for a note's menu read it first too: a note that no longer reads gets a tip
// instead of a menu.
//
// Thread: UI thread.
#pragma once

#include "src/core/id_info.h"
#include "src/module/data/folder_data/folder_trees.h"
#include "src/module/data/note_data/note_records.h"

namespace zettrapad {

// A note with its record, a virtual list, or, with |is_container|, a
// combined window of several notes.
struct NoteEntryInfo {
  bool is_container = false;
  NoteIdInfoExType note;
  bool can_move = false;
  bool can_copy = false;
  NoteViewRecord record;  // empty for a list or a container
  bool auto_hide = false;
  FolderTrees targets;  // read with the record
};

// Fills |out| for |note|: a list or container takes its ids alone; a note
// is read with its record and its move targets, then may be moved and
// copied. False, |out| untouched, when the note or the targets do not read.
bool LoadNoteOrContainerRecord(bool is_container, const NoteIdInfoExType& note, NoteEntryInfo* out);

// The selection of |note|'s menu. False for a note that no longer reads and
// for a virtual list other than the inbox (those have their own menus).
bool LoadBriefNoteMenuTarget(const NoteIdInfoExType& note, NoteEntryInfo* out);

}  // namespace zettrapad
