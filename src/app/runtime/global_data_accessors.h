// Answers about the stored data that callers need without handling a
// database themselves: where "global.ini" and the last signed-in account's
// settings file are. Synchronous; any thread.
#pragma once

#include <string>

namespace zettrapad {

// "<data folder>global.ini".
std::u16string GetGlobalIniPath();

// The settings file of the last signed-in account ("<data folder><id>.ini"),
// the guest's when none is stored; empty when the guest database cannot be
// reached or read, or when the stored id is not a valid account id.
std::u16string GetLastAccountIniPath();

// The start-up migration of the login switches into "global.ini", with the
// last signed-in account's file as the source.
bool MigrateLoginSwitchesToGlobalIni();

}  // namespace zettrapad
