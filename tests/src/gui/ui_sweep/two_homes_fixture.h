// Two homes of one account at the stand-in, each the signed-in program on a
// display of its own with a probe of its own: A (a_) is looked at through
// probe_ and the first display, B (b_) through OnB.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {

class TwoHomesTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log() + b_.Log(); }

  // Both homes signed in to the default account, each with its probe.
  void SignInBoth() {
    probe_b_ = root_ + "/probe_b";
    std::filesystem::create_directories(probe_b_);
    program_env_ = {"ZP_UI_PROBE=" + probe_};
    ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
    program_env_ = {"ZP_UI_PROBE=" + probe_b_};
    ASSERT_NO_FATAL_FAILURE(SignInAs(&b_));
    program_env_.clear();
  }
  // Runs |look| against B: its probe, its display.
  bool OnB(const std::function<bool()>& look) {
    const std::string probe = probe_;
    probe_ = probe_b_;
    setenv("DISPLAY", b_.display.c_str(), 1);
    const bool done = look();
    setenv("DISPLAY", a_.display.c_str(), 1);
    probe_ = probe;
    return done;
  }
  // Window |window| shows a label or an editor holding |text|.
  bool Shows(const char* window, const std::string& text) {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, window);
    if (!w) return false;
    for (const Item& item : w->items) {
      if (item.w > 0 && (item.text.find(text) != std::string::npos ||
                         item.typed.find(text) != std::string::npos)) {
        return true;
      }
    }
    return false;
  }

  std::string probe_b_;
};

}  // namespace zettrapad
