/*
 * Builds the lock folder's path and the block's name from one normalised data home, so separate
 * processes given the same home meet at the same objects. The running program's side takes the
 * flock, creates the block and empties it through TakeCommand; another process finds the holder's
 * pid through /proc or writes a command into the block. A mapping outlives its descriptor, so
 * block descriptors are closed at once, while the lock lasts only as long as its descriptor stays
 * open.
 */
#include "src/app/instance_mapping.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

void* MapBlock(int fd) {
  void* view = mmap(nullptr, kInstanceMappingBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return view == MAP_FAILED ? nullptr : view;
}

bool BlockHolds(const void* view, std::u16string_view command) {
  // The extra unit stays zero, so even a block filled with 128 units ends in a terminator. The
  // whole text must match: "Quit" followed by other characters is no command.
  char16_t text[kInstanceMappingBytes / 2 + 1] = {};
  std::memcpy(text, view, kInstanceMappingBytes);
  return std::u16string_view(text) == command;
}

// One spelling per folder: "/h//.local/share/" (a HOME that ends in '/') and
// "/h/.local/share/" are the same data home, so they must meet at one lock and
// one block.
std::string NormalHome(const std::string& data_home) {
  // Works on the text alone: "/h/a/../b" becomes "/h/b", but symbolic links are not resolved.
  std::string normal = std::filesystem::path(data_home).lexically_normal().string();
  if (normal.empty() || normal.back() != '/') normal += '/';
  return normal;
}

}  // namespace

std::string InstanceLockPath(const std::string& data_home) {
  return NormalHome(data_home) + "zettrapad/";
}

std::string InstanceMappingName(const std::string& data_home) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : NormalHome(data_home)) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Shared memory names are system-wide, so the user id keeps two users' blocks apart.
  return "/ZettraPadFileMapping." + std::to_string(getuid()) + "." +
         nbase::BinaryToHexString(&hash, sizeof(hash));
}

InstanceLock::Result InstanceLock::Acquire(const std::string& path) {
  // A second open of the same folder would conflict with a flock this object still holds, so that
  // one goes first.
  Release();
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    error_ = errno;
    return Result::kFailed;
  }
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return Result::kFailed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may change errno.
    error_ = errno;
    const bool held = error_ == EWOULDBLOCK;
    close(fd);
    return held ? Result::kHeldByOther : Result::kFailed;
  }
  fd_ = fd;
  return Result::kAcquired;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // drops the flock
  fd_ = -1;
}

bool InstanceMapping::Create(const std::string& name) {
  Close();
  // A new object, never one a crashed instance left: it is zero when its size
  // appears, and writers wait for the size, so nothing zeroes it after a
  // writer's command (an installer writes as soon as it can open it). O_EXCL
  // also refuses an object someone else made under this name.
  shm_unlink(name.c_str());
  int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  void* view = ftruncate(fd, kInstanceMappingBytes) == 0 ? MapBlock(fd) : nullptr;
  close(fd);
  if (!view) {
    // Leaves no name behind for a block that nobody reads.
    shm_unlink(name.c_str());
    return false;
  }
  name_ = name;
  view_ = view;
  return true;
}

InstanceMapping::Command InstanceMapping::TakeCommand() {
  if (!view_) return Command::kNone;
  Command command = Command::kNone;
  if (BlockHolds(view_, kCommandQuit)) {
    command = Command::kQuit;
  } else if (BlockHolds(view_, kCommandActivate)) {
    command = Command::kActivate;
  }
  // Otherwise the next call would take the same command again.
  if (command != Command::kNone) std::memset(view_, 0, kInstanceMappingBytes);
  return command;
}

void InstanceMapping::Close() {
  if (!view_) return;
  munmap(view_, kInstanceMappingBytes);
  shm_unlink(name_.c_str());
  view_ = nullptr;
  name_.clear();
}

pid_t FindInstanceHolder(const std::string& data_home) {
  const std::string folder = InstanceLockPath(data_home);
  std::error_code error;
  // The links under /proc show resolved paths, so the comparison below needs one too.
  const std::string canonical = std::filesystem::canonical(folder, error).string();
  if (error) return 0;
  // The lock must be held at all, or an open folder is only someone looking.
  const int probe = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (probe < 0) return 0;
  const bool held = flock(probe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (!held) flock(probe, LOCK_UN);
  close(probe);
  if (!held) return 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  const uid_t uid = getuid();
  const pid_t self = getpid();
  pid_t found = 0;
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    // Keeps purely numeric names: "self" parses as 0 and is skipped.
    if (pid <= 0 || *end != '\0' || pid == self) continue;
    const std::string dir = std::string("/proc/") + entry->d_name;
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0 || st.st_uid != uid) continue;
    DIR* fds = opendir((dir + "/fd").c_str());
    if (!fds) continue;
    while (dirent* fd = readdir(fds)) {
      if (fd->d_name[0] == '.') continue;
      char target[4096];
      const ssize_t n = readlink((dir + "/fd/" + fd->d_name).c_str(), target, sizeof(target) - 1);
      // readlink adds no terminator, so the length comes from its result.
      if (n > 0 && std::string(target, static_cast<size_t>(n)) == canonical) {
        found = static_cast<pid_t>(pid);
        break;
      }
    }
    closedir(fds);
    if (found) break;
  }
  closedir(proc);
  return found;
}

bool WriteInstanceCommand(const std::string& name, std::u16string_view command) {
  if (command.size() * 2 > kInstanceMappingBytes) return false;
  int fd = shm_open(name.c_str(), O_RDWR, 0);
  if (fd < 0) return false;
  struct stat st = {};
  // A block just created has size 0 until ftruncate, and touching a page past an object's end
  // raises SIGBUS; the call then returns false without waiting.
  void* view = fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(kInstanceMappingBytes)
                   ? MapBlock(fd)
                   : nullptr;
  close(fd);
  if (!view) return false;
  // Without this, "Quit" written over an unread "Activate" would read "Quitvate" and match
  // nothing.
  std::memset(view, 0, kInstanceMappingBytes);
  std::memcpy(view, command.data(), command.size() * 2);
  munmap(view, kInstanceMappingBytes);
  return true;
}

}  // namespace zettrapad
