// Mutated pictures through the header check and the kit's decoders.
#include <gtest/gtest.h>

#include "tests/kit/ui/picture_fuzz_targets.h"
#include "tests/support/fuzz_loop.h"

namespace ui {
namespace {

TEST(PictureFuzzTest, MutatedPicturesNeitherCrashNorRunAway) {
  std::string trace;
  const auto report = ::testing_util::RunFuzzLoop(
      fuzz::PictureCorpus(std::string(ZP_KIT_UI_TEST_DATA) + "/gif"),
      std::chrono::milliseconds(1500), fuzz::FuzzPicture, &trace);
  EXPECT_GT(report.runs, 10u) << trace;
}

}  // namespace
}  // namespace ui
