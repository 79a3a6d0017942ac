#include "extensions/simple/match_query.h"

#include <algorithm>
#include <vector>

#include "extensions/simple/pinyin_tokens.h"
#include "extensions/simple/text_segmenter.h"

namespace zettrapad::simple_fts {

namespace {

constexpr std::string_view kMatchNothing = "\"\"";

struct Term {
  std::string text;  // valid UTF-8 without the raw-token marker
  bool has_token = false;
  bool ends_in_word = false;  // the last token character is a letter or digit
  bool letters_only = true;   // ASCII letters, case-folded into |letters|
  std::string letters;
};

// Splits at white space; invalid bytes and the raw-token marker split too.
std::vector<Term> SplitTerms(std::string_view typed) {
  std::vector<Term> terms;
  Term current;
  auto finish = [&] {
    if (!current.text.empty()) terms.push_back(std::move(current));
    current = Term();
  };
  for (size_t i = 0; i < typed.size();) {
    DecodedChar c = DecodeUtf8(typed, i);
    std::string_view bytes = typed.substr(i, c.length);
    i += c.length;
    CharClass cls = ClassifyChar(c);
    if (!c.valid || cls == CharClass::kSpace || bytes == kRawTokenMarker) {
      finish();
      continue;
    }
    current.text.append(bytes);
    if (cls == CharClass::kSeparator) continue;
    current.has_token = true;
    current.ends_in_word = cls == CharClass::kLetter || cls == CharClass::kDigit;
    if (cls == CharClass::kLetter && c.code_point < 0x80) {
      current.letters.push_back(static_cast<char>(FoldChar(c.code_point)));
    } else {
      current.letters_only = false;
    }
  }
  finish();
  return terms;
}

void AppendQuoted(std::string_view text, std::string* out) {
  out->push_back('"');
  for (char c : text) {
    if (c == '"') out->push_back('"');
    out->push_back(c);
  }
  out->push_back('"');
}

bool IsCjkToken(std::string_view token) {
  return ClassifyChar(DecodeUtf8(token, 0)) == CharClass::kCjk;
}

// The term as one phrase of its tokens, in quoted strings of ready tokens
// joined by "+": a CJK character that ends its run, and the last token of a
// term that ends in a letter or digit, end a string and match as prefixes (a
// run's last character may go on in the text, a word may not be typed whole).
std::string TermPhrase(const Term& term) {
  std::vector<std::string> tokens;
  SegmentText(term.text, SegmentMode::kQuery, [&](std::string_view token, size_t, size_t, bool) {
    tokens.emplace_back(token);
    return 0;
  });
  std::string phrase;
  std::string raw(kRawTokenMarker);
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (raw.size() > kRawTokenMarker.size()) raw.push_back(' ');
    raw.append(tokens[k]);
    const bool last = k + 1 == tokens.size();
    const bool run_end = IsCjkToken(tokens[k]) && tokens[k].back() != kJoinMark;
    if (!run_end && !last) continue;
    if (!phrase.empty()) phrase.append(" + ");
    AppendQuoted(raw, &phrase);
    if (run_end || term.ends_in_word) phrase.push_back('*');
    raw.assign(kRawTokenMarker);
  }
  return phrase;
}

// A reading's tokens as the raw text of one quoted string: an initial
// followed by another piece is the pair token of the two initials, far rarer
// than either alone; a last initial after another is in that pair already.
std::string ReadingRaw(const std::vector<std::string>& tokens) {
  std::string raw(kRawTokenMarker);
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (k > 0) raw.push_back(' ');
    const bool initial = tokens[k].front() == kInitialMark;
    if (initial && k + 1 < tokens.size()) {
      raw.append(tokens[k]);
      raw.push_back(tokens[k + 1][1]);
    } else if (initial && k > 0 && tokens[k - 1].front() == kInitialMark) {
      raw.pop_back();
    } else {
      raw.append(tokens[k]);
    }
  }
  return raw;
}

// Whether |reading| may match a row: a reading made of initials alone is its
// phrase of pairs, which is cheap, and is never asked.
bool ReadingMayMatch(const PinyinReading& reading, const PhraseFound& found) {
  const std::vector<std::string>& tokens = reading.tokens;
  if (!found || tokens.size() < 2 ||
      std::all_of(tokens.begin(), tokens.end(),
                  [](const std::string& t) { return t.front() == kInitialMark; })) {
    return true;
  }
  std::vector<std::string> exact = tokens;
  if (reading.last_is_prefix) exact.back() = std::string(1, kInitialMark) + exact.back()[1];
  std::string pairs(kRawTokenMarker);
  for (size_t k = 0; k + 1 < tokens.size(); ++k) {
    if (k > 0) pairs.push_back(' ');
    pairs.push_back(kInitialMark);
    pairs.push_back(tokens[k][1]);
    pairs.push_back(tokens[k + 1][1]);
  }
  ReadingAsk ask;
  AppendQuoted(pairs, &ask.pairs);
  const std::string raw = ReadingRaw(exact);
  AppendQuoted(raw, &ask.exact);
  SegmentText(raw, SegmentMode::kQuery, [&](std::string_view token, size_t, size_t, bool) {
    ask.exact_tokens.emplace_back(token);
    return 0;
  });
  return found(ask);
}

// A last piece that begins a syllable ("_hua", typed "hua") as the syllables
// it begins, synonyms at its position ("_hua|_huai|_huan|_huang"): FTS5
// reads a prefix by merging the lists of every term it begins into one before
// the first match, synonyms by walking those lists side by side, with the same
// positions, rows and instances, so the same scores. False, and |tokens| as
// they were, when the piece begins no syllable or too many.
bool PrefixAsSynonyms(std::vector<std::string>* tokens) {
  constexpr size_t kMaxSynonyms = 32;
  const std::vector<std::string> syllables =
      SyllablesBeginning(std::string_view(tokens->back()).substr(1));
  if (syllables.empty() || syllables.size() > kMaxSynonyms) return false;
  std::string synonyms;
  for (const std::string& syllable : syllables) {
    if (!synonyms.empty()) synonyms.push_back(kSynonymMark);
    synonyms.push_back(kSyllableMark);
    synonyms.append(syllable);
  }
  tokens->back() = std::move(synonyms);
  return true;
}

// The term's phrase, and its pinyin readings when it is made of letters alone.
std::vector<std::string> TermAlternatives(const Term& term, const PhraseFound& found) {
  std::vector<std::string> alternatives;
  alternatives.push_back(TermPhrase(term));
  if (!term.letters_only || term.letters.size() != term.text.size() ||
      term.letters.size() > kMaxPinyinLetters) {
    return alternatives;
  }
  for (const PinyinReading& reading : ReadLettersAsPinyin(term.letters, kMaxPinyinReadings)) {
    std::vector<std::string> tokens = reading.tokens;
    const bool prefix = reading.last_is_prefix && !PrefixAsSynonyms(&tokens);
    std::string quoted;
    AppendQuoted(ReadingRaw(tokens), &quoted);
    if (prefix) quoted.push_back('*');
    if (std::find(alternatives.begin(), alternatives.end(), quoted) == alternatives.end() &&
        ReadingMayMatch(reading, found)) {
      alternatives.push_back(std::move(quoted));
    }
  }
  return alternatives;
}

}  // namespace

bool TextHoldsPhrase(std::string_view text, const std::vector<std::string>& tokens) {
  if (tokens.empty()) return false;
  std::vector<std::vector<std::string>> positions;
  SegmentText(text, SegmentMode::kDocument,
              [&](std::string_view token, size_t, size_t, bool colocated) {
                if (!colocated || positions.empty()) positions.emplace_back();
                positions.back().emplace_back(token);
                return 0;
              });
  auto holds = [&](size_t at, const std::string& token) {
    const std::vector<std::string>& here = positions[at];
    return std::find(here.begin(), here.end(), token) != here.end();
  };
  for (size_t p = 0; p + tokens.size() <= positions.size(); ++p) {
    size_t k = 0;
    while (k < tokens.size() && holds(p + k, tokens[k])) ++k;
    if (k == tokens.size()) return true;
  }
  return false;
}

std::string BuildSubstringQuery(std::string_view keyword) {
  if (keyword.size() < kMinSubstringChars) return std::string(kMatchNothing);
  std::string raw(kRawTokenMarker);
  raw.push_back(kSubstringMark);
  for (char c : keyword.substr(0, kMaxSubstringChars)) {
    if (!IsAsciiAlnum(c)) return std::string(kMatchNothing);
    raw.push_back(static_cast<char>(FoldChar(static_cast<unsigned char>(c))));
  }
  for (char c : keyword.substr(std::min(keyword.size(), kMaxSubstringChars))) {
    if (!IsAsciiAlnum(c)) return std::string(kMatchNothing);
  }
  std::string query;
  AppendQuoted(raw, &query);
  query.push_back('*');
  return query;
}

size_t CountQueryTerms(std::string_view typed_utf8) {
  const std::vector<Term> terms = SplitTerms(typed_utf8);
  return static_cast<size_t>(
      std::count_if(terms.begin(), terms.end(), [](const Term& t) { return t.has_token; }));
}

std::string BuildMatchQuery(std::string_view typed_utf8, const PhraseFound& found) {
  std::string query;
  for (const Term& term : SplitTerms(typed_utf8)) {
    if (!term.has_token) continue;
    if (!query.empty()) query.append(" AND ");
    std::vector<std::string> alternatives = TermAlternatives(term, found);
    query.push_back('(');
    for (size_t k = 0; k < alternatives.size(); ++k) {
      if (k > 0) query.append(" OR ");
      query.append(alternatives[k]);
    }
    query.push_back(')');
  }
  return query.empty() ? std::string(kMatchNothing) : query;
}

}  // namespace zettrapad::simple_fts
