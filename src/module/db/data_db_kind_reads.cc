// Reads that every note kind shares, their tables taken from the kind table,
// so that no layer above this one names a table.
#include <string>
#include <unordered_set>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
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

bool DataDB::CountLiveTeamNotes(const std::u16string& team_id, bool* any) {
  *any = false;
  for (const NoteKindFacts* kind : kTeamNoteKinds) {
    int64_t count = 0;
    bool counted = false;
    const bool ran = ReadRows(
        std::string("SELECT COUNT(*) FROM ") + kind->table + " WHERE delete_at=0 AND team_id=?",
        {team_id},
        [&](const ndb::SQLiteStatement& s) {
          counted = true;
          count = s.GetInt64Field(0);
        },
        {u"团队便签：统计数据失败，错误码为{0}，团队ID为{1}", {team_id}});
    if (!ran || !counted) return false;
    if (count > 0) {
      *any = true;
      return true;
    }
  }
  return true;
}

int64_t DataDB::CountLiveFolders(NoteOwner owner) {
  int64_t count = 0;
  ReadRow(std::string("SELECT count(*) FROM ") +
              (owner == NoteOwner::kTeam ? "team_folders" : "user_folders") + " WHERE delete_at=0",
          {}, [&](const ndb::SQLiteStatement& row) { count = row.GetInt64Field(0); },
          {u"统计文件夹数量失败{0}"});
  return count;
}

int64_t DataDB::CountLiveNotes(NoteKindId kind, NoteOwner owner) {
  int64_t count = 0;
  ReadRow(
      std::string("SELECT COUNT(*) FROM ") + NoteKindOf(kind, owner).table + " WHERE delete_at=0",
      {}, [&](const ndb::SQLiteStatement& row) { count = row.GetInt64Field(0); },
      {u"便签数据：读取数据出现错误，错误码为{0}"});
  return count;
}

bool DataDB::ReadNoteLooks(
    NoteKindId kind, NoteOwner owner,
    const std::function<void(const std::u16string& key, const std::u16string& custom_theme,
                             int64_t custom_bg_color, const std::u16string& custom_style,
                             const std::u16string& theme)>& read) {
  const bool team = owner == NoteOwner::kTeam;
  return ReadRows(std::string("SELECT ") +
                      (team ? "team_id, remote_note_id" : "local_note_id, ''") +
                      ", custom_theme, custom_bg_color, custom_style, theme FROM " +
                      NoteKindOf(kind, owner).table,
                  {},
                  [&](const ndb::SQLiteStatement& row) {
                    std::u16string key = row.GetTextField16(0);
                    if (team) key += u'\n' + row.GetTextField16(1);
                    read(key, row.GetTextField16(2), row.GetInt64Field(3), row.GetTextField16(4),
                         row.GetTextField16(5));
                  },
                  {u"便签数据：读取便签外观出现错误，错误码为{0}"});
}

bool DataDB::AnyLiveNote(NoteKindId kind, NoteOwner owner) {
  bool any = false;
  ReadRow(std::string("SELECT EXISTS (SELECT 1 FROM ") + NoteKindOf(kind, owner).table +
              " WHERE delete_at=0)",
          {}, [&](const ndb::SQLiteStatement& row) { any = row.GetInt64Field(0) != 0; },
          {u"便签数据：读取数据出现错误，错误码为{0}"});
  return any;
}

int64_t DataDB::MinLiveLocalSort(NoteKindId kind, const std::u16string& team_id, int64_t* count) {
  const bool team = !team_id.empty();
  const std::string sql = std::string("SELECT min(local_sort), count(*) FROM ") +
                          NoteKindOf(kind, team ? NoteOwner::kTeam : NoteOwner::kUser).table +
                          (team ? " WHERE team_id=? AND delete_at=0" : " WHERE delete_at=0");
  int64_t smallest = 0;
  *count = 0;
  ReadRow(sql, team ? std::vector<SqlValue>{team_id} : std::vector<SqlValue>{},
          [&](const ndb::SQLiteStatement& row) {
            smallest = row.GetInt64Field(0);
            *count = row.GetInt64Field(1);
          },
          {u"便签数据：读取数据出现错误，错误码为{0}"});
  return smallest;
}

bool DataDB::ReadLiveNoteTitles(NoteKindId kind, NoteOwner owner,
                                const std::vector<std::u16string>& ids,
                                std::unordered_map<std::u16string, std::u16string>* titles) {
  const std::string table = NoteKindOf(kind, owner).table;
  const std::string id_column = owner == NoteOwner::kTeam ? "remote_note_id" : "local_note_id";
  const std::string head = "SELECT " + id_column + ", title FROM " + table + " WHERE delete_at=0";
  const FailureLog failure = {u"便签数据：读取标题出现错误，错误码为{0}"};
  // Asked for most of the table (the largest row id bounds its rows): one
  // pass over it costs less than a lookup per id.
  int64_t rows_at_most = 0;
  ReadRow("SELECT max(rowid) FROM " + table, {},
          [&](const ndb::SQLiteStatement& row) { rows_at_most = row.GetInt64Field(0); },
          {u"便签数据：读取数据出现错误，错误码为{0}"});
  if (static_cast<int64_t>(ids.size()) * 2 >= rows_at_most) {
    const std::unordered_set<std::u16string> asked(ids.begin(), ids.end());
    return ReadRows(
        head, {},
        [&](const ndb::SQLiteStatement& row) {
          std::u16string id = row.GetTextField16(0);
          if (asked.count(id)) titles->insert_or_assign(std::move(id), row.GetTextField16(1));
        },
        failure);
  }
  return ForEachIdBatch(ids, [&](const std::string& in, const std::vector<SqlValue>& values) {
    return ReadRows(
        head + " AND " + id_column + in, values,
        [titles](const ndb::SQLiteStatement& row) {
          titles->insert_or_assign(row.GetTextField16(0), row.GetTextField16(1));
        },
        failure);
  });
}

bool DataDB::ReadLiveNotePlaces(
    NoteKindId kind, NoteOwner owner,
    const std::function<void(const std::u16string& team_id, const std::u16string& note_id,
                             const std::u16string& folder_id, const std::u16string& title)>& read,
    const FailureLog& failure) {
  const bool team = owner == NoteOwner::kTeam;
  return ReadRows(
      std::string(team ? "SELECT team_id, remote_note_id, remote_folder_id, title FROM "
                       : "SELECT '', local_note_id, local_folder_id, title FROM ") +
          NoteKindOf(kind, owner).table + " WHERE delete_at=0",
      {},
      [&](const ndb::SQLiteStatement& row) {
        read(row.GetTextField16(0), row.GetTextField16(1), row.GetTextField16(2),
             row.GetTextField16(3));
      },
      failure);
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
