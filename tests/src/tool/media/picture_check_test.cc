// FreeImage decodes a picture from outside in the picture check's process
// first: a picture that crashes it ends that process, never this one, and
// every FreeImage path refuses the icons of a negative height.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/image_file.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

class PictureCheckTest : public ::testing::Test {
 protected:
  PictureCheckTest() { std::filesystem::create_directories(folder_); }
  ~PictureCheckTest() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& bytes) {
    const std::string path = folder_ + "picture" + std::to_string(++count_);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  const std::string folder_ =
      ::testing::TempDir() + "picture_check_" + std::to_string(getpid()) + "/";
  int count_ = 0;
};

// The decoder's crash on these icons is planted on the check's own path (the
// header check, which refuses them, is not asked): the check's process ends
// by the signal, this one reads on.
TEST_F(PictureCheckTest, ADecoderCrashInTheCheckLeavesThisProcessRunning) {
  int crashed = 0;
  for (const auto& [name, bytes] : ::testing_util::NegativeHeightIcons()) {
    SCOPED_TRACE(name);
    freeimage::LoadedPicture picture;
    const freeimage::PictureCheckOutcome outcome =
        freeimage::RunPictureCheck(Write(bytes), &picture);
    EXPECT_NE(outcome, freeimage::PictureCheckOutcome::kMissing);
    if (outcome == freeimage::PictureCheckOutcome::kEnded) ++crashed;
  }
  EXPECT_GT(crashed, 0) << "no icon crashed the decoder: nothing was planted";
  // And this process goes on to read a sound icon through the same check.
  freeimage::LoadedPicture picture;
  ASSERT_TRUE(freeimage::CheckPictureFile(Write(::testing_util::IcoOfDibHeight(32, 32)), &picture));
  EXPECT_EQ(picture.format, FIF_ICO);
  EXPECT_EQ(picture.width, 16u);
  EXPECT_EQ(picture.height, 16u);
}

TEST_F(PictureCheckTest, EveryFreeImagePathRefusesTheIconsOfANegativeHeight) {
  for (const auto& [name, bytes] : ::testing_util::NegativeHeightIcons()) {
    SCOPED_TRACE(name);
    const std::string path = Write(bytes);
    EXPECT_EQ(DetectLoadableImageFormat(path), -1);
    EXPECT_EQ(freeimage::Load(FIF_ICO, path.c_str(), 0), nullptr);
    EXPECT_EQ(freeimage::Load(FIF_ICO, path.c_str(), FIF_LOAD_NOPIXELS), nullptr);
    freeimage::LoadedPicture picture;
    EXPECT_FALSE(freeimage::CheckPictureFile(path, &picture));
  }
}

}  // namespace
}  // namespace zettrapad
