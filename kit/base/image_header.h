// What a picture's header declares, read before any decoder runs: a few bytes
// can promise a picture of gigabytes, and the decoders believe them. Every
// decoding path (the window kit's, FreeImage's, the clipboard's) asks this
// first.
//
// Thread: any.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nbase {

// The one bound on a picture's pixels (and on a GIF's screen and each frame).
inline constexpr uint64_t kMaxImagePixels = 100ull * 1000 * 1000;
// The bound on an animation's frames times its screen: past it a GIF shows
// its first picture only and an animated WebP (whose loader composes every
// frame at once) is refused. Every frame costs four bytes a pixel.
inline constexpr uint64_t kMaxAnimationPixels = 32ull << 20;
// What a pasted picture may take once decoded (frames times pixels times
// four), the image viewer's bound: past it the paste is refused.
inline constexpr uint64_t kMaxPastedImageBytes = 256ull << 20;

enum class ImageHeaderCheck {
  kFits,     // a known format whose every declared size is within the bound
  kRefused,  // a known format declaring too much, nothing, a cut header or
             // what the decoders cannot read
  kUnknown,  // none of GIF, PNG, JPEG, BMP, ICO, WebP
};

struct DeclaredImageSize {
  ImageHeaderCheck check = ImageHeaderCheck::kUnknown;
  // The picture's own size (a GIF's logical screen); 0 when not read.
  uint32_t width = 0;
  uint32_t height = 0;
  // The pictures of an animation (GIF images, WebP frames) as far as the
  // bytes reach; 1 for a still picture.
  uint32_t frames = 0;
  // A GIF image reaches past the screen: only a reader that clips may
  // decode it (gdk-pixbuf's overruns its canvas).
  bool frame_outside_screen = false;
  // Frames times pixels.
  uint64_t AnimationPixels() const { return uint64_t{frames} * width * height; }
};

// One image of a GIF as its descriptor and graphic control declare it.
struct GifImageHeader {
  uint32_t left = 0, top = 0, width = 0, height = 0;
  uint32_t delay_cs = 0;  // hundredths of a second
};

// Calls |visit| for every image of the GIF |bytes| from its blocks alone, as
// far as they reach, until it answers false. False when |bytes| is no GIF.
bool ForEachGifImage(std::string_view bytes,
                     const std::function<bool(const GifImageHeader&)>& visit);

// From the bytes a file starts with (a GIF's frames are checked as far as
// |bytes| reach).
DeclaredImageSize ReadDeclaredImageSize(std::string_view bytes);

// The same for the file at |path| (its first 64 MiB); kUnknown when it cannot
// be read.
DeclaredImageSize ReadDeclaredImageFileSize(const std::string& path);

// What |size| takes decoded: four bytes a pixel of every frame.
inline uint64_t DecodedImageBytes(const DeclaredImageSize& size) {
  return size.AnimationPixels() * 4;
}

// Whether a picture may be pasted (and handed to GTK's clipboard decoder,
// which reads every frame whole): a known format within the bounds, no GIF
// image past its screen, and at most kMaxPastedImageBytes decoded.
inline bool DeclaredImageMayPaste(const DeclaredImageSize& size) {
  return size.check == ImageHeaderCheck::kFits && !size.frame_outside_screen &&
         DecodedImageBytes(size) <= kMaxPastedImageBytes;
}

// Whether |size| was refused for what its header declares (its pixels past
// the bound), not for bytes the decoders cannot read.
inline bool DeclaredPastTheBound(const DeclaredImageSize& size) {
  return size.check == ImageHeaderCheck::kRefused && size.width > 0 && size.height > 0 &&
         uint64_t{size.width} * size.height > kMaxImagePixels;
}

// Whether a decoder may be given |bytes|: a known format that fits, or one
// this does not know, which the decoder's own size check must then bound.
inline bool DeclaredImageMayDecode(std::string_view bytes) {
  return ReadDeclaredImageSize(bytes).check != ImageHeaderCheck::kRefused;
}

}  // namespace nbase
