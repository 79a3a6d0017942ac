#include "kit/base/string_util.h"

#include <utf8.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
#include <limits>

namespace nbase {

std::u16string Utf8ToWide(std::string_view utf8) {
  // Most of what is converted is ASCII (layout attributes, names, paths): each
  // byte is its own unit, without the validation's and the decoder's steps.
  size_t ascii = 0;
  while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
  if (ascii == utf8.size()) return std::u16string(utf8.begin(), utf8.end());
  std::string fixed;
  std::string_view src = utf8;
  if (!utf8::is_valid(utf8.begin(), utf8.end())) {
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(fixed));
    src = fixed;
  }
  std::u16string out;
  out.reserve(src.size());
  utf8::unchecked::utf8to16(src.begin(), src.end(), std::back_inserter(out));
  return out;
}

std::string WideToUtf8(std::u16string_view wide) {
  std::string out;
  AppendUtf8(wide, &out);
  return out;
}

namespace {

// Units taken at once where a run of them is all of one width.
constexpr size_t kUtf8Block = 8;

enum class BlockWidth { kAscii, kUpTo2, kThree, kMixed };

// The width all of 8 units take alone: ASCII, below U+0800, or three bytes
// (from U+0800, no surrogate); mixed otherwise.
BlockWidth WidthOfBlock(const char16_t* p) {
#if defined(__SSE2__)
  const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i zero = _mm_setzero_si128();
  const __m128i high = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800)));
  const int below_800 = _mm_movemask_epi8(_mm_cmpeq_epi16(high, zero));
  if (below_800 == 0xFFFF) {
    const __m128i above_7f = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(above_7f, zero)) == 0xFFFF ? BlockWidth::kAscii
                                                                        : BlockWidth::kUpTo2;
  }
  const int surrogate =
      _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_set1_epi16(static_cast<short>(0xD800))));
  return below_800 == 0 && surrogate == 0 ? BlockWidth::kThree : BlockWidth::kMixed;
#else
  unsigned below_80 = 0, below_800 = 0, three = 0;
  for (size_t i = 0; i < kUtf8Block; ++i) {
    const unsigned u = p[i];
    below_80 += u < 0x80;
    below_800 += u < 0x800;
    three += u >= 0x800 && (u & 0xF800) != 0xD800;
  }
  if (below_80 == kUtf8Block) return BlockWidth::kAscii;
  if (below_800 == kUtf8Block) return BlockWidth::kUpTo2;
  return three == kUtf8Block ? BlockWidth::kThree : BlockWidth::kMixed;
#endif
}

// Writes the three bytes of each of 8 units of U+0800 and above, no surrogate.
void WriteThreeByteBlock(const char16_t* p, unsigned char* o) {
#if defined(__SSE2__)
  const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i low6 = _mm_set1_epi16(0x3F);
  const __m128i follow = _mm_set1_epi16(0x80);
  const __m128i lead = _mm_or_si128(_mm_srli_epi16(units, 12), _mm_set1_epi16(0xE0));
  const __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(units, 6), low6), follow);
  const __m128i last = _mm_or_si128(_mm_and_si128(units, low6), follow);
  // Each unit's bytes in a 32-bit lane: lead, middle, last, zero.
  const __m128i first_two = _mm_or_si128(lead, _mm_slli_epi16(middle, 8));
  const __m128i lanes[2] = {_mm_unpacklo_epi16(first_two, last),
                            _mm_unpackhi_epi16(first_two, last)};
  for (int half = 0; half < 2; ++half) {
    uint64_t pairs[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs), lanes[half]);
    for (int k = 0; k < 2; ++k) {
      // Two units' six bytes together.
      const uint64_t six = (pairs[k] & 0xFFFFFF) | ((pairs[k] >> 32) << 24);
      // Eight bytes at once where the next pair's overwrite the last two.
      if (half == 1 && k == 1) {
        std::memcpy(o, &six, 6);
      } else {
        std::memcpy(o, &six, 8);
      }
      o += 6;
    }
  }
#else
  for (size_t i = 0; i < kUtf8Block; ++i) {
    const unsigned u = p[i];
    o[3 * i] = static_cast<unsigned char>(0xE0 | (u >> 12));
    o[3 * i + 1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
    o[3 * i + 2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
  }
#endif
}

}  // namespace

void AppendUtf8(std::u16string_view wide, std::string* out) {
  // Written through a pointer into room for the longest result (three bytes a
  // unit; a pair's four bytes come from two): appending a byte at a time
  // checked the capacity for each. Runs of units of one width (ASCII, below
  // U+0800, three bytes) go a block at a time, without the tests of each unit.
  const size_t start = out->size();
  out->resize(start + wide.size() * 3);
  unsigned char* const base = reinterpret_cast<unsigned char*>(out->data());
  unsigned char* o = base + start;
  const char16_t* p = wide.data();
  const char16_t* const end = p + wide.size();
  while (p != end) {
    const char16_t* stop = end;
    if (static_cast<size_t>(end - p) >= kUtf8Block) {
      switch (WidthOfBlock(p)) {
        case BlockWidth::kAscii:
          for (size_t i = 0; i < kUtf8Block; ++i) o[i] = static_cast<unsigned char>(p[i]);
          o += kUtf8Block;
          p += kUtf8Block;
          continue;
        case BlockWidth::kUpTo2:
          for (size_t i = 0; i < kUtf8Block; ++i) {
            const unsigned u = p[i];
            if (u < 0x80) {
              *o++ = static_cast<unsigned char>(u);
            } else {
              o[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
              o[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
              o += 2;
            }
          }
          p += kUtf8Block;
          continue;
        case BlockWidth::kThree:
          WriteThreeByteBlock(p, o);
          o += 3 * kUtf8Block;
          p += kUtf8Block;
          continue;
        case BlockWidth::kMixed:
          stop = p + kUtf8Block;
          break;
      }
    }
    // A unit at a time up to |stop|; a pair may end one unit past it.
    while (p < stop) {
      uint32_t cp = *p++;
      if (cp < 0x80) {
        *o++ = static_cast<unsigned char>(cp);
        continue;
      }
      if (cp < 0x800) {
        *o++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
        *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        continue;
      }
      if (cp >= 0xD800 && cp <= 0xDFFF) {
        if (cp <= 0xDBFF && p != end && *p >= 0xDC00 && *p <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (*p++ - 0xDC00);
          *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
          *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
          *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
          *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
          continue;
        }
        cp = 0xFFFD;  // unpaired surrogate
      }
      *o++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
      *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    }
  }
  out->resize(static_cast<size_t>(o - base));
}

bool IsValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

namespace {
template <typename S, typename V>
S MapAscii(V text, char from, char to, int delta) {
  S out(text);
  for (auto& c : out) {
    if (c >= from && c <= to) c = static_cast<typename S::value_type>(c + delta);
  }
  return out;
}
}  // namespace

std::string LowerAscii(std::string_view text) { return MapAscii<std::string>(text, 'A', 'Z', 32); }
std::u16string LowerAscii(std::u16string_view text) {
  return MapAscii<std::u16string>(text, 'A', 'Z', 32);
}
std::string UpperAscii(std::string_view text) { return MapAscii<std::string>(text, 'a', 'z', -32); }

std::string BinaryToHexString(const void* data, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string out(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return out;
}

namespace {
template <typename C>
bool ParseStrict(std::basic_string_view<C> text, int64_t* out) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return false;
  uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                            : uint64_t(std::numeric_limits<int64_t>::max());
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    C c = text[i];
    if (c < '0' || c > '9') return false;
    uint64_t digit = uint64_t(c - '0');
    if (value > (limit - digit) / 10) return false;
    value = value * 10 + digit;
  }
  *out = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
  return true;
}

template <typename C>
bool ParseStrictInt(std::basic_string_view<C> text, int* out) {
  int64_t v;
  if (!ParseStrict(text, &v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    return false;
  }
  *out = static_cast<int>(v);
  return true;
}
}  // namespace

bool StringToInt64(std::string_view text, int64_t* out) { return ParseStrict(text, out); }
bool StringToInt64(std::u16string_view text, int64_t* out) { return ParseStrict(text, out); }
bool StringToInt(std::string_view text, int* out) { return ParseStrictInt(text, out); }
bool StringToInt(std::u16string_view text, int* out) { return ParseStrictInt(text, out); }

int64_t ParseLeadingInt64(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t value = 0;
  bool overflow = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value > (uint64_t(std::numeric_limits<int64_t>::max()) + 1 - (text[i] - '0')) / 10) {
      overflow = true;
      continue;
    }
    value = value * 10 + (text[i] - '0');
  }
  if (negative) {
    if (overflow || value > uint64_t(std::numeric_limits<int64_t>::max()) + 1) {
      return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(0 - value);
  }
  if (overflow || value > uint64_t(std::numeric_limits<int64_t>::max())) {
    return std::numeric_limits<int64_t>::max();
  }
  return static_cast<int64_t>(value);
}

namespace {
template <typename S, typename V>
std::vector<S> SplitAt(V text, auto is_delimiter) {
  std::vector<S> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || is_delimiter(text[i])) {
      if (i > start) out.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

template <typename S, typename V>
std::vector<S> Split(V text, V delimiters) {
  // One or two delimiters (line ends, a separator) are compared in place: a
  // search of the set for every character cost most of a split.
  if (delimiters.size() == 1 || delimiters.size() == 2) {
    const auto first = delimiters.front();
    const auto second = delimiters.back();
    return SplitAt<S>(text, [first, second](auto c) { return c == first || c == second; });
  }
  return SplitAt<S>(text, [delimiters](auto c) { return delimiters.find(c) != V::npos; });
}

template <typename S, typename V>
S Replace(V text, V from, V to) {
  if (from.empty()) return S(text);
  S out;
  size_t pos = 0;
  for (;;) {
    size_t hit = text.find(from, pos);
    if (hit == V::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

template <typename C>
bool IsBlank(C c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

template <typename S, typename V>
S Trim(V text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return S(text.substr(b, e - b));
}
}  // namespace

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view delimiters) {
  return Split<std::string>(text, delimiters);
}
std::vector<std::u16string> SplitNonEmpty(std::u16string_view text,
                                          std::u16string_view delimiters) {
  return Split<std::u16string>(text, delimiters);
}
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from,
                          std::u16string_view to) {
  return Replace<std::u16string>(text, from, to);
}
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return Replace<std::string>(text, from, to);
}
std::u16string TrimWhitespace(std::u16string_view text) { return Trim<std::u16string>(text); }
std::string TrimWhitespace(std::string_view text) { return Trim<std::string>(text); }

}  // namespace nbase
