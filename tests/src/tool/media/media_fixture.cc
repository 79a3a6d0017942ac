/*
 * Builds throwaway inputs for tests and reads picture sizes back. A TempDir owns one folder for
 * its lifetime, and Join and WideJoin give paths inside it. The GIF is put together byte by byte
 * and handed to WriteText, while the PNG and the size check go through FreeImage.
 */
#include "tests/src/tool/media/media_fixture.h"

#include <FreeImage.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "kit/base/string_util.h"

namespace zettrapad::testing_util {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zp_media_XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable buffer; the added slash lets Join
  // simply append a name.
  path_ = std::string(mkdtemp(pattern.data())) + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::u16string TempDir::WideJoin(const std::string& name) const {
  return nbase::Utf8ToWide(Join(name));
}

void WriteTinyGif(const std::string& path, const std::vector<int>& delays) {
  std::string gif = "GIF89a";
  // The length is given because the bytes hold NULs, at which a plain C string would end.
  gif += std::string("\x01\x00\x01\x00\x81\x00\x00", 7);  // 1 x 1, four colours
  gif += std::string("\x00\x00\x00\xff\xff\xff\xff\x00\x00\x00\x00\xff", 12);
  // The pixel of each frame, LZW coded: frames differ from their neighbours so
  // that an optimiser cannot merge them.
  static const char* const kPixels[] = {"\x44", "\x4c", "\x54", "\x5c"};
  for (size_t i = 0; i < delays.size(); ++i) {
    const int delay = delays[i];
    gif += std::string("\x21\xf9\x04\x00", 4);  // graphic control
    // Low byte first: a delay of 300 (0x012c) is written as 2c 01.
    gif += static_cast<char>(delay & 0xff);
    gif += static_cast<char>((delay >> 8) & 0xff);
    gif += std::string("\x00\x00", 2);
    gif += std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    gif += std::string("\x02\x02", 2) + kPixels[i % 4] + std::string("\x01\x00", 2);
  }
  gif += '\x3b';
  WriteText(path, gif);
}

void WritePng(const std::string& path, int width, int height, unsigned char red) {
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
  RGBQUAD colour = {40, 90, red, 0};
  FreeImage_FillBackground(bitmap, &colour, 0);
  FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
  FreeImage_Unload(bitmap);
}

void WriteText(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

std::pair<int, int> ImageSize(const std::string& path) {
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) return {0, 0};
  FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), 0);
  if (!bitmap) return {0, 0};
  std::pair<int, int> size(FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap));
  FreeImage_Unload(bitmap);
  return size;
}

}  // namespace zettrapad::testing_util
