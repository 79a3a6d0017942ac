#include "kit/ui/controls/virtual_list_box.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/ui/controls/label.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class Rows : public VirtualListInterface {
 public:
  Control* CreateElement() override {
    ++created;
    return new Label;
  }
  void FillElement(Control* element, int index) override {
    ++fills;
    static_cast<Label*>(element)->SetText(nbase::Utf8ToWide(std::to_string(index)));
  }
  int GetElementCount() override { return count; }
  int count = 100000;
  int created = 0;
  int fills = 0;
};

class VirtualListBoxTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    list_ = new VirtualListBox;
    list_->SetElementHeight(20, false);
    list_->SetDataProvider(&rows_);
    auto* root = new VBox;
    root->Add(list_);
    window_.CreateWith(root, 200, 100);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  // The text of the row control at |y| in window coordinates.
  std::string TextAt(int y) {
    auto* label = dynamic_cast<Label*>(window_.FindControl(UiPoint{10, y}));
    return label ? nbase::WideToUtf8(label->GetText()) : "";
  }

  Rows rows_;
  CodeWindow window_;
  VirtualListBox* list_ = nullptr;
};

TEST_F(VirtualListBoxTest, OnlyTheRowsThatFitExistAndScrollingRefillsThem) {
  EXPECT_EQ(rows_.created, 7) << "five rows fit, two spare";
  EXPECT_EQ(list_->GetScrollRange().cy, 100000 * 20 - 100);
  EXPECT_EQ(TextAt(5), "0");
  EXPECT_EQ(TextAt(45), "2");

  list_->EnsureVisible(50000);
  window_.PaintNow();
  EXPECT_EQ(list_->GetTopIndex(), 49996);
  EXPECT_EQ(TextAt(95), "50000");
  EXPECT_EQ(rows_.created, 7);

  list_->EndDown();
  window_.PaintNow();
  EXPECT_EQ(TextAt(95), "99999");
  EXPECT_EQ(list_->GetElementIndex(window_.FindControl(UiPoint{10, 95})), 99999);
}

TEST_F(VirtualListBoxTest, AShorterListKeepsFewerRowsAfterARefresh) {
  rows_.count = 3;
  list_->Refresh();
  window_.PaintNow();
  EXPECT_EQ(list_->GetCount(), 3);
  EXPECT_EQ(list_->GetScrollRange().cy, 0);
  EXPECT_EQ(TextAt(45), "2");
  EXPECT_EQ(TextAt(65), "");
  rows_.count = 0;
  list_->Refresh();
  window_.PaintNow();
  EXPECT_EQ(list_->GetCount(), 0);
}

}  // namespace
}  // namespace ui::testing
