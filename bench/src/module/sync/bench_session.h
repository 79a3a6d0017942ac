// The session the sync benchmarks install: someone signed in as "me", with
// the benchmark's database; the hooks a download may call are left unset.
#pragma once

#include <string>

#include "src/module/db/data_db.h"
#include "src/module/sync/sync_utils_base.h"

namespace zettrapad::bench {

inline SyncSession SignedInSession(DataDB* db) {
  SyncSession session;
  session.logged_out = [] { return false; };
  session.user_id = [] { return std::u16string(u"me"); };
  session.session_id = [] { return std::u16string(u"session"); };
  session.data_db = [db] { return db; };
  session.image_folder = [] { return std::u16string(); };
  return session;
}

}  // namespace zettrapad::bench
