// The program in "pro" mode on a private X display with a fresh data folder:
// a to-do item's menu shows its priority row, a priority chosen there marks
// the row, and the move entry's cascade moves the item into the inbox; both
// outlive a restart.
#include <string>

#include "tests/src/gui/main_todo_desktop_fixture.h"

namespace zettrapad {
namespace {

class ItemMenusDesktopTest : public MainTodoDesktopBase {
 protected:
  // The id of the shown menu named |name| (its WM_CLASS class: a menu has no
  // title); empty while none shows.
  std::string Shown(const std::string& name) {
    const std::string id =
        ToolOutput("xdotool search --onlyvisible --class '^" + name + "$' 2>/dev/null | head -1");
    return id.substr(0, id.find('\n'));
  }
  // The row's menu, opened by a right-click. The menu an earlier choice
  // closed must be gone first (a press while it lasts goes to it), and a press
  // that came while the list was laid out again after a change opens nothing:
  // a hand presses again now and then while no menu shows.
  bool OpenRowMenu(Frame* menu, std::string* id = nullptr) {
    if (!WaitFor([&] { return Shown(kRowMenu).empty(); })) return false;
    if (!ClickAt(kTextX, kFirstRowY, 3)) return false;
    int polls = 0;
    return WaitFor([&] {
      const std::string found = Shown(kRowMenu);
      if (found.empty()) {
        if (++polls % 40 == 0) ClickAt(kTextX, kFirstRowY, 3);
        return false;
      }
      *menu = FrameOf(found);
      if (id) *id = found;
      return menu->width > 0 && menu->height > 0;
    });
  }
  static constexpr char kRowMenu[] = "STRID_TODO_UNDONE_ITEM_EDIT_MENU";
  bool Hover(int x, int y) { return Xdo({"mousemove", std::to_string(x), std::to_string(y)}); }
  // The child menu |child| shown by resting the pointer at (dx, dy) inside the
  // shown menu |parent|. The pointer moves again at each look, by a pixel to
  // and fro, at the parent's place read afresh: a menu still being placed or
  // laid out when the pointer first came never saw it arrive, and a hand
  // would move on.
  bool HoverOpens(const std::string& parent, int dx, int dy, const std::string& child,
                  Frame* frame) {
    int moves = 0;
    return WaitFor([&] {
      const std::string id = Shown(parent);
      if (id.empty()) return false;
      const Frame at = FrameOf(id);
      Hover(at.x + dx + (moves++ % 2), at.y + dy);
      const std::string shown = Shown(child);
      if (shown.empty()) return false;
      *frame = FrameOf(shown);
      return frame->width > 0 && frame->height > 0;
    });
  }
  std::vector<Rgb> RowMark() { return Area(kCheckX - 8, kFirstRowY - 8, 16, 16); }
  // A field of the live item with the first run's first text (a move
  // stores the item anew in its target).
  std::string FirstItemField(const std::string& field) {
    const auto rows =
        Rows("SELECT " + field + " FROM user_todo_items WHERE delete_at=0 AND body LIKE '%编辑%'");
    return rows.size() == 1 ? rows.front() : "<" + std::to_string(rows.size()) + " rows>";
  }

  // Inside the menu's border and padding: the priority row (36 high, its
  // cells 32 wide, 8 apart, after 6 of padding), a separator of 5, then
  // entries of 34.
  static constexpr int kInset = 5;
  static constexpr int kPriorityRow = 36;
  static constexpr int kSeparator = 5;
  static constexpr int kEntry = 34;
};

TEST_F(ItemMenusDesktopTest, APriorityAndAMoveChosenInTheItemMenuAreKept) {
  StartWithTodoNote();
  ASSERT_FALSE(HasFailure()) << Log();
  // The first run's first item heads the list.
  ASSERT_NE(FirstItemField("local_note_id"), "");
  const std::vector<Rgb> mark = RowMark();

  Frame menu{};
  std::string menu_id;
  ASSERT_TRUE(OpenRowMenu(&menu, &menu_id)) << Log();
  // The priority row marks the current one, the fourth, on its own ground,
  // once the menu is drawn.
  const auto cell_ground = [&](int n) {
    return Pixel(menu.x + kInset + 6 + (n - 1) * 40 + 4, menu.y + kInset + 4 + 14);
  };
  EXPECT_TRUE(WaitFor([&] {
    return cell_ground(1) == "255,255,255" && !cell_ground(4).empty() &&
           cell_ground(4) != "255,255,255";
  })) << cell_ground(1)
      << " " << cell_ground(4);
  EXPECT_TRUE(Screenshot("item_menu_undone_shown"));
  // The first run's item has priority 4: the row's first cell gives it 1.
  ASSERT_EQ(FirstItemField("priority"), "nuni");
  const int first_x = menu.x + kInset + 6 + 16;
  const int priority_y = menu.y + kInset + kPriorityRow / 2;
  ASSERT_TRUE(ClickInWindowUntil(menu_id, {first_x, priority_y},
                                 [&] { return FirstItemField("priority") == "ui"; }))
      << FirstItemField("priority") << Log();
  EXPECT_TRUE(WaitFor([&] { return RowMark() != mark; })) << "the row's mark shows priority 1";
  Screenshot("item_menu_priority_chosen");

  // top, done, abandon, copy, repeat, remind, then the move entry.
  const std::vector<Rgb> text = RowText(0);
  ASSERT_TRUE(OpenRowMenu(&menu)) << Log();
  const int move_y = menu.y + kInset + kPriorityRow + kSeparator + 6 * kEntry + kEntry / 2;
  Frame groups{};
  ASSERT_TRUE(HoverOpens(kRowMenu, 40, move_y - menu.y,
                         "ITEM_MOVE_CHILD_MENU_COLLECTION_SELECT_CHILD_MENU", &groups))
      << Log();
  // "个人" heads the groups, "收集箱" the personal folders.
  Frame folders{};
  ASSERT_TRUE(HoverOpens("ITEM_MOVE_CHILD_MENU_COLLECTION_SELECT_CHILD_MENU", 40,
                         kInset + kEntry / 2, "ITEM_MOVE_CHILD_MENU_FOLDER_SELECTION_MENU",
                         &folders))
      << Log();
  Screenshot("item_menu_move_cascade");
  const std::string folders_id = Shown("ITEM_MOVE_CHILD_MENU_FOLDER_SELECTION_MENU");
  ASSERT_TRUE(ClickInWindowUntil(folders_id, {folders.x + 40, folders.y + kInset + kEntry / 2},
                                 [&] { return FirstItemField("local_note_id").empty(); }))
      << FirstItemField("local_note_id") << Log();
  EXPECT_TRUE(WaitFor([&] { return RowText(0) != text; })) << "the next item heads the list";
  Screenshot("item_menu_moved");

  Restart();
  ASSERT_FALSE(HasFailure()) << Log();
  EXPECT_EQ(FirstItemField("local_note_id"), "");
  EXPECT_EQ(FirstItemField("priority"), "ui");
}

}  // namespace
}  // namespace zettrapad
