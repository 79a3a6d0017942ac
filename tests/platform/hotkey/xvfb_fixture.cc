/*
 * Starts and stops an Xvfb process, sends it keys through xdotool and runs the GLib main loop with
 * a time limit. The constructor blocks until the server reports its display number over a pipe or
 * closes its end, and both it and the key sender set DISPLAY for the whole process.
 */
#include "tests/platform/hotkey/xvfb_fixture.h"

#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/process/process_launcher.h"

extern char** environ;

namespace zettrapad::testing_util {
namespace {

constexpr char kXvfb[] = "/usr/bin/Xvfb";
constexpr char kXdotool[] = "/usr/bin/xdotool";

}  // namespace

XvfbServer::XvfbServer() {
  if (!std::filesystem::exists(kXvfb)) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  // Xvfb writes its display number to this descriptor once it accepts clients.
  const std::string fd_text = std::to_string(fds[1]);
  std::vector<std::string> args = {kXvfb, "-displayfd", fd_text, "-nolisten",
                                   "tcp", "-screen",    "0",     "800x600x24"};
  // The pointers refer to the strings in args, which must not change before the spawn; the null
  // ends the list.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01 /* O_WRONLY */, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, kXvfb, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or the read below would not see end of file if
  // Xvfb died without reporting a number.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return;
  }
  pid_ = pid;
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // pid_ is already set, so running() is false but the destructor still stops the process.
  if (number.empty()) return;
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Collects the exit status so that no zombie is left.
  waitpid(pid_, &status, 0);
}

bool SendKeysWithXdotool(const std::string& display, const std::string& keys) {
  if (!std::filesystem::exists(kXdotool)) return false;
  setenv("DISPLAY", display.c_str(), 1);
  return platform::PosixProcessLauncher().Run({kXdotool, "key", keys}).Succeeded();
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
  // A timer that fired has already removed itself. One that has not must go now, since it points
  // at a local variable.
  if (!timed_out) g_source_remove(timer);
  return done();
}

}  // namespace zettrapad::testing_util
