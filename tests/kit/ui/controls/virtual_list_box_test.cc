/*
 * Tests a list that shows a long range of rows with a few reused elements, filled by a data
 * provider. The first fixture uses plain labels that carry their row number, so the text at a
 * window point tells which row is shown. The derived fixture swaps in selectable elements through
 * the virtual Provider() and logs element and list events in one vector, so their order can be
 * checked too. After scrolling, a test paints before it reads what is shown.
 */
#include "kit/ui/controls/virtual_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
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
    // Provider() is virtual, and gtest calls SetUp after the whole fixture is constructed, so a
    // derived fixture's provider is the one used here.
    list_->SetDataProvider(Provider());
    auto* root = new VBox;
    root->Add(list_);
    window_.CreateWith(root, 200, 100);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  virtual VirtualListInterface* Provider() { return &rows_; }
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
  // 2000000 pixels of rows less the 100 in view.
  EXPECT_EQ(list_->GetScrollRange().cy, 100000 * 20 - 100);
  EXPECT_EQ(TextAt(5), "0");
  EXPECT_EQ(TextAt(45), "2");

  list_->EnsureVisible(50000);
  window_.PaintNow();
  // The row is brought in at the bottom edge: five rows fit, so row 50000 is the last of those
  // starting at 49996, and y 95 falls on it.
  EXPECT_EQ(list_->GetTopIndex(), 49996);
  EXPECT_EQ(TextAt(95), "50000");
  EXPECT_EQ(rows_.created, 7);

  list_->EndDown();
  window_.PaintNow();
  EXPECT_EQ(TextAt(95), "99999");
  EXPECT_EQ(list_->GetElementIndex(window_.FindControl(UiPoint{10, 95})), 99999);
}

TEST_F(VirtualListBoxTest, AShorterListKeepsFewerRowsAfterARefresh) {
  // The list is told about a changed count by Refresh. Three rows take 60 of the 100 pixels, so
  // nothing scrolls and y 65 finds no label.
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

// Rows that are list elements, logging their select events by the row they
// showed then.
class SelectableRows : public VirtualListInterface {
 public:
  explicit SelectableRows(std::vector<std::string>* log) : log_(log) {}
  Control* CreateElement() override {
    auto* row = new ListContainerElement;
    row->AttachSelect([this, row](EventArgs*) {
      // The index is read when the event comes, not when the element is created, because the same
      // element stands for different rows over time.
      log_->push_back("+" + std::to_string(row->GetIndex()));
      return true;
    });
    row->AttachUnSelect([this, row](EventArgs*) {
      log_->push_back("-" + std::to_string(row->GetIndex()));
      return true;
    });
    return row;
  }
  void FillElement(Control*, int) override {}
  int GetElementCount() override { return 50; }

 private:
  std::vector<std::string>* log_;
};

// Fifty 20-pixel rows in a 100-pixel box.
class VirtualListSelectionTest : public VirtualListBoxTest {
 protected:
  void SetUp() override {
    VirtualListBoxTest::SetUp();
    list_->AttachSelect([this](EventArgs* args) {
      // wParam is the newly selected row and lParam the one before, -1 if there was none.
      log_.push_back("list " + std::to_string(args->wParam) + " " +
                     std::to_string(static_cast<int>(args->lParam)));
      return true;
    });
  }
  VirtualListInterface* Provider() override { return &selectable_; }
  // Null when the row has no element at the moment, as after scrolling away.
  auto* Shown(int index) { return dynamic_cast<ListContainerElement*>(list_->GetElementOf(index)); }
  // The rows whose elements are marked selected.
  std::vector<int> Marked() {
    std::vector<int> marked;
    for (Control* c : list_->items()) {
      auto* e = dynamic_cast<ListContainerElement*>(c);
      if (e && e->IsSelected()) marked.push_back(list_->GetElementIndex(e));
    }
    return marked;
  }

  std::vector<std::string> log_;
  SelectableRows selectable_{&log_};
};

TEST_F(VirtualListSelectionTest, TheSelectedRowKeepsItsMarkWhileElementsAreReused) {
  backend_->Click(window_.GetHWND(), 50, 30);
  EXPECT_EQ(list_->GetCurSel(), 1);
  // With no row selected before, there is no unselect entry; the element reports first, then the
  // list.
  EXPECT_EQ(log_, (std::vector<std::string>{"+1", "list 1 -1"}));
  ASSERT_TRUE(Shown(1) && Shown(1)->IsSelected());

  // Scrolled away, the element of row 1 shows another row, unmarked; back in
  // view, row 1 is marked again, with no events.
  log_.clear();
  list_->SetScrollPosY(400);
  window_.PaintNow();
  EXPECT_EQ(Shown(1), nullptr);
  EXPECT_TRUE(Marked().empty());
  list_->SetScrollPosY(0);
  window_.PaintNow();
  EXPECT_EQ(Marked(), std::vector<int>{1});
  EXPECT_TRUE(log_.empty());

  // Selecting a row out of view scrolls to it; its element raises the event.
  list_->SelectItem(30, false, true);
  window_.PaintNow();
  // Here "-1" is row 1 being unselected, not the number -1. The list's entry names row 30 as new
  // and row 1 as old.
  EXPECT_EQ(log_, (std::vector<std::string>{"-1", "+30", "list 30 1"}));
  EXPECT_EQ(Marked(), std::vector<int>{30});
  EXPECT_FALSE(list_->SelectItem(50, false, false)) << "past the end";
  // The refused call still clears the selection: row 30 is no longer current.
  EXPECT_EQ(list_->GetCurSel(), -1);
  list_->SelectItem(3, false, false);
  list_->Refresh();
  EXPECT_EQ(list_->GetCurSel(), -1) << "new data: no row selected";
  window_.PaintNow();
  EXPECT_TRUE(Marked().empty());
}

TEST_F(VirtualListSelectionTest, KeysMoveTheSelectionOverEveryRow) {
  list_->SelectItem(0, true, false);
  struct Case {
    int vk;
    int expected;
  };
  // Each key starts from the row the key before it left, so the order matters. The second VK_UP
  // and the VK_DOWN after VK_END check that the selection stops at the ends, and VK_END must reach
  // row 49 although only rows near the top have elements.
  const Case cases[] = {{VK_DOWN, 1}, {VK_UP, 0},    {VK_UP, 0},
                        {VK_END, 49}, {VK_DOWN, 49}, {VK_HOME, 0}};
  for (const Case& c : cases) {
    backend_->KeyPress(window_.GetHWND(), c.vk);
    // The paint brings the elements up to date with the scrolled position before Marked() reads
    // them.
    window_.PaintNow();
    EXPECT_EQ(list_->GetCurSel(), c.expected) << "key " << c.vk;
    EXPECT_EQ(Marked(), std::vector<int>{c.expected}) << "key " << c.vk;
  }
}

}  // namespace
}  // namespace ui::testing
