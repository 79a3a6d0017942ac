/*
 * Builds real list controls inside a test window, fills them with rows whose bindings carry item
 * ids, pin values and orders, and checks the helpers that search, select and place such rows. The
 * to-do tests work on groups in a tree, the remind tests on a flat list beside it. Rows get
 * consecutive ids, so an expected result can be read straight from an index. A row without a
 * binding stands for the place where a walk has to stop.
 */
#include "src/gui/base/item_list_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/gui/base/item_lists.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace zettrapad {
namespace {

ItemIdInfoType Id(int n) {
  ItemIdInfoType id;
  id.local_item_id = nbase::Utf8ToWide("item" + std::to_string(n));
  return id;
}

std::vector<std::string> Names(const std::vector<ItemIdInfoType>& ids) {
  std::vector<std::string> out;
  for (const ItemIdInfoType& id : ids) out.push_back(nbase::WideToUtf8(id.local_item_id));
  return out;
}

// A row as the item lists hold them: |is_new|, |pin| and the orders go into
// the to-do binding.
struct RowSpec {
  // False leaves the row without user data, though it still uses up its number in the group.
  bool bound = true;
  bool is_new = false;
  // Goes into top_at; the cases below use a nonzero value for a pinned row.
  int64_t pin = 0;
  // Written to both sort and new_sort, so an expected order does not depend on which of the two is
  // read.
  int64_t order = 0;
};

class ItemListHelpersTest : public ui::testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    tree_ = new ItemsTreeView;
    flat_ = new ItemsVListBox;
    auto* root = new ui::HBox;
    root->Add(tree_);
    root->Add(flat_);
    window_ = std::make_unique<ui::testing::CodeWindow>();
    window_->CreateWith(root, 400, 600);
  }
  void TearDown() override {
    // The window has to go before the base fixture tears down the kit it was created in.
    window_->DestroyWindow();
    window_.reset();
    KitTest::TearDown();
  }

  // A group of the to-do tree with rows numbered from |first|.
  ui::MultiSelectTreeNode* AddGroup(const std::vector<RowSpec>& rows, int first = 0) {
    auto* group = new ui::MultiSelectTreeNode;
    tree_->GetRootNode()->AddChildNode(group);
    for (size_t i = 0; i < rows.size(); ++i) {
      auto* row = new ui::MultiSelectTreeNode;
      row->SetFixedHeight(10);
      if (rows[i].bound) {
        auto* b = new TodoItemNodeBindData;
        b->item_id = Id(first + static_cast<int>(i));
        b->is_new = rows[i].is_new;
        b->new_sort = rows[i].order;
        b->sort = rows[i].order;
        b->top_at = rows[i].pin;
        row->SetUserDataBase(b);
      }
      group->AddChildNode(row);
    }
    return group;
  }
  void FillFlat(int count) {
    for (int i = 0; i < count; ++i) {
      auto* row = new ui::MultiSelectListContainerElement;
      row->SetFixedHeight(10);
      auto* b = new RemindItemNodeBindData;
      b->item_id = Id(i);
      row->SetUserDataBase(b);
      flat_->Add(row);
    }
  }

  // tree_ and flat_ point into the control tree handed to window_, so they are not to be used once
  // TearDown has destroyed it.
  ItemsTreeView* tree_ = nullptr;
  ItemsVListBox* flat_ = nullptr;
  std::unique_ptr<ui::testing::CodeWindow> window_;
};

TEST_F(ItemListHelpersTest, RowsAreFoundByItemIdUntilARowWithoutBinding) {
  AddGroup({{}, {}, {false}, {}}, 0);  // item3 lies past an unbound row
  ui::MultiSelectTreeNode* second = AddGroup({{}, {}}, 10);
  EXPECT_NE(FindTodoItemRowIn(tree_, Id(1)), nullptr);
  EXPECT_EQ(FindTodoItemRowIn(tree_, Id(3)), nullptr);
  // The unbound row ends the walk of its own group only: item11 in the next group is still found.
  EXPECT_EQ(FindTodoItemRowIn(tree_, Id(11)), second->GetChildNode(1));
  EXPECT_EQ(FindTodoItemRowIn(tree_, Id(99)), nullptr);
  EXPECT_TRUE(HasTodoItemRows(second));
  EXPECT_FALSE(HasTodoItemRows(AddGroup({})));
  // A bound row behind an unbound first one does not count.
  EXPECT_FALSE(HasTodoItemRows(AddGroup({{false}, {}})));

  FillFlat(3);
  EXPECT_EQ(FindRemindItemRowIn(flat_, Id(2)), flat_->GetItemAt(2));
  // A remind row is not a time-axis row: the walk ends at once.
  EXPECT_EQ(FindTimeAxisItemRowIn(flat_, Id(2)), nullptr);
}

TEST_F(ItemListHelpersTest, AnEleventhSelectedRowUnselectsTheTopOne) {
  // Control is held for the whole test, so that selections add up instead of replacing each other.
  backend_->SetKeyDown(VK_CONTROL, true);
  ui::MultiSelectTreeNode* group = AddGroup(std::vector<RowSpec>(12), 0);
  for (int i = 0; i < 10; ++i) SelectTodoRowCapped(tree_, group->GetChildNode(i), 10);
  std::vector<ItemIdInfoType> ids;
  CollectSelectedTodoItemIds(tree_, &ids);
  ASSERT_EQ(ids.size(), 10u);

  // Selecting a selected row again unselects nothing.
  SelectTodoRowCapped(tree_, group->GetChildNode(4), 10);
  // ids still holds ten entries here; a size of 10 afterwards also shows that the call replaces
  // the old contents.
  CollectSelectedTodoItemIds(tree_, &ids);
  EXPECT_EQ(ids.size(), 10u);

  // Rows 0 to 9 are selected, so row 11 pushes out row 0. That leaves items 1 to 9 and item11, ten
  // again; row 10 was never selected.
  SelectTodoRowCapped(tree_, group->GetChildNode(11), 10);
  CollectSelectedTodoItemIds(tree_, &ids);
  ASSERT_EQ(ids.size(), 10u);
  EXPECT_EQ(Names(ids).front(), "item1");
  EXPECT_EQ(Names(ids).back(), "item11");
  EXPECT_FALSE(group->GetChildNode(0)->IsSelected());
  // The tree's own list of selected rows must agree with the flags on the rows.
  std::vector<int> in_list;
  tree_->GetSelectedItems(in_list);
  EXPECT_EQ(in_list.size(), 10u);

  // The flat lists cap at 10 the same way.
  FillFlat(11);
  for (int i = 0; i < 11; ++i) SelectRemindRowCapped(flat_, flat_->GetItemAt(i));
  CollectSelectedRemindItemIds(flat_, &ids);
  ASSERT_EQ(ids.size(), 10u);
  EXPECT_EQ(Names(ids).front(), "item1");
}

TEST_F(ItemListHelpersTest, ANewItemGoesBelowThePinnedRowsOrAtTheEnd) {
  struct Case {
    const char* name;
    std::vector<RowSpec> rows;
    bool in_front;
    int index;
    int64_t order;
  };
  // Far from every order in the table, so a result of 1000 can only be the fallback and not a
  // neighbour's order plus one.
  const int64_t kDefault = 1000;
  // In front, the index skips the pinned rows, and the order is the default unless the row there
  // is new: 70 gives 71. At the end, the last bound row counts: order 8 gives 9, but a pinned one
  // gives the default. An unbound row ends the group, so the tail case yields index 1 and order 7
  // + 1 = 8.
  const Case cases[] = {
      {"empty, front", {}, true, 0, kDefault},
      {"empty, end", {}, false, 0, kDefault},
      {"two pinned, front",
       {{true, false, 5, 1}, {true, false, 6, 2}, {true, false, 0, 3}},
       true,
       2,
       kDefault},
      {"only pinned, front", {{true, false, 5, 1}, {true, false, 6, 2}}, true, 2, kDefault},
      {"new row on top, front", {{true, true, 0, 70}, {}}, true, 0, 71},
      {"stored last, end", {{true, false, 0, 7}, {true, false, 0, 8}}, false, 2, 9},
      {"pinned last, end", {{true, false, 0, 7}, {true, false, 3, 8}}, false, 2, kDefault},
      {"new row last, end", {{true, false, 0, 7}, {true, true, 0, 40}}, false, 2, 41},
      {"unbound tail, end", {{true, false, 0, 7}, {false}}, false, 1, 8},
      {"unbound first, front", {{false}, {true, false, 0, 7}}, true, 0, kDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewTodoItemSlot slot;
    // Groups of earlier cases stay in the tree, so the index has to be counted within the group
    // passed in.
    ASSERT_TRUE(FindNewTodoItemSlot(AddGroup(c.rows), c.in_front, kDefault, &slot));
    EXPECT_EQ(slot.index, c.index);
    EXPECT_EQ(slot.order, c.order);
  }
}

}  // namespace
}  // namespace zettrapad
