// The program started on a private X display (ZP_APP_PROGRAM), with its
// configuration beside its data in the test's scratch folder; every program
// started is ended with the test.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"
#include "tests/support/xvfb.h"

namespace zettrapad {

class DesktopProgramTest : public AppProcessTest {
 protected:
  void TearDown() override {
    for (pid_t pid : started_) {
      kill(pid, SIGTERM);
      WaitForExit(pid);
    }
  }

  pid_t StartOnDisplay() {
    pid_t pid = Start(ZP_APP_PROGRAM, {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                                       "XDG_CONFIG_HOME=" + root_ + "/config"});
    if (pid > 0) started_.push_back(pid);
    return pid;
  }

  testsupport::XvfbDisplay server_;
  std::vector<pid_t> started_;
};

}  // namespace zettrapad
