#include "kit/ui/render/image_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// After <cstdio>: jpeglib.h uses FILE and size_t without including them.
#include <jpeglib.h>

#include "kit/base/image_header.h"

namespace ui {
namespace {

using nbase::DeclaredImageSize;
using nbase::ImageHeaderCheck;
using nbase::kMaxAnimationPixels;
using nbase::kMaxImagePixels;
using nbase::ReadDeclaredImageSize;

const cairo_user_data_key_t kSourceSizeKey{};

// The divisor that brings width x height within kMaxShownPixels.
int ShrinkFor(uint64_t width, uint64_t height) {
  int shrink = 1;
  while (((width + shrink - 1) / shrink) * ((height + shrink - 1) / shrink) > kMaxShownPixels) {
    ++shrink;
  }
  return shrink;
}

// Marks |s| as |width| x |height| decoded smaller.
void NoteSourceSize(cairo_surface_t* s, int width, int height) {
  if (cairo_image_surface_get_width(s) == width && cairo_image_surface_get_height(s) == height) {
    return;
  }
  auto* size = new int[2]{width, height};
  cairo_surface_set_user_data(s, &kSourceSizeKey, size,
                              [](void* p) { delete[] static_cast<int*>(p); });
}

bool IsGif(const std::string& bytes) {
  return bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0;
}

// gdk-pixbuf's GIF loader keeps every frame at its own size and overruns its
// canvas on a frame outside the screen: it only reads what the kit's reader
// left, small and within its screen.
bool PixbufMayTakeGif(const DeclaredImageSize& d) {
  return !d.frame_outside_screen && uint64_t{d.width} * d.height <= kMaxShownPixels &&
         d.AnimationPixels() <= kMaxAnimationPixels;
}

// A lossy WebP without extensions: libwebp scales it while decoding, row by
// row. Its lossless pictures are held whole.
bool IsLossyWebP(const std::string& bytes) {
  return bytes.size() >= 16 && bytes.compare(0, 4, "RIFF") == 0 &&
         bytes.compare(8, 8, "WEBPVP8 ") == 0;
}

struct LoadBound {
  bool may_scale = false;  // the loader scales while decoding
  bool refused = false;
  int width = 0, height = 0;  // as declared
};

// |bytes| through gdk-pixbuf, or nullptr. Its loaders decode the whole
// picture before any scaling, but for lossy WebP's: one past kMaxShownPixels
// is refused in the size callback, before its loader allocates (a size of
// 0x0 makes the loaders fail there, writing stops, and any result is
// dropped), or asked for scaled down when |bound| may scale.
GdkPixbufLoader* LoadWithinBound(const std::string& bytes, LoadBound* bound) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  bool& refused = bound->refused;
  g_signal_connect(
      loader, "size-prepared", G_CALLBACK(+[](GdkPixbufLoader* l, gint w, gint h, gpointer data) {
        auto* bound = static_cast<LoadBound*>(data);
        bound->width = w;
        bound->height = h;
        const uint64_t pixels = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
        if (w > 0 && h > 0 && pixels <= kMaxShownPixels) return;
        if (w > 0 && h > 0 && bound->may_scale && pixels <= kMaxImagePixels) {
          const int shrink = ShrinkFor(w, h);
          gdk_pixbuf_loader_set_size(l, std::max(1, w / shrink), std::max(1, h / shrink));
          return;
        }
        bound->refused = true;
        gdk_pixbuf_loader_set_size(l, 0, 0);
      }),
      bound);
  constexpr size_t kChunk = 64 * 1024;
  bool ok = true;
  for (size_t at = 0; ok && !refused && at < bytes.size(); at += kChunk) {
    ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()) + at,
                                 std::min(kChunk, bytes.size() - at), nullptr);
  }
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  if (ok && !refused) return loader;
  g_object_unref(loader);
  return nullptr;
}

bool IsPng(const std::string& bytes) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool IsJpeg(const std::string& bytes) { return bytes.compare(0, 2, "\xFF\xD8") == 0; }

// What libjpeg may hold besides the picture it writes: a progressive (or
// multi-scan) picture keeps every coefficient of the whole picture, two bytes
// a sample at full size however small it is shown, and past this bound its
// memory manager refuses it (it has no backing store).
constexpr long kMaxJpegWorkingBytes = 96l << 20;
// Each scan of a progressive picture passes over all its coefficients.
constexpr int kMaxJpegScans = 100;

struct JpegFailure {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

// Warnings are of damaged data, which decodes as far as it reads.
void JpegQuiet(j_common_ptr, int) {}

void JpegCountScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) {
    info->err->error_exit(info);
  }
}

// |bytes| decoded by libjpeg scaled in its DCT (by n/8) to the largest size
// within kMaxShownPixels, or nullptr. No C++ object lives across the jump.
cairo_surface_t* DecodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct info;
  JpegFailure failure;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = JpegFail;
  failure.manager.emit_message = JpegQuiet;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = JpegCountScans;
  cairo_surface_t* volatile surface = nullptr;
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&info);
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaxJpegWorkingBytes;
  info.progress = &progress;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
#else
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_ARGB;
#endif
  info.scale_denom = 8;
  for (info.scale_num = 8; info.scale_num > 1; --info.scale_num) {
    jpeg_calc_output_dimensions(&info);
    if (uint64_t{info.output_width} * info.output_height <= kMaxShownPixels) break;
  }
  jpeg_calc_output_dimensions(&info);
  if (uint64_t{info.output_width} * info.output_height > kMaxShownPixels) {
    info.err->error_exit(reinterpret_cast<j_common_ptr>(&info));
  }
  jpeg_start_decompress(&info);
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    info.err->error_exit(reinterpret_cast<j_common_ptr>(&info));
  }
  cairo_surface_flush(surface);
  unsigned char* const data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  JSAMPARRAY cmyk_row = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                         JPOOL_IMAGE, info.output_width * 4, 1)
                             : nullptr;
  while (info.output_scanline < info.output_height) {
    unsigned char* dst = data + static_cast<ptrdiff_t>(info.output_scanline) * stride;
    JSAMPROW row = cmyk ? cmyk_row[0] : dst;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    if (!cmyk) continue;
    // Adobe's inverted CMYK, as the pictures of that space are written.
    auto* q = reinterpret_cast<uint32_t*>(dst);
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      const unsigned char* p = row + x * 4;
      const uint32_t k = p[3];
      q[x] = 0xFF000000u | (p[0] * k / 255) << 16 | (p[1] * k / 255) << 8 | (p[2] * k / 255);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Rows wider than this are refused before a row is allocated.
constexpr uint32_t kMaxPngRowPixels = 1u << 20;

[[noreturn]] void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngQuiet(png_structp, png_const_charp) {}

// A channel times alpha, rounded as cairo's own PNG reader rounds it.
uint32_t Premultiplied(uint32_t channel, uint32_t alpha) { return (channel * alpha + 127) / 255; }

// What a PNG's rows are drawn into as libpng hands them over.
struct PngRows {
  int shrink = 1;
  uint32_t width = 0, height = 0, out_w = 0, out_h = 0;
  bool interlaced = false;
  uint64_t rows_left = 0;  // of every pass
  cairo_surface_t* surface = nullptr;
  unsigned char* data = nullptr;
  int stride = 0;
  uint32_t* sums = nullptr;  // a row of blocks: red, green, blue, alpha
};

void PngInfo(png_structp png, png_infop info) {
  auto* r = static_cast<PngRows*>(png_get_progressive_ptr(png));
  r->width = png_get_image_width(png, info);
  r->height = png_get_image_height(png, info);
  if (uint64_t{r->width} * r->height > kMaxImagePixels) png_error(png, "refused");
  r->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{r->width} * 4) png_error(png, "unexpected row");
  for (int pass = 0; pass < (r->interlaced ? 7 : 1); ++pass) {
    // libpng skips an empty pass.
    const uint32_t rows = r->interlaced ? PNG_PASS_ROWS(r->height, pass) : r->height;
    const uint32_t columns = r->interlaced ? PNG_PASS_COLS(r->width, pass) : r->width;
    if (rows > 0 && columns > 0) r->rows_left += rows;
  }
  const uint32_t shrink = static_cast<uint32_t>(r->shrink);
  r->out_w = (r->width + shrink - 1) / shrink;
  r->out_h = (r->height + shrink - 1) / shrink;
  r->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(r->out_w),
                                          static_cast<int>(r->out_h));
  r->sums = static_cast<uint32_t*>(std::calloc(size_t{r->out_w} * 4, sizeof(uint32_t)));
  if (cairo_surface_status(r->surface) != CAIRO_STATUS_SUCCESS || !r->sums) {
    png_error(png, "no memory");
  }
  cairo_surface_flush(r->surface);
  r->data = cairo_image_surface_get_data(r->surface);
  r->stride = cairo_image_surface_get_stride(r->surface);
}

// Row |number| of |pass| (of the whole picture without interlacing).
void PngRow(png_structp png, png_bytep pixels, png_uint_32 number, int pass) {
  auto* r = static_cast<PngRows*>(png_get_progressive_ptr(png));
  if (pixels == nullptr || r->rows_left == 0) return;
  --r->rows_left;
  const uint32_t shrink = static_cast<uint32_t>(r->shrink);
  if (r->interlaced) {
    const uint32_t y = PNG_ROW_FROM_PASS_ROW(number, pass);
    if (y % shrink != 0) return;
    auto* q = reinterpret_cast<uint32_t*>(r->data + static_cast<ptrdiff_t>(y / shrink) * r->stride);
    const uint32_t columns = PNG_PASS_COLS(r->width, pass);
    for (uint32_t c = 0; c < columns; ++c) {
      const uint32_t x = PNG_COL_FROM_PASS_COL(c, pass);
      if (x % shrink != 0) continue;
      const unsigned char* p = pixels + size_t{c} * 4;
      const uint32_t a = p[3];
      // cairo wants premultiplied alpha.
      q[x / shrink] = a << 24 | Premultiplied(p[0], a) << 16 | Premultiplied(p[1], a) << 8 |
                      Premultiplied(p[2], a);
    }
    return;
  }
  const uint32_t y = number;
  const unsigned char* p = pixels;
  for (uint32_t ox = 0; ox < r->out_w; ++ox) {
    uint32_t* s = r->sums + size_t{ox} * 4;
    const uint32_t columns = std::min<uint32_t>(shrink, r->width - ox * shrink);
    for (uint32_t k = 0; k < columns; ++k, p += 4) {
      const uint32_t a = p[3];
      if (a == 255) {
        s[0] += p[0];
        s[1] += p[1];
        s[2] += p[2];
      } else {  // cairo wants premultiplied alpha
        s[0] += Premultiplied(p[0], a);
        s[1] += Premultiplied(p[1], a);
        s[2] += Premultiplied(p[2], a);
      }
      s[3] += a;
    }
  }
  if ((y + 1) % shrink != 0 && y + 1 != r->height) return;
  const uint32_t rows = y % shrink + 1;
  auto* q = reinterpret_cast<uint32_t*>(r->data + static_cast<ptrdiff_t>(y / shrink) * r->stride);
  for (uint32_t ox = 0; ox < r->out_w; ++ox) {
    const uint32_t columns = std::min<uint32_t>(shrink, r->width - ox * shrink);
    const uint32_t n = rows * columns;
    uint32_t* s = r->sums + size_t{ox} * 4;
    q[ox] = (s[3] / n) << 24 | (s[0] / n) << 16 | (s[1] / n) << 8 | (s[2] / n);
    s[0] = s[1] = s[2] = s[3] = 0;
  }
}

// A PNG read row by row, each |shrink| x |shrink| block of pixels averaged
// into one (a picture past kMaxShownPixels): the whole picture is never
// held. An interlaced one is read pass by pass (each pass a picture of its
// own, as libpng gives them without its interlace handling), and the pixel
// at each block's corner taken: averaging would need sums for the whole
// picture. The file is handed to libpng's progressive reader piece by piece
// until the last row came: its other reader inflates every byte of the data
// after the last row, as far as a gigabyte from a megabyte.
cairo_surface_t* DecodePngSampled(const std::string& bytes, int shrink) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  PngRows* const rows = new PngRows;
  rows->shrink = shrink;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::free(rows->sums);
    if (rows->surface) cairo_surface_destroy(rows->surface);
    delete rows;
    return nullptr;
  }
  png_set_user_limits(png, kMaxPngRowPixels, kMaxPngRowPixels);
  png_set_progressive_read_fn(png, rows, PngInfo, PngRow, nullptr);
  constexpr size_t kPiece = 16 << 10;
  for (size_t at = 0; at < bytes.size() && (rows->surface == nullptr || rows->rows_left > 0);
       at += kPiece) {
    png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data()) + at),
                     std::min(kPiece, bytes.size() - at));
  }
  if (rows->surface == nullptr || rows->rows_left > 0) png_error(png, "cut short");
  png_destroy_read_struct(&png, &info, nullptr);
  cairo_surface_t* surface = rows->surface;
  std::free(rows->sums);
  delete rows;
  cairo_surface_mark_dirty(surface);
  return surface;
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

// Skips a chain of GIF data sub-blocks at |pos|; false when the file ends.
bool SkipGifSubBlocks(const std::string& b, size_t* pos) {
  while (*pos < b.size()) {
    size_t len = static_cast<unsigned char>(b[*pos]);
    *pos += 1 + len;
    if (len == 0) return *pos <= b.size();
  }
  return false;
}

// A GIF decoded straight into premultiplied ARGB, without gdk-pixbuf's
// canvas copies: the large guide animations decode several times faster.
// Frames are clipped to the screen, at most |max_frames| are read, and the
// screen is sampled at every |shrink|th pixel. False for anything it does not
// take (then gdk-pixbuf may read the file).
class GifReader {
 public:
  GifReader(const std::string& b, size_t max_frames, int shrink)
      : b_(b), max_frames_(max_frames), shrink_(shrink) {}

  bool Read(std::vector<AnimationFrame>* frames) {
    if (b_.size() < 13 || !IsGif(b_)) return false;
    width_ = Le16(6);
    height_ = Le16(8);
    if (width_ <= 0 || height_ <= 0 ||
        static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_) > kMaxImagePixels) {
      return false;
    }
    out_w_ = (width_ - 1) / shrink_ + 1;
    out_h_ = (height_ - 1) / shrink_ + 1;
    size_t pos = 13;
    if (Byte(10) & 0x80) {
      const size_t size = 3u << ((Byte(10) & 0x07) + 1);
      if (pos + size > b_.size()) return false;
      global_ = Palette(pos, size);
      pos += size;
    }
    int delay_cs = 0, disposal = 0, transparent = -1;
    while (pos < b_.size() && frames_.size() < max_frames_) {
      const unsigned char tag = Byte(pos);
      if (tag == 0x3B) break;
      if (tag == 0x21) {
        if (pos + 2 > b_.size()) return false;
        if (Byte(pos + 1) == 0xF9 && pos + 8 <= b_.size() && Byte(pos + 2) == 4) {
          const unsigned char packed = Byte(pos + 3);
          disposal = (packed >> 2) & 0x07;
          delay_cs = Le16(pos + 4);
          transparent = (packed & 0x01) ? Byte(pos + 6) : -1;
        }
        pos += 2;
        if (!SkipGifSubBlocks(b_, &pos)) return false;
        continue;
      }
      if (tag != 0x2C) return false;
      // Each frame is drawn over a copy of what the one before left.
      cairo_surface_t* surface = NextSurface();
      if (!surface) return false;
      frames_.push_back({surface, delay_cs});
      if (!ReadImage(&pos, transparent)) return false;
      cairo_surface_mark_dirty(surface);
      if (disposal != 3) {
        base_ = surface;
        clear_ = disposal == 2;
        cleared_ = {frame_left_, frame_top_, frame_w_, frame_h_};
      }
      delay_cs = 0;
      disposal = 0;
      transparent = -1;
    }
    if (frames_.empty()) return false;
    for (AnimationFrame& frame : frames_) {
      // As gdk-pixbuf times them: no delay is 100 ms, none is under 20 ms.
      frame.delay_ms = frame.delay_ms == 0 ? 100 : std::max(frame.delay_ms * 10, 20);
    }
    frames->swap(frames_);
    return true;
  }

  ~GifReader() {
    for (AnimationFrame& frame : frames_) cairo_surface_destroy(frame.surface);
  }

 private:
  unsigned char Byte(size_t i) const { return static_cast<unsigned char>(b_[i]); }
  int Le16(size_t i) const { return Byte(i) | (Byte(i + 1) << 8); }
  std::vector<uint32_t> Palette(size_t pos, size_t size) const {
    std::vector<uint32_t> colours(256, 0xFF000000u);
    for (size_t i = 0; i < size / 3; ++i) {
      colours[i] = 0xFF000000u | (Byte(pos + 3 * i) << 16) | (Byte(pos + 3 * i + 1) << 8) |
                   Byte(pos + 3 * i + 2);
    }
    return colours;
  }

  bool ReadImage(size_t* pos, int transparent) {
    if (*pos + 11 > b_.size()) return false;
    const int left = Le16(*pos + 1), top = Le16(*pos + 3);
    const int w = Le16(*pos + 5), h = Le16(*pos + 7);
    const unsigned char flags = Byte(*pos + 9);
    // A frame larger than the canvas (a forged size) would only ask for memory.
    if (static_cast<int64_t>(w) * h > static_cast<int64_t>(width_) * height_) return false;
    *pos += 10;
    std::vector<uint32_t> local;
    if (flags & 0x80) {
      const size_t size = 3u << ((flags & 0x07) + 1);
      if (*pos + size > b_.size()) return false;
      local = Palette(*pos, size);
      *pos += size;
    }
    const std::vector<uint32_t>& colours = local.empty() ? global_ : local;
    if (colours.empty()) return false;
    const int min_code_size = Byte(*pos);
    *pos += 1;
    std::string data;
    while (*pos < b_.size()) {
      const size_t len = Byte(*pos);
      if (*pos + 1 + len > b_.size()) return false;
      data.append(b_, *pos + 1, len);
      *pos += 1 + len;
      if (len == 0) break;
    }
    std::vector<unsigned char> indices(static_cast<size_t>(w) * h, 0);
    if (!Lzw(data, min_code_size, &indices)) return false;
    frame_left_ = left;
    frame_top_ = top;
    frame_w_ = w;
    frame_h_ = h;
    const bool interlaced = flags & 0x40;
    int row = 0, pass = 0;
    static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int i = 0; i < h; ++i) {
      int y = i;
      if (interlaced) {
        while (row >= h && pass < 3) row = kStart[++pass];
        y = row;
        row += kStep[pass];
      }
      const int cy = top + y;
      if (cy < 0 || cy >= height_ || cy % shrink_ != 0) continue;
      const unsigned char* in = indices.data() + static_cast<size_t>(i) * w;
      uint32_t* out = canvas_ + static_cast<size_t>(cy / shrink_) * pitch_;
      const int end = std::min(w, width_ - left);
      for (int x = (shrink_ - left % shrink_) % shrink_; x < end; x += shrink_) {
        if (in[x] != transparent) out[(left + x) / shrink_] = colours[in[x]];
      }
    }
    return true;
  }

  // Unpacks LZW codes into |out|; a short stream leaves the rest at index 0.
  static bool Lzw(const std::string& data, int min_code_size, std::vector<unsigned char>* out) {
    if (min_code_size < 1 || min_code_size > 11) return false;
    const int clear = 1 << min_code_size, end = clear + 1;
    uint16_t prefix[4096];
    unsigned char suffix[4096], first[4096];
    uint16_t length[4096];
    unsigned char stack[4097];
    for (int i = 0; i < clear; ++i) {
      length[i] = 1;
      prefix[i] = 0xFFFF;
      suffix[i] = first[i] = static_cast<unsigned char>(i);
    }
    int size = min_code_size + 1, next = end + 1, previous = -1;
    uint32_t bits = 0;
    int count = 0;
    size_t written = 0;
    const size_t total = out->size();
    unsigned char* dst = out->data();
    for (size_t i = 0; i < data.size() && written < total;) {
      while (count < size && i < data.size()) {
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(data[i++])) << count;
        count += 8;
      }
      if (count < size) break;
      int code = static_cast<int>(bits & ((1u << size) - 1));
      bits >>= size;
      count -= size;
      if (code == clear) {
        size = min_code_size + 1;
        next = end + 1;
        previous = -1;
        continue;
      }
      if (code == end) break;
      if (previous < 0) {
        if (code >= clear) return false;
        dst[written++] = static_cast<unsigned char>(code);
        previous = code;
        continue;
      }
      if (code > next) return false;
      const bool repeat = code == next;  // the previous string and its own first byte
      const unsigned char head = first[repeat ? previous : code];
      const int count_now = repeat ? length[previous] + 1 : length[code];
      // Written back to front in place; only the picture's last string may
      // not fit and goes through the stack.
      const bool direct = written + count_now <= total;
      unsigned char* at = direct ? dst + written + count_now : stack + 4097;
      unsigned char* const stop = at - count_now;
      int walk = code;
      if (repeat) {
        *--at = first[previous];
        walk = previous;
      }
      while (walk >= clear) {
        *--at = suffix[walk];
        walk = prefix[walk];
      }
      *--at = static_cast<unsigned char>(walk);
      if (direct) {
        written += count_now;
      } else {
        for (; at < stop + count_now && written < total; ++at) dst[written++] = *at;
      }
      if (next < 4096) {
        prefix[next] = static_cast<uint16_t>(previous);
        suffix[next] = head;
        first[next] = first[previous];
        length[next] = static_cast<uint16_t>(length[previous] + 1);
        ++next;
        if (next == (1 << size) && size < 12) ++size;
      }
      previous = code;
    }
    return true;
  }

  // A new surface holding what the last frame left (its area cleared when it
  // was disposed to the background), and canvas_ pointing at it; cairo's
  // new surfaces start transparent.
  cairo_surface_t* NextSurface() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out_w_, out_h_);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return nullptr;
    }
    cairo_surface_flush(s);
    canvas_ = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    pitch_ = cairo_image_surface_get_stride(s) / 4;
    if (!base_) return s;
    const auto* from = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(base_));
    const int from_pitch = cairo_image_surface_get_stride(base_) / 4;
    for (int y = 0; y < out_h_; ++y) {
      std::memcpy(canvas_ + static_cast<size_t>(y) * pitch_,
                  from + static_cast<size_t>(y) * from_pitch, static_cast<size_t>(out_w_) * 4);
    }
    if (clear_) {
      // The samples that fell inside the disposed frame.
      const Rect& r = cleared_;
      const int s = shrink_;
      for (int y = (r.top + s - 1) / s; y < std::min((r.top + r.h + s - 1) / s, out_h_); ++y) {
        uint32_t* row = canvas_ + static_cast<size_t>(y) * pitch_;
        for (int x = (r.left + s - 1) / s; x < std::min((r.left + r.w + s - 1) / s, out_w_); ++x) {
          row[x] = 0;
        }
      }
    }
    return s;
  }

  const std::string& b_;
  const size_t max_frames_;
  const int shrink_;
  int width_ = 0, height_ = 0;
  int out_w_ = 0, out_h_ = 0;  // the surfaces' size
  std::vector<uint32_t> global_;
  std::vector<AnimationFrame> frames_;
  uint32_t* canvas_ = nullptr;  // the pixels of the frame being drawn
  int pitch_ = 0;
  // What the next frame starts from: a frame's surface, and whether the
  // area of the frame that left it is cleared first.
  cairo_surface_t* base_ = nullptr;
  bool clear_ = false;
  struct Rect {
    int left, top, w, h;
  } cleared_{0, 0, 0, 0};
  int frame_left_ = 0, frame_top_ = 0, frame_w_ = 0, frame_h_ = 0;
};

}  // namespace

cairo_surface_t* DecodeImage(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  const DeclaredImageSize declared = ReadDeclaredImageSize(bytes);
  if (declared.check == ImageHeaderCheck::kRefused) return nullptr;
  if (IsGif(bytes)) {
    std::vector<AnimationFrame> first;
    if (GifReader(bytes, 1, ShrinkFor(declared.width, declared.height)).Read(&first)) {
      NoteSourceSize(first[0].surface, static_cast<int>(declared.width),
                     static_cast<int>(declared.height));
      return first[0].surface;
    }
    if (!PixbufMayTakeGif(declared)) return nullptr;
  }
  const bool past_shown = uint64_t{declared.width} * declared.height > kMaxShownPixels;
  if (IsJpeg(bytes)) {
    cairo_surface_t* s = DecodeJpeg(bytes);
    if (s) NoteSourceSize(s, static_cast<int>(declared.width), static_cast<int>(declared.height));
    return s;
  }
  if (IsPng(bytes)) {
    cairo_surface_t* s =
        DecodePngSampled(bytes, past_shown ? ShrinkFor(declared.width, declared.height) : 1);
    if (s && past_shown) {
      NoteSourceSize(s, static_cast<int>(declared.width), static_cast<int>(declared.height));
    }
    return s;
  }
  // gdk-pixbuf's other loaders would hold the whole picture.
  if (past_shown && !IsLossyWebP(bytes)) return nullptr;
  LoadBound bound;
  bound.may_scale = IsLossyWebP(bytes);
  GdkPixbufLoader* loader = LoadWithinBound(bytes, &bound);
  if (!loader) return nullptr;
  cairo_surface_t* s = nullptr;
  if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) s = FromPixbuf(pixbuf);
  g_object_unref(loader);
  if (s) NoteSourceSize(s, bound.width, bound.height);
  return s;
}

bool DecodedSourceSize(cairo_surface_t* surface, int* width, int* height) {
  if (!surface) return false;
  if (const auto* size =
          static_cast<const int*>(cairo_surface_get_user_data(surface, &kSourceSizeKey))) {
    *width = size[0];
    *height = size[1];
  } else {
    *width = cairo_image_surface_get_width(surface);
    *height = cairo_image_surface_get_height(surface);
  }
  return true;
}

bool DecodeAnimation(const std::string& bytes, std::vector<AnimationFrame>* frames) {
  frames->clear();
  if (bytes.empty()) return false;
  const DeclaredImageSize declared = ReadDeclaredImageSize(bytes);
  if (declared.check == ImageHeaderCheck::kRefused) return false;
  // Past the bound only the first picture shows, for good; JPEG and PNG
  // pictures are stills.
  const bool first_only = declared.AnimationPixels() > kMaxAnimationPixels ||
                          uint64_t{declared.width} * declared.height > kMaxShownPixels ||
                          IsJpeg(bytes) || IsPng(bytes);
  if (first_only) {
    cairo_surface_t* first = DecodeImage(bytes);
    if (first) frames->push_back(AnimationFrame{first, -1});
    return first != nullptr;
  }
  if (IsGif(bytes)) {
    // No more frames than the bound counted, however the blocks read.
    if (GifReader(bytes, std::max<uint32_t>(declared.frames, 1), 1).Read(frames)) return true;
    if (!PixbufMayTakeGif(declared)) return false;
  }
  return DecodeAnimationWithPixbuf(bytes, frames);
}

bool DecodeAnimationWithPixbuf(const std::string& bytes, std::vector<AnimationFrame>* frames) {
  frames->clear();
  if (bytes.empty()) return false;
  const DeclaredImageSize declared = ReadDeclaredImageSize(bytes);
  if (declared.check == ImageHeaderCheck::kRefused) return false;
  if (IsGif(bytes) ? !PixbufMayTakeGif(declared)
                   : uint64_t{declared.width} * declared.height > kMaxShownPixels) {
    return false;
  }
  const uint32_t count = std::max<uint32_t>(1, declared.frames);
  LoadBound bound;
  GdkPixbufLoader* loader = LoadWithinBound(bytes, &bound);
  if (!loader) return false;
  GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader);
  if (animation) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal clock{0, 0};
    GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &clock);
    // The WebP loader answers no iterator for a file its animation decoder
    // refuses.
    for (uint32_t i = 0; iter && i < count; ++i) {
      GdkPixbuf* pixbuf = gdk_pixbuf_animation_iter_get_pixbuf(iter);
      cairo_surface_t* surface = pixbuf ? FromPixbuf(pixbuf) : nullptr;
      if (!surface) break;
      int delay = gdk_pixbuf_animation_iter_get_delay_time(iter);
      frames->push_back(AnimationFrame{surface, delay});
      if (delay < 0) break;
      g_time_val_add(&clock, static_cast<glong>(delay) * 1000);
      gdk_pixbuf_animation_iter_advance(iter, &clock);
    }
    if (iter) g_object_unref(iter);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  g_object_unref(loader);
  return !frames->empty();
}

}  // namespace ui
