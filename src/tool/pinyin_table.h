// The pinyin readings of U+4E00..U+9FA5, generated at build time from the
// Unihan readings (see pinyin_gen/). Each entry is zero to six readings such as
// "zhong1 zhong4", separated by single spaces; ü is written "u:" and ê "e^".
#pragma once

#include <cstdint>
#include <string_view>

namespace zettrapad::pinyin_table {

inline constexpr char32_t kFirstCodePoint = 0x4E00;
inline constexpr char32_t kLastCodePoint = 0x9FA5;
inline constexpr size_t kCodePointCount = kLastCodePoint - kFirstCodePoint + 1;

// Entry i spans kReadingText[kReadingOffsets[i], kReadingOffsets[i + 1]).
extern const uint32_t kReadingOffsets[kCodePointCount + 1];
extern const char kReadingText[];

// The readings text of |code_point|; empty outside the table's range.
inline std::string_view ReadingsText(char32_t code_point) {
  if (code_point < kFirstCodePoint || code_point > kLastCodePoint) return {};
  size_t i = code_point - kFirstCodePoint;
  return std::string_view(kReadingText + kReadingOffsets[i],
                          kReadingOffsets[i + 1] - kReadingOffsets[i]);
}

}  // namespace zettrapad::pinyin_table
