/*
 * Takes content from one editor to another through an in-memory clipboard. A source editor is
 * filled from content JSON, a selection is set, and a copy or cut writes that selection to the
 * clipboard. The paste functions then read it back and insert it through a RichEditPasteTarget
 * wrapped around a second editor. The fixture's image folder serves both sides, so pictures named
 * in the JSON can be resolved on the way out and on the way in.
 */
#include "src/utils/clipboard/rich_edit_clipboard.h"

#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/tool/md5_digest.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

class RichEditClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    testing_util::UseTestEmojiFolder();
    const std::string png = testing_util::MakePng(300, 200, 60);
    // The picture is filed under the MD5 of its own bytes. The styled round trip compares the file
    // path too, so the paste has to arrive at this same name.
    picture_ = Md5LowerHex(png) + ".png";
    folder_.Write(picture_, png);
  }
  RichEditPasteTarget::Options Options() const {
    RichEditPasteTarget::Options options;
    options.font = font_;
    options.image_folder = folder_.wide_path();
    return options;
  }
  std::u16string StyledContent(ui::RichEdit* edit) {
    std::u16string json;
    RichEditToStyledContentJson(edit, StyledContentOptions(), &json);
    return json;
  }

  testing_util::TempImageFolder folder_;
  std::string picture_;
  NoteFontSetting font_{u"宋体", u"14"};
  platform::MemoryClipboard clipboard_;
};

TEST_F(RichEditClipboardTest, StyledCopyPastesBackIntoANoteUnchanged) {
  // Mixes a red bold run ending in a line break, a picture, and an underlined run with a
  // background. The result is compared as a string, so member order and number forms must also be
  // those the writer produces.
  const std::u16string content = nbase::Utf8ToWide(
      R"({"version":"101","content":[{"type":0,"text":"红字\n","font_size":20,"color":"#FF0000",)"
      R"("bold":1},{"type":1,"filepath":")" +
      picture_ +
      R"("},{"type":0,"text":"plain",)"
      R"("font_size":18,"color":"#000000","background_color":"#00FF00","underline":1}]})");
  ui::RichEdit source;
  StyledContentJsonToRichEdit(&source, content, false, false, u"#000000", 96, 100, font_,
                              folder_.wide_path(), nullptr);
  // Copying works on the selection, so everything is selected first.
  source.SetSelAll();
  ASSERT_TRUE(CopyRichEditSelectionWithStyles(clipboard_, &source, 96, 100));
  EXPECT_EQ(clipboard_.content().formats.size(), 6u);  // the five own ones and "text/html"
  EXPECT_NE(clipboard_.content().text.find("红字"), std::string::npos);

  ui::RichEdit target;
  RichEditPasteTarget paste_target(&target, Options());
  const PastedImageIntake intake(folder_.wide_path());
  // The elements exist for the callback, which does the inserting. The limit of 10000 is far above
  // the text's length, so it plays no part here.
  ASSERT_TRUE(ReadClipboardElementsWithStyles(clipboard_, intake, [&](const auto& elements) {
    return InsertPastedNoteContent(elements, paste_target, {}, 10000, LimitCheckContext{});
  }));
  EXPECT_EQ(nbase::WideToUtf8(StyledContent(&target)), nbase::WideToUtf8(content));
  EXPECT_EQ(folder_.CountFiles(), 2);  // the picture is found again, not stored twice
}

TEST_F(RichEditClipboardTest, CutRemovesTheSelectionAndPlainPasteKeepsTexts) {
  ui::RichEdit source;
  ContentJsonToRichEdit(&source, uR"({"content":[{"type":0,"text":"abcdef"}]})", 96, 100, font_,
                        folder_.wide_path(), nullptr);
  // The range is half-open: 1 to 4 covers "bcd" and leaves "aef".
  source.SetSel(1, 4);
  ASSERT_TRUE(CutRichEditSelection(clipboard_, &source));
  EXPECT_EQ(nbase::WideToUtf8(source.GetText()), "aef");
  EXPECT_EQ(clipboard_.content().text, "bcd");

  ui::RichEdit item;
  RichEditPasteTarget target(&item, Options());
  std::vector<std::string> messages;
  auto on_message = [&](const std::u16string& text) {
    messages.push_back(nbase::WideToUtf8(text));
  };
  const PastedImageIntake intake(folder_.wide_path());
  ASSERT_TRUE(PasteClipboardIntoRichEdit(clipboard_, intake, target, on_message));
  EXPECT_EQ(nbase::WideToUtf8(item.GetText()), "bcd");
  // 1998 characters plus the three on the clipboard make 2001, so the same paste that worked on
  // the empty item is now refused and the length stays as it was.
  item.SetText(std::u16string(1998, u'x'));
  EXPECT_FALSE(PasteClipboardIntoRichEdit(clipboard_, intake, target, on_message));
  EXPECT_EQ(item.GetTextLength(), 1998);
  EXPECT_EQ(messages,
            std::vector<std::string>{"待办事项中的内容不能超过2000字符，粘贴的内容未插入"});
}

TEST_F(RichEditClipboardTest, ARefusedClipboardFailsTheCopyAndTheCutKeepsTheSelection) {
  ui::RichEdit source;
  ContentJsonToRichEdit(&source, uR"({"content":[{"type":0,"text":"abcdef"}]})", 96, 100, font_,
                        folder_.wide_path(), nullptr);
  // Set after the source is filled and before either call, so both the copy and the cut meet a
  // failing write.
  clipboard_.set_refuse_writes(true);
  source.SetSel(1, 4);
  EXPECT_FALSE(CopyRichEditSelection(clipboard_, &source));
  // The cut may remove text only once the clipboard has taken it. Otherwise "bcd" would be lost
  // from both places.
  EXPECT_FALSE(CutRichEditSelection(clipboard_, &source));
  EXPECT_EQ(nbase::WideToUtf8(source.GetText()), "abcdef");
}

}  // namespace
}  // namespace zettrapad
