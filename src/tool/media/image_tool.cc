#include "src/tool/media/image_tool.h"

#include <cstdint>
#include <string>

#include "kit/base/file_util.h"
#include "kit/base/format.h"
#include "kit/base/image_header.h"
#include "kit/base/string_util.h"
#include "platform/process/process_launcher.h"

namespace zettrapad {
namespace {

constexpr int kFirstThinnedFrameCount = 9;
// What one run of a tool may take, as the picture check's process. A JPEG
// is decoded scaled down to twice the box (libjpeg's reduced decode); what
// needs more (a large PNG decoded whole) is refused. The processor time
// bounds the work; a busy machine gives the tool a part of a core, so its
// wall time, which catches a tool that waits on nothing, is four times that.
constexpr platform::ProcessLimits kToolLimits{256ull << 20, 2, 8};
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

// A GIF's bytes, when its file is a regular one small enough to be a
// picture the program takes.
constexpr int64_t kLargestGifBytes = 64ll << 20;

bool ReadGif(const std::string& path, std::string* bytes) {
  const int64_t size = nbase::GetFileSize(path);
  return size > 0 && size <= kLargestGifBytes && nbase::ReadFileToString(path, bytes);
}

// Delays of every frame in hundredths of a second, read from the blocks alone
// (no decoder sees the bytes); false when the GIF holds no frame.
bool ReadGifFrameDelays(const std::string& bytes, std::vector<int>* delays) {
  nbase::ForEachGifImage(bytes, [delays](const nbase::GifImageHeader& image) {
    delays->push_back(static_cast<int>(image.delay_cs));
    return true;
  });
  return !delays->empty();
}

// Runs gifsicle over a GIF of 9 or more frames; true when |output| now holds
// the thinned animation. |readable| turns false when the GIF cannot be read.
bool ThinGif(const std::string& source, const std::string& bytes, const std::string& output,
             bool* readable) {
  std::vector<int> delays;
  *readable = ReadGifFrameDelays(bytes, &delays);
  if (!*readable) return false;
  std::vector<GifFrameEntry> frames = ThinGifFrames(std::move(delays));
  if (frames.empty()) return false;

  std::vector<std::string> argv = {GetImageToolPaths().gifsicle, "-U", source};
  for (const GifFrameEntry& entry : frames) {
    argv.insert(argv.end(), {"-d", std::to_string(entry.delay), "#" + std::to_string(entry.frame)});
  }
  argv.insert(argv.end(), {"-O2", "-o", output});
  return platform::GetProcessLauncher().Run(argv, kToolLimits).Succeeded();
}

bool Resize(const std::string& input, const std::string& output, int max_width, int max_height,
            bool elliptical) {
  std::vector<std::string> argv = {
      GetImageToolPaths().magick,
      "-define",
      nbase::StringPrintf("jpeg:size=%dx%d", 2 * max_width, 2 * max_height),
      input,
      "-resize",
      nbase::StringPrintf("%dx%d>", max_width, max_height)};
  if (elliptical) {
    argv.insert(argv.end(), {"-alpha", "set", "-background", "none", "-vignette", "0x0 +0+0"});
  }
  argv.push_back(output);
  return platform::GetProcessLauncher().Run(argv, kToolLimits).Succeeded();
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
    std::string bytes;
    if (!ReadGif(source_utf8, &bytes)) return false;
    const nbase::DeclaredImageSize declared = nbase::ReadDeclaredImageSize(bytes);
    if (declared.check != nbase::ImageHeaderCheck::kFits) return false;
    if (declared.AnimationPixels() > nbase::kMaxAnimationPixels) {
      // gifsicle -U makes every frame a whole screen: past the bound the
      // thumbnail is the first picture alone.
      resize_input = source_utf8 + "[0]";
    } else {
      bool readable = true;
      // A failed gifsicle leaves the source to the resize, unchanged.
      if (ThinGif(source_utf8, bytes, output_utf8, &readable)) resize_input = output_utf8;
      if (!readable) return false;
    }
  }
  if (!nbase::FilePathIsExist(paths.magick, false)) return false;
  return Resize(resize_input, output_utf8, max_width, max_height, elliptical);
}

}  // namespace zettrapad
