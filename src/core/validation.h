// Small checks and conversions of user-typed text, and the file extension of
// an image format. Thread: any. No function logs or throws; each answers
// false, 0 or an untouched output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zettrapad {

// Whole text of ASCII digits ("^[0-9]+$"); full-width digits fail.
bool IsDigitsOnly(std::u16string_view text);
// Eleven ASCII digits, the first being 1 ("^1[0-9]{10}$").
bool IsMobileNumber(std::u16string_view text);

// The value of an optional sign followed by decimal digits, the whole text, in
// range; anything else (blanks included) gives 0.
int32_t ParseInt(std::u16string_view text);
int64_t ParseInt64(std::u16string_view text);

// Decimal text with a leading minus sign for negative values.
std::u16string IntToWideString(int32_t value);

// FreeImage format numbers of the formats the program writes.
enum ImageFormatNumber : int32_t {
  kImageFormatBmp = 0,
  kImageFormatIco = 1,
  kImageFormatJpeg = 2,
  kImageFormatPng = 13,
  kImageFormatGif = 25,
  kImageFormatWebp = 35,
};

// The extension with its dot (".jpg" for JPEG); false and |extension|
// untouched for a format not in the table.
bool GetImageExtensionForFormat(int32_t format, std::u16string* extension);

// The longest upload name of the bug reporter; a version, a word and an id
// take well under a tenth of it.
inline constexpr size_t kMaxClientLogNameBytes = 255;

// An upload name of the bug reporter, for the reporter and the service alike:
// "<numbers joined by single dots>/guest|user/<letters, digits, '_' or
// '-'>.log", whole, at most kMaxClientLogNameBytes; so never "." or "..".
// One pass over the name, whatever its length.
bool IsValidClientLogName(std::string_view name);

}  // namespace zettrapad
