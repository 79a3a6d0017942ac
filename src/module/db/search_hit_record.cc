/*
 * Builds the search hits of notes and items, choosing personal or team ids by whether team_id is
 * empty.
 */
#include "src/module/db/search_hit_record.h"

namespace zettrapad {

void MakeNoteSearchHit(const std::u16string& field, const std::u16string& note_type,
                       const std::u16string& team_id, const std::u16string& note_id,
                       const std::u16string& text, SearchHitRecord* out) {
  // Filled apart and moved into *out last, so nothing of an earlier hit stays there and the
  // arguments are read before *out changes.
  SearchHitRecord hit;
  hit.field = field;
  hit.text = text;
  hit.is_note = true;
  if (team_id.empty()) {
    MakeUserNoteIdInfo(note_type, note_id, &hit.note.note);
  } else {
    MakeTeamNoteIdInfo(note_type, team_id, note_id, &hit.note.note);
  }
  *out = std::move(hit);
}

void MakeItemSearchHit(const std::u16string& field, const std::u16string& note_type,
                       const std::u16string& team_id, const std::u16string& item_id,
                       const std::u16string& text, SearchHitRecord* out) {
  SearchHitRecord hit;
  hit.field = field;
  hit.text = text;
  hit.item.note_type = note_type;
  // With team_id "t1" and item_id "i9", is_team is true, remote_item_id is "i9" and local_item_id
  // stays empty.
  hit.item.item.is_team = !team_id.empty();
  if (team_id.empty()) {
    hit.item.item.local_item_id = item_id;
  } else {
    hit.item.item.team_id = team_id;
    hit.item.item.remote_item_id = item_id;
  }
  *out = std::move(hit);
}

}  // namespace zettrapad
