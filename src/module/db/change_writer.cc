/*
 * Ties a caller's SQL statements to one operation-log row: a statement that matches no row returns
 * false through the callback, and WriteChange then undoes the lot.
 */
#include "src/module/db/change_writer.h"

#include <sqlite3.h>

#include <chrono>

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/module/db/table_helpers.h"
#include "src/tool/random_ids.h"

namespace zettrapad {

OperationRecord MakeOperationRecord(const ChangeLog& log, const std::u16string& operater) {
  OperationRecord record;
  record.data_version = gAppConstants->data_version;
  record.related_object_opr_infos = OperationInfosToJson(log.opr_infos);
  record.operation = log.operation;
  record.operation_details = log.operation_details;
  record.operation_state = gAppConstants->opr_state_wait_sync;
  record.operation_id = CreateUuidString();
  record.operater = operater;
  // The cast drops the fraction, so 1000.9 s is stored as 1000 and changes within one second share
  // a value.
  record.operation_at = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  return record;
}

bool WriteChange(DataDB& db, const std::function<bool()>& statements,
                 const std::function<ChangeLog()>& make_log, const std::u16string& operater) {
  return WriteAllOrNothing(db, [&] {
    // The short circuit matters: make_log runs after the statements, so it can read what they
    // wrote.
    return statements() && db.AddOperation(MakeOperationRecord(make_log(), operater));
  });
}

int64_t LastChangedRows(DataDB& db) {
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  // SQLite counts rows of INSERT, UPDATE and DELETE only; after a SELECT the earlier count still
  // stands.
  return db.db().IsOpen() ? sqlite3_changes64(db.db().handle()) : 0;
}

void LogNoRow(const DataDB::FailureLog& failure) {
  nbase::LogLine line(__FILE__, __LINE__, nbase::LV_APP, failure.message);
  line << SQLITE_DONE;
  for (const std::u16string& arg : failure.log_args) line << arg;
}

bool RequireChangedRow(DataDB& db, const DataDB::FailureLog& failure) {
  // An UPDATE writing the value already there still counts its row.
  if (LastChangedRows(db) > 0) return true;
  LogNoRow(failure);
  return false;
}

bool RunChangeStatement(DataDB& db, const std::string& sql,
                        const std::vector<DataDB::SqlValue>& values,
                        const DataDB::FailureLog& failure) {
  // Held across both calls, as another thread's write between them would replace the count; being
  // recursive, it lets LastChangedRows lock again.
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  return db.RunWrite(sql, values, failure, false) && RequireChangedRow(db, failure);
}

}  // namespace zettrapad
