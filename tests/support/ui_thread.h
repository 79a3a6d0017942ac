// The UI thread of a test program. Its main (tests/test_main.cc) registers the
// main thread under the kit's UI thread number before any test, as the
// program's main thread is registered before its windows and managers exist,
// so the classes that check where they run (kit/base/thread_checker.h) accept
// the tests' calls. It has no loop of its own: tasks posted to the UI thread
// are dropped, as the program's are before its loop runs, unless a fixture
// registers its own loop under the same number on the main thread, which then
// takes them while it is registered.
#pragma once

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"

namespace testing {

// For a fixture whose UI thread is a thread of its own: the main thread gives
// up the UI thread's number while the object lives, and takes it back when it
// ends.
class ScopedUiThreadElsewhere {
 public:
  ScopedUiThreadElsewhere() {
    if (nbase::ThreadManager::QueryThreadId() != nbase::kThreadUI) return;
    nbase::ThreadManager::UnregisterThread();
    released_ = true;
  }
  ~ScopedUiThreadElsewhere() {
    if (!released_) return;
    nbase::ThreadManager::RegisterThreadWithoutLoop(nbase::kThreadUI);
  }
  ScopedUiThreadElsewhere(const ScopedUiThreadElsewhere&) = delete;
  ScopedUiThreadElsewhere& operator=(const ScopedUiThreadElsewhere&) = delete;

 private:
  bool released_ = false;
};

}  // namespace testing
