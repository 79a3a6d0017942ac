// The changes that had not gone up, carried from an account file set aside
// (read only) into the account's new file.
#pragma once

#include <string>
#include <vector>

#include "src/module/db/data_db.h"

namespace zettrapad {

// What CarryUnsentChanges brought over and what it could not read.
struct CarriedChanges {
  int carried = 0;                     // waiting rows of the operations log
  std::vector<std::u16string> unread;  // each in the user's words
};

// Reads the account's waiting changes (rows of its operations log not yet
// sent or failed) from the set-aside file at |aside|, and with each the rows
// of the folders, notes and items it names (a note's folder, an item's note),
// and writes them into |db|, the account's new file. A change one of whose
// rows cannot be read is left out and named; so is the part of the log past
// a page that cannot be read, and a settings change (the service's settings
// come down whole). The set-aside file is only read: nothing is written
// over it, nor its log taken in.
CarriedChanges CarryUnsentChanges(const std::string& aside, const DataDBOptions& aside_options,
                                  const std::u16string& user_id, DataDB& db);

}  // namespace zettrapad
