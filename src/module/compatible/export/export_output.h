// What the export writers share: where the file goes and how it gets there.
// A writer fills a temporary file in the target folder and gives it its name
// only when complete, so a failed export leaves nothing behind; a name already
// taken (another export in the same second) gets "_1", "_2" … and is never
// replaced. Folders are wide text ending with a path separator.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace zettrapad {

// Called with (done, total) while a writer works; total stays the same.
using ExportProgress = std::function<void(int64_t done, int64_t total)>;

// Passes progress on at most four times a second, and the last step always.
class ExportProgressThrottle {
 public:
  ExportProgressThrottle(const ExportProgress& progress, int64_t total);
  void Report(int64_t done);
  void Finish() { Report(total_); }
  int64_t total() const { return total_; }

 private:
  const ExportProgress& progress_;
  int64_t total_;
  int64_t last_done_ = -1;
  std::chrono::steady_clock::time_point last_;
};

// The wall clock (seconds) the file names come from; tests pin it.
int64_t ExportWallSeconds();
void SetExportWallSecondsForTesting(std::function<int64_t()> source);

// The name stem of an export started at |seconds|: the low 32 bits as a
// signed number.
std::u16string ExportTimeStem(int64_t seconds);

class ExportTempFile {
 public:
  ~ExportTempFile();  // removes the file unless committed
  // Creates an empty file in |folder| (UTF-8 path of the file in path()).
  bool Create(const std::u16string& folder);
  const std::string& path() const { return path_; }
  // Gives the file the name |stem| + |extension| in its folder, or the first
  // free "<stem>_<n><extension>"; the final path (UTF-8) in |final_path|.
  bool Commit(const std::u16string& stem, const std::u16string& extension,
              std::string* final_path = nullptr);
  void Remove();

 private:
  std::string folder_;
  std::string path_;
};

// Writes |bytes| into a new file of |folder| named as Commit names it.
// |create_failed| tells a file that could not be created from a failed write.
bool WriteNewExportFile(const std::u16string& folder, const std::u16string& stem,
                        const std::u16string& extension, const std::string& bytes,
                        bool* create_failed, std::string* final_path = nullptr);

}  // namespace zettrapad
