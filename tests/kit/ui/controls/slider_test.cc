/*
 * Drives a slider with a range of 0 to 100 and steps of 5 in a 200 by 20 window, first from code
 * and then with pointer messages. A listener attached in SetUp collects the value-change events in
 * values_, which is how the tests tell silent changes from reported ones. The window is destroyed
 * before the base fixture is torn down.
 */
#include "kit/ui/controls/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class SliderTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    auto root = Build(
        "<HBox><Slider name=\"s\" width=\"200\" height=\"20\" min=\"0\" max=\"100\" "
        "value=\"30\" thumbnormalimage=\"thumb.png\" thumbsize=\"10,10\" step=\"5\"/></HBox>");
    ASSERT_TRUE(root);
    slider_ = dynamic_cast<Slider*>(root->FindSubControl(u"s"));
    // A failed assertion here ends SetUp and gtest then skips the test body, so the tests use
    // slider_ without a check.
    ASSERT_TRUE(slider_);
    slider_->AttachAllEvents([this](EventArgs* args) {
      if (args->Type == kEventValueChange) values_.push_back(static_cast<int>(args->wParam));
      return true;
    });
    window_.CreateWith(root.release(), 200, 20);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  CodeWindow window_;
  Slider* slider_ = nullptr;
  std::vector<int> values_;
};

TEST_F(SliderTest, ValuesStayInTheRangeAndCodeChangesAreSilent) {
  EXPECT_EQ(slider_->GetValue(), 30);
  EXPECT_EQ(slider_->GetThumbStateImage(kControlStateNormal), u"thumb.png");
  struct Case {
    int set;
    int expected;
  };
  for (const Case& c : {Case{50, 50}, Case{-4, 0}, Case{250, 100}}) {
    slider_->SetValue(c.set);
    EXPECT_EQ(slider_->GetValue(), c.expected) << c.set;
  }
  // The ends come in reverse and are expected to be swapped. The value is still 100 from the last
  // case, so the new maximum pulls it down to 80.
  slider_->SetRange(80, 20);
  EXPECT_EQ(slider_->GetMinValue(), 20);
  EXPECT_EQ(slider_->GetMaxValue(), 80);
  EXPECT_EQ(slider_->GetValue(), 80);
  EXPECT_TRUE(values_.empty());
}

TEST_F(SliderTest, ThePointerSetsTheValueInStepsAndReportsEachChange) {
  HWND hwnd = window_.GetHWND();
  backend_->Click(hwnd, 101, 10);
  EXPECT_EQ(slider_->GetValue(), 50);
  backend_->SendMessageTo(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  backend_->SendMessageTo(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 10));
  backend_->SendMessageTo(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 10));
  EXPECT_EQ(slider_->GetValue(), 100) << "dragging past the end stops at the maximum";
  // One entry each for the click, the press at 10 and the move to 300; the release at the same
  // spot adds none.
  EXPECT_EQ(values_, (std::vector<int>{50, 5, 100}));
  UiRect thumb = slider_->GetThumbRect();
  EXPECT_EQ(thumb.right, 200);
  EXPECT_EQ(thumb.GetWidth(), 10);
}

}  // namespace
}  // namespace ui::testing
