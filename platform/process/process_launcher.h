// Starting outside programs from an argument vector and waiting for them.
#pragma once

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

// Runs a program and blocks the calling thread until it ends. argv[0] is the
// program's full path; it is never looked up in PATH and never passed through a
// shell, so no argument can change what runs. Standard input, output and error
// of the program go to /dev/null. Any thread may call Run.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  virtual ProcessResult Run(const std::vector<std::string>& argv) = 0;
  // Starts the program and does not wait for it; it outlives the caller.
  // False when it could not be started.
  virtual bool Start(const std::vector<std::string>& argv);
};

// The launcher of the running process: the real one unless a test replaced it.
ProcessLauncher& GetProcessLauncher();
// Installs |launcher| (not owned) for the whole process; nullptr restores the
// real one. Tests only, while no other thread runs programs.
void SetProcessLauncherForTesting(ProcessLauncher* launcher);

// The real launcher, over posix_spawn and waitpid.
class PosixProcessLauncher : public ProcessLauncher {
 public:
  ProcessResult Run(const std::vector<std::string>& argv) override;
};

}  // namespace zettrapad::platform
