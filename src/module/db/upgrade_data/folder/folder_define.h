// Rows of the older version's folders and folder_note_infos tables. Plain
// values; a new record holds the defaults a missing column leaves.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace zettrapad
