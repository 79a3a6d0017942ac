// Text helpers. Wide text is UTF-16 in std::u16string; narrow text is UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nbase {

// Invalid sequences are replaced with U+FFFD; never throws.
std::u16string Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view wide);
// The same appended to |out|, for a caller that keeps one buffer for many texts.
void AppendUtf8(std::u16string_view wide, std::string* out);
bool IsValidUtf8(std::string_view text);

// Only A-Z and a-z change.
std::string LowerAscii(std::string_view text);
std::u16string LowerAscii(std::u16string_view text);
std::string UpperAscii(std::string_view text);

// Two lower-case hexadecimal digits per byte.
std::string BinaryToHexString(const void* data, size_t size);
inline std::string BinaryToHexString(std::string_view bytes) {
  return BinaryToHexString(bytes.data(), bytes.size());
}

// Strict: an optional sign and decimal digits only, the whole text, in range.
// Anything else returns false and leaves |out| unchanged.
bool StringToInt64(std::string_view text, int64_t* out);
bool StringToInt64(std::u16string_view text, int64_t* out);
bool StringToInt(std::string_view text, int* out);
bool StringToInt(std::u16string_view text, int* out);

// Lenient, as C's strtoll: leading blanks and a sign, then the longest run of
// digits; no digits gives 0; out of range saturates.
int64_t ParseLeadingInt64(std::u16string_view text);

// Pieces between any of |delimiters|, empty pieces dropped.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view delimiters);
std::vector<std::u16string> SplitNonEmpty(std::u16string_view text, std::u16string_view delimiters);

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from,
                          std::u16string_view to);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Removes blanks (space, tab, CR, LF, VT, FF) at both ends.
std::u16string TrimWhitespace(std::u16string_view text);
std::string TrimWhitespace(std::string_view text);

}  // namespace nbase
