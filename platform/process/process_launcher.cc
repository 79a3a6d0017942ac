#include "platform/process/process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"

extern char** environ;

namespace zettrapad::platform {
namespace {

std::atomic<ProcessLauncher*> g_launcher_for_testing{nullptr};
std::atomic<uint64_t> g_ui_thread_child_waits{0};

}  // namespace

ProcessLauncher& GetProcessLauncher() {
  static PosixProcessLauncher real;
  ProcessLauncher* fake = g_launcher_for_testing.load();
  return fake ? *fake : real;
}

void SetProcessLauncherForTesting(ProcessLauncher* launcher) { g_launcher_for_testing = launcher; }

namespace {

// How a child starts, between fork and exec.
struct ChildSetup {
  ProcessLimits limits;
  // A program that goes on alone: its own session (the closing of our
  // terminal or process group leaves it running) and the user's umask, not
  // the one that keeps our data private.
  bool on_its_own = false;
  mode_t umask_bits = 0;
};

// The child's side, between fork and exec: only async-signal-safe calls. An
// exec that fails writes its errno to |report|.
[[noreturn]] void ExecChild(char* const* args, const ChildSetup& setup, pid_t parent, int report) {
  const ProcessLimits& limits = setup.limits;
  if (setup.on_its_own) {
    setsid();
    umask(setup.umask_bits);
  } else if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
    // A run waited for ends with us: killed, we would leave it writing (a
    // thumbnail's half-made file) after the next start has swept. A parent
    // gone before the call is seen as a new parent.
    _exit(127);
  }
  const int null_in = open("/dev/null", O_RDONLY);
  const int null_out = open("/dev/null", O_WRONLY);
  if (null_in < 0 || null_out < 0 || dup2(null_in, 0) < 0 || dup2(null_out, 1) < 0 ||
      dup2(null_out, 2) < 0) {
    _exit(127);
  }
  if (limits.address_space_bytes) {
    const rlimit as{limits.address_space_bytes, limits.address_space_bytes};
    if (setrlimit(RLIMIT_AS, &as) != 0) _exit(127);
  }
  if (limits.cpu_seconds) {
    // SIGXCPU at the soft limit, SIGKILL a second later should it be caught.
    const rlimit cpu{limits.cpu_seconds, limits.cpu_seconds + 1u};
    if (setrlimit(RLIMIT_CPU, &cpu) != 0) _exit(127);
  }
  execve(args[0], args, environ);
  const int error = errno;
  ssize_t ignored = write(report, &error, sizeof(error));
  (void)ignored;
  _exit(127);
}

// Waits for |pid|, killing it once |wall_seconds| (0: none) have passed
// since it started or since |progressed| (when given) last answered true.
bool WaitFor(pid_t pid, uint32_t wall_seconds, int* status,
             const std::function<bool()>* progressed = nullptr) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::seconds(wall_seconds);
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const pid_t waited = waitpid(pid, status, wall_seconds ? WNOHANG : 0);
    if (waited == pid) return true;
    if (waited < 0 && errno != EINTR) return false;
    if (waited == 0) {
      if (progressed && (*progressed)()) {
        deadline = Clock::now() + std::chrono::seconds(wall_seconds);
      }
      if (Clock::now() >= deadline) {
        kill(pid, SIGKILL);
        ZLOG_WAR("程序超时，已结束：{0}") << pid;
        return WaitFor(pid, 0, status);
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
  }
}

}  // namespace

uint64_t UiThreadChildWaits() { return g_ui_thread_child_waits.load(); }

ProcessResult PosixProcessLauncher::Run(const std::vector<std::string>& argv,
                                        const ProcessLimits& limits) {
  return RunWatched(argv, limits, nullptr);
}

namespace {

// Forks and execs |argv| as |setup| says; its pid once the exec took, else -1
// (with the failure logged).
pid_t StartChild(const std::vector<std::string>& argv, const ChildSetup& setup) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) ExecChild(args.data(), setup, parent, report[1]);
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return -1;
  }
  int exec_error = 0;
  ssize_t n;
  do {
    n = read(report[0], &exec_error, sizeof(exec_error));
  } while (n < 0 && errno == EINTR);
  close(report[0]);
  if (n > 0) {
    // execve failed: the child ends at once.
    int status = 0;
    WaitFor(pid, 0, &status);
    ZLOG_WAR("启动程序失败：{0}，错误码{1}") << argv[0] << exec_error;
    return -1;
  }
  return pid;
}

}  // namespace

bool ProcessLauncher::Start(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  ChildSetup setup;
  setup.on_its_own = true;
  setup.umask_bits = static_cast<mode_t>(nbase::UserUmask());
  return StartChild(argv, setup) > 0;
}

ProcessResult PosixProcessLauncher::RunWatched(const std::vector<std::string>& argv,
                                               const ProcessLimits& limits,
                                               const std::function<bool()>& progressed) {
  ProcessResult result;
  if (argv.empty() || argv[0].empty()) return result;
  if (nbase::ThreadManager::QueryThreadId() == nbase::kThreadUI) {
    g_ui_thread_child_waits.fetch_add(1);
    ZLOG_WAR("界面线程等待子进程：{0}") << argv[0];
  }
  ChildSetup setup;
  setup.limits = limits;
  const pid_t pid = StartChild(argv, setup);
  if (pid < 0) return result;
  int status = 0;
  result.started = true;
  if (!WaitFor(pid, limits.wall_seconds, &status, progressed ? &progressed : nullptr)) {
    return result;
  }
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exit_code = WEXITSTATUS(status);
  }
  return result;
}

}  // namespace zettrapad::platform
