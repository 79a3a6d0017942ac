#include "extensions/simple/pinyin_tokens.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "src/tool/pinyin_table.h"

namespace zettrapad::simple_fts {

namespace {

// The typed forms of one reading of the table ("zhong1", "lu:4"), appended to
// |text| with their [start, size) in |forms|: the letters before the tone
// digit, with ü ("u:") written "v" and, first, as "u"; other marks such as
// "e^" (ê) are dropped.
void AddTypedForms(std::string_view reading, std::string* text,
                   std::vector<std::pair<size_t, size_t>>* forms) {
  reading = reading.substr(0, reading.find_first_of("0123456789"));
  bool has_v = false;
  for (size_t i = 1; i < reading.size() && !has_v; ++i) {
    has_v = reading[i] == ':' && reading[i - 1] == 'u';
  }
  for (const bool v_form : {false, true}) {
    if (!v_form && !has_v) continue;
    const size_t start = text->size();
    for (size_t i = 0; i < reading.size(); ++i) {
      const char c = reading[i];
      if (c == ':' && i > 0 && reading[i - 1] == 'u') {
        if (v_form) text->back() = 'v';
      } else if (c >= 'a' && c <= 'z') {
        text->push_back(c);
      }
    }
    if (text->size() == start) return;
    forms->emplace_back(start, text->size() - start);
  }
}

// A form of up to six letters as a number that sorts as the text does (five
// bits a letter from the left, a missing letter lowest); 0 for a longer form.
uint32_t SyllableCode(std::string_view form) {
  if (form.size() > 6) return 0;
  uint32_t code = 0;
  for (size_t i = 0; i < 6; ++i) {
    code = code << 5 | (i < form.size() ? static_cast<uint32_t>(form[i] - 'a' + 1) : 0);
  }
  return code;
}

std::string SyllableOf(uint32_t code) {
  std::string form;
  for (int shift = 25; shift >= 0; shift -= 5) {
    const uint32_t letter = code >> shift & 31;
    if (letter != 0) form.push_back(static_cast<char>('a' + letter - 1));
  }
  return form;
}

}  // namespace

// Fills a PinyinChars: one record per character with readings. Every process
// that saves a Han text builds it, under the sanitizers too, so it makes no
// string per reading or token: a character's forms go to one reused buffer
// and its tokens straight into its record.
class PinyinCharsBuilder {
 public:
  static void Build(PinyinChars* chars) {
    chars->first_ = pinyin_table::kFirstCodePoint;
    chars->offsets_.reserve(pinyin_table::kCodePointCount);
    std::string& records = chars->records_;
    records.reserve(12 * pinyin_table::kCodePointCount);
    std::string form_text;
    std::vector<std::pair<size_t, size_t>> forms;
    std::string tokens;  // each as its length and bytes
    std::string initials;
    for (char32_t c = pinyin_table::kFirstCodePoint; c <= pinyin_table::kLastCodePoint; ++c) {
      std::string_view readings = pinyin_table::ReadingsText(c);
      form_text.clear();
      forms.clear();
      for (size_t start = 0; start < readings.size();) {
        size_t end = std::min(readings.find(' ', start), readings.size());
        AddTypedForms(readings.substr(start, end - start), &form_text, &forms);
        start = end + 1;
      }
      if (forms.empty()) {
        chars->offsets_.push_back(PinyinChars::kNone);
        continue;
      }
      tokens.clear();
      initials.clear();
      int count = 0;
      // |mark| and |letters| as the character's next token, unless it has it.
      const auto add = [&](char mark, std::string_view letters) {
        for (size_t at = 0; at < tokens.size(); at += 1 + static_cast<unsigned char>(tokens[at])) {
          const std::string_view token(tokens.data() + at + 1,
                                       static_cast<unsigned char>(tokens[at]));
          if (token[0] == mark && token.substr(1) == letters) return;
        }
        tokens.push_back(static_cast<char>(letters.size() + 1));
        tokens.push_back(mark);
        tokens.append(letters);
        ++count;
        if (mark == kInitialMark) initials.push_back(letters[0]);
      };
      const std::string_view all(form_text);
      for (auto [start, size] : forms) add(kSyllableMark, all.substr(start, size));
      for (auto [start, size] : forms) add(kInitialMark, all.substr(start, 1));
      // At most six readings, two forms each, of a few letters: a byte counts
      // each of them.
      chars->offsets_.push_back(static_cast<uint32_t>(records.size()));
      records.push_back(static_cast<char>(count));
      records.push_back(static_cast<char>(initials.size()));
      records.append(initials);
      records.append(tokens);
    }
  }
};

namespace {

const PinyinChars& Chars() {
  static const PinyinChars chars = [] {
    PinyinChars built;
    PinyinCharsBuilder::Build(&built);
    return built;
  }();
  return chars;
}

// Every reading as it can be typed, sorted and unique: the syllables of the
// characters' tokens, sorted as numbers (tens of thousands of them, a few
// hundred distinct). Built at the first query that reads letters as pinyin.
std::vector<std::string> BuildSyllables() {
  const PinyinChars& chars = Chars();
  std::vector<uint32_t> codes;
  std::vector<std::string> syllables;
  codes.reserve(2 * pinyin_table::kCodePointCount);
  for (char32_t c = pinyin_table::kFirstCodePoint; c <= pinyin_table::kLastCodePoint; ++c) {
    chars.Of(c).ForEachToken([&](std::string_view token) {
      if (token[0] != kSyllableMark) return 0;
      const std::string_view form = token.substr(1);
      if (const uint32_t code = SyllableCode(form)) {
        codes.push_back(code);
      } else {
        syllables.emplace_back(form);
      }
      return 0;
    });
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (uint32_t code : codes) syllables.push_back(SyllableOf(code));
  std::sort(syllables.begin(), syllables.end());
  syllables.erase(std::unique(syllables.begin(), syllables.end()), syllables.end());
  return syllables;
}

const std::vector<std::string>& Syllables() {
  static const std::vector<std::string> syllables = BuildSyllables();
  return syllables;
}

bool IsSyllable(std::string_view text) {
  const std::vector<std::string>& s = Syllables();
  return std::binary_search(s.begin(), s.end(), text);
}

bool BeginsSyllable(std::string_view text) {
  const std::vector<std::string>& s = Syllables();
  auto it = std::lower_bound(s.begin(), s.end(), text);
  return it != s.end() && std::string_view(*it).starts_with(text);
}

constexpr int kUnreachable = INT_MAX / 2;
constexpr size_t kLongestSyllable = 6;

// Splits letter runs into pieces; |fewest_[i]| is the fewest pieces that read
// letters[i..] to the end.
class PinyinSplitter {
 public:
  explicit PinyinSplitter(std::string_view letters) : letters_(letters) {
    fewest_.assign(letters.size() + 1, kUnreachable);
    for (size_t i = letters.size(); i-- > 0;) {
      if (BeginsSyllable(letters.substr(i))) {
        fewest_[i] = 1;
        continue;
      }
      ForEachPiece(i, [&](std::string_view, size_t next) {
        fewest_[i] = std::min(fewest_[i], 1 + fewest_[next]);
      });
    }
  }

  int fewest() const { return letters_.empty() ? kUnreachable : fewest_[0]; }

  // Appends the readings of exactly |pieces| pieces, up to |max| in all.
  void Collect(int pieces, size_t max, std::vector<PinyinReading>* out) {
    max_ = max;
    out_ = out;
    steps_left_ = kMaxSteps;
    current_.clear();
    Walk(0, pieces);
  }

 private:
  // Calls |f|(token, next) for each whole syllable or initial that starts at
  // |i| and leaves letters behind it.
  template <typename F>
  void ForEachPiece(size_t i, F f) {
    size_t longest = std::min(kLongestSyllable, letters_.size() - i - 1);
    for (size_t n = longest; n >= 1; --n) {
      std::string_view piece = letters_.substr(i, n);
      if (IsSyllable(piece)) f(kSyllableMark + std::string(piece), i + n);
    }
    std::string_view letter = letters_.substr(i, 1);
    if (BeginsSyllable(letter)) f(kInitialMark + std::string(letter), i + 1);
  }

  void Walk(size_t i, int pieces_left) {
    if (out_->size() >= max_ || pieces_left < 1 || steps_left_ == 0) return;
    --steps_left_;
    if (pieces_left == 1) {
      if (BeginsSyllable(letters_.substr(i))) {
        const bool one_letter = i + 1 == letters_.size();
        out_->push_back({current_, !one_letter});
        out_->back().tokens.push_back((one_letter ? kInitialMark : kSyllableMark) +
                                      std::string(letters_.substr(i)));
      }
      return;
    }
    ForEachPiece(i, [&](std::string_view token, size_t next) {
      if (fewest_[next] > pieces_left - 1) return;
      current_.emplace_back(token);
      Walk(next, pieces_left - 1);
      current_.pop_back();
    });
  }

  std::string_view letters_;
  std::vector<int> fewest_;
  // Bounds the dead ends a walk for an exact piece count may try.
  static constexpr int kMaxSteps = 4096;
  size_t max_ = 0;
  int steps_left_ = 0;
  std::vector<PinyinReading>* out_ = nullptr;
  std::vector<std::string> current_;
};

}  // namespace

const PinyinChars& AllPinyinChars() { return Chars(); }

std::vector<std::string> SyllablesBeginning(std::string_view letters) {
  const std::vector<std::string>& s = Syllables();
  std::vector<std::string> begun;
  for (auto it = std::lower_bound(s.begin(), s.end(), letters);
       it != s.end() && std::string_view(*it).starts_with(letters); ++it) {
    begun.push_back(*it);
  }
  return begun;
}

std::vector<PinyinReading> ReadLettersAsPinyin(std::string_view letters, size_t max_readings) {
  std::vector<PinyinReading> readings;
  PinyinSplitter splitter(letters);
  int fewest = splitter.fewest();
  if (fewest == kUnreachable) return readings;
  splitter.Collect(fewest, max_readings, &readings);
  splitter.Collect(fewest + 1, max_readings, &readings);
  return readings;
}

}  // namespace zettrapad::simple_fts
