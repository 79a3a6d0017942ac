// The program with test triggers, for the process tests only:
// - it crashes right after start-up when the data root holds the file
//   "crash_once" (which it removes first, so the restarted instance runs
//   normally), or on every start while ZP_TEST_CRASH_EVERY_START is set;
// - it frees a block twice (glibc's own allocator, which the sanitizers do not
//   replace) when the data root holds "double_free_once": glibc then aborts
//   while it holds its allocator's lock;
// - with ZP_TEST_ACCOUNT_FONT_SIZE set it opens the settings of the guest
//   account (the session start-up brings up) and changes font_size in memory,
//   as a user would, so that only the quit path can put the value into the file;
// - it waits, before its UI thread runs, while the data root holds "hold_start".
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/app/app.h"
#include "src/core/app_constants.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"

extern "C" void* __libc_malloc(size_t size);
extern "C" void __libc_free(void* block);

namespace {

bool TakeOnce(const char* name) {
  const std::string path = zettrapad::GetAppInfo().data_root + name;
  return nbase::FilePathIsExist(path, false) && nbase::DeleteFileIfExists(path);
}

// Too large for the per-thread caches: the second free is caught under the
// arena's lock ("double free or corruption").
void FreeTwice() {
  void* block = __libc_malloc(4096);
  void* after = __libc_malloc(4096);  // keeps |block| from joining the top
  void (*volatile release)(void*) = __libc_free;
  release(block);
  release(block);
  release(after);
}

}  // namespace

int main() {
  zettrapad::App::GetInstance().SetStartupHookForTesting([] {
    if (TakeOnce("crash_once") || std::getenv("ZP_TEST_CRASH_EVERY_START")) raise(SIGSEGV);
    if (TakeOnce("double_free_once")) FreeTwice();
    const std::string hold = zettrapad::GetAppInfo().data_root + "hold_start";
    while (nbase::FilePathIsExist(hold, false)) usleep(10 * 1000);
    if (const char* font_size = std::getenv("ZP_TEST_ACCOUNT_FONT_SIZE")) {
      zettrapad::Runtime& runtime = zettrapad::Runtime::GetInstance();
      if (runtime.SwitchAccount(zettrapad::gAppConstants->anonymous_account_id, u"") &&
          runtime.LoadAppConfig()) {
        runtime.app_config().font_size = nbase::Utf8ToWide(font_size);
      }
    }
  });
  zettrapad::App::GetInstance().Run();
  return 0;
}
