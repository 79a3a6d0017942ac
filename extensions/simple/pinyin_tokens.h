// Pinyin tokens of CJK characters and the pinyin readings of a typed query.
//
// A character's tokens are kSyllableMark plus each reading without tone
// ("_zhong") and kInitialMark plus each first letter ("^z"); ü is written "v",
// and also "u" since many people type it so. The marks keep these tokens apart
// from Latin words, which never contain them. Built once per process, at the
// first use, from the program's readings table, then read-only; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zettrapad::simple_fts {

inline constexpr char kSyllableMark = '_';
inline constexpr char kInitialMark = '^';

// One character's pinyin tokens: its readings ("_zhong") first, then its
// initials ("^z"), which are the tail of |tokens|.
struct CharPinyin {
  std::span<const std::string_view> tokens;
  std::span<const std::string_view> initials;
};

// The pinyin of every character of the readings table, looked up by its index
// in the table (the tokenizer asks for every Han character of every text).
class PinyinChars {
 public:
  // Empty for characters without readings.
  CharPinyin Of(char32_t code_point) const {
    const char32_t i = code_point - first_;  // wraps below the first
    if (i >= entries_.size()) return {};
    const Entry& entry = entries_[i];
    const auto tokens = std::span<const std::string_view>(views_).subspan(entry.first, entry.count);
    return {tokens, tokens.subspan(entry.syllables)};
  }

 private:
  friend class PinyinCharsBuilder;
  struct Entry {
    uint32_t first = 0;  // into views_
    uint8_t count = 0;
    uint8_t syllables = 0;  // tokens before the initials
  };
  char32_t first_ = 0;
  std::vector<Entry> entries_;
  std::vector<std::string_view> views_;  // into text_
  std::string text_;
};

// Built once per process, on the first call.
const PinyinChars& AllPinyinChars();

// One way to read a typed letter run as pinyin: tokens of consecutive characters,
// the last one to be matched as a prefix (the user may still be typing it),
// unless it is one letter: then it is that initial's token, which stands for
// the same characters and is read without merging every syllable it begins.
struct PinyinReading {
  std::vector<std::string> tokens;
  bool last_is_prefix = true;
};

// Every syllable as it is typed ("yi", "yin", "ying") that begins with
// |letters| (lower-case a-z only), in order.
std::vector<std::string> SyllablesBeginning(std::string_view letters);

// The readings of |letters| (lower-case a-z only) with the fewest pieces and
// those with one piece more, at most |max_readings|. Each piece is a whole
// syllable or an initial letter; the last is any beginning of a syllable.
std::vector<PinyinReading> ReadLettersAsPinyin(std::string_view letters, size_t max_readings);

}  // namespace zettrapad::simple_fts
