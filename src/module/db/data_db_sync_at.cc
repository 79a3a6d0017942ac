// Sync timestamps: per note kind (and per team) the latest update time a
// "recent" download has brought in. A missing row reads as 0.
#include <optional>
#include <string>

#include "src/module/db/data_db.h"

namespace zettrapad {

namespace {

constexpr char16_t kUserReadFailed[] = u"同步计数：获取数据出现错误，错误码为{0}";
constexpr char16_t kUserWriteFailed[] = u"操作记录：更新数据出现错误，错误码为{0}";
// The team comes before the code in the team messages.
constexpr char16_t kSyncAtTeamReadFailed[] =
    u"同步计数：获取数据出现错误，团队ID为{1}，错误码为{0}";
// LogFailure fills {0} with the code and {1} with the first log arg wherever they stand in the
// text, so the team id has to be the first of log_args.
constexpr char16_t kTeamWriteFailed[] = u"操作记录：更新数据出现错误，团队ID为{1}，错误码为{0}";
constexpr char16_t kTeamDeleteFailed[] = u"同步计数：删除数据出现错误，团队ID为{1}，错误码为{0}";

// |column| holds the value; on a failed read |value| is left as it was.
bool ReadSyncAt(DataDB& db, const std::string& sql, const std::vector<DataDB::SqlValue>& key,
                int column, const DataDB::FailureLog& failure, int64_t* value) {
  // Collects the result apart from |value|, which is written only after the whole read has
  // succeeded. It also keeps "no row yet" distinct from a stored 0.
  std::optional<int64_t> found;
  if (!db.ReadRows(
          sql, key,
          [&](const ndb::SQLiteStatement& row) {
            // The first row wins; further rows are stepped over.
            if (!found) found = row.GetInt64Field(column);
          },
          failure)) {
    return false;
  }
  *value = found.value_or(0);
  return true;
}

}  // namespace

// SELECT * ties the index to the table's column order: the timestamp must stay the second column,
// index 1, after note_type.
bool DataDB::GetUserNoteSyncAt(const std::u16string& note_type, int64_t* value) {
  return ReadSyncAt(*this, "SELECT * FROM user_note_sync_ats WHERE note_type=?", {note_type}, 1,
                    {kUserReadFailed}, value);
}

// Items keep their own table, so their timestamp moves independently of the one for notes of the
// same type.
bool DataDB::GetUserItemSyncAt(const std::u16string& note_type, int64_t* value) {
  return ReadSyncAt(*this, "SELECT * FROM user_item_sync_ats WHERE note_type=?", {note_type}, 1,
                    {kUserReadFailed}, value);
}

// REPLACE overwrites the old row only through a unique key on note_type. The false means lock_ is
// not taken here: the caller holds it, or runs on the home or database thread while it is free;
// otherwise debug builds abort in Step.
bool DataDB::SetUserNoteSyncAt(const std::u16string& note_type, int64_t value) {
  return RunWrite("REPLACE INTO user_note_sync_ats (note_type, lastest_update_at) VALUES (?,?)",
                  {note_type, value}, {kUserWriteFailed}, false);
}

// The same locking rule as SetUserNoteSyncAt applies.
bool DataDB::SetUserItemSyncAt(const std::u16string& note_type, int64_t value) {
  return RunWrite("REPLACE INTO user_item_sync_ats (note_type, lastest_update_at) VALUES (?,?)",
                  {note_type, value}, {kUserWriteFailed}, false);
}

// The key is two columns wide here, team then note type, which puts the timestamp at index 2
// instead of 1.
bool DataDB::GetTeamNoteSyncAt(const std::u16string& team_id, const std::u16string& note_type,
                               int64_t* value) {
  return ReadSyncAt(*this, "SELECT * FROM team_note_sync_ats WHERE team_id=? AND note_type=?",
                    {team_id, note_type}, 2, {kSyncAtTeamReadFailed, {team_id}}, value);
}

bool DataDB::GetTeamItemSyncAt(const std::u16string& team_id, const std::u16string& note_type,
                               int64_t* value) {
  return ReadSyncAt(*this, "SELECT * FROM team_item_sync_ats WHERE team_id=? AND note_type=?",
                    {team_id, note_type}, 2, {kSyncAtTeamReadFailed, {team_id}}, value);
}

// Unlike the user setters this leaves |take_lock| at its default. The three values are bound in
// the order of the column list, so the two must change together.
bool DataDB::SetTeamNoteSyncAt(const std::u16string& team_id, const std::u16string& note_type,
                               int64_t value) {
  return RunWrite(
      "REPLACE INTO team_note_sync_ats (team_id, note_type, lastest_update_at) VALUES (?,?,?)",
      {team_id, note_type, value}, {kTeamWriteFailed, {team_id}});
}

bool DataDB::SetTeamItemSyncAt(const std::u16string& team_id, const std::u16string& note_type,
                               int64_t value) {
  return RunWrite(
      "REPLACE INTO team_item_sync_ats (team_id, note_type, lastest_update_at) VALUES (?,?,?)",
      {team_id, note_type, value}, {kTeamWriteFailed, {team_id}});
}

// Takes no lock and opens no transaction; both are up to the caller. The second DELETE runs only
// if the first succeeded, and a team without rows counts as success.
bool DataDB::DeleteTeamSyncAts(const std::u16string& team_id) {
  const FailureLog failure{kTeamDeleteFailed, {team_id}};
  return RunWrite("DELETE FROM team_note_sync_ats WHERE team_id=?", {team_id}, failure, false) &&
         RunWrite("DELETE FROM team_item_sync_ats WHERE team_id=?", {team_id}, failure, false);
}

}  // namespace zettrapad
