// Decodes skin pictures into cairo image surfaces: PNG through cairo, every
// other format gdk-pixbuf reads (JPEG, GIF's first frame, BMP, ICO...)
// through gdk-pixbuf.
//
// Thread: any. Failure: nullptr.
#pragma once

#include <cairo.h>

#include <string>

namespace ui {

// A new ARGB32 surface owned by the caller, or nullptr.
cairo_surface_t* DecodeImage(const std::string& bytes);

}  // namespace ui
