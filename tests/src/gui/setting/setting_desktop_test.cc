// The settings window in the program on a private X display, in main-window
// mode: the calendar's setting button opens it on the calendar page, each
// option shows its page, and the auto-start box writes and removes the
// desktop's autostart entry.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/gui/main/calendar/calendar_desktop_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class SettingDesktopTest : public CalendarDesktopTest {
 protected:
  // The gear in the calendar's header.
  static constexpr Point kCalendarSetting{829, 23};
  // The options' column: 45 pixels of title bar, 12 of padding, rows of 36
  // two apart; a spot at a row's right end, where its text never reaches.
  static Point OptionSpot(const Frame& f, int row) { return {f.x + 140, f.y + 57 + row * 38 + 14}; }
  static constexpr int kCalendarRow = 7;
  // What the selected option shows, read off the calendar's option, which
  // the window opened on.
  Rgb SelectedLook(const Frame& f) {
    Rgb look;
    const Rgb column{0xF0, 0xF2, 0xF5};
    WaitFor([&] {
      // The account's option in the column's own grey: the window has
      // painted (before that the spot shows the calendar's cells behind it).
      const std::vector<Rgb> first = Area(OptionSpot(f, 0).x, OptionSpot(f, 0).y, 1, 1);
      if (first.empty() || !first.front().Near(column, 4)) return false;
      const std::vector<Rgb> spot =
          Area(OptionSpot(f, kCalendarRow).x, OptionSpot(f, kCalendarRow).y, 1, 1);
      if (spot.empty()) return false;
      look = spot.front();
      // Not the column's own grey: the selection has painted.
      return !look.Near(column, 4);
    });
    return look;
  }
  // The window a click at |p| shows; empty when none came.
  std::string ClickForNewWindow(Point p) {
    const std::vector<std::string> before = ShownWindows();
    std::string shown;
    int polls = 0;
    if (!ClickAt(p)) return shown;
    WaitFor([&] {
      for (const std::string& id : ShownWindows()) {
        if (std::find(before.begin(), before.end(), id) == before.end()) shown = id;
      }
      if (shown.empty() && ++polls % 60 == 0) ClickAt(p);
      return !shown.empty();
    });
    return shown;
  }
};

TEST_F(SettingDesktopTest, TheCalendarSettingOpensTheWindowWhosePagesShow) {
  StartOnTheMonth();
  const std::string window = ClickForNewWindow(kCalendarSetting);
  ASSERT_FALSE(window.empty()) << Log();
  const Frame at = FrameOf(window);
  ASSERT_GT(at.width, 0);
  ASSERT_TRUE(WaitFor([&] { return Screenshot("setting_opened_on_calendar"); }));
  // The calendar's option is the selected one: its right end, where no text
  // is, has the selected look; the account's (above it) has not.
  const Rgb selected = SelectedLook(at);
  ASSERT_TRUE(
      WaitToShow(selected, OptionSpot(at, kCalendarRow).x, OptionSpot(at, kCalendarRow).y, 8, 8));
  EXPECT_FALSE(AreaShows(selected, OptionSpot(at, 0).x, OptionSpot(at, 0).y, 8, 8));

  // Each option shows its page; the look follows the click.
  const char* pages[] = {"account", "base",     "todo",     "hotkey", "remind",    "text",
                         "team",    "calendar", "quadrant", "about",  "contact_us"};
  for (int row = 0; row < static_cast<int>(std::size(pages)); ++row) {
    SCOPED_TRACE(pages[row]);
    const Point spot = OptionSpot(at, row);
    ASSERT_TRUE(ClickAt(spot));
    EXPECT_TRUE(WaitToShow(selected, spot.x, spot.y, 8, 8));
    EXPECT_TRUE(WaitFor([&] { return Screenshot(std::string("setting_page_") + pages[row]); }));
  }

  // The general page's first box: the autostart entry comes and goes.
  ASSERT_TRUE(ClickAt(OptionSpot(at, 1)));
  ASSERT_TRUE(WaitToShow(selected, OptionSpot(at, 1).x, OptionSpot(at, 1).y, 8, 8));
  const fs::path entry = fs::path(root_) / "config/autostart/zettrapad.desktop";
  ASSERT_FALSE(fs::exists(entry));
  const Point auto_run{at.x + 333 - 132, at.y + 211 - 104};
  // The box's 16 x 16 picture: its tick is the theme's blue once selected.
  const Rgb blue{0x3B, 0x7C, 0xFF};
  const auto ticked = [&] {
    return ShareOf(blue, auto_run.x - 8, auto_run.y - 8, 16, 16, 40) > 0.2;
  };
  EXPECT_FALSE(ticked());
  ASSERT_TRUE(ClickAt(auto_run));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(entry); })) << Log();
  EXPECT_TRUE(WaitFor(ticked));
  EXPECT_NE(ReadText(entry.string()).find("Exec="), std::string::npos);
  EXPECT_TRUE(WaitFor([&] { return Screenshot("setting_page_base_auto_run_on"); }));
  ASSERT_TRUE(ClickAt(auto_run));
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(entry); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return !ticked(); }));
}

}  // namespace
}  // namespace zettrapad
