// Normal-note records and the change payloads particular to normal notes.
// Plain values; records read strictly, payloads leniently with a completeness
// report (json_fields.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/records/user_folder_define.h"

namespace zettrapad {

// One row of user_normal_notes less its text column; body is carried as
// content. vscroll_pos may be absent from older JSON and then reads as 0.
struct UserNormalNoteRecord : UserNoteIdsData, NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string content;
  int64_t local_at = 0;
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  std::u16string user_id;
  std::u16string privacy;
  int64_t delete_at = 0;
  std::u16string single_show;
  int64_t local_sort = 0;
  int64_t vscroll_pos = 0;

  ZP_JSON_RECORD(UserNormalNoteRecord);
};

// One row of team_normal_notes less its text column; no JSON form.
struct TeamNormalNoteRecord : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string remote_note_id;
  std::u16string remote_folder_id;
  std::u16string content;
  int64_t local_at = 0;
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  std::u16string team_id;
  int64_t delete_at = 0;
  std::u16string single_show;
  int64_t local_sort = 0;
  int64_t vscroll_pos = 0;

  bool operator==(const TeamNormalNoteRecord&) const = default;
};

// "user_normal_datas_new": several new notes made in one step.
struct UserNormalDatasNewDetails {
  std::vector<UserNormalNoteRecord> notes;
  ZP_JSON_PAYLOAD(UserNormalDatasNewDetails);
};

// "user_normal_note_full_modify": the note's whole record. A damaged note object
// is read as far as it goes.
struct UserNormalNoteFullModifyDetails {
  UserNormalNoteRecord note;
  ZP_JSON_PAYLOAD(UserNormalNoteFullModifyDetails);
};

// "user_normal_note_modify_content".
struct UserNormalNoteModifyContentDetails {
  struct Info {
    std::u16string content;
    int64_t local_at = 0;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_note_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserNormalNoteModifyContentDetails);
};

// "user_normal_note_new": a new note and, when has_folder, the folder it is
// placed in (the note row takes that folder's local id, else none).
struct UserNormalNoteNewDetails : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string local_note_id;
  std::u16string content;
  int64_t local_at = 0;
  std::u16string privacy;
  std::u16string single_show;
  int64_t local_sort = 0;
  int64_t vscroll_pos = 0;
  bool has_folder = false;
  UserFolderNewDetails folder;  // written and read only while has_folder
  ZP_JSON_PAYLOAD(UserNormalNoteNewDetails);
};

}  // namespace zettrapad
