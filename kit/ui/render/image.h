// Image descriptions and decoded pictures.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "kit/backend/geometry.h"

namespace ui {

// A decoded picture; the surface is owned and shared through the cache.
struct ImageData {
  ImageData(cairo_surface_t* s, int scale) : surface(s), loaded_scale(scale) {}
  ~ImageData() {
    if (surface) cairo_surface_destroy(surface);
  }
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  cairo_surface_t* surface;
  // The scale the picture was drawn for: 100 for a plain file, else the
  // percent of its "@150"-style suffix.
  int loaded_scale;
};

// The parsed form of an image attribute string:
//   file='a/b.png' corner='4,4,4,4' dest='0,0,16,16' source='0,0,8,8' fade='200'
// A string without any "name='" part is a plain file path.
struct ImageAttribute {
  std::u16string file;
  UiRect corner;  // nine-grid insets, in the picture's pixels at scale 100
  UiRect dest;    // where to draw inside the control, at scale 100
  bool has_dest = false;
  UiRect source;  // part of the picture, zero for all of it
  int fade = 255;

  static ImageAttribute Parse(const std::u16string& text);
};

// An image slot of a control: the string as set, its parse and the picture
// once loaded.
struct Image {
  std::u16string attr_string;
  ImageAttribute attr;
  std::shared_ptr<ImageData> data;
  // The scale |data| was picked for (the control's percent times the
  // device scale).
  int data_scale = 0;
  bool load_failed = false;
  // A large file of the disk on the picture thread: done, with |data| (empty
  // when it could not be decoded), once it has come.
  struct Arrival {
    bool done = false;
    std::shared_ptr<ImageData> data;
  };
  std::shared_ptr<Arrival> arrival;

  void Set(const std::u16string& text);
  bool empty() const { return attr.file.empty(); }
};

}  // namespace ui
