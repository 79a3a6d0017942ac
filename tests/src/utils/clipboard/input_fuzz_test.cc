// Mutated note contents, HTML and clipboard formats through their readers.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/src/utils/clipboard/input_fuzz_targets.h"
#include "tests/support/fuzz_loop.h"
#include "tests/support/picture_fields.h"

namespace zettrapad {
namespace {

// The process id in the folder's name keeps test processes running side by side out of each
// other's files. The fuzz targets report a finding by printing the input and calling abort, which
// ends the whole process: later tests do not run and the destructor does not remove the folder.
class InputFuzzTest : public ::testing::Test {
 protected:
  InputFuzzTest() {
    folder_ = ::testing::TempDir() + "input_fuzz_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder_);
  }
  ~InputFuzzTest() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
  std::string trace_;
};

TEST_F(InputFuzzTest, MutatedContentsAndHtmlNeitherCrashNorRunAway) {
  const std::u16string folder = nbase::Utf8ToWide(folder_);
  auto contents = ::testing_util::RunFuzzLoop(
      fuzz::ContentCorpus(), std::chrono::milliseconds(1500),
      [&](const std::string& bytes) { fuzz::FuzzContent(bytes, folder); }, &trace_);
  auto html = ::testing_util::RunFuzzLoop(fuzz::HtmlCorpus(), std::chrono::milliseconds(1500),
                                          fuzz::FuzzHtml, &trace_);
  // Guards against loops that end having tried next to nothing, which would otherwise pass. The
  // bound is on the sum of both loops, not on each.
  EXPECT_GT(contents.runs + html.runs, 10u) << trace_;
}

TEST_F(InputFuzzTest, MutatedClipboardFormatsNeitherCrashNorRunAway) {
  // One intake serves all runs of the loop.
  const PastedImageIntake intake(nbase::Utf8ToWide(folder_));
  auto report = ::testing_util::RunFuzzLoop(
      fuzz::ClipboardCorpus(), std::chrono::milliseconds(1500),
      [&](const std::string& bytes) { fuzz::FuzzClipboardFormats(bytes, intake); }, &trace_);
  EXPECT_GT(report.runs, 10u) << trace_;
}

// FreeImage sees only what the header check lets through, and survives it.
TEST_F(InputFuzzTest, MutatedPicturesThroughTheHeaderCheckNeitherCrashFreeImageNorRunAway) {
  // A single file, truncated and rewritten for each mutation that passes the header check and the
  // pixel limit.
  const std::string file = folder_ + "picture";
  auto report = ::testing_util::RunFuzzLoop(
      fuzz::PictureFileCorpus(), std::chrono::milliseconds(1500),
      [&](const std::string& bytes) { fuzz::FuzzFreeImageFile(bytes, file); }, &trace_,
      ::testing_util::MutatePictureFields);
  EXPECT_GT(report.runs, 10u) << trace_;
}

}  // namespace
}  // namespace zettrapad
