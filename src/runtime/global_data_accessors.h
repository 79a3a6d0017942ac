// Answers about the stored data that callers need without handling a
// database themselves: where "global.ini" and the last signed-in account's
// settings file are, and the sync counters of the current account's database
// (the latest update time the downloads of a note kind, personal or of a team,
// have brought in), and the teams of the signed-in account. Synchronous; any
// thread (the database serialises calls).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/team_record.h"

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

// The teams of the signed-in account. While no account is signed in (a guest)
// each answers false without touching the database.
// True with |team| filled when the team has a row; otherwise |team| is unchanged.
bool GetTeamRecord(const std::u16string& team_id, TeamDataRecord* team);
bool TeamExists(const std::u16string& team_id);
// |teams| becomes every team: created, then managed, then joined, each group
// oldest first. On false it is unchanged.
bool GetAllTeams(std::vector<TeamDataRecord>* teams);
// The ids of GetAllTeams, in its order; on false |team_ids| is unchanged.
bool GetAllTeamIds(std::vector<std::u16string>* team_ids);
bool ReadTeamName(const std::u16string& team_id, std::u16string* team_name);
bool ReadTeamDefaultFolderName(const std::u16string& team_id, std::u16string* folder_name);
bool HasAnyTeam();

}  // namespace zettrapad
