// A long text just opened is laid out only as far as it is looked at: the
// lines below take an estimated height and are laid out later in slices. The
// lines shown wherever the text is scrolled to, before or after the slices,
// are those of a whole layout of the same text. In a window, a text opened
// with its caret at its end is painted from the lines in view, the slices
// follow the paint, and what is in view stays where it is as they land.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_layout.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

std::u16string LongText() {
  const std::u16string words[] = {u"note ",     u"text ",  u"便签内容",       u"with ",
                                  u"Latin，",   u"mixed ", u"混排文字 ",      u"a ",
                                  u"reminder ", u"x",      u"longerwordhere "};
  std::u16string text;
  unsigned state = 3;
  for (int paragraph = 0; paragraph < 400; ++paragraph) {
    state = state * 1103515245u + 12345u;
    const int count = 1 + static_cast<int>((state >> 8) % (paragraph % 50 == 7 ? 400 : 30));
    for (int i = 0; i < count; ++i) {
      state = state * 1103515245u + 12345u;
      text += words[(state >> 8) % std::size(words)];
    }
    text += u"\n";
  }
  return text;
}

// The lines at |y| (a row of hit tests) and the caret there.
void ExpectSameLinesAt(RichLayout& lazy, RichLayout& whole, int y, const std::string& where) {
  for (int x : {0, 40, 115}) {
    const int cp = whole.HitTest(UiPoint{x, y});
    ASSERT_EQ(lazy.HitTest(UiPoint{x, y}), cp) << where << " at " << x << "," << y;
    ASSERT_EQ(lazy.GetCaretRect(cp), whole.GetCaretRect(cp)) << where << " cp " << cp;
    ASSERT_EQ(lazy.LineStart(cp), whole.LineStart(cp)) << where << " cp " << cp;
  }
}

// Fills |edit| with LongText, a picture of |picture_height| pixels (none
// when 0) after every tenth paragraph, each alone on its line or inline,
// and |title| first.
void FillLongText(RichEdit* edit, int picture_height, const std::u16string& title = u"") {
  const std::u16string text = title + LongText();
  RichImageObject picture;
  picture.image_file = u"/nowhere/thumbnail_p.png";
  picture.face_index = 2;
  picture.width = 90;
  picture.height = picture_height;
  size_t from = 0;
  for (int paragraph = 0; from < text.size(); ++paragraph) {
    const size_t end = text.find(u'\n', from) + 1;
    edit->ReplaceSel(text.substr(from, end - from));
    from = end;
    if (picture_height > 0 && paragraph % 10 == 3) {
      if (paragraph % 20 == 3) edit->ReplaceSel(u"see ");
      edit->InsertObject(picture);
      edit->ReplaceSel(u"\n");
    }
  }
}

struct OpenedText {
  const char* name;
  int picture_height;
  // A first paragraph of one line: the first lines laid fill none.
  const char16_t* title;
};

class LazyLayoutTest : public ::testing::TestWithParam<OpenedText> {};

TEST_P(LazyLayoutTest, AnOpenedTextShowsTheLinesOfAWholeLayoutWhereverItIsScrolled) {
  RichEdit edit;
  RichLayout& lazy = edit.GetRichLayout();
  lazy.SetWrapWidth(120);
  FillLongText(&edit, GetParam().picture_height, GetParam().title);
  const int length = edit.GetDocument().GetTextLength();
  RichLayout whole(&edit.GetDocument());
  whole.SetWrapWidth(120);
  const int height = whole.GetHeight();

  // Opening asks for the height: the first lines are laid, the rest waits
  // with an estimate near the real height (pictures at their own), so the
  // scroll bar does not jump as the slices land.
  const int estimate = lazy.GetEstimatedHeight();
  EXPECT_LT(std::abs(estimate - height), height / 8) << estimate << " for " << height;
  EXPECT_LT(lazy.GetLaidOutUnitsForTesting(), length / 10);
  EXPECT_TRUE(lazy.HasPendingLayout());

  // Scrolled far down at once, then up, then on down in steps.
  for (int y : {height * 3 / 4, height / 5, height / 2}) {
    ExpectSameLinesAt(lazy, whole, y, "jump");
    if (HasFatalFailure()) return;
  }
  for (int y = 0; y < height; y += height / 37) {
    ExpectSameLinesAt(lazy, whole, y, "scroll");
    if (HasFatalFailure()) return;
    lazy.LayOutPending(2048);  // slices between the scroll steps
  }
  while (lazy.HasPendingLayout()) lazy.LayOutPending(4096);
  EXPECT_EQ(lazy.GetEstimatedHeight(), height);
  EXPECT_EQ(lazy.GetHeight(), height);
  EXPECT_EQ(lazy.GetNaturalWidth(), whole.GetNaturalWidth());
}

INSTANTIATE_TEST_SUITE_P(Texts, LazyLayoutTest,
                         ::testing::Values(OpenedText{"Text", 0, u""},
                                           OpenedText{"WithPictures", 160, u""},
                                           OpenedText{"AfterATitle", 0, u"便签 title\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

class LazyLayoutWindowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    auto* root = new VBox;
    edit_ = new RichEdit;
    edit_->SetAttribute(u"multiline", u"true");
    edit_->SetAttribute(u"vscrollbar", u"true");
    root->Add(edit_);
    window_.Create(100, nullptr, u"t", WS_POPUP, 0, false, UiRect(0, 0, 160, 300));
    window_.AttachDialog(root);
    FillLongText(edit_, 160);
    // A text just filled leaves its caret at the end.
    ASSERT_EQ(edit_->GetDocument().GetCaret(), edit_->GetDocument().GetTextLength());
  }
  void TearDown() override {
    window_.Close();
    KitTest::TearDown();
  }
  // Runs the loop's turns one at a time until none is left; the number run.
  int RunTurns() {
    int turns = 0;
    while (true) {
      ++turns;
      if (loop_.DoWork() != 0 || turns > 10000) return turns;
    }
  }

  Window window_;
  RichEdit* edit_ = nullptr;
};

TEST_F(LazyLayoutWindowTest, TheFirstPaintLaysOutTheViewAndTheSlicesKeepItInPlace) {
  RichLayout& layout = edit_->GetRichLayout();
  const int length = edit_->GetDocument().GetTextLength();
  const int64_t before = layout.GetLaidOutUnitsForTesting();
  window_.ShowWindow();
  window_.PaintNow();
  // Unfocused, the caret at the end is not asked for.
  EXPECT_LT(layout.GetLaidOutUnitsForTesting() - before, length / 10);
  ASSERT_TRUE(layout.HasPendingLayout());

  // Scrolled into the middle before the slices came: what is at the view's
  // top stays there while they land below it.
  edit_->SetScrollPosY(layout.GetEstimatedHeight() / 2);
  window_.PaintNow();
  const UiRect text = edit_->GetTextRect();
  const UiPoint top_left{text.left + 2, text.top + 2};
  const int scroll = edit_->GetScrollPosY();
  const int shown = edit_->CharFromPos(top_left);
  ASSERT_GT(scroll, 0);
  EXPECT_GT(RunTurns(), 2) << "laid out in slices, not in one turn";
  EXPECT_FALSE(layout.HasPendingLayout());
  EXPECT_EQ(edit_->GetScrollPosY(), scroll);
  EXPECT_EQ(edit_->CharFromPos(top_left), shown);

  RichLayout whole(&edit_->GetDocument());
  whole.SetWrapWidth(layout.GetWrapWidth());
  EXPECT_EQ(layout.GetEstimatedHeight(), whole.GetHeight());
  EXPECT_EQ(edit_->GetScrollRangeY(), whole.GetHeight() - text.GetHeight());
}

}  // namespace
}  // namespace ui::testing
