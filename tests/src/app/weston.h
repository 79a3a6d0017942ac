// weston for a desktop test: its headless backend, or its x11 backend nested
// in the test's X server, with XWayland beside it where asked.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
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
  ~Weston() {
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
    pid_ = testsupport::SpawnTool(argv);
    if (pid_ <= 0) return false;
    working.push_back(pid_);
    return WaitWhileWorking(working,
                            [&] {
                              if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                                pid_ = -1;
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
                            }) &&
           pid_ > 0;
  }
  // The program's environment on this desktop.
  std::vector<std::string> Environment() const {
    std::vector<std::string> env = {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtime_,
                                    "GDK_BACKEND"};
    if (!x_display_.empty()) env.push_back("DISPLAY=" + x_display_);
    return env;
  }
  const std::string& x_display() const { return x_display_; }
  std::string Log() const { return ReadText(log_); }
  // Whether weston ended for want of a backend this system lacks.
  bool MissingModule() const { return Log().find("Failed to load module") != std::string::npos; }

 private:
  pid_t pid_ = -1;
  std::string runtime_;
  std::string log_;
  std::string socket_ = "zp-wayland-" + std::to_string(getpid());
  std::string x_display_;
};

}  // namespace zettrapad
