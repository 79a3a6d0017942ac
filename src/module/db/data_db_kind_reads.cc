// Reads that every note kind shares, their tables taken from the kind table,
// so that no layer above this one names a table.
#include <string>

#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

int64_t DataDB::NextItemSort(NoteKindId kind, NoteOwner owner, const std::u16string& team_id,
                             const std::u16string& note_id, const FailureLog& failure) {
  const NoteKindFacts& facts = NoteKindOf(kind, owner);
  if (!facts.item_table) return 1;
  const bool team = owner == NoteOwner::kTeam;
  const std::string sql =
      std::string("SELECT max(sort) FROM ") + facts.item_table +
      (team ? " WHERE team_id=? AND remote_note_id=?" : " WHERE local_note_id=?");
  int64_t largest = 0;
  const bool read = ReadRow(
      sql, team ? std::vector<SqlValue>{team_id, note_id} : std::vector<SqlValue>{note_id},
      [&](const ndb::SQLiteStatement& row) { largest = row.GetInt64Field(0); }, failure);
  return read ? largest + 1 : 1;
}

bool DataDB::CountLiveTeamItems(NoteKindId kind, const std::u16string& team_id, int64_t* count) {
  const NoteKindFacts& facts = NoteKindOf(kind, NoteOwner::kTeam);
  if (!facts.item_table) return false;
  bool counted = false;
  const bool ran = ReadRows(
      std::string("SELECT COUNT(*) FROM ") + facts.item_table + " WHERE delete_at=0 AND team_id=?",
      {team_id},
      [&](const ndb::SQLiteStatement& s) {
        counted = true;
        *count = s.GetInt64Field(0);
      },
      {u"团队待办：统计事项失败，错误码为{0}，团队ID为{1}", {team_id}});
  return ran && counted;
}

int64_t DataDB::CountLiveFolders(NoteOwner owner) {
  int64_t count = 0;
  ReadRow(std::string("SELECT count(*) FROM ") +
              (owner == NoteOwner::kTeam ? "team_folders" : "user_folders") + " WHERE delete_at=0",
          {}, [&](const ndb::SQLiteStatement& row) { count = row.GetInt64Field(0); },
          {u"统计文件夹数量失败{0}"});
  return count;
}

bool DataDB::ReadUserRowPlacement(PlacedRow row, NoteKindId kind, const std::u16string& local_id,
                                  RowPlacement* out) {
  const NoteKindFacts& facts = NoteKindOf(kind, NoteOwner::kUser);
  std::string sql;
  switch (row) {
    case PlacedRow::kFolder:
      sql =
          "SELECT parent_local_folder_id, '', remote_folder_id, delete_at FROM user_folders "
          "WHERE local_folder_id=?";
      break;
    case PlacedRow::kNote:
      sql =
          std::string("SELECT local_folder_id, remote_folder_id, remote_note_id, delete_at FROM ") +
          facts.table + " WHERE local_note_id=?";
      break;
    case PlacedRow::kItem:
      if (!facts.item_table) return false;
      sql = std::string("SELECT local_note_id, remote_note_id, remote_item_id, delete_at FROM ") +
            facts.item_table + " WHERE local_item_id=?";
      break;
  }
  *out = {};
  return ReadRows(sql, {local_id},
                  [&](const ndb::SQLiteStatement& s) {
                    *out = {true, s.GetTextField16(0), s.GetTextField16(1), s.GetTextField16(2),
                            s.GetInt64Field(3)};
                  },
                  {u"操作记录重建：读取数据失败，错误码为{0}"});
}

}  // namespace zettrapad
