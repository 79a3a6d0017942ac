// Pinyin tokens of CJK characters and the pinyin readings of a typed query.
//
// A character's tokens are kSyllableMark plus each reading without tone
// ("_zhong") and kInitialMark plus each first letter ("^z"); ü is written "v",
// and also "u" since many people type it so. The marks keep these tokens apart
// from Latin words, which never contain them. Built once per process, at the
// first use, from the program's readings table, then read-only; any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zettrapad::simple_fts {

inline constexpr char kSyllableMark = '_';
inline constexpr char kInitialMark = '^';

// The pinyin tokens of |code_point|; empty for characters without readings.
std::span<const std::string_view> PinyinTokensOf(char32_t code_point);

// One way to read a typed letter run as pinyin: tokens of consecutive characters,
// the last one to be matched as a prefix (the user may still be typing it),
// unless it is one letter: then it is that initial's token, which stands for
// the same characters and is read without merging every syllable it begins.
struct PinyinReading {
  std::vector<std::string> tokens;
  bool last_is_prefix = true;
};

// The readings of |letters| (lower-case a-z only) with the fewest pieces and
// those with one piece more, at most |max_readings|. Each piece is a whole
// syllable or an initial letter; the last is any beginning of a syllable.
std::vector<PinyinReading> ReadLettersAsPinyin(std::string_view letters, size_t max_readings);

}  // namespace zettrapad::simple_fts
