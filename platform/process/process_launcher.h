// Starting outside programs from an argument vector and waiting for them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zettrapad::platform {

// What became of one run. |started| is false when the program could not be
// started at all (missing, not executable); then the other fields mean nothing.
struct ProcessResult {
  bool started = false;
  // True when the program ended by itself (not by a signal); |exit_code| holds
  // its exit status then.
  bool exited = false;
  int exit_code = -1;

  bool Succeeded() const { return started && exited && exit_code == 0; }
};

// What one run may take; 0 leaves that one unbounded. The address space and
// processor time are the child's own resource limits (setrlimit: an
// allocation past the first fails, the second ends it with SIGXCPU); past
// |wall_seconds| the waiting launcher kills it.
struct ProcessLimits {
  uint64_t address_space_bytes = 0;
  uint32_t cpu_seconds = 0;
  uint32_t wall_seconds = 0;
};

// What a run is given when its caller names nothing smaller.
inline constexpr ProcessLimits kDefaultProcessLimits{2ull << 30, 120, 300};

// Runs a program and blocks the calling thread until it ends or passes its
// limits. argv[0] is the program's full path; it is never looked up in PATH
// and never passed through a shell, so no argument can change what runs.
// Standard input, output and error of the program go to /dev/null. Any thread
// may call Run.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  virtual ProcessResult Run(const std::vector<std::string>& argv,
                            const ProcessLimits& limits = kDefaultProcessLimits) = 0;
  // Starts the program and does not wait for it; it outlives the caller.
  // False when it could not be started. It runs without limits: what it
  // starts (an installer starting the new program) would inherit them; in a
  // session of its own, with the user's umask (an installer's program files
  // are not the program's private data).
  virtual bool Start(const std::vector<std::string>& argv);
};

// The launcher of the running process: the real one unless a test replaced it.
ProcessLauncher& GetProcessLauncher();
// Installs |launcher| (not owned) for the whole process; nullptr restores the
// real one. Tests only, while no other thread runs programs.
void SetProcessLauncherForTesting(ProcessLauncher* launcher);

// The real launcher: fork, setrlimit and execve for Run, fork, setsid and
// execve for Start, and waitpid.
class PosixProcessLauncher : public ProcessLauncher {
 public:
  ProcessResult Run(const std::vector<std::string>& argv,
                    const ProcessLimits& limits = kDefaultProcessLimits) override;
  // As Run, with |wall_seconds| counted again from each time |progressed|
  // answers true; it is asked as the run is waited for, on this thread. For a
  // program that works through many things, each within that time.
  ProcessResult RunWatched(const std::vector<std::string>& argv, const ProcessLimits& limits,
                           const std::function<bool()>& progressed);
};

// How often the UI thread (nbase::kThreadUI) has waited here for a program:
// a window whose thread waits on a child holds every key meanwhile. Each
// wait is logged too; tests hold the count at 0.
uint64_t UiThreadChildWaits();

}  // namespace zettrapad::platform
