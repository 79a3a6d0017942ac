/*
 * Turns a picture into a thumbnail file in the background. A posted job first looks for an
 * existing thumbnail, then checks the source's size and format, and only then runs the image tool.
 * The tool writes to a temporary name, and a rename publishes the result. Failures end in a false
 * return or a log line.
 */
#include "src/module/thumbnail/thumbnail.h"

#include <FreeImage.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/tool/media/image_file.h"
#include "src/tool/media/image_tool.h"

namespace zettrapad {
namespace {

// The format of a source worth a thumbnail, or -1.
int ReadableSourceFormat(const std::string& source) {
  if (nbase::GetFileSize(source) <= 0) return -1;
  const int format = DetectLoadableImageFormat(source);
  return IsSupportedImageFormat(format) ? format : -1;
}

}  // namespace

bool RunImageToolIntoPlace(const std::u16string& source, const std::u16string& output,
                           int max_width, int max_height, bool is_gif, bool elliptical) {
  const std::string target = nbase::WideToUtf8(output);
  const size_t slash = target.rfind('/');
  const size_t dot = target.rfind('.');
  // The dot must lie beyond the first character of the file name: "/a/b.png" (slash 2, dot 4)
  // gives ".png", while "/a/.png" (dot 3) gives an empty extension, as does a dot in a directory
  // name.
  const std::string extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)
          ? target.substr(dot)
          : std::string();
  std::string temp = target + ".tmp-XXXXXX" + extension;
  const int fd = mkstemps(temp.data(), static_cast<int>(extension.size()));
  if (fd < 0) return false;
  // Only the reserved name is needed. mkstemps leaves an empty file there, so the size check below
  // also catches a tool that reports success but wrote nothing.
  close(fd);
  const bool made =
      RunImageTool(source, nbase::Utf8ToWide(temp), max_width, max_height, is_gif, elliptical) &&
      nbase::GetFileSize(temp) > 0 && rename(temp.c_str(), target.c_str()) == 0;
  if (!made) unlink(temp.c_str());
  return made;
}

bool PostMakeThumbnail(const std::u16string& source_path, const std::u16string& thumbnail_path,
                       bool elliptical) {
  // Captured by value, since the job can run after the caller's strings are gone.
  return nbase::PostTaskToThread(kThumbnailThreadNumber, [source_path, thumbnail_path, elliptical] {
    MakeThumbnail(source_path, thumbnail_path, elliptical);
  });
}

void MakeThumbnail(const std::u16string& source_path, const std::u16string& thumbnail_path,
                   bool elliptical) {
  if (nbase::FilePathIsExist(nbase::WideToUtf8(thumbnail_path), false)) return;
  const int format = ReadableSourceFormat(nbase::WideToUtf8(source_path));
  if (format < 0) return;
  const bool made =
      RunImageToolIntoPlace(source_path, thumbnail_path, gAppConstants->thumbnail_width,
                            gAppConstants->thumbnail_height, format == FIF_GIF, elliptical);
  if (made) {
    ZLOG_PRO(u"生成缩略图成功，原图：{0}，缩略图：{1}") << source_path << thumbnail_path;
  } else {
    ZLOG_APP(u"生成缩略图失败，原图：{0}，缩略图：{1}") << source_path << thumbnail_path;
  }
}

}  // namespace zettrapad
