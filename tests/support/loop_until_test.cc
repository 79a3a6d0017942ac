#include "tests/support/loop_until.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

TEST(RunLoopUntilTest, AWaitLeavesNothingQueuedThatEndsALaterWait) {
  nbase::MessageLoop loop;
  // Met at once, and never met: the time-out and the check of each are still
  // queued when it returns.
  EXPECT_TRUE(RunLoopUntil(
      &loop, [] { return true; }, 1));
  EXPECT_FALSE(RunLoopUntil(
      &loop, [] { return false; }, 1));
  // Met after both of those time-outs were due.
  bool met = false;
  loop.PostDelayedTask([&] { met = true; }, nbase::TimeDelta::FromSeconds(2));
  EXPECT_TRUE(RunLoopUntil(&loop, [&] { return met; }));
  loop.RunUntilIdle();
}

}  // namespace
}  // namespace testsupport
