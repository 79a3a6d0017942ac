#include "src/module/thumbnail/thumbnail.h"

#include <FreeImage.h>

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
  const int format = DetectImageFormat(source);
  if (!IsSupportedImageFormat(format)) return -1;
  FIBITMAP* bitmap = FreeImage_Load(static_cast<FREE_IMAGE_FORMAT>(format), source.c_str(), 0);
  if (!bitmap) return -1;
  FreeImage_Unload(bitmap);
  return format;
}

}  // namespace

bool PostMakeThumbnail(const std::u16string& source_path, const std::u16string& thumbnail_path,
                       bool elliptical) {
  return nbase::PostTaskToThread(kThumbnailThreadNumber, [source_path, thumbnail_path, elliptical] {
    MakeThumbnail(source_path, thumbnail_path, elliptical);
  });
}

void MakeThumbnail(const std::u16string& source_path, const std::u16string& thumbnail_path,
                   bool elliptical) {
  if (nbase::FilePathIsExist(nbase::WideToUtf8(thumbnail_path), false)) return;
  const int format = ReadableSourceFormat(nbase::WideToUtf8(source_path));
  if (format < 0) return;
  const bool made = RunImageTool(source_path, thumbnail_path, gAppConstants->thumbnail_width,
                                 gAppConstants->thumbnail_height, format == FIF_GIF, elliptical);
  if (made) {
    ZLOG_PRO(u"生成缩略图成功，原图：{0}，缩略图：{1}") << source_path << thumbnail_path;
  } else {
    ZLOG_APP(u"生成缩略图失败，原图：{0}，缩略图：{1}") << source_path << thumbnail_path;
  }
}

}  // namespace zettrapad
