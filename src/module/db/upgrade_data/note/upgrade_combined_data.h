// The combined windows' places, edge states, the all-kinds window's switch
// and each kind's next note number, carried once from the older version's
// tables into super_combined_v1 and type_combined_v1, guarded by a
// misc_trigger flag. Only rows that exist are updated.
#pragma once

#include <cstdint>
#include <string>

#include "kit/db/sqlite_db.h"

namespace zettrapad {

struct LegacySuperCombinedRecord {
  LegacySuperCombinedRecord();
  std::u16string id;
  int32_t pos_left = 0;
  int32_t pos_top = 0;
  int32_t pos_width = 0;
  int32_t pos_height = 0;
  std::u16string edge_hide;
  std::u16string fixed;
  std::u16string combined;
  std::u16string is_folder_all;
  std::u16string local_folder_id;
  std::u16string folder_note_type;
  std::u16string selected_note_type;
  std::u16string selected_local_note_id;
};

struct LegacyCombinedContainerRecord {
  LegacyCombinedContainerRecord();
  std::u16string container_type;
  int32_t pos_left = 0;
  int32_t pos_top = 0;
  int32_t pos_width = 0;
  int32_t pos_height = 0;
  std::u16string edge_hide;
  std::u16string fixed;
  std::u16string is_folder_all;
  std::u16string local_folder_id;
  std::u16string selected_local_note_id;
};

struct LegacyContainerTypeMiscRecord {
  std::u16string container_type;
  std::u16string visibility = u"off";
  std::u16string combined = u"off";
  int32_t next_num = 1;
  int32_t next_theme_idx = 0;
};

// Inside the caller's transaction, as a savepoint of its own: an update
// that fails undoes the others and leaves the flag as it was, so the next
// open tries again. Reports nothing.
void UpgradeLegacyCombinedWindows(ndb::SQLiteDB& db);

}  // namespace zettrapad
