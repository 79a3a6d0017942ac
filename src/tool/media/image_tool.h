// Thumbnails and thinned GIFs made by the outside image tools gifsicle and
// ImageMagick, started from argument vectors and waited for.
#pragma once

#include <string>
#include <vector>

namespace zettrapad {

// Where the two tools live. Defaults are Debian's programs; the paths are full
// paths, never looked up in PATH.
struct ImageToolPaths {
  std::string gifsicle = "/usr/bin/gifsicle";
  std::string magick = "/usr/bin/convert";  // ImageMagick 6 names its program convert
};

// The paths in force. Set them before any thread runs the tools.
const ImageToolPaths& GetImageToolPaths();
void SetImageToolPaths(const ImageToolPaths& paths);

// One frame that gifsicle keeps and the delay (hundredths of a second) it gets.
struct GifFrameEntry {
  int frame = 0;
  int delay = 0;
  bool operator==(const GifFrameEntry&) const = default;
};

// The frames a GIF with these per-frame delays is thinned to. Empty when the
// GIF has fewer than 9 frames (it is then left to the resize alone). A mean
// delay above 20 is first scaled down to 20.
std::vector<GifFrameEntry> ThinGifFrames(std::vector<int> delays);

// Makes |output| a copy of |source| that fits in max_width x max_height
// (shrinking only, aspect kept). With |is_gif| an animation of 9 or more frames
// is first thinned by gifsicle into |output| and resized there in place. With
// |elliptical| the picture becomes an ellipse on a transparent background.
// Blocks the calling thread until the tools end; any thread may call it.
// False when a tool is missing, the GIF cannot be read, or the resize did not
// succeed.
bool RunImageTool(const std::u16string& source, const std::u16string& output, int max_width,
                  int max_height, bool is_gif, bool elliptical);

}  // namespace zettrapad
