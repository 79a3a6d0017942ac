#include "kit/base/image_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace nbase {
namespace {

constexpr size_t kFileHeadBytes = 64u << 20;
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// What a PNG's data may hold past 5/4 of its rows: the zlib header and
// check, and block headers.
constexpr uint64_t kPngDataSlack = 4096;

class Bytes {
 public:
  explicit Bytes(std::string_view b) : b_(b) {}
  bool Has(size_t at, size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
  uint32_t U8(size_t at) const { return static_cast<unsigned char>(b_[at]); }
  uint32_t Le16(size_t at) const { return U8(at) | U8(at + 1) << 8; }
  uint32_t Le24(size_t at) const { return Le16(at) | U8(at + 2) << 16; }
  uint32_t Le32(size_t at) const { return Le24(at) | U8(at + 3) << 24; }
  uint32_t Be16(size_t at) const { return U8(at) << 8 | U8(at + 1); }
  uint32_t Be32(size_t at) const { return Be16(at) << 16 | Be16(at + 2); }
  bool Starts(size_t at, std::string_view with) const {
    return Has(at, with.size()) && b_.substr(at, with.size()) == with;
  }
  size_t size() const { return b_.size(); }

 private:
  std::string_view b_;
};

bool Fits(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width * height <= kMaxImagePixels;
}

DeclaredImageSize Sized(uint64_t width, uint64_t height) {
  DeclaredImageSize size;
  size.frames = 1;
  size.check = Fits(width, height) ? ImageHeaderCheck::kFits : ImageHeaderCheck::kRefused;
  size.width = static_cast<uint32_t>(std::min<uint64_t>(width, UINT32_MAX));
  size.height = static_cast<uint32_t>(std::min<uint64_t>(height, UINT32_MAX));
  return size;
}

DeclaredImageSize Refused() { return DeclaredImageSize{ImageHeaderCheck::kRefused, 0, 0}; }

// The bytes of filtered rows a PNG's pixels inflate to: each row of each
// pass (one pass without interlacing) with its filter byte. An unknown
// depth or colour type counts as the widest.
uint64_t PngRowBytes(uint64_t width, uint64_t height, uint32_t depth, uint32_t colour,
                     bool interlaced) {
  const uint32_t channels = colour == 0 || colour == 3 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : 4;
  const bool known_depth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  const uint64_t bits = uint64_t{channels} * (known_depth ? depth : 16);
  auto rows = [bits](uint64_t columns, uint64_t count) {
    return columns == 0 ? 0 : count * (1 + (columns * bits + 7) / 8);
  };
  if (!interlaced) return rows(width, height);
  static const uint32_t kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  static const uint32_t kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  uint64_t total = 0;
  for (int p = 0; p < 7; ++p) {
    const uint64_t columns =
        width > kStart[p][0] ? (width - kStart[p][0] + kStep[p][0] - 1) / kStep[p][0] : 0;
    const uint64_t count =
        height > kStart[p][1] ? (height - kStart[p][1] + kStep[p][1] - 1) / kStep[p][1] : 0;
    total += rows(columns, count);
  }
  return total;
}

// A PNG whose image data (its IDAT chunks, as far as the bytes reach before
// |end|) holds more than its rows could take to write is refused: the
// decoders inflate all of it (a megabyte of data inflates to a gigabyte),
// however few pixels the header declares. Stored blocks and fixed codes take
// at most 9/8 of the rows and a few bytes a block.
DeclaredImageSize Png(const Bytes& b, size_t at, size_t end) {
  if (!b.Has(at, 24) || !b.Starts(at + 12, "IHDR")) return Refused();
  DeclaredImageSize size = Sized(b.Be32(at + 16), b.Be32(at + 20));
  if (size.check != ImageHeaderCheck::kFits || !b.Has(at, 29)) return size;
  const uint64_t rows =
      PngRowBytes(size.width, size.height, b.U8(at + 24), b.U8(at + 25), b.U8(at + 28) != 0);
  const uint64_t most = rows + rows / 4 + kPngDataSlack;
  uint64_t data = 0;
  for (uint64_t pos = at + 8; pos + 8 <= end && b.Has(static_cast<size_t>(pos), 8);) {
    const size_t chunk = static_cast<size_t>(pos);
    const uint64_t length = b.Be32(chunk);
    if (b.Starts(chunk + 4, "IDAT")) data += length;
    if (data > most) return Refused();
    if (b.Starts(chunk + 4, "IEND")) break;
    pos += 12 + length;
  }
  return size;
}

// Skips a chain of data sub-blocks at |*pos|; false when the bytes end first.
bool SkipGifSubBlocks(const Bytes& b, size_t* pos) {
  while (b.Has(*pos, 1)) {
    const size_t length = b.U8(*pos);
    *pos += 1 + length;
    if (length == 0) return true;
  }
  return false;
}

// The screen, and every frame as far as the bytes reach: a frame may reach
// past the screen, and decoders size their canvas by both.
DeclaredImageSize Gif(std::string_view bytes) {
  const Bytes b(bytes);
  if (!b.Has(0, 13)) return Refused();
  DeclaredImageSize screen = Sized(b.Le16(6), b.Le16(8));
  if (screen.check != ImageHeaderCheck::kFits) return screen;
  screen.frames = 0;
  bool past_bound = false;
  ForEachGifImage(bytes, [&](const GifImageHeader& image) {
    const uint64_t right = uint64_t{image.left} + image.width;
    const uint64_t bottom = uint64_t{image.top} + image.height;
    if (!Fits(std::max<uint64_t>(right, screen.width), std::max<uint64_t>(bottom, screen.height))) {
      past_bound = true;
      return false;
    }
    if (right > screen.width || bottom > screen.height) screen.frame_outside_screen = true;
    ++screen.frames;
    return true;
  });
  if (past_bound) return Refused();
  screen.frames = std::max<uint32_t>(screen.frames, 1);
  return screen;
}

// The frame header's size. libjpeg reads 8-bit samples of 1, 3 or 4
// components in baseline, extended, progressive or arithmetic frames; what
// else a header declares is refused (FreeImage's loader corrupts its heap on
// more components).
DeclaredImageSize Jpeg(const Bytes& b) {
  size_t pos = 2;
  while (b.Has(pos, 2)) {
    if (b.U8(pos) != 0xFF) return Refused();
    const uint32_t marker = b.U8(pos + 1);
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      pos += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) break;  // no frame before the scan
    if (!b.Has(pos, 4)) break;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (!b.Has(pos, 10)) break;
      const bool readable_process = marker <= 0xC2 || marker == 0xC9 || marker == 0xCA;
      const uint32_t components = b.U8(pos + 9);
      const bool readable = readable_process && b.U8(pos + 4) == 8 &&
                            (components == 1 || components == 3 || components == 4) &&
                            b.Be16(pos + 2) == 8 + 3 * components;
      if (!readable) return Refused();
      return Sized(b.Be16(pos + 7), b.Be16(pos + 5));
    }
    pos += 2 + b.Be16(pos + 2);
  }
  return Refused();
}

// The header sizes of the bitmap versions (core, 2 to 5).
bool KnownDibHeader(uint32_t header) {
  return header == 12 || header == 16 || header == 40 || header == 52 || header == 56 ||
         header == 64 || header == 108 || header == 124;
}

// A device-independent bitmap header at |at| (a BMP file's, an icon's) with
// the bit counts and compressions FreeImage reads; an icon's image, which
// |entry_size| bytes hold, must hold its header, palette and pixels. An
// icon's height counts its picture and its mask and is never negative
// (FreeImage's icon loader corrupts its heap on one); a palette holds at most
// what its bit count can index.
DeclaredImageSize Dib(const Bytes& b, size_t at, bool icon, size_t entry_size = 0) {
  if (!b.Has(at, 4)) return Refused();
  const uint32_t header = b.Le32(at);
  if (!KnownDibHeader(header) || (icon && header > entry_size)) return Refused();
  uint64_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0, colours = 0;
  if (header == 12) {
    if (!b.Has(at, 12)) return Refused();
    width = b.Le16(at + 4);
    height = b.Le16(at + 6);
    bits = b.Le16(at + 10);
  } else {
    if (!b.Has(at, 16)) return Refused();
    const int64_t w = static_cast<int32_t>(b.Le32(at + 4));
    int64_t h = static_cast<int32_t>(b.Le32(at + 8));
    if (icon && h <= 0) return Refused();
    if (h < 0) h = -h;  // a top-down bitmap file
    if (w <= 0) return Refused();
    width = static_cast<uint64_t>(w);
    height = static_cast<uint64_t>(h);
    bits = b.Le16(at + 14);
    if (header >= 20) {
      if (!b.Has(at, 20)) return Refused();
      compression = b.Le32(at + 16);
    }
    if (header >= 36 && b.Has(at, 36)) colours = b.Le32(at + 32);
  }
  if (icon) height /= 2;
  const bool bit_count =
      bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  // BI_RGB, BI_RLE8 at 8 bits, BI_RLE4 at 4, BI_BITFIELDS at 16 or 32; an
  // icon's pixels are plain.
  const bool readable_compression =
      compression == 0 ||
      (!icon && ((compression == 1 && bits == 8) || (compression == 2 && bits == 4) ||
                 (compression == 3 && header != 64 && (bits == 16 || bits == 32))));
  if (!bit_count || !readable_compression) return Refused();
  if (colours > (bits <= 8 ? 1u << bits : 256u)) return Refused();
  DeclaredImageSize size = Sized(width, height);
  if (icon && size.check == ImageHeaderCheck::kFits) {
    const uint64_t palette = bits <= 8 ? uint64_t{colours ? colours : 1u << bits} * 4 : 0;
    const uint64_t row = (width * bits + 31) / 32 * 4;
    if (uint64_t{header} + palette + row * height > entry_size) return Refused();
  }
  return size;
}

// Every entry's image must lie inside the file, as far as |b| holds it.
DeclaredImageSize Ico(const Bytes& b) {
  if (!b.Has(0, 6)) return Refused();
  const uint32_t count = b.Le16(4);
  if (count == 0) return Refused();
  DeclaredImageSize largest{ImageHeaderCheck::kFits, 0, 0};
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 6 + size_t{i} * 16;
    if (!b.Has(entry, 16)) return Refused();
    const size_t length = b.Le32(entry + 8);
    const size_t at = b.Le32(entry + 12);
    if (length == 0 || !b.Has(at, length)) return Refused();
    const DeclaredImageSize image = b.Starts(at, std::string_view(kPngSignature, 8))
                                        ? Png(b, at, at + length)
                                        : Dib(b, at, true, length);
    if (image.check != ImageHeaderCheck::kFits) return Refused();
    if (uint64_t{image.width} * image.height > uint64_t{largest.width} * largest.height) {
      largest = image;
    }
  }
  return largest;
}

// An animated WebP counts its frames ("ANMF" chunks): its loader composes
// them all on the canvas at once.
DeclaredImageSize WebP(const Bytes& b) {
  if (!b.Has(12, 8)) return Refused();
  if (b.Starts(12, "VP8 ")) {
    if (!b.Has(20, 10) || b.U8(23) != 0x9D || b.U8(24) != 0x01 || b.U8(25) != 0x2A) {
      return Refused();
    }
    return Sized(b.Le16(26) & 0x3FFF, b.Le16(28) & 0x3FFF);
  }
  if (b.Starts(12, "VP8L")) {
    if (!b.Has(20, 5) || b.U8(20) != 0x2F) return Refused();
    const uint32_t bits = b.Le32(21);
    return Sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  if (b.Starts(12, "VP8X")) {
    if (!b.Has(20, 10)) return Refused();
    DeclaredImageSize canvas = Sized(uint64_t{b.Le24(24)} + 1, uint64_t{b.Le24(27)} + 1);
    if (canvas.check != ImageHeaderCheck::kFits || !(b.U8(20) & 0x02)) return canvas;
    uint32_t frames = 0;
    for (size_t pos = 12; b.Has(pos, 8);) {
      if (b.Starts(pos, "ANMF")) ++frames;
      const uint64_t next = uint64_t{pos} + 8 + b.Le32(pos + 4) + (b.Le32(pos + 4) & 1);
      if (next > b.size()) break;
      pos = static_cast<size_t>(next);
    }
    canvas.frames = std::max<uint32_t>(frames, 1);
    if (canvas.AnimationPixels() > kMaxAnimationPixels) return Refused();
    return canvas;
  }
  return Refused();
}

}  // namespace

bool ForEachGifImage(std::string_view bytes,
                     const std::function<bool(const GifImageHeader&)>& visit) {
  const Bytes b(bytes);
  if (!b.Has(0, 13) || !(b.Starts(0, "GIF87a") || b.Starts(0, "GIF89a"))) return false;
  size_t pos = 13;
  if (b.U8(10) & 0x80) pos += 3u << ((b.U8(10) & 0x07) + 1);
  uint32_t delay_cs = 0;
  while (b.Has(pos, 1)) {
    const uint32_t tag = b.U8(pos);
    if (tag == 0x3B) break;
    if (tag == 0x21) {
      if (b.Has(pos, 8) && b.U8(pos + 1) == 0xF9 && b.U8(pos + 2) == 4) delay_cs = b.Le16(pos + 4);
      pos += 2;
      if (!SkipGifSubBlocks(b, &pos)) break;
    } else if (tag == 0x2C) {
      if (!b.Has(pos, 10)) break;
      const GifImageHeader image{b.Le16(pos + 1), b.Le16(pos + 3), b.Le16(pos + 5), b.Le16(pos + 7),
                                 delay_cs};
      if (!visit(image)) break;
      delay_cs = 0;
      const uint32_t flags = b.U8(pos + 9);
      pos += 10;
      if (flags & 0x80) pos += 3u << ((flags & 0x07) + 1);
      pos += 1;  // the LZW code size
      if (!SkipGifSubBlocks(b, &pos)) break;
    } else {
      break;
    }
  }
  return true;
}

DeclaredImageSize ReadDeclaredImageSize(std::string_view bytes) {
  const Bytes b(bytes);
  if (b.Starts(0, std::string_view(kPngSignature, 8))) return Png(b, 0, b.size());
  if (b.Starts(0, "GIF87a") || b.Starts(0, "GIF89a")) return Gif(bytes);
  if (b.Starts(0, "\xFF\xD8")) return Jpeg(b);
  if (b.Starts(0, "BM")) return Dib(b, 14, false);
  if (b.Starts(0, "RIFF") && b.Starts(8, "WEBP")) return WebP(b);
  if (b.Starts(0, std::string_view("\0\0\1\0", 4))) return Ico(b);
  return DeclaredImageSize{};
}

DeclaredImageSize ReadDeclaredImageFileSize(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return DeclaredImageSize{};
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return DeclaredImageSize{};
  }
  std::string head;
  char chunk[64 * 1024];
  while (head.size() < kFileHeadBytes) {
    const ssize_t n = read(fd, chunk, std::min(sizeof(chunk), kFileHeadBytes - head.size()));
    if (n <= 0) break;
    head.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  return ReadDeclaredImageSize(head);
}

}  // namespace nbase
