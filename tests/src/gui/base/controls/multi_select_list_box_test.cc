/*
 * Checks selection in the multi-select list and in the tree built on it, driven by clicks, keys,
 * the wheel and changes to the rows. The list keeps its selected indexes in the order they were
 * chosen while each row has a flag of its own, and the tests compare both so that they cannot
 * drift apart. Recorded events show who is told of a change and in which order. Ctrl is simulated
 * through the backend's key state, which has to be released again after use.
 */
#include "src/gui/base/controls/multi_select_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/gui/base/controls/multi_select_tree_view.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

constexpr int kRow = 20;

// One recorded event: where it was raised, its type and wParam.
struct Seen {
  std::u16string where;
  int type;
  // Holds the index for events of the list; rows record 0 here, since their handlers do not look
  // at wParam.
  int index;
  bool operator==(const Seen&) const = default;
};

class MultiSelectListTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    list_ = new MultiSelectListBox;
    list_->SetName(u"list");
    // Six rows of 20 pixels fill the window's height of 120 exactly, so a row can be clicked
    // without scrolling.
    for (int i = 0; i < 6; ++i) list_->Add(MakeRow(i));
    window_.CreateWith(list_, 200, 6 * kRow);
    window_.ShowWindow(true, true);
    for (EventType type : {kEventSelect, kEventUnSelect}) {
      list_->AttachEvent(type, [this](EventArgs* args) {
        // The rows' events reach this handler too. Without the test on the sender they would be
        // recorded a second time under the list's name.
        if (args->pSender == list_) {
          seen_.push_back({u"list", args->Type, static_cast<int>(args->wParam)});
        }
        return true;
      });
    }
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }

  MultiSelectListContainerElement* MakeRow(int n) {
    auto* row = new MultiSelectListContainerElement;
    // The name is built from a single digit, so n has to stay between 0 and 9.
    row->SetName(u"row" + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    row->SetFixedHeight(kRow);
    for (EventType type : {kEventSelect, kEventUnSelect, kEventMouseMenu}) {
      row->AttachEvent(type, [this, row](EventArgs* args) {
        seen_.push_back({row->GetName(), args->Type, 0});
        return true;
      });
    }
    return row;
  }
  MultiSelectListContainerElement* Row(int i) {
    return dynamic_cast<MultiSelectListContainerElement*>(list_->GetItemAt(i));
  }
  // Indexes in the order they were selected, whereas Flagged below walks the rows from top to
  // bottom. After clicks on 1, 4 and 2 the first gives 1, 4, 2 and the second 1, 2, 4.
  std::vector<int> Selected() {
    std::vector<int> out;
    list_->GetSelectedItems(out);
    return out;
  }
  std::vector<int> Flagged() {
    std::vector<int> out;
    for (int i = 0; i < list_->GetCount(); ++i) {
      if (Row(i)->IsSelected()) out.push_back(i);
    }
    return out;
  }
  void ClickRow(int i, bool ctrl = false) {
    // Painting first brings the row positions up to date after rows were added, moved or hidden.
    window_.PaintNow();
    UiRect rc = Row(i)->GetPos();
    backend_->SetKeyDown(VK_CONTROL, ctrl);
    backend_->Click(window_.GetHWND(), rc.left + 5, (rc.top + rc.bottom) / 2);
    backend_->SetKeyDown(VK_CONTROL, false);
  }
  void RightClickRow(int i, bool ctrl) {
    window_.PaintNow();
    UiRect rc = Row(i)->GetPos();
    backend_->SetKeyDown(VK_CONTROL, ctrl);
    backend_->RightClick(window_.GetHWND(), rc.left + 5, (rc.top + rc.bottom) / 2);
    backend_->SetKeyDown(VK_CONTROL, false);
  }
  void Key(int vk) { backend_->KeyPress(window_.GetHWND(), vk); }

  CodeWindow window_;
  MultiSelectListBox* list_ = nullptr;
  std::vector<Seen> seen_;
};

TEST_F(MultiSelectListTest, CtrlClicksBuildTheSetInOrderAndToggleOut) {
  ClickRow(1);
  ClickRow(4, true);
  ClickRow(2, true);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 4, 2}));
  EXPECT_EQ(Flagged(), (std::vector<int>{1, 2, 4}));
  seen_.clear();
  // A second Ctrl+click takes the row out and keeps the order of the rest. Here the list itself
  // reports the unselect, with index 4, right after the row does.
  ClickRow(4, true);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(Row(4)->IsSelected());
  EXPECT_EQ(seen_, (std::vector<Seen>{{u"row4", kEventUnSelect, 0}, {u"list", kEventUnSelect, 4}}));
  std::vector<Control*> controls;
  EXPECT_EQ(list_->GetSelectedControls(controls), 2);
  EXPECT_EQ(controls, (std::vector<Control*>{Row(1), Row(2)}));
  // A plain click replaces the set; the old elements hear of it, the list
  // only of the new one.
  seen_.clear();
  ClickRow(5);
  EXPECT_EQ(Selected(), std::vector<int>{5});
  EXPECT_EQ(Flagged(), std::vector<int>{5});
  EXPECT_EQ(seen_, (std::vector<Seen>{{u"row1", kEventUnSelect, 0},
                                      {u"row2", kEventUnSelect, 0},
                                      {u"row5", kEventSelect, 0},
                                      {u"list", kEventSelect, 5}}));
}

TEST_F(MultiSelectListTest, RightClickAddsWithCtrlAndNeverTakesAway) {
  ClickRow(0);
  RightClickRow(3, true);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3}));
  seen_.clear();
  // Row 3 is selected already, so the right click changes nothing and raises just the menu event.
  RightClickRow(3, true);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3}));
  EXPECT_EQ(seen_, (std::vector<Seen>{{u"row3", kEventMouseMenu, 0}}))
      << "no select event for an element that already is selected";
  // Without Ctrl a right click on an unselected row replaces the set.
  RightClickRow(2, false);
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_EQ(Flagged(), std::vector<int>{2});
}

TEST_F(MultiSelectListTest, KeysAndTheWheelMoveTheSelection) {
  // Turned on so that the wheel cases move the selection.
  list_->SetScrollSelect(true);
  struct Case {
    const char* name;
    std::vector<int> before;  // clicked in order, Ctrl for all but the first
    int input;                // a key, or +1 / -1 for the wheel
    std::vector<int> after;
  };
  const Case cases[] = {
      {"down from the first", {0}, VK_DOWN, {1}},
      {"up from the first stays", {0}, VK_UP, {0}},
      {"down with nothing selected takes the last", {}, VK_DOWN, {5}},
      {"up from a group takes the one above its lowest", {2, 4}, VK_UP, {1}},
      {"down from a group takes the one below its highest", {2, 4}, VK_DOWN, {5}},
      {"home", {3}, VK_HOME, {0}},
      {"end", {1}, VK_END, {5}},
      {"wheel up", {3}, +1, {2}},
      {"wheel down", {3}, -1, {4}},
      {"wheel down with nothing selected", {}, -1, {5}},
  };
  for (const Case& c : cases) {
    // Index -1 clears the selection, so a case does not inherit the rows of the one before.
    list_->SelectItem(-1, false, false);
    for (size_t i = 0; i < c.before.size(); ++i) ClickRow(c.before[i], i > 0);
    // Keys go to the focused control. The cases without a click need this, and it takes the focus
    // off a clicked row.
    list_->SetFocus();
    if (c.input == +1 || c.input == -1) {
      EventArgs wheel;
      wheel.Type = kEventMouseScrollWheel;
      wheel.pSender = list_;
      // The wheel step sits in the high word, 120 for up and -120 for down, with the sign kept in
      // the 16-bit value.
      wheel.wParam = static_cast<WPARAM>(MAKEWPARAM(0, c.input * 120));
      list_->HandleMessage(wheel);
    } else {
      Key(c.input);
    }
    EXPECT_EQ(Selected(), c.after) << c.name;
  }
  // A hidden last element: End finds nothing and keeps the selection.
  ClickRow(1);
  Row(5)->SetVisible(false);
  // Row 5 stays in the list but is hidden, so End has no visible target there.
  Key(VK_END);
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(MultiSelectListTest, HidingASelectedElementDropsIt) {
  ClickRow(1);
  ClickRow(3, true);
  Row(3)->SetVisible(false);
  EXPECT_EQ(Selected(), std::vector<int>{}) << "without Ctrl the whole set goes";
  EXPECT_EQ(Flagged(), std::vector<int>{});
  // The row has to be visible again before it can be clicked for the second half.
  Row(3)->SetVisible(true);
  ClickRow(1);
  ClickRow(3, true);
  backend_->SetKeyDown(VK_CONTROL, true);
  Row(3)->SetVisible(false);
  backend_->SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(Selected(), std::vector<int>{1}) << "with Ctrl only the hidden one goes";
}

TEST_F(MultiSelectListTest, TheSetFollowsItsElementsWhenTheListChanges) {
  ClickRow(2);
  ClickRow(4, true);
  // Inserting at the front moves the selected rows 2 and 4 to 3 and 5; the set must follow the
  // elements, not the numbers.
  list_->AddAt(MakeRow(6), 0);
  EXPECT_EQ(Selected(), (std::vector<int>{3, 5}));
  EXPECT_EQ(Row(0)->GetIndex(), 0);
  EXPECT_EQ(Row(6)->GetIndex(), 6);
  // The row from 5 goes to 1 and pushes the other selected row from 3 to 4. The set reads 4, 1
  // because the order of selection is kept.
  list_->SetItemIndex(Row(5), 1);
  EXPECT_EQ(Selected(), (std::vector<int>{4, 1}));
  EXPECT_EQ(Flagged(), (std::vector<int>{1, 4}));
  list_->RemoveAt(0);
  EXPECT_EQ(Selected(), (std::vector<int>{3, 0}));
  EXPECT_EQ(Flagged(), (std::vector<int>{0, 3}));
  // Removing one of two selected keeps the other alone.
  list_->RemoveAt(3);
  EXPECT_EQ(Selected(), std::vector<int>{0});
  // Removing the only selected one hands the selection to the element in
  // its place.
  list_->RemoveAt(0);
  // The number is the same, but it now means the row that moved up into the removed one's place.
  EXPECT_EQ(Selected(), std::vector<int>{0});
  EXPECT_EQ(Flagged(), std::vector<int>{0});
  list_->RemoveAll();
  EXPECT_EQ(Selected(), std::vector<int>{});
}

TEST_F(MultiSelectListTest, ElementsRaiseDoubleClickAndReturn) {
  int double_clicks = 0;
  int returns = 0;
  Row(2)->AttachDoubleClick([&](EventArgs*) { return ++double_clicks, true; });
  Row(2)->AttachReturn([&](EventArgs*) { return ++returns, true; });
  window_.PaintNow();
  UiRect rc = Row(2)->GetPos();
  backend_->DoubleClick(window_.GetHWND(), rc.left + 5, rc.top + 5);
  EXPECT_EQ(double_clicks, 1);
  // Return is raised by the row that has the focus, not by the list.
  Row(2)->SetFocus();
  Key(VK_RETURN);
  EXPECT_EQ(returns, 1);
}

class MultiSelectTreeTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    tree_ = new MultiSelectTreeView;
    // Set before nodes are added; a node one level down is later expected to have a left padding
    // of 1 * 16.
    tree_->SetAttribute(u"indent", u"16");
    window_.CreateWith(tree_, 200, 200);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  MultiSelectTreeNode* Node(const std::u16string& name) {
    auto* node = new MultiSelectTreeNode;
    node->SetName(name);
    node->SetFixedHeight(kRow);
    return node;
  }
  std::vector<std::u16string> Rows() {
    std::vector<std::u16string> out;
    for (int i = 0; i < tree_->GetCount(); ++i) out.push_back(tree_->GetItemAt(i)->GetName());
    return out;
  }
  CodeWindow window_;
  MultiSelectTreeView* tree_ = nullptr;
};

TEST_F(MultiSelectTreeTest, NodesEnterTheListAfterTheirParentAndSiblings) {
  MultiSelectTreeNode* root = tree_->GetRootNode();
  MultiSelectTreeNode* a = Node(u"a");
  MultiSelectTreeNode* b = Node(u"b");
  ASSERT_TRUE(root->AddChildNode(a));
  ASSERT_TRUE(root->AddChildNode(b));
  ASSERT_TRUE(a->AddChildNode(Node(u"a1")));
  // Index 0 puts a0 before a1, and z at index 1 lands between a and b. In the flat list z must
  // also come after the children of a.
  ASSERT_TRUE(a->AddChildNodeAt(Node(u"a0"), 0));
  ASSERT_TRUE(root->AddChildNodeAt(Node(u"z"), 1));
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"a", u"a0", u"a1", u"z", u"b"}));
  EXPECT_EQ(a->GetChildNode(0)->GetDepth(), 1);
  EXPECT_EQ(a->GetChildNode(0)->GetLayout()->GetPadding().left, 16);
  MultiSelectTreeNode* stray = Node(u"stray");
  // With two children the last valid place is 2. A refused node still belongs to the caller, hence
  // the delete.
  EXPECT_FALSE(a->AddChildNodeAt(stray, 3)) << "past the end adds nothing";
  delete stray;
  MultiSelectTreeNode* direct = Node(u"direct");
  EXPECT_FALSE(tree_->Add(direct)) << "rows come through the nodes only";
  delete direct;

  // Selects z in row 3 and then, with Ctrl down, a0 in row 1, so the set covers a row that will go
  // and one that will stay.
  tree_->SelectItem(3, false, true);
  backend_->SetKeyDown(VK_CONTROL, true);
  tree_->SelectItem(1, false, true);
  backend_->SetKeyDown(VK_CONTROL, false);
  // Removing a node takes its rows out; the selected rows keep their nodes.
  ASSERT_TRUE(root->RemoveChildNode(a));
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"z", u"b"}));
  std::vector<int> selected;
  tree_->GetSelectedItems(selected);
  // Removing a also removed a0 and a1. z moved from row 3 to 0 and is still selected, while a0
  // left the set.
  EXPECT_EQ(selected, std::vector<int>{0});
}

TEST_F(MultiSelectTreeTest, AClickOnANodeTogglesItsChildren) {
  MultiSelectTreeNode* a = Node(u"a");
  ASSERT_TRUE(tree_->GetRootNode()->AddChildNode(a));
  MultiSelectTreeNode* a1 = Node(u"a1");
  ASSERT_TRUE(a->AddChildNode(a1));
  // The click below needs a layout; the point 5, 5 then lies in the first row, which is 20 pixels
  // high.
  window_.PaintNow();
  backend_->Click(window_.GetHWND(), 5, 5);
  // A new node starts expanded, so the first click collapses it and hides a1. The same click
  // selects the node, and the second click shows a1 again.
  EXPECT_FALSE(a->IsExpand());
  EXPECT_FALSE(a1->IsVisible());
  std::vector<int> selected;
  tree_->GetSelectedItems(selected);
  EXPECT_EQ(selected, std::vector<int>{0});
  backend_->Click(window_.GetHWND(), 5, 5);
  EXPECT_TRUE(a1->IsVisible());
}

}  // namespace
}  // namespace ui::testing
