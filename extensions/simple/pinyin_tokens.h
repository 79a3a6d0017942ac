// Pinyin tokens of CJK characters and the pinyin readings of a typed query.
//
// A character's tokens are kSyllableMark plus each reading without tone
// ("_zhong") and kInitialMark plus each first letter ("^z"); ü is written "v",
// and also "u" since many people type it so. The marks keep these tokens apart
// from Latin words, which never contain them. Built once per process, at the
// first use, from the program's readings table, then read-only; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zettrapad::simple_fts {

inline constexpr char kSyllableMark = '_';
inline constexpr char kInitialMark = '^';

// One character's pinyin tokens: its readings ("_zhong") first, then its
// initials ("^z"), read from one packed record of the table: the count of
// tokens and of initials, the letter of each initial ("zg"), then each token
// as its length and bytes. Empty for characters without readings.
class CharPinyin {
 public:
  CharPinyin() = default;
  explicit CharPinyin(const unsigned char* record) : record_(record) {}

  bool empty() const { return record_ == nullptr; }

  // Calls |f|(token) for each token, readings first; a result other than 0
  // stops the walk and is returned.
  template <typename F>
  int ForEachToken(F f) const {
    if (record_ == nullptr) return 0;
    const unsigned char* at = record_ + kHeader + record_[1];
    for (int left = record_[0]; left > 0; --left) {
      const size_t length = *at++;
      if (int rc = f(std::string_view(reinterpret_cast<const char*>(at), length))) return rc;
      at += length;
    }
    return 0;
  }

  // The letter of each initial, in the order of the initials' tokens.
  std::string_view initial_letters() const {
    if (record_ == nullptr) return {};
    return std::string_view(reinterpret_cast<const char*>(record_ + kHeader), record_[1]);
  }

 private:
  static constexpr size_t kHeader = 2;
  const unsigned char* record_ = nullptr;
};

// The pinyin of every character of the readings table, looked up by its index
// in the table (the tokenizer asks for every Han character of every text). A
// character's tokens are one record of a few bytes, so that a look-up reads a
// cache line or two while the index's fill keeps the cache busy.
class PinyinChars {
 public:
  CharPinyin Of(char32_t code_point) const {
    const char32_t i = code_point - first_;  // wraps below the first
    if (i >= offsets_.size() || offsets_[i] == kNone) return {};
    return CharPinyin(reinterpret_cast<const unsigned char*>(records_.data()) + offsets_[i]);
  }

 private:
  friend class PinyinCharsBuilder;
  static constexpr uint32_t kNone = UINT32_MAX;
  char32_t first_ = 0;
  std::vector<uint32_t> offsets_;  // into records_, by code point
  std::string records_;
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
