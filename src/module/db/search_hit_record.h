// One hit of the keyword search: which field matched, the matched text and the
// note or item it belongs to. A plain value; any thread.
#pragma once

#include <string>

#include "src/core/id_info.h"

namespace zettrapad {

struct SearchHitRecord {
  std::u16string field;  // "title", "note_content" or "item_content"
  std::u16string text;   // the matched title or body
  bool is_note = false;
  NoteIdInfoExType note;  // a note hit's note; default for an item hit
  ItemIdInfoExType item;  // an item hit's item; default for a note hit
};

// A note hit; an empty |team_id| makes a personal note id with |note_id| as its
// local id, otherwise a team note id with |note_id| as its remote id.
void MakeNoteSearchHit(const std::u16string& field, const std::u16string& note_type,
                       const std::u16string& team_id, const std::u16string& note_id,
                       const std::u16string& text, SearchHitRecord* out);
// An item hit, personal or team by |team_id| in the same way.
void MakeItemSearchHit(const std::u16string& field, const std::u16string& note_type,
                       const std::u16string& team_id, const std::u16string& item_id,
                       const std::u16string& text, SearchHitRecord* out);

}  // namespace zettrapad
