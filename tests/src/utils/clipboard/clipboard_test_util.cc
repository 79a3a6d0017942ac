/*
 * Supplies the clipboard tests with temporary folders and with pictures encoded in memory.
 * UseTestEmojiFolder joins the two: it writes one small PNG to a folder that lasts for the whole
 * process and points the emoji registry there.
 */
#include "tests/src/utils/clipboard/clipboard_test_util.h"

#include <FreeImage.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "kit/base/string_util.h"
#include "src/tool/media/emoji_registry.h"

namespace zettrapad::testing_util {

namespace fs = std::filesystem;

TempImageFolder::TempImageFolder() {
  std::string pattern = (fs::temp_directory_path() / "zp_clip_XXXXXX").string();
  // mkdtemp replaces the X's in place, so |pattern| holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) abort();
  path_ = pattern + "/";
}

TempImageFolder::~TempImageFolder() {
  // With an error code remove_all reports failure without throwing from the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::u16string TempImageFolder::wide_path() const { return nbase::Utf8ToWide(path_); }

std::string TempImageFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::string full = path_ + name;
  // The unnamed stream closes at the end of this statement, so the file is complete when its path
  // is returned.
  std::ofstream(full, std::ios::binary) << bytes;
  return full;
}

int TempImageFolder::CountFiles() const {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path_)) ++count;
  return count;
}

std::string MakeImage(int width, int height, uint8_t shade, int freeimage_format) {
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
  RGBQUAD colour = {shade, static_cast<BYTE>(255 - shade), 40, 0};
  FreeImage_FillBackground(bitmap, &colour);
  FIMEMORY* memory = FreeImage_OpenMemory();
  FreeImage_SaveToMemory(static_cast<FREE_IMAGE_FORMAT>(freeimage_format), bitmap, memory);
  BYTE* data = nullptr;
  DWORD size = 0;
  FreeImage_AcquireMemory(memory, &data, &size);
  // Copied now, because |data| belongs to the memory stream closed next.
  std::string png(reinterpret_cast<const char*>(data), size);
  FreeImage_CloseMemory(memory);
  FreeImage_Unload(bitmap);
  return png;
}

std::string UseTestEmojiFolder() {
  static const TempImageFolder folder;
  static const std::string emoji = [] {
    const std::string path = folder.Write("emoji_24_24_001.png", MakePng(4, 4, 7));
    EmojiRegistry::SetEmojiFolder(folder.wide_path());
    return path;
  }();
  return emoji;
}

}  // namespace zettrapad::testing_util
