/*
 * Checks the helpers behind dragging note tabs, which work on plain rectangles, points and indices
 * without a window. They cover when a press becomes a drag, which index a drop point means, and
 * how the list is reordered. PlanTabMove and ApplyTabMove are run as a pair, the first giving the
 * final index that the second needs.
 */
#include "src/gui/base/note_tab_drops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zettrapad {
namespace {

TEST(NoteTabDropsTest, ADragStartsBeyondEightPixels) {
  // Exactly 8 pixels is not yet a drag. The distance is the straight line: 6 across and 6 down
  // passes although neither does alone.
  EXPECT_FALSE(IsBeyondTabDragThreshold({10, 10}, {18, 10}));
  EXPECT_TRUE(IsBeyondTabDragThreshold({10, 10}, {19, 10}));
  EXPECT_FALSE(IsBeyondTabDragThreshold({10, 10}, {15, 16}));  // 7.8
  EXPECT_TRUE(IsBeyondTabDragThreshold({10, 10}, {16, 16}));   // 8.5
}

// Tabs 30 pixels high from y = 10 in a strip 0..100 wide.
std::vector<DropTab> Tabs(const std::string& kinds) {
  std::vector<DropTab> tabs;
  int top = 10;
  for (char k : kinds) {
    DropTab tab;
    tab.rect = {0, top, 100, top + 30};
    tab.is_virtual = k != 'n';
    tab.passable = k == 't';  // 't' a to-do list, 'v' another virtual tab
    tabs.push_back(tab);
    top += 30;
  }
  return tabs;
}

TEST(NoteTabDropsTest, TheDropLandsOnTheBandUnderThePoint) {
  const ui::UiRect strip(0, 0, 100, 400);
  struct Case {
    const char* name;
    std::string kinds;
    int scroll;
    ui::UiPoint p;
    int index;
  };
  const Case cases[] = {
      {"first band from the strip top", "nnnn", 0, {50, 5}, 0},
      {"third tab", "nnnn", 0, {50, 75}, 2},
      {"below the last tab: the end", "nnnn", 0, {50, 200}, 4},
      {"left of the strip: the end", "nnnn", 0, {-5, 75}, 4},
      {"scrolled by one tab", "nnnn", 30, {50, 75}, 3},
      {"on to-do lists: after them", "ttnn", 0, {50, 15}, 2},
      {"on another virtual tab: nothing", "vnn", 0, {50, 15}, -1},
      {"past the visible bottom", "nnnnnnnnnnnnnnn", 0, {50, 5000}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scrolling shifts the point: y 75 lies in the third tab (70 to 100), but with a scroll of 30
    // it counts as 105, in the fourth. An index of -1 means no drop.
    EXPECT_EQ(FindTabDropIndex(Tabs(c.kinds), strip, c.scroll, 0, 320, c.p), c.index);
  }
}

TEST(NoteTabDropsTest, NeighboursSwapAndFartherTabsMove) {
  struct Case {
    const char* name;
    int from;
    int to;
    TabMove move;
    std::vector<int> after;
  };
  const Case cases[] = {
      {"onto itself", 2, 2, TabMove::kNone, {0, 1, 2, 3, 4}},
      {"onto the next", 1, 2, TabMove::kSwap, {0, 2, 1, 3, 4}},
      {"onto the previous", 2, 1, TabMove::kSwap, {0, 2, 1, 3, 4}},
      {"three down", 0, 3, TabMove::kMove, {1, 2, 0, 3, 4}},
      {"three up", 4, 1, TabMove::kMove, {0, 4, 1, 2, 3}},
      {"to the end", 1, 5, TabMove::kMove, {0, 2, 3, 4, 1}},
      {"the last to the end", 4, 5, TabMove::kNone, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> tabs = {0, 1, 2, 3, 4};
    int final_index = -1;
    // The target is counted before the tab is taken out. From 0 to 3, the tab ends at index 2,
    // giving 1, 2, 0, 3, 4.
    const TabMove move = PlanTabMove(c.from, c.to, 5, &final_index);
    EXPECT_EQ(move, c.move);
    ApplyTabMove(&tabs, c.from, final_index, move);
    EXPECT_EQ(tabs, c.after);
  }
}

}  // namespace
}  // namespace zettrapad
