// The first open of an account's database at start-up and sign-in, where it
// fills search indexes again (a new token layout: about a minute for a large
// account). That open runs on the database thread instead of the UI thread,
// the windows keep painting, and its progress shows in a window once it has
// taken a second; the rest of the chain follows on the UI thread when it is
// over. An open with nothing to fill goes on at once, as before.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

namespace zettrapad {

// Runs |then| on the UI thread once the account's database is ready to open
// without a fill: at once when |fills| (SetAsideOldAccountDatabase read it) is
// 0, or after the fill. A failed open on the database thread is left to the
// open that follows, which reports it.
void FillSearchIndexesThen(const std::u16string& account_id, int fills,
                           std::function<void()> then);

}  // namespace zettrapad
