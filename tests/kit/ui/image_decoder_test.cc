// GIFs decoded by the direct reader against gdk-pixbuf's composition, frame
// by frame and pixel by pixel: offsets, interlace, transparency, both
// disposals, a still picture, the skin's guide page and syncing icon; broken
// files fall back or fail.
#include "kit/ui/render/image_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "tests/support/picture_bombs.h"

namespace ui {
namespace {

std::string ReadGif(const std::string& name) {
  std::string bytes;
  nbase::ReadFileToString(std::string(ZP_KIT_UI_TEST_DATA) + "/gif/" + name, &bytes);
  return bytes;
}

struct Frames {
  std::vector<AnimationFrame> list;
  ~Frames() {
    for (AnimationFrame& frame : list) cairo_surface_destroy(frame.surface);
  }
};

// The first differing pixel of two surfaces, or "" when they agree.
std::string Difference(cairo_surface_t* a, cairo_surface_t* b) {
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) {
    return "sizes differ";
  }
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  for (int y = 0; y < h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) +
                                                       y * cairo_image_surface_get_stride(a));
    const auto* rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) +
                                                       y * cairo_image_surface_get_stride(b));
    for (int x = 0; x < w; ++x) {
      // Fully transparent pixels agree whatever their colour bits.
      if (ra[x] != rb[x] && ((ra[x] | rb[x]) >> 24) != 0) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}

TEST(GifReaderTest, FramesMatchGdkPixbufsComposition) {
  for (const char* name :
       {"interlaced.gif", "disposed_to_background.gif", "disposed_to_previous.gif",
        "transparent_still.gif", "guide_page.gif", "syncing_icon.gif"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadGif(name);
    ASSERT_FALSE(bytes.empty());
    Frames direct, pixbuf;
    ASSERT_TRUE(DecodeAnimation(bytes, &direct.list));
    ASSERT_TRUE(DecodeAnimationWithPixbuf(bytes, &pixbuf.list));
    ASSERT_EQ(direct.list.size(), pixbuf.list.size());
    for (size_t i = 0; i < direct.list.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      EXPECT_EQ(direct.list[i].delay_ms, pixbuf.list[i].delay_ms);
      EXPECT_EQ(Difference(direct.list[i].surface, pixbuf.list[i].surface), "");
    }
  }
}

TEST(GifReaderTest, BrokenFilesFallBackOrFail) {
  const std::string guide = ReadGif("guide_page.gif");
  ASSERT_GT(guide.size(), 100u);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut in the header", guide.substr(0, 10)},
      {"cut in the first picture", guide.substr(0, guide.size() / 3)},
      {"no picture at all", guide.substr(0, 13) + ";"},
      {"not a GIF", "not a picture at all"},
      // A 1 x 1 canvas whose one frame claims 65535 x 65535.
      {"a frame far larger than its canvas",
       std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string(6, '\0') +
           std::string("\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x4c\x01\x00\x3b", 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames frames;
    // Whatever is decoded is whole: each frame the picture's size.
    if (DecodeAnimation(c.bytes, &frames.list)) {
      for (const AnimationFrame& frame : frames.list) {
        ASSERT_NE(frame.surface, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(frame.surface), c.bytes.size() > 40 ? 754 : 1);
      }
    }
  }
}

// The kit's own JPEG reader gives gdk-pixbuf's pixels, channel for channel.
TEST(ImageDecoderTest, JpegsDecodeAsGdkPixbufDecodesThem) {
  GdkPixbuf* source = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 61, 37);
  guchar* p = gdk_pixbuf_get_pixels(source);
  const int stride = gdk_pixbuf_get_rowstride(source);
  for (int y = 0; y < 37; ++y) {
    for (int x = 0; x < 61; ++x) {
      guchar* q = p + y * stride + x * 3;
      q[0] = static_cast<guchar>(x * 4);
      q[1] = static_cast<guchar>(y * 6);
      q[2] = static_cast<guchar>(255 - x * 4);
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  ASSERT_TRUE(
      gdk_pixbuf_save_to_buffer(source, &buffer, &size, "jpeg", nullptr, "quality", "90", nullptr));
  g_object_unref(source);
  const std::string bytes(buffer, size);
  g_free(buffer);
  cairo_surface_t* own = DecodeImage(bytes);
  ASSERT_NE(own, nullptr);
  Frames pixbuf;
  ASSERT_TRUE(DecodeAnimationWithPixbuf(bytes, &pixbuf.list));
  EXPECT_EQ(Difference(own, pixbuf.list[0].surface), "");
  cairo_surface_destroy(own);
}

// A header promising gigabytes is refused by every path, the TGA (which the
// header check does not know) in gdk-pixbuf's size callback.
TEST(ImageDecoderTest, PictureBombsAreRefusedBeforeAnyPixelIsAllocated) {
  for (const auto& [name, bytes] : ::testing_util::PictureBombs()) {
    SCOPED_TRACE(name);
    cairo_surface_t* still = DecodeImage(bytes);
    EXPECT_EQ(still, nullptr);
    if (still) cairo_surface_destroy(still);
    Frames frames;
    EXPECT_FALSE(DecodeAnimation(bytes, &frames.list));
    EXPECT_FALSE(DecodeAnimationWithPixbuf(bytes, &frames.list));
  }
}

}  // namespace
}  // namespace ui
