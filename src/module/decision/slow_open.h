// The first open of an account's database at start-up and sign-in, where it
// fills search indexes again (a new token layout: about a minute for a large
// account) or converts an older version's data. That open runs on the
// database thread instead of the UI thread, the windows keep painting, and
// its progress shows in a window once it has taken a second; the rest of the
// chain follows on the UI thread when it is over. An open with nothing slow
// to do goes on at once, as before.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "src/runtime/account_database_files.h"

namespace zettrapad {

// Runs |then| on the UI thread once the account's database is ready to open
// without slow work: at once when |work| (SetAsideOldAccountDatabase read it)
// is none, or after the open on the database thread. A failed open there is
// left to the open that follows, which reports it.
void RunSlowOpenThen(const std::u16string& account_id, const SlowOpenWork& work,
                     std::function<void()> then);

}  // namespace zettrapad
