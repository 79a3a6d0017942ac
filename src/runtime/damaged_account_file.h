// A signed-in account's damaged database, set aside whole so that the
// account's notes can come down from the service into a new file, and the
// changes that had not gone up carried over from it where they read.
//
//   set-aside file  <data folder><account id>.damaged.<yyyymmddhhmmss>.db
//                   (its write-ahead log beside it, "-wal")
//
// Thread: the one that opens accounts (no connection may be open on the file
// while it is set aside).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zettrapad {

class DataDB;

// The name the account's damaged file gets at |seconds|; empty for an id
// that is not valid.
std::string MakeDamagedFilePath(std::u16string_view account_id, int64_t seconds);

// Whether a damage report of this process names the account's file (the
// file itself, not a log that could not be read whole).
bool IsAccountFileDamaged(std::u16string_view account_id);

// Renames the account's file (and its log) to |aside|, removes what the
// engine and the damage bookkeeping kept of it, and forgets its reports: the
// next open of the account makes a new file. False, with why as
// "<path>: <system reason>", leaves the file where it was.
bool SetAsideDamagedAccountFile(std::u16string_view account_id, const std::string& aside,
                                std::string* problem);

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
CarriedChanges CarryUnsentChanges(const std::string& aside, const std::u16string& user_id,
                                  DataDB& db);

}  // namespace zettrapad
