/*
 * Runs the edge docking of a fake window tick by tick against monitors given by a headless
 * backend. A window touching a screen edge slides out to a 2-pixel strip while the cursor is away
 * and slides in when the cursor touches that strip, passing through counting states when a delay
 * is on. The tests set the frame, side and cursor, run ticks, and then compare the state names,
 * the frame and the recorded calls. Since the result depends on earlier ticks, the order of the
 * steps in a test matters. The last tests check plain functions that read settings and plan the
 * tab strips.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/string_util.h"
#include "src/gui/base/note_form_edge_base.h"
#include "tests/src/gui/note/fake_dock_window.h"

namespace zettrapad {
namespace {

// The work area is the monitor less a band at the bottom, so {0, 0, 1920, 1080} gives a work area
// ending at 1040. The difference shows in the expected frames: a window on no screen is brought in
// down to 1040, while RestoreToScreen measures from 1080.
ui::MonitorInfo Monitor(const ui::UiRect& rect, int taskbar = 40) {
  ui::MonitorInfo m;
  m.rect = rect;
  m.work = {rect.left, rect.top, rect.right, rect.bottom - taskbar};
  return m;
}

class NoteEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<ui::HeadlessBackend>();
    // Taken before the move: Install receives the ownership, and the local pointer is null
    // afterwards.
    backend_ = backend.get();
    ui::Backend::Install(std::move(backend));
    backend_->SetMonitors({Monitor({0, 0, 1920, 1080})});
    w.edge_work_on = true;
  }
  void TearDown() override { ui::Backend::Install(nullptr); }

  // Puts the window against the left edge: its body's left at x = 0.
  void AtLeftEdge() { w.frame = {-9, 300, 410, 700}; }
  // Hides it at the left edge with the cursor away.
  void HideAtLeft() {
    // The cursor goes well outside the body, or the window would not slide out. TicksUntil gives
    // the number of ticks needed, so a positive count means the state was reached.
    AtLeftEdge();
    w.cursor = {1500, 900};
    ASSERT_GT(w.TicksUntil(u"decreased"), 0);
  }

  ui::HeadlessBackend* backend_ = nullptr;
  FakeDockWindow w;
};

// Frame and body differ by 9 pixels on the left and 10 on the right: frame -9 to 410 is a body
// from 0 to 400. Once hidden, the body ends at 2 and the frame at 12, still 419 wide, because the
// window is moved and not shrunk.
TEST_F(NoteEdgeTest, AWindowAtTheLeftEdgeSlidesToAStripAndBackWithTheCursor) {
  AtLeftEdge();
  // The body (right edge at frame right - 10 = 400) moves by 150 a tick
  // until it is 2 pixels wide.
  EXPECT_EQ(w.Ticks(5), "decreasing decreasing decreasing decreasing decreased");
  EXPECT_EQ(w.frame.right - 10, 2);
  EXPECT_EQ(w.frame.GetWidth(), 419);
  EXPECT_EQ(w.hidden_side, u"left");
  EXPECT_TRUE(w.Called("clear border"));
  // Nothing moves while the cursor stays away.
  EXPECT_EQ(w.Ticks(3), "decreased decreased decreased");
  EXPECT_EQ(w.frame.right, 12);

  // The cursor on the strip: in on the next tick, brought to the front.
  w.cursor = {1, 500};
  w.calls.clear();
  EXPECT_EQ(w.Ticks(1), "increasing");
  EXPECT_TRUE(w.Called("front"));
  // With the "increasing" tick above this makes five ticks in, as many as the way out took.
  EXPECT_EQ(w.TicksUntil(u"increased"), 4);
  EXPECT_EQ(w.frame.left + 9, 0);
  EXPECT_EQ(w.docked_side, u"left");
  EXPECT_TRUE(w.Called("border"));
  EXPECT_TRUE(w.Called("repaint"));

  // The cursor leaves: out again at once without a hide delay.
  w.cursor = {1500, 900};
  EXPECT_EQ(w.Ticks(1), "decreasing");
}

TEST_F(NoteEdgeTest, AFixedWindowSlidesInWithoutComingToTheFront) {
  HideAtLeft();
  w.fixed = true;
  // Cleared after the hiding, so that only calls made while sliding in can fail the check below.
  w.calls.clear();
  w.cursor = {1, 500};
  EXPECT_EQ(w.Ticks(1), "increasing");
  EXPECT_FALSE(w.Called("front"));
}

TEST_F(NoteEdgeTest, TheShowDelayCountsTicksOnTheStrip) {
  struct Case {
    const char* name;
    bool delay_on;
    int delay_ms;
    int ticks;  // from touching the strip to "increasing"
  };
  // The counts fit a tick of 50 ms: 500 ms is 10 counting ticks and the 11th starts the slide,
  // 1000 ms is 20 and the 21st. With the delay off, its 500 is ignored and the first tick slides.
  const Case cases[] = {
      {"off", false, 500, 1},
      {"500 ms", true, 500, 11},
      {"1000 ms", true, 1000, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case, so that no state or counter carries over. The edge work that
    // SetUp switched on is lost with the old object and has to be switched on again.
    w = FakeDockWindow();
    w.edge_work_on = true;
    HideAtLeft();
    w.show_delay_on = c.delay_on;
    w.show_delay_ms = c.delay_ms;
    w.cursor = {1, 500};
    w.calls.clear();
    EXPECT_EQ(w.TicksUntil(u"increasing"), c.ticks);
    // Brought to the front once, when the counting starts.
    EXPECT_EQ(std::count(w.calls.begin(), w.calls.end(), "front"), 1);
  }
}

TEST_F(NoteEdgeTest, LeavingTheStripBeforeTheDelayEndsKeepsTheWindowHidden) {
  HideAtLeft();
  w.show_delay_on = true;
  w.show_delay_ms = 1000;
  w.cursor = {1, 500};
  EXPECT_EQ(w.Ticks(5),
            "counting_for_increasing counting_for_increasing "
            "counting_for_increasing counting_for_increasing "
            "counting_for_increasing");
  // Five of the 20 counting ticks have passed. Leaving sets the count back to 0, so a later touch
  // starts over, and the frame still ending at 12 shows that the window did not move.
  w.cursor = {1500, 900};
  EXPECT_EQ(w.Ticks(1), "decreased");
  EXPECT_EQ(w.show_counter, 0);
  EXPECT_EQ(w.frame.right, 12);
}

TEST_F(NoteEdgeTest, TheHideDelayWaitsTenTicksAfterTheCursorLeaves) {
  HideAtLeft();
  w.cursor = {1, 500};
  ASSERT_GT(w.TicksUntil(u"increased"), 0);
  // Switched on only once the window is in. The first tick with the cursor away starts the count,
  // and the slide begins ten ticks later.
  w.hide_delay_on = true;
  w.cursor = {1500, 900};
  EXPECT_EQ(w.Ticks(1), "counting_for_decreasing");
  EXPECT_EQ(w.TicksUntil(u"decreasing"), 10);
  // Coming back while counting cancels the count.
  w.cursor = {1, 500};
  ASSERT_GT(w.TicksUntil(u"increased"), 0);
  w.cursor = {1500, 900};
  w.Ticks(4);
  // Four ticks are too few to end the count, so the window still stands at the edge and x = 100 is
  // over its body. The state goes back through "increasing", even though there is nothing left to
  // slide.
  w.cursor = {100, 500};
  EXPECT_EQ(w.Ticks(1), "increasing");
  EXPECT_EQ(w.hide_counter, 0);
}

TEST_F(NoteEdgeTest, MovingADockedWindowAwayEndsTheEdgeModeAndRestoresTheBorder) {
  HideAtLeft();
  w.cursor = {1, 500};
  ASSERT_GT(w.TicksUntil(u"increased"), 0);
  w.calls.clear();
  // The body's left goes from 0 to 300, away from the edge. The calls are compared as a whole
  // list: the end of the edge mode comes first, the border second, and nothing else may be called.
  w.frame.Offset(300, 0);
  w.cursor = {500, 500};
  EXPECT_EQ(w.Ticks(1), "none");
  EXPECT_EQ(w.calls, (std::vector<std::string>{"ended", "border"}));
}

// The cursor stays at {1500, 900} all through, so held_shown alone brings the window in and keeps
// it there. Releasing it lets the window slide out on the next tick.
TEST_F(NoteEdgeTest, HeldShownBringsAHiddenWindowInAndKeepsItThere) {
  HideAtLeft();
  w.held_shown = true;
  EXPECT_GT(w.TicksUntil(u"increased"), 0);
  EXPECT_EQ(w.Ticks(3), "increased increased increased");
  w.held_shown = false;
  EXPECT_EQ(w.Ticks(1), "decreasing");
}

// Both frames put the body exactly at x = 1920, where the monitors meet: 1911 + 9 for the left
// edge and 1930 - 10 for the right. Sliding out there would move the window onto the other
// monitor.
TEST_F(NoteEdgeTest, ANeighbourMonitorBeyondTheEdgeDisqualifiesIt) {
  backend_->SetMonitors({Monitor({0, 0, 1920, 1080}), Monitor({1920, 0, 3840, 1080})});
  // At the left edge of the right monitor.
  w.frame = {1911, 300, 2330, 700};
  EXPECT_EQ(w.Ticks(3), "none none none");
  EXPECT_EQ(w.frame.left, 1911);
  // And at the right edge of the left monitor, for the right edge.
  w.side = u"right";
  w.frame = {1510, 300, 1930, 700};
  EXPECT_EQ(w.Ticks(3), "none none none");
  EXPECT_EQ(w.frame.left, 1510);
}

TEST_F(NoteEdgeTest, AWindowAtTheRightEdgeHidesAndComesBack) {
  w.side = u"right";
  w.frame = {1511, 300, 1930, 700};  // body right at 1920
  EXPECT_GT(w.TicksUntil(u"decreased"), 0);
  // The strip mirrors the one on the left: the body starts at 1920 - 2 = 1918, and the cursor at
  // 1919 is on it.
  EXPECT_EQ(w.frame.left + 9, 1918);
  EXPECT_EQ(w.hidden_side, u"right");
  w.cursor = {1919, 500};
  EXPECT_GT(w.TicksUntil(u"increased"), 0);
  EXPECT_EQ(w.frame.right - 10, 1920);
  EXPECT_EQ(w.docked_side, u"right");
}

TEST_F(NoteEdgeTest, AWindowAtTheTopHidesAboveTheWorkAreaAndComesBackFromTheStrip) {
  w.side = u"top";
  w.frame = {400, 0, 819, 396};
  EXPECT_GT(w.TicksUntil(u"decreased"), 0);
  // At the top the frame itself is measured, without the side margins: its bottom stops at 2 and
  // its height stays 396, which puts its top at -394.
  EXPECT_EQ(w.frame.bottom, 2);
  EXPECT_EQ(w.frame.GetHeight(), 396);
  EXPECT_EQ(w.hidden_side, u"top");
  // The strip counts with a delay of its own.
  w.show_delay_on = true;
  w.cursor = {600, 1};
  EXPECT_EQ(w.Ticks(1), "counting_for_increasing");
  // One counting tick and ten more make 11, the same as 500 ms at the left edge.
  EXPECT_EQ(w.TicksUntil(u"increasing"), 10);
  EXPECT_GT(w.TicksUntil(u"increased"), 0);
  EXPECT_EQ(w.frame.top, 0);
  EXPECT_EQ(w.docked_side, u"top");
}

TEST_F(NoteEdgeTest, AutoPicksTheEdgeTheWindowTouches) {
  struct Case {
    const char* name;
    ui::UiRect frame;
    const char16_t* hidden;  // nullptr: stays "none"
  };
  const Case cases[] = {
      {"top", {400, 0, 819, 396}, u"top"},
      {"left", {-9, 300, 410, 700}, u"left"},
      {"right", {1511, 300, 1930, 700}, u"right"},
      {"middle", {400, 300, 819, 700}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w = FakeDockWindow();
    w.edge_work_on = true;
    w.side = u"auto";
    w.frame = c.frame;
    // hidden_side has to name the edge that was picked, not the setting "auto". The frame in the
    // middle touches no edge and must stay where it is.
    if (c.hidden) {
      EXPECT_GT(w.TicksUntil(u"decreased"), 0);
      EXPECT_EQ(w.hidden_side, c.hidden);
    } else {
      EXPECT_EQ(w.Ticks(3), "none none none");
      EXPECT_EQ(w.frame, c.frame);
    }
  }
}

// One obstacle at a time: each step takes back the one before it, so each of the three conditions
// is shown to stop the edge work by itself.
TEST_F(NoteEdgeTest, NoEdgeWorkWhileTheWindowCannotHideOrTheSideIsUnknown) {
  AtLeftEdge();
  w.can_hide = false;
  EXPECT_EQ(w.Ticks(3), "none none none");
  w.can_hide = true;
  w.side = u"bottom";
  EXPECT_EQ(w.Ticks(3), "none none none");
  w.edge_work_on = false;
  w.side = u"left";
  EXPECT_EQ(w.Ticks(3), "none none none");
  EXPECT_EQ(w.frame.left, -9);
}

TEST_F(NoteEdgeTest, AWindowOnNoScreenIsBroughtIntoTheFirstWorkArea) {
  w.side = u"none";
  struct Case {
    const char* name;
    ui::UiRect frame;
    ui::UiRect expected;
  };
  // The size is kept and the window is pushed in just far enough. A 419 by 400 window from below
  // right ends at 1920 and 1040, the corner of the work area, so it starts at 1501 and 640.
  const Case cases[] = {
      {"below right", {3000, 2000, 3419, 2400}, {1501, 640, 1920, 1040}},
      {"above left", {-800, -900, -381, -500}, {0, 0, 419, 400}},
      {"on screen", {400, 300, 819, 700}, {400, 300, 819, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.frame = c.frame;
    w.cursor = {1500, 900};
    w.Ticks(1);
    EXPECT_EQ(w.frame, c.expected);
    EXPECT_EQ(w.state, u"none");
  }
  // Not while the cursor is over it.
  w.frame = {3000, 2000, 3419, 2400};
  w.cursor = {3100, 2100};
  w.Ticks(1);
  EXPECT_EQ(w.frame.left, 3000);
}

TEST_F(NoteEdgeTest, RestoreToScreenShowsTheWindowInsideTheMonitorItTouches) {
  HideAtLeft();
  w.shown = false;
  w.frame = {1800, 1000, 2219, 1500};
  w.calls.clear();
  w.RestoreToScreen();
  // Here 10 pixels are kept from the monitor's own edges, not from the work area: the right is
  // 1920 - 10 = 1910 and the bottom 1080 - 10 = 1070, which is below the work area's 1040.
  EXPECT_EQ(w.frame, ui::UiRect(1491, 570, 1910, 1070));
  EXPECT_EQ(w.state, u"none");
  EXPECT_EQ(w.calls, (std::vector<std::string>{"show", "border", "repaint"}));
  // Against the top-left corner it keeps 10 pixels in.
  w.frame = {-50, -20, 369, 380};
  w.RestoreToScreen();
  EXPECT_EQ(w.frame, ui::UiRect(10, 10, 429, 410));
}

TEST_F(NoteEdgeTest, SlideStepsFollowTheBodyWithAMinimum) {
  struct Case {
    int body_width;
    int body_height;
    int scale;
    bool shown;
    int horizontal;
    int vertical;
  };
  // The expected steps fit a quarter of the body, 1000 by 800 giving 250 and 200, with a minimum
  // scaled by the percentage. For a shown window the minimum is 150 across and 100 down, so 400 /
  // 4 = 100 is raised to 150. For a window not shown, or a body without width, it is 100 both
  // ways.
  const Case cases[] = {
      {400, 396, 100, true, 150, 100},  {1000, 800, 100, true, 250, 200},
      {400, 396, 150, true, 225, 150},  {400, 396, 100, false, 100, 100},
      {400, 396, 150, false, 150, 150}, {0, 396, 100, true, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body_width);
    w.scale = c.scale;
    w.shown = c.shown;
    // Body: frame less 11 on the left, 8 on the right, 2 above and below.
    w.frame = {100, 100, 100 + c.body_width + 19, 100 + c.body_height + 4};
    w.UpdateSlideSteps();
    EXPECT_EQ(w.horizontal_step, c.horizontal);
    EXPECT_EQ(w.vertical_step, c.vertical);
  }
}

TEST_F(NoteEdgeTest, AShakeCirclesByFivePixelsScaledAndEndsAtHome) {
  for (int scale : {100, 150}) {
    SCOPED_TRACE(scale);
    w.scale = scale;
    w.side = u"none";
    w.frame = {400, 300, 819, 700};
    w.shake = u"required";
    int widest = 0;
    int ticks = 0;
    // The limit of 20 ends the loop if the shake never finishes. Only moves to the right and down
    // enter the maximum, which starts at 0.
    while (w.shake != u"none" && ticks < 20) {
      w.Ticks(1);
      ++ticks;
      widest = std::max({widest, w.frame.left - 400, w.frame.top - 300});
    }
    EXPECT_EQ(ticks, 13);
    // Five pixels at 150 percent are 7.5, rounded up to 8.
    EXPECT_EQ(widest, scale == 100 ? 5 : 8);
    EXPECT_EQ(w.frame, ui::UiRect(400, 300, 819, 700));
  }
  EXPECT_TRUE(w.Called("prepare shake"));
}

TEST_F(NoteEdgeTest, TheHitTestCountsEdgesAndTransparentStripsAsOutside) {
  w.frame = {0, 0, 119, 100};  // visible 9..109
  w.strips = {{9, 0, 30, 20}};
  struct Case {
    ui::UiPoint p;
    bool outside;
  };
  // The visible right and bottom edges still count as inside, so {109, 100} is in and 110 is out.
  // The points {9, 0} and {20, 10} are within the visible range but lie on the transparent strip.
  const Case cases[] = {
      {{50, 50}, false}, {{109, 100}, false}, {{9, 0}, true},
      {{20, 10}, true},  {{110, 50}, true},   {{8, 50}, true},
  };
  for (const Case& c : cases) {
    w.cursor = c.p;
    EXPECT_EQ(w.IsCursorOutsideShape(true, true, true), c.outside) << c.p.x << "," << c.p.y;
  }
}

TEST_F(NoteEdgeTest, TheTickCountsAndCallsTheWindowsWorkOnlyWhileEdgeWorkIsOn) {
  w.side = u"none";
  w.Ticks(3);
  // Ticks are numbered from 0, so three of them end at 2. With edge work off the number stays at
  // 2, which shows that the window's own work was not called.
  EXPECT_EQ(w.last_tick, 2u);
  w.edge_work_on = false;
  w.Ticks(2);
  EXPECT_EQ(w.last_tick, 2u);
}

}  // namespace
}  // namespace zettrapad

namespace zettrapad {
namespace {

// Sides are matched exactly, so another case or a trailing space gives "none". An unknown delay
// option gives the longer delay of 1000 ms.
TEST(NoteEdgeSettingsTest, OddSettingsFallBackToTheirDefaults) {
  EXPECT_EQ(ShowDelayMsOfOption(1), 500);
  for (int option : {2, 0, 3, -1}) EXPECT_EQ(ShowDelayMsOfOption(option), 1000) << option;
  for (const char16_t* side : {u"top", u"left", u"right", u"auto", u"none"}) {
    EXPECT_EQ(NormalizeEdgeHideSide(side), side);
  }
  for (const char16_t* side : {u"", u"bottom", u"LEFT", u"left "}) {
    EXPECT_EQ(NormalizeEdgeHideSide(side), u"none");
  }
  struct Case {
    const char16_t* chars;
    int scale;
    int width;
  };
  // Counts below 2 or above 10 give no width, and neither does "005", although it reads as 5. The
  // width grows with the scale: 142 at 150 percent is 213.
  const Case cases[] = {
      {u"2", 100, 44}, {u"6", 100, 94}, {u"10", 100, 142}, {u"10", 150, 213}, {u"1", 100, 0},
      {u"11", 100, 0}, {u"", 100, 0},   {u"x", 100, 0},    {u"-3", 100, 0},   {u"005", 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TabStripWidthOf(c.chars, c.scale), c.width) << nbase::WideToUtf8(c.chars);
  }
}

TEST(NoteEdgeSettingsTest, TabStripsFollowTheEdgeState) {
  struct Case {
    const char16_t* state;
    const char16_t* hidden;
    const char16_t* docked;
    bool tabs_when_hidden;
    // "L" shown left, "R" shown right, "-" both hidden, "" unchanged.
    const char* strips;
  };
  // The strip goes on the side that faces the screen: a window at the left edge shows its right
  // strip. While hidden it does so only if tabs_when_hidden is set; once slid in, the flag makes
  // no difference. Moving and counting states leave the strips as they are.
  const Case cases[] = {
      {u"none", u"", u"", false, "L"},
      {u"decreased", u"left", u"", true, "R"},
      {u"decreased", u"left", u"", false, "-"},
      {u"decreased", u"right", u"", true, "L"},
      {u"decreased", u"right", u"", false, "-"},
      {u"decreased", u"top", u"", false, "L"},
      {u"increased", u"left", u"left", false, "R"},
      {u"increased", u"", u"right", false, "L"},
      {u"increased", u"", u"top", true, "L"},
      {u"decreasing", u"left", u"left", true, ""},
      {u"counting_for_increasing", u"left", u"", true, ""},
  };
  for (const Case& c : cases) {
    const TabStripPlan plan = PlanTabStrips(c.state, c.hidden, c.docked, c.tabs_when_hidden);
    std::string got;
    // With no change asked for, the string stays empty and the show flags are not looked at.
    if (plan.change_left || plan.change_right) {
      got = plan.show_left ? "L" : plan.show_right ? "R" : "-";
      EXPECT_FALSE(plan.show_left && plan.show_right);
    }
    EXPECT_EQ(got, c.strips) << nbase::WideToUtf8(c.state) << " " << nbase::WideToUtf8(c.hidden)
                             << nbase::WideToUtf8(c.docked);
  }
}

}  // namespace
}  // namespace zettrapad
