// Pictures as the kit decodes them, for the fuzz loops.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/image_header.h"
#include "kit/ui/render/image_decoder.h"
#include "tests/support/picture_bombs.h"

namespace ui::fuzz {

// The GIFs of |gif_folder| (the kit's test data), a PNG, a JPEG-like and a
// BMP header, the bombs, the bounded pictures and the large stills.
inline std::vector<std::string> PictureCorpus(const std::string& gif_folder) {
  std::vector<std::string> corpus;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(gif_folder, ec)) {
    std::string bytes;
    if (nbase::ReadFileToString(entry.path().string(), &bytes) && bytes.size() < (64u << 10)) {
      corpus.push_back(bytes);
    }
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 4);
  std::string png;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* out, const unsigned char* data, unsigned int n) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), n);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  corpus.push_back(png);
  for (const auto& [name, bytes] : ::testing_util::PictureBombs()) corpus.push_back(bytes);
  for (const auto& [name, bytes] : ::testing_util::BoundedPictures()) corpus.push_back(bytes);
  for (const auto& [name, bytes] : ::testing_util::NegativeHeightIcons()) corpus.push_back(bytes);
  for (const auto& [name, bytes] : ::testing_util::LargeStills()) corpus.push_back(bytes);
  // Within the decoded size, so that mutations reach libjpeg's progressive
  // and multi-scan paths.
  corpus.push_back(::testing_util::JpegOf(3, 8, 640, 480, true));
  return corpus;
}

// Past this a mutation still goes through the header check but is not
// decoded: a fitting picture of 100 megapixels is a slow run, not a finding.
inline constexpr uint64_t kFuzzDecodePixels = 4u << 20;

inline void FuzzPicture(const std::string& bytes) {
  const nbase::DeclaredImageSize size = nbase::ReadDeclaredImageSize(bytes);
  if (uint64_t{size.width} * size.height > kFuzzDecodePixels) return;
  if (cairo_surface_t* still = DecodeImage(bytes)) cairo_surface_destroy(still);
  std::vector<AnimationFrame> frames;
  DecodeAnimation(bytes, &frames);
  for (AnimationFrame& frame : frames) cairo_surface_destroy(frame.surface);
}

}  // namespace ui::fuzz
