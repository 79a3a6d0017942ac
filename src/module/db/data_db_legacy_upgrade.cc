// Open's steps over data of earlier versions: the legacy-upgrade driver and
// the to-do pop-up time recalculation.
#include "src/module/db/data_db.h"

namespace zettrapad {

bool DataDB::UpgradeLegacyData() { return true; }

void DataDB::RecalculateTodoPopupTimes() {}

}  // namespace zettrapad
