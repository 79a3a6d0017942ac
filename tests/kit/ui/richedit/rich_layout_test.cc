// The layout kept up to date edit by edit, in blocks of lines, must equal a
// layout of the same document made afresh with every paragraph whole.
#include "kit/ui/richedit/rich_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"

namespace ui::testing {
namespace {

struct RandomEditCase {
  const char* name;
  int block_units;    // of the kept layout; 0: paragraphs whole
  int initial_words;  // words of one paragraph the document starts with
  int steps;
  int stride;  // positions compared between two checked ones
};

const std::u16string kPieces[] = {
    u"ab",
    u"\n",
    u"中文字",
    u"\v",
    u"long words wrap here ",
    u"",
    u"Averyveryverylongwordthatcannotfitononeline ",
    u"x",
    u" ",
};

std::u16string Words(std::mt19937* rng, int count) {
  const std::u16string words[] = {u"note ",  u"text ",     u"便签内容", u"with ",     u"Latin，",
                                  u"mixed ", u"混排文字 ", u"a ",       u"reminder ", u"x"};
  std::u16string text;
  for (int i = 0; i < count; ++i) text += words[(*rng)() % 10];
  return text;
}

void ExpectSameLayout(RichLayout& kept, RichLayout& fresh, int length, int stride,
                      const std::string& where) {
  ASSERT_EQ(kept.GetParagraphCountForTesting(), fresh.GetParagraphCountForTesting()) << where;
  ASSERT_EQ(kept.GetHeight(), fresh.GetHeight()) << where;
  ASSERT_EQ(kept.GetNaturalWidth(), fresh.GetNaturalWidth()) << where;
  for (int cp = 0; cp <= length; cp += stride) {
    ASSERT_EQ(kept.GetCaretRect(cp), fresh.GetCaretRect(cp)) << where << " cp " << cp;
    ASSERT_EQ(kept.LineStart(cp), fresh.LineStart(cp)) << where << " cp " << cp;
    ASSERT_EQ(kept.LineEnd(cp), fresh.LineEnd(cp)) << where << " cp " << cp;
  }
  for (int y = 0; y < fresh.GetHeight(); y += 7) {
    for (int x : {0, 37, 119}) {
      ASSERT_EQ(kept.HitTest(UiPoint{x, y}), fresh.HitTest(UiPoint{x, y}))
          << where << " at " << x << "," << y;
    }
  }
}

class IncrementalLayoutTest : public ::testing::TestWithParam<RandomEditCase> {};

TEST_P(IncrementalLayoutTest, MatchesAFreshWholeLayout) {
  const RandomEditCase& c = GetParam();
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % n); };
    RichEdit edit;
    edit.GetRichLayout().SetWrapWidth(120);
    edit.GetRichLayout().SetBlockUnitsForTesting(c.block_units);
    if (c.initial_words > 0) edit.ReplaceSel(Words(&rng, c.initial_words));
    for (int step = 0; step < c.steps; ++step) {
      RichDocument& doc = edit.GetDocument();
      int len = doc.GetTextLength();
      switch (pick(6)) {
        case 0:
          doc.SetSel(pick(len + 1), pick(len + 1));
          break;
        case 1:
        case 5:
          // Typing: a piece at a caret somewhere in the text.
          if (pick(2)) doc.SetSel(pick(len + 1), -1);
          edit.ReplaceSel(kPieces[pick(std::size(kPieces))]);
          break;
        case 2: {
          CHARFORMAT2W cf;
          cf.dwMask = CFM_SIZE | CFM_BOLD;
          cf.yHeight = 150 + pick(4) * 60;
          cf.dwEffects = pick(2) ? CFE_BOLD : 0;
          edit.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
          break;
        }
        case 3: {
          PARAFORMAT2 pf;
          pf.dwMask = PFM_STARTINDENT | PFM_OFFSET;
          pf.dxStartIndent = pick(3) * 150;
          pf.dxOffset = (pick(3) - 1) * 150;
          edit.SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
          break;
        }
        case 4:
          pick(2) ? edit.Undo() : edit.Redo();
          break;
      }
      // Asking between edits lays out some blocks, which the next edit then
      // reuses, and leaves others waiting.
      switch (pick(4)) {
        case 0:
          edit.GetRichLayout().GetCaretRect(pick(doc.GetTextLength() + 1));
          break;
        case 1:
          edit.GetRichLayout().HitTest(UiPoint{pick(120), pick(400)});
          break;
        case 2:
          edit.GetRichLayout().LayOutPending(pick(300));
          break;
      }
      if (step % 3 != 2 && step + 1 != c.steps) continue;
      RichLayout fresh(&doc);
      fresh.SetWrapWidth(120);
      fresh.SetBlockUnitsForTesting(0);
      ExpectSameLayout(
          edit.GetRichLayout(), fresh, doc.GetTextLength(), c.stride,
          std::string(c.name) + " seed " + std::to_string(seed) + " step " + std::to_string(step));
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IncrementalLayoutTest,
                         ::testing::Values(RandomEditCase{"whole_paragraphs", 0, 0, 60, 3},
                                           RandomEditCase{"small_blocks", 40, 0, 90, 3},
                                           RandomEditCase{"long_paragraph", 256, 500, 45, 11}),
                         [](const ::testing::TestParamInfo<RandomEditCase>& info) {
                           return info.param.name;
                         });

// A keystroke in a long paragraph lays out the lines around it again, not
// the whole paragraph, wherever in the paragraph it lands.
TEST(RichLayoutBlocksTest, AKeystrokeInALongParagraphLaysOutOnlyLinesAroundIt) {
  RichEdit edit;
  RichLayout& layout = edit.GetRichLayout();
  layout.SetWrapWidth(300);
  std::mt19937 rng(7);
  edit.ReplaceSel(Words(&rng, 4000));
  const int length = edit.GetDocument().GetTextLength();
  ASSERT_GT(length, 15000);
  layout.GetHeight();
  for (int at : {0, 1, 511, 512, 9000, length / 2, length - 1, length}) {
    int64_t before = layout.GetLaidOutUnitsForTesting();
    edit.GetDocument().SetSel(at, at);
    edit.ReplaceSel(u"z");
    layout.GetCaretRect(at);
    EXPECT_LT(layout.GetLaidOutUnitsForTesting() - before, 4096) << "at " << at;
    EXPECT_EQ(layout.GetParagraphCountForTesting(), 1);
  }
}

// A measure at another width is kept between asks; whatever changes the text
// or its look must give the answer a fresh layout gives, and the layout's own
// width must keep it.
TEST(RichLayoutMeasureTest, KeptMeasureFollowsEveryChangeButTheOwnWidth) {
  RichEdit edit;
  RichLayout& layout = edit.GetRichLayout();
  layout.SetWrapWidth(300);
  edit.ReplaceSel(u"long words wrap here when the width is narrow enough");
  char16_t password = 0;
  const struct {
    const char* name;
    bool keeps;  // the measure stays what it was
    std::function<void()> change;
  } steps[] = {
      {"nothing", true, [] {}},
      {"own width", true, [&layout] { layout.SetWrapWidth(80); }},
      {"text", false,
       [&edit] { edit.ReplaceSel(u" and more words that take another line or two"); }},
      {"format", false,
       [&edit] {
         CHARFORMAT2W cf;
         cf.dwMask = CFM_SIZE;
         cf.yHeight = 420;
         edit.GetDocument().SetSel(0, -1);
         edit.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
       }},
      {"password", false, [&] { layout.SetPasswordChar(password = u'W'); }},
      {"undo", false, [&edit] { edit.Undo(); }},
  };
  for (const auto& step : steps) {
    const UiSize before = layout.MeasureAt(120);
    step.change();
    RichLayout fresh(&edit.GetDocument());
    fresh.SetWrapWidth(120);
    fresh.SetPasswordChar(password);
    const UiSize expected{fresh.GetNaturalWidth(), fresh.GetHeight()};
    EXPECT_EQ(layout.MeasureAt(120), expected) << step.name;
    if (step.keeps) {
      EXPECT_EQ(expected, before) << step.name;
    }
    if (!step.keeps) {
      EXPECT_NE(expected, before) << step.name;
    }
  }
}

// A layout of a document like one measured before takes its measure without
// laying out; one that differs in anything its lines depend on measures
// afresh, even where a measure under a key missing that difference is kept.
TEST(RichLayoutMeasureTest, SizeIsKeptForTheSameContentOnly) {
  const std::u16string text = u"kept measures of list rows that wrap 中文字 over lines";
  auto base = [&text](RichEdit& edit) {
    edit.GetRichLayout().SetWrapWidth(140);
    edit.ReplaceSel(text);
    RichImageObject picture;
    picture.width = picture.height = 20;
    edit.GetDocument().InsertObject(picture, 5);
  };
  auto char_size = [](RichEdit& edit, LONG height) {
    CHARFORMAT2W cf;
    cf.dwMask = CFM_SIZE;
    cf.yHeight = height;
    edit.GetDocument().SetSel(0, -1);
    edit.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  };
  const struct {
    const char* name;
    std::function<void(RichEdit&)> change;  // from the base document; none: the same
  } cases[] = {
      {"same", nullptr},
      {"text", [](RichEdit& e) { e.ReplaceSel(u" and a tail long enough for one more line"); }},
      {"size", [&](RichEdit& e) { char_size(e, 400); }},
      {"indent",
       [](RichEdit& e) {
         PARAFORMAT2 pf;
         pf.dwMask = PFM_STARTINDENT;
         pf.dxStartIndent = 900;
         e.GetDocument().SetSel(0, 0);
         e.GetDocument().SetParaFormat(pf);
       }},
      {"object size",
       [](RichEdit& e) {
         RichImageObject* picture = e.GetDocument().ObjectAt(5);
         picture->width = picture->height = 60;
       }},
      {"password", [](RichEdit& e) { e.GetRichLayout().SetPasswordChar(u'W'); }},
      {"fallback face", [](RichEdit& e) { e.GetRichLayout().SetFallbackFace(u"Monospace"); }},
      {"width", [](RichEdit& e) { e.GetRichLayout().SetWrapWidth(90); }},
  };
  RichEdit first;
  base(first);
  const UiSize kept = first.GetRichLayout().GetSize();
  for (const auto& c : cases) {
    RichEdit edit;
    base(edit);
    if (c.change) c.change(edit);
    RichLayout& layout = edit.GetRichLayout();
    const int64_t laid = layout.GetLaidOutUnitsForTesting();
    const UiSize size = layout.GetSize();
    if (!c.change) {
      EXPECT_EQ(laid, layout.GetLaidOutUnitsForTesting()) << "laid out again";
    }
    // Its own lines, laid out.
    const UiSize expected{layout.GetNaturalWidth(), layout.GetHeight()};
    EXPECT_EQ(size, expected) << c.name;
    if (c.change) {
      EXPECT_NE(size, kept) << c.name;
    }
    EXPECT_EQ(layout.MeasureAt(layout.GetWrapWidth()), expected) << c.name;
  }
}

}  // namespace
}  // namespace ui::testing
