// Decodes skin pictures into cairo image surfaces: PNG through cairo, every
// other format gdk-pixbuf reads (JPEG, GIF's first frame, BMP, ICO...)
// through gdk-pixbuf.
//
// Thread: any. Failure: nullptr.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace ui {

// A new ARGB32 surface owned by the caller, or nullptr.
cairo_surface_t* DecodeImage(const std::string& bytes);

// One picture of an animation and how long it shows; the surface is owned by
// whoever holds the frame list.
struct AnimationFrame {
  cairo_surface_t* surface = nullptr;
  int delay_ms = 0;  // -1: the last picture, shown for good
};

// Every frame of one round of an animated picture (GIF), in order, composed
// as they show; a still picture gives one frame with delay -1. False when the
// bytes are not a picture.
bool DecodeAnimation(const std::string& bytes, std::vector<AnimationFrame>* frames);
// The same through gdk-pixbuf alone, which DecodeAnimation falls back on for
// a GIF its own reader does not take.
bool DecodeAnimationWithPixbuf(const std::string& bytes, std::vector<AnimationFrame>* frames);

}  // namespace ui
