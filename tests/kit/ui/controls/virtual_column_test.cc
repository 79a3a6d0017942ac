/*
 * Puts a virtual layout over 10000 rows into a 200 by 200 scrolling column and counts how often
 * its source creates, binds and unbinds row controls. The tests check that a handful of controls
 * serves the whole range: they are bound to other rows on scrolling and kept as hidden spares when
 * the row count falls. Text found at a window point shows which row is really displayed there.
 */
#include "kit/ui/controls/virtual_column.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/ui/controls/label.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// Rows 20 high, every third one narrow and at the right.
class ColumnRows : public VirtualColumnSource {
 public:
  Control* CreateRow() override {
    ++created;
    auto* row = new Label;
    row->SetFixedHeight(20, false);
    return row;
  }
  void BindRow(Control* row, int index) override {
    ++binds;
    auto* label = static_cast<Label*>(row);
    label->SetText(nbase::Utf8ToWide(std::to_string(index)));
    // Rows 0, 3, 6 and so on are narrow. Both width and alignment are set on each bind, because a
    // reused label still carries those of the row it showed before.
    const bool narrow = index % 3 == 0;
    label->SetFixedWidth(narrow ? 50 : DUI_LENGTH_STRETCH, true, false);
    label->SetHorAlignType(narrow ? kHorAlignRight : kHorAlignLeft);
  }
  void UnbindRow(Control* row) override {
    ++unbinds;
    static_cast<Label*>(row)->SetText(u"");
  }
  int created = 0;
  int binds = 0;
  int unbinds = 0;
};

class VirtualColumnTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    column_ = new ScrollableBox(new VLayout);
    column_->EnableScrollBar(true, false);
    column_->GetLayout()->SetPadding(UiRect(4, 8, 4, 8), false);
    column_->GetLayout()->SetChildMargin(4, false);
    // The source is passed by address and must outlive the column. TearDown destroys the window
    // first, and rows_ is declared before window_, so it is also destructed later.
    strip_ = VirtualColumnLayout::Install(column_, &rows_);
    strip_->SetRowCount(10000);
    auto* root = new VBox;
    root->Add(column_);
    window_.CreateWith(root, 200, 200);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  // The text of the row at |y| in the window.
  std::string TextAt(int x, int y) {
    auto* label = dynamic_cast<Label*>(window_.FindControl(UiPoint{x, y}));
    return label ? nbase::WideToUtf8(label->GetText()) : "";
  }

  ColumnRows rows_;
  CodeWindow window_;
  ScrollableBox* column_ = nullptr;
  VirtualColumnLayout* strip_ = nullptr;
};

TEST_F(VirtualColumnTest, OnlyTheRowsInViewAreMadeEachAtItsPlace) {
  // 200 pixels show rows 0 to 8 of 24 each (20 and the margin of 4).
  EXPECT_EQ(rows_.created, 9);
  // Top padding, 10000 rows of 20, the 9999 gaps between them and bottom padding, less the 200
  // visible pixels: 239812.
  EXPECT_EQ(column_->GetScrollRange().cy, 8 + 10000 * 20 + 9999 * 4 + 8 - 200);
  // Row 1 starts at 8 + 24 = 32, so y 42 is its middle.
  EXPECT_EQ(TextAt(150, 8 + 24 + 10), "1");
  const UiRect first = strip_->GetRowRect(0);
  EXPECT_EQ(first.top, 8);
  EXPECT_EQ(first.GetWidth(), 50);
  EXPECT_EQ(first.right, column_->GetPos().right - 4 - column_->GetVScrollBar()->GetThickness());
  EXPECT_EQ(strip_->GetRowRect(1).left, 4);
  // A row not made has the column's width at its height.
  const UiRect far = strip_->GetRowRect(5000);
  EXPECT_EQ(strip_->GetRow(5000), nullptr);
  EXPECT_EQ(far.top, 8 + 5000 * 24);
  EXPECT_EQ(far.GetHeight(), 20);
}

TEST_F(VirtualColumnTest, ScrollingBindsTheRowsThatComeIntoView) {
  column_->SetScrollPosY(24 * 5000);
  window_.PaintNow();
  // In the content the point is at 120042, inside row 5001, which spans 120032 to 120052. That row
  // is narrow, as 5001 is divisible by 3, so x has to lie near the right for the label to be hit.
  EXPECT_EQ(TextAt(150, 8 + 24 + 10), "5001");
  ASSERT_NE(strip_->GetRow(5001), nullptr);
  EXPECT_EQ(strip_->GetRowIndex(strip_->GetRow(5001)), 5001);
  EXPECT_EQ(strip_->GetRow(0), nullptr);
  EXPECT_LE(rows_.created, 10);
  // A step of one row binds one row again, not every row.
  const int binds = rows_.binds;
  column_->SetScrollPosY(24 * 5001);
  // Counted before any paint, so the scroll call itself has to do the binding.
  EXPECT_EQ(rows_.binds - binds, 1);
  column_->EndDown();
  window_.PaintNow();
  // At the very end the last row stops 8 pixels above the window's bottom, and 10 more reach its
  // middle.
  EXPECT_EQ(TextAt(150, 200 - 8 - 10), "9999");
}

TEST_F(VirtualColumnTest, FewerRowsLeaveTheSpareOnesHiddenAndUnbound) {
  const int made = rows_.created;
  strip_->SetRowCount(2);
  window_.PaintNow();
  int shown = 0;
  for (int i = 0; i < column_->GetCount(); ++i) shown += column_->GetItemAt(i)->IsVisibleFlag();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(column_->GetCount(), made);
  // Of the nine controls two stay bound, so seven are unbound once each.
  EXPECT_EQ(rows_.unbinds, made - 2);
  EXPECT_EQ(strip_->GetRow(2), nullptr);
  // Two rows need 8 + 20 + 4 + 20 + 8 = 60 pixels, which fit into 200.
  EXPECT_EQ(column_->GetScrollRange().cy, 0);
  strip_->SetRowCount(0);
  EXPECT_EQ(strip_->GetRow(0), nullptr);
  EXPECT_TRUE(strip_->GetRowRect(0).IsEmpty());
  strip_->SetRowCount(3);
  // The rows come back in order, the first one first.
  EXPECT_EQ(strip_->GetRowIndex(column_->GetItemAt(0)), 0);
  EXPECT_EQ(strip_->GetRowIndex(column_->GetItemAt(2)), 2);
  EXPECT_EQ(rows_.created, made);
}

}  // namespace
}  // namespace ui::testing
