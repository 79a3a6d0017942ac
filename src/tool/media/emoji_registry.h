// The catalogue of the program's emoji pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zettrapad {

// The emoji files of the program's emoji folder: their names, their content
// digests (so that a copy of an emoji anywhere is still known as one) and when
// each was last picked in this run. Built once from what the folder holds at
// the first GetInstance and never rebuilt; a missing folder gives an empty
// registry. UI thread only; no lock.
class EmojiRegistry {
 public:
  // Seconds since 1970-01-01 UTC.
  using NowSeconds = std::function<int64_t()>;

  // Most recent emoji GetRecentEmojis gives.
  static constexpr size_t kRecentCount = 7;

  static EmojiRegistry& GetInstance();
  // The folder GetInstance builds from, with a trailing '/'. Call before its
  // first use; without it the folder is "emoji/" beside the program.
  static void SetEmojiFolder(const std::u16string& folder);

  explicit EmojiRegistry(const std::u16string& folder, NowSeconds now = {});
  EmojiRegistry(const EmojiRegistry&) = delete;
  EmojiRegistry& operator=(const EmojiRegistry&) = delete;

  // File names without folder, sorted by UTF-16 code units.
  const std::vector<std::u16string>& GetEmojiFileNames() const { return file_names_; }
  // Stamps |file_name| with the current time; unknown names are ignored.
  void MarkEmojiUsed(const std::u16string& file_name);
  // The used emoji, most recent first, at most kRecentCount.
  void GetRecentEmojis(std::vector<std::u16string>* recent) const;
  // True when |path|, or for a "thumbnail_" file the picture beside it that the
  // thumbnail was made from, has the bytes of one of the emoji files.
  bool IsEmojiFile(const std::u16string& path) const;

 private:
  std::vector<std::u16string> file_names_;
  std::unordered_set<std::u16string> digests_;
  std::unordered_map<std::u16string, int64_t> last_use_;
  NowSeconds now_;
};

}  // namespace zettrapad
