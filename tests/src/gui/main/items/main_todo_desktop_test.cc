// The program in main-window mode on a private X display with a fresh data
// folder: the first run's to-do note lists its items; two items are added
// with Enter, one is completed, one edited and one deleted with Backspace,
// and the list is so after a restart; a typed edit survives a kill.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/main_todo_desktop_fixture.h"

namespace zettrapad {
namespace {

class MainTodoDesktopTest : public MainTodoDesktopBase {
 protected:
  // The done list among the virtual lists, and its header's range text.
  static constexpr Point kDoneList{366, 174};
  static constexpr Point kDoneHeader{600, 58};
  static constexpr Point kBlankPanel{800, 400};
  // The first run's done line ("已完成 / 已放弃"), below its eight items.
  static constexpr Point kDoneLine{496, 364};
  // Focus away from the rows: the note list's row of the shown note.
  void LeaveRows() { ASSERT_TRUE(ClickAt(kFirstNote.x, kFirstNote.y)); }

  std::string ItemWith(const std::string& text, const std::string& extra = "") {
    const auto rows =
        Rows("SELECT local_item_id FROM user_todo_items WHERE delete_at=0 AND body LIKE '%" + text +
             "%'" + extra);
    return rows.empty() ? std::string() : rows.front();
  }
};

TEST_F(MainTodoDesktopTest, ItemsAddedCompletedEditedAndDeletedStaySoAfterARestart) {
  StartWithTodoNote();
  ASSERT_FALSE(HasFailure()) << Log();
  const std::vector<std::string> tutorial = LiveItems();
  ASSERT_FALSE(tutorial.empty()) << "the first run's to-do items";
  const std::string first = ItemWith("编辑");
  ASSERT_FALSE(first.empty());

  // Enter after the first item's text opens a row below it; Enter after a
  // typed row stores it and opens the next.
  ASSERT_TRUE(ClickAt(kTextX, RowY(0)));
  ASSERT_TRUE(Xdo({"key", "End", "Return"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "alpha"}));
  const std::vector<Rgb> third_row = RowText(2);
  ASSERT_FALSE(third_row.empty());
  ASSERT_TRUE(Xdo({"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !ItemWith("alpha").empty(); })) << Log();
  // The next row opens once the store has answered: typing goes there then.
  ASSERT_TRUE(WaitFor([&] { return RowText(2) != third_row; })) << Log();
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "beta"}));
  EXPECT_TRUE(Screenshot("main_todo_typing"));
  LeaveRows();
  ASSERT_TRUE(WaitFor([&] { return !ItemWith("beta").empty(); })) << Log();
  EXPECT_EQ(LiveItems().size(), tutorial.size() + 2);
  EXPECT_TRUE(WaitToMatch("todo_rows_alpha_beta", 524, 124));
  Screenshot("main_todo_added");

  // alpha is the second row: its check box completes it, and it leaves the
  // open rows.
  const std::vector<Rgb> alpha_row = RowText(1);
  ASSERT_TRUE(ClickAt(kCheckX, RowY(1)));
  ASSERT_TRUE(WaitFor([&] { return !ItemWith("alpha", " AND done='on'").empty(); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return RowText(1) != alpha_row; }));
  EXPECT_TRUE(Screenshot("main_todo_completed"));

  // beta moved up to the second row: edited at its end.
  ASSERT_TRUE(ClickAt(kTextX, RowY(1)));
  ASSERT_TRUE(Xdo({"key", "End"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", " edited"}));
  LeaveRows();
  ASSERT_TRUE(WaitFor([&] { return !ItemWith("beta edited").empty(); })) << Log();

  // The first item emptied, then one more Backspace deletes it.
  ASSERT_TRUE(ClickAt(kTextX, RowY(0)));
  ASSERT_TRUE(Xdo({"key", "ctrl+a", "BackSpace"}));
  ASSERT_TRUE(Xdo({"key", "BackSpace"}));
  ASSERT_TRUE(WaitFor([&] { return ItemWith("编辑").empty(); })) << Log();
  EXPECT_TRUE(WaitToMatch("todo_first_row_beta_edited", 524, 90));
  Screenshot("main_todo_deleted");

  Restart();
  ASSERT_FALSE(HasFailure()) << Log();
  EXPECT_TRUE(WaitToMatch("todo_first_row_beta_edited", 524, 90));
  Screenshot("main_todo_restored");
  EXPECT_FALSE(ItemWith("alpha", " AND done='on'").empty());
  EXPECT_FALSE(ItemWith("beta edited").empty());
  EXPECT_TRUE(ItemWith("编辑").empty());
  EXPECT_EQ(LiveItems().size(), tutorial.size() + 1);
}

TEST_F(MainTodoDesktopTest, AnEditTypedBeforeAKillIsKept) {
  StartWithTodoNote();
  ASSERT_FALSE(HasFailure()) << Log();
  const pid_t first = started_.front();
  ASSERT_TRUE(ClickAt(kTextX, RowY(0)));
  ASSERT_TRUE(Xdo({"key", "End"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", " journal"}));
  // Journalled half a second after the first key; killed two seconds later.
  ASSERT_TRUE(WaitFor([&] {
    return !Rows(
                "SELECT type FROM misc_string WHERE type LIKE 'todo_item_edit_journal:%' AND "
                "value LIKE '%journal%'")
                .empty();
  })) << Log();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  kill(first, SIGKILL);
  WaitForExit(first);
  started_.clear();

  StartWithTodoNote();
  ASSERT_FALSE(HasFailure()) << Log();
  EXPECT_TRUE(WaitFor([&] { return !ItemWith("编辑：直接单击 journal").empty(); })) << Log();
  EXPECT_TRUE(
      Rows("SELECT type FROM misc_string WHERE type LIKE 'todo_item_edit_journal:%'").empty());
  EXPECT_TRUE(WaitToMatch("todo_first_row_journal_kept", 524, 90));
  Screenshot("main_todo_journal_kept");
}

// The done list's header row takes the click on any of its parts: its date
// range text opens the range menu below it.
TEST_F(MainTodoDesktopTest, TheDoneListsHeaderOpensItsRangeMenu) {
  StartWithTodoNote();
  ASSERT_FALSE(HasFailure()) << Log();
  // The done list's panel has a colour of its own.
  const std::string panel = Pixel(kBlankPanel.x, kBlankPanel.y);
  ASSERT_TRUE(ClickAt(kDoneList));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kBlankPanel.x, kBlankPanel.y) != panel; })) << Log();
  const size_t before = ShownWindowCount();
  ASSERT_TRUE(ClickAt(kDoneHeader));
  EXPECT_TRUE(WaitFor([&] { return ShownWindowCount() > before; })) << Log();
  Screenshot("main_done_range_menu");
}

// A to-do note of 18 open items and a done one, started again: the wheel
// over its rows' text reaches the end of the list, its done line.
TEST_F(MainTodoDesktopTest, TheWheelOverTheRowsReachesTheEndOfALongNote) {
  StartWithTodoNote();
  ASSERT_FALSE(HasFailure()) << Log();
  // The first run's note ends in its done line, in view.
  const std::vector<Rgb> done_line = Area(kDoneLine.x, kDoneLine.y - 8, 130, 16);
  StopProgram(started_.front());
  started_.clear();
  const std::vector<std::string> items = LiveItems();
  ASSERT_FALSE(items.empty());
  const size_t open = OpenItemsBeside(items.front());
  AddOpenItems(items.front(), open, 18 - std::min<size_t>(open, 18), "wheel-");
  ASSERT_FALSE(HasFailure());
  StartWithTodoNote();
  ASSERT_FALSE(HasFailure()) << Log();
  // The done line is below the panel now.
  const auto done_line_shown = [&] { return FindInList(done_line, kDoneLine.x, 130) >= 0; };
  ASSERT_FALSE(done_line_shown());
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(kTextX), std::to_string(RowY(4))}));
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(Xdo({"click", "5"}));
  EXPECT_TRUE(WaitFor(done_line_shown)) << Log();
  Screenshot("main_todo_long_wheeled");
}

}  // namespace
}  // namespace zettrapad
