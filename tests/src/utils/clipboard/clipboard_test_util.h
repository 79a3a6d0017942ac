// Shared pieces of the clipboard tests: a temporary account image folder and
// an element shaped like the rich edit's.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad::testing_util {

// A fresh folder, removed with everything in it when destroyed.
class TempImageFolder {
 public:
  TempImageFolder();
  ~TempImageFolder();
  // The folder's path with a trailing '/'.
  const std::string& path() const { return path_; }
  std::u16string wide_path() const;
  // Writes |bytes| to the folder under |name|; answers the full path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // Number of entries in the folder.
  int CountFiles() const;

 private:
  std::string path_;
};

// The fields of a rich-edit element that copying reads.
struct FakeRichEditElement {
  int32_t kind = 5;
  std::u16string text;
  uint32_t effects = 0;
  uint32_t text_color = 0;
  uint32_t back_color = 0;
  int32_t height = 0;
  std::u16string image_file;
};

// Points the emoji registry at a folder holding one emoji, the bytes of
// MakePng(4, 4, 7), before its first use; answers that emoji's path.
std::string UseTestEmojiFolder();

// A picture of |width| x |height| pixels in a FreeImage format (PNG: 13).
std::string MakeImage(int width, int height, uint8_t shade, int freeimage_format);
inline std::string MakePng(int width, int height, uint8_t shade) {
  return MakeImage(width, height, shade, 13);
}

}  // namespace zettrapad::testing_util
