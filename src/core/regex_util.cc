#include "src/core/regex_util.h"

namespace zettrapad {

std::wstring ToRegexText(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

bool RegexFullMatch(const std::wregex& pattern, std::u16string_view text) {
  return std::regex_match(ToRegexText(text), pattern);
}

}  // namespace zettrapad
