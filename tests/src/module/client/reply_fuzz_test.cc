// Mutated API replies through the answers' readers.
#include <gtest/gtest.h>

#include "tests/src/module/client/reply_fuzz_targets.h"
#include "tests/support/fuzz_loop.h"

namespace zettrapad {
namespace {

TEST(ReplyFuzzTest, MutatedRepliesNeitherCrashNorRunAway) {
  std::string trace;
  const auto report = ::testing_util::RunFuzzLoop(
      fuzz::ReplyCorpus(), std::chrono::milliseconds(1500), fuzz::FuzzReply, &trace);
  EXPECT_GT(report.runs, 10u) << trace;
}

}  // namespace
}  // namespace zettrapad
