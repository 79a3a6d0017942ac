// Files and folders the media tests build for themselves.
#pragma once

#include <string>
#include <vector>

namespace zettrapad::testing_util {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // With a trailing '/'.
  const std::string& path() const { return path_; }
  std::string Join(const std::string& name) const { return path_ + name; }
  std::u16string WideJoin(const std::string& name) const;

 private:
  std::string path_;
};

// A 1 x 1 animated GIF with one frame per delay (hundredths of a second).
void WriteTinyGif(const std::string& path, const std::vector<int>& delays);
// A solid PNG (optionally with an alpha channel) through FreeImage.
void WritePng(const std::string& path, int width, int height, unsigned char red = 200);
void WriteText(const std::string& path, const std::string& contents);
// Width and height of a picture file read through FreeImage; {0, 0} when unreadable.
std::pair<int, int> ImageSize(const std::string& path);

}  // namespace zettrapad::testing_util
