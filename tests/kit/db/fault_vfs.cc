/*
 * Installs a write hook that counts each write and fails those FailAt chose, passing the rest to
 * the real file.
 */
#include "tests/kit/db/fault_vfs.h"

#include <sqlite3.h>

#include "tests/kit/db/hook_vfs.h"

namespace ndb::test {

FaultVfs& FaultVfs::Get() {
  static FaultVfs* vfs = new FaultVfs();
  return *vfs;
}

FaultVfs::FaultVfs() {
  HookVfs& hook = HookVfs::Get("zp-test-fault");
  hook.set_on_write([this](sqlite3_file* real, const void* buf, int amt, sqlite3_int64 off) {
    const int n = ++writes_;
    const int at = fail_at_.load();
    // Counting starts at 1. With fail_at_ 3, write 3 fails alone, or 3, 4, 5 and on with
    // fail_after_.
    if (at != 0 && (n == at || (fail_after_ && n > at))) return SQLITE_IOERR_WRITE;
    return HookVfs::WriteThrough(real, buf, amt, off);
  });
  name_ = hook.cipher_name();
}

}  // namespace ndb::test
