/*
 * Runs the same checks on two list controls, ItemsTreeView and ItemsVListBox, each built in turn
 * into a real window and used through their common base, MultiSelectListBox. Each test loops over
 * both kinds, calling Make, checking, then calling Close, so one window is open at a time. Mouse
 * and key input goes through the backend to the window, while the item helpers are called directly
 * on the list. The kind is streamed into most checks, so a failure names the list it came from.
 */
#include "src/gui/base/item_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

using zettrapad::ItemsTreeView;
using zettrapad::ItemsVListBox;

constexpr int kRow = 20;
constexpr int kRows = 10;

// Both lists, filled with |kRows| rows in a window that shows five of them.
class ItemListsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
  }
  void TearDown() override {
    // Closes the window before the base tears down, also when a failed ASSERT left a test before
    // its own Close.
    Close();
    KitTest::TearDown();
  }

  // Builds the list of |kind| ("tree" or "vlist") into the window.
  void Make(const std::string& kind) {
    // Any kind other than "tree" builds the ItemsVListBox.
    if (kind == "tree") {
      auto* tree = new ItemsTreeView;
      for (int i = 0; i < kRows; ++i) {
        auto* node = new MultiSelectTreeNode;
        node->SetFixedHeight(kRow);
        // Tree rows go under the root node, yet the tests index them from 0 with GetItemAt just as
        // they do the other list's rows.
        tree->GetRootNode()->AddChildNode(node);
      }
      list_ = tree;
    } else {
      list_ = new ItemsVListBox;
      for (int i = 0; i < kRows; ++i) {
        auto* row = new MultiSelectListContainerElement;
        row->SetFixedHeight(kRow);
        list_->Add(row);
      }
    }
    list_->SetName(u"tv_items");
    window_ = std::make_unique<CodeWindow>();
    // The height is 5 * 20 + 10 = 110 while the rows need 200, so the list has something to
    // scroll.
    window_->CreateWith(list_, 200, 5 * kRow + kRow / 2);
    window_->ShowWindow(true, true);
    window_->PaintNow();
  }
  std::vector<int> Selected() {
    std::vector<int> out;
    list_->GetSelectedItems(out);
    return out;
  }
  UiPoint RowCentre(int i) {
    // Paints first so that the position read is current after rows were added or hidden. In a list
    // starting at the window's top, row 1 spans 20 to 40 and its centre is at 30.
    window_->PaintNow();
    UiRect rc = list_->GetItemAt(i)->GetPos();
    return {rc.left + 5, (rc.top + rc.bottom) / 2};
  }

  void Close() {
    // Runs twice in a normal test, at the end of the loop and again from TearDown, so an already
    // closed window must be accepted. list_ isn't reset; use it only between Make and Close.
    if (window_) window_->DestroyWindow();
    window_.reset();
  }

  std::unique_ptr<CodeWindow> window_;
  MultiSelectListBox* list_ = nullptr;
};

const char* const kKinds[] = {"tree", "vlist"};

TEST_F(ItemListsTest, ScrollBarsAreSetUp) {
  for (const char* kind : kKinds) {
    Make(kind);
    ASSERT_NE(list_->GetVScrollBar(), nullptr) << kind;
    EXPECT_EQ(list_->GetHScrollBar(), nullptr) << kind;
    EXPECT_EQ(list_->GetVScrollBar()->GetFixedWidth(), 16) << kind;
    Close();
  }
}

TEST_F(ItemListsTest, ClicksAndKeysLeaveTheSelectionToTheRows) {
  for (const char* kind : kKinds) {
    Make(kind);
    UiPoint p = RowCentre(1);
    backend_->Click(window_->GetHWND(), p.x, p.y);
    EXPECT_EQ(Selected(), std::vector<int>{}) << kind << ": a click selects nothing";
    p = RowCentre(2);
    backend_->RightClick(window_->GetHWND(), p.x, p.y);
    EXPECT_EQ(Selected(), std::vector<int>{}) << kind << ": nor does a right click";
    list_->SetFocus();
    backend_->KeyPress(window_->GetHWND(), VK_DOWN);
    EXPECT_EQ(Selected(), std::vector<int>{}) << kind << ": nor a key";
    // The base still selects when a row or its owner asks it to, and the
    // list stays where it is.
    EXPECT_TRUE(list_->MultiSelectListBox::SelectItem(8, false, true));
    EXPECT_EQ(Selected(), std::vector<int>{8}) << kind;
    // Row 8 starts at 8 * 20 = 160, below the 110 that the window shows, so a list that scrolled
    // to its selection would have moved here.
    EXPECT_EQ(list_->GetScrollPos().cy, 0) << kind << ": selecting never scrolls";
    Close();
  }
}

TEST_F(ItemListsTest, DoubleClickOnBlankSpaceRaisesTheListsOwnEvent) {
  for (const char* kind : kKinds) {
    Make(kind);
    // Leave blank space below the last row.
    for (int i = kRows - 1; i >= 3; --i) list_->GetItemAt(i)->SetVisible(false);
    std::vector<std::pair<Control*, UiPoint>> seen;
    list_->AttachEvent(kEventMouseDoubleClick, [&](EventArgs* args) {
      seen.push_back({args->pSender, args->ptMouse});
      return true;
    });
    list_->AttachBubbledEvent(kEventMouseDoubleClick, [&](EventArgs* args) {
      // Skips the list's own event, which the first handler already records; otherwise one double
      // click on blank space could count twice.
      if (args->pSender != list_) seen.push_back({args->pSender, args->ptMouse});
      return true;
    });
    window_->PaintNow();
    // The three rows left end at 60, so y 90 is blank but still inside the window's 110.
    backend_->DoubleClick(window_->GetHWND(), 50, 90);
    ASSERT_EQ(seen.size(), 1u) << kind;
    EXPECT_EQ(seen[0].first, list_) << kind;
    EXPECT_EQ(seen[0].second.x, 50) << kind;
    EXPECT_EQ(seen[0].second.y, 90) << kind;
    seen.clear();
    UiPoint p = RowCentre(1);
    backend_->DoubleClick(window_->GetHWND(), p.x, p.y);
    ASSERT_EQ(seen.size(), 1u) << kind;
    // The row arrives through the bubbled handler. The size of 1 also shows that the list raised
    // no event of its own.
    EXPECT_EQ(seen[0].first, list_->GetItemAt(1)) << kind << ": a row's double click is the row's";
    Close();
  }
}

// Gives row |i| the to-do binding of item "i<i>".
void BindRow(MultiSelectListBox* list, int i) {
  auto* data = new zettrapad::TodoItemNodeBindData;
  // Must spell the id exactly as Item does, "i4" for row 4, or FindItemRow has nothing to match.
  data->item_id.local_item_id = u"i" + nbase::Utf8ToWide(std::to_string(i));
  list->GetItemAt(i)->SetUserDataBase(data);
}

zettrapad::ItemIdInfoType Item(int i) {
  zettrapad::ItemIdInfoType id;
  id.local_item_id = u"i" + nbase::Utf8ToWide(std::to_string(i));
  return id;
}

std::vector<std::u16string> Ids(const std::vector<zettrapad::ItemIdInfoType>& ids) {
  std::vector<std::u16string> out;
  for (const auto& id : ids) out.push_back(id.local_item_id);
  return out;
}

TEST_F(ItemListsTest, RowsAreFoundAndSelectedByTheirItemsUpToTenAtOnce) {
  for (const char* kind : kKinds) {
    Make(kind);
    for (int i = 0; i < kRows - 1; ++i) BindRow(list_, i);  // the last row shows no item
    EXPECT_EQ(zettrapad::FindItemRow(list_, Item(4)), 4) << kind;
    EXPECT_EQ(zettrapad::FindItemRow(list_, Item(kRows - 1)), -1) << kind;
    EXPECT_EQ(zettrapad::RowItemId(list_->GetItemAt(kRows - 1)), nullptr) << kind;

    // With room for two, 5 and 2 fill the list and 7 pushes out 5: the one selected first goes,
    // not the one with the lowest index.
    for (int i : {5, 2, 7}) zettrapad::SelectRowCapped(list_, i, 2);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 7})) << kind << ": the earliest made room";
    EXPECT_FALSE(dynamic_cast<ListContainerElement*>(list_->GetItemAt(5))->IsSelected()) << kind;
    // The list is full and row 2 is already selected, so this must neither drop row 7 nor move row
    // 2 to the end.
    zettrapad::SelectRowCapped(list_, 2, 2);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 7})) << kind << ": a selected row stays alone";
    EXPECT_EQ(Ids(zettrapad::CollectSelectedItemIds(list_, false)),
              (std::vector<std::u16string>{u"i2", u"i7"}));
    // Row 0 is selected last but stands first in the list, so the two orders now differ; with only
    // 2 and 7 they were the same.
    zettrapad::SelectRowCapped(list_, 0, 10);
    EXPECT_EQ(Ids(zettrapad::CollectSelectedItemIds(list_, false)),
              (std::vector<std::u16string>{u"i2", u"i7", u"i0"}))
        << kind << ": in the order they were selected";
    EXPECT_EQ(Ids(zettrapad::CollectSelectedItemIds(list_, true)),
              (std::vector<std::u16string>{u"i0", u"i2", u"i7"}))
        << kind << ": in list order";
    Close();
  }
}

}  // namespace
}  // namespace ui::testing
