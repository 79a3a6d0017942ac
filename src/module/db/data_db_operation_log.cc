// The operation log: personal changes waiting for their upload, in id order.
//
// Ids come from AUTOINCREMENT and are never reused, even after rows are
// deleted, so the upload order (and "new rows come after every older one")
// does not depend on keeping finished rows. That is why a row the service
// accepted is deleted at once (MarkOperationSucceeded) instead of being kept
// as "succeeded" for ever; "failed" rows stay, since they still count as
// pending.
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

namespace {

constexpr char16_t kUpdateFailed[] = u"操作记录：更新数据出现错误，错误码为{0}";
constexpr char kPendingSql[] =
    "SELECT * FROM operations_v1 WHERE operater=? AND (operation_state=? OR operation_state=?) "
    "AND id>=? ORDER BY id ASC";
constexpr int64_t kWaitingBatch = 30;

}  // namespace

void ReadOperationRow(const ndb::SQLiteStatement& row, OperationRecord& record) {
  record.id = row.GetInt64Field(0);
  record.data_version = row.GetTextField16(1);
  record.related_object_opr_infos = row.GetTextField16(2);
  record.operation = row.GetTextField16(3);
  record.operation_details = row.GetTextField16(4);
  record.operation_state = row.GetTextField16(5);
  record.operation_id = row.GetTextField16(6);
  record.operater = row.GetTextField16(7);
  record.operation_at = row.GetInt64Field(8);
  record.why_failed = row.GetTextField16(9);
}

bool DataDB::GetWaitingOperations(const std::u16string& operater,
                                  std::vector<OperationRecord>* operations) {
  // The rows read before a failing step are kept, but a short list must never
  // pass for the whole one: changes left out would never be uploaded.
  return ReadRows(
      "SELECT * FROM operations_v1 WHERE operater=? AND operation_state=? AND id>=? ORDER BY id "
      "ASC LIMIT ?",
      {operater, gAppConstants->opr_state_wait_sync, int64_t{-1}, kWaitingBatch},
      AppendEachRow(operations, ReadOperationRow), {});
}

int64_t DataDB::LastOperationRow() {
  int64_t last = 0;
  ReadRow("SELECT max(rowid) FROM operations_v1", {},
          [&](const ndb::SQLiteStatement& row) { last = row.GetInt64Field(0); }, {});
  return last;
}

bool DataDB::GetPendingOperations(const std::u16string& operater, int64_t limit,
                                  std::vector<OperationRecord>* operations) {
  std::vector<SqlValue> values = {operater, gAppConstants->opr_state_wait_sync,
                                  gAppConstants->opr_state_failed, int64_t{0}};
  std::string sql = kPendingSql;
  if (limit != -1) {
    sql += " LIMIT ?";
    values.push_back(limit);
  }
  return ReadRows(sql, values, AppendEachRow(operations, ReadOperationRow), {});
}

bool DataDB::SetOperationState(int64_t id, const std::u16string& state) {
  return RunWrite("UPDATE operations_v1 SET operation_state=? WHERE id=?", {state, id},
                  {kUpdateFailed});
}

bool DataDB::MarkOperationSucceeded(int64_t id) {
  // Also sweeps rows that an older run or SetOperationState left "succeeded".
  return RunWrite("DELETE FROM operations_v1 WHERE id=? OR operation_state=?",
                  {id, gAppConstants->opr_state_succeeded}, {kUpdateFailed});
}

bool DataDB::MarkOperationFailed(int64_t id, const std::u16string& why_failed) {
  return RunWrite("UPDATE operations_v1 SET operation_state=?, why_failed=? WHERE id=?",
                  {gAppConstants->opr_state_failed, why_failed, id}, {kUpdateFailed});
}

bool DataDB::MarkOperationSent(int64_t id, const std::u16string& form, bool again) {
  return RunWrite(
      "UPDATE operations_v1 SET why_failed='sent:' || (SELECT max(id) FROM operations_v1) || ? "
      "WHERE id=? AND operation_state=? AND (why_failed='' OR (? AND why_failed LIKE 'sent:%'))",
      {form.empty() ? std::u16string() : u":" + form, id, gAppConstants->opr_state_wait_sync,
       int64_t{again}},
      {kUpdateFailed});
}

bool DataDB::SetNewestOperationId(const std::u16string& operation_id) {
  return RunWrite(
      "UPDATE operations_v1 SET operation_id=? WHERE id=(SELECT max(id) FROM operations_v1)",
      {operation_id}, {kUpdateFailed});
}

bool DataDB::AddOperation(const OperationRecord& operation) {
  return WriteAllOrNothing(*this, [&] { return InsertOperation(operation); });
}

bool DataDB::InsertOperation(const OperationRecord& operation) {
  return RunWrite(
      "INSERT INTO operations_v1 (data_version, related_object_opr_infos, operation, "
      "operation_details, operation_state, operation_id, operater, operation_at, why_failed) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {operation.data_version, operation.related_object_opr_infos, operation.operation,
       operation.operation_details, operation.operation_state, operation.operation_id,
       operation.operater, operation.operation_at, operation.why_failed},
      {u"操作记录：插入数据出现错误，错误码为{0}"}, false);
}

bool DataDB::ReplaceOperations(const std::vector<OperationRecord>& operations) {
  return WriteAllOrNothing(*this, [&] {
    if (!RunWrite("DELETE FROM operations_v1", {}, {u"操作记录：删除数据出现错误，错误码为{0}"})) {
      return false;
    }
    for (const OperationRecord& operation : operations) {
      if (!InsertOperation(operation)) return false;
    }
    return true;
  });
}

}  // namespace zettrapad
