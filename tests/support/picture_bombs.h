// Pictures of a few bytes whose headers promise gigabytes: the cases the
// decoders must refuse before they allocate. Each is a whole file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_util {

inline std::string Be32Of(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 255),
          static_cast<char>(v >> 8 & 255), static_cast<char>(v & 255)};
}

// A 35-byte GIF whose logical screen is 65535x65535, with one 1x1 frame.
inline std::string GifScreenBomb() {
  return std::string("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00", 13) +
         std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10) +
         std::string("\x02\x02\x44\x01\x00\x3B", 6);
}

// A PNG whose IHDR declares |width| x |height|, with a scrap of data.
inline std::string PngHeaderBomb(uint32_t width = 60000, uint32_t height = 60000) {
  return std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0DIHDR", 16) + Be32Of(width) +
         Be32Of(height) + std::string("\x08\x06\x00\x00\x00\x00\x00\x00\x00", 9) +
         std::string("\x00\x00\x00\x0AIDAT\x78\x9C\x63\x00\x01\x00\x00\x05\x00\x01", 18) +
         std::string("\x00\x00\x00\x00\x00\x00\x00\x00IEND\xAE\x42\x60\x82", 16);
}

// A JPEG whose frame header declares 65535x65535.
inline std::string JpegFrameBomb() {
  return std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\xFF\xFF\xFF\xFF\x01\x01\x11\x00", 15) +
         std::string("\xFF\xD9", 2);
}

// A BMP of 40000x40000 at 32 bits.
inline std::string BmpHeaderBomb() {
  std::string bmp("BM\x00\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 18);
  bmp += std::string("\x40\x9C\x00\x00\x40\x9C\x00\x00\x01\x00\x20\x00", 12);
  return bmp + std::string(24, '\0');
}

// A lossless WebP declaring 16384x16384.
inline std::string WebPHeaderBomb() {
  return std::string("RIFF\x1A\x00\x00\x00WEBPVP8L\x0D\x00\x00\x00\x2F\xFF\xFF\xFF\x0F", 25) +
         std::string(8, '\0');
}

// An icon whose one image is a PNG of 50000x50000.
inline std::string IcoBomb() {
  const std::string png = PngHeaderBomb(50000, 50000);
  std::string ico("\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x01\x00\x20\x00", 14);
  const uint32_t size = static_cast<uint32_t>(png.size());
  ico += {static_cast<char>(size & 255), static_cast<char>(size >> 8 & 255), 0, 0};
  ico += std::string("\x16\x00\x00\x00", 4);
  return ico + png;
}

// 39 bytes that FreeImage's TGA reader takes for 61952x20566.
inline std::string TgaBomb() {
  std::string tga("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF2\x56\x50\x20\x00", 18);
  return tga + std::string(21, '\x7F');
}

// Every bomb with its name.
inline std::vector<std::pair<const char*, std::string>> PictureBombs() {
  return {{"gif screen", GifScreenBomb()}, {"png header", PngHeaderBomb()},
          {"jpeg frame", JpegFrameBomb()}, {"bmp header", BmpHeaderBomb()},
          {"webp header", WebPHeaderBomb()}, {"ico of a huge png", IcoBomb()},
          {"tga", TgaBomb()}};
}

}  // namespace testing_util
