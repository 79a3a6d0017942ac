/*
 * Recognises picture files at two depths: by detecting the format from a file's content, and by
 * also having the picture check decode the file. The folder scan relies on detection alone and
 * keeps only the accepted formats, while the loadable-format functions decode as well but do not
 * apply that filter. Failures show as -1, false or a skipped entry.
 */
#include "src/tool/media/image_file.h"

#include <filesystem>

#include "kit/base/crypto_library.h"
#include "kit/base/string_util.h"
#include "src/tool/media/freeimage_library.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

}  // namespace

bool IsSupportedImageFormat(int freeimage_format) {
  switch (freeimage_format) {
    case FIF_BMP:
    case FIF_ICO:
    case FIF_JPEG:
    case FIF_PNG:
    case FIF_GIF:
    case FIF_WEBP:
      return true;
    default:
      return false;
  }
}

int DetectImageFormat(const std::string& path) {
  FREE_IMAGE_FORMAT format = freeimage::GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN || !freeimage::FIFSupportsReading(format)) return -1;
  return format;
}

int DetectLoadableImageFormat(const std::string& path) {
  // The result has one entry for each path, so front() exists for this one-element list.
  return DetectLoadableImageFormats({path}).front();
}

std::vector<int> DetectLoadableImageFormats(const std::vector<std::string>& paths) {
  std::vector<int> formats(paths.size(), -1);
  std::vector<std::string> checked;
  // where[k] is the index in paths of checked[k]. With a folder between two readable pictures,
  // checked has two entries and where is {0, 2}, so the second check is applied to formats[2].
  std::vector<size_t> where;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(paths[i]), ec)) continue;
    formats[i] = DetectImageFormat(paths[i]);
    if (formats[i] < 0) continue;
    checked.push_back(paths[i]);
    where.push_back(i);
  }
  const std::vector<freeimage::PictureCheck> checks = freeimage::CheckPictureFiles(checked);
  for (size_t i = 0; i < checks.size(); ++i) {
    const freeimage::PictureCheck& check = checks[i];
    int& format = formats[where[i]];
    // A decoded picture counts only if its format matches the detected one; a disagreement is
    // treated like a failed load.
    if (check.outcome != freeimage::PictureCheckOutcome::kRead || check.picture.format != format) {
      format = -1;
    }
  }
  return formats;
}

bool GetFileMd5Text(const std::u16string& path, std::u16string* md5_text) {
  std::string digest;
  if (!nbase::libcrypto::DigestFile(nbase::libcrypto::Digest::kMd5, nbase::WideToUtf8(path),
                                    &digest)) {
    return false;
  }
  *md5_text = nbase::Utf8ToWide(nbase::BinaryToHexString(digest));
  return true;
}

void ScanImageFolder(const std::u16string& folder,
                     std::map<std::u16string, std::u16string>* images) {
  std::string folder_utf8 = nbase::WideToUtf8(folder);
  if (folder_utf8.empty()) return;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder_utf8), ec);
  if (ec) return;
  const std::string prefix = folder_utf8.back() == '/' ? folder_utf8 : folder_utf8 + "/";
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    std::error_code entry_ec;
    // On failure file_size returns the largest value, not 0, so entry_ec has to be tested after
    // it.
    if (!it->is_regular_file(entry_ec) || it->file_size(entry_ec) == 0 || entry_ec) continue;
    const std::string name = it->path().filename().string();
    const std::string full_path = prefix + name;
    if (!IsSupportedImageFormat(DetectImageFormat(full_path))) continue;
    images->emplace(nbase::Utf8ToWide(name), nbase::Utf8ToWide(full_path));
  }
}

}  // namespace zettrapad
