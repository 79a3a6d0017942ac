/*
 * Wraps std::filesystem and POSIX calls for looking up, reading, replacing and protecting files.
 * WriteFileAtomically ties several helpers together: it finds the real target with
 * ResolveSymlinks, fills a temporary file beside it, renames that over the target and ends in
 * SyncFolderOf. RemoveLeftoverTempFiles recognises such temporary files by the same infix and
 * random length, so the two must change together. KeepNewFilesPrivate and UserUmask share the
 * saved umask.
 */
#include "kit/base/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace fs = std::filesystem;

namespace nbase {

bool FilePathIsExist(const std::string& path, bool is_directory) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec) return false;
  // Without |is_directory| a folder counts as well. Links are followed, so a dangling one does not
  // exist.
  return is_directory ? fs::is_directory(status) : fs::exists(status);
}

bool CreateDirectoryRecursively(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories answers false for a folder that was already there, so the result comes from
  // looking afterwards.
  return fs::is_directory(path, ec);
}

namespace {

// -1 means nothing has been kept yet; a real umask is never negative.
std::atomic<int> g_user_umask{-1};

}  // namespace

unsigned CurrentUmask() {
  // Read, not set and set back: another thread would make files meanwhile.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0) {
      // For "Umask:" followed by a tab and 0022, strtoul starts after the colon, skips the tab and
      // reads octal 022.
      return static_cast<unsigned>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
    }
  }
  return 022;
}

void KeepNewFilesPrivate() {
  const mode_t before = umask(077);
  int unset = -1;
  // Only the first call stores its value: a second one would get 077 back from umask and must not
  // overwrite the user's own.
  g_user_umask.compare_exchange_strong(unset, static_cast<int>(before));
}

unsigned UserUmask() {
  const int kept = g_user_umask.load();
  return kept >= 0 ? static_cast<unsigned>(kept) : CurrentUmask();
}

size_t KeepTreePrivate(const std::string& root) {
  size_t changed = 0;
  const auto tighten = [&changed](const std::string& path) {
    struct stat info;
    // chmod follows links, so a link has to be skipped here or its target would be changed.
    if (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
    // 07700 keeps the owner's bits and the setuid, setgid and sticky bits: 0755 becomes 0700, 0644
    // becomes 0600.
    if ((info.st_mode & 077) != 0 && chmod(path.c_str(), info.st_mode & 07700) == 0) ++changed;
  };
  // The iterator below yields only what is inside |root|, not |root| itself.
  tighten(root);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    tighten(it->path().string());
  }
  return changed;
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

namespace {

constexpr char kTempInfix[] = ".tmp-";
constexpr size_t kTempRandomLength = 6;  // mkstemp's XXXXXX

}  // namespace

bool SyncFolderOf(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  // A bare name such as "a.txt" has no parent part and lies in the current folder.
  if (folder.empty()) folder = ".";
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  bool ok = fsync(fd) == 0 || errno != EIO;
  close(fd);
  return ok;
}

std::string ResolveSymlinks(const std::string& path) {
  fs::path current = path;
  for (int step = 0; step < 40; ++step) {
    struct stat st;
    // A path that does not exist ends the walk too, so a dangling link yields the name of its
    // missing target, which a write can then create.
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current.string();
    std::error_code ec;
    fs::path target = fs::read_symlink(current, ec);
    if (ec) return current.string();
    // A link /a/l to "../b/f" gives "/a/../b/f"; the ".." is left for the system to resolve.
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return std::string();
}

bool CreateEmptyFileIfMissing(const std::string& path, int mode) {
  // With neither O_TRUNC nor O_EXCL, an existing file is opened and keeps its contents; |mode|
  // matters only for a new one.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, int mode,
                         bool keep_mode) {
  const std::string target = ResolveSymlinks(path);
  if (target.empty()) return false;
  // As open(2) makes a file: the umask takes its bits off |mode|.
  mode_t new_mode = static_cast<mode_t>(mode) & ~static_cast<mode_t>(CurrentUmask());
  struct stat existing;
  if (keep_mode && stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    new_mode = existing.st_mode & 07777;
  }
  // The same folder means the same file system, which rename needs. mkstemp writes its random
  // characters over the X's in place.
  std::string temp = target + kTempInfix + std::string(kTempRandomLength, 'X');
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp makes the file 0600, and fchmod ignores the umask, which is why it was taken off
  // |new_mode| by hand.
  bool ok = fchmod(fd, new_mode) == 0;
  size_t written = 0;
  // write may take only part of the data, so each round goes on from |written|.
  while (ok && written < contents.size()) {
    ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // Synced before the rename; otherwise a crash could leave the new name on incomplete data.
  ok = ok && fsync(fd) == 0;
  // close stands first so that the descriptor is released even after an earlier failure.
  ok = (close(fd) == 0) && ok;
  if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // The rename has happened by now: a false from here does not mean that the old contents are
  // still there.
  return SyncFolderOf(target);
}

void RemoveLeftoverTempFiles(const std::string& path) {
  const std::string target = ResolveSymlinks(path);
  if (target.empty()) return;
  const fs::path file(target);
  const std::string prefix = file.filename().string() + kTempInfix;
  std::error_code ec;
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // For "a.txt" this matches "a.txt.tmp-Ab12Cd" but not "a.txt.tmp-old"; the six last characters
    // themselves are not examined.
    if (name.size() == prefix.size() + kTempRandomLength &&
        name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(ec)) {
      fs::remove(entry.path(), ec);
    }
  }
}

bool DeleteFileIfExists(const std::string& path) {
  std::error_code ec;
  // A missing file is no error to fs::remove, so it counts as success.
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
// A control character (C0, DEL, C1) in a name from outside is no part of a
// picture's or a download's name: a NUL would cut it where the system reads it.
bool IsControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

template <typename V>
bool PlainName(V name) {
  // The limit counts units of the name's own type: bytes for UTF-8, 16-bit units for UTF-16.
  if (name.empty() || name.size() > 255) return false;
  if (name.size() == 1 && name[0] == '.') return false;
  if (name.size() == 2 && name[0] == '.' && name[1] == '.') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass for a control character
    // without this conversion.
    const auto c = static_cast<std::make_unsigned_t<typename V::value_type>>(name[i]);
    if (c == '/' || c == '\\') return false;
    if constexpr (sizeof(typename V::value_type) == 1) {
      // UTF-8: C1 controls are U+0080 to U+009F, 0xC2 0x80 to 0xC2 0x9F.
      if (c < 0x20 || c == 0x7F) return false;
      // A byte from 0x80 to 0x9F is refused only after 0xC2, as it also ends ordinary letters:
      // 0xC3 0x80 is a capital A with grave.
      const unsigned next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
      if (c == 0xC2 && next >= 0x80 && next <= 0x9F) return false;
    } else if (IsControl(c)) {
      return false;
    }
  }
  return true;
}
}  // namespace

bool IsPlainFileName(std::string_view name) { return PlainName(name); }
bool IsPlainFileName(std::u16string_view name) { return PlainName(name); }

}  // namespace nbase
