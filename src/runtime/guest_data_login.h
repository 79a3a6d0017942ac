// The login step that carries what the guest made into the signed-in
// account: set aside an old account file, collect the guest's data, copy its
// images, merge it in one transaction, back up and clear the guest, remove
// the guest's copied images. A step that fails stops the login with an abort
// message, and what was not yet committed stays as it was.
//
// Thread: the UI thread of the login flow, before the account's database is
// opened for normal work.
#pragma once

#include <string>

#include "src/module/db/guest_data_merge.h"

namespace zettrapad {

struct GuestDataLoginOutcome {
  bool ok = true;
  // For the abort dialog when not ok.
  std::u16string message;
  std::u16string detail;
  // The account whose log is to be sent; empty for none.
  std::u16string log_account_id;
};

GuestDataLoginOutcome CheckGuestDataAtLogin(
    const GuestMergeAccount& account, const IsUnchangedDefaultNoteFn& is_unchanged_default = {});

}  // namespace zettrapad
