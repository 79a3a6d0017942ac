// The program in main-window mode on a private X display, its first run's
// to-do note grown to 10,000 open items and started again: a click on it
// shows its first rows and a scroll bar whose extent is the whole list's,
// holding the memory of the rows shown;
// the bar's drag and the wheel reach its last item and its done line, and an
// edit of the last item is stored.
#include <sys/types.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/src/gui/main_todo_desktop_fixture.h"

namespace zettrapad {
namespace {

constexpr size_t kItems = 10000;

class MainLongTodoDesktopTest : public MainTodoDesktopBase {
 protected:
  // The first run's done line, below its eight items.
  static constexpr Point kDoneLine{496, 364};
  // The today list, above the notes.
  static constexpr Point kTodayList{390, 65};
  // The list's scroll bar: a column of it, and a place below its track.
  static constexpr int kBarX = 992;
  static constexpr int kBelowBar = 670;
  // The span of the bar's thumb over the list, the run darker than the
  // track (the column's most common colour): {top, height}, or {-1, 0}.
  std::pair<int, int> Thumb() {
    const std::vector<Rgb> column = Area(kBarX, kListTop, 1, kListHeight);
    if (column.empty()) return {-1, 0};
    std::map<std::tuple<int, int, int>, int> seen;
    for (const Rgb& p : column) ++seen[{p.r, p.g, p.b}];
    const auto most = std::max_element(
        seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const Rgb track{std::get<0>(most->first), std::get<1>(most->first), std::get<2>(most->first)};
    int top = -1;
    int height = 0;
    for (int y = 0; y < kListHeight; ++y) {
      const Rgb& p = column[static_cast<size_t>(y)];
      const bool thumb = !p.Near(track, 16) && p.r + p.g + p.b < track.r + track.g + track.b;
      if (thumb && top < 0) top = kListTop + y;
      if (thumb && top >= 0 && kListTop + y == top + height) ++height;
    }
    return {top, height};
  }
  bool Wheel(int notches, bool down) {
    return Xdo({"mousemove", "--sync", std::to_string(kTextX), std::to_string(RowY(4))}) &&
           Xdo({"click", "--repeat", std::to_string(notches), "--delay", "15", down ? "5" : "4"});
  }
  // The memory the program holds of its own, KiB (its resident anonymous
  // pages), 0 when it cannot be read. The mapped code, libraries and fonts
  // are left out: how much of them is resident follows the machine's load
  // and the code paths run, not the rows made. A sanitized program is
  // started with MemoryEnv().
  static long HeldKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
    }
    return 0;
  }
  // The sanitizer sets freed memory aside for a while before it reuses it,
  // so a program's pages would count what it freed since its start, more the
  // more a busy machine made it repaint: freed memory is reused at once.
  static std::vector<std::string> MemoryEnv() {
    const char* asan = getenv("ASAN_OPTIONS");
    return {"ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
            "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"};
  }
  std::string LastItemBody() {
    const std::vector<std::string> body =
        Rows("SELECT body FROM user_todo_items WHERE local_item_id='long-" +
             std::to_string(kItems - 1) + "'");
    return body.empty() ? std::string() : body.front();
  }
};

TEST_F(MainLongTodoDesktopTest, TheLastItemAndTheDoneLineAreReachedAndEdited) {
  StartWithTodoNote(MemoryEnv());
  ASSERT_FALSE(HasFailure()) << Log();
  const std::vector<Rgb> done_line = Area(kDoneLine.x, kDoneLine.y - 8, 130, 16);
  const std::vector<Rgb> first_row = RowText(0);
  const long few_items_kib = HeldKib(started_.front());
  StopProgram(started_.front());
  started_.clear();
  const std::vector<std::string> items = LiveItems();
  ASSERT_FALSE(items.empty());
  const size_t open = OpenItemsBeside(items.front());
  ASSERT_LT(open, kItems);
  AddOpenItems(items.front(), open, kItems - open, "long-");
  ASSERT_FALSE(HasFailure());

  StartWithTodoNote(MemoryEnv());
  ASSERT_FALSE(HasFailure()) << Log();
  ASSERT_TRUE(WaitFor([&] { return RowText(0) == first_row; })) << Log();
  Screenshot("main_long_todo_shown");
  // The rows of what is shown, not of every item.
  const long many_items_kib = HeldKib(started_.front());
  EXPECT_GT(few_items_kib, 0);
  EXPECT_LT(many_items_kib - few_items_kib, 64 * 1024) << few_items_kib << " " << many_items_kib;
  // A thumb of the bar's least height at its top: the extent is the whole
  // list's, not that of the rows made. A busy machine may draw the bar after
  // the rows.
  std::pair<int, int> thumb;
  ASSERT_TRUE(WaitFor([&] { return (thumb = Thumb()).second > 0; })) << "no thumb drawn";
  const auto [top, height] = thumb;
  EXPECT_LE(height, 40);
  EXPECT_LE(top, kListTop + 8);
  const auto done_line_top = [&] { return FindInList(done_line, kDoneLine.x, 130); };
  EXPECT_LT(done_line_top(), 0);

  // The thumb dragged below the track: the end of the list and its done line.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(kBarX), std::to_string(top + height / 2),
                   "mousedown", "1"}));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(kBarX), std::to_string(kBelowBar / 2)}));
  ASSERT_TRUE(Xdo(
      {"mousemove", "--sync", std::to_string(kBarX), std::to_string(kBelowBar), "mouseup", "1"}));
  EXPECT_TRUE(WaitFor([&] { return done_line_top() >= 0; })) << Log();
  Screenshot("main_long_todo_dragged");
  const auto [end_top, end_height] = Thumb();
  EXPECT_GE(end_top + end_height, kListTop + kListHeight - 100) << end_top;

  // The wheel up past the rows made at the end, and down again to the end.
  ASSERT_TRUE(Wheel(60, false));
  EXPECT_TRUE(WaitFor([&] { return done_line_top() < 0; })) << Log();
  ASSERT_TRUE(Wheel(90, true));
  ASSERT_TRUE(WaitFor([&] { return done_line_top() >= 0; })) << Log();
  Screenshot("main_long_todo_wheeled");

  // The row above the done line is the last item: an edit of it is stored.
  const int last_row = done_line_top() + 8 - kRowHeight;
  ASSERT_TRUE(ClickAt(kTextX, last_row));
  ASSERT_TRUE(Xdo({"key", "End"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", " tail"}));
  ASSERT_TRUE(ClickAt(kFirstNote.x, kFirstNote.y));
  EXPECT_TRUE(WaitFor([&] { return LastItemBody().find("tail") != std::string::npos; }))
      << LastItemBody() << Log();
  Screenshot("main_long_todo_edited");
}

// The today list gathering 10,000 items due today: its first rows drawn,
// holding the memory of the rows shown.
TEST_F(MainLongTodoDesktopTest, TheTodayListOfManyItemsShowsWhatIsInView) {
  StartWithTodoNote(MemoryEnv());
  ASSERT_FALSE(HasFailure()) << Log();
  ASSERT_TRUE(ClickAt(kTodayList.x, kTodayList.y));
  ASSERT_TRUE(WaitFor([&] { return Screenshot("main_today_few"); }));
  const long few_items_kib = HeldKib(started_.front());
  StopProgram(started_.front());
  started_.clear();
  const std::vector<std::string> items = LiveItems();
  ASSERT_FALSE(items.empty());
  AddOpenItems(items.front(), 0, kItems, "today-");
  ASSERT_FALSE(HasFailure());
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "UPDATE user_todo_items SET done='off', closed='off', done_at=0, "
                           "constant_at=date('now','localtime') || ' 10:00:00' WHERE "
                           "local_item_id LIKE 'today-%'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }

  StartWithTodoNote(MemoryEnv());
  ASSERT_FALSE(HasFailure()) << Log();
  // The list's tail (the note's buttons, the list's tip) tells which shows.
  const std::vector<Rgb> note_tail = Area(490, 650, 120, 20);
  ASSERT_TRUE(ClickAt(kTodayList.x, kTodayList.y));
  const bool shown = WaitFor([&] { return Area(490, 650, 120, 20) != note_tail; });
  Screenshot("main_today_long_shown");
  ASSERT_TRUE(shown) << Log();
  // Its rows drawn: the first row's text (a dated list has no title row
  // above it), not the list's blank.
  const std::vector<Rgb> first = Area(524, 47, 150, 16);
  ASSERT_FALSE(first.empty());
  EXPECT_GT(std::count_if(first.begin(), first.end(),
                          [&](const Rgb& p) { return !p.Near(first.back(), 48); }),
            20);
  const long many_items_kib = HeldKib(started_.front());
  EXPECT_GT(few_items_kib, 0);
  EXPECT_LT(many_items_kib - few_items_kib, 64 * 1024) << few_items_kib << " " << many_items_kib;
}

}  // namespace
}  // namespace zettrapad
