#include "src/tool/media/freeimage_library.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <tuple>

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

// A file as it is now: which file, of what size, last written when.
using FileIdentity = std::tuple<dev_t, ino_t, off_t, int64_t, int64_t>;

bool IdentifyFile(const std::string& path, FileIdentity* identity) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  *identity = {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
  return true;
}

// What the checks read, by the file they read: a name given to the file
// after its check (a link, a rename) finds it too.
class CheckedPictures {
 public:
  void Remember(const FileIdentity& file, const LoadedPicture& picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Bounded: past it the oldest knowledge is simply checked again.
    if (pictures_.size() >= kMaxKnown) pictures_.clear();
    pictures_[file] = picture;
  }
  bool Find(const FileIdentity& file, LoadedPicture* picture) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = pictures_.find(file);
    if (found == pictures_.end()) return false;
    *picture = found->second;
    return true;
  }

 private:
  static constexpr size_t kMaxKnown = 65536;
  mutable std::mutex mutex_;
  std::map<FileIdentity, LoadedPicture> pictures_;
};

CheckedPictures& Checked() {
  static CheckedPictures* checked = new CheckedPictures;
  return *checked;
}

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
// Past the bound by its declared pixels it is too large (else refused).
bool HeaderFits(const char* filename, PictureCheckOutcome* refusal = nullptr) {
  const nbase::DeclaredImageSize declared = nbase::ReadDeclaredImageFileSize(filename);
  if (declared.check == nbase::ImageHeaderCheck::kFits) return true;
  ZLOG_WAR(u"图片尺寸超出限制或无法识别，不解码: {0}") << filename;
  if (refusal != nullptr && nbase::DeclaredPastTheBound(declared)) {
    *refusal = PictureCheckOutcome::kTooLarge;
  }
  return false;
}

// The check's own run: each picture's process has the address space (the
// run's limit, inherited) and the time. A group of small files that passes
// the time is checked again a picture at a time, so the run may go twice a
// picture's wall clock, and a few seconds more for a run that starts and is
// scheduled late, between two answers.
constexpr platform::ProcessLimits kCheckLimits{kPictureCheckAddressSpaceBytes, 0,
                                               2 * kPictureCheckWallSeconds + 4};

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

// What one run is given at most: a start of the check (about 10 ms) for
// each so many pictures, and a list of at most 16 MiB of paths.
constexpr size_t kPicturesPerRun = 4096;

// One line of the check's answers.
PictureCheck ParseCheckLine(std::string_view line) {
  PictureCheck check;
  if (line == "M") {
    check.outcome = PictureCheckOutcome::kTooLarge;
  } else if (line == "T") {
    check.outcome = PictureCheckOutcome::kTimedOut;
  } else if (line == "S") {
    check.outcome = PictureCheckOutcome::kTooSlow;
  } else if (line == "C") {
    check.outcome = PictureCheckOutcome::kEnded;
  } else if (line.size() < 64) {
    int format = -1;
    unsigned width = 0, height = 0;
    const std::string text(line);
    if (std::sscanf(text.c_str(), "%d %u %u", &format, &width, &height) == 3 &&
        IsUsedFormat(static_cast<FREE_IMAGE_FORMAT>(format)) && width > 0 && height > 0) {
      check.outcome = PictureCheckOutcome::kRead;
      check.picture = {static_cast<FREE_IMAGE_FORMAT>(format), width, height};
    }
  }
  return check;
}

// A file of its own in the temporary folder holding |contents|; empty when
// none could be made or written.
std::string MakeTempFile(const char* pattern, std::string_view contents = {}) {
  std::error_code ec;
  std::string path = (std::filesystem::temp_directory_path(ec) / pattern).string();
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    ZLOG_ERR(u"无法建立临时文件: {0}，错误码{1}") << path << errno;
    return std::string();
  }
  bool written = true;
  while (written && !contents.empty()) {
    const ssize_t n = write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) contents.remove_prefix(static_cast<size_t>(n));
  }
  if (close(fd) != 0 || !written) {
    unlink(path.c_str());
    return std::string();
  }
  return path;
}

// The complete lines of |text| (a line cut by the run's end is none).
std::vector<std::string_view> CompleteLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

void LogOutcome(const std::string& path, PictureCheckOutcome outcome) {
  switch (outcome) {
    case PictureCheckOutcome::kTooLarge:
      ZLOG_WAR(u"图片解码超出内存限制，不解码: {0}") << path;
      break;
    case PictureCheckOutcome::kTimedOut:
      ZLOG_WAR(u"图片检查超时，已结束，不解码: {0}") << path;
      break;
    case PictureCheckOutcome::kTooSlow:
      ZLOG_WAR(u"图片解码会超出时间限制，不解码: {0}") << path;
      break;
    case PictureCheckOutcome::kMissing:
      // Every picture fails alike until it runs again: never in silence.
      ZLOG_ERR(u"图片检查无法运行，不解码: {0}") << path;
      break;
    case PictureCheckOutcome::kEnded:
      ZLOG_WAR(u"图片检查异常结束，不解码: {0}") << path;
      break;
    default:
      break;
  }
}

// One run of the check with |args| after the program, its answers written to
// |result|; the answers' text, and how the run ended in |run|. Its clock
// starts over at each answer.
std::string LaunchCheck(const std::string& program, std::vector<std::string> args,
                        const std::string& result, platform::ProcessResult* run) {
  args.insert(args.begin(), program);
  uintmax_t answered = 0;
  // Always the real launcher: a test's stand-in for the image tools is no decoder.
  *run = platform::PosixProcessLauncher().RunWatched(args, kCheckLimits, [&result, &answered] {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(result, ec);
    if (ec || size == answered) return false;
    answered = size;
    return true;
  });
  std::string text;
  nbase::ReadFileToString(result, &text);
  return text;
}

// The answer for the picture a run was on when it ended without one.
PictureCheckOutcome StoppedOutcome(bool launched, const platform::ProcessResult& run) {
  if (!launched || !run.started) return PictureCheckOutcome::kMissing;
  // Killed past the time without an answer, or ended by a signal of its own.
  if (!run.exited) return PictureCheckOutcome::kTimedOut;
  return PictureCheckOutcome::kRefused;
}

// One run over |paths| from |first| to |end|; the answers it gave are
// appended to |checks|, and the one it was on when it ended early too.
void RunCheckFrom(const std::string& program, const std::vector<std::string>& paths, size_t first,
                  size_t end, std::vector<PictureCheck>* checks) {
  std::string names;
  for (size_t i = first; i < end; ++i) names += paths[i] + '\0';
  const std::string list = MakeTempFile("zp_check_list_XXXXXX", names);
  const std::string result = MakeTempFile("zp_check_XXXXXX");
  const bool listed = !list.empty() && !result.empty();
  platform::ProcessResult run;
  std::string text;
  if (listed) text = LaunchCheck(program, {list, result}, result, &run);
  if (!list.empty()) unlink(list.c_str());
  if (!result.empty()) unlink(result.c_str());
  const std::vector<std::string_view> lines = CompleteLines(text);
  for (size_t i = 0; i < lines.size() && first + i < end; ++i) {
    checks->push_back(ParseCheckLine(lines[i]));
  }
  if (checks->size() == end) return;
  PictureCheck stopped;
  stopped.outcome = StoppedOutcome(listed, run);
  // A picture never ends the run itself: what did (its list, FreeImage
  // missing) would end the next one too.
  if (stopped.outcome == PictureCheckOutcome::kRefused) {
    checks->resize(end, stopped);
    return;
  }
  checks->push_back(stopped);
}

}  // namespace

std::vector<PictureCheck> RunPictureChecks(const std::vector<std::string>& paths) {
  std::vector<PictureCheck> checks(paths.size());
  const std::string& program = CheckProgram();
  // The list ends each path with a NUL: a path holding one is no file.
  std::vector<std::string> listed;
  std::vector<size_t> where;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (program.empty()) {
      checks[i].outcome = PictureCheckOutcome::kMissing;
    } else if (!paths[i].empty() && paths[i].find('\0') == std::string::npos) {
      listed.push_back(paths[i]);
      where.push_back(i);
    }
  }
  std::vector<PictureCheck> answers;
  answers.reserve(listed.size());
  while (answers.size() < listed.size()) {
    const size_t first = answers.size();
    const size_t end = std::min(listed.size(), first + kPicturesPerRun);
    RunCheckFrom(program, listed, first, end, &answers);
    // No run can be made: the rest are not tried one by one.
    if (answers.back().outcome == PictureCheckOutcome::kMissing) {
      answers.resize(listed.size(), answers.back());
    }
  }
  for (size_t i = 0; i < answers.size(); ++i) checks[where[i]] = answers[i];
  for (size_t i = 0; i < paths.size(); ++i) LogOutcome(paths[i], checks[i].outcome);
  return checks;
}

PictureCheckOutcome RunPictureCheck(const std::string& path, LoadedPicture* picture) {
  const PictureCheck check = RunPictureChecks({path}).front();
  if (check.outcome == PictureCheckOutcome::kRead) *picture = check.picture;
  return check.outcome;
}

std::vector<PictureCheck> CheckPictureFiles(const std::vector<std::string>& paths) {
  std::vector<PictureCheck> checks(paths.size());
  std::vector<std::string> fitting;
  std::vector<size_t> where;
  std::vector<FileIdentity> before(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!IdentifyFile(paths[i], &before[i]) || !HeaderFits(paths[i].c_str(), &checks[i].outcome)) {
      continue;
    }
    fitting.push_back(paths[i]);
    where.push_back(i);
  }
  const std::vector<PictureCheck> run = RunPictureChecks(fitting);
  for (size_t i = 0; i < run.size(); ++i) {
    checks[where[i]] = run[i];
    // Known only when the file read is the one there before and after.
    FileIdentity after;
    if (run[i].outcome == PictureCheckOutcome::kRead && IdentifyFile(fitting[i], &after) &&
        after == before[where[i]]) {
      Checked().Remember(after, run[i].picture);
    }
  }
  return checks;
}

bool FindCheckedPicture(const std::string& path, LoadedPicture* picture) {
  FileIdentity file;
  return IdentifyFile(path, &file) && Checked().Find(file, picture);
}

bool CheckPictureFile(const std::string& path, LoadedPicture* picture) {
  const PictureCheck check = CheckPictureFiles({path}).front();
  if (check.outcome != PictureCheckOutcome::kRead) return false;
  *picture = check.picture;
  return true;
}

bool TurnPictureFile(const std::string& path, int degrees, const std::string& output,
                     LoadedPicture* picture) {
  // A NUL would end the path on the check's command line short of its file.
  const bool named = !path.empty() && path.find('\0') == std::string::npos &&
                     output.find('\0') == std::string::npos;
  if (degrees <= 0 || degrees >= 360 || !named || !HeaderFits(path.c_str())) return false;
  const std::string& program = CheckProgram();
  PictureCheck check;
  if (program.empty()) {
    check.outcome = PictureCheckOutcome::kMissing;
  } else {
    const std::string result = MakeTempFile("zp_check_XXXXXX");
    platform::ProcessResult run;
    std::string text;
    if (!result.empty()) {
      text = LaunchCheck(program, {"--turn", path, result, std::to_string(degrees), output}, result,
                         &run);
      unlink(result.c_str());
    }
    const std::vector<std::string_view> lines = CompleteLines(text);
    check = lines.empty() ? PictureCheck{StoppedOutcome(!result.empty(), run), {}}
                          : ParseCheckLine(lines.front());
  }
  LogOutcome(path, check.outcome);
  if (check.outcome != PictureCheckOutcome::kRead) return false;
  *picture = check.picture;
  return true;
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
