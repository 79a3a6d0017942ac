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

namespace zettrapad::simple_fts {

// Letter runs longer than this are not read as pinyin.
inline constexpr size_t kMaxPinyinLetters = 32;
// At most this many pinyin readings of one term.
inline constexpr size_t kMaxPinyinReadings = 8;

// Whether any row of the index could match |phrase| (an FTS5 phrase of ready
// tokens); an error reads as true, so a reading is never lost to it.
using PhraseFound = std::function<bool(const std::string& phrase)>;

// With |found| set, a pinyin reading whose last piece is a prefix is left out
// when the phrase of its other pieces and the last piece's initial, all exact
// tokens, matches no row: the reading then matches none either, and a prefix
// merges the lists of every syllable it begins, once per phrase that holds it
// (the one-off readings of a long run of common syllables cost most of such a
// query). A left-out phrase has no instance in any row, so it adds nothing to
// bm25() and the hits and their scores stay.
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
