// A window repaints and presents only what a change touches: a key typed into
// an edit presents the edit and the counter it changes, not the window, and after every kind of
// change (text that widens a label and moves what follows it, a control hidden and shown, a row
// added and removed, a colour) what the screen shows is what a whole repaint of the window shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/kit_test_env.h"
#include "tests/kit/ui/pixel_compare.h"

namespace ui::testing {
namespace {

class PartialPaintTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    auto* root = new VBox;
    root->SetBkColor(u"#FFF4F4F4");
    root->SetAttribute(u"padding", u"6,6,6,6");
    edit_ = new RichEdit;
    edit_->SetFixedHeight(80, false);
    edit_->SetText(u"typed here");
    root->Add(edit_);
    // The counter below the edit follows its length, as the note windows' does.
    edit_->AttachTextChange([this](EventArgs*) {
      counter_->SetText(std::u16string(edit_->GetText().size() % 7 + 1, u'8'));
      return true;
    });
    bar_ = new HBox;
    bar_->SetFixedHeight(24, false);
    counter_ = new Label;
    counter_->SetFixedWidth(DUI_LENGTH_AUTO, true, false);
    counter_->SetBkColor(u"#FFDDEEFF");
    counter_->SetText(u"1");
    bar_->Add(counter_);
    after_ = new Control;
    after_->SetFixedWidth(40, true, false);
    after_->SetBkColor(u"#FF3070C0");
    bar_->Add(after_);
    root->Add(bar_);
    band_ = new Control;
    band_->SetFixedHeight(20, false);
    band_->SetBkColor(u"#FFCC0000");
    root->Add(band_);
    rows_ = new VBox;
    rows_->SetFixedHeight(DUI_LENGTH_AUTO, false);
    root->Add(rows_);
    tail_ = new Control;
    tail_->SetFixedHeight(20, false);
    tail_->SetBkColor(u"#FF0000FF");
    root->Add(tail_);
    window_.Create(100, nullptr, u"t", WS_POPUP, 0, false, UiRect(0, 0, 320, 300));
    window_.AttachDialog(root);
    window_.ShowWindow();
    loop_.RunUntilIdle();
  }
  void TearDown() override {
    window_.Close();
    KitTest::TearDown();
  }

  // What the screen shows against a whole repaint of the window.
  double MismatchWithWholeRepaint() {
    cairo_surface_t* shown = backend_->GetPresentedSurface(window_.GetHWND());
    cairo_surface_t* copy = cairo_surface_create_similar_image(
        shown, CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(shown),
        cairo_image_surface_get_height(shown));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, shown, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    window_.Invalidate(window_.GetClientRect());
    window_.PaintNow();
    const double mismatch =
        MismatchRatio(copy, backend_->GetPresentedSurface(window_.GetHWND()), 0);
    cairo_surface_destroy(copy);
    return mismatch;
  }

  Window window_;
  HBox* bar_ = nullptr;
  Label* counter_ = nullptr;
  Control* after_ = nullptr;
  Control* band_ = nullptr;
  VBox* rows_ = nullptr;
  Control* tail_ = nullptr;
  RichEdit* edit_ = nullptr;
};

TEST_F(PartialPaintTest, AKeyPresentsWhatItChangedAndTheScreenMatchesAWholeRepaint) {
  window_.SetFocus(edit_);
  loop_.RunUntilIdle();
  const int presents = backend_->GetPresentCount(window_.GetHWND());
  backend_->ImeCommit(window_.GetHWND(), u"A");
  loop_.RunUntilIdle();
  ASSERT_GT(backend_->GetPresentCount(window_.GetHWND()), presents);
  // The edit and the counter that grew, and what it moved: not the controls
  // below them.
  const UiRect presented = backend_->GetLastPresentedRect(window_.GetHWND());
  const UiRect changed = edit_->GetPos().Union(bar_->GetPos());
  EXPECT_FALSE(presented.IsEmpty());
  EXPECT_TRUE(changed.Union(presented) == changed)
      << "presented " << presented.left << "," << presented.top << "," << presented.right << ","
      << presented.bottom;
  EXPECT_EQ(MismatchWithWholeRepaint(), 0.0);
}

TEST_F(PartialPaintTest, EveryKindOfChangeLeavesTheScreenAsAWholeRepaintPaintsIt) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a wider label moves what follows it", [&] { counter_->SetText(u"1234567890"); }},
      {"a narrower label", [&] { counter_->SetText(u"12"); }},
      {"a control hidden", [&] { band_->SetVisible(false); }},
      {"a control shown again", [&] { band_->SetVisible(true); }},
      {"a row added",
       [&] {
         auto* row = new Control;
         row->SetFixedHeight(14, false);
         row->SetBkColor(u"#FF00AA00");
         rows_->Add(row);
       }},
      {"a row removed", [&] { rows_->RemoveAt(0); }},
      {"a colour", [&] { tail_->SetBkColor(u"#FFFFAA00"); }},
      {"a fixed width", [&] { after_->SetFixedWidth(90, true, false); }},
  };
  for (const Change& change : changes) {
    change.apply();
    loop_.RunUntilIdle();
    EXPECT_EQ(MismatchWithWholeRepaint(), 0.0) << change.name;
  }
}

}  // namespace
}  // namespace ui::testing
