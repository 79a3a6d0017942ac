// The non-template helpers of the kinds' shared members.
#include "src/module/data/note_data/note_kind_changes.h"
#include "src/module/data/note_data/note_kind_reads.h"

namespace zettrapad::note_kind {

int64_t ReadNumber(const std::string& sql, const std::vector<DataDB::SqlValue>& values,
                   int64_t* second) {
  int64_t number = 0;
  Db().ReadRow(
      sql, values,
      [&](const ndb::SQLiteStatement& row) {
        number = row.GetInt64Field(0);
        if (second) *second = row.GetInt64Field(1);
      },
      {u"便签数据：读取数据出现错误，错误码为{0}"});
  return number;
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
