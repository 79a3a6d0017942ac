// The program on a private X display: a note window dragged by its header
// is stored where it was left and comes back there after a quit and a new
// start; a tab dragged onto its neighbour shows the dragged copy on the way
// and changes places with it, also after a new start.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "src/app/instance_mapping.h"
#include "tests/src/app/program_process.h"
#include "tests/src/gui/program_desktop_fixture.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

class NoteDragDesktopTest : public ProgramDesktopTest {
 protected:
  struct Place {
    int x = INT_MIN;
    int y = INT_MIN;
    bool operator==(const Place&) const = default;
  };
  // The visible windows of the program, each as "x,y wxh".
  std::vector<std::string> Windows() {
    const std::string out = ToolOutput(
        "for w in $(xdotool search --onlyvisible --classname zettrapad); do "
        "xdotool getwindowgeometry --shell $w; done");
    std::vector<std::string> windows;
    std::istringstream lines(out);
    std::string line, x, y, w;
    while (std::getline(lines, line)) {
      const std::string value = line.substr(line.find('=') + 1);
      if (line.rfind("X=", 0) == 0) x = value;
      if (line.rfind("Y=", 0) == 0) y = value;
      if (line.rfind("WIDTH=", 0) == 0) w = value;
      if (line.rfind("HEIGHT=", 0) == 0) windows.push_back(x + "," + y + " " + w + "x" + value);
    }
    return windows;
  }
  // Where the one visible window of the program stands.
  Place WindowPlace() {
    const std::vector<std::string> windows = Windows();
    if (windows.size() != 1) return Place();
    Place p;
    std::sscanf(windows[0].c_str(), "%d,%d", &p.x, &p.y);
    return p;
  }
  // The combined window's stored place.
  Place StoredPlace() {
    const std::vector<std::string> rows =
        Rows("SELECT pos_left || ',' || pos_top FROM super_combined_v1 WHERE id=1");
    Place p;
    if (rows.size() == 1) std::sscanf(rows[0].c_str(), "%d,%d", &p.x, &p.y);
    return p;
  }
  bool MoveTo(int x, int y) {
    return Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
  }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
    testsupport::SaveScreenPng(server_.display(),
                               std::string(ZP_SCREENSHOT_DIR) + "/" + name + ".png");
  }
  // Starts the program and puts its window at (kCorner, kCorner), off the
  // screen's edges; the pointer waits where the body will be.
  pid_t StartAtCorner() {
    const pid_t pid = StartOnDisplay();
    if (pid <= 0 || !MoveTo(kCorner + 283, kCorner + 306)) return -1;
    const bool moved = WaitFor([&] {
      return Xdo({"search", "--onlyvisible", "--classname", "zettrapad", "windowmove", "--sync",
                  std::to_string(kCorner), std::to_string(kCorner)});
    });
    return moved ? pid : -1;
  }

  static constexpr int kCorner = 40;
  // The empty part of the header, from the window's corner.
  static constexpr int kHeaderX = 280;
  static constexpr int kHeaderY = 17;
  // The left column's note tabs (after the inbox list): their middles, and
  // a point of each right of its name, for its colour.
  static constexpr int kTabX = 93;
  static constexpr int kFirstTabY = 60;
  static constexpr int kSecondTabY = 96;
  static constexpr int kTabProbeX = 110;
};

TEST_F(NoteDragDesktopTest, AWindowDraggedByItsHeaderStaysThereAcrossARestart) {
  const pid_t first = StartAtCorner();
  ASSERT_GT(first, 0) << Log();
  ASSERT_TRUE(WaitFor([&] { return WindowPlace() == Place{kCorner, kCorner}; })) << Log();
  // Dragged by the header, in steps, as a hand would; each step waits for
  // the window to follow, since a loaded program may take the press only
  // after a quick hand has already let go.
  ASSERT_TRUE(MoveTo(kCorner + kHeaderX, kCorner + kHeaderY));
  ASSERT_TRUE(Xdo({"mousedown", "1"}));
  for (int step = 1; step <= 5; ++step) {
    ASSERT_TRUE(MoveTo(kCorner + kHeaderX + 40 * step, kCorner + kHeaderY + 30 * step));
    const Place now{kCorner + 40 * step, kCorner + 30 * step};
    ASSERT_TRUE(WaitFor([&] { return WindowPlace() == now; })) << Log();
  }
  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  const Place moved{kCorner + 200, kCorner + 150};
  ASSERT_TRUE(WaitFor([&] { return WindowPlace() == moved; })) << Log();
  // The periodic work stores it.
  ASSERT_TRUE(WaitFor([&] { return StoredPlace() == moved; })) << Log();
  Shot("note_dragged");

  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(first), 0);
  std::erase(started_, first);

  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return WindowPlace() == moved; }))
      << (Windows().empty() ? "no window" : Windows()[0]) << "\n"
      << Log();
  ASSERT_TRUE(WaitFor([&] {
    const std::string header = Pixel(moved.x + kHeaderX, moved.y + kHeaderY);
    return !header.empty() && header != "0,0,0";
  }));
  Shot("note_dragged_restarted");
}

TEST_F(NoteDragDesktopTest, ATabDraggedOntoItsNeighbourCarriesItsCopyAndSwaps) {
  ASSERT_GT(StartAtCorner(), 0) << Log();
  // The colours of the first two note tabs, below the inbox list, once drawn.
  const ui::UiPoint first{kCorner + kTabProbeX, kCorner + kFirstTabY - 13};
  const ui::UiPoint second{kCorner + kTabProbeX, kCorner + kSecondTabY - 13};
  std::string first_colour, second_colour;
  ASSERT_TRUE(WaitFor([&] {
    first_colour = Pixel(first.x, first.y);
    second_colour = Pixel(second.x, second.y);
    return !first_colour.empty() && first_colour != "0,0,0" && !second_colour.empty() &&
           first_colour != second_colour;
  })) << first_colour
      << " " << second_colour << "\n"
      << Log();

  const int x = kCorner + kTabX;
  ASSERT_TRUE(MoveTo(x, kCorner + kFirstTabY));
  ASSERT_TRUE(Xdo({"mousedown", "1"}));
  ASSERT_TRUE(MoveTo(x, kCorner + kFirstTabY + 4));
  ASSERT_TRUE(MoveTo(x + 2, kCorner + kFirstTabY + 12));
  // The copy shows, and follows the pointer centred on it.
  ASSERT_TRUE(WaitFor([&] { return Windows().size() == 2; })) << Log();
  const int target_y = kCorner + kSecondTabY;
  ASSERT_TRUE(MoveTo(x, target_y - 6));
  ASSERT_TRUE(MoveTo(x, target_y));
  std::string copy;
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<std::string> windows = Windows();
    if (windows.size() != 2) return false;
    copy = windows[1];
    int left = 0, top = 0, width = 0, height = 0;
    return std::sscanf(copy.c_str(), "%d,%d %dx%d", &left, &top, &width, &height) == 4 &&
           width < 200 && left + width / 2 - x <= 1 && left + width / 2 - x >= -1 &&
           top + height / 2 - target_y <= 1 && top + height / 2 - target_y >= -1;
  })) << copy
      << "\n"
      << Log();
  Shot("note_tab_dragging");

  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  ASSERT_TRUE(WaitFor([&] { return Windows().size() == 1; })) << Log();
  ASSERT_TRUE(WaitFor([&] {
    return Pixel(first.x, first.y) == second_colour && Pixel(second.x, second.y) == first_colour;
  })) << Log();
  Shot("note_tab_dropped");

  // The new order is stored: a new start shows it.
  ASSERT_TRUE(WaitFor([&] { return StoredPlace() == Place{kCorner, kCorner}; })) << Log();
  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(started_.back()), 0);
  started_.pop_back();
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] {
    return WindowPlace() == Place{kCorner, kCorner} && Pixel(first.x, first.y) == second_colour &&
           Pixel(second.x, second.y) == first_colour;
  })) << Log();
}

}  // namespace
}  // namespace zettrapad
