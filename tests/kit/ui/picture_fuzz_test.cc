// Mutated pictures through the header check and the kit's decoders, and the
// files the fuzz loops and crafted cases found.
#include <gtest/gtest.h>

#include <map>

#include "tests/kit/ui/picture_fuzz_targets.h"
#include "tests/support/allocation_meter.h"
#include "tests/support/fuzz_loop.h"
#include "tests/support/picture_fields.h"

namespace ui {
namespace {

TEST(PictureFuzzTest, MutatedPicturesNeitherCrashNorRunAway) {
  std::string trace;
  const auto report =
      ::testing_util::RunFuzzLoop(fuzz::PictureCorpus(std::string(ZP_KIT_UI_TEST_DATA) + "/gif"),
                                  std::chrono::milliseconds(1500), fuzz::FuzzPicture, &trace,
                                  ::testing_util::MutatePictureFields);
  EXPECT_GT(report.runs, 10u) << trace;
}

struct Decoded {
  ~Decoded() {
    if (still) cairo_surface_destroy(still);
    for (AnimationFrame& f : frames) cairo_surface_destroy(f.surface);
  }
  cairo_surface_t* still = nullptr;
  std::vector<AnimationFrame> frames;
};

uint64_t Pixels(cairo_surface_t* s) {
  return uint64_t(cairo_image_surface_get_width(s)) * uint64_t(cairo_image_surface_get_height(s));
}

// Each small file is read clipped, scaled down or as its first picture alone,
// and gdk-pixbuf (whose GIF loader overruns its canvas on a frame outside the
// screen) never sees one past the bounds.
TEST(PictureFuzzTest, SmallFilesOfLargeAnimationsDecodeWithinTheBounds) {
  struct Case {
    uint32_t frames;    // what the animation path gives
    int width, height;  // the declared size
  };
  const std::map<std::string, Case> expected = {
      {"gif frame outside its screen", {1, 20, 20}},
      {"gif 9999x9999 of 1000 1x1 frames", {1, 9999, 9999}},
      {"gif 10000x10000 of 4 frames", {1, 10000, 10000}},
      {"gif 5000x5000 of 16 frames", {1, 5000, 5000}},
      {"gif 10000x10000 still", {1, 10000, 10000}},
  };
  for (const auto& [name, bytes] : ::testing_util::BoundedPictures()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(expected.count(name));
    const Case& c = expected.at(name);
    Decoded d;
    d.still = DecodeImage(bytes);
    ASSERT_NE(d.still, nullptr);
    EXPECT_LE(Pixels(d.still), kMaxShownPixels);
    int w = 0, h = 0;
    ASSERT_TRUE(DecodedSourceSize(d.still, &w, &h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    ASSERT_TRUE(DecodeAnimation(bytes, &d.frames));
    EXPECT_EQ(d.frames.size(), c.frames);
    for (const AnimationFrame& f : d.frames) EXPECT_LE(Pixels(f.surface), kMaxShownPixels);
    std::vector<AnimationFrame> pixbuf;
    EXPECT_FALSE(DecodeAnimationWithPixbuf(bytes, &pixbuf));
  }
}

// A small file of a large still is read at the size shown, or refused when
// its decoder would hold more than the bound (a progressive JPEG keeps every
// coefficient of the whole picture), on the still and the animation path.
TEST(PictureFuzzTest, SmallFilesOfLargeStillsDecodeAtTheShownSize) {
  if (!::testing_util::AllocationMeter::Available()) GTEST_SKIP() << "no allocation meter";
  // The surface of the shown size and libjpeg's or libpng's rows.
  constexpr uint64_t kBound = kMaxShownPixels * 4 + (16ull << 20);
  const std::map<std::string, bool> decodes = {{"jpeg 10000x10000", true},
                                               {"progressive jpeg 10000x10000", false},
                                               {"png 10000x10000", true},
                                               {"interlaced png 10000x10000", true},
                                               {"rle8 bmp 10000x10000", false}};
  for (const auto& [name, bytes] : ::testing_util::LargeStills()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(decodes.count(name));
    Decoded d;
    const uint64_t still_peak =
        ::testing_util::AllocationMeter::PeakAbove([&] { d.still = DecodeImage(bytes); });
    EXPECT_LE(still_peak, kBound);
    const uint64_t animation_peak =
        ::testing_util::AllocationMeter::PeakAbove([&] { DecodeAnimation(bytes, &d.frames); });
    EXPECT_LE(animation_peak, kBound);
    std::vector<AnimationFrame> pixbuf;
    EXPECT_LE(::testing_util::AllocationMeter::PeakAbove(
                  [&] { DecodeAnimationWithPixbuf(bytes, &pixbuf); }),
              kBound);
    EXPECT_TRUE(pixbuf.empty());
    for (AnimationFrame& f : pixbuf) cairo_surface_destroy(f.surface);
    if (!decodes.at(name)) {
      EXPECT_EQ(d.still, nullptr);
      EXPECT_TRUE(d.frames.empty());
      continue;
    }
    ASSERT_NE(d.still, nullptr);
    EXPECT_LE(Pixels(d.still), kMaxShownPixels);
    int w = 0, h = 0;
    ASSERT_TRUE(DecodedSourceSize(d.still, &w, &h));
    EXPECT_EQ(w, 10000);
    EXPECT_EQ(h, 10000);
    // Black and mid grey (a JPEG scan of no data) average to themselves, in
    // every corner.
    const uint32_t colour =
        std::string(name).find("png") != std::string::npos ? 0xFF000000u : 0xFF808080u;
    cairo_surface_flush(d.still);
    const unsigned char* data = cairo_image_surface_get_data(d.still);
    const int stride = cairo_image_surface_get_stride(d.still);
    const int last_x = cairo_image_surface_get_width(d.still) - 1;
    const int last_y = cairo_image_surface_get_height(d.still) - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last_x, 0}, {0, last_y}, {last_x, last_y}}) {
      EXPECT_EQ(reinterpret_cast<const uint32_t*>(data + y * stride)[x], colour) << x << "," << y;
    }
    ASSERT_EQ(d.frames.size(), 1u);
    EXPECT_EQ(d.frames[0].delay_ms, -1);
    EXPECT_LE(Pixels(d.frames[0].surface), kMaxShownPixels);
  }
}

// Frames within the bound still animate, each the screen's size; one frame
// outside it is clipped away.
TEST(PictureFuzzTest, AnimationsWithinTheBoundKeepEveryFrame) {
  Decoded d;
  ASSERT_TRUE(DecodeAnimation(::testing_util::GifAnimationOf(1000, 1000, 8), &d.frames));
  ASSERT_EQ(d.frames.size(), 8u);
  for (const AnimationFrame& f : d.frames)
    EXPECT_EQ(cairo_image_surface_get_width(f.surface), 1000);
  Decoded clipped;
  ASSERT_TRUE(DecodeAnimation(
      ::testing_util::GifOf(20, 20, {{0, 0, 20, 20}, {168, 0, 8, 8}, {15, 15, 10, 10}}),
      &clipped.frames));
  EXPECT_EQ(clipped.frames.size(), 3u);
}

}  // namespace
}  // namespace ui
