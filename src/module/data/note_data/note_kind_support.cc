// The non-template helpers of the kinds' shared members.
#include <algorithm>
#include <unordered_set>

#include "src/module/data/note_data/note_kind_changes.h"
#include "src/module/data/note_data/note_kind_reads.h"

namespace zettrapad::note_kind {

int64_t ReadNumber(const std::string& sql, const std::vector<DataDB::SqlValue>& values,
                   int64_t* second) {
  int64_t number = 0;
  Db().ReadRow(sql, values,
               [&](const ndb::SQLiteStatement& row) {
                 number = row.GetInt64Field(0);
                 if (second) *second = row.GetInt64Field(1);
               },
               {u"便签数据：读取数据出现错误，错误码为{0}"});
  return number;
}

bool ReadTitles(const char* table, bool team, const std::vector<std::u16string>& ids,
                std::unordered_map<std::u16string, std::u16string>* titles) {
  const std::string id_column = team ? "remote_note_id" : "local_note_id";
  const std::string head = "SELECT " + id_column + ", title FROM " + table + " WHERE delete_at=0";
  const DataDB::FailureLog failure = {u"便签数据：读取标题出现错误，错误码为{0}"};
  // Asked for most of the table (the largest row id bounds its rows): one
  // pass over it costs less than a lookup per id.
  const int64_t rows_at_most = ReadNumber(std::string("SELECT max(rowid) FROM ") + table, {});
  if (static_cast<int64_t>(ids.size()) * 2 >= rows_at_most) {
    const std::unordered_set<std::u16string> asked(ids.begin(), ids.end());
    return Db().ReadRows(
        head, {},
        [&](const ndb::SQLiteStatement& row) {
          std::u16string id = row.GetTextField16(0);
          if (asked.count(id)) titles->insert_or_assign(std::move(id), row.GetTextField16(1));
        },
        failure);
  }
  // Ids bound by one statement, well below SQLite's limit of bound values.
  constexpr size_t kIdsPerStatement = 500;
  for (size_t first = 0; first < ids.size(); first += kIdsPerStatement) {
    const size_t count = std::min(kIdsPerStatement, ids.size() - first);
    std::string sql = head + " AND " + id_column + " IN (";
    std::vector<DataDB::SqlValue> values(ids.begin() + first, ids.begin() + first + count);
    for (size_t i = 0; i < count; ++i) sql += i == 0 ? "?" : ",?";
    sql += ")";
    const bool read = Db().ReadRows(
        sql, values,
        [titles](const ndb::SQLiteStatement& row) {
          titles->insert_or_assign(row.GetTextField16(0), row.GetTextField16(1));
        },
        failure);
    if (!read) return false;
  }
  return true;
}

bool WriteInScope(const std::function<bool(DataDB&)>& write) {
  DataDB& db = Db();
  DataDB::WriteScope scope(db);
  if (!write(db)) {
    scope.Rollback();
    return false;
  }
  return scope.Commit();
}

}  // namespace zettrapad::note_kind
