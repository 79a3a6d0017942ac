#include "extensions/simple/text_segmenter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "extensions/simple/pinyin_tokens.h"

namespace zettrapad::simple_fts {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsCjk(char32_t c) {
  return InRange(c, 0x3040, 0x30FF) ||  // kana
         InRange(c, 0x3100, 0x312F) ||  // bopomofo
         InRange(c, 0x3130, 0x318F) ||  // hangul compatibility jamo
         InRange(c, 0x31A0, 0x31BF) ||  // bopomofo extended
         InRange(c, 0x31F0, 0x31FF) ||  // katakana extension
         InRange(c, 0x3400, 0x4DBF) ||  // han extension A
         InRange(c, 0x4E00, 0x9FFF) ||  // han
         InRange(c, 0x1100, 0x11FF) ||  // hangul jamo
         InRange(c, 0xAC00, 0xD7AF) ||  // hangul syllables
         InRange(c, 0xF900, 0xFAFF) ||  // han compatibility
         InRange(c, 0xFF66, 0xFF9F) ||  // half-width katakana
         InRange(c, 0x20000, 0x3134F);  // han extensions B-G
}

bool IsSpace(char32_t c) {
  return c == ' ' || InRange(c, 0x09, 0x0D) || c == 0 || c == 0xA0 || c == 0x1680 ||
         InRange(c, 0x2000, 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool IsSeparator(char32_t c) {
  if (c < 0x80) return true;  // ASCII letters and digits are handled before
  return InRange(c, 0x80, 0xBF) || c == 0xD7 || c == 0xF7 ||
         InRange(c, 0x2000, 0x2BFF) ||    // punctuation, symbols, arrows, shapes
         InRange(c, 0x2E00, 0x2E7F) ||    // supplemental punctuation
         InRange(c, 0x3000, 0x303F) ||    // CJK symbols and punctuation
         InRange(c, 0xD800, 0xF8FF) ||    // surrogates and private use
         InRange(c, 0xFE00, 0xFE0F) ||    // variation selectors
         InRange(c, 0xFE10, 0xFE6F) ||    // vertical, compatibility and small forms
         InRange(c, 0xFF00, 0xFF65) ||    // full-width punctuation (alnum folded before)
         InRange(c, 0xFFA0, 0xFFFF) ||    // half-width forms, specials
         InRange(c, 0x1F000, 0x1FAFF) ||  // emoji and pictographs
         InRange(c, 0xE0000, 0x10FFFF);   // tags and private use
}

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

struct CjkChar {
  char32_t code_point;
  size_t start;
  size_t end;
};

// The initial tokens ("^z") among the pinyin tokens of |code_point|.
template <typename F>
void ForEachInitial(char32_t code_point, F f) {
  for (std::string_view pinyin : PinyinTokensOf(code_point)) {
    if (pinyin.front() == kInitialMark) f(pinyin[1]);
  }
}

// One run of CJK characters; |run| holds each character's place in the text,
// |next| the character at the position after the run (0 when none): a
// character's initial pairs name the initials of the character after it.
int EmitCjkRun(std::string_view text, const std::vector<CjkChar>& run, char32_t next,
               SegmentMode mode, const TokenSink& emit) {
  std::string token;
  std::string pairs;
  for (size_t k = 0; k < run.size(); ++k) {
    const CjkChar& c = run[k];
    token.assign(text.substr(c.start, c.end - c.start));
    if (k + 1 < run.size()) token.push_back(kJoinMark);
    if (int rc = emit(token, c.start, c.end, false)) return rc;
    if (mode == SegmentMode::kQuery) continue;
    for (std::string_view pinyin : PinyinTokensOf(c.code_point)) {
      if (int rc = emit(pinyin, c.start, c.end, true)) return rc;
    }
    pairs.clear();
    ForEachInitial(c.code_point, [&](char first) {
      ForEachInitial(k + 1 < run.size() ? run[k + 1].code_point : next, [&](char second) {
        pairs.push_back(kInitialMark);
        pairs.push_back(first);
        pairs.push_back(second);
      });
    });
    for (size_t p = 0; p < pairs.size(); p += 3) {
      if (int rc = emit(std::string_view(pairs).substr(p, 3), c.start, c.end, true)) return rc;
    }
  }
  return 0;
}

// The substring tokens of every ASCII run of the text.
int EmitSubstringTokens(std::string_view text, const TokenSink& emit) {
  std::string token;
  for (size_t start = 0; start < text.size(); ++start) {
    if (!IsAsciiAlnum(text[start]) || (start > 0 && IsAsciiAlnum(text[start - 1]))) continue;
    size_t run_end = start;
    while (run_end < text.size() && IsAsciiAlnum(text[run_end])) ++run_end;
    for (size_t k = start; k + kMinSubstringChars <= run_end; ++k) {
      const size_t length = std::min(kMaxSubstringChars, run_end - k);
      token.assign(1, kSubstringMark);
      for (size_t j = k; j < k + length; ++j) {
        token.push_back(static_cast<char>(FoldChar(static_cast<unsigned char>(text[j]))));
      }
      if (int rc = emit(token, k, k + length, false)) return rc;
    }
  }
  return 0;
}

int EmitRawTokens(std::string_view text, const TokenSink& emit) {
  size_t start = kRawTokenMarker.size();
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) {
      if (int rc = emit(text.substr(start, end - start), start, end, false)) return rc;
    }
    start = end + 1;
  }
  return 0;
}

}  // namespace

DecodedChar DecodeUtf8(std::string_view text, size_t offset) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[offset + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  size_t length;
  char32_t c;
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, min = 0x10000;
  } else {
    return {kReplacement, 1, false};
  }
  if (offset + length > text.size()) return {kReplacement, 1, false};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {kReplacement, 1, false};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < min || c > 0x10FFFF || InRange(c, 0xD800, 0xDFFF)) return {kReplacement, 1, false};
  return {c, length, true};
}

CharClass ClassifyChar(const DecodedChar& decoded) {
  if (!decoded.valid) return CharClass::kSeparator;
  char32_t c = FoldChar(decoded.code_point);
  if (InRange(c, '0', '9')) return CharClass::kDigit;
  if (InRange(c, 'a', 'z')) return CharClass::kLetter;
  if (IsSpace(c)) return CharClass::kSpace;
  if (IsCjk(c)) return CharClass::kCjk;
  if (IsSeparator(c)) return CharClass::kSeparator;
  return CharClass::kLetter;
}

char32_t FoldChar(char32_t c) {
  if (InRange(c, 'A', 'Z')) return c + 0x20;
  if (c < 0x80) return c;
  if (InRange(c, 0xFF10, 0xFF19)) return c - 0xFF10 + '0';
  if (InRange(c, 0xFF21, 0xFF3A)) return c - 0xFF21 + 'a';
  if (InRange(c, 0xFF41, 0xFF5A)) return c - 0xFF41 + 'a';
  if (InRange(c, 0xC0, 0xDE) && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  // Latin Extended-A pairs upper/lower case as even/odd, with two shifts.
  if ((InRange(c, 0x100, 0x137) || InRange(c, 0x14A, 0x177)) && c % 2 == 0) return c + 1;
  if ((InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) && c % 2 == 1) return c + 1;
  if (InRange(c, 0x391, 0x3A9) && c != 0x3A2) return c + 0x20;
  if (InRange(c, 0x410, 0x42F)) return c + 0x20;
  if (InRange(c, 0x400, 0x40F)) return c + 0x50;
  return c;
}

int SegmentText(std::string_view text, SegmentMode mode, const TokenSink& emit) {
  if (mode == SegmentMode::kQuery && text.starts_with(kRawTokenMarker)) {
    return EmitRawTokens(text, emit);
  }
  if (mode == SegmentMode::kSubstrings) return EmitSubstringTokens(text, emit);
  std::string word;
  std::vector<CjkChar> run;
  size_t i = 0;
  while (i < text.size()) {
    DecodedChar c = DecodeUtf8(text, i);
    CharClass cls = ClassifyChar(c);
    if (cls == CharClass::kLetter || cls == CharClass::kDigit) {
      size_t start = i;
      word.clear();
      while (true) {
        AppendUtf8(FoldChar(c.code_point), &word);
        i += c.length;
        if (i >= text.size()) break;
        c = DecodeUtf8(text, i);
        if (ClassifyChar(c) != cls) break;
      }
      if (int rc = emit(word, start, i, false)) return rc;
    } else if (cls == CharClass::kCjk) {
      run.clear();
      while (true) {
        run.push_back({c.code_point, i, i + c.length});
        i += c.length;
        if (i >= text.size()) break;
        c = DecodeUtf8(text, i);
        if (ClassifyChar(c) != CharClass::kCjk) break;
      }
      // The next token's position follows the run's last one when only
      // separators come between them.
      char32_t next = 0;
      for (size_t j = i; j < text.size();) {
        const DecodedChar after = DecodeUtf8(text, j);
        const CharClass after_class = ClassifyChar(after);
        if (after_class == CharClass::kCjk) next = after.code_point;
        if (after_class != CharClass::kSeparator && after_class != CharClass::kSpace) break;
        j += after.length;
      }
      if (int rc = EmitCjkRun(text, run, next, mode, emit)) return rc;
    } else {
      i += c.length;
    }
  }
  return 0;
}

}  // namespace zettrapad::simple_fts
