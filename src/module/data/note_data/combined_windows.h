// The remembered state of the combined note windows (the one of every kind
// and one per kind): placement, the selected collection and tab, whether the
// super-combined window is on; and one way of reading and writing placement
// that serves those windows and single-note windows alike. UI thread.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/db/bookkeeping_records.h"

namespace zettrapad {

// Which window: the super-combined one, the combined window of one kind, or
// the window of one note.
struct NoteWindowKey {
  bool is_super_combined = false;
  bool is_type_combined = false;
  std::u16string note_type;  // the kind of a type-combined window
  NoteIdInfoType note;       // the note of a single-note window
};

void MakeSuperCombinedWindowKey(NoteWindowKey* out);
void MakeTypeCombinedWindowKey(const std::u16string& kind_key, NoteWindowKey* out);

// A combined window's row as stored; collection.selected_show_note_type is
// the type shown (for a kind's window: the kind's type key).
struct CombinedWindowInfo {
  CombinedWindowRect rect;
  std::u16string edge_hide;
  std::u16string fixed;
  CombinedCollectionSelection collection;
  CombinedNoteSelection note;
};

struct NoteWindowPlacement {
  NotePosition position;
  std::u16string edge_hide;
  std::u16string fixed;
};

bool ReadCombinedWindowInfo(bool is_super, const std::u16string& kind_key, CombinedWindowInfo* out);
// True also when the row cannot be read.
bool IsSuperCombinedOn();
bool GetNoteWindowPlacement(const NoteWindowKey& key, NoteWindowPlacement* out);
bool GetNoteWindowPosition(const NoteWindowKey& key, NotePosition* position, bool* fixed);
bool GetNoteWindowEdgeHide(const NoteWindowKey& key, std::u16string* edge);
bool GetNoteWindowFixed(const NoteWindowKey& key, bool* fixed);
// Always true; what cannot be read leaves the outputs as they were. A
// single-note window: the collection of the note's team or all personal notes.
bool GetCombinedWindowSelectedCollection(const NoteWindowKey& key, CollectionIdInfoType* out,
                                         std::u16string* type_key);
bool GetCombinedWindowSelectedNote(const NoteWindowKey& key, NoteRefInfoType* out);

// On: the super-combined window hides at an edge on its own ("auto"); off:
// the type-combined window of |current|'s kind does. Then the note windows
// are rebuilt (all of them for a none |current|).
bool SetSuperCombinedEnabled(bool on, const NoteRefInfoType& current);
bool SetNoteWindowEdgeHide(const NoteWindowKey& key, const std::u16string& edge);
bool SetNoteWindowFixed(const NoteWindowKey& key, bool fixed);
// Position and size only: edge mode and fixed state stay. |previous| is the
// stored value, kept with a combined window's change.
bool SetNoteWindowPosition(const NoteWindowKey& key, const NotePosition& previous,
                           const NotePosition& position);
// Combined windows only (a single-note window: false); a kind's window keeps
// no type key.
bool SetCombinedWindowSelectedCollection(const NoteWindowKey& key,
                                         const CollectionIdInfoType& collection,
                                         const std::u16string& type_key);
bool SetCombinedWindowSelectedNote(const NoteWindowKey& key, const NoteRefInfoType& ref);
bool SetCombinedWindowSelectedNoteId(const NoteWindowKey& key, const NoteIdInfoExType& note);

// The stored texts of a collection and of a reference, and back.
CombinedCollectionSelection CollectionToSelection(const CollectionIdInfoType& collection);
CollectionIdInfoType SelectionToCollection(const CombinedCollectionSelection& selection);
CombinedNoteSelection NoteRefToSelection(const NoteRefInfoType& ref);
NoteRefInfoType SelectionToNoteRef(const CombinedNoteSelection& selection);

}  // namespace zettrapad
