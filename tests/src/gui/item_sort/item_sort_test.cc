// The item sort window: which items it lists, the drops that move them, the
// values written back, a refused save, and the window size it keeps.
#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/item_sort/item_sort_form.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

TEST(MoveSortRowsTest, AnItemLandsBelowTheSplitterItIsDroppedOn) {
  // Rows of three items: 0 s, 1 A, 2 s, 3 B, 4 s, 5 C, 6 s (splitters even).
  const std::vector<int> rows = {0, 1, 2, 3, 4, 5, 6};
  const struct {
    const char* name;
    int source, target;
    std::vector<int> after;
  } cases[] = {
      {"second below the third", 3, 6, {0, 1, 2, 5, 6, 3, 4}},
      {"second to the top", 3, 0, {0, 3, 4, 1, 2, 5, 6}},
      {"first to the bottom", 1, 6, {0, 3, 4, 5, 6, 1, 2}},
      {"last to the top", 5, 0, {0, 5, 6, 1, 2, 3, 4}},
      {"onto its own upper splitter", 3, 2, rows},
      {"onto its own lower splitter", 3, 4, rows},
      {"onto an item", 3, 5, rows},
      {"outside", 3, 9, rows},
  };
  for (const auto& c : cases) {
    const std::vector<int> after = MoveSortRows(rows, c.source, c.target);
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_EQ(after.size() % 2, 1u) << c.name;
    for (size_t i = 0; i < after.size(); i += 2) EXPECT_EQ(after[i] % 2, 0) << c.name;
  }
}

TEST(SortValuesTest, TopGetsNWhereNewItemsGoInFrontElseOne) {
  EXPECT_EQ(SortValuesFor(3, true), (std::vector<int64_t>{3, 2, 1}));
  EXPECT_EQ(SortValuesFor(3, false), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_TRUE(SortValuesFor(0, true).empty());
}

TEST(SortFormSizeTest, AStoredSizeIsUsedOnlyWhenItFitsTheWorkArea) {
  EXPECT_TRUE(UsableSortFormSize(380, 520, 1280, 1000));
  EXPECT_FALSE(UsableSortFormSize(0, 520, 1280, 1000));
  EXPECT_FALSE(UsableSortFormSize(380, -1, 1280, 1000));
  EXPECT_FALSE(UsableSortFormSize(2000, 520, 1280, 1000));
}

class ItemSortFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    StoreTodoNote(u"n1");
    for (const auto& [id, sort] : {std::pair{u"a", 3}, {u"b", 2}, {u"c", 1}}) {
      Store(UserItem(id, u"n1", sort));
    }
    UserTodoItemRecord done = UserItem(u"d", u"n1", 9);
    done.done = u"on";
    Store(done);
    note_.note = {false, u"todo_note", u"n1", u"", u""};
    ItemSortForm::SetSaveCallForTesting(
        [this](bool todo, const std::vector<ItemSortValue>& values, ResultCallback done) {
          std::string line = todo ? "save todo" : "save remind";
          for (const ItemSortValue& v : values) {
            line += " " + Text(v.item_id.local_item_id) + "=" + std::to_string(v.sort);
          }
          events_.push_back(line);
          done(save_ok_, save_ok_ ? u"操作成功" : u"团队拒绝了排序");
        });
    Exec("UPDATE misc_int64 SET value=0 WHERE type IN ('sort_form_width', 'sort_form_height')");
  }
  void TearDown() override {
    ItemSortForm::SetSaveCallForTesting(nullptr);
    GuiTest::TearDown();
  }
  ItemSortForm* Open() {
    std::vector<SortItemInfo> items;
    EXPECT_TRUE(CollectSortableItems(note_, &items));
    return OpenItemSortForm(nullptr, note_, items);
  }
  static std::string Order(ItemSortForm* form) {
    std::string order;
    for (const ItemIdInfoType& id : form->ItemOrder()) order += Text(id.local_item_id);
    return order;
  }

  NoteIdInfoExType note_;
  bool save_ok_ = true;
};

TEST_F(ItemSortFormTest, FinishedItemsAreLeftOutAndTheListHasItsShape) {
  std::vector<SortItemInfo> items;
  ASSERT_TRUE(CollectSortableItems(note_, &items));
  ASSERT_EQ(items.size(), 3u);
  ItemSortForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->RowCount(), 7);
  EXPECT_EQ(form->ItemOrder().size(), 3u);
  NoteIdInfoExType today;
  today.is_virtual = true;
  today.virtual_note = {u"todo_note", u"today", false, u""};
  EXPECT_FALSE(CollectSortableItems(today, &items)) << "only the inbox of the virtual lists";
  NoteIdInfoExType normal;
  normal.note = {false, u"normal_note", u"x", u"", u""};
  EXPECT_FALSE(CollectSortableItems(normal, &items));
}

TEST_F(ItemSortFormTest, ADragMovesOnReleaseAndAFocusLossEndsIt) {
  ItemSortForm* form = Open();
  ASSERT_NE(form, nullptr);
  const std::string before = Order(form);
  ASSERT_EQ(before.size(), 3u);
  // The second item onto the splitter below the third (the lower half of the third).
  form->OnItemButtonDown(3);
  form->OnDragOver(5, false);
  EXPECT_EQ(form->drop_target(), 6);
  form->OnItemButtonUp();
  const std::string moved = {before[0], before[2], before[1]};
  EXPECT_EQ(Order(form), moved);
  EXPECT_EQ(form->RowCount(), 7);
  // A drag that leaves the list, and one cut by a focus change, move nothing.
  form->OnItemButtonDown(1);
  form->OnDragOver(6, true);
  form->OnDragOutside();
  form->OnItemButtonUp();
  form->OnItemButtonDown(1);
  form->OnDragOver(6, true);
  form->CancelDrag();
  form->OnItemButtonUp();
  EXPECT_EQ(Order(form), moved);
}

// Pressed, moved and released with the pointer on a list scrolled down: the
// item lands under the mark the pointer showed.
TEST_F(ItemSortFormTest, ADropOnAScrolledListLandsUnderTheMark) {
  for (int i = 0; i < 30; ++i) {
    const std::u16string id = nbase::Utf8ToWide("x" + std::to_string(100 + i));
    Store(UserItem(id, u"n1", 100 - i));
  }
  ItemSortForm* form = Open();
  ASSERT_NE(form, nullptr);
  RunUi();
  form->PaintNow();
  auto* list = dynamic_cast<ui::ListBox*>(form->FindControl(u"lb_items"));
  ASSERT_NE(list, nullptr);
  list->SetScrollPos(ui::UiSize{0, 300});
  form->PaintNow();
  ASSERT_GT(list->GetScrollPos().cy, 0) << "the list scrolls";
  // The first item row wholly shown, and the one two items further down.
  int source = -1;
  const ui::UiRect shown = list->GetPos();
  for (int i = 1; i < list->GetCount() && source < 0; i += 2) {
    const ui::UiRect rc = list->GetItemAt(i)->GetPosWithScrollOffset();
    if (rc.top >= shown.top) source = i;
  }
  ASSERT_GT(source, 0);
  const int onto = source + 4;
  const std::string moved = Text(list->GetItemAt(source)->GetDataID());
  const std::string under = Text(list->GetItemAt(onto)->GetDataID());
  auto centre = [&](int row, int dy) {
    const ui::UiRect rc = list->GetItemAt(row)->GetPosWithScrollOffset();
    return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 + dy);
  };
  HWND hwnd = form->GetHWND();
  backend_->SendMessageTo(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, centre(source, 0));
  backend_->SendMessageTo(hwnd, WM_MOUSEMOVE, MK_LBUTTON, centre(onto, 4));
  EXPECT_EQ(form->drop_target(), onto + 1) << "the splitter below the row under the pointer";
  backend_->SendMessageTo(hwnd, WM_LBUTTONUP, 0, centre(onto, 4));
  int at = -1;
  for (int i = 0; i < list->GetCount(); ++i) {
    if (Text(list->GetItemAt(i)->GetDataID()) == moved) at = i;
  }
  ASSERT_GT(at, 1);
  EXPECT_EQ(Text(list->GetItemAt(at - 2)->GetDataID()), under);
}

TEST_F(ItemSortFormTest, SavingWritesValuesByTheFrontSettingAndARefusalKeepsTheOrder) {
  for (bool in_front : {true, false}) {
    SetInFront(in_front);
    ItemSortForm* form = Open();
    ASSERT_NE(form, nullptr);
    const std::string order = Order(form);
    events_.clear();
    save_ok_ = false;
    form->OnConfirmClick();
    RunUi();
    ASSERT_EQ(events_.size(), 1u);
    const std::string expect =
        in_front
            ? std::string("save todo ") + order[0] + "=3 " + order[1] + "=2 " + order[2] + "=1"
            : std::string("save todo ") + order[0] + "=1 " + order[1] + "=2 " + order[2] + "=3";
    EXPECT_EQ(events_[0], expect);
    ASSERT_NE(FindForm<ItemSortForm>(u"zettrapad_item_sort_window_id"), nullptr) << "stays open";
    auto* tip = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Text(tip->GetText()), "团队拒绝了排序");
    EXPECT_EQ(Order(form), order);
    save_ok_ = true;
    form->OnConfirmClick();
    RunUi();
    EXPECT_EQ(FindForm<ItemSortForm>(u"zettrapad_item_sort_window_id"), nullptr);
  }
}

TEST_F(ItemSortFormTest, AnEmptyListCannotBeSaved) {
  ItemSortForm::SetSaveCallForTesting(nullptr);
  Exec("DELETE FROM user_todo_items");
  ItemSortForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->RowCount(), 0);
  form->OnConfirmClick();
  RunUi();
  auto* tip = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Text(tip->GetText()), "获取数据失败");
}

TEST_F(ItemSortFormTest, TheSizeKeptAtCloseIsTheSizeOfTheNextOpening) {
  ItemSortForm* form = Open();
  ASSERT_NE(form, nullptr);
  const ui::UiRect first = WindowRectWithoutShadow(form);
  form->MoveWindow(first.left, first.top, first.GetWidth() + 40, first.GetHeight() + 30);
  const ui::UiRect resized = WindowRectWithoutShadow(form);
  form->Close(1);
  RunUi();
  EXPECT_EQ(Raw("SELECT value FROM misc_int64 WHERE type='sort_form_width'"),
            std::vector<std::string>{std::to_string(resized.GetWidth())});
  for (int again = 0; again < 2; ++again) {  // no shrinking at every close
    form = Open();
    ASSERT_NE(form, nullptr);
    const ui::UiRect reopened = WindowRectWithoutShadow(form);
    EXPECT_EQ(reopened.GetWidth(), resized.GetWidth());
    EXPECT_EQ(reopened.GetHeight(), resized.GetHeight());
    form->Close(1);
    RunUi();
  }
}

}  // namespace
}  // namespace zettrapad::test
