// The non-template helpers of the kinds' shared members.
#include "src/module/data/note_data/note_kind_changes.h"
#include "src/module/data/note_data/note_kind_reads.h"
#include "src/module/db/table_layouts.h"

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

bool ReadUserRemindItemsOfNote(const std::u16string& local_note_id,
                               std::vector<UserRemindItemRecord>* items) {
  return Db().ReadRows(
      "SELECT * FROM user_remind_items WHERE local_note_id=? AND delete_at=0 "
      "ORDER BY top_at DESC, create_at DESC",
      {local_note_id},
      [&](const ndb::SQLiteStatement& row) {
        items->emplace_back();
        ReadUserRemindItemRow(row, items->back());
      },
      {u"个人提醒事项：读取数据出现错误，错误码为{0}"});
}

bool ReadUserTimeAxisItemsOfNote(const std::u16string& local_note_id, bool descending,
                                 std::vector<UserTimeAxisItemRecord>* items) {
  return Db().ReadRows(
      std::string("SELECT * FROM user_timeaxis_items WHERE local_note_id=? AND delete_at=0 ") +
          (descending ? "ORDER BY complete_at DESC, create_at DESC"
                      : "ORDER BY complete_at ASC, create_at ASC"),
      {local_note_id},
      [&](const ndb::SQLiteStatement& row) {
        items->emplace_back();
        ReadUserTimeAxisItemRow(row, items->back());
      },
      {u"个人时间轴事项：读取数据出现错误，错误码为{0}"});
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
