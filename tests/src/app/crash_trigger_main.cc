// The program with a crash trigger, for the crash tests only: it crashes right
// after start-up when the data root holds the file "crash_once" (which it
// removes first, so the restarted instance runs normally), or on every start
// while ZP_TEST_CRASH_EVERY_START is set.
#include <signal.h>

#include <cstdlib>

#include "kit/base/file_util.h"
#include "src/app/app.h"
#include "src/app/runtime/app_info.h"

int main() {
  zettrapad::App::GetInstance().SetStartupHookForTesting([] {
    const std::string once = zettrapad::GetAppInfo().data_root + "crash_once";
    const bool crash_once = nbase::FilePathIsExist(once, false) && nbase::DeleteFileIfExists(once);
    if (crash_once || std::getenv("ZP_TEST_CRASH_EVERY_START")) raise(SIGSEGV);
  });
  zettrapad::App::GetInstance().Run();
  return 0;
}
