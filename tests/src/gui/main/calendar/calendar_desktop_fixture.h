// The program on a private X display with a fresh data folder in "pro" mode
// and its clock pinned to Tuesday 10 February 2026, 09:00 in Shanghai, a week
// before the Spring Festival: the first-run to-do items are made that day.
// Where the calendar's month boxes and their buttons lie.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {

class CalendarDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
    if (!PinClock("2026-02-10 09:00:00", "Asia/Shanghai")) {
      GTEST_SKIP() << "libfaketime is not available";
    }
  }

  static bool MoveTo(Point p) {
    return Xdo({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
  }

  // The program's shown windows, sorted.
  std::vector<std::string> ShownWindows() {
    std::istringstream in(ToolOutput("xdotool search --onlyvisible --classname zettrapad"));
    std::vector<std::string> ids;
    for (std::string id; std::getline(in, id);) {
      if (!id.empty()) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Where window |id| lies on the screen.
  struct Frame {
    int x, y, width, height;
  };
  Frame FrameOf(const std::string& id) {
    const std::string shell = ToolOutput("xdotool getwindowgeometry --shell " + id);
    auto value = [&](const std::string& key) {
      const size_t at = shell.find(key + "=");
      return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + key.size() + 1);
    };
    return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
  }
  // Rests the pointer on |hover|, clicks |click| with |button| and waits for
  // the window that click shows; its id, empty when the click failed. The buttons that
  // show on hover take clicks once they are laid out, which a loaded program
  // does some time after the pointer came: the click waits for |click| to be
  // drawn anew, and is made again while no window comes.
  std::string ClickForNewWindow(Point hover, Point click, int button = 1) {
    const std::vector<std::string> before = ShownWindows();
    const std::string unhovered = Pixel(click.x, click.y);
    if (!MoveTo(hover)) return std::string();
    int polls = 0;
    WaitFor([&] { return Pixel(click.x, click.y) != unhovered || ++polls > 50; });
    if (!ClickAt(click, button)) return std::string();
    std::string shown;
    polls = 0;
    EXPECT_TRUE(WaitFor([&] {
      for (const std::string& id : ShownWindows()) {
        if (!std::binary_search(before.begin(), before.end(), id)) shown = id;
      }
      if (shown.empty() && ++polls % 60 == 0) ClickAt(click, button);
      return !shown.empty();
    })) << Log();
    return shown;
  }
  // Pastes |text| where the focus is: xdotool types characters off the
  // keyboard's map by remapping a spare key, which a loaded program reads too
  // late; xclip keeps the text until the display ends.
  bool Paste(const std::string& text) {
    return testsupport::RunTool({"sh", "-c",
                                 "printf '" + text + "' | DISPLAY=" + server_.display() +
                                     " xclip -selection clipboard"}) &&
           Xdo({"key", "ctrl+v"});
  }
  void StartAtCorner() { StartMainWindowAtCorner(kCalendarModule.x, kCalendarModule.y); }

  // The first start makes the data folder and the first-run notes; the
  // month is then stored as the calendar's view (its menu is another
  // window's), and the second start shows the calendar.
  void StartOnTheMonth() {
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    StartAtCorner();
    ASSERT_TRUE(WaitFor([&] { return !OpenTodoIds().empty() && !CalendarView().empty(); }))
        << Log();
    StopProgram(started_.front());
    ASSERT_TRUE(Exec("UPDATE calendar_filter SET calendar_view_type='month' WHERE id=1"));
    StartAtCorner();
    ShowModule(kCalendarModule);
  }
  void ShowModule(Point module) {
    const std::string before = Pixel(module.x, module.y);
    ASSERT_TRUE(ClickAt(module));
    ASSERT_TRUE(WaitFor([&] { return Pixel(module.x, module.y) != before; }));
  }

  std::vector<std::string> CalendarView() {
    return Rows("SELECT calendar_view_type FROM calendar_filter WHERE id=1");
  }
  std::vector<std::string> OpenTodoIds() {
    return Rows(
        "SELECT local_item_id FROM user_todo_items WHERE done='off' AND delete_at=0 "
        "ORDER BY local_item_id");
  }
  std::vector<std::string> DoneTodoIds() {
    return Rows(
        "SELECT local_item_id FROM user_todo_items WHERE done='on' AND delete_at=0 "
        "ORDER BY local_item_id");
  }

  // A spot of the month box in |column| (Monday 0) of week |row|, |dx| and
  // |dy| from its top left corner: the function column is 120 pixels wide,
  // the calendar's header 48 high, and the 880 x 632 below it holds five
  // weeks of seven boxes in February 2026.
  static Point InBox(int row, int column, int dx, int dy) {
    return {120 + column * 880 / 7 + dx, 48 + row * 632 / 5 + dy};
  }
  static constexpr int kBoxWidth = 880 / 7;
  // 10 February is the Tuesday of the third week.
  static constexpr int kTodayRow = 2;
  static constexpr int kTodayColumn = 1;
  // The box's first item row, on its content and on its check box.
  static Point FirstRow(int row, int column) { return InBox(row, column, 60, 46); }
  static Point FirstCheckBox(int row, int column) { return InBox(row, column, 18, 46); }
  // The create button at the box's bottom right, shown while the pointer is
  // over the box; "more" at the right of its header.
  static Point CreateButton(int row, int column) {
    return InBox(row, column, kBoxWidth - 17, 632 / 5 - 13);
  }
  static Point MoreButton(int row, int column) { return InBox(row, column, kBoxWidth - 17, 18); }

  // Module options of the function column: 36 high below the 56-pixel user
  // button, 4 apart, from y 8.
  static constexpr Point kCalendarModule{60, 286};
  static constexpr Point kQuadrantModule{60, 326};
  // The header's previous and next buttons, either side of the range.
  static constexpr Point kPrev{224, 24};
  static constexpr Point kNext{339, 24};
};

// With xclip, which pastes the typed texts: the item window's helpers.
class CalendarItemDesktopTest : public CalendarDesktopTest {
 protected:
  void SetUp() override {
    CalendarDesktopTest::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  }

  std::vector<std::string> ItemsWith(const std::string& text) {
    return Rows(
        "SELECT local_item_id, constant_pattern, constant_dates FROM user_todo_items "
        "WHERE body LIKE '%" +
        text + "%'");
  }

  // In the item window: the editor below the setting buttons, and the
  // confirm button at the bottom right.
  static Point Editor(const Frame& f) { return {f.x + 200, f.y + 120}; }
  static Point Confirm(const Frame& f) { return {f.x + f.width - 62, f.y + f.height - 27}; }
};

}  // namespace zettrapad
