// Turns what a user typed into a search box into an FTS5 match expression.
//
// Every term (split at white space) is tokenized here and written as a phrase
// of quoted strings of its tokens, so no character the user typed acts as
// syntax: operators, parentheses, "*", "^", ":" and the words AND, OR, NOT and
// NEAR are text like any other. All terms must match. A term ending in a letter
// or digit matches as a prefix, and so does a Chinese character that ends its
// run (the text may go on after it); a term of letters only also matches as
// pinyin (full syllables or
// initials, see pinyin_tokens.h). Terms that hold no token are dropped; when none
// is left the expression is an empty phrase, which matches nothing.
//
// Stateless; any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zettrapad::simple_fts {

// Letter runs longer than this are not read as pinyin.
inline constexpr size_t kMaxPinyinLetters = 32;
// At most this many pinyin readings of one term.
inline constexpr size_t kMaxPinyinReadings = 8;

// A reading asked of the index: whether any row matches |exact| (an FTS5
// phrase of ready tokens, none a prefix; |exact_tokens| are its tokens). Every
// such row also matches |pairs|, the phrase of the initials' pairs, far rarer
// tokens, which names the rows to try. An error reads as found, so a reading
// is never lost to it.
struct ReadingAsk {
  std::string pairs;
  std::string exact;
  std::vector<std::string> exact_tokens;
};
using PhraseFound = std::function<bool(const ReadingAsk&)>;

// Whether the tokens of stored |text| hold |tokens| at consecutive positions.
bool TextHoldsPhrase(std::string_view text, const std::vector<std::string>& tokens);

// With |found| set, a pinyin reading of two or more pieces that hold a
// syllable is left out when it matches no row, asked as its exact phrase (a
// last piece that is a prefix put as that piece's initial, which every
// character of a syllable it begins holds): a prefix merges the lists of every
// syllable it begins, once per phrase that holds it, and a phrase of common
// syllables reads their long lists (the one-off readings of a long run of
// letters cost most of such a query). A left-out phrase has no instance in any
// row, so it adds nothing to bm25() and the hits and their scores stay.
std::string BuildMatchQuery(std::string_view typed_utf8, const PhraseFound& found = nullptr);

// The number of terms in BuildMatchQuery(typed_utf8), which all must match.
size_t CountQueryTerms(std::string_view typed_utf8);

// The expression that finds the rows whose text holds |keyword| (ASCII letters
// and digits) as a substring of a run of ASCII letters and digits, ASCII case
// ignored: what "LIKE '%keyword%'" finds for such a keyword. A keyword longer
// than kMaxSubstringChars finds a superset (its first kMaxSubstringChars
// characters), which the caller narrows with LIKE. Any other keyword, and one
// shorter than kMinSubstringChars, gives an expression that matches nothing.
std::string BuildSubstringQuery(std::string_view keyword);

}  // namespace zettrapad::simple_fts
