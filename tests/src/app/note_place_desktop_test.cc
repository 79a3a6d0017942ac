// A note window dragged by its header through the pointer on the desktops a
// user drags it on: openbox on X, and weston's X window manager beside
// Wayland (XWayland; weston's x11 backend nested in the test's X server gives
// it a seat). The window moves by the drag, the program's idea of its place
// is the one the screen shows, and it is stored so and comes back there after
// a restart. A tab dragged on both desktops: its copy follows the pointer and
// the drop moves the tab. A place stored with the header off the screen
// (after a drift, or a screen shorter than the window at GDK_SCALE=2) comes
// back with the header on it.
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/src/app/note_place_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

struct Desktop {
  const char* name;
  bool weston;
};

class NoteDragOnDesktopTest : public NotePlaceDesktopTest,
                              public ::testing::WithParamInterface<Desktop> {};

TEST_P(NoteDragOnDesktopTest, ADragByTheHeaderMovesTheWindowAndItsStoredPlaceIsWhereItIs) {
  // The whole way lies inside the screen: openbox holds a window back at its
  // edges.
  const Spot start{100, 40};
  Probed probed;
  ASSERT_NO_FATAL_FAILURE(StartShown(start, GetParam().weston, &probed));
  if (IsSkipped()) return;

  // The header's free part: right of the collection and note-type buttons,
  // left of the window buttons that show under the pointer.
  const Box header = probed.controls["box_header"];
  int free_left = header.left;
  for (const char* name : {"bb_collection", "bb_note_type"}) {
    if (probed.controls.count(name)) free_left = std::max(free_left, probed.controls[name].right);
  }
  const Spot press{free_left + 12, (header.top + header.bottom) / 2};
  ASSERT_LT(press.x, header.right - 180) << "no free header between the buttons";
  ASSERT_TRUE(PointerAt(press)) << Text(PointerOnWindows()) << " for " << Text(press);
  ASSERT_TRUE(Xdo({"mousedown", "1"}));
  // In steps, as a hand drags; each waits until the window followed. A
  // window manager that took the move over after a step catches up at the
  // pointer's next motion, so a step the window did not follow yet is given
  // one now and then, back and forth.
  constexpr int kSteps = 6;
  const Spot step{35, 25};
  for (int k = 1; k <= kSteps; ++k) {
    const Spot to{press.x + step.x * k, press.y + step.y * k};
    const Spot expected{start.x + step.x * k, start.y + step.y * k};
    ASSERT_TRUE(PointerTo(to));
    int looks = 0;
    EXPECT_TRUE(WaitFor([&] {
      if (ScreenPlace() == expected) return true;
      if (++looks % 20 == 0) PointerTo({to.x + 1, to.y}) && PointerTo(to);
      return false;
    })) << "step "
        << k << ": " << Text(ScreenPlace()) << " for " << Text(expected) << "\n"
        << Log();
  }
  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  const Spot moved{start.x + step.x * kSteps, start.y + step.y * kSteps};
  EXPECT_TRUE(ShownAt(moved, &probed)) << Text(ScreenPlace()) << " " << Text(Probe().place) << "\n"
                                       << Log();
  EXPECT_TRUE(WaitFor([&] { return StoredPlace() == moved; })) << Text(StoredPlace());
  Screenshot(std::string("note_dragged_on_") + GetParam().name);

  StopProgram(started_.front());
  EXPECT_EQ(StoredPlace(), moved) << Text(StoredPlace());
  ASSERT_GT(StartProgram(), 0);
  EXPECT_TRUE(ShownAt(moved, &probed)) << Text(ScreenPlace()) << " " << Text(Probe().place) << "\n"
                                       << Log();
  Screenshot(std::string("note_dragged_restarted_on_") + GetParam().name);
  StopProgram(started_.front());
  EXPECT_EQ(StoredPlace(), moved) << Text(StoredPlace());
}

INSTANTIATE_TEST_SUITE_P(Desktops, NoteDragOnDesktopTest,
                         ::testing::Values(Desktop{"openbox", false},
                                           Desktop{"weston_xwayland", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TabDragOnDesktopTest : public NotePlaceDesktopTest,
                             public ::testing::WithParamInterface<Desktop> {
 protected:
  // The names of the left column's tabs, top first, and their boxes.
  static std::vector<ProbedControl> LeftTabs(const ProbedWindow& note) {
    Box column;
    for (const ProbedControl& c : note.controls) {
      if (c.name == "vbox_left_tab_panel") column = c.box;
    }
    std::vector<ProbedControl> tabs;
    for (const ProbedControl& c : note.controls) {
      if (c.name == "label_name" && c.box.left >= column.left && c.box.right <= column.right &&
          c.box.top >= column.top && c.box.bottom <= column.bottom) {
        tabs.push_back(c);
      }
    }
    std::sort(tabs.begin(), tabs.end(),
              [](const ProbedControl& a, const ProbedControl& b) { return a.box.top < b.box.top; });
    return tabs;
  }
  // The colour most of the screen's |box| shows.
  Rgb MostOf(const Box& box) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (const Rgb& p : Area(box.left, box.top, box.right - box.left, box.bottom - box.top)) {
      ++counts[{p.r, p.g, p.b}];
    }
    if (counts.empty()) return {-1, -1, -1};
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return {std::get<0>(most->first), std::get<1>(most->first), std::get<2>(most->first)};
  }
  ::testing::AssertionResult Shows(const Rgb& colour, const Box& box, int marks) {
    return AreaShows(colour, box.left, box.top, box.right - box.left, box.bottom - box.top, marks);
  }
  static std::vector<std::string> Titles(const std::vector<ProbedControl>& tabs) {
    std::vector<std::string> titles;
    for (const ProbedControl& t : tabs) titles.push_back(t.text);
    return titles;
  }
  // The note window (|kNoteWidth| wide) and the drag copy, when the probe
  // shows them.
  bool Look(ProbedWindow* note, ProbedWindow* copy) {
    *note = {};
    *copy = {};
    for (const ProbedWindow& w : ProbeWindows()) {
      if (w.id == kDragTabWindow) *copy = w;
      if (w.box.right - w.box.left == kNoteWidth) *note = w;
    }
    return !note->controls.empty();
  }
};

// The second tab (the first that may move) pressed and dragged down in steps
// onto the fourth: at each step the copy is centred on the pointer, as the
// program places it and as the screen shows it; let go, the copy goes and
// the tab stands before the one it was let go on.
TEST_P(TabDragOnDesktopTest, TheCopyFollowsThePointerAndTheDropMovesTheTab) {
  const Spot start{100, 40};
  Probed probed;
  ASSERT_NO_FATAL_FAILURE(StartShown(start, GetParam().weston, &probed));
  if (IsSkipped()) return;
  ProbedWindow note, copy;
  std::vector<ProbedControl> tabs;
  ASSERT_TRUE(WaitFor([&] {
    tabs = Look(&note, &copy) ? LeftTabs(note) : std::vector<ProbedControl>{};
    return tabs.size() >= 4;
  })) << tabs.size()
      << " tabs";
  const std::vector<std::string> before = Titles(tabs);
  auto centre = [](const Box& b) { return Spot{(b.left + b.right) / 2, (b.top + b.bottom) / 2}; };
  const Spot press = centre(tabs[1].box);
  const Spot release = centre(tabs[3].box);
  // The tab's colour, under its name, as the screen shows it before the
  // pointer comes, once two looks agree (weston fades a new window in); the
  // column's and the tabs' below differ from it.
  Rgb tab{-1, -1, -1};
  ASSERT_TRUE(WaitFor([&] {
    const Rgb now = MostOf(tabs[1].box);
    return std::exchange(tab, now) == now;
  }));
  for (const Box& other : {tabs[2].box, tabs[3].box}) {
    ASSERT_FALSE(Shows(tab, other, 0)) << tab.r << "," << tab.g << "," << tab.b;
  }
  ASSERT_TRUE(PointerAt(press)) << Text(PointerOnWindows()) << " for " << Text(press);
  ASSERT_TRUE(Xdo({"mousedown", "1"}));
  // The first step is past the drag's threshold.
  constexpr int kSteps = 5;
  for (int k = 1; k <= kSteps; ++k) {
    const Spot to{press.x + 3 * k, press.y + 12 + (release.y - press.y - 12) * k / kSteps};
    ASSERT_TRUE(PointerTo(to));
    Spot program, screen;
    ::testing::AssertionResult shown = ::testing::AssertionFailure();
    EXPECT_TRUE(WaitFor([&] {
      if (!Look(&note, &copy) || copy.controls.empty()) return false;
      const int width = copy.box.right - copy.box.left;
      const int height = copy.box.bottom - copy.box.top;
      program = {copy.box.left, copy.box.top};
      screen = {};
      NoteWindow(&screen, width, height);
      const Spot centred{static_cast<int>(to.x - width / 2.0),
                         static_cast<int>(to.y - height / 2.0)};
      if (program != centred || screen != centred) return false;
      // The screen shows the tab's colour there, and its name.
      for (const ProbedControl& c : copy.controls) {
        if (c.name == "label_name") shown = Shows(tab, c.box, 20);
      }
      return static_cast<bool>(shown);
    })) << "step "
        << k << " at " << Text(to) << ": the program has the copy at " << Text(program)
        << ", the screen at " << Text(screen) << "; " << shown.message() << "\n"
        << Log();
    Screenshot(std::string("tab_drag_on_") + GetParam().name + "_step_" + std::to_string(k));
  }
  Box last_name;
  for (const ProbedControl& c : copy.controls) {
    if (c.name == "label_name") last_name = c.box;
  }
  const int copy_width = copy.box.right - copy.box.left;
  const int copy_height = copy.box.bottom - copy.box.top;
  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  // The copy went from the program, the X server and the screen.
  EXPECT_TRUE(WaitFor([&] {
    Spot shown;
    return Look(&note, &copy) && copy.id.empty() &&
           NoteWindow(&shown, copy_width, copy_height).empty() && !Shows(tab, last_name, 0);
  })) << "the copy stays";
  std::vector<std::string> after;
  const std::vector<std::string> moved = {before[0], before[2], before[1], before[3]};
  EXPECT_TRUE(WaitFor([&] {
    if (!Look(&note, &copy)) return false;
    after = Titles(LeftTabs(note));
    after.resize(std::min(after.size(), moved.size()));
    return after == moved;
  })) << ::testing::PrintToString(after)
      << " for " << ::testing::PrintToString(moved);
  Screenshot(std::string("tab_dropped_on_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Desktops, TabDragOnDesktopTest,
                         ::testing::Values(Desktop{"openbox", false},
                                           Desktop{"weston_xwayland", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// On weston with XWayland the hot key hides the notes, and then no X window
// has the focus and the X server hears no key: the first hide says so, and
// how to bring them back.
TEST_F(NotePlaceDesktopTest, TheHotKeyHidingTheNotesOnXWaylandSaysHowToBringThemBack) {
  const Spot start{100, 40};
  Probed probed;
  ASSERT_NO_FATAL_FAILURE(StartShown(start, true, &probed));
  if (IsSkipped()) return;
  const Box header = probed.controls["box_header"];
  // The note window takes the focus from a click, as a user's, so that the
  // X server hears the key.
  const Spot body{header.left + 120, header.bottom + 200};
  ASSERT_TRUE(PointerAt(body));
  ASSERT_TRUE(Xdo({"click", "1"}));
  int presses = 0;
  std::string said;
  EXPECT_TRUE(WaitFor([&] {
    if (presses++ % 40 == 0 && !Xdo({"key", "shift+alt+z"})) return false;
    said.clear();
    for (const ProbedWindow& w : ProbeWindows()) {
      for (const ProbedControl& c : w.controls) {
        if (c.text.find("快捷键") != std::string::npos) said = c.text;
      }
    }
    return ScreenPlace().x == INT_MIN && !said.empty();
  })) << Text(ScreenPlace())
      << " \"" << said << "\"\n"
      << Log();
  // weston fades the window out: gone, its place shows the background (off
  // the pointer's picture).
  const Spot beside{body.x + 60, body.y + 60};
  EXPECT_TRUE(WaitFor([&] { return Pixel(beside.x, beside.y) == "46,94,78"; }))
      << Pixel(beside.x, beside.y);
  Screenshot("note_hidden_by_hot_key_on_weston");
  // No tray on this desktop: only what works here is named.
  EXPECT_EQ(said.find("托盘"), std::string::npos) << said;
  EXPECT_NE(said.find("再次启动"), std::string::npos) << said;
}

// Under openbox; a screen twice as dense (GDK_SCALE=2) counts half the
// pixels, shorter than the window.
TEST_F(NotePlaceDesktopTest, APlaceStoredWithTheHeaderOffTheScreenComesBackWithItOn) {
  const struct {
    const char* name;
    Spot stored;
    int scale;
  } cases[] = {
      {"mostly left of the screen", {-446, 230}, 1},
      {"above it", {300, -900}, 1},
      {"beyond its corner", {3000, 2000}, 1},
      {"hidden above a screen shorter than the window", {10, -498}, 2},
  };
  StartOnceForDatabase();
  answer_offline_prompt_ = false;
  if (!StartOpenbox()) GTEST_SKIP() << "openbox or xprop is not available";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Exec("UPDATE super_combined_v1 SET pos_left = " + std::to_string(c.stored.x) +
                     ", pos_top = " + std::to_string(c.stored.y)));
    ASSERT_GT(StartProgram({"GDK_SCALE=" + std::to_string(c.scale)}), 0);
    // The screen in the kit's pixels; the window's size there may be cut to it.
    const int width = testsupport::kScreenWidth / c.scale;
    const int height = testsupport::kScreenHeight / c.scale;
    Probed probed;
    EXPECT_TRUE(WaitFor([&] {
      probed = Probe();
      if (!probed.found || !probed.controls.count("box_header")) return false;
      const Spot screen = ScreenPlace(kNoteWidth * c.scale);
      return screen == Spot{probed.place.x * c.scale, probed.place.y * c.scale};
    })) << Text(probed.place)
        << "\n"
        << Log();
    const Box header = probed.controls["box_header"];
    EXPECT_TRUE(header.Inside(width, height))
        << header.left << "," << header.top << " to " << header.right << "," << header.bottom;
    Screenshot(std::string("note_place_back_") + std::to_string(&c - cases));
    StopProgram(started_.front());
  }
}

}  // namespace
}  // namespace zettrapad
