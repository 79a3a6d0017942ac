// The shape every personal change takes: its statements and its operation-log
// row (which the personal sync uploads later) are written as one, or not at all.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/module/db/bookkeeping_records.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/operation_infos.h"

namespace zettrapad {

// What the log row of a change says.
struct ChangeLog {
  std::u16string operation;          // "user_normal_note_modify_title" ...
  std::u16string operation_details;  // the change payload's JSON
  OperationInfoList opr_infos;       // the objects it touched
};

// The log row of |log| by |operater|: the data version of the constants, state
// "wait_sync", a fresh operation id, operation_at now in whole seconds.
OperationRecord MakeOperationRecord(const ChangeLog& log, const std::u16string& operater);

// Under the lock and in one WriteScope (a savepoint of the caller's
// transaction when one is open): runs |statements|, then adds the log row that
// |make_log| describes (built only once the statements succeeded). When either
// answers false, everything of this call is undone, the caller's earlier work
// in its transaction stays, and the answer is false.
bool WriteChange(DataDB& db, const std::function<bool()>& statements,
                 const std::function<ChangeLog()>& make_log, const std::u16string& operater);

// The number of rows the connection's last statement changed; under the lock.
int64_t LastChangedRows(DataDB& db);

// Logs |failure| with code 101 (SQLITE_DONE): a statement found no row.
void LogNoRow(const DataDB::FailureLog& failure);

// True when the connection's last statement changed a row; else LogNoRow.
bool RequireChangedRow(DataDB& db, const DataDB::FailureLog& failure);

// A statement of a change writer: as RunWrite without the lock, but a statement
// that changed no row also fails, logged with code 101 (SQLITE_DONE): a change
// of a row that does not exist must not reach the upload.
bool RunChangeStatement(DataDB& db, const std::string& sql,
                        const std::vector<DataDB::SqlValue>& values,
                        const DataDB::FailureLog& failure);

}  // namespace zettrapad
