// Pictures of a few bytes whose headers promise gigabytes or what the
// decoders cannot survive: the cases refused before anything decodes, and
// small files the decoders may read only within bounds. Each is a whole file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_util {
// Internal to each test file: the shared test executables take one inline
// definition of a name whose copies differ in size as a clash.
namespace {

inline std::string Be32Of(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 255),
          static_cast<char>(v >> 8 & 255), static_cast<char>(v & 255)};
}

// A 35-byte GIF whose logical screen is 65535x65535, with one 1x1 frame.
inline std::string GifScreenBomb() {
  return std::string("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00", 13) +
         std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10) +
         std::string("\x02\x02\x44\x01\x00\x3B", 6);
}

// A PNG whose IHDR declares |width| x |height|, with a scrap of data.
inline std::string PngHeaderBomb(uint32_t width = 60000, uint32_t height = 60000) {
  return std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0DIHDR", 16) + Be32Of(width) + Be32Of(height) +
         std::string("\x08\x06\x00\x00\x00\x00\x00\x00\x00", 9) +
         std::string("\x00\x00\x00\x0AIDAT\x78\x9C\x63\x00\x01\x00\x00\x05\x00\x01", 18) +
         std::string("\x00\x00\x00\x00\x00\x00\x00\x00IEND\xAE\x42\x60\x82", 16);
}

// A JPEG whose frame header declares 65535x65535.
inline std::string JpegFrameBomb() {
  return std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\xFF\xFF\xFF\xFF\x01\x01\x11\x00", 15) +
         std::string("\xFF\xD9", 2);
}

// A BMP of 40000x40000 at 32 bits.
inline std::string BmpHeaderBomb() {
  std::string bmp("BM\x00\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 18);
  bmp += std::string("\x40\x9C\x00\x00\x40\x9C\x00\x00\x01\x00\x20\x00", 12);
  return bmp + std::string(24, '\0');
}

// A lossless WebP declaring 16384x16384.
inline std::string WebPHeaderBomb() {
  return std::string("RIFF\x1A\x00\x00\x00WEBPVP8L\x0D\x00\x00\x00\x2F\xFF\xFF\xFF\x0F", 25) +
         std::string(8, '\0');
}

// An icon whose one image is a PNG of 50000x50000.
inline std::string IcoBomb() {
  const std::string png = PngHeaderBomb(50000, 50000);
  std::string ico("\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x01\x00\x20\x00", 14);
  const uint32_t size = static_cast<uint32_t>(png.size());
  ico += {static_cast<char>(size & 255), static_cast<char>(size >> 8 & 255), 0, 0};
  ico += std::string("\x16\x00\x00\x00", 4);
  return ico + png;
}

// 39 bytes that FreeImage's TGA reader takes for 61952x20566.
inline std::string TgaBomb() {
  std::string tga("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF2\x56\x50\x20\x00", 18);
  return tga + std::string(21, '\x7F');
}

inline std::string Le16Of(uint32_t v) {
  return {static_cast<char>(v & 255), static_cast<char>(v >> 8 & 255)};
}
inline std::string Le32Of(uint32_t v) { return Le16Of(v & 0xFFFF) + Le16Of(v >> 16); }

// One image of a GIF: where it lies on the screen and its size.
struct GifImageRect {
  uint32_t left, top, width, height;
};

// A GIF of a two-colour screen whose images each hold a few LZW codes (a
// short stream: decoders fill the rest), every one shown for 10 ms.
inline std::string GifOf(uint32_t width, uint32_t height, const std::vector<GifImageRect>& images) {
  std::string gif = "GIF89a" + Le16Of(width) + Le16Of(height) + std::string("\x80\x00\x00", 3);
  gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  for (const GifImageRect& r : images) {
    gif += std::string("\x21\xF9\x04\x04\x01\x00\x00\x00", 8);
    gif += "\x2C" + Le16Of(r.left) + Le16Of(r.top) + Le16Of(r.width) + Le16Of(r.height);
    gif += std::string("\x00\x02\x02\x44\x01\x00", 6);
  }
  return gif + ";";
}

// |count| images of the whole screen.
inline std::string GifAnimationOf(uint32_t width, uint32_t height, uint32_t count) {
  return GifOf(width, height, std::vector<GifImageRect>(count, {0, 0, width, height}));
}

// A 20x20 screen whose one image lies at x=168: gdk-pixbuf's GIF loader
// memsets a negative size for it.
inline std::string GifFrameOutsideScreen() { return GifOf(20, 20, {{168, 0, 8, 8}}); }

// 1,000 images of 1x1 on a 9999x9999 screen: gifsicle -U makes each a whole
// screen.
inline std::string GifManyFramesOnHugeScreen() {
  return GifOf(9999, 9999, std::vector<GifImageRect>(1000, {0, 0, 1, 1}));
}

// A JPEG of |components| components at |precision| bits, width x height,
// whose one scan holds a few bytes (decoders fill the rest); progressive, its
// first scan is of the DC coefficients alone.
inline std::string JpegOf(uint32_t components, uint32_t precision, uint32_t width, uint32_t height,
                          bool progressive = false) {
  std::string sof = std::string(progressive ? "\xFF\xC2" : "\xFF\xC0") +
                    std::string{static_cast<char>(0), static_cast<char>(8 + 3 * components)};
  sof += {static_cast<char>(precision),    static_cast<char>(height >> 8),
          static_cast<char>(height & 255), static_cast<char>(width >> 8),
          static_cast<char>(width & 255),  static_cast<char>(components)};
  for (uint32_t c = 1; c <= components; ++c) sof += {static_cast<char>(c), 0x11, 0};
  std::string quant("\xFF\xDB\x00\x43\x00", 5);
  quant += std::string(64, '\x01');
  std::string huffman("\xFF\xC4\x00\x14\x00\x01", 6);
  huffman += std::string(15, '\0') + std::string(1, '\0');
  std::string huffman_ac("\xFF\xC4\x00\x14\x10\x01", 6);
  huffman_ac += std::string(15, '\0') + std::string(1, '\0');
  std::string scan = "\xFF\xDA" + std::string{0, static_cast<char>(6 + 2 * components),
                                              static_cast<char>(components)};
  for (uint32_t c = 1; c <= components; ++c) scan += {static_cast<char>(c), 0};
  scan += std::string(progressive ? "\x00\x00\x00" : "\x00\x3F\x00", 3) + std::string(32, '\0');
  return std::string("\xFF\xD8", 2) + quant + sof + huffman + huffman_ac + scan + "\xFF\xD9";
}

// A JPEG whose frame declares |components| components (FreeImage's loader
// corrupts its heap past 4) or another sample precision.
inline std::string JpegOfComponents(uint32_t components, uint32_t precision = 8) {
  return JpegOf(components, precision, 16, 16);
}

// An icon of one 16x16 bitmap at |bits| bits a pixel, its pixel rows there.
inline std::string IcoOfBitCount(uint32_t bits) {
  std::string dib =
      Le32Of(40) + Le32Of(16) + Le32Of(32) + Le16Of(1) + Le16Of(bits) + std::string(24, '\0');
  dib += std::string(16 * 16 * 4 + 64, '\x55');
  std::string ico("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00", 12);
  ico += Le16Of(bits) + Le32Of(static_cast<uint32_t>(dib.size())) + Le32Of(22);
  return ico + dib;
}

// An icon of one 16-pixel-wide bitmap at |bits| bits a pixel whose header
// declares |dib_height| (picture and mask), with rows for 16x16 there.
inline std::string IcoOfDibHeight(uint32_t bits, int32_t dib_height) {
  std::string ico = IcoOfBitCount(bits);
  return ico.replace(22 + 8, 4, Le32Of(static_cast<uint32_t>(dib_height)));
}

// Icons whose bitmap declares a negative height, at every bit count: the
// header check once took the height as positive, and FreeImage's icon loader
// crashes on them (a SIGSEGV or "double free or corruption").
inline std::vector<std::pair<std::string, std::string>> NegativeHeightIcons() {
  std::vector<std::pair<std::string, std::string>> icons;
  for (uint32_t bits : {1, 4, 8, 16, 24, 32}) {
    for (int32_t height : {-2, -8, -16, -32}) {
      icons.emplace_back(
          "ico of " + std::to_string(bits) + " bits, height " + std::to_string(height),
          IcoOfDibHeight(bits, height));
    }
  }
  return icons;
}

// An icon whose entry names bytes past the end of the file.
inline std::string IcoEntryPastEnd() {
  std::string ico = IcoOfBitCount(32);
  return ico.replace(18, 4, Le32Of(0x7FFFFF00));
}

// An animated WebP of a width x height canvas and |frames| frames of a 1x1
// lossless picture: its loader composes every frame on the whole canvas.
inline std::string WebPAnimationOf(uint32_t width, uint32_t height, uint32_t frames) {
  auto le24 = [](uint32_t v) {
    return Le16Of(v & 0xFFFF) + std::string(1, static_cast<char>(v >> 16));
  };
  std::string body = "WEBPVP8X" + Le32Of(10) + std::string("\x12\x00\x00\x00", 4) +
                     le24(width - 1) + le24(height - 1);
  body += "ANIM" + Le32Of(6) + std::string(6, '\0');
  const std::string pixel = "VP8L" + Le32Of(6) + std::string("\x2F\x00\x00\x00\x00\x00", 6);
  for (uint32_t i = 0; i < frames; ++i) {
    body += "ANMF" + Le32Of(16 + static_cast<uint32_t>(pixel.size())) + le24(0) + le24(0) +
            le24(0) + le24(0) + le24(100) + std::string(1, '\0') + pixel;
  }
  return "RIFF" + Le32Of(static_cast<uint32_t>(body.size())) + body;
}

inline uint32_t Crc32Of(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Bits packed from the lowest of each byte, as deflate and GIF's LZW pack them.
struct LowBitsFirst {
  std::string out;
  uint32_t acc = 0;
  int filled = 0;

  void Bits(uint32_t value, int n) {
    acc |= value << filled;
    filled += n;
    while (filled >= 8) {
      out += static_cast<char>(acc & 255);
      acc >>= 8;
      filled -= 8;
    }
  }
  // A Huffman code goes highest bit first.
  void Code(uint32_t value, int n) {
    for (int k = n - 1; k >= 0; --k) Bits(value >> k & 1, 1);
  }
  void Flush() {
    if (filled > 0) Bits(0, 8 - filled);
  }
};

// A zlib stream of |count| zero bytes: fixed Huffman codes, a literal and
// then copies of 258 bytes a distance of 1 back, 13 bits each.
inline std::string ZlibOfZeros(uint64_t count) {
  LowBitsFirst packed;
  packed.out = std::string("\x78\x01", 2);
  auto bits = [&packed](uint32_t value, int n) { packed.Bits(value, n); };
  auto code = [&packed](uint32_t value, int n) { packed.Code(value, n); };
  bits(1, 1);  // the last block
  bits(1, 2);  // of fixed codes
  uint64_t left = count;
  if (left > 0) {
    code(0x30, 8);  // literal 0
    --left;
  }
  for (; left >= 258; left -= 258) {
    code(0xC5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  for (; left > 0; --left) code(0x30, 8);
  code(0, 7);  // end of block
  packed.Flush();
  return packed.out + Be32Of(static_cast<uint32_t>((count % 65521) << 16 | 1));  // Adler-32
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  return Be32Of(static_cast<uint32_t>(data.size())) + body + Be32Of(Crc32Of(body));
}

// A valid PNG of width x height one-bit grey pixels, all black: a
// 10000x10000 one is 79 KB. Interlaced, its data holds each of the seven
// passes' rows.
inline std::string PngOfZeros(uint32_t width, uint32_t height, bool interlaced = false) {
  uint64_t bytes = height * (1 + (uint64_t{width} + 7) / 8);
  if (interlaced) {
    static const uint32_t kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static const uint32_t kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    bytes = 0;
    for (int p = 0; p < 7; ++p) {
      const uint64_t columns = (uint64_t{width} + kStep[p][0] - 1 - kStart[p][0]) / kStep[p][0];
      const uint64_t rows = (uint64_t{height} + kStep[p][1] - 1 - kStart[p][1]) / kStep[p][1];
      if (columns > 0 && rows > 0) bytes += rows * (1 + (columns + 7) / 8);
    }
  }
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32Of(width) + Be32Of(height) + std::string("\x01\x00\x00\x00", 4) +
                              std::string(1, interlaced ? '\x01' : '\x00')) +
         PngChunk("IDAT", ZlibOfZeros(bytes)) + PngChunk("IEND", "");
}

// A PNG of width x height 8-bit pixels of |colour| type (0 grey, 6 RGBA)
// whose one zlib stream inflates to |inflated| zero bytes: its rows, and all
// that goes on past them.
inline std::string PngInflatingTo(uint32_t width, uint32_t height, char colour, uint64_t inflated) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32Of(width) + Be32Of(height) + std::string(1, '\x08') +
                              std::string(1, colour) + std::string(3, '\0')) +
         PngChunk("IDAT", ZlibOfZeros(inflated)) + PngChunk("IEND", "");
}

// An 8-bit run-length BMP of width x height whose few runs end the picture:
// its loaders fill the rest.
inline std::string BmpRle8Of(uint32_t width, uint32_t height) {
  std::string pixels;
  for (int i = 0; i < 8; ++i) pixels += std::string("\xFF\x01", 2);  // 255 of colour 1
  pixels += std::string("\x00\x00\x00\x01", 4);                      // end of line, of bitmap
  const uint32_t offset = 14 + 40 + 8;
  std::string bmp =
      "BM" + Le32Of(offset + static_cast<uint32_t>(pixels.size())) + Le32Of(0) + Le32Of(offset);
  bmp += Le32Of(40) + Le32Of(width) + Le32Of(height) + Le16Of(1) + Le16Of(8) + Le32Of(1) +
         Le32Of(static_cast<uint32_t>(pixels.size())) + Le32Of(2835) + Le32Of(2835) + Le32Of(2) +
         Le32Of(0);
  bmp += std::string("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);
  return bmp + pixels;
}

// LZW codes of a two-colour GIF image as giflib writes them: the code size
// grows as the table does, and a full table is cleared.
struct GifCodeWriter {
  LowBitsFirst packed;
  int bits = 3;  // the minimum code size 2, plus one
  uint32_t max_code = 8;
  uint32_t running = 6;  // clear 4, end 5

  void Output(uint32_t code) {
    packed.Bits(code, bits);
    if (running >= max_code && code <= 4095 && bits < 12) max_code = 1u << ++bits;
  }
  // After a code: the table's next entry, or a clear when it is full (true).
  bool Grow() {
    if (running < 4095) {
      ++running;
      return false;
    }
    Output(4);
    running = 6;
    bits = 3;
    max_code = 8;
    return true;
  }
  // The whole GIF of one width x height image of these codes.
  std::string Gif(uint32_t width, uint32_t height) {
    Output(5);
    packed.Flush();
    const std::string& codes = packed.out;
    std::string gif = "GIF89a" + Le16Of(width) + Le16Of(height) + std::string("\x80\x00\x00", 3);
    gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif += "\x2C" + Le16Of(0) + Le16Of(0) + Le16Of(width) + Le16Of(height) + std::string(1, '\0');
    gif += std::string(1, '\x02');
    for (size_t at = 0; at < codes.size(); at += 255) {
      const std::string block = codes.substr(at, 255);
      gif += static_cast<char>(block.size()) + block;
    }
    return gif + std::string(1, '\0') + ";";
  }
};

// A GIF of one width x height image of colour 0 whose LZW data holds every
// pixel: small, as runs are, yet every pixel is decoded.
inline std::string GifOfRealData(uint32_t width, uint32_t height) {
  GifCodeWriter writer;
  // One colour: the string a code stands for is known by its length alone.
  std::vector<uint32_t> code_of_length(4097, 0);
  uint32_t longest = 1;
  writer.Output(4);
  uint64_t left = uint64_t{width} * height - 1;
  uint32_t current = 1;  // the length of the string matched so far
  while (left > 0) {
    // The longest string known is matched, as far as the pixels go.
    const uint64_t more = std::min<uint64_t>(longest - current, left);
    current += static_cast<uint32_t>(more);
    left -= more;
    if (left == 0) break;
    writer.Output(current == 1 ? 0 : code_of_length[current]);
    const uint32_t entry = writer.running;
    if (writer.Grow()) {
      longest = 1;
    } else {
      code_of_length[current + 1] = entry;
      longest = current + 1;
    }
    current = 1;
    --left;
  }
  writer.Output(current == 1 ? 0 : code_of_length[current]);
  return writer.Gif(width, height);
}

// A GIF of one width x height image of two colours in diagonal stripes of
// |stripe| pixels: shorter strings, as a photograph's are.
inline std::string GifOfStripes(uint32_t width, uint32_t height, uint32_t stripe) {
  GifCodeWriter writer;
  // The code of a known string followed by a pixel, 0 for none.
  std::vector<uint16_t> next(4096 * 2, 0);
  writer.Output(4);
  uint32_t current = 0;
  for (uint64_t at = 0; at < uint64_t{width} * height; ++at) {
    const uint32_t pixel = static_cast<uint32_t>((at % width + at / width) / stripe & 1);
    if (at == 0) {
      current = pixel;
      continue;
    }
    const uint16_t known = next[current * 2 + pixel];
    if (known != 0) {
      current = known;
      continue;
    }
    writer.Output(current);
    const uint32_t entry = writer.running;
    if (writer.Grow()) {
      std::fill(next.begin(), next.end(), 0);
    } else {
      next[current * 2 + pixel] = static_cast<uint16_t>(entry);
    }
    current = pixel;
  }
  writer.Output(current);
  return writer.Gif(width, height);
}

// A progressive JPEG of width x height whose DC scan is followed by
// |scans| - 1 scans of the first component's AC coefficients, each of a few
// bytes: every scan walks every block.
inline std::string JpegOfScans(uint32_t width, uint32_t height, uint32_t scans) {
  std::string jpeg = JpegOf(3, 8, width, height, true);
  jpeg.resize(jpeg.size() - 2);  // its end
  const std::string ac_scan =
      std::string("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10) + std::string(16, '\0');
  for (uint32_t i = 1; i < scans; ++i) jpeg += ac_scan;
  return jpeg + "\xFF\xD9";
}

// A zlib stream of |count| zero bytes in one block of its own codes: a
// literal, then copies of 258 bytes a distance of 1 back, 2 bits each (as
// zlib's best compression gives about).
inline std::string ZlibOfZerosDense(uint64_t count) {
  LowBitsFirst packed;
  packed.out = std::string("\x78\x01", 2);
  auto bits = [&packed](uint32_t value, int n) { packed.Bits(value, n); };
  auto code = [&packed](uint32_t value, int n) { packed.Code(value, n); };
  bits(1, 1);   // the last block
  bits(2, 2);   // of its own codes
  bits(29, 5);  // 286 literal and length codes
  bits(0, 5);   // 1 distance code
  bits(14, 4);  // 18 code length codes
  // Their lengths in the order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1:
  // 18 (a run of zeros) 1 bit, 1 and 2 two bits each.
  const int order_lengths[18] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2};
  for (int length : order_lengths) bits(static_cast<uint32_t>(length), 3);
  // Code length codes: 18 is 0, 1 is 10, 2 is 11.
  const auto zeros = [&](uint32_t n) {  // 11 to 138
    code(0, 1);
    bits(n - 11, 7);
  };
  code(3, 2);  // literal 0: 2 bits
  zeros(138);
  zeros(117);  // literals 1 to 255: none
  code(3, 2);  // 256, the end: 2 bits
  zeros(28);   // lengths 257 to 284: none
  code(2, 2);  // length 258 (285): 1 bit
  code(2, 2);  // distance 1: 1 bit
  // Literal 0 is 10, the end 11, length 258 is 0; distance 1 is 0.
  uint64_t left = count;
  if (left > 0) {
    code(2, 2);
    --left;
  }
  for (; left >= 258; left -= 258) code(0, 2);
  for (; left > 0; --left) code(2, 2);
  code(3, 2);
  packed.Flush();
  return packed.out + Be32Of(static_cast<uint32_t>((count % 65521) << 16 | 1));  // Adler-32
}

// A PNG of width x height 8-bit RGBA pixels whose data goes on inflating to
// |inflated| zero bytes, in a file of about inflated / 1000 bytes.
inline std::string PngInflatingDenselyTo(uint32_t width, uint32_t height, uint64_t inflated) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32Of(width) + Be32Of(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
         PngChunk("IDAT", ZlibOfZerosDense(inflated)) + PngChunk("IEND", "");
}

// A 16x16 PNG led by |chunks| compressed texts of about 7.9 MB of zeros
// each (under the 8 MB libpng inflates a chunk to): libpng inflates every
// one as it reads the header, 400 of them (3 MB) more than 2 s of the
// processor.
inline std::string PngOfTextChunks(uint32_t chunks) {
  std::string texts;
  const std::string text =
      PngChunk("zTXt", std::string("Comment\0\0", 9) + ZlibOfZerosDense(7900000));
  for (uint32_t i = 0; i < chunks; ++i) texts += text;
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32Of(16) + Be32Of(16) + std::string("\x08\x00\x00\x00\x00", 5)) +
         texts + PngChunk("IDAT", ZlibOfZeros(16 * 17)) + PngChunk("IEND", "");
}

// Small files whose decode the check would take past its time: refused
// from their headers and first rows.
inline std::vector<std::pair<const char*, std::string>> SlowPictures() {
  return {{"gif 10000x10000 of real data", GifOfRealData(10000, 10000)},
          {"jpeg 4000x4000 of 3000 scans", JpegOfScans(4000, 4000, 3000)},
          {"png 1024x1024 whose data inflates 2 GiB past its rows",
           PngInflatingDenselyTo(1024, 1024, 2ull << 30)}};
}

// Small files of large still pictures: read at the size shown or refused,
// never decoded whole.
inline std::vector<std::pair<const char*, std::string>> LargeStills() {
  return {{"jpeg 10000x10000", JpegOf(3, 8, 10000, 10000)},
          {"progressive jpeg 10000x10000", JpegOf(3, 8, 10000, 10000, true)},
          {"png 10000x10000", PngOfZeros(10000, 10000)},
          {"interlaced png 10000x10000", PngOfZeros(10000, 10000, true)},
          {"rle8 bmp 10000x10000", BmpRle8Of(10000, 10000)}};
}

// Every bomb with its name.
inline std::vector<std::pair<const char*, std::string>> PictureBombs() {
  return {{"gif screen", GifScreenBomb()},
          {"png header", PngHeaderBomb()},
          {"jpeg frame", JpegFrameBomb()},
          {"bmp header", BmpHeaderBomb()},
          {"webp header", WebPHeaderBomb()},
          {"ico of a huge png", IcoBomb()},
          {"tga", TgaBomb()},
          {"jpeg of 5 components", JpegOfComponents(5)},
          {"jpeg of 10 components", JpegOfComponents(10)},
          {"jpeg of 12-bit samples", JpegOfComponents(3, 12)},
          {"ico of 33 bits", IcoOfBitCount(33)},
          {"ico of 64 bits", IcoOfBitCount(64)},
          {"ico of 65535 bits", IcoOfBitCount(65535)},
          {"ico entry past the end", IcoEntryPastEnd()},
          {"webp 9999x9999 of 30 frames", WebPAnimationOf(9999, 9999, 30)},
          {"webp 2000x2000 of 500 frames", WebPAnimationOf(2000, 2000, 500)},
          {"png 8x8 whose data inflates to 16 MiB", PngInflatingTo(8, 8, 0, 16u << 20)}};
}

// Small files the decoders may read, but only within the bounds: clipped,
// scaled down, or their first picture alone.
inline std::vector<std::pair<const char*, std::string>> BoundedPictures() {
  return {{"gif frame outside its screen", GifFrameOutsideScreen()},
          {"gif 9999x9999 of 1000 1x1 frames", GifManyFramesOnHugeScreen()},
          {"gif 10000x10000 of 4 frames", GifAnimationOf(10000, 10000, 4)},
          {"gif 5000x5000 of 16 frames", GifAnimationOf(5000, 5000, 16)},
          {"gif 10000x10000 still", GifAnimationOf(10000, 10000, 1)}};
}

}  // namespace
}  // namespace testing_util
