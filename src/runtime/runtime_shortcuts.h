// Short names for what many files read once per step: the signed-in account's
// database, whether a guest is signed in, the account's id, the constants. A
// file takes them with using-declarations (in its unnamed namespace), so that
// files compiled in one batch share them.
#pragma once

#include <string>

#include "src/core/app_constants.h"
#include "src/runtime/runtime.h"

namespace zettrapad::runtime_shortcuts {

inline DataDB& Db() { return Runtime::GetInstance().data_db(); }
inline bool IsLoggedOut() { return Runtime::GetInstance().IsGuest(); }
inline std::u16string Me() { return Runtime::GetInstance().GetAccountId(); }
inline const AppConstants& C() { return *gAppConstants; }

}  // namespace zettrapad::runtime_shortcuts
