/*
 * Scans one folder of pictures at construction and answers from what it found there. The scan
 * fills a sorted name list, a set of content digests and a table of last-use times. MarkEmojiUsed
 * writes to that table and GetRecentEmojis ranks it, while IsEmojiFile compares digests and
 * ignores where a file lies. SetEmojiFolder has to run before the first GetInstance, which fixes
 * the folder for the shared instance.
 */
#include "src/tool/media/emoji_registry.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <utility>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/tool/media/image_file.h"

namespace zettrapad {
namespace {

constexpr std::u16string_view kThumbnailPrefix = u"thumbnail_";

// A static inside the function is built at first use, so it does not depend on the order in which
// globals are initialised.
std::u16string& DefaultFolder() {
  static std::u16string folder;
  return folder;
}

}  // namespace

EmojiRegistry& EmojiRegistry::GetInstance() {
  static EmojiRegistry instance(
      DefaultFolder().empty() ? nbase::Utf8ToWide(nbase::GetCurrentModuleDirectory() + "emoji/")
                              : DefaultFolder());
  return instance;
}

void EmojiRegistry::SetEmojiFolder(const std::u16string& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DefaultFolder() = folder;
}

EmojiRegistry::EmojiRegistry(const std::u16string& folder, NowSeconds now) : now_(std::move(now)) {
  if (!now_) now_ = [] { return static_cast<int64_t>(std::time(nullptr)); };
  std::map<std::u16string, std::u16string> images;
  ScanImageFolder(folder, &images);
  for (const auto& [name, path] : images) {
    file_names_.push_back(name);
    std::u16string digest;
    // A picture whose digest cannot be computed is still listed by name, but adds nothing for
    // IsEmojiFile to match.
    if (GetFileMd5Text(path, &digest)) digests_.insert(digest);
    // Zero stands for "not used yet", and GetRecentEmojis skips such entries.
    last_use_[name] = 0;
  }
  std::sort(file_names_.begin(), file_names_.end());
}

void EmojiRegistry::MarkEmojiUsed(const std::u16string& file_name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = last_use_.find(file_name);
  if (it != last_use_.end()) it->second = now_();
}

void EmojiRegistry::GetRecentEmojis(std::vector<std::u16string>* recent) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  recent->clear();
  std::vector<std::pair<int64_t, std::u16string>> used;
  for (const auto& [name, time] : last_use_) {
    if (time != 0) used.emplace_back(time, name);
  }
  std::sort(used.begin(), used.end(), [](const auto& a, const auto& b) {
    // Times are whole seconds and the map has no fixed order, so ties are settled by name to keep
    // the result stable.
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (size_t i = 0; i < used.size() && i < kRecentCount; ++i) recent->push_back(used[i].second);
}

bool EmojiRegistry::IsEmojiFile(const std::u16string& path) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!nbase::FilePathIsExist(nbase::WideToUtf8(path), false)) return false;
  const size_t slash = path.rfind(u'/');
  const size_t name_start = slash == std::u16string::npos ? 0 : slash + 1;
  std::u16string name = path.substr(name_start);
  std::u16string to_test = path;
  if (name.find(kThumbnailPrefix) != std::u16string::npos) {
    // Only the name part is changed: "/a/thumbnail_x.png" is tested as "/a/x.png".
    to_test = path.substr(0, name_start) + nbase::ReplaceAll(name, kThumbnailPrefix, u"");
  }
  std::u16string digest;
  if (!GetFileMd5Text(to_test, &digest)) return false;
  return digests_.count(digest) > 0;
}

}  // namespace zettrapad
