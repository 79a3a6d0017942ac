/*
 * Exercises a list of ten rows through code, clicks and keys, and compares the selection, the
 * scroll position and the events raised. Rows and list write into one shared log, so a test sees
 * the order of events across them as well as their number. A row adds its index with a plus or a
 * minus, the list adds the new index followed by the one before. With 20-pixel rows in a 100-pixel
 * view, five rows are visible and the content can scroll by at most 100.
 */
#include "kit/ui/controls/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// A 100-pixel list of ten 20-pixel rows in a window.
class ListBoxTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    list_ = new ListBox;
    list_->SetFixedHeight(100, false);
    for (int i = 0; i < 10; ++i) {
      auto* row = new ListContainerElement;
      row->SetFixedHeight(20, false);
      row->SetName(u"row" + nbase::Utf8ToWide(std::to_string(i)));
      // The index is captured by value, since the handler runs long after the loop variable is
      // gone. It stays the row's original number even if the row is moved later.
      row->AttachSelect([this, i](EventArgs*) {
        log_.push_back("+" + std::to_string(i));
        return true;
      });
      row->AttachUnSelect([this, i](EventArgs*) {
        log_.push_back("-" + std::to_string(i));
        return true;
      });
      list_->Add(row);
    }
    list_->AttachSelect([this](EventArgs* args) {
      // The cast to int lets "none before" appear in the log as -1.
      log_.push_back("list " + std::to_string(args->wParam) + " " +
                     std::to_string(static_cast<int>(args->lParam)));
      return true;
    });
    list_->AttachScrollChange([this](EventArgs*) {
      ++scroll_changes_;
      return true;
    });
    auto* root = new VBox;
    root->Add(list_);
    window_.CreateWith(root, 200, 100);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  // The cast holds because the tests add nothing but ListContainerElement rows.
  auto* Row(int i) { return static_cast<ListContainerElement*>(list_->GetItemAt(i)); }

  CodeWindow window_;
  ListBox* list_ = nullptr;
  std::vector<std::string> log_;
  int scroll_changes_ = 0;
};

TEST_F(ListBoxTest, SelectingWithNotifyRaisesEventsAndScrollsTheRowIntoView) {
  ASSERT_TRUE(list_->SelectItem(7, false, true));
  EXPECT_EQ(log_, (std::vector<std::string>{"+7", "list 7 -1"}));
  EXPECT_EQ(list_->GetScrollPos().cy, 60) << "row 7 ends at 160, the list shows 100";
  EXPECT_EQ(scroll_changes_, 1);

  log_.clear();
  ASSERT_TRUE(list_->SelectItem(1, false, false));
  EXPECT_TRUE(log_.empty()) << "no events without notify";
  EXPECT_FALSE(Row(7)->IsSelected());
  EXPECT_TRUE(Row(1)->IsSelected());
  EXPECT_EQ(list_->GetCurSel(), 1);
  // Row 1 spans 20 to 40 and lay above the view that began at 60, so the list scrolls back just
  // far enough to put its top edge first.
  EXPECT_EQ(list_->GetScrollPos().cy, 20);
  EXPECT_EQ(scroll_changes_, 2);

  EXPECT_TRUE(list_->SelectItem(1, false, true)) << "the selected row again";
  EXPECT_TRUE(log_.empty());
}

TEST_F(ListBoxTest, RowsThatCannotBeSelectedAreRefused) {
  Row(3)->SetVisible(false);
  Row(4)->SetEnabled(false);
  // 3 is hidden, 4 is disabled, and 10 is one past the last row.
  for (int index : {3, 4, 10}) {
    EXPECT_FALSE(list_->SelectItem(index, false, true)) << index;
  }
  EXPECT_EQ(list_->GetCurSel(), -1);
  EXPECT_TRUE(log_.empty());
}

TEST_F(ListBoxTest, AClickOnARowSelectsItThroughTheList) {
  backend_->Click(window_.GetHWND(), 50, 30);
  EXPECT_EQ(list_->GetCurSel(), 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"+1", "list 1 -1"}));
  backend_->Click(window_.GetHWND(), 50, 70);
  // y 30 is in row 1 and y 70 in row 3. The log was not cleared, so the second click adds three
  // entries: the old row's unselect, the new row's select, and then the list's own event.
  EXPECT_EQ(log_, (std::vector<std::string>{"+1", "list 1 -1", "-1", "+3", "list 3 1"}));
}

TEST_F(ListBoxTest, KeysMoveTheSelectionOverRowsThatCannotBeSelected) {
  Row(2)->SetVisible(false);
  list_->SelectItem(1, true, false);
  struct Case {
    int vk;
    int expected;
  };
  // The cases form one sequence, each starting from the row the last one reached. Down from 1
  // skips the hidden row 2 and lands on 3, and Up skips it again; Down on the last row and Up on
  // the first leave the selection alone.
  const Case cases[] = {{VK_DOWN, 3}, {VK_UP, 1},   {VK_END, 9},
                        {VK_DOWN, 9}, {VK_HOME, 0}, {VK_UP, 0}};
  for (const Case& c : cases) {
    backend_->KeyPress(window_.GetHWND(), c.vk);
    EXPECT_EQ(list_->GetCurSel(), c.expected) << "key " << c.vk;
  }
}

TEST_F(ListBoxTest, AKeyOnARowReachesTheBoxesAboveOnce) {
  int seen = 0;
  // Listens on the list's parent: the key must still bubble up after the list has acted on it, and
  // must not arrive twice.
  list_->GetParent()->AttachBubbledEvent(kEventKeyDown, [&](EventArgs*) {
    ++seen;
    return true;
  });
  list_->SelectItem(0, true, false);
  backend_->KeyPress(window_.GetHWND(), VK_DOWN);
  EXPECT_EQ(list_->GetCurSel(), 1);
  EXPECT_EQ(seen, 1);
}

TEST_F(ListBoxTest, TheSelectionFollowsItsRowWhenRowsComeAndGo) {
  list_->SelectItem(5, false, false);
  auto* row = new ListContainerElement;
  // Inserting in front moves the selected row from 5 to 6, and the rows' own indexes are
  // renumbered too. Each step below starts from the state the one before left: back to 5, then
  // moved to 0, then removed.
  ASSERT_TRUE(list_->AddAt(row, 0));
  EXPECT_EQ(list_->GetCurSel(), 6);
  EXPECT_EQ(row->GetIndex(), 0);
  EXPECT_EQ(Row(6)->GetIndex(), 6);
  ASSERT_TRUE(list_->RemoveAt(0));
  EXPECT_EQ(list_->GetCurSel(), 5);
  ASSERT_TRUE(list_->SetItemIndex(Row(5), 0));
  EXPECT_EQ(list_->GetCurSel(), 0);
  EXPECT_TRUE(Row(0)->IsSelected());
  ASSERT_TRUE(list_->RemoveAt(0));
  EXPECT_EQ(list_->GetCurSel(), -1) << "the selected row is gone";
  list_->SelectItem(2, false, false);
  list_->RemoveAll();
  EXPECT_EQ(list_->GetCurSel(), -1);
  EXPECT_EQ(list_->GetCount(), 0);
}

TEST_F(ListBoxTest, RowsReportDoubleClicksMenusAndEnter) {
  std::vector<int> events;
  Row(0)->AttachAllEvents([&](EventArgs* args) {
    // The handler gets every event of the row, including moves and selections, so only the three
    // under test are recorded.
    if (args->Type == kEventMouseDoubleClick || args->Type == kEventMouseMenu ||
        args->Type == kEventReturn) {
      events.push_back(args->Type);
    }
    return true;
  });
  backend_->DoubleClick(window_.GetHWND(), 50, 10);
  backend_->RightClick(window_.GetHWND(), 50, 10);
  backend_->KeyPress(window_.GetHWND(), VK_RETURN);
  EXPECT_EQ(events, (std::vector<int>{kEventMouseDoubleClick, kEventMouseMenu, kEventReturn}));
}

TEST_F(ListBoxTest, EnsureVisibleScrollsOnlyWhenTheRectangleIsOutside) {
  list_->EnsureVisible(UiRect(0, 40, 10, 60));
  EXPECT_EQ(list_->GetScrollPos().cy, 0);
  // The rectangle ends at 200 and the view is 100 high, so the position becomes 100. Rectangles
  // count from the top of the content, not of the view: 20 to 40 now lies above the view and
  // scrolls it back to 20.
  list_->EnsureVisible(UiRect(0, 180, 10, 200));
  EXPECT_EQ(list_->GetScrollPos().cy, 100);
  list_->EnsureVisible(UiRect(0, 20, 10, 40));
  EXPECT_EQ(list_->GetScrollPos().cy, 20);
  window_.PaintNow();
  // Position 20 divided by 20-pixel rows gives row 1.
  EXPECT_EQ(list_->GetTopItem(), 1);
}

}  // namespace
}  // namespace ui::testing
