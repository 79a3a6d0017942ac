// picturecheck <list file> <result file>: the list holds picture paths, each
// ended by a NUL. FreeImage detects and decodes each picture in a process
// forked for it (small files a few to a process, each checked again alone
// should that process fail), and one line per picture goes into the result file,
// in the list's order, as soon as it is known:
//   "<format> <width> <height>"  read (the size its header gives)
//   "-"                          refused: not a taken format, or not decoded
//   "M"                          refused: its decode would pass the memory bound
//   "C"                          its process ended by a signal (the decoder crashed)
//   "T"                          its process passed the time bound and was ended
//   "S"                          refused: its header and first rows show it would pass
//                                the time bound (a GIF's screen, a JPEG's scans, a
//                                PNG's data past its last row)
// Exit 0 once every line is written, else 1. A decoder that crashes or damages
// the heap ends that picture's process alone: the next picture gets a fresh one.
//
// picturecheck --turn <picture file> <result file> <degrees> <output file>:
// the picture is decoded whole in a process of its own under the same bounds,
// turned by 1 to 359 degrees clockwise and written to the output file in its
// own format, so the program never holds its pixels; the result file gets its
// one line as above ("M" when the whole bitmap and its turned copy would pass
// the memory bound).
//
// The address-space limit this process runs under is each picture's too; the
// processor time and the wall clock are bounded a picture at a time here.
//
// It links nothing of the program and carries no sanitizer, even in a
// sanitizer build: there the allocator's padding would hide the heap damage
// that crashes the decoder in the program a user runs.
#include <FreeImage.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webp/decode.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What one picture's process may take of the processor and of the clock.
// The processor time bounds the work; a busy machine gives the process a
// part of a core, so its wall clock, which catches a process that waits on
// nothing, is four times that.
constexpr int kPictureCpuSeconds = 2;
constexpr int kPictureWallMs = 4 * 1000 * kPictureCpuSeconds;
// What a decoded bitmap may take: the rest of the address-space limit holds
// the libraries, the decoder's own buffers and the file's bytes.
constexpr uint64_t kMaxBitmapBytes = 128ull << 20;
// JPEG and WebP are decoded no larger than this side, a thumbnail's size:
// libjpeg and libwebp scale while they decode, so every byte is still read.
constexpr int kDecodedSide = 256;
// The most paths one list may hold.
constexpr size_t kMaxPaths = 1u << 20;
constexpr size_t kMaxListBytes = 256u << 20;

// The formats the program takes (src/tool/media/image_file.h); FreeImage's
// other readers (TGA, the raw formats) are never asked.
bool IsTakenFormat(FREE_IMAGE_FORMAT fif) {
  return fif == FIF_BMP || fif == FIF_ICO || fif == FIF_JPEG || fif == FIF_PNG || fif == FIF_GIF ||
         fif == FIF_WEBP;
}

template <typename F>
bool Bind(void* library, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  return *out != nullptr;
}

struct FreeImageApi {
  decltype(&FreeImage_Initialise) initialise;
  decltype(&FreeImage_GetFileType) get_file_type;
  decltype(&FreeImage_FIFSupportsReading) supports_reading;
  decltype(&FreeImage_FIFSupportsNoPixels) supports_no_pixels;
  decltype(&FreeImage_Load) load;
  decltype(&FreeImage_Unload) unload;
  decltype(&FreeImage_GetWidth) get_width;
  decltype(&FreeImage_GetHeight) get_height;
  decltype(&FreeImage_GetPitch) get_pitch;
  decltype(&FreeImage_GetBPP) get_bpp;
  decltype(&FreeImage_Rotate) rotate;
  decltype(&FreeImage_Save) save;

  bool Open(void* library) {
    return Bind(library, "FreeImage_Initialise", &initialise) &&
           Bind(library, "FreeImage_GetFileType", &get_file_type) &&
           Bind(library, "FreeImage_FIFSupportsReading", &supports_reading) &&
           Bind(library, "FreeImage_FIFSupportsNoPixels", &supports_no_pixels) &&
           Bind(library, "FreeImage_Load", &load) && Bind(library, "FreeImage_Unload", &unload) &&
           Bind(library, "FreeImage_GetWidth", &get_width) &&
           Bind(library, "FreeImage_GetHeight", &get_height) &&
           Bind(library, "FreeImage_GetPitch", &get_pitch) &&
           Bind(library, "FreeImage_GetBPP", &get_bpp) &&
           Bind(library, "FreeImage_Rotate", &rotate) && Bind(library, "FreeImage_Save", &save);
  }
};

// FreeImage's WebP reader decodes whole; libwebp, the decoder under it,
// decodes scaled, which a WebP past the bitmap bound gets instead.
struct WebpApi {
  decltype(&WebPInitDecoderConfigInternal) init_config = nullptr;
  decltype(&WebPDecode) decode = nullptr;
  decltype(&WebPFreeDecBuffer) free_buffer = nullptr;

  bool Open() {
    void* library = dlopen("libwebp.so.7", RTLD_NOW | RTLD_LOCAL);
    return library != nullptr && Bind(library, "WebPInitDecoderConfigInternal", &init_config) &&
           Bind(library, "WebPDecode", &decode) && Bind(library, "WebPFreeDecBuffer", &free_buffer);
  }
};

// The most bytes a WebP file is read into memory with.
constexpr uint64_t kMaxWebpFileBytes = 64ull << 20;

// The file's bytes; with |head| the first |max_bytes| of a longer one.
bool ReadFile(const char* path, uint64_t max_bytes, std::string* bytes, bool head = false) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n > 0 && bytes->size() + static_cast<size_t>(n) > max_bytes) {
      if (head) bytes->append(buffer, static_cast<size_t>(max_bytes - bytes->size()));
      close(fd);
      return head;
    }
    if (n <= 0) {
      close(fd);
      return n == 0;
    }
    bytes->append(buffer, static_cast<size_t>(n));
  }
}

// Decodes a WebP of |width| x |height| no larger than the decoded side.
bool DecodeWebpScaled(const char* path, unsigned width, unsigned height) {
  WebpApi webp;
  std::string bytes;
  if (!webp.Open() || !ReadFile(path, kMaxWebpFileBytes, &bytes)) return false;
  WebPDecoderConfig config;
  if (!webp.init_config(&config, WEBP_DECODER_ABI_VERSION)) return false;
  const double scale = static_cast<double>(kDecodedSide) / std::max(width, height);
  config.options.use_scaling = 1;
  config.options.scaled_width = std::max(1, static_cast<int>(width * scale));
  config.options.scaled_height = std::max(1, static_cast<int>(height * scale));
  config.output.colorspace = MODE_RGBA;
  const bool decoded = webp.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   &config) == VP8_STATUS_OK;
  webp.free_buffer(&config.output);
  return decoded;
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t n = text.size();
  while (n > 0) {
    const ssize_t written = write(fd, p, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    p += written;
    n -= static_cast<size_t>(written);
  }
  return true;
}

// Bytes of a bitmap of this pitch and height; what the header-only load gave.
uint64_t BitmapBytes(unsigned pitch, unsigned height) {
  return static_cast<uint64_t>(pitch) * static_cast<uint64_t>(height);
}

// What libjpeg holds of a progressive JPEG whatever the size it decodes to:
// every block of every component, 64 coefficients of 2 bytes. 0 for another
// JPEG, or when no frame header comes within the first bytes.
uint64_t ProgressiveCoefficientBytes(const char* path) {
  std::string head;
  if (!ReadFile(path, 1u << 20, &head, true)) return 0;
  const auto byte = [&head](size_t at) { return static_cast<unsigned char>(head[at]); };
  const auto be16 = [&byte](size_t at) {
    return static_cast<unsigned>(byte(at) << 8 | byte(at + 1));
  };
  for (size_t at = 2; at + 4 <= head.size();) {
    if (byte(at) != 0xFF) return 0;
    const unsigned marker = byte(at + 1);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return 0;
    const size_t length = be16(at + 2);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      const bool progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
      if (!progressive || at + 10 > head.size()) return 0;
      const uint64_t height = be16(at + 5), width = be16(at + 7);
      const unsigned count = byte(at + 9);
      if (at + 10 + 3 * count > head.size() || count == 0) return 0;
      // Each component's sampling factors, horizontal in the high half.
      const auto factor = [&byte, at](unsigned c, bool vertical) {
        const unsigned sampling = byte(at + 11 + 3 * c);
        return std::max(1u, vertical ? sampling & 15u : sampling >> 4);
      };
      unsigned h_max = 1, v_max = 1;
      for (unsigned c = 0; c < count; ++c) {
        h_max = std::max(h_max, factor(c, false));
        v_max = std::max(v_max, factor(c, true));
      }
      uint64_t bytes = 0;
      for (unsigned c = 0; c < count; ++c) {
        const uint64_t h = factor(c, false);
        const uint64_t v = factor(c, true);
        const uint64_t columns = (width * h + h_max - 1) / h_max;
        const uint64_t rows = (height * v + v_max - 1) / v_max;
        bytes += (columns + 7) / 8 * ((rows + 7) / 8) * 128;
      }
      return bytes;
    }
    at += 2 + length;
  }
  return 0;
}

// Reads a file a block at a time, a byte or a run of bytes at a time.
class FileReader {
 public:
  explicit FileReader(const char* path) : fd_(open(path, O_RDONLY | O_CLOEXEC)) {}
  ~FileReader() {
    if (fd_ >= 0) close(fd_);
  }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // The next byte, or -1 at the end (or a failed read).
  int Next() {
    if (at_ == size_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[at_++]);
  }
  bool Skip(uint64_t n) {
    while (n > 0) {
      if (at_ == size_ && !Fill()) return false;
      const uint64_t step = std::min<uint64_t>(n, size_ - at_);
      at_ += static_cast<size_t>(step);
      n -= step;
    }
    return true;
  }
  // At most |n| bytes where they lie in the buffer: none at the end.
  std::string_view Take(uint64_t n) {
    if (at_ == size_ && !Fill()) return {};
    const size_t step = static_cast<size_t>(std::min<uint64_t>(n, size_ - at_));
    const std::string_view bytes(buffer_ + at_, step);
    at_ += step;
    return bytes;
  }
  // Big-endian, as JPEG and PNG write them; -1 at the end.
  int64_t Be(int bytes) {
    int64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      const int byte = Next();
      if (byte < 0) return -1;
      value = value << 8 | byte;
    }
    return value;
  }

 private:
  bool Fill() {
    if (fd_ < 0) return false;
    ssize_t n;
    do {
      n = read(fd_, buffer_, sizeof(buffer_));
    } while (n < 0 && errno == EINTR);
    at_ = 0;
    size_ = n > 0 ? static_cast<size_t>(n) : 0;
    return size_ > 0;
  }

  int fd_;
  char buffer_[65536];
  size_t at_ = 0;
  size_t size_ = 0;
};

// The most pixels of a GIF's screen FreeImage decodes (it has no reduced
// decode, and LZW gives up its pixels one by one) well within the time bound:
// a 10000x10000 GIF took it past 2 s.
constexpr uint64_t kMaxGifScreenPixels = 32ull << 20;

bool GifScreenTooSlow(const char* path) {
  FileReader file(path);
  if (!file.Skip(6)) return false;
  uint64_t sides[2];
  for (uint64_t& side : sides) {
    const int low = file.Next();
    const int high = file.Next();
    if (low < 0 || high < 0) return false;
    side = static_cast<uint64_t>(high << 8 | low);
  }
  return sides[0] * sides[1] > kMaxGifScreenPixels;
}

// libjpeg reads every block of the picture for each scan of a progressive
// JPEG, whatever size it decodes to: the encoders' scripts write about ten,
// a crafted 4000x4000 one of 3,000 took 2.1 s.
constexpr int kMaxJpegScans = 100;

// Whether the JPEG holds more scans than that, by its markers (the
// entropy-coded data walked to its next marker as a decoder does).
bool JpegScansTooMany(const char* path) {
  FileReader file(path);
  if (file.Next() != 0xFF || file.Next() != 0xD8) return false;
  int scans = 0;
  // The byte after a marker's 0xFF, once the fill bytes are passed.
  const auto marker_after_ff = [&file] {
    int marker;
    do {
      marker = file.Next();
    } while (marker == 0xFF);
    return marker;
  };
  if (file.Next() != 0xFF) return false;
  int marker = marker_after_ff();
  for (;;) {
    if (marker < 0 || marker == 0xD9) return false;
    if (marker != 0x01 && (marker < 0xD0 || marker > 0xD7)) {
      const int64_t length = file.Be(2);
      if (length < 2 || !file.Skip(static_cast<uint64_t>(length - 2))) return false;
      if (marker == 0xDA) {
        if (++scans > kMaxJpegScans) return true;
        // Its data, to the first marker that is neither a stuffed zero nor a
        // restart.
        for (;;) {
          const int byte = file.Next();
          if (byte < 0) return false;
          if (byte != 0xFF) continue;
          marker = marker_after_ff();
          if (marker != 0x00 && (marker < 0xD0 || marker > 0xD7)) break;
        }
        continue;
      }
    }
    if (file.Next() != 0xFF) return false;
    marker = marker_after_ff();
  }
}

// The bytes a PNG's filtered rows take, all seven passes of an interlaced
// one; 0 for a header that declares none.
uint64_t PngRowBytes(uint64_t width, uint64_t height, int depth, int colour, bool interlaced) {
  int channels = 0;
  switch (colour) {
    case 0:
    case 3:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      return 0;
  }
  const uint64_t bits = static_cast<uint64_t>(channels) * static_cast<uint64_t>(depth);
  const auto rows = [bits](uint64_t columns, uint64_t count) {
    return columns == 0 || count == 0 ? 0 : count * (1 + (columns * bits + 7) / 8);
  };
  if (!interlaced) return rows(width, height);
  static const uint64_t kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  static const uint64_t kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  uint64_t total = 0;
  for (int p = 0; p < 7; ++p) {
    total += rows((width + kStep[p][0] - 1 - kStart[p][0]) / kStep[p][0],
                  (height + kStep[p][1] - 1 - kStart[p][1]) / kStep[p][1]);
  }
  return total;
}

// Whether a PNG's data goes on inflating past its last row: libpng, under
// FreeImage, inflates all of it (a 2 MB file's 2 GiB took it past 2 s). The
// data is inflated here up to its rows and a little more (an eighth and
// 64 KiB: encoders end the stream at the rows) and nothing is kept.
bool PngDataPastRows(const char* path) {
  FileReader file(path);
  if (!file.Skip(8)) return false;
  uint64_t rows = 0;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  bool past = false;
  bool ended = false;
  bool in_data = false;
  unsigned char scratch[65536];
  uint64_t bound = 0;
  while (!past && !ended) {
    const int64_t length = file.Be(4);
    const int64_t type = file.Be(4);
    if (length < 0 || type < 0) break;
    if (type == 0x49484452 && length >= 13) {  // IHDR
      const int64_t width = file.Be(4);
      const int64_t height = file.Be(4);
      const int depth = file.Next();
      const int colour = file.Next();
      file.Skip(2);
      const int interlace = file.Next();
      if (width <= 0 || height <= 0 || depth <= 0 || colour < 0 || interlace < 0) break;
      rows = PngRowBytes(static_cast<uint64_t>(width), static_cast<uint64_t>(height), depth, colour,
                         interlace == 1);
      bound = rows + rows / 8 + 65536;
      if (!file.Skip(static_cast<uint64_t>(length - 13) + 4)) break;
      continue;
    }
    if (type != 0x49444154) {  // not IDAT
      if (in_data || rows == 0) break;
      if (!file.Skip(static_cast<uint64_t>(length) + 4)) break;
      continue;
    }
    in_data = true;
    for (uint64_t left = static_cast<uint64_t>(length); left > 0 && !past && !ended;) {
      const std::string_view bytes = file.Take(left);
      if (bytes.empty()) {
        ended = true;
        break;
      }
      left -= bytes.size();
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
      stream.avail_in = static_cast<uInt>(bytes.size());
      while (stream.avail_in > 0 && !past && !ended) {
        stream.next_out = scratch;
        stream.avail_out = sizeof(scratch);
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (stream.total_out > bound) past = true;
        if (result == Z_STREAM_END || (result != Z_OK && result != Z_BUF_ERROR)) ended = true;
        // Nothing more comes of these bytes: the next ones are wanted.
        if (result == Z_BUF_ERROR && stream.avail_out > 0) break;
      }
    }
    if (!past && !ended && !file.Skip(4)) break;
  }
  inflateEnd(&stream);
  return past;
}

// Whether what the picture's header and first rows show would take its
// decode past the time bound. Asked twice: |before_header| ahead of
// FreeImage's header read (which reads every scan of a JPEG), and after the
// memory's answer that read gives (cheaper than a PNG's inflated rows).
bool WouldPassTheTime(FREE_IMAGE_FORMAT fif, const char* path, bool before_header) {
  switch (fif) {
    case FIF_GIF:
      return before_header && GifScreenTooSlow(path);
    case FIF_JPEG:
      return before_header && JpegScansTooMany(path);
    case FIF_PNG:
      return !before_header && PngDataPastRows(path);
    default:
      return false;
  }
}

std::string Answer(FREE_IMAGE_FORMAT fif, unsigned width, unsigned height) {
  char line[64];
  std::snprintf(line, sizeof(line), "%d %u %u\n", static_cast<int>(fif), width, height);
  return line;
}

// The line for one picture, decoded in this (forked) process.
std::string CheckOne(const FreeImageApi& fi, const char* path) {
  const FREE_IMAGE_FORMAT fif = fi.get_file_type(path, 0);
  if (!IsTakenFormat(fif) || !fi.supports_reading(fif)) return "-\n";
  // FreeImage's header read of a progressive JPEG already takes its blocks.
  if (fif == FIF_JPEG && ProgressiveCoefficientBytes(path) > kMaxBitmapBytes) return "M\n";
  if (WouldPassTheTime(fif, path, true)) return "S\n";
  unsigned width = 0, height = 0;
  if (fi.supports_no_pixels(fif)) {
    FIBITMAP* header = fi.load(fif, path, FIF_LOAD_NOPIXELS);
    if (header == nullptr) return "-\n";
    width = fi.get_width(header);
    height = fi.get_height(header);
    const uint64_t bytes = BitmapBytes(fi.get_pitch(header), height);
    fi.unload(header);
    if (width == 0 || height == 0) return "-\n";
    if (fif == FIF_WEBP && bytes > kMaxBitmapBytes) {
      return DecodeWebpScaled(path, width, height) ? Answer(fif, width, height) : "-\n";
    }
    if (fif != FIF_JPEG && bytes > kMaxBitmapBytes) return "M\n";
  }
  if (WouldPassTheTime(fif, path, false)) return "S\n";
  const int flags = fif == FIF_JPEG ? kDecodedSide << 16 : 0;
  FIBITMAP* bitmap = fi.load(fif, path, flags);
  if (bitmap == nullptr) return "-\n";
  if (width == 0) {
    width = fi.get_width(bitmap);
    height = fi.get_height(bitmap);
  }
  // Released as the program releases it: heap damage done by the load shows
  // at the free ("double free or corruption") and ends this process there.
  fi.unload(bitmap);
  if (width == 0 || height == 0) return "-\n";
  return Answer(fif, width, height);
}

// Bytes of |bitmap| turned by |degrees| clockwise: its bounding box, at no
// fewer than 8 bits a pixel (FreeImage turns smaller pixels as bytes).
uint64_t TurnedBytes(const FreeImageApi& fi, FIBITMAP* bitmap, int degrees) {
  const double w = fi.get_width(bitmap), h = fi.get_height(bitmap);
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
  const double side = std::numeric_limits<uint32_t>::max();
  const double width = std::min(side, std::ceil(w * c + h * s) + 1);
  const double height = std::min(side, std::ceil(w * s + h * c) + 1);
  const uint64_t bits = std::max(8u, fi.get_bpp(bitmap));
  return (static_cast<uint64_t>(width) * bits + 31) / 32 * 4 * static_cast<uint64_t>(height);
}

// The line for one picture turned and written to |output|, decoded whole in
// this (forked) process: the bitmap, its turned copy and a progressive JPEG's
// blocks share the bitmap bound.
std::string TurnOne(const FreeImageApi& fi, const char* path, int degrees, const char* output) {
  const FREE_IMAGE_FORMAT fif = fi.get_file_type(path, 0);
  if (!IsTakenFormat(fif) || !fi.supports_reading(fif)) return "-\n";
  const uint64_t blocks = fif == FIF_JPEG ? ProgressiveCoefficientBytes(path) : 0;
  if (blocks > kMaxBitmapBytes) return "M\n";
  if (WouldPassTheTime(fif, path, true)) return "S\n";
  const auto fits = [&](FIBITMAP* bitmap) {
    const uint64_t bytes = BitmapBytes(fi.get_pitch(bitmap), fi.get_height(bitmap));
    return blocks + bytes + TurnedBytes(fi, bitmap, degrees) <= kMaxBitmapBytes;
  };
  if (fi.supports_no_pixels(fif)) {
    FIBITMAP* header = fi.load(fif, path, FIF_LOAD_NOPIXELS);
    if (header == nullptr) return "-\n";
    const bool fitting = fits(header);
    fi.unload(header);
    if (!fitting) return "M\n";
  }
  if (WouldPassTheTime(fif, path, false)) return "S\n";
  FIBITMAP* bitmap = fi.load(fif, path, 0);
  if (bitmap == nullptr) return "-\n";
  const unsigned width = fi.get_width(bitmap);
  const unsigned height = fi.get_height(bitmap);
  std::string line = "M\n";
  if (fits(bitmap)) {
    // FreeImage turns counter-clockwise.
    FIBITMAP* turned = fi.rotate(bitmap, 360.0 - degrees, nullptr);
    const bool saved = turned != nullptr && fi.save(fif, turned, output, 0);
    if (turned != nullptr) fi.unload(turned);
    line = saved && width > 0 && height > 0 ? Answer(fif, width, height) : "-\n";
  }
  // Released as the program releases it, as CheckOne does.
  fi.unload(bitmap);
  return line;
}

// Waits for |pid| at most |ms| milliseconds; false when the time passed.
bool WaitWithin(pid_t pid, int ms, int* status) {
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    pollfd entry{pidfd, POLLIN, 0};
    int ready;
    do {
      ready = poll(&entry, 1, ms);
    } while (ready < 0 && errno == EINTR);
    close(pidfd);
    if (ready == 0) return false;
    while (waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
    return true;
  }
  // No pidfd: the child is looked at in growing steps.
  int slept_us = 0;
  int step_us = 50;
  for (;;) {
    const pid_t waited = waitpid(pid, status, WNOHANG);
    if (waited == pid) return true;
    if (waited < 0 && errno != EINTR) return true;
    if (slept_us >= ms * 1000) return false;
    usleep(static_cast<useconds_t>(step_us));
    slept_us += step_us;
    if (step_us < 10000) step_us *= 2;
  }
}

// How a process for some pictures ended: |lines| holds one line for each
// of them when it answered them all.
struct ChildRun {
  bool answered = false;
  std::string failure;  // the line for a picture alone when it did not
  std::string lines;
};

// Runs |work| (the lines for |count| pictures) in a process of its own, which
// writes them into a pipe at its end (a group of small files is answered all
// or none).
template <typename Work>
ChildRun InChild(size_t count, const Work& work) {
  ChildRun run;
  run.failure = "-\n";
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return run;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return run;
  }
  if (pid == 0) {
    close(pipe_fds[0]);
    // A run ended from outside takes its picture's process with it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
    const rlimit cpu{kPictureCpuSeconds, kPictureCpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    _exit(WriteAll(pipe_fds[1], work()) ? 0 : 1);
  }
  close(pipe_fds[1]);
  int status = 0;
  // The lines are read as they come: a pipe holds only so many.
  std::string lines;
  bool waited = false;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const int left_ms =
        kPictureWallMs - static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
    pollfd entry{pipe_fds[0], POLLIN, 0};
    const int ready = left_ms > 0 ? poll(&entry, 1, left_ms) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[4096];
    const ssize_t n = read(pipe_fds[0], buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      waited = WaitWithin(pid, std::max(left_ms, 1), &status);
      break;
    }
    lines.append(buffer, static_cast<size_t>(n));
  }
  close(pipe_fds[0]);
  if (!waited) {
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.failure = "T\n";
    return run;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
      static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n')) == count) {
    run.answered = true;
    run.lines = std::move(lines);
    return run;
  }
  // SIGXCPU is the processor-time bound's signal.
  if (WIFSIGNALED(status)) run.failure = WTERMSIG(status) == SIGXCPU ? "T\n" : "C\n";
  return run;
}

// Decodes |paths| in a process of their own.
ChildRun CheckInChild(const FreeImageApi& fi, const std::string* paths, size_t count) {
  return InChild(count, [&fi, paths, count] {
    std::string lines;
    for (size_t i = 0; i < count; ++i) lines += CheckOne(fi, paths[i].c_str());
    return lines;
  });
}

// Files this small share a process, up to this many: a process's start costs
// more than their decode. A group that does not answer them all is checked
// again one picture a process.
constexpr int64_t kMaxGroupedFileBytes = 64 * 1024;
constexpr size_t kMaxGroup = 64;

bool IsSmallFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxGroupedFileBytes;
}

// The lines for |paths|, written to |out| as each group or picture is done.
bool CheckAll(const FreeImageApi& fi, const std::vector<std::string>& paths, int out) {
  for (size_t i = 0; i < paths.size();) {
    size_t end = i;
    while (end < paths.size() && end - i < kMaxGroup && IsSmallFile(paths[end])) ++end;
    if (end - i > 1) {
      const ChildRun group = CheckInChild(fi, &paths[i], end - i);
      if (group.answered) {
        if (!WriteAll(out, group.lines)) return false;
        i = end;
        continue;
      }
    } else {
      end = i + 1;
    }
    for (; i < end; ++i) {
      const ChildRun alone = CheckInChild(fi, &paths[i], 1);
      if (!WriteAll(out, alone.answered ? alone.lines : alone.failure)) return false;
    }
  }
  return true;
}

bool ReadList(const char* path, std::vector<std::string>* paths) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > kMaxListBytes) {
      close(fd);
      return false;
    }
  }
  close(fd);
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find('\0', start);
    if (end == std::string::npos || paths->size() == kMaxPaths) return false;
    paths->push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// The turn of the command line, or 0 when it names none.
int TurnDegrees(const char* text) {
  char* end = nullptr;
  const long degrees = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && degrees > 0 && degrees < 360 ? static_cast<int>(degrees)
                                                                     : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool turning = argc == 6 && std::strcmp(argv[1], "--turn") == 0;
  if (argc != 3 && !turning) return 1;
  const int degrees = turning ? TurnDegrees(argv[4]) : 0;
  if (turning && degrees == 0) return 1;
  // Large blocks always come from the system and go back to it, so what one
  // picture's process leaves does not narrow the next one's room.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::vector<std::string> paths;
  if (!turning && !ReadList(argv[1], &paths)) return 1;
  void* library = dlopen("libfreeimage.so.3", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return 1;
  FreeImageApi fi;
  if (!fi.Open(library)) return 1;
  fi.initialise(FALSE);
  const int out = open(turning ? argv[3] : argv[2], O_WRONLY | O_APPEND | O_CLOEXEC);
  if (out < 0) return 1;
  bool written;
  if (turning) {
    const char* picture = argv[2];
    const char* output = argv[5];
    const ChildRun run = InChild(
        1, [&fi, picture, degrees, output] { return TurnOne(fi, picture, degrees, output); });
    written = WriteAll(out, run.answered ? run.lines : run.failure);
  } else {
    written = CheckAll(fi, paths, out);
  }
  return close(out) == 0 && written ? 0 : 1;
}
