/*
 * Builds trees in code and checks them through Rows(), which prints the flat list of rows with
 * hidden ones in parentheses, so one string shows both order and visibility. TreeViewTest covers
 * insertion, refusal, collapsing, hiding, double clicks and removal. DeferredRowsTest adds a
 * hundred rows whose content comes from a layout file, and compares two records of what has been
 * made: the state of the rows themselves and the log written by their hooks.
 */
#include "kit/ui/controls/tree_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class TreeViewTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    tree_ = new TreeView;
    tree_->SetIndent(16);
    auto* root = new VBox;
    root->Add(tree_);
    window_.CreateWith(root, 200, 400);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  // The fixed height makes positions predictable: with all rows visible, row n starts at 20 * n.
  // The caller owns the node until a parent accepts it.
  TreeNode* Node(const std::string& name) {
    auto* node = new TreeNode;
    node->SetName(nbase::Utf8ToWide(name));
    node->SetFixedHeight(20, false);
    return node;
  }
  // The rows of the list, in list order, with their visibility ("a", "(b)").
  std::string Rows() const {
    std::string out;
    for (int i = 0; i < tree_->GetCount(); ++i) {
      Control* c = tree_->GetItemAt(i);
      std::string name = nbase::WideToUtf8(c->GetName());
      out += (out.empty() ? "" : " ") + (c->IsVisible() ? name : "(" + name + ")");
    }
    return out;
  }

  CodeWindow window_;
  TreeView* tree_ = nullptr;
};

// The insertion order differs from the final order on purpose: a1 goes in before a0, and "first"
// comes after a and b but at index 0. The list must follow a depth-first walk of the nodes, not
// the order of the calls.
TEST_F(TreeViewTest, NodesEnterTheListAfterTheirParentAndEarlierSiblings) {
  TreeNode* root = tree_->GetRootNode();
  TreeNode* a = Node("a");
  TreeNode* b = Node("b");
  ASSERT_TRUE(root->AddChildNode(a));
  ASSERT_TRUE(root->AddChildNode(b));
  ASSERT_TRUE(a->AddChildNode(Node("a1")));
  ASSERT_TRUE(a->AddChildNodeAt(Node("a0"), 0));
  ASSERT_TRUE(root->AddChildNodeAt(Node("first"), 0));
  ASSERT_TRUE(a->GetChildNode(1)->AddChildNode(Node("a1x")));
  EXPECT_EQ(Rows(), "first a a0 a1 a1x b");

  // The root node has no row of its own and counts as depth -1, so top-level nodes are at 0. The
  // left padding is the depth times the indent of 16: 0 for a, 16 for a0, 32 for a1x.
  EXPECT_EQ(root->GetDepth(), -1);
  EXPECT_EQ(a->GetDepth(), 0);
  EXPECT_EQ(a->GetChildNode(1)->GetChildNode(0)->GetDepth(), 2);
  EXPECT_EQ(a->GetLayout()->GetPadding().left, 0);
  EXPECT_EQ(a->GetChildNode(0)->GetLayout()->GetPadding().left, 16);
  EXPECT_EQ(a->GetChildNode(1)->GetChildNode(0)->GetLayout()->GetPadding().left, 32);
  EXPECT_EQ(root->GetDescendantNodeCount(), 6);
  EXPECT_EQ(a->GetChildNodeIndex(a->GetChildNode(1)), 1);
  // b is a node of the same tree but a child of the root, so a does not know it.
  EXPECT_EQ(a->GetChildNodeIndex(b), -1);
}

TEST_F(TreeViewTest, InvalidInsertionsAreRefused) {
  TreeNode* root = tree_->GetRootNode();
  TreeNode* a = Node("a");
  ASSERT_TRUE(root->AddChildNode(a));
  TreeNode* stray = Node("stray");
  // With one child in the root, 0 and 1 are valid places, 1 meaning the end; 2 is refused.
  EXPECT_FALSE(root->AddChildNodeAt(stray, 2)) << "past the end";
  EXPECT_FALSE(root->AddChildNode(a)) << "already in the tree";
  EXPECT_FALSE(root->AddChildNode(nullptr));
  // A refused node stays with the caller. That is why orphan and direct are held by unique_ptr and
  // stray is deleted by hand, after its last use as a parent.
  std::unique_ptr<TreeNode> orphan(Node("orphan"));
  EXPECT_FALSE(stray->AddChildNode(orphan.get())) << "parent in no view";
  std::unique_ptr<TreeNode> direct(Node("direct"));
  EXPECT_FALSE(tree_->Add(direct.get())) << "rows go through nodes";
  EXPECT_EQ(Rows(), "a");
  delete stray;
}

TEST_F(TreeViewTest, CollapsingHidesDescendantsAndExpandingKeepsCollapsedBranches) {
  TreeNode* root = tree_->GetRootNode();
  TreeNode* a = Node("a");
  root->AddChildNode(a);
  TreeNode* a1 = Node("a1");
  a->AddChildNode(a1);
  a1->AddChildNode(Node("a1x"));
  root->AddChildNode(Node("b"));

  a1->SetExpand(false);
  EXPECT_EQ(Rows(), "a a1 (a1x) b");
  a->SetExpand(false);
  EXPECT_EQ(Rows(), "a (a1) (a1x) b");
  a->AddChildNode(Node("a2"));
  EXPECT_EQ(Rows(), "a (a1) (a1x) (a2) b") << "a child of a collapsed node starts hidden";
  // Expanding a brings back a1 and a2, but a1x stays hidden because a1 itself was collapsed
  // earlier and keeps that state.
  a->SetExpand(true);
  EXPECT_EQ(Rows(), "a a1 (a1x) a2 b");
}

TEST_F(TreeViewTest, NodesAddedWhileTheTreeIsHiddenShowWithIt) {
  TreeNode* root = tree_->GetRootNode();
  TreeNode* a = Node("a");
  root->AddChildNode(a);
  TreeNode* closed = Node("closed");
  root->AddChildNode(closed);
  closed->SetExpand(false);
  // From here a row's effective visibility is false merely because the tree is hidden. Adding,
  // collapsing and expanding must go by the nodes' own states instead, or a1x and b would stay
  // hidden once the tree shows again. Only c1 remains hidden, since its parent was collapsed.
  tree_->SetVisible(false);
  TreeNode* a1 = Node("a1");
  a->AddChildNode(a1);
  a1->AddChildNode(Node("a1x"));
  closed->AddChildNode(Node("c1"));
  a1->SetExpand(false);
  a1->SetExpand(true);
  root->AddChildNode(Node("b"));
  tree_->SetVisible(true);
  EXPECT_EQ(Rows(), "a a1 a1x closed (c1) b");
  a1->SetVisible(false);
  tree_->SetVisible(false);
  a1->SetVisible(true);
  tree_->SetVisible(true);
  EXPECT_EQ(Rows(), "a a1 a1x closed (c1) b") << "a node shown again while the tree is hidden";
}

TEST_F(TreeViewTest, DoubleClickTogglesUnlessSwitchedOff) {
  TreeNode* root = tree_->GetRootNode();
  TreeNode* a = Node("a");
  root->AddChildNode(a);
  a->AddChildNode(Node("a1"));
  window_.PaintNow();
  // Row a covers y 0 to 20, and toggling it moves just the rows below, so the same point hits it
  // each time.
  backend_->DoubleClick(window_.GetHWND(), 50, 10);
  EXPECT_FALSE(a->IsExpand());
  backend_->DoubleClick(window_.GetHWND(), 50, 10);
  EXPECT_TRUE(a->IsExpand());
  a->SetExpandOnDoubleClick(false);
  int double_clicks = 0;
  a->AttachDoubleClick([&](EventArgs*) {
    ++double_clicks;
    return true;
  });
  backend_->DoubleClick(window_.GetHWND(), 50, 10);
  EXPECT_TRUE(a->IsExpand());
  EXPECT_EQ(double_clicks, 1) << "the row still reports the double click";
}

TEST_F(TreeViewTest, RemovingANodeTakesItsDescendantsAndKeepsTheSelection) {
  TreeNode* root = tree_->GetRootNode();
  TreeNode* a = Node("a");
  root->AddChildNode(a);
  a->AddChildNode(Node("a1"));
  TreeNode* b = Node("b");
  root->AddChildNode(b);
  // The rows are a, a1 and b, so index 2 is b. Removing a takes two rows from in front of it, and
  // the selected index has to drop from 2 to 0 while b stays selected.
  ASSERT_TRUE(tree_->SelectItem(2, false, false));
  EXPECT_TRUE(a->RemoveSelf());
  EXPECT_EQ(Rows(), "b");
  EXPECT_EQ(tree_->GetCurSel(), 0);
  EXPECT_TRUE(b->IsSelected());
  root->AddChildNode(Node("c"));
  tree_->RemoveAll();
  EXPECT_EQ(Rows(), "");
  // RemoveAll has to clear the nodes as well as the rows; the root node itself survives and can
  // still be asked.
  EXPECT_EQ(root->GetChildNodeCount(), 0);
}

// Rows whose controls are made from their layout only once they show.
class DeferredRowsTest : public TreeViewTest {
 protected:
  // The layout file has to exist before the loop, because creating a box from a missing layout
  // gives null. Each hook is attached before its row enters the tree, so no making goes unlogged.
  void SetUp() override {
    TreeViewTest::SetUp();
    WriteSkinFile("resources/themes/default/row.xml",
                  R"(<Window><TreeNode height="20">
                       <Label name="title" width="stretch" height="16" text="layout" mouse="false"/>
                       <Control name="icon" width="10" height="10" float="true"/>
                     </TreeNode></Window>)");
    for (int i = 0; i < 100; ++i) {
      auto* row = static_cast<TreeNode*>(CreateDeferredBoxFromLayout(u"row.xml"));
      row->SetName(nbase::Utf8ToWide("row" + std::to_string(i)));
      row->WhenContentMade([this, i](Box* made) {
        made_.push_back(i);
        static_cast<Label*>(made->FindSubControl(u"title"))->SetText(u"filled");
      });
      tree_->GetRootNode()->AddChildNode(row);
    }
  }
  TreeNode* Row(int i) { return tree_->GetRootNode()->GetChildNode(i); }
  // Reads the state of the rows without searching inside them, since a search in a row would
  // itself make its content.
  std::vector<int> Made() const {
    std::vector<int> made;
    for (int i = 0; i < 100; ++i) {
      if (!tree_->GetRootNode()->GetChildNode(i)->IsContentDeferred()) made.push_back(i);
    }
    return made;
  }
  std::vector<int> made_;  // rows whose hook ran, in order
};

TEST_F(DeferredRowsTest, OnlyTheRowsThatShowAreMade) {
  window_.PaintNow();
  std::vector<int> first(20);
  for (int i = 0; i < 20; ++i) first[i] = i;
  EXPECT_EQ(Made(), first) << "a 400-pixel tree shows twenty 20-pixel rows";
  EXPECT_EQ(made_, first);
  EXPECT_EQ(Row(50)->GetCount(), 0);
  // The height of 20 is known without the content, so row 50 starts at 50 * 20 = 1000.
  EXPECT_EQ(Row(50)->GetPos().top, 1000) << "an unmade row still has its place";

  Label* title = static_cast<Label*>(Row(3)->FindSubControl(u"title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), u"filled");
  EXPECT_EQ(title->GetPos(), UiRect(0, 60, 200, 76)) << "laid out inside its row";

  EXPECT_EQ(window_.FindControl(u"nowhere"), nullptr);
  EXPECT_EQ(tree_->FindSubControl(u"title"), Row(0)->FindSubControl(u"title"))
      << "a search from above finds made rows only";
  EXPECT_EQ(Made(), first) << "searches from above make nothing";

  // The jump to 1000 shows rows 50 to 69. Rows passed over, such as 30, are not made. Positions
  // are those in the scrolled content, so the title of row 50 still has top 1000 afterwards.
  tree_->SetScrollPosY(50 * 20);
  window_.PaintNow();
  EXPECT_FALSE(Row(50)->IsContentDeferred());
  EXPECT_FALSE(Row(69)->IsContentDeferred());
  EXPECT_TRUE(Row(70)->IsContentDeferred());
  EXPECT_TRUE(Row(30)->IsContentDeferred());
  title = static_cast<Label*>(Row(50)->FindSubControl(u"title"));
  EXPECT_EQ(title->GetPos(), UiRect(0, 1000, 200, 1016));
}

TEST_F(DeferredRowsTest, ARowIsMadeWhenHitOrSearchedAndItsHooksRunOnce) {
  window_.PaintNow();
  made_.clear();
  tree_->SetScrollPosY(80 * 20);
  // The point lies at 1600 + 30 = 1630 in the content, and 1630 / 20 gives row 81. Without a
  // paint, just the hit row is made, not its neighbours in view.
  backend_->Click(window_.GetHWND(), 50, 30);
  EXPECT_EQ(made_, std::vector<int>{81}) << "hit before any paint";
  EXPECT_EQ(tree_->GetCurSel(), 81);

  std::vector<std::string> order;
  Row(40)->WhenContentMade([&](Box*) { order.push_back("second"); });
  EXPECT_TRUE(order.empty());
  // Searching in the row itself makes its content, unlike a search from the tree. Both its hooks
  // run: the one from SetUp logs 40, the new one adds "second".
  ASSERT_NE(Row(40)->FindSubControl(u"icon"), nullptr);
  EXPECT_EQ(made_, (std::vector<int>{81, 40}));
  EXPECT_EQ(order, std::vector<std::string>{"second"});
  Row(40)->FindSubControl(u"title");
  Row(40)->WhenContentMade([&](Box*) { order.push_back("made"); });
  EXPECT_EQ(order, (std::vector<std::string>{"second", "made"})) << "at once on a made row";
  EXPECT_EQ(made_, (std::vector<int>{81, 40}));
}

TEST_F(DeferredRowsTest, ContentIsMadeAtTheRowsScale) {
  // The row belongs to no tree, so the test owns it. At 150 percent the height of 20 becomes 30
  // before the content exists, and the icon's width of 10 becomes 15 when the search makes it.
  std::unique_ptr<Box> row(CreateDeferredBoxFromLayout(u"row.xml", 150));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetFixedHeight(), 30);
  EXPECT_TRUE(row->IsContentDeferred());
  EXPECT_EQ(row->FindSubControl(u"icon")->GetFixedWidth(), 15);
  EXPECT_EQ(CreateDeferredBoxFromLayout(u"missing.xml"), nullptr);
}

}  // namespace
}  // namespace ui::testing
