#include "kit/base/string_util.h"

#include <utf8.h>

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

void AppendUtf8(std::u16string_view wide, std::string* out) {
  // Written through a pointer into room for the longest result (three bytes a
  // unit; a pair's four bytes come from two): appending a byte at a time
  // checked the capacity for each, most of a conversion's cost.
  const size_t start = out->size();
  out->resize(start + wide.size() * 3);
  unsigned char* const base = reinterpret_cast<unsigned char*>(out->data());
  unsigned char* o = base + start;
  const char16_t* p = wide.data();
  const char16_t* const end = p + wide.size();
  while (p != end) {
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
std::vector<S> Split(V text, V delimiters) {
  std::vector<S> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || delimiters.find(text[i]) != V::npos) {
      if (i > start) out.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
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
