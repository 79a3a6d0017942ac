#include "src/tool/media/image_tool.h"

#include <cstdint>
#include <string>

#include "kit/base/file_util.h"
#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "platform/process/process_launcher.h"
#include "src/tool/media/freeimage_library.h"

namespace zettrapad {
namespace {

constexpr int kFirstThinnedFrameCount = 9;
constexpr double kLargestMeanDelay = 20.0;

ImageToolPaths& MutablePaths() {
  static ImageToolPaths paths;
  return paths;
}

int StepForFrameCount(size_t count) {
  if (count <= 20) return 2;
  if (count <= 30) return 3;
  if (count <= 40) return 4;
  return 5;
}

// Delays of every frame in hundredths of a second; false when the file is not
// a readable GIF.
bool ReadGifFrameDelays(const std::string& path, std::vector<int>* delays) {
  FIMULTIBITMAP* gif = freeimage::OpenMultiBitmap(FIF_GIF, path.c_str(), FALSE, TRUE, FALSE, 0);
  if (!gif) return false;
  int pages = freeimage::GetPageCount(gif);
  bool ok = pages > 0;
  for (int i = 0; ok && i < pages; ++i) {
    FIBITMAP* page = freeimage::LockPage(gif, i);
    if (!page) {
      ok = false;
      break;
    }
    int delay = 0;
    FITAG* tag = nullptr;
    // FreeImage keeps the frame delay in milliseconds.
    if (freeimage::GetMetadata(FIMD_ANIMATION, page, "FrameTime", &tag) && tag &&
        freeimage::GetTagType(tag) == FIDT_LONG) {
      delay = static_cast<int>(*static_cast<const uint32_t*>(freeimage::GetTagValue(tag)) / 10);
    }
    delays->push_back(delay);
    freeimage::UnlockPage(gif, page, FALSE);
  }
  freeimage::CloseMultiBitmap(gif, 0);
  return ok;
}

// Runs gifsicle over a GIF of 9 or more frames; true when |output| now holds
// the thinned animation. |readable| turns false when the GIF cannot be read.
bool ThinGif(const std::string& source, const std::string& output, bool* readable) {
  std::vector<int> delays;
  *readable = ReadGifFrameDelays(source, &delays);
  if (!*readable) return false;
  std::vector<GifFrameEntry> frames = ThinGifFrames(std::move(delays));
  if (frames.empty()) return false;

  std::vector<std::string> argv = {GetImageToolPaths().gifsicle, "-U", source};
  for (const GifFrameEntry& entry : frames) {
    argv.insert(argv.end(), {"-d", std::to_string(entry.delay), "#" + std::to_string(entry.frame)});
  }
  argv.insert(argv.end(), {"-O2", "-o", output});
  return platform::GetProcessLauncher().Run(argv).Succeeded();
}

bool Resize(const std::string& input, const std::string& output, int max_width, int max_height,
            bool elliptical) {
  std::vector<std::string> argv = {GetImageToolPaths().magick, input, "-resize",
                                   nbase::StringPrintf("%dx%d>", max_width, max_height)};
  if (elliptical) {
    argv.insert(argv.end(), {"-alpha", "set", "-background", "none", "-vignette", "0x0 +0+0"});
  }
  argv.push_back(output);
  return platform::GetProcessLauncher().Run(argv).Succeeded();
}

}  // namespace

const ImageToolPaths& GetImageToolPaths() { return MutablePaths(); }

void SetImageToolPaths(const ImageToolPaths& paths) { MutablePaths() = paths; }

std::vector<GifFrameEntry> ThinGifFrames(std::vector<int> delays) {
  const size_t count = delays.size();
  if (count < kFirstThinnedFrameCount) return {};
  int64_t total = 0;
  for (int delay : delays) total += delay;
  if (static_cast<double>(total) / static_cast<double>(count) > kLargestMeanDelay) {
    const double factor =
        static_cast<double>(count) * kLargestMeanDelay / static_cast<double>(total);
    for (int& delay : delays) delay = static_cast<int>(delay * factor);
  }
  const size_t step = static_cast<size_t>(StepForFrameCount(count));
  std::vector<GifFrameEntry> frames = {{0, delays[0]}};
  int sum = 0;
  for (size_t i = 1; i < count; ++i) {
    if (i % step == 0) {
      frames.push_back({static_cast<int>(i - step + 1), sum});
      sum = 0;
    }
    sum += delays[i];
  }
  return frames;
}

bool RunImageTool(const std::u16string& source, const std::u16string& output, int max_width,
                  int max_height, bool is_gif, bool elliptical) {
  const ImageToolPaths& paths = GetImageToolPaths();
  const std::string source_utf8 = nbase::WideToUtf8(source);
  const std::string output_utf8 = nbase::WideToUtf8(output);
  std::string resize_input = source_utf8;
  if (is_gif) {
    if (!nbase::FilePathIsExist(paths.gifsicle, false)) return false;
    bool readable = true;
    // A failed gifsicle leaves the source to the resize, unchanged.
    if (ThinGif(source_utf8, output_utf8, &readable)) resize_input = output_utf8;
    if (!readable) return false;
  }
  if (!nbase::FilePathIsExist(paths.magick, false)) return false;
  return Resize(resize_input, output_utf8, max_width, max_height, elliptical);
}

}  // namespace zettrapad
