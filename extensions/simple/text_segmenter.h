// Splits UTF-8 text into the tokens of the "simple" full-text tokenizer.
//
// Latin words and digit runs are tokens of their own (letters and digits split
// apart, letters case-folded, full-width forms made ASCII). The substring mode
// gives, for an index of its own, only the substring tokens of each run of
// ASCII letters and digits: kSubstringMark plus each suffix of the run of at
// least kMinSubstringChars, lower case, cut to kMaxSubstringChars, so that a
// prefix query on them answers a substring test of the raw text for keywords
// of that many characters or more. They answer a test of whole rows, so that
// index keeps no positions. Each CJK character takes one position: the
// character, followed by kJoinMark when the next character of its run follows
// it, and, in stored text, its pinyin tokens at the same position, with the
// pairs of its initials and those of the Han character at the next position
// ("^zg": a phrase of initials reads one rare token in place of two common
// ones). A query
// text gives the same tokens, so a phrase of them, with the last character of
// each run matched as a prefix (joined or not), matches exactly the characters
// typed, contiguous within each run. A query text that starts
// with kRawTokenMarker is a list of ready tokens separated by spaces (the
// pinyin and substring forms that match_query.h writes), synonyms of one
// position joined by kSynonymMark; nothing a user types reaches that form,
// since the marker is a separator everywhere else.
//
// Stateless; any thread. Invalid UTF-8 bytes are separators.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace zettrapad::simple_fts {

// U+E000, a private-use character.
inline constexpr std::string_view kRawTokenMarker = "\xEE\x80\x80";

// Ends a CJK character's token when the next character of its run follows it;
// a separator in typed text, so no other token holds it.
inline constexpr char kJoinMark = '>';

// Joins the ready tokens of one position in a query's raw text: synonyms, any
// of which matches there. No token holds it.
inline constexpr char kSynonymMark = '|';

// A separator in typed text, so only the substring forms reach these tokens.
inline constexpr char kSubstringMark = '~';
inline constexpr size_t kMinSubstringChars = 2;
inline constexpr size_t kMaxSubstringChars = 12;

inline bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

enum class CharClass { kSeparator, kSpace, kLetter, kDigit, kCjk };

struct DecodedChar {
  char32_t code_point = 0;
  size_t length = 1;
  bool valid = false;
};

// The character at |offset| (< text.size()).
DecodedChar DecodeUtf8(std::string_view text, size_t offset);
// kSpace for white space (which also separates query terms), kSeparator for
// punctuation, symbols, controls, private-use and invalid characters.
CharClass ClassifyChar(const DecodedChar& c);
// Lower case of Latin, Greek and Cyrillic letters; full-width ASCII letters and
// digits become ASCII.
char32_t FoldChar(char32_t c);

enum class SegmentMode { kDocument, kQuery, kSubstrings };

// |emit|(token, start, end, colocated) receives each token and the byte range of
// the text it came from; a result other than 0 stops the split and is returned.
using TokenSink =
    std::function<int(std::string_view token, size_t start, size_t end, bool colocated)>;

int SegmentText(std::string_view text, SegmentMode mode, const TokenSink& emit);

// The same tokens given the way FTS5 takes them, |callback|(context, flags,
// token, length, start, end) with flags kColocatedToken or 0: the index's fill
// hands every token straight on.
inline constexpr int kColocatedToken = 1;
using TokenCallback = int (*)(void* context, int flags, const char* token, int length, int start,
                              int end);

int SegmentText(std::string_view text, SegmentMode mode, void* context, TokenCallback callback);

}  // namespace zettrapad::simple_fts
