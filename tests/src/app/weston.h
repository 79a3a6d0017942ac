// weston for a desktop test: its headless backend, or its x11 backend nested
// in the test's X server, with XWayland beside it where asked.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/app/program_process.h"
#include "tests/support/xvfb.h"

namespace zettrapad {

// weston on its headless backend with a runtime folder of its own; with
// XWayland, the X display it opened.
class Weston {
 public:
  // A test that failed with weston running shows what weston said, unless a
  // failure message showed it already.
  ~Weston() {
    if (!log_.empty() && !shown_ && ::testing::Test::HasFailure()) std::cerr << Log();
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // |nested_in|: an X display whose screen weston's x11 backend fills with
  // its output, fed by that server's pointer and keyboard; the headless
  // backend, which has no input, when empty.
  // The start is waited for while weston or one of |working| (the X server)
  // keeps working.
  bool Start(const std::string& folder, bool xwayland, const std::string& nested_in = {},
             std::vector<pid_t> working = {}) {
    runtime_ = folder + "/run";
    std::filesystem::create_directories(runtime_);
    chmod(runtime_.c_str(), 0700);
    // XWayland's sockets; Xvfb makes the folder where it starts first.
    std::filesystem::create_directories("/tmp/.X11-unix");
    const std::string config = folder + "/weston.ini";
    // A plain background, which no window of the program's shares.
    std::ofstream(config) << "[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n"
                             "background-image=\nbackground-color=0xff2e5e4e\n"
                             "[input-method]\npath=\n";
    log_ = folder + "/weston.log";
    std::vector<std::string> argv = {"env", "XDG_RUNTIME_DIR=" + runtime_};
    if (nested_in.empty()) {
      argv.insert(argv.end(),
                  {"weston", "--backend=headless-backend.so", "--width=1280", "--height=800"});
    } else {
      argv.insert(argv.end(),
                  {"DISPLAY=" + nested_in, "weston", "--backend=x11-backend.so", "--use-pixman",
                   "--width=" + std::to_string(testsupport::kScreenWidth),
                   "--height=" + std::to_string(testsupport::kScreenHeight)});
    }
    argv.insert(argv.end(), {"--socket=" + socket_, "--config=" + config, "--log=" + log_});
    if (xwayland) argv.push_back("--xwayland");
    output_ = folder + "/weston.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_ = testsupport::SpawnTool(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) {
      failure_ = "weston could not be started";
      return false;
    }
    working.push_back(pid_);
    const bool started = WaitWhileWorking(working, [&] {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        failure_ = WIFSIGNALED(status)
                       ? "weston was ended by signal " + std::to_string(WTERMSIG(status))
                       : "weston ended with status " + std::to_string(WEXITSTATUS(status));
        return true;
      }
      if (!std::filesystem::exists(runtime_ + "/" + socket_)) return false;
      if (!xwayland) return true;
      const std::string log = ReadText(log_);
      const size_t at = log.find("xserver listening on display ");
      if (at == std::string::npos) return false;
      std::istringstream in(log.substr(at + 29));
      in >> x_display_;
      return !x_display_.empty();
    });
    if (!started && failure_.empty()) {
      failure_ = std::filesystem::exists(runtime_ + "/" + socket_)
                     ? "weston's XWayland gave no display while weston or the X server worked"
                     : "weston made no socket while it or the X server worked";
    }
    return started && pid_ > 0;
  }
  // The program's environment on this desktop.
  std::vector<std::string> Environment() const {
    std::vector<std::string> env = {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtime_,
                                    "GDK_BACKEND"};
    if (!x_display_.empty()) env.push_back("DISPLAY=" + x_display_);
    return env;
  }
  const std::string& x_display() const { return x_display_; }
  // Why the start failed (when it did), what weston wrote to its output,
  // then its log.
  std::string Log() const {
    shown_ = true;
    std::string text = failure_.empty() ? std::string() : failure_ + "\n";
    text += "weston's output:\n" + ReadText(output_) + "weston's log:\n" + ReadText(log_);
    return text;
  }
  // Whether weston ended for want of a backend this system lacks.
  bool MissingModule() const {
    return ReadText(log_).find("Failed to load module") != std::string::npos;
  }

 private:
  pid_t pid_ = -1;
  std::string runtime_;
  std::string log_;
  std::string output_;
  std::string failure_;
  mutable bool shown_ = false;
  std::string socket_ = "zp-wayland-" + std::to_string(getpid());
  std::string x_display_;
};

}  // namespace zettrapad
