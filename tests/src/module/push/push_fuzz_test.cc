// Mutated push frames through the connection's reader and the decoders.
#include <gtest/gtest.h>

#include "tests/src/module/push/push_fuzz_targets.h"
#include "tests/support/fuzz_loop.h"

namespace zettrapad {
namespace {

TEST(PushFuzzTest, MutatedFramesNeitherCrashNorRunAway) {
  std::string trace;
  const auto report = ::testing_util::RunFuzzLoop(
      fuzz::PushCorpus(), std::chrono::milliseconds(1500), fuzz::FuzzPushFrames, &trace);
  EXPECT_GT(report.runs, 10u) << trace;
}

}  // namespace
}  // namespace zettrapad
