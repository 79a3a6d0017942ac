// Rows of the older version's folders and folder_note_infos tables, and the
// payloads of its offline folder changes. Plain values; a new row record
// holds the defaults a missing column leaves, a payload's FromJson the
// defaults of its missing keys.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

struct LegacyFolderRecord {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_folder_id;
  std::u16string remote_folder_id;
  std::u16string parent_local_folder_id;
  std::u16string name;
  std::u16string icon;
  int64_t create_at = 0;
  int64_t delete_at = 0;
};

struct LegacyFolderNoteInfoRecord {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string note_type;
  std::u16string local_note_id;
  std::u16string local_folder_id;
};

// The folder a note lies in; both empty for none.
struct LegacyNoteFolderPlacement {
  std::u16string local_folder_id;
  std::u16string remote_folder_id;
};

// "folder_new", and "folder_modify_all" with the same keys.
struct LegacyFolderNewDetails {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_folder_id;
  std::u16string parent_local_folder_id;
  std::u16string name;
  std::u16string icon;
  int64_t create_at = 0;
  int64_t delete_at = 0;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyFolderNewDetails);
};
using LegacyFolderModifyAllDetails = LegacyFolderNewDetails;

// "folder_modify_name".
struct LegacyFolderModifyNameDetails {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_folder_id;
  std::u16string pre_name;
  std::u16string name;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyFolderModifyNameDetails);
};

// "folder_modify_parent".
struct LegacyFolderModifyParentDetails {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_folder_id;
  std::u16string pre_parent_local_folder_id;
  std::u16string parent_local_folder_id;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyFolderModifyParentDetails);
};

// "folder_delete".
struct LegacyFolderDeleteDetails {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_folder_id;
  int64_t delete_at = 0;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyFolderDeleteDetails);
};

}  // namespace zettrapad
