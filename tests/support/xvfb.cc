#include "tests/support/xvfb.h"

#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace testsupport {

bool HaveTool(const char* name) {
  gchar* path = g_find_program_in_path(name);
  g_free(path);
  return path != nullptr;
}

pid_t SpawnTool(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), environ) != 0) return -1;
  return pid;
}

bool RunTool(const std::vector<std::string>& argv) {
  pid_t pid = SpawnTool(argv);
  if (pid <= 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

XvfbDisplay::~XvfbDisplay() { Stop(); }

void XvfbDisplay::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  display_.clear();
}

bool XvfbDisplay::Start() {
  if (pid_ > 0) return running();
  if (!HaveTool("Xvfb")) return false;
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  // Not the test's output either: a server outliving its test (the test's
  // process died) would hold CTest's pipe open until the timeout.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01 /* O_WRONLY */, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01 /* O_WRONLY */, 0);
  // Without -noreset the server resets each time its last client leaves and
  // turns away a client that connects meanwhile: a program started just as a
  // tool call ended would find no display and run without windows.
  pid_ = SpawnTool({"Xvfb", "-displayfd", "3", "-noreset", "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp"},
                   &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c;
  // The server writes its number and a line feed once it accepts clients.
  while (pid_ > 0 && poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(fds[0]);
  if (number.empty()) return false;
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

bool SendKeysWithXdotool(const std::string& display, const std::string& keys) {
  if (!HaveTool("xdotool")) return false;
  setenv("DISPLAY", display.c_str(), 1);
  return RunTool({"xdotool", "key", keys});
}

bool RunMainLoopUntil(const std::function<bool()>& done) {
  bool timed_out = false;
  guint timer = g_timeout_add_seconds(
      10,
      [](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &timed_out);
  while (!done() && !timed_out) g_main_context_iteration(nullptr, TRUE);
  if (!timed_out) g_source_remove(timer);
  return done();
}

}  // namespace testsupport
