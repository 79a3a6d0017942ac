// Main of every test program: each run gets its own empty XDG folders, so no
// test reads or writes the settings, data or cache of the person running it,
// and GTK starts without its accessibility bridge and OpenGL, in this process
// and in the programs the tests start. The main thread is the UI thread, as
// the program's is (tests/support/ui_thread.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "zp-test-home-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  fs::path home = made ? fs::path(made) : fs::path();
  if (made) {
    for (const char* var :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      fs::path dir = home / var;
      fs::create_directories(dir);
      setenv(var, dir.c_str(), 1);
    }
  }
  // No test looks at the bridge, and it is what asks for a session bus at
  // every start: without one (CI has none) libdbus forks the instrumented
  // process to try dbus-launch, and what the failed bridge leaves behind must
  // be matched to the leak suppressions at exit, which symbolizes every
  // library.
  setenv("NO_AT_BRIDGE", "1", 0);
  // Nothing here draws with OpenGL, yet GDK asks the display's GLX for its
  // best visuals when it opens one, which loads Mesa and LLVM into every
  // sanitized GTK process: about a tenth of a program's start.
  setenv("GDK_GL", "disable", 0);
  ::testing::InitGoogleMock(&argc, argv);
  // Registered before any test, as the program's main thread is at its start,
  // before its windows and managers exist; a fixture's own loop takes the tasks
  // while it is registered over this.
  nbase::ThreadManager::RegisterThreadWithoutLoop(nbase::kThreadUI);
  int result = RUN_ALL_TESTS();
  // A CTest entry runs whole suites: it counts as skipped (SKIP_REGULAR_EXPRESSION
  // in cmake/ZpTestSuites.cmake) only when every test it ran skipped.
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  if (unit.test_to_run_count() > 0 && unit.skipped_test_count() == unit.test_to_run_count() &&
      unit.failed_test_count() == 0) {
    std::printf("zp-test: every test skipped\n");
  }
  if (made) {
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }
  return result;
}
