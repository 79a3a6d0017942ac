/*
 * Reads the content of a rich edit as a list of text runs and objects and checks what is derived
 * from it: plain text, counts, image positions and hit tests. The tests fill an edit through its
 * selection, where an object takes one character, so the positions expected later follow from the
 * order of the insertions. Display sizes and the drag and undo helpers are checked on their own.
 */
#include "src/utils/rich/rich_edit_elements.h"

#include <gtest/gtest.h>

#include "src/utils/rich/dpi_scale_insert.h"
#include "src/utils/rich/note_font.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

class RichEditElementsTest : public ::testing::Test {
 protected:
  void SetUp() override { UseTestAppConstants(); }
  void Insert(const std::u16string& file, int face_index, const std::u16string& tag = u"") {
    ImageObjectOptions object;
    object.face_index = face_index;
    object.width = 20;
    object.height = 20;
    object.tag = tag;
    // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
    // object.
    ASSERT_TRUE(InsertImageOleObject(&edit_, file, object));
  }
  ui::RichEdit edit_;
};

TEST_F(RichEditElementsTest, RunsAndObjectsComeOutInOrder) {
  edit_.ReplaceSel(u"ab");
  Insert(u"/f/thumbnail_x.png", kFaceIndexPicture);
  edit_.ReplaceSel(u"c\nd");
  std::vector<RichEditElement> elements;
  GetRichEditElements(&edit_, &elements);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].text, u"ab");
  EXPECT_EQ(elements[0].kind, kRichElementText);
  // Text that was never formatted reports both automatic colours, not an empty effects value.
  EXPECT_EQ(elements[0].effects, CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR);
  EXPECT_EQ(elements[1].kind, kRichElementImage);
  EXPECT_EQ(elements[1].image_file, u"/f/thumbnail_x.png");
  // 36 characters are a GUID's 32 digits and four hyphens, without braces.
  EXPECT_EQ(elements[1].guid.size(), 36u);
  // The break takes one character in the edit but comes out as two.
  EXPECT_EQ(elements[2].text, u"c\r\nd");
  // A format change cuts a run.
  edit_.SetSel(3, 4);
  CHARFORMAT2W cf;
  cf.dwMask = CFM_BOLD;
  cf.dwEffects = CFE_BOLD;
  edit_.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  GetRichEditElements(&edit_, &elements);
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[2].text, u"c");
  EXPECT_TRUE(elements[2].effects & CFE_BOLD);
  // The selection reader; an empty selection leaves the output alone.
  edit_.SetSel(1, 3);
  // The range 1 to 3 covers "b" and the object.
  GetRichEditSelectionElements(&edit_, &elements);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].text, u"b");
  edit_.SetSel(2, 2);
  GetRichEditSelectionElements(&edit_, &elements);
  EXPECT_EQ(elements.size(), 2u);
}

TEST_F(RichEditElementsTest, EmptyEditYieldsNothing) {
  // Starts with one element, to show that the reader clears the list even when there is nothing to
  // add.
  std::vector<RichEditElement> elements{RichEditElement()};
  GetRichEditElements(&edit_, &elements);
  EXPECT_TRUE(elements.empty());
  std::vector<ImagePosition> positions;
  GetRichEditImagePositions(&edit_, &positions);
  EXPECT_TRUE(positions.empty());
  std::u16string text;
  GetRichEditPlainText(&edit_, &text);
  EXPECT_EQ(text, u"");
  EXPECT_EQ(FindRichEditImageAtPoint(&edit_, &elements, 1, 1), -1);
  std::u16string range = u"x";
  EXPECT_EQ(GetRichEditTextRange(&edit_, 0, 0, &range), 0);
  EXPECT_EQ(range, u"");
}

TEST_F(RichEditElementsTest, PlainTextShowsEmojiTagsAndCounts) {
  edit_.ReplaceSel(u"a b\nc");
  Insert(u"/e/emoji_24_24_001.png", kFaceIndexEmoji, u"[微笑]");
  Insert(u"/f/p.png", kFaceIndexPicture);
  // An object whose face index is neither emoji nor picture: it gives no text and is left out of
  // the image positions.
  Insert(u"/f/other.png", 7);
  std::u16string text;
  GetRichEditPlainText(&edit_, &text);
  // The emoji is replaced by its tag, and the pictures add nothing.
  EXPECT_EQ(text, u"a b\r\nc[微笑]");
  ui::RichEdit plain;
  plain.ReplaceSel(u"a b\nc");
  EXPECT_EQ(GetRichEditNonBlankLength(&plain), 3);
  // The length counts the blank and the break as one character each, while the count above leaves
  // both out.
  EXPECT_EQ(GetRichEditTextLength(&plain), 5);
  std::vector<ImagePosition> positions;
  GetRichEditImagePositions(&edit_, &positions);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[1].image_file, u"/f/p.png");
  // Five characters of text and the emoji come before the picture, so it sits at 6.
  EXPECT_EQ(positions[1].position, 6);
}

TEST_F(RichEditElementsTest, HitTestFindsTheLastObjectUnderThePoint) {
  Insert(u"/f/a.png", kFaceIndexPicture);
  Insert(u"/f/b.png", kFaceIndexEmoji);
  // Nothing is painted in this test, so the rectangles the hit test reads are set by hand. They
  // overlap from 5 to 10, where the later object wins.
  edit_.GetDocument().ObjectAt(0)->last_rect = ui::UiRect(0, 0, 10, 10);
  edit_.GetDocument().ObjectAt(1)->last_rect = ui::UiRect(5, 5, 15, 15);
  std::vector<RichEditElement> elements;
  EXPECT_EQ(FindRichEditImageAtPoint(&edit_, &elements, 6, 6), 1);
  EXPECT_EQ(elements[1].kind, kFaceIndexEmoji);
  elements.clear();
  // The right edge is outside, as x = 10 misses the first object, while the corner at 0, 0 below
  // is inside.
  EXPECT_EQ(FindRichEditImageAtPoint(&edit_, &elements, 10, 2), -1);
  elements.clear();
  EXPECT_EQ(FindRichEditImageAtPoint(&edit_, &elements, 0, 0), 0);
}

TEST_F(RichEditElementsTest, PictureSizesFollowTheScale) {
  struct Case {
    int w, h, scale;
    ImageDisplaySize want;
  };
  // A side over 128 is brought down to 128 before the scale is applied: 100x50 at 150 percent
  // becomes 150x75, which may exceed 128. Exactly 128 is left alone.
  const Case cases[] = {
      {24, 24, 150, {kFaceIndexEmoji, 36, 36}},       {100, 50, 100, {kFaceIndexPicture, 100, 50}},
      {300, 200, 100, {kFaceIndexPicture, 128, 85}},  {200, 300, 100, {kFaceIndexPicture, 85, 128}},
      {300, 300, 100, {kFaceIndexPicture, 128, 128}}, {100, 50, 150, {kFaceIndexPicture, 150, 75}},
      {128, 50, 100, {kFaceIndexPicture, 128, 50}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeImageDisplaySize(c.w, c.h, c.scale), c.want) << c.w << "x" << c.h;
  }
}

TEST_F(RichEditElementsTest, PasteOnlyCallbackCopiesInsteadOfMoving) {
  InstallPasteOnlyOleCallback(&edit_);
  ASSERT_NE(edit_.GetOleCallback(), nullptr);
  DWORD effect = ui::DROPEFFECT_MOVE;
  EXPECT_EQ(edit_.GetOleCallback()->GetDragDropEffect(true, 0, &effect), ui::S_OK);
  EXPECT_EQ(effect, ui::DROPEFFECT_COPY);
  // E_NOTIMPL declines the decision, which leaves the edit to its own handling of the data.
  EXPECT_EQ(edit_.GetOleCallback()->QueryAcceptData(), ui::E_NOTIMPL);
  int calls = 0;
  edit_.ReplaceSel(u"x");
  UndoRichEditThen([&calls] { ++calls; }, &edit_);
  EXPECT_EQ(edit_.GetTextLength(), 0);
  RedoRichEditThen([&calls] { ++calls; }, &edit_);
  EXPECT_EQ(edit_.GetTextLength(), 1);
  // The callback runs even without an edit, which makes the third call.
  UndoRichEditThen([&calls] { ++calls; }, nullptr);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace zettrapad
