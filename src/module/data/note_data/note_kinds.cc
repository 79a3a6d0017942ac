#include "src/module/data/note_data/note_kinds.h"

namespace zettrapad {

const std::vector<const NoteKindEntry*>& AllNoteKinds() {
  static const std::vector<const NoteKindEntry*> kinds = {
      &NormalNoteKindEntry(), &TodoNoteKindEntry(), &RemindNoteKindEntry(),
      &TimeAxisNoteKindEntry()};
  return kinds;
}

const NoteKindEntry* FindNoteKind(const std::u16string& kind_key) {
  for (const NoteKindEntry* kind : AllNoteKinds()) {
    if (kind->key() == kind_key) return kind;
  }
  return nullptr;
}

}  // namespace zettrapad
