#include "kit/base/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace nbase {

bool FilePathIsExist(const std::string& path, bool is_directory) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec) return false;
  return is_directory ? fs::is_directory(status) : fs::exists(status);
}

bool CreateDirectoryRecursively(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool ReadFileToString(const std::string& path, std::string* contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  *contents = std::move(buffer).str();
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, int mode) {
  std::string temp = path + ".tmp-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, static_cast<mode_t>(mode)) == 0;
  size_t written = 0;
  while (ok && written < contents.size()) {
    ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool DeleteFileIfExists(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}

int64_t GetFileSize(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<int64_t>(size);
}

std::string GetCurrentModuleDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return exe.parent_path().string() + "/";
}

namespace {
template <typename V>
bool PlainName(V name) {
  if (name.empty() || name.size() > 255) return false;
  if (name.size() == 1 && name[0] == '.') return false;
  if (name.size() == 2 && name[0] == '.' && name[1] == '.') return false;
  for (auto c : name) {
    if (c == '/' || c == '\\' || c == 0) return false;
  }
  return true;
}
}  // namespace

bool IsPlainFileName(std::string_view name) { return PlainName(name); }
bool IsPlainFileName(std::u16string_view name) { return PlainName(name); }

}  // namespace nbase
