// A long text just opened is laid out only as far as it is looked at: the
// lines below take an estimated height and are laid out later in slices. The
// lines shown wherever the text is scrolled to, before or after the slices,
// are those of a whole layout of the same text.
#include <gtest/gtest.h>

#include <string>

#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_layout.h"

namespace ui::testing {
namespace {

std::u16string LongText() {
  const std::u16string words[] = {u"note ",     u"text ",  u"便签内容",     u"with ",
                                  u"Latin，",   u"mixed ", u"混排文字 ",    u"a ",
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

TEST(LazyLayoutTest, AnOpenedTextShowsTheLinesOfAWholeLayoutWhereverItIsScrolled) {
  RichEdit edit;
  RichLayout& lazy = edit.GetRichLayout();
  lazy.SetWrapWidth(120);
  edit.ReplaceSel(LongText());
  const int length = edit.GetDocument().GetTextLength();
  RichLayout whole(&edit.GetDocument());
  whole.SetWrapWidth(120);
  const int height = whole.GetHeight();

  // Opening asks for the height: the first lines are laid, the rest waits.
  ASSERT_GT(lazy.GetEstimatedHeight(), 0);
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

}  // namespace
}  // namespace ui::testing
