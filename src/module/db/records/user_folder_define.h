// Folder records and the change payloads of personal folders.
//
// Records are plain values: texts empty and integers 0 until set, copied member
// by member, no locking. Their JSON form (ToJson/FromJson) is strict: every key
// is required and reading stops with false at the first missing or mistyped one,
// keeping the fields read before it. Payloads are read leniently (what is found
// is taken) and report whether the text was complete; see json_fields.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// One row of user_folders, fields in column order.
struct UserFolderRecord {
  std::u16string user_id;
  std::u16string local_folder_id;
  std::u16string remote_folder_id;
  std::u16string parent_local_folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;  // placed under its parent; siblings list newest first
  int64_t delete_at = 0;
  std::u16string expand_onoff;  // "on" when shown expanded in the folder tree

  ZP_JSON_RECORD(UserFolderRecord);
};

// One row of team_folders; no JSON form.
struct TeamFolderRecord {
  std::u16string team_id;
  std::u16string remote_folder_id;
  std::u16string parent_remote_folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  int64_t delete_at = 0;
  std::u16string expand_onoff;

  bool operator==(const TeamFolderRecord&) const = default;
};

// "user_folder_new"; also the folder group of the new-note payloads.
struct UserFolderNewDetails {
  std::u16string local_folder_id;
  std::u16string parent_local_folder_id;  // empty at the top level
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  std::u16string expand_onoff;

  ZP_JSON_PAYLOAD(UserFolderNewDetails);
};

// "user_folders_recursive_new": a tree of new folders made in one step.
struct UserFoldersRecursiveNewDetails {
  std::vector<UserFolderRecord> folders;

  ZP_JSON_PAYLOAD(UserFoldersRecursiveNewDetails);
};

// "user_folder_disband".
struct UserFolderDisbandDetails {
  std::u16string local_folder_id;
  int64_t disband_at = 0;

  ZP_JSON_PAYLOAD(UserFolderDisbandDetails);
};

// "user_folder_delete".
struct UserFolderDeleteDetails {
  std::u16string local_folder_id;
  int64_t delete_at = 0;

  ZP_JSON_PAYLOAD(UserFolderDeleteDetails);
};

// "user_folder_rename": the name before ("pre_modify_info") and after ("modify_info").
struct UserFolderRenameDetails {
  struct Info {
    std::u16string folder_name;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_folder_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;

  ZP_JSON_PAYLOAD(UserFolderRenameDetails);
};

// The container of a moving folder: the account's top level (is_in_user) or a
// folder, described by that folder's own fields.
struct UserFolderMoveInfo {
  bool is_in_user = false;
  std::u16string parent_local_folder_id;
  std::u16string local_folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  std::u16string expand_onoff;

  ZP_JSON_SHAPE(UserFolderMoveInfo);
};

// "user_folder_move": the old container in pre_modify_info, the new one in
// modify_info. The folder's new parent is modify_info.local_folder_id, or the top
// level when modify_info.is_in_user.
struct UserFolderMoveDetails {
  std::u16string local_folder_id;
  int64_t fold_at = 0;
  int64_t update_at = 0;
  UserFolderMoveInfo pre_modify_info;
  UserFolderMoveInfo modify_info;

  ZP_JSON_PAYLOAD(UserFolderMoveDetails);
};

// "user_folders_ops": several folder changes made in one step.
struct UserFoldersOpsDetails {
  std::vector<UserFolderRecord> created_folders;
  std::vector<UserFolderRecord> modified_folders;
  std::vector<std::u16string> deleted_local_folder_ids;
  std::vector<std::u16string> disband_local_folder_ids;

  ZP_JSON_PAYLOAD(UserFoldersOpsDetails);
};

}  // namespace zettrapad
