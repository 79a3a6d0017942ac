// Whether a log row's payload reads completely as the payload of its
// operation: a row that would not upload must not be folded into a rebuilt
// log either. The failing row is logged by ReadStoredPayload (key names only).
#pragma once

#include "src/module/db/bookkeeping_records.h"

namespace zettrapad {

// False also for an operation of no known kind.
bool StoredPayloadReads(const OperationRecord& row);

}  // namespace zettrapad
