// The note records the windows work with, filled by the readers of every kind
// from the kind's row: the common part (look, times, window, manual order and
// the note's id), then what personal or team rows add, then what a kind adds.
// Plain values; numbers start at 0, texts empty.
#pragma once

#include <cstdint>
#include <string>

#include "src/core/id_info.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/team_change_records.h"

namespace zettrapad {

// A note window's place and size.
using NotePosition = TeamNotePosition;

// The colours of a note window.
struct NoteAppearanceInfo {
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  std::u16string theme;

  bool operator==(const NoteAppearanceInfo&) const = default;
};

// What a note window compares before it repaints: its colours and the
// transparency that every note window shares.
struct NoteWindowState : NoteAppearanceInfo {
  std::u16string transparent;  // "on" or "off"
  int32_t transparence = 0;    // percent
};

struct NoteDataRecord : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string single_show;
  int64_t local_sort = 0;
  NoteIdInfoType note;
};

// Personal reads.
struct NoteDataRecordFull : NoteDataRecord {
  std::u16string user_id;
  std::u16string remote_note_id;
  std::u16string local_folder_id;
  std::u16string privacy;
};

// Team reads.
struct TeamNoteDataRecord : NoteDataRecord {
  std::u16string team_id;
  std::u16string remote_folder_id;
};

// Lists and views; a team note's privacy is "off".
struct NoteViewRecord : NoteDataRecord {
  std::u16string privacy;
};

// What a normal note adds: its content and draft, and the editor's scroll.
struct NormalNoteContentData {
  std::u16string content;
  int64_t local_at = 0;             // microseconds of the content's last save
  std::u16string original_content;  // the accepted content while a draft is kept
  int64_t original_content_save_at = 0;
  int64_t vscroll_pos = 0;
};

struct UserNormalNoteDataRecord : NoteDataRecordFull, NormalNoteContentData {};
struct TeamNormalNoteDataRecord : TeamNoteDataRecord, NormalNoteContentData {};
struct NormalNoteViewRecord : NoteViewRecord, NormalNoteContentData {};
struct NoteDataRecordEx : NoteDataRecord, NormalNoteContentData {};

// What a time-axis note adds: "on" lists its items latest first.
struct TimeAxisNoteReversedData {
  std::u16string reversed;
};

struct UserTimeAxisNoteDataRecord : NoteDataRecordFull, TimeAxisNoteReversedData {};
struct TeamTimeAxisNoteDataRecord : TeamNoteDataRecord, TimeAxisNoteReversedData {};
struct TimeAxisNoteViewRecord : NoteViewRecord, TimeAxisNoteReversedData {};
struct TimeAxisNoteReversedRecord : NoteDataRecord, TimeAxisNoteReversedData {};

// The names the to-do data layer gives the same records.
using NoteDataInfo = NoteDataRecord;
using UserNoteDataInfo = NoteDataRecordFull;
using TeamNoteDataInfo = TeamNoteDataRecord;
using NoteViewInfo = NoteViewRecord;

// Remind notes add nothing.
using UserRemindNoteDataRecord = NoteDataRecordFull;
using TeamRemindNoteDataRecord = TeamNoteDataRecord;
using RemindNoteViewRecord = NoteViewRecord;

}  // namespace zettrapad
