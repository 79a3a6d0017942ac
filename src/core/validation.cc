#include "src/core/validation.h"

#include <algorithm>

#include "kit/base/string_util.h"

namespace zettrapad {

namespace {

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool IsDigitsOnly(std::u16string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

bool IsMobileNumber(std::u16string_view text) {
  return text.size() == 11 && text.front() == u'1' && IsDigitsOnly(text);
}

int32_t ParseInt(std::u16string_view text) {
  int value = 0;
  return nbase::StringToInt(text, &value) ? value : 0;
}

int64_t ParseInt64(std::u16string_view text) {
  int64_t value = 0;
  return nbase::StringToInt64(text, &value) ? value : 0;
}

std::u16string IntToWideString(int32_t value) {
  // Unsigned magnitude, so that the most negative value converts too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits.insert(digits.begin(), u'-');
  return digits;
}

bool GetImageExtensionForFormat(int32_t format, std::u16string* extension) {
  static const struct {
    int32_t format;
    const char16_t* extension;
  } kExtensions[] = {
      {kImageFormatBmp, u".bmp"}, {kImageFormatIco, u".ico"}, {kImageFormatJpeg, u".jpg"},
      {kImageFormatPng, u".png"}, {kImageFormatGif, u".gif"}, {kImageFormatWebp, u".webp"},
  };
  for (const auto& entry : kExtensions) {
    if (entry.format == format) {
      *extension = entry.extension;
      return true;
    }
  }
  return false;
}

bool IsValidClientLogName(std::string_view name) {
  if (name.empty() || name.size() > kMaxClientLogNameBytes) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto id_char = [&](char c) {
    return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
  };
  size_t at = 0;
  // The version: each of its numbers has a digit.
  for (;;) {
    const size_t start = at;
    while (at < name.size() && digit(name[at])) ++at;
    if (at == start) return false;
    if (at >= name.size() || name[at] != '.') break;
    ++at;
  }
  std::string_view rest = name.substr(at);
  for (std::string_view word : {"/guest/", "/user/"}) {
    if (rest.substr(0, word.size()) == word) {
      rest.remove_prefix(word.size());
      constexpr std::string_view kSuffix = ".log";
      if (rest.size() <= kSuffix.size() || rest.substr(rest.size() - kSuffix.size()) != kSuffix) {
        return false;
      }
      rest.remove_suffix(kSuffix.size());
      return std::all_of(rest.begin(), rest.end(), id_char);
    }
  }
  return false;
}

}  // namespace zettrapad
