// The declared sizes of picture headers: what fits, what is refused before a
// decoder sees it, and what is no picture this knows.
#include "kit/base/image_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/picture_bombs.h"

namespace nbase {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}
std::string Le16(uint32_t v) { return Bytes({int(v & 255), int(v >> 8 & 255)}); }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Be16(uint32_t v) { return Bytes({int(v >> 8 & 255), int(v & 255)}); }
std::string Be32(uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

std::string Png(uint32_t w, uint32_t h) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) +
         Bytes({8, 6, 0, 0, 0});
}
// A GIF screen and its frames (left, top, width, height).
std::string Gif(uint32_t w, uint32_t h, std::initializer_list<std::array<uint32_t, 4>> frames) {
  std::string gif = "GIF89a" + Le16(w) + Le16(h) + Bytes({0, 0, 0});
  for (const auto& f : frames) {
    gif +=
        "\x2C" + Le16(f[0]) + Le16(f[1]) + Le16(f[2]) + Le16(f[3]) + Bytes({0, 2, 2, 0x44, 1, 0});
  }
  return gif + ";";
}
std::string Jpeg(uint32_t w, uint32_t h) {
  // An APP0 segment first: the frame header is looked for past it.
  return Bytes({0xFF, 0xD8, 0xFF, 0xE0}) + Be16(6) + "JFIF" + Bytes({0xFF, 0xC0}) + Be16(11) +
         Bytes({8}) + Be16(h) + Be16(w) + Bytes({1, 1, 0x11, 0});
}
std::string Bmp(int32_t w, int32_t h, uint32_t bits = 24, uint32_t compression = 0) {
  return "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(40) + Le32(static_cast<uint32_t>(w)) +
         Le32(static_cast<uint32_t>(h)) + Le16(1) + Le16(bits) + Le32(compression);
}
std::string WebPLossy(uint32_t w, uint32_t h) {
  return "RIFF" + Le32(30) + "WEBPVP8 " + Le32(10) + Bytes({0, 0, 0, 0x9D, 0x01, 0x2A}) + Le16(w) +
         Le16(h);
}
std::string WebPLossless(uint32_t w, uint32_t h) {
  const uint32_t bits = (w - 1) | (h - 1) << 14;
  return "RIFF" + Le32(30) + "WEBPVP8L" + Le32(5) + Bytes({0x2F}) + Le32(bits);
}
std::string WebPExtended(uint32_t w, uint32_t h) {
  return "RIFF" + Le32(30) + "WEBPVP8X" + Le32(10) + Le32(0) + Le16((w - 1) & 0xFFFF) +
         Bytes({int((w - 1) >> 16)}) + Le16((h - 1) & 0xFFFF) + Bytes({int((h - 1) >> 16)});
}
std::string Ico(const std::string& image) {
  return Bytes({0, 0, 1, 0}) + Le16(1) + Bytes({16, 16, 0, 0}) + Le16(1) + Le16(32) +
         Le32(static_cast<uint32_t>(image.size())) + Le32(22) + image;
}
// A 32-bit icon bitmap with its pixel rows, |cut| bytes short of them.
std::string IconDib(int32_t w, int32_t h, size_t cut = 0) {
  const std::string header = Le32(40) + Le32(static_cast<uint32_t>(w)) +
                             Le32(static_cast<uint32_t>(h)) + Le16(1) + Le16(32) +
                             std::string(24, '\0');
  return header + std::string(static_cast<size_t>(w) * (h / 2) * 4 - cut, '\x55');
}

TEST(ImageHeaderTest, DeclaredSizesAreReadAndBoundedBeforeAnyDecoder) {
  using C = ImageHeaderCheck;
  struct Case {
    const char* name;
    std::string bytes;
    C check;
    uint32_t width, height;
  } cases[] = {
      {"png", Png(300, 150), C::kFits, 300, 150},
      {"png 60000x60000", Png(60000, 60000), C::kRefused, 60000, 60000},
      {"png without IHDR", std::string("\x89PNG\r\n\x1a\n", 8), C::kRefused, 0, 0},
      {"png of no pixels", Png(0, 10), C::kRefused, 0, 10},
      {"gif", Gif(20, 10, {{0, 0, 20, 10}, {5, 5, 10, 5}}), C::kFits, 20, 10},
      {"gif screen 65535x65535", Gif(65535, 65535, {{0, 0, 1, 1}}), C::kRefused, 65535, 65535},
      {"gif frame past the bound", Gif(1, 1, {{0, 0, 1, 1}, {60000, 60000, 1000, 1000}}),
       C::kRefused, 0, 0},
      {"gif frame outside its screen", Gif(20, 20, {{168, 0, 8, 8}}), C::kFits, 20, 20},
      {"jpeg", Jpeg(640, 480), C::kFits, 640, 480},
      {"jpeg 65535x65535", Jpeg(65535, 65535), C::kRefused, 65535, 65535},
      {"jpeg without a frame", Bytes({0xFF, 0xD8, 0xFF, 0xD9}), C::kRefused, 0, 0},
      {"bmp top-down", Bmp(100, -50), C::kFits, 100, 50},
      {"bmp 2^31 wide", Bmp(0x7FFFFFFF, 2), C::kRefused, 0x7FFFFFFF, 2},
      {"bmp of run-length 8 bits", Bmp(10, 10, 8, 1), C::kFits, 10, 10},
      {"bmp of 48 bits", Bmp(10, 10, 48), C::kRefused, 0, 0},
      {"bmp of run-length 24 bits", Bmp(10, 10, 24, 1), C::kRefused, 0, 0},
      {"bmp of a jpeg inside", Bmp(10, 10, 24, 4), C::kRefused, 0, 0},
      {"webp lossy", WebPLossy(64, 32), C::kFits, 64, 32},
      {"webp lossless 16384x16384", WebPLossless(16384, 16384), C::kRefused, 16384, 16384},
      {"webp extended", WebPExtended(1000, 1000), C::kFits, 1000, 1000},
      {"webp extended 2^24 wide", WebPExtended(1 << 24, 100), C::kRefused, 1 << 24, 100},
      {"icon of a bitmap", Ico(IconDib(32, 64)), C::kFits, 32, 32},
      {"icon of a bitmap short of its pixels", Ico(IconDib(32, 64, 1)), C::kRefused, 0, 0},
      {"icon of a huge png", Ico(Png(50000, 50000)), C::kRefused, 0, 0},
      {"tga", Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2, 0x56, 0x50}), C::kUnknown, 0, 0},
      {"nothing", "", C::kUnknown, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeclaredImageSize size = ReadDeclaredImageSize(c.bytes);
    EXPECT_EQ(size.check, c.check);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    // Every cut of a header is read without reading past it.
    for (size_t n = 0; n < c.bytes.size(); ++n) ReadDeclaredImageSize(c.bytes.substr(0, n));
  }
}

// The chunks of a PNG file from its signature on, each (type, data).
std::vector<std::pair<std::string, std::string>> PngChunks(const std::string& png) {
  std::vector<std::pair<std::string, std::string>> chunks;
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length =
        static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
        static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
    chunks.emplace_back(png.substr(at + 4, 4), png.substr(at + 8, length));
    at += 12 + length;
  }
  return chunks;
}

// |png| with its image data replaced by |data| (unless empty), in IDAT
// chunks of |size| bytes (0: one).
std::string PngRewritten(const std::string& png, size_t size, std::string data = {}) {
  std::string out = png.substr(0, 8);
  for (auto [type, bytes] : PngChunks(png)) {
    if (type != "IDAT") {
      out += ::testing_util::PngChunk(type, bytes);
      continue;
    }
    if (!data.empty()) bytes = data;
    const size_t step = size > 0 ? size : bytes.size();
    for (size_t at = 0; at < bytes.size(); at += step) {
      out += ::testing_util::PngChunk("IDAT", bytes.substr(at, step));
    }
  }
  return out;
}

// A zlib stream of |count| zero bytes in stored blocks.
std::string ZlibStored(uint32_t count) {
  std::string stored("\x78\x01", 2);
  for (uint32_t left = count; left > 0;) {
    const uint32_t n = std::min<uint32_t>(left, 65535);
    left -= n;
    stored += Bytes({left == 0 ? 1 : 0}) + Le16(n) + Le16(~n & 0xFFFF) + std::string(n, '\0');
  }
  return stored + Be32((count % 65521) << 16 | 1);
}

// A PNG's image data may hold what its rows take to write, a little more
// when stored or of fixed codes, and no more: the decoders inflate every
// byte of it, and a megabyte inflates to a gigabyte whatever the rows need.
TEST(ImageHeaderTest, APngWhoseDataHoldsFarMoreThanItsRowsIsRefused) {
  using ::testing_util::PngInflatingTo;
  const std::string bomb = PngInflatingTo(8, 8, 0, 16u << 20);
  const uint32_t rows = 300 * (1 + 300 * 4);
  const std::string stored = PngRewritten(PngInflatingTo(300, 300, 6, rows), 0, ZlibStored(rows));
  const struct {
    const char* name;
    std::string bytes;
    ImageHeaderCheck check;
  } cases[] = {
      {"8x8 inflating to 16 MiB", bomb, ImageHeaderCheck::kRefused},
      {"its first 64 KiB", bomb.substr(0, 64 << 10), ImageHeaderCheck::kRefused},
      {"its data in chunks of 1000 bytes", PngRewritten(bomb, 1000), ImageHeaderCheck::kRefused},
      {"an icon of it", Ico(bomb), ImageHeaderCheck::kRefused},
      // 64x64 RGBA rows take 16,448 bytes, their data may hold 24,656; zeros
      // of fixed codes take 13 bits for 258.
      {"64x64 rgba of 26 KB of data", PngInflatingTo(64, 64, 6, 4u << 20),
       ImageHeaderCheck::kRefused},
      {"64x64 rgba of 23 KB of data", PngInflatingTo(64, 64, 6, 3600000), ImageHeaderCheck::kFits},
      {"10000x10000 of one-bit grey", ::testing_util::PngOfZeros(10000, 10000),
       ImageHeaderCheck::kFits},
      {"interlaced", ::testing_util::PngOfZeros(3000, 2000, true), ImageHeaderCheck::kFits},
      {"stored", stored, ImageHeaderCheck::kFits},
      {"stored in chunks of 100 bytes", PngRewritten(stored, 100), ImageHeaderCheck::kFits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadDeclaredImageSize(c.bytes).check, c.check);
  }
}

// A 16x16 icon bitmap of |header| header bytes at |bits| bits, its palette
// declaring |colours|, with room for all it declares.
std::string IconDibOf(uint32_t bits, uint32_t colours, uint32_t header = 40, int32_t h = 32) {
  std::string dib = Le32(header) + Le32(16) + Le32(static_cast<uint32_t>(h)) + Le16(1) +
                    Le16(bits) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(colours) + Le32(0);
  dib.resize(std::max<size_t>(dib.size(), header), '\0');
  return dib + std::string(size_t{colours} * 4 + 16 * 16 * 4 * 2, '\x55');
}

// The fields the check reads are bounded as the loaders need them: FreeImage's
// icon loader corrupts its heap on a negative height, which the check once
// turned positive.
TEST(ImageHeaderTest, IconAndBitmapFieldsTheLoadersCannotReadAreRefused) {
  for (const auto& [name, bytes] : ::testing_util::NegativeHeightIcons()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadDeclaredImageSize(bytes).check, ImageHeaderCheck::kRefused);
  }
  using C = ImageHeaderCheck;
  const std::pair<const char*, std::pair<std::string, C>> cases[] = {
      {"icon of a positive height", {::testing_util::IcoOfDibHeight(32, 32), C::kFits}},
      {"icon of height 0", {::testing_util::IcoOfDibHeight(32, 0), C::kRefused}},
      {"icon of 8 bits and 256 colours", {Ico(IconDibOf(8, 256)), C::kFits}},
      {"icon of 8 bits and 257 colours", {Ico(IconDibOf(8, 257)), C::kRefused}},
      {"icon of 1 bit and 3 colours", {Ico(IconDibOf(1, 3)), C::kRefused}},
      {"icon of 24 bits and 2^31 colours",
       {Ico(IconDibOf(24, 0).replace(32, 4, Le32(0x80000000u))), C::kRefused}},
      {"icon of a 124-byte header", {Ico(IconDibOf(32, 0, 124)), C::kFits}},
      {"icon of a 41-byte header", {Ico(IconDibOf(32, 0, 41)), C::kRefused}},
      {"icon of a 2^31-byte header",
       {Ico(Le32(0x80000000u) + IconDibOf(32, 0).substr(4)), C::kRefused}},
      {"icon header past its entry", {Ico(IconDibOf(32, 0, 40).substr(0, 30)), C::kRefused}},
      {"bmp of a 200-byte header",
       {"BM" + Le32(0) + Le32(0) + Le32(54) + Le32(200) + Le32(1) + Le32(1) + Le16(1) + Le16(24) +
            Le32(0),
        C::kRefused}},
      {"bmp of 8 bits and 300 colours",
       {Bmp(10, 10, 8) + Le32(0) + Le32(0) + Le32(0) + Le32(300), C::kRefused}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadDeclaredImageSize(c.first).check, c.second);
  }
}

// What FreeImage's loaders cannot survive, and animations whose frames
// times screen pass the bound, are refused; the bounded pictures fit with
// their frames counted.
TEST(ImageHeaderTest, CrashFilesAreRefusedAndAnimationsCountTheirFrames) {
  for (const auto& [name, bytes] : ::testing_util::PictureBombs()) {
    SCOPED_TRACE(name);
    EXPECT_NE(ReadDeclaredImageSize(bytes).check, ImageHeaderCheck::kFits);
  }
  struct Case {
    std::string bytes;
    uint32_t frames;
    bool outside;
  };
  const std::pair<const char*, Case> cases[] = {
      {"gif frame outside its screen", {::testing_util::GifFrameOutsideScreen(), 1, true}},
      {"gif of 1000 frames", {::testing_util::GifManyFramesOnHugeScreen(), 1000, false}},
      {"gif of 4 frames", {::testing_util::GifAnimationOf(10000, 10000, 4), 4, false}},
      {"still jpeg", {Jpeg(640, 480), 1, false}},
      {"webp of 3 frames", {::testing_util::WebPAnimationOf(100, 100, 3), 3, false}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    const DeclaredImageSize size = ReadDeclaredImageSize(c.bytes);
    EXPECT_EQ(size.check, ImageHeaderCheck::kFits);
    EXPECT_EQ(size.frames, c.frames);
    EXPECT_EQ(size.frame_outside_screen, c.outside);
    EXPECT_EQ(DeclaredImageMayPaste(size),
              !c.outside && DecodedImageBytes(size) <= kMaxPastedImageBytes);
  }
  const std::string jpeg = Jpeg(640, 480);
  EXPECT_FALSE(DeclaredImageMayPaste(
      ReadDeclaredImageSize(::testing_util::GifAnimationOf(10000, 10000, 1))));
  EXPECT_TRUE(DeclaredImageMayPaste(ReadDeclaredImageSize(jpeg)));
}

}  // namespace
}  // namespace nbase
