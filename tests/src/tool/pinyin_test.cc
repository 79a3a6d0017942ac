/*
 * Checks the way from a Chinese character to toneless pinyin. The generated table holds one text
 * per code point, with readings parted by spaces and a tone digit on each; GetPinyinReadings turns
 * that text into a list without the digits, and two functions apply it to whole texts.
 * Utf8ToPinyinChars keeps other characters as their own reading, while TextToPinyinCharList drops
 * them.
 */
#include "src/tool/pinyin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/tool/pinyin_table.h"

namespace zettrapad {
namespace {

using Readings = std::vector<std::string>;

TEST(PinyinTest, GeneratedTableFormat) {
  size_t with_readings = 0;
  for (char32_t c = pinyin_table::kFirstCodePoint; c <= pinyin_table::kLastCodePoint; ++c) {
    std::string_view text = pinyin_table::ReadingsText(c);
    if (!text.empty()) ++with_readings;
    // Spaces part the readings, so their number is the spaces plus one: "zhong1 zhong4" counts 2,
    // while an empty text must count 0.
    size_t count = text.empty() ? 0 : 1;
    for (char ch : text) {
      count += ch == ' ';
      ASSERT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '1' && ch <= '5') || ch == ' ' || ch == ':' ||
                  ch == '^')
          << std::hex << static_cast<uint32_t>(c) << ": " << text;
    }
    ASSERT_LE(count, 6u) << text;
  }
  // Nearly every character of the range has a Mandarin reading.
  EXPECT_GT(with_readings, 20000u);
  // U+4DFF and U+9FA6 are the direct neighbours of 一 (U+4E00) and 龥 (U+9FA5), so a range check
  // that is off by one shows up here.
  EXPECT_TRUE(pinyin_table::ReadingsText(0x4DFF).empty());
  EXPECT_TRUE(pinyin_table::ReadingsText(0x9FA6).empty());
}

struct ReadingCase {
  char32_t code_point;
  std::string_view text_starts_with;
  Readings first_readings;
};

TEST(PinyinTest, KnownReadings) {
  const ReadingCase cases[] = {
      {U'一', "yi1", {"yi"}},
      {U'中', "zhong1 zhong4", {"zhong", "zhong"}},
      {U'国', "guo2", {"guo"}},
      {U'行', "xing2 hang2", {"xing", "hang"}},
      {U'了', "le5 liao3", {"le", "liao"}},
      {U'的', "de5", {"de"}},
      {U'女', "nu:3", {"nu:"}},
      {U'龥', "yu4", {"yu"}},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.code_point));
    EXPECT_TRUE(pinyin_table::ReadingsText(c.code_point).starts_with(c.text_starts_with))
        << pinyin_table::ReadingsText(c.code_point);
    // Only the tone digit is removed and equal results are not merged: "zhong1 zhong4" gives
    // "zhong" twice, in table order.
    Readings readings = GetPinyinReadings(c.code_point);
    ASSERT_GE(readings.size(), c.first_readings.size());
    EXPECT_EQ(Readings(readings.begin(), readings.begin() + c.first_readings.size()),
              c.first_readings);
  }
  EXPECT_TRUE(GetPinyinReadings(U'a').empty());
  EXPECT_TRUE(GetPinyinReadings(0x3400).empty());
  EXPECT_TRUE(GetPinyinReadings(0x20000).empty());
}

TEST(PinyinTest, Utf8ToPinyinChars) {
  std::vector<PinyinChar> chars = Utf8ToPinyinChars("中a国😀");
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_TRUE(chars[0].is_chinese);
  EXPECT_EQ(chars[0].readings.front(), "zhong");
  EXPECT_FALSE(chars[1].is_chinese);
  EXPECT_EQ(chars[1].readings, Readings{"a"});
  EXPECT_TRUE(chars[2].is_chinese);
  EXPECT_FALSE(chars[3].is_chinese);
  EXPECT_EQ(chars[3].readings, Readings{"😀"});

  // Malformed UTF-8 spoils the whole text, not just its bad part: the valid "a" before \xff gets
  // no element of its own. The second text is 中 without its last byte.
  for (std::string_view invalid : {std::string_view("a\xff"), std::string_view("\xe4\xb8")}) {
    chars = Utf8ToPinyinChars(invalid);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_FALSE(chars[0].is_chinese);
    EXPECT_TRUE(chars[0].readings.empty());
  }
  EXPECT_TRUE(Utf8ToPinyinChars("").empty());
}

TEST(PinyinTest, CharListJoinsChineseRuns) {
  std::vector<Readings> list = TextToPinyinCharList(u"中a国 x");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].front(), "zhong");
  EXPECT_EQ(list[1].front(), "guo");
  EXPECT_TRUE(TextToPinyinCharList(u"Tom 😀").empty());
}

}  // namespace
}  // namespace zettrapad
