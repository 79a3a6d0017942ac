/*
 * Builds a combo from layout XML and checks its selection from code and through the drop-down
 * list. Every select event is recorded as a pair of the new index and the one before, -1 standing
 * for none. The list opens in a window of its own, which the tests find at the top of the z-order,
 * and the message loop has to run before its closing is checked.
 */
#include "kit/ui/controls/combo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class ComboTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    // The third item is disabled so that a refused selection can be tested.
    auto root = Build(
        "<VBox><Combo name=\"c\" width=\"200\" height=\"30\" dropboxsize=\"0,100\" "
        "normalimage=\"combo_default.png\" hotimage=\"combo_hover.png\">"
        "<ListContainerElement text=\"一\" height=\"20\"/>"
        "<ListContainerElement text=\"二\" height=\"20\"/>"
        "<ListContainerElement text=\"三\" height=\"20\" enabled=\"false\"/>"
        "</Combo></VBox>");
    ASSERT_TRUE(root);
    combo_ = dynamic_cast<Combo*>(root->FindSubControl(u"c"));
    ASSERT_TRUE(combo_);
    combo_->AttachSelect([this](EventArgs* args) {
      selects_.push_back({static_cast<int>(args->wParam), static_cast<int>(args->lParam)});
      return true;
    });
    // The window takes over the tree, while combo_ stays a plain pointer into it. The origin at
    // (100, 100) keeps screen and client coordinates apart in the checks.
    window_.CreateWith(root.release(), UiRect(100, 100, 400, 300));
    window_.ShowWindow(true, true);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  HWND TopWindow() const { return backend_->GetZOrder().back(); }

  CodeWindow window_;
  Combo* combo_ = nullptr;
  std::vector<std::pair<int, int>> selects_;
};

TEST_F(ComboTest, ItemsComeFromTheLayoutAndCodeSelectsWithOrWithoutTheEvent) {
  EXPECT_EQ(combo_->GetItemCount(), 3);
  EXPECT_EQ(combo_->GetStateImage(kControlStateHot), u"combo_hover.png");
  EXPECT_TRUE(combo_->SelectItem(1, false));
  EXPECT_EQ(combo_->GetText(), u"二");
  EXPECT_TRUE(selects_.empty());
  EXPECT_TRUE(combo_->SelectItem(0));
  EXPECT_FALSE(combo_->SelectItem(2)) << "a disabled item";
  EXPECT_FALSE(combo_->SelectItem(7));
  EXPECT_EQ(combo_->GetText(), u"一");
  // One event for four calls: the silent selection of 1 raised none but still counts as the index
  // before, and the two refused ones raised none.
  EXPECT_EQ(selects_, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(ComboTest, AClickOpensTheListBelowAndAChosenItemClosesIt) {
  backend_->Click(window_.GetHWND(), 50, 15);
  ASSERT_TRUE(combo_->IsDropped());
  HWND drop = TopWindow();
  EXPECT_NE(drop, window_.GetHWND());
  // The combo covers 100 to 300 across and 100 to 130 down on the screen. The list starts at its
  // lower edge, 100 high as dropboxsize says, and the width of 0 there gives the combo's own 200.
  EXPECT_EQ(backend_->GetNativeWindowRect(drop), UiRect(100, 130, 300, 230));
  // In the list's own window, y 31 falls in the second 20-pixel item.
  backend_->Click(drop, 50, 31);
  EXPECT_EQ(selects_, (std::vector<std::pair<int, int>>{{1, -1}}));
  EXPECT_EQ(combo_->GetText(), u"二");
  loop_.RunUntilIdle();
  EXPECT_FALSE(combo_->IsDropped());
  EXPECT_FALSE(backend_->IsNativeWindow(drop));
  // The list box outlives its window and is detached from it, ready for the second opening below.
  EXPECT_EQ(combo_->GetListBox()->GetWindow(), nullptr);

  backend_->Click(window_.GetHWND(), 50, 15);
  ASSERT_TRUE(combo_->IsDropped());
  backend_->KeyPress(TopWindow(), VK_ESCAPE);
  loop_.RunUntilIdle();
  EXPECT_FALSE(combo_->IsDropped());
  EXPECT_EQ(selects_.size(), 1u) << "Escape chooses nothing";
}

}  // namespace
}  // namespace ui::testing
