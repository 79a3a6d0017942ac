// Where a window the program places comes back: its header in a monitor's
// work area, the whole window where it fits.
#include <gtest/gtest.h>

#include <vector>

#include "src/gui/base/form_factory.h"

namespace zettrapad {
namespace {

TEST(KeepHeaderInWorkAreaTest, AHeaderOffEveryScreenComesBackOnTheNearestOne) {
  ui::MonitorInfo left, right;
  left.rect = {0, 0, 1000, 800};
  left.work = {0, 0, 1000, 760};
  right.rect = {1000, 0, 2000, 800};
  right.work = {1000, 30, 2000, 800};
  const std::vector<ui::MonitorInfo> monitors = {left, right};
  // The header: the window's top 36 pixels less a 10-pixel shadow.
  const auto header_of = [](const ui::UiRect& r) {
    // For the first row, {100, 100, 570, 640}, this gives the header {110, 110, 560, 146}.
    return ui::UiRect(r.left + 10, r.top + 10, r.right - 10, r.top + 46);
  };
  // A moved window keeps its size and, where it fits, ends up 10 pixels inside the work area. Over
  // the seam, 290 pixels of the header are on the left screen and 160 on the right, so the right
  // edge goes to 1000 - 10 = 990. A window 755 high has no room for 10 pixels at both ends of 760,
  // so its top is (760 - 755) / 2 = 2.
  const struct {
    const char* name;
    ui::UiRect rect;
    ui::UiRect placed;
  } cases[] = {
      {"on the screen, stays", {100, 100, 570, 640}, {100, 100, 570, 640}},
      {"at an edge it docks at, stays", {-10, -10, 460, 530}, {-10, -10, 460, 530}},
      {"over both screens' seam, in the one it overlaps most",
       {700, 100, 1170, 640},
       {520, 100, 990, 640}},
      {"24 pixels on the screen", {-446, 230, 24, 770}, {10, 210, 480, 750}},
      {"above the screen", {300, -900, 770, -360}, {300, 10, 770, 550}},
      {"beyond the right screen's corner", {3000, 2000, 3470, 2540}, {1520, 250, 1990, 790}},
      {"below the panel of the right one's work area", {1200, 5, 1670, 545}, {1200, 40, 1670, 580}},
      {"taller than the screen: the header comes in", {100, -900, 570, 900}, {100, 0, 570, 1800}},
      {"below the screen it nearly fills: in the middle, off the top edge",
       {100, 900, 570, 1655},
       {100, 2, 570, 757}},
      {"above the screen it nearly fills", {100, -900, 570, -145}, {100, 2, 570, 757}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeepHeaderInWorkArea(c.rect, header_of(c.rect), monitors), c.placed) << c.name;
  }
  // With no monitor to measure against, the rectangle must come back unchanged.
  EXPECT_EQ(KeepHeaderInWorkArea({-900, 0, -400, 500}, {-890, 10, -410, 46}, {}),
            ui::UiRect(-900, 0, -400, 500))
      << "no monitors";
  // An empty header also leaves the rectangle alone, although it lies off both screens.
  EXPECT_EQ(KeepHeaderInWorkArea({-900, 0, -400, 500}, {}, monitors),
            ui::UiRect(-900, 0, -400, 500))
      << "no header";
}

}  // namespace
}  // namespace zettrapad
