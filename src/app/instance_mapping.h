// The single-instance objects of one user's data home: the program's data
// folder, held with flock on its directory while the program runs (the mutex
// "ZettraPad"; a folder of notes is not deleted by accident as a stray lock
// file is, and nothing is left behind), and a 256-byte shared
// memory block through which a second start, the installer and the
// uninstaller send one command ("Activate" or "Quit") to the running program.
//
// Block content: one UTF-16 command at the start, the rest zero. Writers zero
// all 256 bytes and copy the command without a terminator; the reader zeroes
// the block only when it recognised "Activate" or "Quit" (exact, case-sensitive),
// so other content stays as it is.
//
// Both names derive from the data home, so each data home (a test's temporary
// one included) has its own instance. Any thread; the objects are not shared
// between threads.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace zettrapad {

inline constexpr size_t kInstanceMappingBytes = 256;
inline constexpr char16_t kCommandActivate[] = u"Activate";
inline constexpr char16_t kCommandQuit[] = u"Quit";

// "<data home>zettrapad/", the data folder the lock is held on (|data_home|
// ends with '/').
std::string InstanceLockPath(const std::string& data_home);
// "/ZettraPadFileMapping.<uid>.<hash of the data home>", a POSIX shm name.
std::string InstanceMappingName(const std::string& data_home);

// The folder, opened close-on-exec. The lock goes with the descriptor.
class InstanceLock {
 public:
  enum class Result { kAcquired, kHeldByOther, kFailed };

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Makes the folder when missing (mode 0700; its parent must exist) and
  // takes the lock without waiting.
  Result Acquire(const std::string& path);
  void Release();
  int fd() const { return fd_; }
  // The errno of the last kFailed.
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

// The reader's side: the running program creates, polls and closes the block.
class InstanceMapping {
 public:
  enum class Command { kNone, kActivate, kQuit };

  InstanceMapping() = default;
  ~InstanceMapping() { Close(); }
  InstanceMapping(const InstanceMapping&) = delete;
  InstanceMapping& operator=(const InstanceMapping&) = delete;

  // Creates the block empty, in place of one a crashed instance left.
  bool Create(const std::string& name);
  bool IsOpen() const { return view_ != nullptr; }
  // Reads the block; zeroes it and names the command when it is "Activate" or
  // "Quit", else leaves it untouched and answers kNone.
  Command TakeCommand();
  // Unmaps and removes the block, so writers find no running program.
  void Close();

 private:
  std::string name_;
  void* view_ = nullptr;
};

// This user's process that holds the lock of |data_home| (found among the
// open files of its processes), or 0.
pid_t FindInstanceHolder(const std::string& data_home);

// The writer's side: opens an existing block, writes |command|, closes it.
// False when no block exists or it cannot be mapped (the program is not reachable).
bool WriteInstanceCommand(const std::string& name, std::u16string_view command);

}  // namespace zettrapad
