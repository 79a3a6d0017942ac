// The recycle bin: one row per deleted note or block of items, kept until the
// user deletes it or empties the bin.
#include <mutex>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

void ReadRecycleRecordRow(const ndb::SQLiteStatement& row, RecycleV1Record& record) {
  record.operation = row.GetTextField16(0);
  record.object_details = row.GetTextField16(1);
  record.state = row.GetTextField16(2);
  record.recycle_id = row.GetTextField16(3);
  record.operater = row.GetTextField16(4);
  record.removed_at = row.GetInt64Field(5);
  record.recovered_at = row.GetInt64Field(6);
}

bool DataDB::GetRecycleRecords(std::vector<RecycleV1Record>* records) {
  return ReadRows("SELECT * FROM recycles_v1", {}, AppendEachRow(records, ReadRecycleRecordRow),
                  {});
}

bool DataDB::GetRecycleRecordsByState(std::vector<RecycleV1Record>* records) {
  return ReadRows("SELECT * FROM recycles_v1 WHERE state=? ORDER BY removed_at DESC",
                  {gAppConstants->recycle_state_wait_recover},
                  AppendEachRow(records, ReadRecycleRecordRow), {});
}

bool DataDB::AddRecycleRecord(const RecycleV1Record& record) {
  return WriteAllOrNothing(*this, [&] { return InsertRecycleRecords({record}); });
}

bool DataDB::InsertRecycleRecords(const std::vector<RecycleV1Record>& records) {
  for (const RecycleV1Record& r : records) {
    if (!RunWrite("INSERT INTO recycles_v1 (operation, object_details, state, recycle_id, "
                  "operater, removed_at, recovered_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {r.operation, r.object_details, r.state, r.recycle_id, r.operater, r.removed_at,
                   r.recovered_at},
                  {u"回收记录：插入数据出现错误，错误码为{0}，ID为{1}", {r.recycle_id}}, false)) {
      return false;
    }
  }
  return true;
}

bool DataDB::SetRecycleRecordState(const std::u16string& recycle_id, int64_t recovered_at) {
  return RunWrite("UPDATE recycles_v1 SET state=?, recovered_at=? WHERE recycle_id=?",
                  {gAppConstants->recycle_state_recovered, recovered_at, recycle_id},
                  {u"回收记录：更新数据出现错误，错误码为{0}，ID为{1}", {recycle_id}});
}

bool DataDB::GetRecycleRecord(const std::u16string& recycle_id, RecycleV1Record* record) {
  return ReadRow("SELECT * FROM recycles_v1 WHERE recycle_id=?", {recycle_id},
                 [&](const ndb::SQLiteStatement& row) { ReadRecycleRecordRow(row, *record); },
                 {u"回收记录：读取数据出现错误，错误码为{0}，ID为{1}", {recycle_id}});
}

bool DataDB::MarkRecycleRecordRecovered(const std::u16string& recycle_id, int64_t recovered_at,
                                        bool* waiting) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  *waiting = false;
  if (!ReadRow(
          "SELECT state FROM recycles_v1 WHERE recycle_id=?", {recycle_id},
          [&](const ndb::SQLiteStatement& row) {
            *waiting = row.GetTextField16(0) == gAppConstants->recycle_state_wait_recover;
          },
          {u"回收记录：读取数据出现错误，错误码为{0}，ID为{1}", {recycle_id}}, false) ||
      !*waiting) {
    return false;
  }
  return SetRecycleRecordState(recycle_id, recovered_at);
}

bool DataDB::DeleteRecycleRecord(const std::u16string& recycle_id) {
  return RunWrite("DELETE FROM recycles_v1 WHERE recycle_id=?", {recycle_id},
                  {u"回收记录：删除回收记录出现错误，错误码为{0}，ID为{1}", {recycle_id}});
}

bool DataDB::ClearRecycleRecords() {
  return RunWrite("DELETE FROM recycles_v1", {}, {u"回收记录：清空数据出现错误，错误码为{0}"},
                  false);
}

}  // namespace zettrapad
