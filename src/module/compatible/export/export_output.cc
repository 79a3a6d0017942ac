/*
 * Puts finished export files in place. ExportTempFile owns a mkstemp file in the target folder:
 * Create makes it, the writer fills it by its path, and Commit renames it. A return before that
 * lets the destructor unlink it, while a successful Commit clears path_ and so ends the ownership.
 * WriteNewExportFile runs this whole sequence for bytes already in memory. The progress throttle
 * and the clock behind the file names serve the writers as well.
 */
#include "src/module/compatible/export/export_output.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

// Only a reference to |progress| is kept, so the function must outlive this object.
ExportProgressThrottle::ExportProgressThrottle(const ExportProgress& progress, int64_t total)
    : progress_(progress), total_(total) {}

// A repeat of the last value is dropped, so Finish after Report(total) calls nothing. The first
// report and the final one skip the 250 ms wait.
void ExportProgressThrottle::Report(int64_t done) {
  if (!progress_ || done == last_done_) return;
  const auto now = std::chrono::steady_clock::now();
  if (done != total_ && last_done_ >= 0 && now - last_ < std::chrono::milliseconds(250)) return;
  last_ = now;
  last_done_ = done;
  progress_(done, total_);
}

namespace {

// While this is empty, ExportWallSeconds reads the system clock.
std::function<int64_t()>& WallSource() {
  static std::function<int64_t()> source;
  return source;
}

}  // namespace

int64_t ExportWallSeconds() {
  if (WallSource()) return WallSource()();
  return GetCurrentSeconds();
}

void SetExportWallSecondsForTesting(std::function<int64_t()> source) {
  WallSource() = std::move(source);
}

// The casts wrap: 2147483648 gives "-2147483648".
std::u16string ExportTimeStem(int64_t seconds) {
  return nbase::Utf8ToWide(std::to_string(static_cast<int32_t>(static_cast<uint32_t>(seconds))));
}

ExportTempFile::~ExportTempFile() { Remove(); }

// An object used a second time first drops the file it still holds.
bool ExportTempFile::Create(const std::u16string& folder) {
  Remove();
  folder_ = nbase::WideToUtf8(folder);
  std::string pattern = folder_ + ".zp-export-XXXXXX";
  // mkstemp replaces the X's in place, so it needs a writable, zero-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  // The user's file, made as the user's umask makes files (the program's own
  // keeps its data private).
  fchmod(fd, static_cast<mode_t>(0666 & ~nbase::UserUmask()));
  close(fd);
  path_ = name.data();
  return true;
}

bool ExportTempFile::Commit(const std::u16string& stem, const std::u16string& extension,
                            std::string* final_path) {
  if (path_.empty()) return false;
  const std::string base = folder_ + nbase::WideToUtf8(stem);
  const std::string tail = nbase::WideToUtf8(extension);
  // With stem "5" and ".txt" the names tried are "5.txt", "5_1.txt", "5_2.txt". RENAME_NOREPLACE
  // checks and renames in one step, so two exports cannot both take a name.
  for (int n = 0; n < 10000; ++n) {
    const std::string target = base + (n == 0 ? "" : "_" + std::to_string(n)) + tail;
    if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      path_.clear();
      if (final_path) *final_path = target;
      return true;
    }
    // Only a taken name leads to the next one. After another error path_ stays set and the
    // destructor unlinks the file.
    if (errno != EEXIST) return false;
  }
  return false;
}

void ExportTempFile::Remove() {
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
}

bool WriteNewExportFile(const std::u16string& folder, const std::u16string& stem,
                        const std::u16string& extension, const std::string& bytes,
                        bool* create_failed, std::string* final_path) {
  *create_failed = false;
  ExportTempFile file;
  if (!file.Create(folder)) {
    *create_failed = true;
    return false;
  }
  // Without O_CREAT a file that has vanished since Create is an error and is not made anew.
  const int fd = open(file.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  size_t written = 0;
  bool ok = true;
  // write may take only part of the bytes, so each round goes on from |written|. A result of 0
  // counts as failure, or the loop might not end.
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close, so this must come before Commit.
  if (close(fd) != 0) ok = false;
  return ok && file.Commit(stem, extension, final_path);
}

}  // namespace zettrapad
