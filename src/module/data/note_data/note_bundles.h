// Note bundles: one whole note to be made from existing content (a copy, a
// restore, guest data taken into an account), with the folder it goes into
// and, for the list kinds, its items. The personal bundles are the new-note
// payloads the operation log stores; the team bundles go to the team managers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/item_fields.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// The folder a bundle goes into: local_folder_id and parent_local_folder_id
// carry the remote ids in a team bundle.
using NoteExtraInfo = UserFolderNewDetails;

using NormalNoteBundle = UserNormalNoteNewDetails;
using RemindNoteBundle = UserRemindNoteNewDetails;
using TimeAxisNoteBundle = UserTimeAxisNoteNewDetails;
using TodoNoteBundle = UserTodoNoteNewDetails;

// The note part every team bundle shares.
struct TeamNoteBundleBase : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string remote_note_id;  // empty for a new note
  std::u16string team_id;         // the team that receives the note
  int64_t delete_at = 0;
  std::u16string single_show;
  int64_t local_sort = 0;
  bool has_folder = false;
  NoteExtraInfo folder;  // meaningful only while has_folder
};

struct TeamNormalNoteBundle : TeamNoteBundleBase {
  std::u16string content;
  int64_t local_at = 0;
  int64_t vscroll_pos = 0;
};

struct TeamRemindItemRow : RemindItemRemindData {
  std::u16string remote_item_id;  // empty for a new item
  std::u16string content;
  std::u16string remind_user_ids;  // comma-separated ids, "all" or empty
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;  // seconds
};

struct TeamTimeAxisItemRow : TimeAxisItemRemindData {
  std::u16string remote_item_id;
  std::u16string content;
  std::u16string priority;
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;  // seconds
  int64_t complete_at = 0;     // seconds
};

struct TeamRemindNoteBundle : TeamNoteBundleBase {
  std::vector<TeamRemindItemRow> items;
};

struct TeamTimeAxisNoteBundle : TeamNoteBundleBase {
  std::u16string reversed;
  std::vector<TeamTimeAxisItemRow> items;
};

}  // namespace zettrapad
