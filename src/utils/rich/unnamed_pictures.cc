/*
 * Collects candidate files by digest when constructed, marks digests as named while texts are
 * read, and finally deletes the files of the unmarked ones. Both the listing and the deletion go
 * through one age and type check, so doubtful files stay. Every text has to be read before the
 * removal, since a digest not yet met counts as unnamed.
 */
#include "src/utils/rich/unnamed_pictures.h"

#include <string>
#include <system_error>

#include "kit/base/log.h"
#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

constexpr size_t kDigestLength = 32;
constexpr std::string_view kThumbnailPrefix = "thumbnail_";

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

char LowerHex(char c) {
  if (c >= 'A' && c <= 'F') return static_cast<char>(c - 'A' + 'a');
  return IsHex(c) ? c : '\0';
}

// The digest of a name the store writes, or empty: 32 lower-case hex
// digits, then a short extension of letters and digits.
std::string DigestOfStoredName(std::string_view name) {
  // A picture and its thumbnail give the same digest, so one mention keeps both.
  if (name.starts_with(kThumbnailPrefix)) name.remove_prefix(kThumbnailPrefix.size());
  // The bounds leave a dot and one to five characters: 32 digits and ".jpg" make 36, within 34 to
  // 38.
  if (name.size() < kDigestLength + 2 || name.size() > kDigestLength + 6) return {};
  if (name[kDigestLength] != '.') return {};
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (i < kDigestLength
            ? !IsHex(c)
            : i > kDigestLength &&
                  !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return {};
    }
  }
  return std::string(name.substr(0, kDigestLength));
}

bool IsOldRegularFile(const std::filesystem::path& path, std::filesystem::file_time_type before) {
  std::error_code ec;
  // The link itself is examined, not its target, so a symbolic link is never a candidate. Any
  // error also answers false, which keeps the file.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, ec);
  return !ec && written < before;
}

}  // namespace

UnnamedPictureSweep::UnnamedPictureSweep(const std::u16string& image_folder,
                                         std::filesystem::file_time_type before, size_t max_digests)
    : before_(before), image_folder_(image_folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(nbase::WideToUtf8(image_folder)), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string digest = DigestOfStoredName(it->path().filename().string());
    if (digest.empty() || !IsOldRegularFile(it->path(), before)) continue;
    // At the limit a new digest is passed over, but one already listed still gains its other
    // files.
    if (files_.size() >= max_digests && !files_.count(digest)) continue;
    files_[digest].push_back(it->path());
  }
}

void UnnamedPictureSweep::Read(std::string_view text) {
  if (files_.empty()) return;
  // The run starts empty in each call, so a digest split between two calls is not found.
  std::string run;  // the hex digits read last, lower-cased
  for (const char c : text) {
    if (c == '\0') continue;
    const char hex = LowerHex(c);
    if (hex == '\0') {
      run.clear();
      continue;
    }
    run += hex;
    // Dropping the oldest digit slides a 32-digit window, so a digest inside a longer hex run is
    // still matched.
    if (run.size() > kDigestLength) run.erase(0, 1);
    if (run.size() == kDigestLength && files_.count(run)) named_.insert(run);
  }
}

int UnnamedPictureSweep::RemoveUnnamed() {
  int removed = 0;
  for (const auto& [digest, paths] : files_) {
    if (named_.count(digest)) continue;
    for (const std::filesystem::path& path : paths) {
      // Written since it was listed (a store of the same picture): named again.
      if (!IsOldRegularFile(path, before_)) continue;
      std::error_code ec;
      // A file already gone gives false without an error: neither counted nor logged.
      if (std::filesystem::remove(path, ec) && !ec) {
        ++removed;
      } else if (ec) {
        ZLOG_WAR(u"无法移除无笔记引用的图片: {0}") << path.u16string();
      }
    }
  }
  if (removed > 0) ZLOG_APP(u"移除无笔记引用的图片文件{0}个: {1}") << removed << image_folder_;
  return removed;
}

}  // namespace zettrapad
