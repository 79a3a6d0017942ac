#include "src/tool/pinyin.h"

#include <utf8cpp/utf8.h>

#include "kit/base/string_util.h"
#include "src/tool/pinyin_table.h"

namespace zettrapad {

namespace {

bool IsTableCharacter(char32_t c) {
  return c >= pinyin_table::kFirstCodePoint && c <= pinyin_table::kLastCodePoint;
}

}  // namespace

std::vector<std::string> GetPinyinReadings(char32_t code_point) {
  if (!IsTableCharacter(code_point)) return {};
  std::string_view text = pinyin_table::ReadingsText(code_point);
  std::vector<std::string> readings;
  size_t start = 0;
  while (true) {
    size_t end = text.find(' ', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    readings.emplace_back(piece.substr(0, piece.find_first_of("0123456789")));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return readings;
}

std::vector<PinyinChar> Utf8ToPinyinChars(std::string_view utf8) {
  if (!utf8::is_valid(utf8.begin(), utf8.end())) return {PinyinChar{}};
  std::vector<PinyinChar> chars;
  for (auto it = utf8.begin(); it != utf8.end();) {
    auto start = it;
    char32_t c = utf8::next(it, utf8.end());
    std::vector<std::string> readings = GetPinyinReadings(c);
    if (!readings.empty()) {
      chars.push_back({true, std::move(readings)});
    } else {
      chars.push_back({false, {std::string(start, it)}});
    }
  }
  return chars;
}

std::vector<std::vector<std::string>> TextToPinyinCharList(std::u16string_view text) {
  std::vector<std::vector<std::string>> list;
  size_t i = 0;
  while (i < text.size()) {
    if (!IsTableCharacter(text[i])) {
      ++i;
      continue;
    }
    size_t run_end = i;
    while (run_end < text.size() && IsTableCharacter(text[run_end])) ++run_end;
    for (PinyinChar& c : Utf8ToPinyinChars(nbase::WideToUtf8(text.substr(i, run_end - i)))) {
      if (c.is_chinese) list.push_back(std::move(c.readings));
    }
    i = run_end;
  }
  return list;
}

}  // namespace zettrapad
