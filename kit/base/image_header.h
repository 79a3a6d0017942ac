// What a picture's header declares, read before any decoder runs: a few bytes
// can promise a picture of gigabytes, and the decoders believe them. Every
// decoding path (the window kit's, FreeImage's, the clipboard's) asks this
// first.
//
// Thread: any.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nbase {

// The one bound on a picture's pixels (and on a GIF's screen and each frame).
inline constexpr uint64_t kMaxImagePixels = 100ull * 1000 * 1000;

enum class ImageHeaderCheck {
  kFits,     // a known format whose every declared size is within the bound
  kRefused,  // a known format declaring too much, nothing or a cut header
  kUnknown,  // none of GIF, PNG, JPEG, BMP, ICO, WebP
};

struct DeclaredImageSize {
  ImageHeaderCheck check = ImageHeaderCheck::kUnknown;
  // The picture's own size (a GIF's logical screen); 0 when not read.
  uint32_t width = 0;
  uint32_t height = 0;
};

// From the bytes a file starts with (a GIF's frames are checked as far as
// |bytes| reach).
DeclaredImageSize ReadDeclaredImageSize(std::string_view bytes);

// The same for the file at |path| (its first 64 MiB); kUnknown when it cannot
// be read.
DeclaredImageSize ReadDeclaredImageFileSize(const std::string& path);

// Whether a decoder may be given |bytes|: a known format that fits, or one
// this does not know, which the decoder's own size check must then bound.
inline bool DeclaredImageMayDecode(std::string_view bytes) {
  return ReadDeclaredImageSize(bytes).check != ImageHeaderCheck::kRefused;
}

}  // namespace nbase
