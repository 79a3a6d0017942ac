#include "src/core/validation.h"

#include <regex>

#include "kit/base/string_util.h"
#include "src/core/regex_util.h"

namespace zettrapad {

// The patterns are compiled once; matching a const pattern is safe from any thread.
bool IsDigitsOnly(std::u16string_view text) {
  static const std::wregex kDigits(L"^[0-9]+$");
  return RegexFullMatch(kDigits, text);
}

bool IsMobileNumber(std::u16string_view text) {
  static const std::wregex kMobileNumber(L"^1[0-9]{10}$");
  return RegexFullMatch(kMobileNumber, text);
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

}  // namespace zettrapad
