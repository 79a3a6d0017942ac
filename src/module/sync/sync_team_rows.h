// What the note and item kinds share when a downloaded record becomes a
// row, and what a stored row keeps of its local side.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>

#include "src/core/app_constants.h"
#include "src/module/db/records/note_fields.h"

namespace zettrapad {

// The columns a note row takes from its wire record, with the window, flags
// and order a new note opens with. A personal row first seen here takes the
// service's ids as its local ones; its user id is the caller's to set.
template <class Record, class Wire>
Record NoteRowFromApi(const Wire& note, int64_t delete_at) {
  Record row;
  static_cast<NoteLookData&>(row) = note;
  row.remote_note_id = note.note_id;
  row.remote_folder_id = note.folder_id;
  if constexpr (requires { row.team_id; }) {
    row.team_id = note.team_id;
  } else {
    row.local_note_id = note.note_id;
    row.local_folder_id = note.folder_id;
    row.privacy = note.privacy;
  }
  row.top_at = note.top_at;
  row.create_at = note.create_at;
  row.update_at = note.update_at;
  row.fold_at = note.fold_at;
  row.delete_at = delete_at;
  row.pos_left = gAppConstants->note_form_default_x;
  row.pos_top = gAppConstants->note_form_default_y;
  row.pos_width = gAppConstants->note_form_default_width;
  row.pos_height = gAppConstants->note_form_default_height;
  row.edge_hide = u"auto";
  row.fixed = u"off";
  row.single_show = u"off";
  row.local_sort = note.fold_at;
  // The service knows no item order of its own; a new time-axis note shows its
  // latest item first.
  if constexpr (requires { row.reversed; }) row.reversed = u"on";
  return row;
}

// The ids, text and times every item row takes from its wire record; a
// personal row first seen here takes the service's ids as its local ones.
template <class Record, class Wire>
Record ItemRowFromApi(const Wire& item, int64_t delete_at) {
  Record row;
  row.remote_item_id = item.chunk_id;
  row.remote_note_id = item.note_id;
  if constexpr (requires { row.team_id; }) {
    row.team_id = item.team_id;
  } else {
    row.local_item_id = item.chunk_id;
    row.local_note_id = item.note_id;
  }
  row.content = item.content;
  row.create_at = item.create_at;
  row.update_at = item.update_at;
  row.delete_at = delete_at;
  if constexpr (requires { row.sort; }) {
    row.top_at = item.top_at;
    row.sort = item.sort;
  }
  if constexpr (requires { row.priority; }) row.priority = item.priority;
  return row;
}

// A stored note keeps its window, flags, local order and delete mark.
template <class Record>
void KeepStoredNoteSide(const Record& stored, Record* record) {
  record->delete_at = stored.delete_at;
  static_cast<NoteWindowData&>(*record) = stored;
  record->single_show = stored.single_show;
  record->local_sort = stored.local_sort;
  if constexpr (requires { record->reversed; }) record->reversed = stored.reversed;
}

// A row being edited here (its saved original not empty) keeps its text, and
// the service's becomes the saved original; otherwise the service's text wins.
template <class Record>
void KeepLocalEdit(const Record& stored, Record* record, int64_t now_micros) {
  if (stored.original_content.empty()) {
    record->original_content.clear();
    record->original_content_save_at = 0;
    return;
  }
  record->original_content = record->content;
  record->original_content_save_at = now_micros;
  record->content = stored.content;
}

// A normal note's row, team or personal: the note row with its text.
template <class Record, class Wire>
Record CommonNoteRowFromApi(const Wire& note, int64_t delete_at) {
  Record row = NoteRowFromApi<Record>(note, delete_at);
  row.content = note.content;
  row.local_at = note.local_at;
  return row;
}

// A stored normal note keeps its window, local order, delete mark, scroll
// place and last local edit time, and the text being edited here.
template <class Record>
void KeepStoredCommonNoteSide(const Record& stored, Record* record, int64_t now_micros) {
  KeepStoredNoteSide(stored, record);
  record->local_at = stored.local_at;
  record->vscroll_pos = stored.vscroll_pos;
  KeepLocalEdit(stored, record, now_micros);
}

}  // namespace zettrapad
