// The pictures of an account's image folder that nothing names any more (a
// paste a kill cut short, a note deleted for good): listed, matched against
// every text that could name one, and removed once old.
//
// Thread: any but the UI thread (it reads the folder); one object, one thread
// at a time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zettrapad {

class UnnamedPictureSweep {
 public:
  // The stored pictures (<md5><ext>) and thumbnails (thumbnail_<md5><ext>)
  // of |image_folder|, regular files last written before |before|, of at
  // most |max_digests| digests (the rest wait for a later start).
  UnnamedPictureSweep(const std::u16string& image_folder, std::filesystem::file_time_type before,
                      size_t max_digests);

  bool empty() const { return files_.empty(); }
  // A digest found anywhere in |text| (in any case, bytes of 0 between its
  // characters as UTF-16 has them) is named: its files stay.
  void Read(std::string_view text);
  // Removes the files of the digests nothing named, each only while it is
  // still a regular file last written before |before|. How many it removed.
  int RemoveUnnamed();

 private:
  std::filesystem::file_time_type before_;
  std::u16string image_folder_;
  std::unordered_map<std::string, std::vector<std::filesystem::path>> files_;
  std::unordered_set<std::string> named_;
};

}  // namespace zettrapad
