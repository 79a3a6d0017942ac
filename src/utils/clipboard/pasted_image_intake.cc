#include "src/utils/clipboard/pasted_image_intake.h"

#include <FreeImage.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/core/validation.h"
#include "src/tool/md5_digest.h"
#include "src/tool/media/image_file.h"
#include "src/tool/media/image_tool.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

// Longest full path the program makes for a new file.
constexpr size_t kMaxNewFilePath = 260;

// The whole of a regular file of at most |max_size| bytes. Opened without
// blocking, so a pipe or device put in its place is refused, not waited on.
bool ReadRegularFile(const std::string& path, int64_t max_size, std::string* bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= max_size;
  std::string read_bytes;
  char buffer[64 * 1024];
  while (ok) {
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0) ok = false;
    if (got <= 0) break;
    read_bytes.append(buffer, static_cast<size_t>(got));
    if (static_cast<int64_t>(read_bytes.size()) > max_size) ok = false;  // it grew meanwhile
  }
  close(fd);
  if (ok) *bytes = std::move(read_bytes);
  return ok;
}

// The accepted format of |bytes| when FreeImage can load them; -1 otherwise.
int LoadableImageFormat(const std::string& bytes) {
  FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size()));
  if (memory == nullptr) return -1;
  FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
  int result = -1;
  if (format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format) &&
      IsSupportedImageFormat(format)) {
    FIBITMAP* bitmap = FreeImage_LoadFromMemory(format, memory, 0);
    if (bitmap != nullptr) {
      result = format;
      FreeImage_Unload(bitmap);
    }
  }
  FreeImage_CloseMemory(memory);
  return result;
}

}  // namespace

bool PastedImageIntake::TakeFile(const std::u16string& source, std::u16string* shown_path) const {
  std::string bytes;
  if (source.empty() ||
      !ReadRegularFile(nbase::WideToUtf8(source), gAppConstants->max_upload_image_bytes, &bytes)) {
    return false;
  }
  return TakeBytes(bytes, shown_path);
}

bool PastedImageIntake::TakeBytes(const std::string& bytes, std::u16string* shown_path) const {
  if (bytes.empty() || static_cast<int64_t>(bytes.size()) > gAppConstants->max_upload_image_bytes) {
    return false;
  }
  const int format = LoadableImageFormat(bytes);
  std::u16string extension;
  if (format < 0 || !GetImageExtensionForFormat(format, &extension)) return false;
  const std::u16string digest = nbase::Utf8ToWide(Md5LowerHex(bytes));
  if (digest.empty()) return false;
  const std::u16string stored = image_folder_ + digest + extension;
  if (stored.size() > kMaxNewFilePath) return false;
  const std::string stored_utf8 = nbase::WideToUtf8(stored);
  // Equal bytes give equal names: a picture already stored is reused as it is.
  if (!nbase::FilePathIsExist(stored_utf8, false) &&
      !nbase::WriteFileAtomically(stored_utf8, bytes)) {
    return false;
  }
  const std::u16string thumbnail = image_folder_ + u"thumbnail_" + digest + extension;
  const std::string thumbnail_utf8 = nbase::WideToUtf8(thumbnail);
  if (!nbase::FilePathIsExist(thumbnail_utf8, false)) {
    RunImageTool(stored, thumbnail, gAppConstants->thumbnail_width, gAppConstants->thumbnail_height,
                 format == FIF_GIF, false);
  }
  if (nbase::FilePathIsExist(thumbnail_utf8, false)) {
    ThumbnailSourceMap::GetInstance().Set(thumbnail, stored);
    *shown_path = thumbnail;
  } else {
    *shown_path = stored;
  }
  return true;
}

}  // namespace zettrapad
