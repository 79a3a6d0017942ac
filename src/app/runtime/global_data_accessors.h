// Answers about the stored data that callers need without handling a
// database themselves: where "global.ini" and the last signed-in account's
// settings file are, and the sync counters of the current account's database
// (the latest update time the downloads of a note kind, personal or of a team,
// have brought in). Synchronous; any thread (the database serialises calls).
#pragma once

#include <cstdint>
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

// 0 when nothing is stored or the read fails.
int64_t GetUserNoteSyncAt(const std::u16string& note_type);
int64_t GetUserItemSyncAt(const std::u16string& note_type);
int64_t GetTeamNoteSyncAt(const std::u16string& team_id, const std::u16string& note_type);
int64_t GetTeamItemSyncAt(const std::u16string& team_id, const std::u16string& note_type);
// Replace the stored counter under the database's lock; true on success.
bool SetUserNoteSyncAt(const std::u16string& note_type, int64_t value);
bool SetUserItemSyncAt(const std::u16string& note_type, int64_t value);

}  // namespace zettrapad
