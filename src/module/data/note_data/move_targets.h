// The notes items can be moved or copied to, for the item menus: the personal
// notes of one kind by folder (with the personal inbox for to-do items), then
// each team's. Built anew from the database on each call; UI thread.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"

namespace zettrapad {

struct MoveTargetNoteInfo {
  std::u16string title;
  NoteIdInfoType note;
  FolderIdInfoType folder;
};

// A top-level folder lists its sub-folders that hold notes; a sub-folder none.
struct MoveTargetFolderInfo {
  std::u16string folder_name;
  FolderIdInfoType folder;
  std::vector<MoveTargetNoteInfo> notes;
  std::vector<MoveTargetFolderInfo> sub_folders;
};

struct MoveTargetPersonalInfo {
  std::u16string name;  // "个人"
  bool has_inbox = false;
  std::u16string inbox_name;
  NoteIdInfoExType inbox;
  std::vector<MoveTargetFolderInfo> folders;
};

struct MoveTargetTeamInfo {
  std::u16string team_id;
  std::u16string team_name;
  std::u16string my_team_role;
  bool has_inbox = false;
  std::u16string inbox_name;
  NoteIdInfoExType inbox;
  std::vector<MoveTargetFolderInfo> folders;
};

struct MoveTargetNotesInfo {
  bool has_personal = false;
  MoveTargetPersonalInfo personal;
  std::vector<MoveTargetTeamInfo> teams;
};

bool IsMoveTargetTeamEmpty(const MoveTargetTeamInfo& team);
bool IsMoveTargetNotesEmpty(const MoveTargetNotesInfo& targets);

// |kind_key| is "todo_note", "remind_note" or "timeline_note". Only live
// notes in live folders are offered; the default folder's notes come first.
// False, |out| untouched, when nothing can be offered or a read fails.
bool GetMoveTargetNotes(const std::u16string& kind_key, MoveTargetNotesInfo* out);

}  // namespace zettrapad
