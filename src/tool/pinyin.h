// Pinyin readings of Chinese characters (U+4E00..U+9FA5), without tone digits.
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zettrapad {

// One character of a converted UTF-8 text.
struct PinyinChar {
  bool is_chinese = false;  // the character lies in U+4E00..U+9FA5
  // Its readings; for any other character, the character's own UTF-8 bytes.
  std::vector<std::string> readings;
};

// The readings of |code_point| in table order with tone digits cut off, tone
// duplicates kept ("zhong1 zhong4" gives zhong, zhong). A character without
// readings gives one empty reading; anything outside the range, none.
std::vector<std::string> GetPinyinReadings(char32_t code_point);

// One PinyinChar per character. Text with an invalid UTF-8 sequence gives a single
// PinyinChar that is not Chinese and has no readings.
std::vector<PinyinChar> Utf8ToPinyinChars(std::string_view utf8);

// The readings of each Chinese character of |text| in order; other characters
// are skipped, so separate Chinese runs follow one another directly.
std::vector<std::vector<std::string>> TextToPinyinCharList(std::u16string_view text);

}  // namespace zettrapad
