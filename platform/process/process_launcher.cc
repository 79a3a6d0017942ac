#include "platform/process/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>

#include "kit/base/log.h"

extern char** environ;

namespace zettrapad::platform {
namespace {

std::atomic<ProcessLauncher*> g_launcher_for_testing{nullptr};

// Closes the spawn helpers on every path out of Run.
class SpawnSetup {
 public:
  SpawnSetup() {
    ok_ = posix_spawn_file_actions_init(&actions_) == 0;
    ok_ = ok_ && posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0;
    ok_ = ok_ && posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0;
    ok_ = ok_ && posix_spawn_file_actions_adddup2(&actions_, 1, 2) == 0;
  }
  ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions_); }
  bool ok() const { return ok_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

}  // namespace

ProcessLauncher& GetProcessLauncher() {
  static PosixProcessLauncher real;
  ProcessLauncher* fake = g_launcher_for_testing.load();
  return fake ? *fake : real;
}

void SetProcessLauncherForTesting(ProcessLauncher* launcher) { g_launcher_for_testing = launcher; }

namespace {

// The child's pid, or -1 when it could not be started.
pid_t Spawn(const std::vector<std::string>& argv, bool own_session) {
  if (argv.empty() || argv[0].empty()) return -1;
  SpawnSetup setup;
  if (!setup.ok()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return -1;
  // Its own session: the closing of our terminal or process group leaves it running.
  if (own_session) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], setup.actions(), &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    ZLOG_WAR("启动程序失败：{0}，错误码{1}") << argv[0] << rc;
    return -1;
  }
  return pid;
}

}  // namespace

bool ProcessLauncher::Start(const std::vector<std::string>& argv) { return Spawn(argv, true) > 0; }

ProcessResult PosixProcessLauncher::Run(const std::vector<std::string>& argv) {
  ProcessResult result;
  const pid_t pid = Spawn(argv, false);
  if (pid <= 0) return result;
  result.started = true;

  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid) return result;
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exit_code = WEXITSTATUS(status);
  }
  return result;
}

}  // namespace zettrapad::platform
