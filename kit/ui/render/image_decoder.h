// Decodes pictures into cairo image surfaces: GIF through a reader of its
// own (frames clipped to the screen), JPEG through libjpeg, PNG through cairo,
// every other format gdk-pixbuf reads (BMP, ICO, WebP...) through gdk-pixbuf.
// The header check (kit/base/image_header.h) runs first. A picture past
// kMaxShownPixels is never held whole: a GIF or PNG is sampled row by row, a
// JPEG scaled in its DCT (a progressive one whose coefficients pass libjpeg's
// memory bound is refused), a lossy WebP scaled by libwebp, every other
// format refused.
//
// Thread: any. Failure: nullptr.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// No window shows more pixels of one picture than a screen holds: larger
// pictures are decoded at every second (third...) pixel, and a surface stays
// within 64 MB.
inline constexpr uint64_t kMaxShownPixels = 16ull << 20;

// A new ARGB32 surface owned by the caller, or nullptr.
cairo_surface_t* DecodeImage(const std::string& bytes);

// The size the picture of |surface| declares: its own size unless it was
// decoded scaled down. False for no surface.
bool DecodedSourceSize(cairo_surface_t* surface, int* width, int* height);

// One picture of an animation and how long it shows; the surface is owned by
// whoever holds the frame list.
struct AnimationFrame {
  cairo_surface_t* surface = nullptr;
  int delay_ms = 0;  // -1: the last picture, shown for good
};

// The frames of one animated picture, shared through the kit's cache; the
// surfaces die with it.
struct AnimationData {
  explicit AnimationData(std::vector<AnimationFrame> decoded) : frames(std::move(decoded)) {}
  ~AnimationData() {
    for (AnimationFrame& frame : frames) cairo_surface_destroy(frame.surface);
  }
  AnimationData(const AnimationData&) = delete;
  AnimationData& operator=(const AnimationData&) = delete;
  // The pixel memory the frames hold.
  size_t bytes() const {
    size_t total = 0;
    for (const AnimationFrame& frame : frames) {
      total += static_cast<size_t>(cairo_image_surface_get_stride(frame.surface)) *
               cairo_image_surface_get_height(frame.surface);
    }
    return total;
  }
  std::vector<AnimationFrame> frames;
};

// Every frame of one round of an animated picture (GIF), in order, composed
// as they show; a still picture, or an animation whose frames times pixels
// pass nbase::kMaxAnimationPixels, gives one frame with delay -1. False when
// the bytes are not a picture.
bool DecodeAnimation(const std::string& bytes, std::vector<AnimationFrame>* frames);
// The same through gdk-pixbuf alone, which DecodeAnimation falls back on for
// a GIF its own reader does not take; never for a GIF gdk-pixbuf cannot
// survive (a frame outside the screen) or one past the bounds.
bool DecodeAnimationWithPixbuf(const std::string& bytes, std::vector<AnimationFrame>* frames);

}  // namespace ui
