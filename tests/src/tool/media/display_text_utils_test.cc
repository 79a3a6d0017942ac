/*
 * Checks the small helpers for monitors, window cover, unit conversion, colours, typed text, note
 * keys, versions and the clipboard. Most tests run a table of inputs through one function and name
 * the failing row in the message. The monitor list and one of the cover tests go through a
 * headless backend, and the clipboard test through a fake sink. Both are installed process-wide,
 * so each test removes its own before it ends.
 */
#include "src/tool/media/display_text_utils.h"

#include <gtest/gtest.h>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

TEST(MonitorRectsTest, ListsMonitorsWithAUsableWorkArea) {
  // With no backend installed the list is empty rather than an error.
  ui::Backend::Install(nullptr);
  EXPECT_TRUE(GetMonitorRects().empty());
  auto backend = std::make_unique<ui::HeadlessBackend>();
  ui::MonitorInfo left, right, broken;
  left.rect = {-1920, 0, 0, 1080};
  left.work = {-1920, 0, 0, 1040};
  right.rect = {0, 0, 2560, 1440};
  right.work = {0, 30, 2560, 1440};
  right.primary = true;
  broken.rect = {2560, 0, 3840, 720};
  broken.work = {2560, 0, 2560, 720};  // no width
  // The monitor without width sits between the others, so the result shows that it is dropped and
  // that the given order stays, with the primary monitor last.
  backend->SetMonitors({left, broken, right});
  ui::Backend::Install(std::move(backend));
  EXPECT_EQ(GetMonitorRects(),
            (std::vector<MonitorRects>{{left.rect, left.work}, {right.rect, right.work}}));
  ui::Backend::Install(nullptr);
}

TEST(WindowCoverTest, OnlyCountingWindowsAboveOverlap) {
  // The handles are made-up values that serve as identities; this overload works from the
  // StackedWindow data alone, without a backend.
  const HWND self = reinterpret_cast<HWND>(0x10);
  StackedWindow window;
  window.handle = self;
  window.rect = {100, 100, 300, 300};
  // A StackedWindow counts as covering by default; each case below changes one property to show
  // that it alone rules the window out.
  auto above = [](ui::UiRect rect) {
    StackedWindow w;
    w.handle = reinterpret_cast<HWND>(0x20);
    w.rect = rect;
    return w;
  };
  const ui::UiRect overlapping = {250, 250, 400, 400};
  struct Case {
    // Edges are inclusive: {300, 0, 400, 100} meets the window only at the corner (300, 100) and
    // still covers it. {301, 0, 400, 99} is one pixel off both ways and does not.
    const char* name;
    StackedWindow other;
    bool covered;
  } cases[] = {
      {"overlapping", above(overlapping), true},
      {"touching edge", above({300, 0, 400, 100}), true},
      {"apart", above({301, 0, 400, 99}), false},
      {"hidden",
       [&] {
         auto w = above(overlapping);
         w.visible = false;
         return w;
       }(),
       false},
      {"disabled",
       [&] {
         auto w = above(overlapping);
         w.enabled = false;
         return w;
       }(),
       false},
      {"invalid",
       [&] {
         auto w = above(overlapping);
         w.valid = false;
         return w;
       }(),
       false},
      {"tool window",
       [&] {
         auto w = above(overlapping);
         w.tool_window = true;
         return w;
       }(),
       false},
      {"topmost",
       [&] {
         auto w = above(overlapping);
         w.topmost = true;
         return w;
       }(),
       false},
      {"owned",
       [&] {
         auto w = above(overlapping);
         w.owner = self;
         return w;
       }(),
       false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWindowCoveredByOthers(window, {c.other}), c.covered) << c.name;

  // A topmost window is covered by topmost windows above it.
  window.topmost = true;
  StackedWindow topmost = above(overlapping);
  topmost.topmost = true;
  EXPECT_TRUE(IsWindowCoveredByOthers(window, {topmost}));
  // The first counting window decides; ones that do not count are passed over.
  window.topmost = false;
  // The topmost window is skipped because this window is not topmost, and {0, 0, 10, 10} lies
  // apart, so the true result comes from the third window. A miss does not end the search.
  EXPECT_TRUE(
      IsWindowCoveredByOthers(window, {topmost, above({0, 0, 10, 10}), above(overlapping)}));
  EXPECT_FALSE(IsWindowCoveredByOthers(window, {}));
}

// The least a native window needs: messages get 0 and there is no surface to present.
class NullDelegate : public ui::NativeWindowDelegate {
 public:
  LRESULT OnNativeMessage(UINT, WPARAM, LPARAM) override { return 0; }
  cairo_surface_t* GetSurfaceForPresent() override { return nullptr; }
};

TEST(WindowCoverTest, AsksTheBackendForTheWindowsAbove) {
  ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
  ui::Backend* backend = ui::Backend::Get();
  // The windows keep this address, so they are destroyed at the end while the delegate still
  // exists.
  NullDelegate delegate;
  // Each window is created and shown above the earlier ones, so the order of the calls below sets
  // the stacking.
  auto make = [&](ui::UiRect rect, UINT ex_style) {
    ui::NativeWindowParams params;
    params.rect = rect;
    params.ex_style = ex_style;
    HWND hwnd = backend->CreateNativeWindow(params, &delegate);
    backend->ShowNativeWindow(hwnd, true, false);
    return hwnd;
  };
  HWND note = make({100, 100, 300, 300}, 0);
  EXPECT_FALSE(IsWindowCoveredByOthers(note));
  // Lies wholly inside the note and above it, so the style is the only reason it does not cover.
  HWND tool = make({150, 150, 250, 250}, WS_EX_TOOLWINDOW);
  EXPECT_FALSE(IsWindowCoveredByOthers(note));  // tool windows do not cover
  HWND other = make({250, 250, 400, 400}, 0);
  EXPECT_TRUE(IsWindowCoveredByOthers(note));
  EXPECT_FALSE(IsWindowCoveredByOthers(other));  // nothing above the top window
  backend->ActivateNativeWindow(note);           // raised above the others
  EXPECT_FALSE(IsWindowCoveredByOthers(note));
  EXPECT_FALSE(IsWindowCoveredByOthers(nullptr));
  for (HWND hwnd : {note, tool, other}) backend->DestroyNativeWindow(hwnd);
  ui::Backend::Install(nullptr);
}

TEST(PixelsToTwipsTest, ConvertsAtTheDeviceDpiAndScales) {
  // A twip is 1/1440 inch, so the result is pixels * 1440 / dpi * percent / 100: 12 pixels at 144
  // dpi give 12 * 10 = 120. Results round to the nearest whole number, 18.75 up to 19 and 224.25
  // down to 224.
  struct {
    int percent, dpi, pixels, twips;
  } cases[] = {
      {100, 96, 12, 180},   // 12 px at 96 dpi is 9 pt
      {100, 0, 12, 180},    // an unknown dpi counts as 96
      {150, 96, 12, 270},   //
      {100, 144, 12, 120},  //
      {125, 96, 1, 19},     // 15 twips * 1.25 = 18.75, rounded
      {100, 120, 7, 84},    // 84 exactly
      {115, 96, 13, 224},   // 195 * 1.15 = 224.25
      {100, 96, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PixelsToTwips(c.percent, c.dpi, c.pixels), c.twips)
        << c.percent << " " << c.dpi << " " << c.pixels;
  }
}

TEST(ColorTextTest, ReadsRrggbbAsBgrValues) {
  // Red ends up in the low byte and blue in the high one, so #123456 becomes 0x563412.
  EXPECT_EQ(ParseColorText(u"#FF0000"), 0x0000FFu);
  EXPECT_EQ(ParseColorText(u"#0000ff"), 0xFF0000u);
  EXPECT_EQ(ParseColorText(u"#123456"), 0x563412u);
  // Reading stops after "12", leaving the number 0x12. That is its lowest byte, the blue one,
  // which then moves to the top.
  EXPECT_EQ(ParseColorText(u"#12zz"), 0x120000u);  // digits up to the first other character
  EXPECT_EQ(ParseColorText(u"#"), 0u);
}

TEST(ColorTextTest, SameAndInverse) {
  // Two colours are inverse when each pair of channels adds up to FF, as 12 + ED, 34 + CB and 56 +
  // A9 do. Letter case does not matter, and an empty text is neither the same as nor the inverse
  // of anything, itself included.
  struct {
    const char16_t* a;
    const char16_t* b;
    bool same, inverse;
  } cases[] = {
      {u"#FFFFFF", u"#000000", false, true}, {u"#ffffff", u"#FFFFFF", true, false},
      {u"#123456", u"#EDCBA9", false, true}, {u"#808080", u"#7F7F7F", false, true},
      {u"#808080", u"#808080", true, false}, {u"", u"", false, false},
      {u"#000000", u"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSameColorText(c.a, c.b), c.same)
        << nbase::WideToUtf8(c.a) << nbase::WideToUtf8(c.b);
    EXPECT_EQ(IsInverseColorText(c.a, c.b), c.inverse)
        << nbase::WideToUtf8(c.a) << nbase::WideToUtf8(c.b);
  }
}

TEST(TypedTextTest, HalfWidthAndTrim) {
  // Full-width forms from U+FF01 to U+FF5E map to "!" to "~"; the neighbours U+FF00 and U+FF5F
  // stay. The wide space U+3000 becomes a plain one and is then trimmed at the ends. Trimming also
  // takes U+001D but leaves U+001E and U+001F.
  struct {
    std::u16string input, half, trimmed;
  } cases[] = {
      {u"１２３ＡＢＣａｂｃ", u"123ABCabc", u"123ABCabc"},
      {u"\uFF00\uFF5F\uFF01\uFF5E", u"\uFF00\uFF5F!~", u"\uFF00\uFF5F!~"},
      {u"\tabc\u3000", u"\tabc ", u"abc"},
      {u"\u001Eabc\u001F", u"\u001Eabc\u001F", u"\u001Eabc\u001F"},
      {u" \u001D\r\n ", u" \u001D\r\n ", u""},
      {u"中 文", u"中 文", u"中 文"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToHalfWidth(c.input), c.half) << nbase::WideToUtf8(c.input);
    EXPECT_EQ(NormalizeAndTrim(c.input), c.trimmed) << nbase::WideToUtf8(c.input);
  }
}

TEST(TypedTextTest, MaskMiddle) {
  // The first 3 and last 4 characters stay and the rest become asterisks: 11 characters give 4, 8
  // give 1, and 7 or fewer have nothing to hide. Characters are counted, not bytes, so the
  // nine-character name gets 2.
  struct {
    std::u16string input, masked;
  } cases[] = {
      {u"13812345678", u"138****5678"},
      {u"1234567", u"1234567"},
      {u"12345678", u"123*5678"},
      {u"", u""},
      {u"用户名很长的名字啊", u"用户名**的名字啊"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MaskMiddle(c.input), c.masked) << nbase::WideToUtf8(c.input);
}

TEST(NoteKindKeyTest, SplitsTheFirstKindInTableOrder) {
  // The kind is cut out wherever it stands, and each time it occurs: "remind_noteXremind_note"
  // leaves "X". A key without a known kind gives two empty texts.
  struct {
    std::u16string key, kind, rest;
  } cases[] = {
      {u"todo_note1a2b", u"todo_note", u"1a2b"},
      {u"abc_normal_note", u"normal_note", u"abc_"},
      {u"remind_noteXremind_note", u"remind_note", u"X"},
      {u"timeline_note", u"timeline_note", u""},
      // Tried in order: the normal kind wins over an earlier to-do name.
      {u"todo_note-normal_note", u"normal_note", u"todo_note-"},
      {u"other", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitNoteKindKey(c.key), std::make_pair(c.kind, c.rest)) << nbase::WideToUtf8(c.key);
  }
}

TEST(VersionTextTest, ComparesDottedParts) {
  // Parts compare as numbers, so 1.10 is above 1.9, and missing ones count as 0, so 1.2 equals
  // 1.2.0. An empty part is skipped, not read as 0: "8..1" equals "8.1". Surrounding blanks are
  // ignored.
  struct {
    const char16_t* a;
    const char16_t* b;
    int result;
  } cases[] = {
      {u"1.2", u"1.2.0", 0},      {u"1.10", u"1.9", 1},    {u"2.0", u"10.0", -1},
      {u" 8.0.5\t", u"8.0.5", 0}, {u"8..1", u"8.1", 0},    {u"", u"", 0},
      {u"", u"0.1", -1},          {u"8.0.6", u"8.0.5", 1}, {u"1.2.3.4", u"1.2.3", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareVersionTexts(c.a, c.b), c.result)
        << nbase::WideToUtf8(c.a) << " vs " << nbase::WideToUtf8(c.b);
  }
}

// The two flags let the clearing and the storing fail separately, and a refused call leaves text
// untouched, so the test can see how far an attempt got.
class FakeClipboard : public ClipboardTextSink {
 public:
  bool Clear() override {
    if (!reachable) return false;
    text.clear();
    return true;
  }
  bool SetText(const std::u16string& t) override {
    if (!accepts) return false;
    text = t;
    return true;
  }
  bool reachable = true;
  bool accepts = true;
  std::u16string text = u"old";
};

TEST(ClipboardTextTest, PutsTextOnTheClipboard) {
  FakeClipboard clipboard;
  // No sink is installed yet, so the call has to report failure.
  EXPECT_FALSE(SetClipboardText(u"no sink"));
  SetClipboardTextSink(&clipboard);
  EXPECT_TRUE(SetClipboardText(u"便签"));
  EXPECT_EQ(clipboard.text, u"便签");
  EXPECT_FALSE(SetClipboardText(u""));  // empties, then refuses the empty text
  EXPECT_EQ(clipboard.text, u"");
  clipboard.accepts = false;
  EXPECT_FALSE(SetClipboardText(u"refused"));
  // When the clearing fails the attempt ends there, so the old text survives.
  clipboard.reachable = false;
  clipboard.text = u"kept";
  EXPECT_FALSE(SetClipboardText(u"unreachable"));
  EXPECT_EQ(clipboard.text, u"kept");
  // The sink is a local object, so the global pointer to it must be dropped before the test
  // returns.
  SetClipboardTextSink(nullptr);
}

}  // namespace
}  // namespace zettrapad
