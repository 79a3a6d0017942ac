/*
 * Checks a rich text document in two ways. Short tests with fixed text pin single rules for
 * selection, formats, search, undo and objects. A long random test then applies the same operation
 * to the document and to a plain model, RefDocument for content and RefHistory for undo, and
 * ExpectSame compares the two after every step. In a random step the model's state is copied
 * before the change, and the history takes that copy through Record and the new selection through
 * After, in that order.
 */
#include "kit/ui/richedit/rich_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ui {
namespace {

// dwMask names the fields a later call is to apply, so the defaults for height, colour and face do
// no harm while their bits are left out.
CHARFORMAT2W Format(DWORD mask, DWORD effects, LONG height = 0, COLORREF color = 0,
                    const std::u16string& face = u"") {
  CHARFORMAT2W cf;
  cf.dwMask = mask;
  cf.dwEffects = effects;
  cf.yHeight = height;
  cf.crTextColor = color;
  // Stops at 31 characters because szFaceName has 32 places and the last is for the terminator.
  for (size_t i = 0; i < face.size() && i < 31; ++i) cf.szFaceName[i] = face[i];
  return cf;
}

TEST(RichDocumentTest, SelectionFollowsTheMessageRules) {
  struct Case {
    LONG first, end;
    CHARRANGE start;
    CHARRANGE want;
  };
  // The text has 5 characters. A negative first collapses to the old cpMax, so {1, 3} becomes {3,
  // 3}. A negative end after a valid first means the end of the text, so 2, -5 gives {2, 5}.
  const Case cases[] = {
      {0, -1, {1, 1}, {0, 5}},  // everything
      {-1, 0, {1, 3}, {3, 3}},  // removes the selection, caret at its end
      {2, 99, {0, 0}, {2, 5}},  // past the end
      {4, 1, {0, 0}, {1, 4}},   // backwards
      {2, -5, {0, 0}, {2, 5}},  // negative end
      {9, 9, {0, 0}, {5, 5}},
  };
  for (const Case& c : cases) {
    RichDocument doc;
    doc.SetText(u"hello");
    // Sets a known selection first, since the result for a negative first depends on the selection
    // before it.
    doc.SetSel(c.start.cpMin, c.start.cpMax);
    doc.SetSel(c.first, c.end);
    EXPECT_EQ(doc.GetSel(), c.want) << c.first << "," << c.end;
  }
}

TEST(RichDocumentTest, ReplaceSelMakesParagraphsAndKeepsSoftBreaks) {
  RichDocument doc;
  doc.ReplaceSel(u"a\nb\r\nc\vd\re", true);
  EXPECT_EQ(doc.GetText(), u"a\rb\rc\vd\re");
  // The line feed and the CR LF pair each became one mark, so a, b, c, d, e, three marks and the
  // soft break make 9. GTL_USECRLF counts two for each mark, 9 + 3 = 12, and still one for the
  // soft break.
  EXPECT_EQ(doc.GetTextLengthEx(GTL_DEFAULT), 9);
  EXPECT_EQ(doc.GetTextLengthEx(GTL_USECRLF), 12);
  EXPECT_EQ(doc.GetSel(), (CHARRANGE{9, 9}));
}

TEST(RichDocumentTest, FormatOfAnEmptySelectionAppliesToWhatIsTypedNext) {
  RichDocument doc;
  doc.ReplaceSel(u"ab", true);
  // The selection is empty at 2, so no character changes and the format waits for the next
  // insertion. Both letters of "cd" then take it, while "b" at 1 stays as it was.
  doc.SetCharFormat(SCF_SELECTION, Format(CFM_BOLD | CFM_SIZE, CFE_BOLD, 480));
  doc.ReplaceSel(u"cd", true);
  EXPECT_FALSE(doc.FormatAt(1).effects & CFE_BOLD);
  EXPECT_TRUE(doc.FormatAt(2).effects & CFE_BOLD);
  EXPECT_EQ(doc.FormatAt(3).height, 480);
  // Moving the caret forgets the pending format.
  doc.SetSel(1, 1);
  doc.SetCharFormat(SCF_SELECTION, Format(CFM_ITALIC, CFE_ITALIC));
  // The new "e" takes its format from the character before it, "d", which is not italic.
  doc.SetSel(4, 4);
  doc.ReplaceSel(u"e", true);
  EXPECT_FALSE(doc.FormatAt(4).effects & CFE_ITALIC);
}

// After the first two letters are made bold and red, bold and colour differ within 0 to 4 and
// their mask bits are cleared. Italic and size are the same throughout, so their bits stay set.
TEST(RichDocumentTest, SelectionFormatLeavesOutWhatDiffers) {
  RichDocument doc;
  doc.ReplaceSel(u"abcd", true);
  doc.SetSel(0, 2);
  doc.SetCharFormat(SCF_SELECTION, Format(CFM_BOLD | CFM_COLOR, CFE_BOLD, 0, RGB(255, 0, 0)));
  doc.SetSel(0, 4);
  CHARFORMAT2W cf;
  doc.GetSelectionCharFormat(&cf);
  EXPECT_FALSE(cf.dwMask & CFM_BOLD);
  EXPECT_FALSE(cf.dwMask & CFM_COLOR);
  EXPECT_TRUE(cf.dwMask & CFM_ITALIC);
  EXPECT_TRUE(cf.dwMask & CFM_SIZE);
  doc.SetSel(0, 2);
  doc.GetSelectionCharFormat(&cf);
  EXPECT_TRUE(cf.dwMask & CFM_BOLD);
  // Setting a colour with CFM_COLOR in the mask and no CFE_AUTOCOLOR in the effects turns the
  // automatic colour off, so only the bold bit is left of the two.
  EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), CFE_BOLD);
  EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
}

TEST(RichDocumentTest, DefaultFormatIsForNewTextOnly) {
  RichDocument doc;
  doc.ReplaceSel(u"a", true);
  doc.SetCharFormat(SCF_DEFAULT, Format(CFM_SIZE | CFM_FACE, 0, 315, 0, u"宋体"));
  EXPECT_EQ(doc.FormatAt(0).height, 200);
  // The text has to be emptied first: in a document with text, an insertion copies the format of a
  // neighbour and would not show the new default.
  doc.SetText(u"");
  doc.ReplaceSel(u"b", true);
  EXPECT_EQ(doc.FormatAt(0).height, 315);
  EXPECT_EQ(doc.FormatAt(0).face, u"宋体");
}

TEST(RichDocumentTest, ChangingTheDefaultMovesTextThatHasIt) {
  RichDocument doc;
  doc.ReplaceSel(u"ab", true);
  doc.SetSel(1, 2);
  doc.SetCharFormat(SCF_SELECTION, Format(CFM_SIZE, 0, 300));
  // Unlike SCF_DEFAULT in the test above, this call also reaches existing text. "a" still has the
  // default size and goes to 270, while "b" was given 300 of its own and keeps it.
  doc.ChangeDefaultCharFormat(Format(CFM_SIZE | CFM_FACE, 0, 270, 0, u"黑体"));
  EXPECT_EQ(doc.FormatAt(0).height, 270);
  EXPECT_EQ(doc.FormatAt(0).face, u"黑体");
  EXPECT_EQ(doc.FormatAt(1).height, 300);
  EXPECT_EQ(doc.GetDefaultCharFormat().height, 270);
}

TEST(RichDocumentTest, SetTextStartsWithPlainParagraphs) {
  RichDocument doc;
  doc.ReplaceSel(u"a\rb", true);
  doc.SetSel(0, -1);
  PARAFORMAT2 pf;
  pf.dwMask = PFM_STARTINDENT;
  pf.dxStartIndent = 300;
  doc.SetParaFormat(pf);
  // The new text must not take over the indent of the paragraphs it replaces. It is stored as x,
  // mark, y, so position 2 is in the second paragraph.
  doc.SetText(u"x\ny");
  EXPECT_EQ(doc.ParaFormatAt(0).start_indent, 0);
  EXPECT_EQ(doc.ParaFormatAt(2).start_indent, 0);
  EXPECT_FALSE(doc.CanUndo());
}

TEST(RichDocumentTest, DraggedRangesCopyOrMoveAsOneStep) {
  struct Case {
    CHARRANGE range;
    int at;
    bool move;
    std::u16string want;
    CHARRANGE sel;
  };
  // The target position counts in the text before the change. Moving 0 to 2 to position 4 first
  // gives "abcdab"; taking out the original shifts the copy back by 2, so it ends selected at 2 to
  // 4.
  const Case cases[] = {
      {{0, 2}, 4, false, u"abcdab", {4, 6}},
      {{0, 2}, 4, true, u"cdab", {2, 4}},
      {{2, 4}, 0, true, u"cdab", {0, 2}},
      {{2, 4}, 1, false, u"acdbcd", {1, 3}},
  };
  for (const Case& c : cases) {
    RichDocument doc;
    doc.SetText(u"abcd");
    ASSERT_TRUE(doc.CopyOrMoveRange(c.range, c.at, c.move));
    EXPECT_EQ(doc.GetText(), c.want);
    EXPECT_EQ(doc.GetSel(), c.sel);
    // A move inserts and removes, yet one Undo must bring back "abcd" and leave nothing more to
    // undo, as SetText itself records nothing.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.GetText(), u"abcd");
    EXPECT_FALSE(doc.CanUndo());
  }
  RichDocument doc;
  doc.SetText(u"abcd");
  // Position 1 lies inside the range 0 to 2, and the second call has an empty range. Both are
  // refused.
  EXPECT_FALSE(doc.CopyOrMoveRange({0, 2}, 1, true));
  EXPECT_FALSE(doc.CopyOrMoveRange({1, 1}, 3, true));
}

TEST(RichDocumentTest, ParagraphFormatCoversTouchedParagraphsAndSplitsInherit) {
  RichDocument doc;
  doc.ReplaceSel(u"one\rtwo\rthree", true);
  // The marks are at 3 and 7, so the range starts inside "one" and ends inside "two". Both
  // paragraphs get the format whole, and "three", which holds position 9, does not.
  doc.SetSel(1, 5);  // "one" and "two"
  PARAFORMAT2 pf;
  pf.dwMask = PFM_STARTINDENT | PFM_OFFSET;
  pf.dxStartIndent = 450;
  pf.dxOffset = -450;
  doc.SetParaFormat(pf);
  EXPECT_EQ(doc.ParaFormatAt(0).start_indent, 450);
  EXPECT_EQ(doc.ParaFormatAt(5).offset, -450);
  EXPECT_EQ(doc.ParaFormatAt(9).start_indent, 0);
  doc.SetSel(1, 1);
  // The new mark lands at 1 and leaves "o" and "ne". Both halves must carry the indent of the
  // paragraph they came from.
  doc.ReplaceSel(u"\r", true);  // splits "one"
  EXPECT_EQ(doc.ParaFormatAt(0).start_indent, 450);
  EXPECT_EQ(doc.ParaFormatAt(2).start_indent, 450);
  // A selection ending just after a mark leaves the next paragraph alone.
  RichDocument doc2;
  doc2.ReplaceSel(u"a\rb", true);
  doc2.SetSel(0, 2);
  doc2.SetParaFormat(pf);
  EXPECT_EQ(doc2.ParaFormatAt(0).start_indent, 450);
  EXPECT_EQ(doc2.ParaFormatAt(2).start_indent, 0);
}

TEST(RichDocumentTest, FindText) {
  RichDocument doc;
  doc.SetText(u"Hello world, hello WORLD");
  struct Case {
    WPARAM flags;
    CHARRANGE range;
    std::u16string what;
    LONG want;
  };
  // The text is 24 long, with "hello" at 0 and 13 and "world" at 6 and 19. A range end of -1 means
  // the end of the text. Without FR_DOWN the search runs backwards from 24 and meets the later
  // "WORLD" first.
  const Case cases[] = {
      {FR_DOWN, {0, -1}, u"hello", 0},
      {FR_DOWN, {1, -1}, u"hello", 13},
      {FR_DOWN | FR_MATCHCASE, {0, -1}, u"hello", 13},
      {FR_DOWN, {0, 11}, u"world", 6},
      {FR_DOWN, {0, 10}, u"world", -1},  // the match must end inside the range
      {FR_DOWN | FR_WHOLEWORD, {0, -1}, u"wor", -1},
      {0, {24, 0}, u"world", 19},
      {FR_DOWN, {0, -1}, u"", -1},
      {FR_DOWN, {0, -1}, u"absent", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.FindText(c.flags, c.range, c.what), c.want) << c.flags << " " << c.range.cpMin;
  }
}

TEST(RichDocumentTest, TypingGroupsUntilStoppedOrMoved) {
  RichDocument doc;
  doc.TypeText(u"a");
  doc.TypeText(u"b");
  doc.StopGroupTyping();
  doc.TypeText(u"c");
  doc.TypeText(u"d");
  // Moving the caret ends the group, so "ab", "cd" and "x" are three undo steps.
  doc.SetSel(0, 0);
  doc.TypeText(u"x");
  EXPECT_EQ(doc.GetText(), u"xabcd");
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.GetText(), u"abcd");
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.GetText(), u"ab");
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.GetText(), u"");
  EXPECT_FALSE(doc.CanUndo());
  ASSERT_TRUE(doc.Redo());
  // Two of the three undone steps come back, "ab" and then "cd", and the caret returns to where
  // typing "cd" had left it.
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(doc.GetText(), u"abcd");
  EXPECT_EQ(doc.GetSel(), (CHARRANGE{4, 4}));
  // Backspaces merge with each other, not with typing.
  doc.DeleteBackward();
  doc.DeleteBackward();
  EXPECT_EQ(doc.GetText(), u"ab");
  doc.Undo();
  EXPECT_EQ(doc.GetText(), u"abcd");
  doc.EmptyUndoBuffer();
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.CanRedo());
}

TEST(RichDocumentTest, DeletingRemovesSurrogatePairsWhole) {
  RichDocument doc;
  doc.SetText(u"a\U0001F600b");
  // The emoji takes two UTF-16 units, 1 and 2, so 3 is the caret position just after it. One
  // Backspace has to remove both units.
  doc.SetSel(3, 3);
  doc.DeleteBackward();
  EXPECT_EQ(doc.GetText(), u"ab");
  doc.SetText(u"\U0001F600");
  doc.SetSel(0, 0);
  doc.DeleteForward();
  EXPECT_EQ(doc.GetText(), u"");
}

TEST(RichDocumentTest, ObjectsTakeOnePositionAndComeBackWithUndo) {
  RichDocument doc;
  doc.ReplaceSel(u"ab", true);
  RichImageObject image;
  image.image_file = u"/x/thumbnail_a.png";
  image.face_index = 2;
  doc.SetSel(1, 1);
  ASSERT_NE(doc.InsertObject(image, -1), nullptr);
  EXPECT_EQ(doc.GetTextLength(), 3);
  // With -1 the object goes in at the selection, here between "a" and "b", and the caret ends just
  // after it.
  EXPECT_EQ(doc.GetSel(), (CHARRANGE{2, 2}));
  ASSERT_NE(doc.ObjectAt(1), nullptr);
  EXPECT_EQ(doc.ObjectAt(1)->image_file, u"/x/thumbnail_a.png");
  doc.SetSel(1, 2);
  // One selected object on its own reports only SEL_OBJECT; with letters around it the text and
  // multi-character bits are added.
  EXPECT_EQ(doc.GetSelectionType(), SEL_OBJECT);
  doc.SetSel(0, 3);
  EXPECT_EQ(doc.GetSelectionType(), SEL_TEXT | SEL_MULTICHAR | SEL_OBJECT);
  doc.ReplaceSel(u"", true);
  EXPECT_EQ(doc.GetTextLength(), 0);
  doc.Undo();
  ASSERT_NE(doc.ObjectAt(1), nullptr);
  EXPECT_EQ(doc.ObjectAt(1)->face_index, 2);
  // Object characters in typed text are not objects.
  doc.SetSel(3, 3);
  // The length stays 3, so a plain object character with no object behind it does not get into the
  // text.
  doc.ReplaceSel(u"\uFFFC", true);
  EXPECT_EQ(doc.GetTextLength(), 3);
}

// A reference document: one record per character with its whole format, and
// undo as full snapshots. Slow and plain on purpose.
struct RefChar {
  char16_t c;
  RichCharFormat format;
  RichParaFormat para;  // for marks
  int object;           // object number, 0 for none
  bool operator==(const RefChar&) const = default;
};

// Holds everything an undo step may have to bring back in one copyable value, so a snapshot is a
// plain assignment.
struct RefState {
  std::vector<RefChar> chars;
  // The last paragraph has no closing mark to carry its format, so it is kept here.
  RichParaFormat last_para;
  CHARRANGE sel;
  bool caret_at_start = false;
  // A format that waits for the next insertion. It is dropped as soon as the selection becomes a
  // different range.
  bool has_pending = false;
  RichCharFormat pending;
  RichCharFormat default_format;
};

class RefDocument {
 public:
  RefState s;

  int Len() const { return static_cast<int>(s.chars.size()); }

  void SetSelRaw(int a, int b, bool caret_at_start = false) {
    a = std::clamp(a, 0, Len());
    b = std::clamp(b, 0, Len());
    if (a > b) {
      std::swap(a, b);
      caret_at_start = true;
    }
    // Compares before the new range is stored. Setting the same range again keeps the pending
    // format.
    if (!(s.sel == CHARRANGE{a, b})) s.has_pending = false;
    s.sel = {a, b};
    s.caret_at_start = caret_at_start && a != b;
  }
  void SetSel(LONG a, LONG b) {
    if (a == 0 && b == -1) return SetSelRaw(0, Len());
    // Must come before the clamping below, which would otherwise treat a negative start as an
    // ordinary position.
    if (a < 0) return SetSelRaw(s.sel.cpMax, s.sel.cpMax);
    // The end is settled before the two are compared, or 4, -1 would pass for a backwards
    // selection.
    if (b < 0 || b > Len()) b = Len();
    if (a > Len()) a = Len();
    SetSelRaw(a, b, a > b);
  }
  // The order of the tests is the rule: a pending format wins, then the first selected character,
  // then the one before the caret. At the very start the first character is used, and the default
  // counts only in an empty document.
  RichCharFormat Insertion() const {
    if (s.has_pending) return s.pending;
    if (s.sel.cpMin < s.sel.cpMax) return s.chars[s.sel.cpMin].format;
    if (s.sel.cpMin > 0) return s.chars[s.sel.cpMin - 1].format;
    if (Len() > 0) return s.chars[0].format;
    return s.default_format;
  }
  // A paragraph keeps its format on the mark that closes it, so the search runs forward from the
  // position. With no mark ahead, the position is in the last paragraph.
  RichParaFormat ParaAt(int cp) const {
    for (int i = cp; i < Len(); ++i) {
      if (s.chars[i].c == u'\r') return s.chars[i].para;
    }
    return s.last_para;
  }
  // Reads the format and paragraph at the current selection, so it has to run before Replace moves
  // that selection.
  std::vector<RefChar> MakeText(const std::u16string& text) const {
    std::vector<RefChar> out;
    RichCharFormat f = Insertion();
    RichParaFormat p = ParaAt(s.sel.cpMin);
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t c = text[i];
      // Skips the line feed of a pair, so "x\r\ny" becomes three characters: x, one mark and y. A
      // lone line feed is turned into a mark by the next line.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      if (c == u'\n') c = u'\r';
      out.push_back(RefChar{c, f, c == u'\r' ? p : RichParaFormat(), 0});
    }
    return out;
  }
  // Puts the characters in place of the selection and leaves an empty selection after them. That
  // drops a pending format, unless nothing was inserted or removed at a caret.
  void Replace(std::vector<RefChar> with) {
    s.chars.erase(s.chars.begin() + s.sel.cpMin, s.chars.begin() + s.sel.cpMax);
    s.chars.insert(s.chars.begin() + s.sel.cpMin, with.begin(), with.end());
    int end = s.sel.cpMin + static_cast<int>(with.size());
    SetSelRaw(end, end);
  }
};

// Undo history of the reference: snapshots before each group and the rules
// that decide whether a step opens a group.
class RefHistory {
 public:
  enum Kind { kOther, kTyping, kDeleting };
  // Call before a step that records, with the state before it.
  void Record(const RefState& before, Kind kind) {
    // A step joins the last group only if that group is open, has the same kind and ended where
    // this step starts. Typing "a" leaves the caret at 1 and "b" starts at 1, so they merge; after
    // a move to 0 they would not.
    bool merge = open_ && kind != kOther && kind == last_kind_ && !undo_.empty() &&
                 undo_.back().sel_after == before.sel;
    if (!merge) {
      // A merged step adds no entry: the first snapshot of the group stays and After only moves
      // its end.
      undo_.push_back(Entry{before, before.sel, {}});
      // Keeps the newest 100 groups; the 101st pushes out the oldest.
      if (undo_.size() > 100) undo_.erase(undo_.begin());
    }
    redo_.clear();
    last_kind_ = kind;
    open_ = kind != kOther;
  }
  // Call after the step, with the state after it.
  void After(const RefState& after) { undo_.back().sel_after = after.sel; }
  void Close() { open_ = false; }
  void Clear() {
    undo_.clear();
    redo_.clear();
    open_ = false;
  }
  bool Undo(RefState* state) {
    if (undo_.empty()) return false;
    Entry e = undo_.back();
    undo_.pop_back();
    RefState after = *state;
    // The user may have moved the caret since the step. Redo is to put it where the step left it,
    // so the stored selection replaces the current one.
    after.sel = e.sel_after;
    redo_.push_back(Entry{e.before, e.sel_after, after});
    Restore(state, e.before);
    open_ = false;
    return true;
  }
  bool Redo(RefState* state) {
    if (redo_.empty()) return false;
    Entry e = redo_.back();
    redo_.pop_back();
    undo_.push_back(Entry{e.before, e.sel_after, {}});
    Restore(state, e.after);
    open_ = false;
    return true;
  }
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

 private:
  struct Entry {
    RefState before;
    CHARRANGE sel_after;
    RefState after;  // redo entries only
  };
  // Undo brings back content and selection; the pending format goes, the
  // default format stays what it is now.
  static void Restore(RefState* state, const RefState& snapshot) {
    // Saved first because the assignment that follows overwrites the whole state.
    RichCharFormat default_format = state->default_format;
    *state = snapshot;
    state->default_format = default_format;
    state->has_pending = false;
    state->caret_at_start = false;
  }
  std::vector<Entry> undo_;
  std::vector<Entry> redo_;
  bool open_ = false;
  Kind last_kind_ = kOther;
};

// A failed ASSERT only leaves this function, so the caller has to look for the failure itself. The
// lengths are compared first because the loop indexes both texts by the model's length.
void ExpectSame(const RichDocument& doc, const RefDocument& ref, const RefHistory& history,
                int step) {
  ASSERT_EQ(doc.GetTextLength(), ref.Len()) << "step " << step;
  for (int i = 0; i < ref.Len(); ++i) {
    const RefChar& r = ref.s.chars[i];
    ASSERT_EQ(doc.GetText()[i], r.c) << "step " << step << " at " << i;
    ASSERT_EQ(doc.FormatAt(i), r.format) << "step " << step << " at " << i;
    if (r.object) {
      ASSERT_NE(doc.ObjectAt(i), nullptr) << "step " << step;
      ASSERT_EQ(doc.ObjectAt(i)->face_id, r.object) << "step " << step;
    }
    ASSERT_EQ(doc.ParaFormatAt(i), ref.ParaAt(i)) << "step " << step << " at " << i;
  }
  ASSERT_EQ(doc.ParaFormatAt(ref.Len()), ref.s.last_para) << "step " << step;
  ASSERT_EQ(doc.GetSel(), ref.s.sel) << "step " << step;
  ASSERT_EQ(doc.CanUndo(), history.CanUndo()) << "step " << step;
  ASSERT_EQ(doc.CanRedo(), history.CanRedo()) << "step " << step;
  CHARFORMAT2W cf;
  doc.GetSelectionCharFormat(&cf);
  // At a caret the document reports the format the next insertion would get. For a selection it
  // reports the height and effects of the first character, even where later ones differ.
  RichCharFormat want =
      ref.s.sel.cpMin == ref.s.sel.cpMax ? ref.Insertion() : ref.s.chars[ref.s.sel.cpMin].format;
  ASSERT_EQ(cf.yHeight, want.height) << "step " << step;
  ASSERT_EQ(cf.dwEffects, want.effects) << "step " << step;
}

TEST(RichDocumentTest, RandomOperationsMatchAReferenceModel) {
  const std::u16string pieces[] = {u"a",  u"bc",         u"中文",        u"\n", u"x\r\ny",
                                   u"\v", u"\U0001F600", u"hello world", u"",   u"\r"};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    // Gives 0 to n - 1, so n must be above zero; callers add at least 1 to a length that can be 0.
    auto pick = [&rng](int n) { return static_cast<int>(rng() % n); };
    RichDocument doc;
    RefDocument ref;
    RefHistory history;
    int next_object = 1;
    for (int step = 0; step < 400; ++step) {
      int op = pick(13);
      switch (op) {
        case 0: {
          // Ranges from -1 to one past the end, so the special negative values and the clamping
          // are both reached.
          LONG a = pick(ref.Len() + 3) - 1;
          LONG b = pick(ref.Len() + 3) - 1;
          doc.SetSel(a, b);
          ref.SetSel(a, b);
          break;
        }
        case 1: {
          std::u16string text = pieces[pick(10)];
          RefState before = ref.s;
          std::vector<RefChar> with = ref.MakeText(text);
          // Empty text at a caret changes nothing and makes no undo step, but empty text over a
          // selection deletes it and does.
          bool records = !(with.empty() && ref.s.sel.cpMin == ref.s.sel.cpMax);
          doc.ReplaceSel(text, true);
          ref.Replace(with);
          if (records) {
            history.Record(before, RefHistory::kOther);
            history.After(ref.s);
          }
          break;
        }
        case 2:
        case 3: {
          // Takes only the first three pieces, which are not empty and hold no line break.
          std::u16string text = pieces[pick(3)];
          RefState before = ref.s;
          // Typing over a selection starts a new group, though letters typed after it can still
          // join that group.
          if (ref.s.sel.cpMin != ref.s.sel.cpMax) history.Close();
          std::vector<RefChar> with = ref.MakeText(text);
          RichCharFormat used = ref.Insertion();
          doc.TypeText(text);
          ref.Replace(with);
          // Replace moved the selection and so dropped any pending format; the one just used is
          // put back for the next letter.
          ref.s.has_pending = true;
          ref.s.pending = used;
          history.Record(before, RefHistory::kTyping);
          history.After(ref.s);
          break;
        }
        case 4: {
          bool back = pick(2) == 0;
          RefState before = ref.s;
          int a = ref.s.sel.cpMin, b = ref.s.sel.cpMax;
          if (a != b) {
            history.Close();
          } else if (back) {
            // Backspace at the start does nothing: it returns false, records no step and leaves an
            // open group open.
            if (a == 0) {
              EXPECT_FALSE(doc.DeleteBackward());
              break;
            }
            a = b - 1;
            // A low surrogate with a high one before it is one character, so the range grows by
            // one unit to take both.
            if (a > 0 && ref.s.chars[a].c >= 0xDC00 && ref.s.chars[a].c <= 0xDFFF &&
                ref.s.chars[a - 1].c >= 0xD800 && ref.s.chars[a - 1].c <= 0xDBFF)
              --a;
          } else {
            if (b >= ref.Len()) {
              EXPECT_FALSE(doc.DeleteForward());
              break;
            }
            b = a + 1;
            if (b < ref.Len() && ref.s.chars[a].c >= 0xD800 && ref.s.chars[a].c <= 0xDBFF &&
                ref.s.chars[b].c >= 0xDC00 && ref.s.chars[b].c <= 0xDFFF)
              ++b;
          }
          EXPECT_TRUE(back ? doc.DeleteBackward() : doc.DeleteForward());
          ref.s.chars.erase(ref.s.chars.begin() + a, ref.s.chars.begin() + b);
          // After a forward delete at a caret this sets the same range, so a pending format
          // survives. Backspace and deleting a selection change the range and drop it.
          ref.SetSelRaw(a, a);
          history.Record(before, RefHistory::kDeleting);
          history.After(ref.s);
          break;
        }
        case 5: {
          DWORD masks[] = {CFM_BOLD,  CFM_ITALIC | CFM_UNDERLINE, CFM_SIZE,
                           CFM_COLOR, CFM_BACKCOLOR | CFM_LINK,   CFM_FACE | CFM_STRIKEOUT};
          CHARFORMAT2W cf =
              Format(masks[pick(6)], static_cast<DWORD>(rng()) & kRunEffectsMask,
                     100 + pick(5) * 40, RGB(pick(3) * 100, 0, 0), pick(2) ? u"宋体" : u"微软雅黑");
          cf.crBackColor = RGB(0, pick(2) * 200, 0);
          WPARAM scope = pick(5) == 0 ? (pick(2) ? SCF_ALL : SCF_DEFAULT) : SCF_SELECTION;
          RichCharFormat applied;
          auto apply = [&cf](RichCharFormat f) {
            if (cf.dwMask & CFM_FACE) f.face = cf.szFaceName;
            if (cf.dwMask & CFM_SIZE) f.height = cf.yHeight;
            if (cf.dwMask & CFM_COLOR) f.text_color = cf.crTextColor;
            if (cf.dwMask & CFM_BACKCOLOR) f.back_color = cf.crBackColor;
            DWORD bits = cf.dwMask & kRunEffectsMask;
            // Replaces only the effect bits named in the mask and keeps the others.
            f.effects = (f.effects & ~bits) | (cf.dwEffects & bits);
            return f;
          };
          doc.SetCharFormat(scope, cf);
          if (scope == SCF_DEFAULT) {
            ref.s.default_format = apply(ref.s.default_format);
            break;
          }
          int a = scope == SCF_ALL ? 0 : ref.s.sel.cpMin;
          int b = scope == SCF_ALL ? ref.Len() : ref.s.sel.cpMax;
          // Nothing is selected, or the whole text is empty, so the format becomes pending and no
          // undo step is made.
          if (a == b) {
            ref.s.pending = apply(ref.Insertion());
            ref.s.has_pending = true;
            break;
          }
          history.Record(ref.s, RefHistory::kOther);
          for (int i = a; i < b; ++i) ref.s.chars[i].format = apply(ref.s.chars[i].format);
          history.After(ref.s);
          break;
        }
        case 6: {
          PARAFORMAT2 pf;
          pf.dwMask = pick(2) ? PFM_STARTINDENT | PFM_OFFSET : PFM_RIGHTINDENT;
          pf.dxStartIndent = pick(4) * 150;
          pf.dxOffset = -pf.dxStartIndent;
          pf.dxRightIndent = pick(3) * 100;
          auto apply = [&pf](RichParaFormat p) {
            if (pf.dwMask & PFM_STARTINDENT) p.start_indent = pf.dxStartIndent;
            if (pf.dwMask & PFM_RIGHTINDENT) p.right_indent = pf.dxRightIndent;
            if (pf.dwMask & PFM_OFFSET) p.offset = pf.dxOffset;
            return p;
          };
          RefState before = ref.s;
          int a = ref.s.sel.cpMin;
          // Last position that counts as touched. For a selection ending just after a mark this is
          // the mark itself, so the next paragraph stays out.
          int last = ref.s.sel.cpMax > a ? ref.s.sel.cpMax - 1 : a;
          int start = a;
          while (start > 0 && ref.s.chars[start - 1].c != u'\r') --start;
          // Stays true when no mark at or after the last touched position is found, which means
          // the selection reaches the final paragraph.
          bool reached_end = true;
          bool any = false;
          for (int i = start; i < ref.Len(); ++i) {
            any = true;
            if (ref.s.chars[i].c == u'\r') {
              ref.s.chars[i].para = apply(ref.s.chars[i].para);
              if (i >= last) {
                reached_end = false;
                break;
              }
            }
          }
          RichParaFormat old_last = ref.s.last_para;
          if (reached_end) ref.s.last_para = apply(ref.s.last_para);
          doc.SetParaFormat(pf);
          // With the caret in an empty final paragraph the loop sees no character, so a step is
          // recorded only if the format really changed.
          if (any || !(old_last == ref.s.last_para)) {
            history.Record(before, RefHistory::kOther);
            history.After(ref.s);
          }
          break;
        }
        case 7: {
          RichImageObject image;
          // Numbers start at 1 because 0 stands for no object in the model. The number travels in
          // face_id, which lets ExpectSame tell one object from another.
          image.face_id = next_object++;
          image.face_index = 2;
          RefState before = ref.s;
          std::vector<RefChar> with{
              RefChar{kObjectChar, ref.Insertion(), RichParaFormat(), image.face_id}};
          doc.InsertObject(image, -1);
          ref.Replace(with);
          history.Record(before, RefHistory::kOther);
          history.After(ref.s);
          break;
        }
        case 8:
          EXPECT_EQ(doc.Undo(), history.Undo(&ref.s));
          break;
        case 9:
          EXPECT_EQ(doc.Redo(), history.Redo(&ref.s));
          break;
        case 10:
          doc.StopGroupTyping();
          history.Close();
          break;
        case 12: {
          CHARRANGE range = ref.s.sel;
          int at = pick(ref.Len() + 1);
          bool move = pick(2) == 0;
          bool done = doc.CopyOrMoveRange(range, at, move);
          // A target on either edge of the range is refused too, not only one inside it.
          bool expected = range.cpMin < range.cpMax && (at < range.cpMin || at > range.cpMax);
          EXPECT_EQ(done, expected);
          if (!expected) break;
          RefState before = ref.s;
          std::vector<RefChar> piece(ref.s.chars.begin() + range.cpMin,
                                     ref.s.chars.begin() + range.cpMax);
          int n = range.cpMax - range.cpMin;
          int placed = at;
          ref.s.chars.insert(ref.s.chars.begin() + at, piece.begin(), piece.end());
          if (move) {
            // The copy is already in the text. Put in before the range, it pushed the original up
            // by n: for "abcd", range 2 to 4 and target 0, the text is "cdabcd" and the original
            // now starts at 4.
            int from = at > range.cpMax ? range.cpMin : range.cpMin + n;
            ref.s.chars.erase(ref.s.chars.begin() + from, ref.s.chars.begin() + from + n);
            if (at > range.cpMax) placed = at - n;
          }
          ref.SetSelRaw(placed, placed + n);
          history.Close();
          history.Record(before, RefHistory::kOther);
          history.After(ref.s);
          break;
        }
        case 11:
          // Clears the history in one of ten such steps, so that undo lists have time to grow; the
          // others only move the caret.
          if (pick(10) == 0) {
            doc.EmptyUndoBuffer();
            history.Clear();
          } else {
            LONG p = pick(ref.Len() + 1);
            doc.SetSel(p, p);
            ref.SetSel(p, p);
          }
          break;
      }
      ExpectSame(doc, ref, history, step);
      // Stops at the first difference, as every later step would differ as well, and adds the
      // seed, which ExpectSame does not know.
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "seed " << seed;
        return;
      }
    }
  }
}

}  // namespace
}  // namespace ui
