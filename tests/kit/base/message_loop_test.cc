/*
 * Runs a message loop by hand on the test's own thread and checks which tasks run, in what order
 * and how often. Tasks append to a shared list or raise a counter, and the loop is drained until
 * idle before the result is compared. Delays are measured on a manual clock, so time passes just
 * where a test advances it and no test sleeps. Nested waits, quits and throwing tasks are covered
 * as well.
 */
#include "kit/base/message_loop.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/base/nested_wait.h"
#include "kit/base/time.h"

namespace nbase {
namespace {

// The clock is declared before the loop and so is destroyed after it. It is installed globally by
// pointer, which is why the tear-down takes it out again before the members go.
class MessageLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClockForTesting(&clock_); }
  void TearDown() override { SetClockForTesting(nullptr); }
  ManualClock clock_;
  MessageLoop loop_;
  std::vector<std::string> ran_;
};

// A nested wait runs the loop's work from beneath a task: what deletes an
// object on the stack beneath it waits for the outermost wait's end, and a
// quit begun ends every wait, also those begun later, for that loop alone.
TEST_F(MessageLoopTest, NestedWaitsHoldBackDeletesAndEndAtAQuit) {
  loop_.BindToCurrentThread();
  loop_.PostTask([this] {
    NestedWait outer;
    {
      NestedWait inner;
      // Posted under two waits, it has to outlast both: neither the inner loop nor the DoWork call
      // made while the outer wait is still open may run it.
      PostTaskAfterNestedWaits([this] { ran_.push_back("after the waits"); });
      loop_.PostTask([this] {
        ran_.push_back("in the wait");
        StopNestedWaits();
      });
      // The task that stops the waits is only queued so far; it runs from the DoWork calls below.
      EXPECT_FALSE(inner.stopped());
      while (!inner.stopped()) loop_.DoWork();
    }
    EXPECT_TRUE(outer.stopped());
    // A wait begun after the stop is stopped from the start, so code that opens one late cannot
    // hang.
    EXPECT_TRUE(NestedWait().stopped());
    loop_.DoWork();
    EXPECT_EQ(ran_, (std::vector<std::string>{"in the wait"}));
  });
  loop_.RunUntilIdle();
  EXPECT_EQ(ran_, (std::vector<std::string>{"in the wait", "after the waits"}));
  MessageLoop later;
  // The stop belongs to the first loop. Once another loop is bound to this thread, a new wait
  // starts open.
  later.BindToCurrentThread();
  EXPECT_FALSE(NestedWait().stopped());
}

TEST_F(MessageLoopTest, TasksRunInPostingOrder) {
  for (int i = 0; i < 5; ++i) loop_.PostTask([this, i] { ran_.push_back(std::to_string(i)); });
  loop_.RunUntilIdle();
  EXPECT_EQ(ran_, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST_F(MessageLoopTest, DelayedTasksRunInDueOrderOnTheInjectedClock) {
  loop_.PostDelayedTask([this] { ran_.push_back("30ms"); }, TimeDelta::FromMilliseconds(30));
  loop_.PostDelayedTask([this] { ran_.push_back("10ms-a"); }, TimeDelta::FromMilliseconds(10));
  loop_.PostDelayedTask([this] { ran_.push_back("10ms-b"); }, TimeDelta::FromMilliseconds(10));
  loop_.PostTask([this] { ran_.push_back("now"); });
  loop_.RunUntilIdle();
  EXPECT_EQ(ran_, (std::vector<std::string>{"now"}));

  // One millisecond short of the first due time, so nothing is added to "now".
  clock_.Advance(TimeDelta::FromMilliseconds(9));
  loop_.RunUntilIdle();
  EXPECT_EQ(ran_.size(), 1u);

  // 9 + 25 = 34 ms, past every due time at once. The order then comes from the due times, and the
  // two tasks due at 10 ms keep their posting order.
  clock_.Advance(TimeDelta::FromMilliseconds(25));
  loop_.RunUntilIdle();
  EXPECT_EQ(ran_, (std::vector<std::string>{"now", "10ms-a", "10ms-b", "30ms"}));
}

TEST_F(MessageLoopTest, RepeatedTaskRunsItsCount) {
  int runs = 0;
  loop_.PostRepeatedTask([&] { ++runs; }, TimeDelta::FromSeconds(1), 3);
  // Ten intervals pass for a count of three, so the seven surplus ones show that the task really
  // ends.
  for (int i = 0; i < 10; ++i) {
    clock_.Advance(TimeDelta::FromSeconds(1));
    loop_.RunUntilIdle();
  }
  EXPECT_EQ(runs, 3);
}

TEST_F(MessageLoopTest, ForeverRepeatedTaskKeepsRunning) {
  int runs = 0;
  // A count of -1 sets no limit; with one interval per step, 25 steps give 25 runs.
  loop_.PostRepeatedTask([&] { ++runs; }, TimeDelta::FromMilliseconds(400), -1);
  for (int i = 0; i < 25; ++i) {
    clock_.Advance(TimeDelta::FromMilliseconds(400));
    loop_.RunUntilIdle();
  }
  EXPECT_EQ(runs, 25);
}

TEST_F(MessageLoopTest, ATaskThatThrowsFailsAloneAndARepeatedOneKeepsItsCount) {
  int runs = 0;
  loop_.PostTask([] { throw std::runtime_error("bad input"); });
  loop_.PostTask([this] { ran_.push_back("after"); });
  loop_.PostRepeatedTask(
      [&] {
        // Counted before the throw, so a failed run is seen too: the task must come back after
        // failing, yet stop at three although five intervals pass.
        ++runs;
        throw std::bad_alloc();
      },
      TimeDelta::FromSeconds(1), 3);
  loop_.RunUntilIdle();
  for (int i = 0; i < 5; ++i) {
    clock_.Advance(TimeDelta::FromSeconds(1));
    loop_.RunUntilIdle();
  }
  EXPECT_EQ(ran_, (std::vector<std::string>{"after"}));
  EXPECT_EQ(runs, 3);
  // An int is not a std::exception, so catching that base class alone would not be enough.
  EXPECT_FALSE(RunTaskCatching([] { throw 1; }));
  EXPECT_TRUE(RunTaskCatching([] {}));
}

TEST_F(MessageLoopTest, TaskPostedByATaskRunsInTheSameIdleRun) {
  loop_.PostTask([this] {
    ran_.push_back("first");
    loop_.PostTask([this] { ran_.push_back("second"); });
  });
  loop_.RunUntilIdle();
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MessageLoopTest, QuitKeepsTheTasksNotYetRun) {
  loop_.PostTask([this] {
    ran_.push_back("a");
    loop_.Quit();
  });
  // Already queued when the first task quits, and still not run by this call.
  loop_.PostTask([this] { ran_.push_back("b"); });
  loop_.RunUntilIdle();
  EXPECT_EQ(ran_, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace nbase
