// A task loop on the test's own thread, registered under one thread number,
// with a manual clock, so posted and delayed tasks run only when a test says.
#pragma once

#include <gtest/gtest.h>

#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"

namespace zettrapad {

class ScopedTestLoop {
 public:
  ScopedTestLoop(int thread_number, nbase::ManualClock* clock) {
    nbase::SetClockForTesting(clock);
    loop_.BindToCurrentThread();
    EXPECT_TRUE(nbase::ThreadManager::RegisterThread(thread_number));
  }
  ~ScopedTestLoop() {
    nbase::ThreadManager::UnregisterThread();
    nbase::SetClockForTesting(nullptr);
  }
  ScopedTestLoop(const ScopedTestLoop&) = delete;
  ScopedTestLoop& operator=(const ScopedTestLoop&) = delete;

  void RunUntilIdle() { loop_.RunUntilIdle(); }

 private:
  nbase::MessageLoop loop_;
};

}  // namespace zettrapad
