#pragma once

// FreeImage, opened at the first picture rather than at exec: the program does
// not link it, because it and the codec libraries it pulls in (OpenEXR, raw,
// JPEG XR, JPEG 2000, WebP, TIFF, ...) cost the start about 5 ms of the
// dynamic loader's time and 3.5 MB of resident memory before any window. The
// first call opens it and runs its set-up. When it cannot be opened (the
// reason is logged once), every call fails as on a picture it cannot read: no
// bitmap, FIF_UNKNOWN, FALSE, 0.
//
// Only the formats the program takes (BMP, ICO, JPEG, PNG, GIF, WebP) are
// detected and read, and a file is loaded only when its header declares a
// picture within the pixel bound (kit/base/image_header.h). FreeImage's
// loaders crash on some pictures, so a file is decoded first by the picture
// check, a program of its own under a memory and time limit: its crash ends
// that process alone, and Load decodes in this process only what it read.
//
// Thread: any.
#include <FreeImage.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zettrapad::freeimage {

// What FreeImage read of a picture file it loaded whole.
struct LoadedPicture {
  FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
  unsigned width = 0;
  unsigned height = 0;
};

// The file's format (one the program takes) and size, FreeImage having
// decoded it (a JPEG or a WebP scaled down as it decodes) in the picture
// check's process; false when its header is refused, or the check failed,
// crashed or passed its limits. Blocks until it ends.
bool CheckPictureFile(const std::string& path, LoadedPicture* picture);

// What a check of this process last read of the file at |path|, while the
// file is still the one it read (the same file, size and modification time,
// under any of its names): a picture checked off the UI thread is shown
// there at its size without a second check. False when none is known.
bool FindCheckedPicture(const std::string& path, LoadedPicture* picture);

// How the picture check ended for one picture.
enum class PictureCheckOutcome {
  kRead,      // |picture| holds what it read
  kRefused,   // it ended by itself, the picture unread
  kTooLarge,  // its decode would pass the memory bound: refused undecoded
  kTimedOut,  // it passed the time bound and was ended
  kTooSlow,   // its header and first rows show it would pass the time bound: refused undecoded
  kEnded,     // a signal ended it (the decoder crashed)
  kMissing,   // there is no picture check to run
};

// Each picture's process may take at most this much address space and
// processor time, and four times that time of the wall clock (a busy machine
// gives it a part of a core).
inline constexpr uint64_t kPictureCheckAddressSpaceBytes = 256ull << 20;
inline constexpr uint32_t kPictureCheckSeconds = 2;
inline constexpr uint32_t kPictureCheckWallSeconds = 4 * kPictureCheckSeconds;

// The picture check's run alone, without the header check: what it answers
// for |path| whatever the bytes do to the decoder.
PictureCheckOutcome RunPictureCheck(const std::string& path, LoadedPicture* picture);

struct PictureCheck {
  PictureCheckOutcome outcome = PictureCheckOutcome::kRefused;
  LoadedPicture picture;
};

// As RunPictureCheck for each of |paths|, in one run of the check: each
// picture is still decoded in a process of its own under the same bounds,
// and one that crashes or passes them fails alone, the rest read on (in a
// new run should the run itself end). The answers are in |paths|' order.
std::vector<PictureCheck> RunPictureChecks(const std::vector<std::string>& paths);

// As CheckPictureFile for each of |paths|, in one run of the check; true
// where it would be.
std::vector<PictureCheck> CheckPictureFiles(const std::vector<std::string>& paths);

// CheckPictureFile, the picture check also writing the picture turned by
// |degrees| clockwise (1 to 359) to |output| in its format: the decoded
// picture is held only there, in one picture's process under the same
// bounds. A picture whose whole decode and its turned copy would pass the
// memory bound is refused undecoded (logged as too large, as is one past
// the time). False as CheckPictureFile, or when the turn or its writing
// failed (|output| may then be left).
bool TurnPictureFile(const std::string& path, int degrees, const std::string& output,
                     LoadedPicture* picture);

FIBITMAP* Load(FREE_IMAGE_FORMAT fif, const char* filename, int flags = 0);
void Unload(FIBITMAP* dib);
FREE_IMAGE_FORMAT GetFileType(const char* filename, int size = 0);
BOOL FIFSupportsReading(FREE_IMAGE_FORMAT fif);

// Whether a call has opened it; nothing is loaded by asking.
bool IsLoaded();
// Its clean-up at exit, when it was opened.
void DeInitialiseIfLoaded();

}  // namespace zettrapad::freeimage
