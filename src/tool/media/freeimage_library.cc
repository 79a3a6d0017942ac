#include "src/tool/media/freeimage_library.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/image_header.h"
#include "kit/base/log.h"
#include "kit/base/shared_library.h"
#include "platform/process/process_launcher.h"
#include "src/tool/media/image_file.h"
#include "src/tool/media/picture_check_path.h"

namespace zettrapad::freeimage {
namespace {

constexpr char kLibrary[] = "libfreeimage.so.3";

struct Api {
  decltype(&::FreeImage_Initialise) initialise;
  decltype(&::FreeImage_DeInitialise) deinitialise;
  decltype(&::FreeImage_Load) load;
  decltype(&::FreeImage_Unload) unload;
  decltype(&::FreeImage_GetFileType) get_file_type;
  decltype(&::FreeImage_FIFSupportsReading) supports_reading;
};

nbase::OnceLoaded<Api> g_library;

const Api* Open() {
  static Api api;
  nbase::SymbolBinder bind(kLibrary);
  bind("FreeImage_Initialise", &api.initialise)("FreeImage_DeInitialise", &api.deinitialise)(
      "FreeImage_Load", &api.load)("FreeImage_Unload", &api.unload)(
      "FreeImage_GetFileType", &api.get_file_type)("FreeImage_FIFSupportsReading",
                                                   &api.supports_reading);
  if (!bind.Bound()) return nullptr;
  api.initialise(FALSE);
  return &api;
}

const Api* Get() { return g_library.Get(&Open); }

// Only the formats the program takes: FreeImage's other readers (TGA and
// the raw formats) turn a few bytes into gigabytes and are never asked.
bool IsUsedFormat(FREE_IMAGE_FORMAT fif) { return IsSupportedImageFormat(fif); }

// Nothing is decoded that its header does not show to fit the pixel bound.
bool HeaderFits(const char* filename) {
  if (nbase::ReadDeclaredImageFileSize(filename).check == nbase::ImageHeaderCheck::kFits) {
    return true;
  }
  ZLOG_WAR(u"图片尺寸超出限制或无法识别，不解码: {0}") << filename;
  return false;
}

// A picture within the bound (400 MB at four bytes a pixel) is decoded in a
// fraction of this.
constexpr platform::ProcessLimits kCheckLimits{1ull << 30, 5, 10};

// Installed, companions live in <prefix>/lib/zettrapad/ beside <prefix>/bin/;
// in a build tree the check sits beside the program, and the tests' programs
// find it where the build made it.
const std::string& CheckProgram() {
  static const std::string path = [] {
    const std::string folder = nbase::GetCurrentModuleDirectory();
    const std::string candidates[] = {
        std::filesystem::path(folder + "../lib/zettrapad/" + kPictureCheckName)
            .lexically_normal()
            .string(),
        folder + kPictureCheckName,
        PictureCheckBuildPath(),
    };
    for (const std::string& candidate : candidates) {
      if (!candidate.empty() && nbase::FilePathIsExist(candidate, false)) return candidate;
    }
    ZLOG_ERR(u"找不到图片检查程序: {0}") << folder;
    return std::string();
  }();
  return path;
}

// "<format> <width> <height>" as the check wrote it.
bool ReadCheckResult(const std::string& path, LoadedPicture* picture) {
  std::string text;
  if (!nbase::ReadFileToString(path, &text) || text.size() > 64) return false;
  int format = -1;
  unsigned width = 0, height = 0;
  if (std::sscanf(text.c_str(), "%d %u %u", &format, &width, &height) != 3) return false;
  if (!IsUsedFormat(static_cast<FREE_IMAGE_FORMAT>(format)) || width == 0 || height == 0) {
    return false;
  }
  *picture = {static_cast<FREE_IMAGE_FORMAT>(format), width, height};
  return true;
}

// The check's run on |path|, with |turn| (the degrees and the output file)
// when the picture is to be turned too.
PictureCheckOutcome RunCheck(const std::string& path, const std::vector<std::string>& turn,
                             LoadedPicture* picture) {
  const std::string& program = CheckProgram();
  if (program.empty()) return PictureCheckOutcome::kMissing;
  std::error_code ec;
  std::string result = (std::filesystem::temp_directory_path(ec) / "zp_check_XXXXXX").string();
  const int fd = mkstemp(result.data());
  if (fd < 0) return PictureCheckOutcome::kRefused;
  close(fd);
  std::vector<std::string> argv = {program, path, result};
  argv.insert(argv.end(), turn.begin(), turn.end());
  // Always the real launcher: a test's stand-in for the image tools is no decoder.
  const platform::ProcessResult run = platform::PosixProcessLauncher().Run(argv, kCheckLimits);
  const bool read = run.Succeeded() && ReadCheckResult(result, picture);
  unlink(result.c_str());
  if (read) return PictureCheckOutcome::kRead;
  if (!run.started) return PictureCheckOutcome::kMissing;
  if (!run.exited) {
    ZLOG_WAR(u"图片检查异常结束，不解码: {0}") << path;
    return PictureCheckOutcome::kEnded;
  }
  return PictureCheckOutcome::kRefused;
}

}  // namespace

PictureCheckOutcome RunPictureCheck(const std::string& path, LoadedPicture* picture) {
  return RunCheck(path, {}, picture);
}

bool CheckPictureFile(const std::string& path, LoadedPicture* picture) {
  return HeaderFits(path.c_str()) && RunPictureCheck(path, picture) == PictureCheckOutcome::kRead;
}

bool TurnPictureFile(const std::string& path, int degrees, const std::string& output,
                     LoadedPicture* picture) {
  if (degrees <= 0 || degrees >= 360 || !HeaderFits(path.c_str())) return false;
  return RunCheck(path, {std::to_string(degrees), output}, picture) == PictureCheckOutcome::kRead;
}

FIBITMAP* Load(FREE_IMAGE_FORMAT fif, const char* filename, int flags) {
  if (!IsUsedFormat(fif) || filename == nullptr) return nullptr;
  LoadedPicture checked;
  if (!CheckPictureFile(filename, &checked) || checked.format != fif) return nullptr;
  const Api* api = Get();
  return api ? api->load(fif, filename, flags) : nullptr;
}

void Unload(FIBITMAP* dib) {
  if (dib) Get()->unload(dib);
}

FREE_IMAGE_FORMAT GetFileType(const char* filename, int size) {
  const Api* api = Get();
  const FREE_IMAGE_FORMAT fif = api ? api->get_file_type(filename, size) : FIF_UNKNOWN;
  return IsUsedFormat(fif) ? fif : FIF_UNKNOWN;
}

BOOL FIFSupportsReading(FREE_IMAGE_FORMAT fif) {
  const Api* api = Get();
  return api ? api->supports_reading(fif) : FALSE;
}

bool IsLoaded() { return g_library.IfLoaded() != nullptr; }

void DeInitialiseIfLoaded() {
  if (const Api* api = g_library.IfLoaded()) api->deinitialise();
}

}  // namespace zettrapad::freeimage
