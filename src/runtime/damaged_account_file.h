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

#include "src/module/db/carry_unsent_changes.h"

namespace zettrapad {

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

// The account's waiting changes carried from |aside|, opened as the account's
// files are (see the database layer's CarryUnsentChanges).
CarriedChanges CarryUnsentChanges(const std::string& aside, const std::u16string& user_id,
                                  DataDB& db);

}  // namespace zettrapad
