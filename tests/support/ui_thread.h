// The test's own thread as the program's UI thread: registered under the kit's
// UI thread number, as the program's main thread is before its loop runs, so
// the classes that check they run there (kit/base/thread_checker.h) accept the
// test's calls.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"

namespace testing {

// Registers the calling thread's current loop, or, when the thread has none, a
// loop of its own bound to it, for the life of the object.
class ScopedUiThread {
 public:
  ScopedUiThread() {
    if (!nbase::MessageLoop::current()) {
      own_loop_ = std::make_unique<nbase::MessageLoop>();
      own_loop_->BindToCurrentThread();
    }
    registered_ = nbase::ThreadManager::RegisterThread(nbase::kThreadUI);
    EXPECT_TRUE(registered_) << "another thread holds the UI thread's number";
  }
  ~ScopedUiThread() {
    if (registered_) nbase::ThreadManager::UnregisterThread();
  }
  ScopedUiThread(const ScopedUiThread&) = delete;
  ScopedUiThread& operator=(const ScopedUiThread&) = delete;

 private:
  std::unique_ptr<nbase::MessageLoop> own_loop_;
  bool registered_ = false;
};

}  // namespace testing
