#include "extensions/simple/pinyin_tokens.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "src/tool/pinyin_table.h"

namespace zettrapad::simple_fts {

namespace {

struct PinyinData {
  std::string text;  // every character's tokens, one after another
  // The tokens of character i are views[char_first[i]] .. views[char_first[i + 1] - 1].
  std::vector<std::string_view> views;
  std::vector<uint32_t> char_first;
  // Every reading as it can be typed, sorted and unique.
  std::vector<std::string> syllables;
};

// The typed forms of one reading of the table ("zhong1", "lu:4"): the letters
// before the tone digit, with ü ("u:") written "v" and, as a second form, "u";
// other marks such as "e^" (ê) are dropped.
void AddTypedForms(std::string_view reading, std::vector<std::string>* forms) {
  reading = reading.substr(0, reading.find_first_of("0123456789"));
  // The v form, written in place; the u form differs from it only where a
  // "u:" became "v".
  std::string& v_form = forms->emplace_back(reading.size(), '\0');
  size_t letters = 0;
  bool has_v = false;
  for (size_t i = 0; i < reading.size(); ++i) {
    const char c = reading[i];
    if (c == ':' && i > 0 && reading[i - 1] == 'u') {
      v_form[letters - 1] = 'v';
      has_v = true;
    } else if (c >= 'a' && c <= 'z') {
      v_form[letters++] = c;
    }
  }
  v_form.resize(letters);
  if (letters == 0) {
    forms->pop_back();
    return;
  }
  if (!has_v) return;
  std::string u_form = v_form;
  for (size_t i = 0, at = 0; i < reading.size(); ++i) {
    const char c = reading[i];
    if (c >= 'a' && c <= 'z') u_form[at++] = c;
  }
  // The u form comes first, as the tokens list it.
  forms->insert(forms->end() - 1, std::move(u_form));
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

// Every process that opens a database builds this, under the sanitizers too,
// so it copies and sorts as little as it can: a character's tokens are found
// again in the text written so far, and the syllables are sorted as numbers
// (tens of thousands of readings, a few hundred syllables).
PinyinData BuildPinyinData() {
  PinyinData data;
  std::vector<std::pair<size_t, size_t>> ranges;  // into data.text, before it stops growing
  data.char_first.reserve(pinyin_table::kCodePointCount + 1);
  ranges.reserve(2 * pinyin_table::kCodePointCount);
  data.text.reserve(8 * pinyin_table::kCodePointCount);
  std::vector<std::string> forms;
  std::vector<uint32_t> codes;  // the forms as SyllableCode gives them
  for (char32_t c = pinyin_table::kFirstCodePoint; c <= pinyin_table::kLastCodePoint; ++c) {
    const size_t first = ranges.size();
    data.char_first.push_back(static_cast<uint32_t>(first));
    std::string_view readings = pinyin_table::ReadingsText(c);
    forms.clear();
    for (size_t start = 0; start < readings.size();) {
      size_t end = std::min(readings.find(' ', start), readings.size());
      AddTypedForms(readings.substr(start, end - start), &forms);
      start = end + 1;
    }
    // |mark| and |letters| as the character's next token, unless it has it.
    const auto add = [&](char mark, std::string_view letters) {
      for (size_t r = first; r < ranges.size(); ++r) {
        const std::string_view token(data.text.data() + ranges[r].first, ranges[r].second);
        if (token.size() == letters.size() + 1 && token[0] == mark && token.substr(1) == letters) {
          return;
        }
      }
      ranges.emplace_back(data.text.size(), letters.size() + 1);
      data.text.push_back(mark);
      data.text.append(letters);
    };
    for (const std::string& form : forms) add(kSyllableMark, form);
    for (const std::string& form : forms) add(kInitialMark, std::string_view(form).substr(0, 1));
    for (const std::string& form : forms) {
      if (const uint32_t code = SyllableCode(form)) {
        codes.push_back(code);
      } else {
        data.syllables.push_back(form);
      }
    }
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (uint32_t code : codes) data.syllables.push_back(SyllableOf(code));
  std::sort(data.syllables.begin(), data.syllables.end());
  data.syllables.erase(std::unique(data.syllables.begin(), data.syllables.end()),
                       data.syllables.end());
  data.char_first.push_back(static_cast<uint32_t>(ranges.size()));
  data.views.reserve(ranges.size());
  for (auto [start, length] : ranges) {
    data.views.push_back(std::string_view(data.text).substr(start, length));
  }
  return data;
}

const PinyinData& Data() {
  static const PinyinData data = BuildPinyinData();
  return data;
}

bool IsSyllable(std::string_view text) {
  const std::vector<std::string>& s = Data().syllables;
  return std::binary_search(s.begin(), s.end(), text);
}

bool BeginsSyllable(std::string_view text) {
  const std::vector<std::string>& s = Data().syllables;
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

std::span<const std::string_view> PinyinTokensOf(char32_t code_point) {
  if (code_point < pinyin_table::kFirstCodePoint || code_point > pinyin_table::kLastCodePoint) {
    return {};
  }
  const PinyinData& data = Data();
  size_t i = code_point - pinyin_table::kFirstCodePoint;
  return std::span<const std::string_view>(data.views)
      .subspan(data.char_first[i], data.char_first[i + 1] - data.char_first[i]);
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
