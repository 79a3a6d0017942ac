// A combined note window of 2,000 notes on the headless desktop: only the
// tabs in view are made, scrolling shows the later ones with their names,
// and a note whose tab is out of view is shown and selected as one in view.
#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/core/scrollable_box.h"
#include "src/gui/base/controls/dclick_controls.h"
#include "src/gui/base/note_tabs.h"
#include "tests/src/gui/note/combined_tabs_fixture.h"

namespace zettrapad::test {
namespace {

constexpr int kNotes = 2000;

std::u16string Id(int i) { return u"n" + nbase::Utf8ToWide(std::to_string(i)); }

class NoteTabStripTest : public CombinedTabsTest {
 protected:
  void SetUp() override {
    CombinedTabsTest::SetUp();
    DataDB::WholeWriteScope scope(Db());
    for (int i = 0; i < kNotes; ++i) notes_.push_back(StoreNote(Id(i), i));
    ASSERT_TRUE(scope.Commit());
  }
  NoteForm* Open() { return OpenCombined(notes_); }
  // The tab's whole name, from its tip, when its label shows the start of it
  // that the tab holds.
  static std::u16string NameOf(NoteForm* form, ui::Control* tab) {
    auto* label = dynamic_cast<ui::Label*>(
        form->FindSubControlByName(dynamic_cast<ui::Box*>(tab), u"label_name"));
    if (!label) return u"(none)";
    const std::u16string name = tab->GetToolTipText();
    return label->GetText() == GetTabNameFor(name, Config().tab_char_nums)
               ? name
               : u"(label " + label->GetText() + u")";
  }
  // The made tab at |y| of the left column, in the window.
  static ui::DClickOptionBox* LeftTabAt(NoteForm* form, int y) {
    const ui::UiRect column = form->TabColumn(true)->GetPos();
    ui::Control* hit = form->FindControl(ui::UiPoint{column.right - 20, y});
    for (; hit; hit = hit->GetParent()) {
      if (auto* tab = dynamic_cast<ui::DClickOptionBox*>(hit)) return tab;
    }
    return nullptr;
  }

  std::vector<NoteIdInfoExType> notes_;
};

TEST_F(NoteTabStripTest, OnlyTheTabsInViewAreMadeAndScrollingShowsTheOthers) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::ScrollableBox* column = form->TabColumn(true);
  EXPECT_EQ(form->TabStrip(true)->GetRowCount(), kNotes);
  EXPECT_EQ(form->TabStrip(false)->GetRowCount(), kNotes);
  EXPECT_LT(column->GetCount(), 40);
  EXPECT_LT(form->TabColumn(false)->GetCount(), 40);
  const ui::UiRect first = form->TabStrip(true)->GetRowRect(0);
  ui::DClickOptionBox* top = LeftTabAt(form, (first.top + first.bottom) / 2);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(NameOf(form, top), u"title n0");
  EXPECT_TRUE(top->IsSelected());
  EXPECT_EQ(Shown(form), u"n0");

  // Down to the 1,500th tab: it is made with its name and unselected width.
  const ui::UiRect far = form->TabStrip(true)->GetRowRect(1500);
  column->SetScrollPosY(far.top - column->GetPos().top);
  form->PaintNow();
  ui::DClickOptionBox* tab = LeftTabAt(form, column->GetPos().top + far.GetHeight() / 2);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(NameOf(form, tab), u"title n1500");
  EXPECT_EQ(tab->GetToolTipText(), u"title n1500");
  EXPECT_FALSE(tab->IsSelected());
  EXPECT_EQ(tab->GetFixedWidth(), 70);
  EXPECT_LT(column->GetCount(), 40);

  // A press selects it as one at the top does; the right column follows.
  const ui::UiRect rc = tab->GetPos();
  const ui::UiPoint at{(rc.left + rc.right) / 2, column->GetPos().top + rc.GetHeight() / 2};
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  RunUi();
  EXPECT_EQ(Shown(form), u"n1500");
  EXPECT_TRUE(tab->IsSelected());
  EXPECT_EQ(tab->GetFixedWidth(), 80);
  // A picture of the scrolled column to look at.
  WriteScreenshot(form, "note_window_tabs_scrolled.png");
  // The right column, hidden, shows its first tabs: they let go too.
  EXPECT_EQ(form->FindNoteTab(false, notes_[1500]), nullptr);
  auto* right = dynamic_cast<ui::DClickOptionBox*>(form->FindNoteTab(false, notes_[0]));
  ASSERT_NE(right, nullptr);
  EXPECT_FALSE(right->IsSelected());
  EXPECT_EQ(right->GetFixedWidth(), 70);

  // Back at the top the first tab is no longer the selected one.
  column->SetScrollPosY(0);
  form->PaintNow();
  top = LeftTabAt(form, (first.top + first.bottom) / 2);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(NameOf(form, top), u"title n0");
  EXPECT_FALSE(top->IsSelected());
  EXPECT_EQ(top->GetFixedWidth(), 70);
}

TEST_F(NoteTabStripTest, ANoteWhoseTabIsOutOfViewIsShownWhenSelected) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->FindNoteTab(true, notes_[1999]), nullptr);
  ASSERT_TRUE(form->SelectNote(notes_[1999]));
  RunUi();
  form->PaintNow();
  EXPECT_EQ(Shown(form), u"n1999");
  // The first tabs let go although the selected one is not made.
  for (bool left : {true, false}) {
    auto* first = dynamic_cast<ui::DClickOptionBox*>(form->FindNoteTab(left, notes_[0]));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(first->GetFixedWidth(), 70);
  }
  form->ScrollTabIntoView(notes_[1999]);
  auto* tab = dynamic_cast<ui::DClickOptionBox*>(form->FindNoteTab(true, notes_[1999]));
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->IsSelected());
  EXPECT_EQ(NameOf(form, tab), u"title n1999");
  EXPECT_EQ(tab->GetFixedWidth(), 80);
}

}  // namespace
}  // namespace zettrapad::test
