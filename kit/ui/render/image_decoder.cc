#include "kit/ui/render/image_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>

namespace ui {
namespace {

struct PngReader {
  const std::string* bytes;
  size_t pos;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->pos + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

bool IsPng(const std::string& bytes) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

cairo_surface_t* FromPixbuf(GdkPixbuf* pixbuf) {
  int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  int channels = gdk_pixbuf_get_n_channels(pixbuf);
  bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  int src_stride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int dst_stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const guchar* p = src + y * src_stride;
    auto* q = reinterpret_cast<uint32_t*>(dst + y * dst_stride);
    for (int x = 0; x < w; ++x, p += channels) {
      uint32_t a = alpha ? p[3] : 255;
      // cairo wants premultiplied alpha.
      uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
      q[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

cairo_surface_t* DecodeImage(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  if (IsPng(bytes)) {
    PngReader reader{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
    cairo_surface_destroy(s);
    return nullptr;
  }
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                    bytes.size(), nullptr);
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  cairo_surface_t* s = nullptr;
  if (ok) {
    if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) s = FromPixbuf(pixbuf);
  }
  g_object_unref(loader);
  return s;
}

namespace {

// Skips a chain of GIF data sub-blocks at |pos|; false when the file ends.
bool SkipGifSubBlocks(const std::string& b, size_t* pos) {
  while (*pos < b.size()) {
    size_t len = static_cast<unsigned char>(b[*pos]);
    *pos += 1 + len;
    if (len == 0) return *pos <= b.size();
  }
  return false;
}

// The number of images in a GIF file (0 when it is none), from its block
// structure: the decoder's iterator only tells pictures apart by time.
int CountGifImages(const std::string& b) {
  if (b.size() < 13 || b.compare(0, 3, "GIF") != 0) return 0;
  auto byte = [&b](size_t i) { return static_cast<unsigned char>(b[i]); };
  size_t pos = 13;
  if (byte(10) & 0x80) pos += 3u << ((byte(10) & 0x07) + 1);
  int images = 0;
  while (pos < b.size()) {
    unsigned char tag = byte(pos);
    if (tag == 0x3B) break;
    if (tag == 0x21) {
      pos += 2;
      if (!SkipGifSubBlocks(b, &pos)) break;
    } else if (tag == 0x2C) {
      if (pos + 10 > b.size()) break;
      unsigned char flags = byte(pos + 9);
      pos += 10;
      if (flags & 0x80) pos += 3u << ((flags & 0x07) + 1);
      pos += 1;  // LZW minimum code size
      if (!SkipGifSubBlocks(b, &pos)) break;
      ++images;
    } else {
      break;
    }
  }
  return images;
}

}  // namespace

bool DecodeAnimation(const std::string& bytes, std::vector<AnimationFrame>* frames) {
  frames->clear();
  if (bytes.empty()) return false;
  int count = std::max(1, CountGifImages(bytes));
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                    bytes.size(), nullptr);
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbufAnimation* animation = ok ? gdk_pixbuf_loader_get_animation(loader) : nullptr;
  if (animation) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal clock{0, 0};
    GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &clock);
    for (int i = 0; i < count; ++i) {
      GdkPixbuf* pixbuf = gdk_pixbuf_animation_iter_get_pixbuf(iter);
      cairo_surface_t* surface = pixbuf ? FromPixbuf(pixbuf) : nullptr;
      if (!surface) break;
      int delay = gdk_pixbuf_animation_iter_get_delay_time(iter);
      frames->push_back(AnimationFrame{surface, delay});
      if (delay < 0) break;
      g_time_val_add(&clock, static_cast<glong>(delay) * 1000);
      gdk_pixbuf_animation_iter_advance(iter, &clock);
    }
    g_object_unref(iter);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  g_object_unref(loader);
  return !frames->empty();
}

}  // namespace ui
