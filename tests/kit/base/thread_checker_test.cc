#include "kit/base/thread_checker.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "kit/base/message_loop.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"

namespace nbase {
namespace {

void OnUiThread() { ZP_DCHECK_ON_THREAD(kThreadUI); }

// Runs |call| on a new thread registered under |number|, or on a bare thread
// when |number| is negative, and waits for it.
void CallFromThread(int number, void (*call)()) {
  if (number < 0) {
    std::thread(call).join();
    return;
  }
  NumberedThread thread(number, "checked");
  ASSERT_TRUE(thread.Start());
  std::promise<void> done;
  ASSERT_TRUE(PostTaskToThread(number, [&] {
    call();
    done.set_value();
  }));
  done.get_future().wait();
}

TEST(ThreadCheckerTest, PassesOnTheThreadItNames) {
  MessageLoop loop;
  loop.BindToCurrentThread();
  ASSERT_TRUE(ThreadManager::RegisterThread(kThreadUI));
  OnUiThread();
  ThreadManager::UnregisterThread();
  // Another number's own thread passes its own check.
  CallFromThread(7, [] { ZP_DCHECK_ON_THREAD(7); });
}

using ThreadCheckerDeathTest = ::testing::Test;

TEST(ThreadCheckerDeathTest, StopsDebugBuildsOnAnyOtherThread) {
#if defined(NDEBUG) && !defined(ZP_DCHECK_ALWAYS_ON)
  GTEST_SKIP() << "checked in debug builds";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* what;
    int number;
    std::string report;
  } kCases[] = {
      {"another numbered thread", 5, "must run on thread 0, but runs on thread 5 \\(\"checked\""},
      {"a thread under no number", -1, "must run on thread 0, but runs on thread -1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(CallFromThread(c.number, OnUiThread),
                 "thread_checker_test.cc:[0-9]+: OnUiThread " + c.report);
  }
}

TEST(ThreadCheckerTest, CompiledOutInReleaseBuilds) {
#if !defined(NDEBUG) || defined(ZP_DCHECK_ALWAYS_ON)
  GTEST_SKIP() << "release builds only";
#endif
  // The number is 1, which this thread is not: a live check would abort.
  int evaluated = 0;
  ZP_DCHECK_ON_THREAD(++evaluated);
  EXPECT_EQ(evaluated, 0);
}

}  // namespace
}  // namespace nbase
