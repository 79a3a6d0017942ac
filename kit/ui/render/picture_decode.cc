#include "kit/ui/render/picture_decode.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <utility>

#include "kit/base/file_util.h"
#include "kit/base/image_header.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/render/image_decoder.h"

namespace ui {
namespace {

std::atomic<int> g_picture_thread{-1};

// Enough for the size fields of every format the header check reads, short
// of a JPEG whose metadata comes first (which then counts as large).
constexpr std::streamsize kHeaderBytes = 64 << 10;

}  // namespace

void SetPictureDecodeThread(int thread_number) { g_picture_thread = thread_number; }

int PictureDecodeThread() { return g_picture_thread; }

bool DecodesInPlace(const std::string& path) {
  if (g_picture_thread < 0) return true;
  const int64_t size = nbase::GetFileSize(path);
  if (size < 0) return true;  // nothing to read: fails at once
  if (size > kMaxInPlaceDecodeBytes) return false;
  std::ifstream file(path, std::ios::binary);
  std::string head(static_cast<size_t>(std::min<int64_t>(size, kHeaderBytes)), '\0');
  if (!file.read(head.data(), static_cast<std::streamsize>(head.size()))) return true;
  const nbase::DeclaredImageSize declared = nbase::ReadDeclaredImageSize(head);
  // A refused or unknown header decodes to nothing at once.
  if (declared.check != nbase::ImageHeaderCheck::kFits) return true;
  return uint64_t{declared.width} * declared.height <= kMaxInPlaceDecodePixels;
}

cairo_surface_t* DecodeImageFile(const std::u16string& path) {
  std::string bytes;
  if (!nbase::ReadFileToString(nbase::WideToUtf8(path), &bytes)) return nullptr;
  return DecodeImage(bytes);
}

bool DecodeOnPictureThread(const std::u16string& path, FileDecoder decode,
                           DecodedPictureCallback done) {
  if (decode == nullptr) return false;
  return RunOnPictureThread<std::shared_ptr<ImageData>>(
      [path, decode] {
        auto decoded = std::make_shared<ImageData>(nullptr, 100);
        decoded->surface = decode(path);
        if (decoded->surface) return decoded;
        ZLOG_WAR("image cannot be decoded: {0}") << path;
        return std::shared_ptr<ImageData>();
      },
      std::move(done));
}

}  // namespace ui
