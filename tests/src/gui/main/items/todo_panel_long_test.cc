// The main window's to-do panel over a note of 10,000 open items: rows are
// made, and records read, for what the list shows; the list scrolls to its
// last item and the finished ones, reveals an item far from its rows, keeps
// a selection and an unsent new row, and numbers on from the rows it does
// not make.
#include <gtest/gtest.h>

#include <string>

#include "src/gui/main/items/todo_note_panel.h"
#include "src/tool/time/time_format.h"
#include "src/tool/time/time_ranges.h"
#include "tests/src/gui/main/items/main_items_fixture.h"
#include "tests/src/gui/todo_records_read.h"

namespace zettrapad::test {
namespace {

constexpr const char16_t* kLongTodoPanel = u"vbox_todo_note";
constexpr int kItems = 10'000;

class LongTodoPanelTest : public MainItemsTest {
 protected:
  void SetUp() override {
    MainItemsTest::SetUp();
    Runtime::GetInstance().app_config().auto_arrange_todo_item = u"on";
    Runtime::GetInstance().app_config().show_todo_item_line_num = u"on";
    SetInFront(false);
    StoreTodoNote(u"t");
    Exec("BEGIN");
    for (int i = 0; i < kItems; ++i) StoreItem(u"i" + Number(i), i + 1, false);
    StoreItem(u"d0", 1, true);
    StoreItem(u"d1", 2, true);
    Exec("COMMIT");
  }
  static std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }
  static void StoreItem(const std::u16string& id, int64_t sort, bool done) {
    UserTodoItemRecord item = UserItem(id, u"t", sort);
    item.content = StyledTextContent(u"todo-" + id);
    item.done = done ? u"on" : u"off";
    item.done_at = done ? 1700000000000000 : 0;
    Store(item);
  }
  static NoteIdInfoExType Note() {
    NoteIdInfoExType note;
    MakeUserNoteIdInfo(gAppConstants->note_type_todo, u"t", &note.note);
    return note;
  }
  static ui::MultiSelectTreeNode* Group(MainForm* form, int index) {
    return Tree(form, kLongTodoPanel)->GetRootNode()->GetChildNode(index);
  }
  // The shown rows of group |index| as "number id" ("new" for a new row).
  static std::vector<std::string> Shown(MainForm* form, int index) {
    std::vector<std::string> rows;
    ui::MultiSelectTreeNode* group = Group(form, index);
    for (int i = 0; group && i < group->GetChildNodeCount(); ++i) {
      ui::MultiSelectTreeNode* row = group->GetChildNode(i);
      const auto* binding = BindingOf<TodoItemBindData>(row);
      if (!row->IsOwnVisible() || !binding) continue;
      rows.push_back(std::to_string(binding->row_number) + " " +
                     (binding->is_new ? std::string("new") : Text(binding->item_id.local_item_id)));
    }
    return rows;
  }
  static std::string SelectedIds(MainForm* form) {
    std::vector<ItemIdInfoType> items;
    TodoNotePanel::CollectSelectedItems(Tree(form, kLongTodoPanel), &items);
    std::string ids;
    for (const ItemIdInfoType& item : items) {
      ids += (ids.empty() ? "" : ",") + Text(item.local_item_id);
    }
    return ids;
  }
  void ScrollTo(MainForm* form, int y) {
    Tree(form, kLongTodoPanel)->SetScrollPos(ui::UiSize{0, y});
    RunUi();
    form->PaintNow();
  }
};

TEST_F(LongTodoPanelTest, RowsAreMadeForWhatTheListShowsAndReachItsEnd) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  {
    const ItemRecordsRead read;
    ShowItems(form, Note());
    EXPECT_GT(read.count(), 0);
    EXPECT_LT(read.count(), 200) << "the panel reads a window's records";
  }
  ItemsTreeView* tree = Tree(form, kLongTodoPanel);
  const std::vector<std::string> first = Shown(form, 1);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "1 i0");
  EXPECT_LE(Group(form, 1)->GetChildNodeCount(), TodoRowWindow::kWindowRows);
  EXPECT_GT(tree->GetScrollRange().cy, kItems * 15) << "the range holds every item";
  EXPECT_EQ(Shown(form, 2), (std::vector<std::string>{"1 d0", "2 d1"}));
  EXPECT_EQ(SubLabel(Group(form, 1)->GetChildNode(0), u"label_line_num"), u"1.");

  // A row selected stays so while the window moves around it.
  tree->AddToSelection(Group(form, 1)->GetChildNode(1)->GetIndex(), false);
  ScrollTo(form, 40 * 33);
  EXPECT_EQ(SelectedIds(form), "i1");

  // An item far from the rows made, revealed: its row made, in view and
  // selected alone.
  const ItemIdInfoType middle{false, u"i5000", u"", u""};
  TodoNotePanel::RevealItem(true, Note(), middle);
  for (int turn = 0; turn < 20 && SelectedIds(form) != "i5000"; ++turn) RunUi();
  EXPECT_EQ(SelectedIds(form), "i5000");
  ui::MultiSelectTreeNode* revealed = TodoNotePanel::FindItemRow(tree, middle);
  ASSERT_NE(revealed, nullptr);
  EXPECT_EQ(BindingOf<TodoItemBindData>(revealed)->row_number, 5001);
  form->PaintNow();
  const int shown_top = revealed->GetPos().top - tree->GetScrollPos().cy;
  EXPECT_GE(shown_top, tree->GetPos().top);
  EXPECT_LE(shown_top + revealed->GetPos().GetHeight(), tree->GetPos().bottom);

  // The end: the last item, numbered as the 10,000th, and the finished ones.
  {
    const ItemRecordsRead read;
    ScrollTo(form, tree->GetScrollRange().cy);
    EXPECT_LT(read.count(), 200) << "a move reads the records of its rows";
  }
  const std::vector<std::string> last = Shown(form, 1);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back(), "10000 i9999");
  EXPECT_LE(Group(form, 1)->GetChildNodeCount(), TodoRowWindow::kWindowRows);
  EXPECT_EQ(tree->GetScrollPos().cy, tree->GetScrollRange().cy);
  const ui::UiRect view = tree->GetPos();
  const ui::UiRect done = Group(form, 2)->GetChildNode(1)->GetPos();
  EXPECT_GT(done.top - tree->GetScrollPos().cy, view.top) << "the done rows are in view";
  EXPECT_LE(done.bottom - tree->GetScrollPos().cy, view.bottom);

  // From the top, a new item goes after the last one, and a reload keeps it
  // while it is not sent.
  ScrollTo(form, 0);
  ASSERT_NE(TodoNotePanel::StartNewItem(), nullptr);
  RunUi();
  std::vector<std::string> rows = Shown(form, 1);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[rows.size() - 2], "10000 i9999");
  EXPECT_EQ(rows.back(), "10001 new");
  TodoNotePanel::Show(Note());
  RunUi();
  rows = Shown(form, 1);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), "10001 new");
}

// One row typed on and left: its save is taken by that row alone (its item
// read again, not the list's order nor its window's records), the row shows
// the saved text under its number, and the rows around it stay as they were.
TEST_F(LongTodoPanelTest, ARowsSaveIsTakenByThatRowAlone) {
  TableBackedUserTodoManager manager;
  RegisterDecisionManagerPort(&manager);
  MainForm* form = OpenWith(Note());
  ASSERT_NE(form, nullptr);
  ui::MultiSelectTreeNode* row = Group(form, 1)->GetChildNode(1);
  ASSERT_NE(row, nullptr);
  const auto text = [](ui::Control* r) {
    auto* edit =
        dynamic_cast<ui::RichEdit*>(static_cast<ui::Box*>(r)->FindSubControl(u"re_content"));
    return edit ? Text(edit->GetText()) : std::string("<none>");
  };
  const std::vector<std::string> before = Shown(form, 1);
  TodoNotePanel::EnterRowEdit(row, false, {});
  RunUi();
  Type(form, u"!");
  {
    const ItemRecordsRead read;
    Leave(form);
    EXPECT_LT(read.count(), 10) << "the list's window was read again";
  }
  TodoItemData::ItemCommonExData stored;
  ASSERT_TRUE(GetTodoItemData(ItemIdInfoType{false, u"i1", u"", u""}, &stored));
  EXPECT_NE(Text(stored.content).find("todo-i1!"), std::string::npos) << Text(stored.content);
  EXPECT_EQ(Group(form, 1)->GetChildNode(1), row);
  EXPECT_EQ(text(row), "todo-i1!");
  EXPECT_EQ(SubLabel(row, u"label_line_num"), u"2.");
  EXPECT_EQ(text(Group(form, 1)->GetChildNode(0)), "todo-i0");
  EXPECT_EQ(Shown(form, 1), before);
  RegisterDecisionManagerPort(static_cast<DecisionManagerForUserTodoNotePort*>(nullptr));
}

// Enter in the last row made opens the next row right below it, not past
// the rows the list does not make.
TEST_F(LongTodoPanelTest, ANewRowAfterTheLastRowMadeShowsBelowIt) {
  MainForm* form = OpenWith(Note());
  ASSERT_NE(form, nullptr);
  ui::MultiSelectTreeNode* group = Group(form, 1);
  ui::MultiSelectTreeNode* last = nullptr;
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    if (group->GetChildNode(i)->IsOwnVisible()) last = group->GetChildNode(i);
  }
  ASSERT_NE(last, nullptr);
  const auto* binding = BindingOf<TodoItemBindData>(last);
  ASSERT_NE(binding, nullptr);
  const int number = binding->row_number;
  ASSERT_LT(number, kItems);
  ASSERT_TRUE(TodoNotePanel::InsertRowAfter(last, Note(), binding->top_at, binding->sort));
  RunUi();
  form->PaintNow();
  ui::MultiSelectTreeNode* made = group->GetChildNode(group->GetChildNodeIndex(last) + 1);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(BindingOf<TodoItemBindData>(made)->is_new);
  EXPECT_EQ(BindingOf<TodoItemBindData>(made)->row_number, number + 1);
  EXPECT_EQ(made->GetPos().top, last->GetPos().bottom);
  EXPECT_GT(made->GetMargin().bottom, 0) << "the rows after it stand below it";
}

// A virtual list gathering the 10,000 items (all due today, in the order
// stored) reads their order alone, and the records of the rows it makes.
TEST_F(LongTodoPanelTest, ALongVirtualListReadsTheRecordsOfItsRowsAlone) {
  const std::u16string due = FormatSecondsAsDateTime(GetTodayStartSeconds() + 10 * 3600);
  Exec("UPDATE user_todo_items SET constant_at='" + Text(due) + "' WHERE done_at=0");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  const auto ids = [&] {
    std::vector<std::string> shown = Shown(form, 1);
    for (std::string& row : shown) row = row.substr(row.find(' ') + 1);
    return shown;
  };
  {
    const ItemRecordsRead read;
    ShowItems(form, today);
    EXPECT_GT(read.count(), 0);
    EXPECT_LT(read.count(), 200) << "the list reads a window's records";
  }
  ItemsTreeView* tree = Tree(form, kLongTodoPanel);
  std::vector<std::string> rows = ids();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "i0");
  EXPECT_LE(Group(form, 1)->GetChildNodeCount(), TodoRowWindow::kWindowRows);
  EXPECT_GT(tree->GetScrollRange().cy, kItems * 15) << "the range holds every item";
  {
    const ItemRecordsRead read;
    ScrollTo(form, tree->GetScrollRange().cy);
    EXPECT_LT(read.count(), 200) << "a move reads the records of its rows";
  }
  rows = ids();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), "i9999");
}

}  // namespace
}  // namespace zettrapad::test
