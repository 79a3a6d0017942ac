// The program on a private X display: its note window pushed against the
// screen's left edge slides away to a strip when the pointer leaves it and
// comes back when the pointer touches the strip.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

class NoteEdgeDesktopTest : public ProgramDesktopTest {
 protected:
  // The left edge of the program's visible window, or INT_MIN.
  int WindowX() {
    const std::string out =
        ToolOutput("xdotool search --onlyvisible --classname zettrapad getwindowgeometry --shell");
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("X=", 0) == 0) return std::stoi(line.substr(2));
    }
    return INT32_MIN;
  }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
    testsupport::SaveScreenPng(server_.display(),
                               std::string(ZP_SCREENSHOT_DIR) + "/" + name + ".png");
  }
};

TEST_F(NoteEdgeDesktopTest, AWindowAtTheLeftEdgeSlidesToAStripAndBack) {
  ASSERT_GT(StartOnDisplay(), 0);
  // The pointer away from where the window goes, then the window against
  // the left edge, below the top.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "1000", "700"}));
  ASSERT_TRUE(WaitFor([&] {
    return Xdo({"search", "--onlyvisible", "--classname", "zettrapad", "windowmove", "--sync", "0",
                "120"});
  })) << Log();
  Shot("note_edge_pushed");
  // Slid out: most of the window lies left of the screen.
  ASSERT_TRUE(WaitFor([&] { return WindowX() < -100; })) << Log();
  Shot("note_edge_hidden");
  // The pointer on the strip brings it back.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "1", "300"}));
  ASSERT_TRUE(WaitFor([&] { return WindowX() > -200; })) << Log();
  Shot("note_edge_back");
}

}  // namespace
}  // namespace zettrapad
