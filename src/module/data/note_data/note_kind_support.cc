// The non-template helpers of the kinds' shared members.
#include "src/module/data/note_data/note_kind_changes.h"
#include "src/module/data/note_data/note_kind_reads.h"

namespace zettrapad::note_kind {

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
