/*
 * Checks how thumbnails are made with gifsicle and ImageMagick's convert. A GIF with enough frames
 * is first thinned by gifsicle, then convert resizes the thinned output, or the source if nothing
 * was thinned or thinning failed. ThinGifFrames is tested by table, RunImageTool first through a
 * launcher that only records command lines and then with the installed tools. The tool paths and
 * the launcher are process-wide settings, so the fixture sets them before each test and resets
 * them afterwards.
 */
#include "src/tool/media/image_tool.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "platform/process/process_launcher.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

using testing_util::TempDir;
using Argv = std::vector<std::string>;

// Each expected entry is a frame number followed by its new delay. An empty list means that the
// animation is left alone, as with eight frames or fewer.
struct ThinCase {
  const char* name;
  std::vector<int> delays;
  std::vector<GifFrameEntry> expected;
};

class ThinGifFramesTest : public testing::TestWithParam<ThinCase> {};

TEST_P(ThinGifFramesTest, KeepsTheFramesAndDelaysOfTheTable) {
  EXPECT_EQ(ThinGifFrames(GetParam().delays), GetParam().expected);
}

// Frames are grouped by the step, and a group's delays are added up on its second frame; frame 0
// stands alone and frame 1 takes the rest of the first group. With 41 frames and step 5, frame 1
// gets 4 and frame 6 gets the 5 delays of frames 5 to 9. The group holding the last frame is
// dropped even when whole: 21 frames by threes lose 18 to 20.
INSTANTIATE_TEST_SUITE_P(
    Frames, ThinGifFramesTest,
    testing::Values(
        ThinCase{"OneFrame", {10}, {}}, ThinCase{"EightFrames", std::vector<int>(8, 10), {}},
        // Frame 0, frame 1, frames 2-3, frames 4-5, frames 6-7; the last is dropped.
        ThinCase{
            "NineFrames", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {{0, 1}, {1, 2}, {3, 7}, {5, 11}, {7, 15}}},
        // A mean of 50 is scaled to 20 before every third frame is kept.
        ThinCase{
            "TwentyFiveSlowFrames",
            std::vector<int>(25, 50),
            {{0, 20}, {1, 40}, {4, 60}, {7, 60}, {10, 60}, {13, 60}, {16, 60}, {19, 60}, {22, 60}}},
        ThinCase{"MeanOfTwentyIsKept",
                 std::vector<int>(21, 20),
                 {{0, 20}, {1, 40}, {4, 60}, {7, 60}, {10, 60}, {13, 60}, {16, 60}}},
        ThinCase{"ZeroDelays", std::vector<int>(9, 0), {{0, 0}, {1, 0}, {3, 0}, {5, 0}, {7, 0}}},
        ThinCase{"FortyOneFramesStepFive",
                 std::vector<int>(41, 1),
                 {{0, 1}, {1, 4}, {6, 5}, {11, 5}, {16, 5}, {21, 5}, {26, 5}, {31, 5}, {36, 5}}}),
    [](const testing::TestParamInfo<ThinCase>& info) { return info.param.name; });

// Records every command line and answers with a fixed exit status.
class FakeLauncher : public platform::ProcessLauncher {
 public:
  platform::ProcessResult Run(const Argv& argv, const platform::ProcessLimits& limits) override {
    runs.push_back(argv);
    limits_of_runs.push_back(limits);
    // The one exit_code answers every run of a test, so gifsicle and convert succeed or fail
    // together.
    return {true, true, exit_code};
  }
  std::vector<Argv> runs;
  std::vector<platform::ProcessLimits> limits_of_runs;
  int exit_code = 0;
};

class RunImageToolTest : public testing::Test {
 protected:
  void SetUp() override {
    // The files are empty but must exist, since RunImageTool starts nothing when a tool is
    // missing.
    testing_util::WriteText(dir_.Join("gifsicle"), "");
    testing_util::WriteText(dir_.Join("convert"), "");
    SetImageToolPaths({dir_.Join("gifsicle"), dir_.Join("convert")});
    platform::SetProcessLauncherForTesting(&launcher_);
  }
  void TearDown() override {
    // launcher_ dies with the fixture, so the global pointer to it has to be cleared first.
    platform::SetProcessLauncherForTesting(nullptr);
    SetImageToolPaths({});
  }

  TempDir dir_;
  FakeLauncher launcher_;
};

struct CommandCase {
  const char* name;
  int frames;  // 0: a PNG source
  bool elliptical;
  int exit_code;
  bool result;
  bool thinned;  // gifsicle runs before the resize
};

// Takes WithParamInterface because RunImageToolTest already derives from testing::Test.
// TestWithParam would bring in that base a second time.
class RunImageToolCommandTest : public RunImageToolTest,
                                public testing::WithParamInterface<CommandCase> {};

TEST_P(RunImageToolCommandTest, BuildsTheToolCommandLines) {
  const CommandCase& c = GetParam();
  const std::string source = dir_.Join(c.frames ? "in.gif" : "in.png");
  const std::string output = dir_.Join("out");
  if (c.frames) {
    testing_util::WriteTinyGif(source, std::vector<int>(c.frames, 10));
  } else {
    testing_util::WritePng(source, 4, 4);
  }
  launcher_.exit_code = c.exit_code;

  EXPECT_EQ(RunImageTool(nbase::Utf8ToWide(source), nbase::Utf8ToWide(output), 128, 96,
                         c.frames > 0, c.elliptical),
            c.result);

  std::vector<Argv> expected;
  if (c.thinned) {
    Argv gifsicle = {dir_.Join("gifsicle"), "-U", source};
    // The frames come from ThinGifFrames itself, so this pins how they are written out and leaves
    // their choice to the table test. Nine frames of delay 10 give "-d 10 #0", "-d 10 #1", then
    // "-d 20" for each of #3, #5 and #7.
    for (const GifFrameEntry& e : ThinGifFrames(std::vector<int>(c.frames, 10))) {
      gifsicle.insert(gifsicle.end(),
                      {"-d", std::to_string(e.delay), "#" + std::to_string(e.frame)});
    }
    gifsicle.insert(gifsicle.end(), {"-O2", "-o", output});
    expected.push_back(gifsicle);
  }
  // A failed gifsicle leaves the source to the resize.
  Argv resize = {dir_.Join("convert"),
                 "-define",
                 "jpeg:size=256x192",
                 c.thinned && c.exit_code == 0 ? output : source,
                 "-resize",
                 "128x96>"};
  // The vignette fades to the background colour, so the picture needs an alpha channel and a
  // background of none for its corners to become transparent.
  if (c.elliptical) {
    resize.insert(resize.end(), {"-alpha", "set", "-background", "none", "-vignette", "0x0 +0+0"});
  }
  // After a successful thinning this is also the input path: convert reads the thinned animation
  // and writes the thumbnail over it.
  resize.push_back(output);
  expected.push_back(resize);
  // Comparing the whole list also fixes the number of runs and their order, gifsicle before
  // convert.
  EXPECT_EQ(launcher_.runs, expected);
  // Every tool runs under 256 MB of address space and 2 s of processor
  // time; its wall clock, for a tool that waits on nothing, is longer, as a
  // busy machine gives it a part of a core.
  for (const platform::ProcessLimits& limits : launcher_.limits_of_runs) {
    // The lower checks stop a limit left at zero from passing the upper ones.
    EXPECT_GT(limits.address_space_bytes, 0u);
    EXPECT_LE(limits.address_space_bytes, 256u << 20);
    EXPECT_GT(limits.cpu_seconds, 0u);
    EXPECT_LE(limits.cpu_seconds, 2u);
    EXPECT_GT(limits.wall_seconds, limits.cpu_seconds);
    EXPECT_LE(limits.wall_seconds, 8u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RunImageToolCommandTest,
    testing::Values(CommandCase{"Png", 0, false, 0, true, false},
                    CommandCase{"PngElliptical", 0, true, 0, true, false},
                    CommandCase{"GifOneFrame", 1, false, 0, true, false},
                    CommandCase{"GifEightFrames", 8, false, 0, true, false},
                    CommandCase{"GifNineFrames", 9, false, 0, true, true},
                    CommandCase{"GifTwentyFiveFrames", 25, false, 0, true, true},
                    CommandCase{"GifTwentyFiveFramesElliptical", 25, true, 0, true, true},
                    CommandCase{"FailedToolsReportFailure", 9, false, 1, false, true}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(RunImageToolTest, MissingToolsRunNothing) {
  const std::string gif = dir_.Join("in.gif");
  testing_util::WriteTinyGif(gif, {10});
  // A one-frame GIF would not be thinned, yet the missing gifsicle already makes the call fail.
  // Both tools are required whichever of them the picture would need.
  SetImageToolPaths({dir_.Join("no-gifsicle"), dir_.Join("convert")});
  EXPECT_FALSE(RunImageTool(nbase::Utf8ToWide(gif), dir_.WideJoin("out"), 128, 128, true, false));
  SetImageToolPaths({dir_.Join("gifsicle"), dir_.Join("no-convert")});
  EXPECT_FALSE(RunImageTool(nbase::Utf8ToWide(gif), dir_.WideJoin("out"), 128, 128, false, false));
  EXPECT_TRUE(launcher_.runs.empty());
}

// gifsicle -U makes every frame a whole screen: an animation whose frames
// times screen pass the bound is never thinned, its thumbnail is the first
// picture alone.
TEST_F(RunImageToolTest, AnimationPastTheBoundIsThumbnailedFromItsFirstPicture) {
  const std::string gif = dir_.Join("many.gif");
  testing_util::WriteText(gif, ::testing_util::GifManyFramesOnHugeScreen());
  ASSERT_TRUE(
      RunImageTool(nbase::Utf8ToWide(gif), dir_.WideJoin("out.gif"), 128, 128, true, false));
  // Stops the test here if the count differs, since the next line reads runs[0]. The "[0]" after
  // the file name is ImageMagick's way of selecting the first picture.
  ASSERT_EQ(launcher_.runs.size(), 1u);
  EXPECT_EQ(launcher_.runs[0], (Argv{dir_.Join("convert"), "-define", "jpeg:size=256x256",
                                     gif + "[0]", "-resize", "128x128>", dir_.Join("out.gif")}));
}

TEST_F(RunImageToolTest, UnreadableGifRunsNothing) {
  // The signature alone looks like a GIF, so the call has to fail on the unreadable contents
  // before a tool is started.
  testing_util::WriteText(dir_.Join("bad.gif"), "GIF89a but not really");
  EXPECT_FALSE(RunImageTool(dir_.WideJoin("bad.gif"), dir_.WideJoin("out"), 128, 128, true, false));
  EXPECT_TRUE(launcher_.runs.empty());
}

// The real tools, once each, on tiny fixtures.
class RealImageToolTest : public testing::Test {
 protected:
  void SetUp() override {
    // Uses the process-wide paths, so it relies on RunImageToolTest having reset them in TearDown.
    // Skipping in SetUp also keeps the test body from running.
    if (!std::filesystem::exists(ImageToolPaths().gifsicle) ||
        !std::filesystem::exists(ImageToolPaths().magick)) {
      GTEST_SKIP() << "gifsicle or ImageMagick is not installed";
    }
  }
  TempDir dir_;
};

TEST_F(RealImageToolTest, ConvertShrinksOnlyAndKeepsTheAspect) {
  testing_util::WritePng(dir_.Join("big.png"), 300, 150);
  testing_util::WritePng(dir_.Join("small.png"), 50, 40);
  ASSERT_TRUE(RunImageTool(dir_.WideJoin("big.png"), dir_.WideJoin("thumbnail_big.png"), 128, 128,
                           false, false));
  ASSERT_TRUE(RunImageTool(dir_.WideJoin("small.png"), dir_.WideJoin("thumbnail_small.png"), 128,
                           128, false, true));
  // 300x150 is scaled by 128/300, which gives 128x64. The 50x40 picture already fits and keeps its
  // size, and the elliptical mask does not change it.
  EXPECT_EQ(testing_util::ImageSize(dir_.Join("thumbnail_big.png")), std::make_pair(128, 64));
  EXPECT_EQ(testing_util::ImageSize(dir_.Join("thumbnail_small.png")), std::make_pair(50, 40));
}

// Under the tool's 256 MB a 10000x10000 JPEG is read scaled down as it
// decodes, not whole (300 MB of pixels).
TEST_F(RealImageToolTest, ALargeJpegIsThumbnailedWithinTheToolsBounds) {
  testing_util::WriteText(dir_.Join("large.jpg"), ::testing_util::JpegOf(3, 8, 10000, 10000));
  ASSERT_TRUE(RunImageTool(dir_.WideJoin("large.jpg"), dir_.WideJoin("thumbnail_large.png"), 128,
                           128, false, false));
  // The source is square, so both sides reach 128. The jpeg:size hint on the command line, twice
  // the requested box, is what lets the decoder deliver a reduced picture.
  EXPECT_EQ(testing_util::ImageSize(dir_.Join("thumbnail_large.png")), std::make_pair(128, 128));
}

TEST_F(RealImageToolTest, EllipticalThumbnailHasTransparentCorners) {
  // 64x64 fits within 128x128 and is not resized, so (0, 0) is still a corner and (32, 32) the
  // centre.
  testing_util::WritePng(dir_.Join("avatar.png"), 64, 64);
  ASSERT_TRUE(
      RunImageTool(dir_.WideJoin("avatar.png"), dir_.WideJoin("round.png"), 128, 128, false, true));
  FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, dir_.Join("round.png").c_str(), 0);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_TRUE(FreeImage_IsTransparent(bitmap));
  // The PNG may have been saved with a palette or another depth. After the conversion every pixel
  // carries its alpha in rgbReserved, where 0 is transparent and 255 opaque.
  FIBITMAP* rgba = FreeImage_ConvertTo32Bits(bitmap);
  RGBQUAD corner{}, centre{};
  FreeImage_GetPixelColor(rgba, 0, 0, &corner);
  FreeImage_GetPixelColor(rgba, 32, 32, &centre);
  EXPECT_EQ(corner.rgbReserved, 0);
  EXPECT_EQ(centre.rgbReserved, 255);
  FreeImage_Unload(rgba);
  FreeImage_Unload(bitmap);
}

TEST_F(RealImageToolTest, GifsicleThinsALongAnimation) {
  testing_util::WriteTinyGif(dir_.Join("anim.gif"), std::vector<int>(9, 10));
  ASSERT_TRUE(RunImageTool(dir_.WideJoin("anim.gif"), dir_.WideJoin("thumbnail_anim.gif"), 128, 128,
                           true, false));
  FIMULTIBITMAP* gif = FreeImage_OpenMultiBitmap(FIF_GIF, dir_.Join("thumbnail_anim.gif").c_str(),
                                                 FALSE, TRUE, FALSE, 0);
  ASSERT_NE(gif, nullptr);
  // Nine frames thin to the five entries of the NineFrames case, and the resize that follows has
  // to keep them all.
  EXPECT_EQ(FreeImage_GetPageCount(gif), 5);
  FreeImage_CloseMultiBitmap(gif, 0);
}

}  // namespace
}  // namespace zettrapad
