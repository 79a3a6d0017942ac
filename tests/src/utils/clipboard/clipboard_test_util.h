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

// A small PNG of |width| x |height| pixels, made with FreeImage.
std::string MakePng(int width, int height, uint8_t shade);

}  // namespace zettrapad::testing_util
