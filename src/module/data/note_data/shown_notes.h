// Whether the notes of a gathering's items are shown, each note read once:
// a visible note, and a private personal note only when private items are
// asked for and the note is unlocked. A view lists thousands of items of a
// few hundred notes; reading the note again for every item cost more than
// the items. Lives for one gathering (a note changed later is read again by
// the next one). UI thread.
#pragma once

#include <map>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"

namespace zettrapad {

class ShownNotes {
 public:
  // Reads a note's view; false when it cannot be read (the note is not shown).
  using ReadView = bool (*)(const NoteIdInfoType& note, NoteViewRecord* out);

  ShownNotes(ReadView read, bool include_privacy)
      : read_(read), include_privacy_(include_privacy) {}

  bool Shows(const NoteIdInfoType& note);

 private:
  ReadView read_;
  bool include_privacy_;
  std::map<NoteIdInfoType, bool> seen_;
};

}  // namespace zettrapad
