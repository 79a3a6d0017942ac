// The program on a private X display: a remind note and a time-axis note,
// each shown in a window of its own, list their items, and items are typed
// into a to-do note; what the windows show is compared with reference images.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/base/file_util.h"
#include "kit/db/sqlite_db.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/gui/program_desktop_fixture.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

std::string Content(const std::string& text) {
  return "'{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text +
         "\",\"font_size\":14,\"color\":\"#000000\"}]}'";
}

class NoteItemsDesktopTest : public ProgramDesktopTest {
 protected:
  // The to-do note's place, its add row and, once two items are there, the
  // first one's check box.
  static constexpr int kTodoLeft = 40;
  static constexpr int kTodoTop = 40;
  static constexpr ui::UiPoint kAddRow{kTodoLeft + 100, kTodoTop + 60};
  // A column through the list's rows, below the header, and the middle of
  // its first row.
  static constexpr ui::UiPoint kRows{kTodoLeft + 250, kTodoTop + 36};
  static constexpr int kRowsHeight = 150;
  static constexpr int kFirstRowMiddle = 10;
  static constexpr int kRowHeight = 20;
  static constexpr ui::UiPoint kFirstCheck{kTodoLeft + 15, kTodoTop + 49};
  static constexpr ui::UiPoint kAway{kTodoLeft + 600, kTodoTop + 500};
  // A long note's first rows, the top of its scroll bar's thumb, and its
  // last rows once the thumb is at the bottom.
  static constexpr ui::UiPoint kLongRows{kTodoLeft + 10, kTodoTop + 38};
  static constexpr ui::UiPoint kLongBarTop{kTodoLeft + 301, kTodoTop + 50};
  static constexpr ui::UiPoint kLongLastRows{kTodoLeft + 10, kTodoTop + 248};
  static std::map<std::string, std::string> Item(const std::string& id, const std::string& note,
                                                 const std::string& text, int year) {
    return {{"local_item_id", "'" + id + "'"},
            {"local_note_id", "'" + note + "'"},
            {"user_id", "(SELECT user_id FROM user_normal_notes LIMIT 1)"},
            {"body", Content(text)},
            {"text", "'" + text + "'"},
            {"remind_desktop_popup", "'on'"},
            {"remind_sms", "'off'"},
            {"remind_mobile_popup", "'off'"},
            {"remind_year", std::to_string(year)},
            {"remind_month", "3"},
            {"remind_day", "5"},
            {"remind_hour", "9"},
            {"remind_minute", "30"},
            {"create_at", std::to_string(year)}};
  }
};

TEST_F(NoteItemsDesktopTest, RemindAndTimeAxisNotesListTheirItems) {
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_TRUE(InsertNoteShownAlone(db, "user_remind_notes", "rn1", "提醒", 40, 40));
    auto once = Item("ri1", "rn1", "Submit the report", 2020);
    once.merge(std::map<std::string, std::string>{{"remind_pattern", "'once'"}, {"sort", "3"}});
    ASSERT_TRUE(Insert(db, "user_remind_items", once));
    auto daily = Item("ri2", "rn1", "Stand-up meeting", 2026);
    daily.merge(
        std::map<std::string, std::string>{{"remind_pattern", "'every_day'"}, {"sort", "2"}});
    ASSERT_TRUE(Insert(db, "user_remind_items", daily));
    ASSERT_TRUE(InsertNoteShownAlone(db, "user_timeaxis_notes", "tn1", "时间轴", 400, 40,
                                     {{"reversed", "'off'"}}));
    const struct {
      const char* id;
      const char* text;
      int year;
      const char* priority;
    } axis[] = {{"ti1", "Kick-off", 2020, "ui"},
                {"ti2", "Design review", 2090, "nui"},
                {"ti3", "Release", 2095, "nuni"}};
    for (const auto& a : axis) {
      auto item = Item(a.id, "tn1", a.text, a.year);
      item.erase("remind_desktop_popup");
      item.merge(std::map<std::string, std::string>{
          {"priority", std::string("'") + a.priority + "'"},
          {"remind_desktop_popup", "'off'"},
          {"complete_at", "strftime('%s','" + std::to_string(a.year) + "-03-05 09:30:00')"}});
      ASSERT_TRUE(Insert(db, "user_timeaxis_items", item));
    }
  }
  ASSERT_GT(StartOnDisplay(), 0);
  // Three windows at least: the combined one and the two shown alone.
  ASSERT_TRUE(WaitFor([&] {
    std::string ids = ToolOutput("xdotool search --onlyvisible --classname zettrapad");
    return std::count(ids.begin(), ids.end(), '\n') >= 3;
  })) << Log();
  // The remind note's items with their patterns and channel; the time-axis
  // items by date, the past one marked done.
  EXPECT_TRUE(WaitToMatch("remind_note_two_items", 48, 80)) << Log();
  EXPECT_TRUE(WaitToMatch("timeaxis_note_three_items", 408, 88));
  Screenshot("note_items_remind_timeaxis");
}

// A fresh to-do note alone at (kTodoLeft, kTodoTop): two items typed with
// Enter, the first one ticked off, both read back from the database.
TEST_F(NoteItemsDesktopTest, ToDoItemsAreAddedWithEnterAndOneIsCompleted) {
  if (!testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_TRUE(InsertNoteShownAlone(db, "user_todo_notes", "td1", "待办", kTodoLeft, kTodoTop));
  }
  ASSERT_GT(StartOnDisplay(), 0);
  auto items = [&] {
    return Rows(
        "SELECT text || ':' || done FROM user_todo_items WHERE local_note_id='td1' "
        "AND delete_at=0 ORDER BY sort");
  };
  // A click, then the pointer away, so that no row shows the hot colour.
  auto click = [&](ui::UiPoint p) {
    return Xdo({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y), "click", "1",
                "mousemove", "--sync", std::to_string(kAway.x), std::to_string(kAway.y)});
  };
  // Where the selected colour shows in the list's column, from its top.
  auto selected_at = [&](const std::string& selected) {
    std::vector<int> found;
    const std::vector<std::string> column = Column(kRows.x, kRows.y, kRowsHeight);
    for (size_t i = 0; i < column.size(); ++i) {
      if (column[i] == selected) found.push_back(static_cast<int>(i));
    }
    return found;
  };
  // The add row is drawn once the note's window is.
  std::string blank;
  ASSERT_TRUE(WaitFor([&] {
    blank = Pixel(kRows.x, kRows.y + kFirstRowMiddle);
    return !blank.empty() && blank != "0,0,0";
  })) << Log();
  ASSERT_TRUE(Screenshot("note_todo_empty"));
  ASSERT_TRUE(click(kAddRow));
  // A new row comes selected at the top; keys go to it once it is there.
  std::string selected;
  ASSERT_TRUE(WaitFor([&] {
    selected = Pixel(kRows.x, kRows.y + kFirstRowMiddle);
    return !selected.empty() && selected != blank;
  })) << Log();
  // An item typed and Enter: it is stored, and the next new row comes
  // selected below it. Letters of the keyboard's map only (see the typing
  // test).
  auto add = [&](const std::string& text, size_t count) {
    return Xdo({"type", "--delay", "20", text}) && Xdo({"key", "Return"}) && WaitFor([&] {
             if (items().size() != count) return false;
             const std::vector<int> rows = selected_at(selected);
             const int below = kFirstRowMiddle + kRowHeight * static_cast<int>(count - 1) + 4;
             return !rows.empty() && rows.front() > below;
           });
  };
  ASSERT_TRUE(add("First item", 1)) << Log();
  ASSERT_TRUE(add("Second item", 2)) << Log();
  // Backspace takes the empty third row away (a row left empty is stored
  // empty when it loses the focus).
  ASSERT_TRUE(Xdo({"key", "BackSpace"}));
  ASSERT_TRUE(WaitFor([&] { return selected_at(selected).empty(); })) << Log();
  EXPECT_TRUE(WaitToMatch("todo_note_two_items", 42, 74));
  Screenshot("note_todo_added");
  ASSERT_TRUE(click(kFirstCheck));
  EXPECT_TRUE(WaitFor([&] {
    return items() == std::vector<std::string>{"First item:on", "Second item:off"};
  })) << Log();
  // The done item goes under the open one, struck through.
  EXPECT_TRUE(WaitToMatch("todo_note_first_done", 42, 74));
  Screenshot("note_todo_completed");
}

// A to-do note of 10,000 items alone at (kTodoLeft, kTodoTop): its window
// shows the first items, and its scroll bar dragged to the bottom the last
// ones.
TEST_F(NoteItemsDesktopTest, ALongToDoNoteShowsItsFirstItemsAndScrollsToItsLast) {
  if (!testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
  constexpr int kItems = 10'000;
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_TRUE(InsertNoteShownAlone(db, "user_todo_notes", "td1", "待办", kTodoLeft, kTodoTop));
    auto first = Item("li1", "td1", "Item 1", 2020);
    first.merge(std::map<std::string, std::string>{
        {"priority", "'nuni'"}, {"done", "'off'"}, {"closed", "'off'"}, {"sort", "1"}});
    ASSERT_TRUE(Insert(db, "user_todo_items", first));
    std::string fill =
        "BEGIN;CREATE TEMP TABLE copy AS SELECT * FROM user_todo_items WHERE local_item_id='li1';";
    for (int i = 2; i <= kItems; ++i) {
      const std::string text = "Item " + std::to_string(i);
      fill += "UPDATE copy SET local_item_id='li" + std::to_string(i) + "', body=" + Content(text) +
              ", text='" + text + "', sort=" + std::to_string(i) +
              ";INSERT INTO user_todo_items SELECT * FROM copy;";
    }
    fill += "COMMIT";
    ASSERT_EQ(ndb::test::Exec(db.handle(), fill), SQLITE_OK) << sqlite3_errmsg(db.handle());
  }
  ASSERT_EQ(Rows("SELECT count(*) FROM user_todo_items WHERE local_note_id='td1'"),
            std::vector<std::string>{std::to_string(kItems)});
  ASSERT_GT(StartOnDisplay(), 0);
  EXPECT_TRUE(WaitToMatch("todo_note_long_first_rows", kLongRows.x, kLongRows.y)) << Log();
  Screenshot("note_todo_long_first");
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(kLongBarTop.x),
                   std::to_string(kLongBarTop.y), "mousedown", "1", "mousemove", "--sync",
                   std::to_string(kLongBarTop.x), std::to_string(kLongBarTop.y + 400), "mouseup",
                   "1", "mousemove", "--sync", std::to_string(kAway.x), std::to_string(kAway.y)}));
  EXPECT_TRUE(WaitToMatch("todo_note_long_last_rows", kLongLastRows.x, kLongLastRows.y)) << Log();
  Screenshot("note_todo_long_last");
}

}  // namespace
}  // namespace zettrapad
