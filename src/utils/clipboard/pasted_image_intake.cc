#include "src/utils/clipboard/pasted_image_intake.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "kit/base/image_header.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"

namespace zettrapad {

ImageStoreResult PastedImageIntake::StoreFile(const std::u16string& source,
                                              StoredImage* out) const {
  // A pipe, device or folder named by another program is never opened: reading
  // one could block the reader or take in something that is no picture file.
  struct stat info;
  if (source.empty() || stat(nbase::WideToUtf8(source).c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode)) {
    return ImageStoreResult::kNotFound;
  }
  if (info.st_size > gAppConstants->max_upload_image_bytes) return ImageStoreResult::kTooLarge;
  const std::string path = nbase::WideToUtf8(source);
  const nbase::DeclaredImageSize declared = nbase::ReadDeclaredImageFileSize(path);
  if (!nbase::DeclaredImageMayPaste(declared)) {
    // Past a bound, declared or decoded: said as too large.
    const bool too_large =
        (declared.check == nbase::ImageHeaderCheck::kFits && !declared.frame_outside_screen) ||
        nbase::DeclaredPastTheBound(declared);
    ZLOG_WAR(u"粘贴的图片超出限制或无法识别，不存入: {0}，{1}x{2}")
        << source << declared.width << declared.height;
    return too_large ? ImageStoreResult::kTooLarge : ImageStoreResult::kUnreadable;
  }
  return StoreImageFile(source, image_folder_, out);
}

ImageStoreResult PastedImageIntake::StoreBytes(const std::string& bytes, StoredImage* out) const {
  if (bytes.empty()) return ImageStoreResult::kNotFound;
  if (static_cast<int64_t>(bytes.size()) > gAppConstants->max_upload_image_bytes) {
    return ImageStoreResult::kTooLarge;
  }
  std::error_code ec;
  std::string path = (std::filesystem::temp_directory_path(ec) / "zp_paste_XXXXXX").string();
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    ZLOG_ERR(u"无法建立粘贴图片的临时文件: {0}，错误码{1}") << path << errno;
    return ImageStoreResult::kCopyFailed;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool complete = close(fd) == 0 && written == bytes.size();
  const ImageStoreResult stored =
      complete ? StoreFile(nbase::Utf8ToWide(path), out) : ImageStoreResult::kCopyFailed;
  unlink(path.c_str());  // the picture is stored under its digest; the bytes' file goes
  return stored;
}

namespace {

// A picture stored off the UI thread's call, made known as its thumbnail's.
bool Mapped(ImageStoreResult stored, const StoredImage& image, std::u16string* shown_path) {
  if (stored != ImageStoreResult::kStored) return false;
  MapStoredImage(image);
  *shown_path = image.shown;
  return true;
}

}  // namespace

bool PastedImageIntake::TakeFile(const std::u16string& source, std::u16string* shown_path) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  StoredImage image;
  return Mapped(StoreFile(source, &image), image, shown_path);
}

bool PastedImageIntake::TakeBytes(const std::string& bytes, std::u16string* shown_path) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  StoredImage image;
  return Mapped(StoreBytes(bytes, &image), image, shown_path);
}

}  // namespace zettrapad
