/*
 * These tests pin the tutorial notes' wording literally, then check that the content JSON built
 * from it reads back as the same lines. The first two look at the plain line lists alone. The last
 * two call UseTestAppConstants first and pass the built content through the readers of
 * content_text.h, so builder and readers are held to one format.
 */
#include "src/utils/tutorial_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/utils/content_text.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

TEST(TutorialNotesTest, NormalNoteLines) {
  std::vector<std::u16string> lines = GetTutorialNormalNoteLines(u"https://www.example.org/");
  ASSERT_EQ(lines.size(), 14u);
  for (const std::u16string& line : lines) {
    EXPECT_TRUE(line.ends_with(u"\r\n")) << nbase::WideToUtf8(line);
    // The numbering skips 11: lines[9] is item 10 and lines[10] is item 12, so up to 10 the index
    // is the number less one, then less two.
    EXPECT_FALSE(line.starts_with(u"11.")) << nbase::WideToUtf8(line);
  }
  EXPECT_EQ(lines[0], u"1.编辑：直接单击\r\n");
  EXPECT_EQ(lines[2], u"3.新建1张便签：点侧边的\"+\"\r\n");
  EXPECT_EQ(lines[4], u"5.切换宽屏 / 经典模式：点顶部\"切换\"图标\r\n");
  EXPECT_EQ(lines[9], u"10.侧边小书签排序：按住上下拖动\r\n");
  EXPECT_EQ(lines[10], u"12.私密便签解锁后再上锁：点\"锁\"图标\r\n");
  // The scheme and the trailing slash are dropped from the address; a bare host, as below, goes in
  // unchanged.
  EXPECT_EQ(lines[13], u"官网：www.example.org\r\n");
  EXPECT_EQ(GetTutorialNormalNoteLines(u"host.example").back(), u"官网：host.example\r\n");
}

TEST(TutorialNotesTest, ItemLinesInOrder) {
  const std::vector<std::u16string>& todo = GetTutorialTodoNoteLines();
  // Asserted, not expected, since indexing a shorter list below would be undefined.
  ASSERT_EQ(todo.size(), 8u);
  EXPECT_EQ(todo.front(), u"编辑：直接单击");
  EXPECT_EQ(todo[1], u"新增：点击某条事项后按Enter键，或点底部的\"+\"");
  EXPECT_EQ(todo.back(), u"更多说明：请看另一张初始普通类便签");
  const std::vector<std::u16string>& axis = GetTutorialTimeAxisNoteLines();
  ASSERT_EQ(axis.size(), 6u);
  EXPECT_EQ(axis.front(), u"时间轴：按时间线，记录过去，规划未来");
  EXPECT_EQ(axis[2], u"编辑：双击进入，可插入 / 粘贴图片");
  EXPECT_EQ(axis.back(), u"更多说明：请看另一张初始普通类便签");
}

TEST(TutorialNotesTest, NormalNoteContent) {
  UseTestAppConstants();
  std::u16string content = MakeTutorialNormalNoteContent(18);
  EXPECT_TRUE(content.starts_with(u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"1."));
  EXPECT_TRUE(content.ends_with(u"\",\"font_size\":18,\"color\":\"#000000\"}]}"))
      << nbase::WideToUtf8(content);
  std::u16string plain;
  ASSERT_TRUE(ContentJsonToPlainText(MakeTutorialNormalNoteContent(16), &plain, true));
  std::u16string expected;
  for (const std::u16string& line : GetTutorialNormalNoteLines(gAppConstants->website_host)) {
    expected += line;
  }
  // Equal with line breaks included, so neither the JSON escaping nor the font size leaks into the
  // text.
  EXPECT_EQ(plain, expected);
  std::vector<std::u16string> lines;
  ASSERT_TRUE(ContentJsonToLines(MakeTutorialNormalNoteContent(16), &lines));
  // The last line's closing \r\n must not add an empty fifteenth line.
  EXPECT_EQ(lines.size(), 14u);
}

TEST(TutorialNotesTest, ItemContent) {
  UseTestAppConstants();
  for (const std::u16string& line : GetTutorialTodoNoteLines()) {
    std::u16string content = MakeTutorialItemContent(line);
    std::u16string text;
    ASSERT_TRUE(GetContentText(content, &text));
    EXPECT_EQ(text, line);
    // Unlike the normal note's content, an item's carries no font size.
    EXPECT_EQ(content.find(u"font_size"), std::u16string::npos);
  }
  // A quote in the text has to be escaped, or it would end the JSON string early.
  EXPECT_EQ(MakeTutorialItemContent(u"a\"b"),
            u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"a\\\"b\"}]}");
}

}  // namespace
}  // namespace zettrapad
