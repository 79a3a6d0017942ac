// What the team operations hand the teams, crews, team notes and folders
// tables once the service accepted a change: plain values, no JSON form.
// Members the writers do not read (the values before a change, times that
// are not stored) are kept for the callers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/item_fields.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/team_change_records.h"

namespace zettrapad {

// One column of a team row (name, default role, code, default folder, expand
// state) changed; the setters write |value|.
struct TeamModifyDetails {
  std::u16string team_id;
  int64_t update_at = 0;
  std::u16string pre_value;
  std::u16string value;

  bool operator==(const TeamModifyDetails&) const = default;
};

// The look of one of a team's virtual to-do lists, by its list key.
struct TeamModifyVirtualNoteSettingDetails {
  std::u16string team_id;
  std::u16string note_type;  // only "todo_note" has list looks
  std::u16string
      virtual_note_type;  // "today", "yestoday", "future", "assign_me", "done", "todo_box"
  int64_t update_at = 0;
  TeamNoteTheme pre_modify_info;
  TeamNoteTheme modify_info;

  bool operator==(const TeamModifyVirtualNoteSettingDetails&) const = default;
};

struct CrewModifyRoleDetails {
  std::u16string team_id;
  std::u16string crew_id;
  int64_t update_at = 0;
  std::u16string pre_value;
  std::u16string value;  // the new role

  bool operator==(const CrewModifyRoleDetails&) const = default;
};

struct CrewRemoveDetails {
  std::u16string team_id;
  std::vector<std::u16string> crew_ids;

  bool operator==(const CrewRemoveDetails&) const = default;
};

// The content the service accepted for a team normal note.
struct TeamNoteContent {
  std::u16string content;
  int64_t local_at = 0;

  bool operator==(const TeamNoteContent&) const = default;
};
using TeamNormalNoteContentChange = TeamNoteChangeOf<TeamNoteContent>;

// A local edit the service did not accept, kept as the body beside the
// version the service holds (update_at of the change is not written).
struct TeamNoteKeptContent {
  std::u16string body;
  std::u16string original_content;
  int64_t original_content_save_at = 0;

  bool operator==(const TeamNoteKeptContent&) const = default;
};
using TeamNormalNoteOriginalContentChange = TeamNoteChangeOf<TeamNoteKeptContent>;

// Back to the kept version; only remote_note_id is read.
struct TeamNormalNoteRestoreInfo {
  std::u16string team_id;
  std::u16string remote_note_id;
  int64_t restore_at = 0;

  bool operator==(const TeamNormalNoteRestoreInfo&) const = default;
};

// The content and reminder of a team remind item.
struct TeamRemindItemContentAndRemind : RemindItemRemindData {
  std::u16string content;
  std::u16string remind_user_ids;
  int64_t next_remind_at = 0;  // seconds

  bool operator==(const TeamRemindItemContentAndRemind&) const = default;
};
struct TeamRemindItemContentAndRemindChange {
  std::u16string team_id;
  std::u16string remote_item_id;
  int64_t update_at = 0;
  TeamRemindItemContentAndRemind old_value;
  TeamRemindItemContentAndRemind new_value;

  bool operator==(const TeamRemindItemContentAndRemindChange&) const = default;
};

// A team folder's sub-folders and notes of the four kinds: as they must be
// stored after a disband, or what goes with it on a delete.
struct TeamFolderContents {
  std::vector<TeamFolderRecord> sub_folders;
  std::vector<TeamNormalNoteRecord> normal_notes;
  std::vector<TeamTodoNoteRecord> todo_notes;
  std::vector<TeamRemindNoteRecord> remind_notes;
  std::vector<TeamTimeAxisNoteRecord> timeaxis_notes;

  bool operator==(const TeamFolderContents&) const = default;
};
struct TeamFolderDisbandRequest : TeamFolderContents {
  std::u16string remote_folder_id;
};
struct TeamFolderDeleteRequest : TeamFolderContents {
  std::u16string remote_folder_id;
};
struct TeamFolderRenameRequest {
  std::u16string remote_folder_id;
  std::u16string folder_name;
};
struct TeamFolderExpandRequest {
  std::u16string remote_folder_id;
  std::u16string expand_onoff;
};

// The same for a personal folder; the payload part is what the log row
// uploads, the lists stay local.
struct UserFolderContents {
  std::vector<UserFolderRecord> sub_folders;
  std::vector<UserNormalNoteRecord> normal_notes;
  std::vector<UserTodoNoteRecord> todo_notes;
  std::vector<UserRemindNoteRecord> remind_notes;
  std::vector<UserTimeAxisNoteRecord> timeaxis_notes;
};
struct UserFolderDisbandRequest : UserFolderDisbandDetails, UserFolderContents {};
struct UserFolderDeleteRequest : UserFolderDeleteDetails, UserFolderContents {};

}  // namespace zettrapad
