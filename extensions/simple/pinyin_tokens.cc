#include "extensions/simple/pinyin_tokens.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "src/tool/pinyin_table.h"

namespace zettrapad::simple_fts {

namespace {

void AddUnique(std::string value, std::vector<std::string>* list) {
  if (std::find(list->begin(), list->end(), value) == list->end()) list->push_back(value);
}

// The typed forms of one reading of the table ("zhong1", "lu:4"): the letters
// before the tone digit, with ü ("u:") written "v" and, as a second form, "u";
// other marks such as "e^" (ê) are dropped.
void AddTypedForms(std::string_view reading, std::vector<std::string>* forms) {
  reading = reading.substr(0, reading.find_first_of("0123456789"));
  std::string v_form;
  std::string u_form;
  for (size_t i = 0; i < reading.size(); ++i) {
    char c = reading[i];
    if (c == ':' && i > 0 && reading[i - 1] == 'u') {
      v_form.back() = 'v';
    } else if (c >= 'a' && c <= 'z') {
      v_form.push_back(c);
      u_form.push_back(c);
    }
  }
  if (v_form.empty()) return;
  if (u_form != v_form) forms->push_back(u_form);
  forms->push_back(std::move(v_form));
}

}  // namespace

// Fills a PinyinChars: one record per character with readings.
class PinyinCharsBuilder {
 public:
  // Every reading as it can be typed goes to |syllables|, unsorted.
  static void Build(PinyinChars* chars, std::vector<std::string>* syllables) {
    chars->first_ = pinyin_table::kFirstCodePoint;
    chars->offsets_.reserve(pinyin_table::kCodePointCount);
    std::vector<std::string> forms;
    std::vector<std::string> tokens;
    for (char32_t c = pinyin_table::kFirstCodePoint; c <= pinyin_table::kLastCodePoint; ++c) {
      std::string_view readings = pinyin_table::ReadingsText(c);
      forms.clear();
      for (size_t start = 0; start < readings.size();) {
        size_t end = std::min(readings.find(' ', start), readings.size());
        AddTypedForms(readings.substr(start, end - start), &forms);
        start = end + 1;
      }
      tokens.clear();
      for (const std::string& form : forms) AddUnique(kSyllableMark + form, &tokens);
      const size_t syllable_count = tokens.size();
      for (const std::string& form : forms)
        AddUnique(std::string(1, kInitialMark) + form[0], &tokens);
      syllables->insert(syllables->end(), forms.begin(), forms.end());
      if (tokens.empty()) {
        chars->offsets_.push_back(PinyinChars::kNone);
        continue;
      }
      // At most six readings, two forms each, of a few letters: a byte counts
      // each of them.
      chars->offsets_.push_back(static_cast<uint32_t>(chars->records_.size()));
      std::string& record = chars->records_;
      record.push_back(static_cast<char>(tokens.size()));
      record.push_back(static_cast<char>(tokens.size() - syllable_count));
      for (size_t i = syllable_count; i < tokens.size(); ++i) record.push_back(tokens[i][1]);
      for (const std::string& token : tokens) {
        record.push_back(static_cast<char>(token.size()));
        record.append(token);
      }
    }
  }
};

namespace {

struct PinyinData {
  PinyinData() {
    PinyinCharsBuilder::Build(&chars, &syllables);
    std::sort(syllables.begin(), syllables.end());
    syllables.erase(std::unique(syllables.begin(), syllables.end()), syllables.end());
  }
  PinyinChars chars;
  // Every reading as it can be typed, sorted and unique.
  std::vector<std::string> syllables;
};

const PinyinData& Data() {
  static const PinyinData data;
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

const PinyinChars& AllPinyinChars() { return Data().chars; }

std::vector<std::string> SyllablesBeginning(std::string_view letters) {
  const std::vector<std::string>& s = Data().syllables;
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
