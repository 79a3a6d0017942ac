#include "extensions/simple/text_segmenter.h"

#include <algorithm>
#include <array>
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

// The class of each ASCII character, as ClassifyChar gives it.
constexpr std::array<CharClass, 0x80> kAsciiClasses = [] {
  std::array<CharClass, 0x80> classes{};
  for (char32_t c = 0; c < 0x80; ++c) {
    if (c >= '0' && c <= '9') {
      classes[c] = CharClass::kDigit;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      classes[c] = CharClass::kLetter;
    } else if (c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0) {
      classes[c] = CharClass::kSpace;
    } else {
      classes[c] = CharClass::kSeparator;
    }
  }
  return classes;
}();

// A character of the text and its class.
struct TextChar {
  char32_t code_point;
  size_t length;
  CharClass cls;
};

// The character at |offset| (< text.size()), as ClassifyChar(DecodeUtf8())
// gives it, with the common cases (ASCII, the main Han block) found first.
TextChar CharAt(std::string_view text, size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return {lead, 1, kAsciiClasses[lead]};
  if ((lead & 0xF0) == 0xE0 && offset + 2 < text.size()) {
    const auto second = static_cast<unsigned char>(text[offset + 1]);
    const auto third = static_cast<unsigned char>(text[offset + 2]);
    const char32_t code_point =
        (char32_t{lead} & 0x0F) << 12 | (char32_t{second} & 0x3F) << 6 | (char32_t{third} & 0x3F);
    if ((second & 0xC0) == 0x80 && (third & 0xC0) == 0x80 && InRange(code_point, 0x4E00, 0x9FFF)) {
      return {code_point, 3, CharClass::kCjk};
    }
  }
  const DecodedChar c = DecodeUtf8(text, offset);
  if (c.valid && InRange(c.code_point, 0x4E00, 0x9FFF)) {
    return {c.code_point, c.length, CharClass::kCjk};
  }
  return {c.code_point, c.length, ClassifyChar(c)};
}

// The CJK character at the next token position after |offset|, past spaces
// and separators only; 0 when another token or the end comes first.
char32_t CjkAfterSeparators(std::string_view text, size_t offset) {
  while (offset < text.size()) {
    const TextChar c = CharAt(text, offset);
    if (c.cls == CharClass::kCjk) return c.code_point;
    if (c.cls != CharClass::kSeparator && c.cls != CharClass::kSpace) return 0;
    offset += c.length;
  }
  return 0;
}

// The substring tokens of every ASCII run of the text. Each suffix's token is
// a view of one buffer holding kSubstringMark and the folded run: the mark is
// written over the character before the suffix, which no later suffix needs.
template <typename Emit>
int EmitSubstringTokens(std::string_view text, Emit& emit) {
  std::string folded;
  for (size_t start = 0; start < text.size(); ++start) {
    if (!IsAsciiAlnum(text[start]) || (start > 0 && IsAsciiAlnum(text[start - 1]))) continue;
    size_t run_end = start;
    while (run_end < text.size() && IsAsciiAlnum(text[run_end])) ++run_end;
    folded.assign(1, kSubstringMark);
    for (size_t j = start; j < run_end; ++j) {
      folded.push_back(static_cast<char>(FoldChar(static_cast<unsigned char>(text[j]))));
    }
    for (size_t k = start; k + kMinSubstringChars <= run_end; ++k) {
      const size_t length = std::min(kMaxSubstringChars, run_end - k);
      const size_t at = k - start;
      folded[at] = kSubstringMark;
      if (int rc = emit(std::string_view(folded).substr(at, length + 1), k, k + length, false)) {
        return rc;
      }
    }
  }
  return 0;
}

// Ready tokens, one position each; tokens joined by kSynonymMark share one
// position (FTS5 takes colocated query tokens as synonyms).
template <typename Emit>
int EmitRawTokens(std::string_view text, Emit& emit) {
  size_t start = kRawTokenMarker.size();
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    bool colocated = false;
    for (size_t at = start; at < end;) {
      const size_t mark = std::min(end, text.find(kSynonymMark, at));
      if (mark > at) {
        if (int rc = emit(text.substr(at, mark - at), start, end, colocated)) return rc;
        colocated = true;
      }
      at = mark + 1;
    }
    start = end + 1;
  }
  return 0;
}

// The tokens of one CJK character at [start, end): the character, joined when
// the next character of its run follows it; in stored text also its pinyin
// tokens |own| and the pairs of its initials with those of |partner|, the Han
// character at the next position (empty when none).
template <typename Emit>
int EmitCjkChar(std::string_view text, size_t start, size_t end, bool joined, const CharPinyin& own,
                const CharPinyin& partner, SegmentMode mode, Emit& emit) {
  char character[8];  // the character's UTF-8 bytes and the join mark
  const size_t length = end - start;
  text.copy(character, length, start);
  character[length] = kJoinMark;
  if (int rc = emit(std::string_view(character, length + (joined ? 1 : 0)), start, end, false)) {
    return rc;
  }
  if (mode == SegmentMode::kQuery || own.empty()) return 0;
  if (int rc =
          own.ForEachToken([&](std::string_view token) { return emit(token, start, end, true); })) {
    return rc;
  }
  const std::string_view seconds = partner.initial_letters();
  for (char first : own.initial_letters()) {
    for (char second : seconds) {
      const char pair[] = {kInitialMark, first, second};
      if (int rc = emit(std::string_view(pair, 3), start, end, true)) return rc;
    }
  }
  return 0;
}

// The split, one pass over the text, each character decoded once (and the
// separators after a CJK run once more, to find what its last character
// pairs with).
template <typename Emit>
int Segment(std::string_view text, SegmentMode mode, Emit& emit) {
  if (mode == SegmentMode::kQuery && text.starts_with(kRawTokenMarker)) {
    return EmitRawTokens(text, emit);
  }
  if (mode == SegmentMode::kSubstrings) return EmitSubstringTokens(text, emit);
  // Built at the first Han text stored, not for a query or a Latin text.
  const PinyinChars* pinyin = nullptr;
  const auto pinyin_of = [&pinyin](char32_t code_point) {
    if (pinyin == nullptr) pinyin = &AllPinyinChars();
    return pinyin->Of(code_point);
  };
  std::string word;
  // The CJK character at the next token position after the last CJK run and
  // its pinyin, which the next run starts with when it is that character.
  char32_t partner_code_point = 0;
  CharPinyin partner_pinyin;
  size_t i = 0;
  TextChar c{};
  if (!text.empty()) c = CharAt(text, 0);
  // |c| is the character at |i|.
  while (i < text.size()) {
    if (c.cls == CharClass::kLetter || c.cls == CharClass::kDigit) {
      const CharClass cls = c.cls;
      const size_t start = i;
      word.clear();
      while (true) {
        if (c.code_point < 0x80) {
          const bool upper = InRange(c.code_point, 'A', 'Z');
          word.push_back(static_cast<char>(upper ? c.code_point + 0x20 : c.code_point));
        } else {
          AppendUtf8(FoldChar(c.code_point), &word);
        }
        i += c.length;
        if (i >= text.size()) break;
        c = CharAt(text, i);
        if (c.cls != cls) break;
      }
      if (int rc = emit(std::string_view(word), start, i, false)) return rc;
    } else if (c.cls == CharClass::kCjk) {
      // The run of CJK characters, each with the one after it; a character's
      // pinyin is looked up once, as the partner of the one before it.
      CharPinyin own;
      if (mode != SegmentMode::kQuery) {
        own = c.code_point == partner_code_point ? partner_pinyin : pinyin_of(c.code_point);
      }
      while (true) {
        const size_t end = i + c.length;
        TextChar after{};
        if (end < text.size()) after = CharAt(text, end);
        const bool joined = end < text.size() && after.cls == CharClass::kCjk;
        partner_code_point = joined ? after.code_point : CjkAfterSeparators(text, end);
        partner_pinyin = mode != SegmentMode::kQuery && partner_code_point != 0
                             ? pinyin_of(partner_code_point)
                             : CharPinyin();
        if (int rc = EmitCjkChar(text, i, end, joined, own, partner_pinyin, mode, emit)) {
          return rc;
        }
        i = end;
        if (i >= text.size()) break;
        c = after;
        if (!joined) break;
        own = partner_pinyin;
      }
    } else {
      i += c.length;
      if (i < text.size()) c = CharAt(text, i);
    }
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
  return Segment(text, mode, emit);
}

int SegmentText(std::string_view text, SegmentMode mode, void* context, TokenCallback callback) {
  auto emit = [&](std::string_view token, size_t start, size_t end, bool colocated) {
    return callback(context, colocated ? kColocatedToken : 0, token.data(),
                    static_cast<int>(token.size()), static_cast<int>(start), static_cast<int>(end));
  };
  return Segment(text, mode, emit);
}

}  // namespace zettrapad::simple_fts
