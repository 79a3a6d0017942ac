/*
 * Checks the form of version texts before comparing them, so malformed text never counts as newer.
 */
#include "src/module/decision/versions.h"

#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

bool IsDottedNumber(std::u16string_view text) {
  // True only right after a digit, so a dot needs a digit before it and the text must end on one:
  // "8..0", "8." and an empty text all fail.
  bool digit_before = false;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      digit_before = true;
    } else if (c == u'.' && digit_before) {
      digit_before = false;
    } else {
      return false;
    }
  }
  return digit_before;
}

}  // namespace

bool IsDottedVersion(std::u16string_view text) { return IsDottedNumber(text); }

bool IsNewerVersion(std::u16string_view candidate, std::u16string_view current) {
  // Equal versions do not give 1, so they are not newer.
  return IsDottedNumber(candidate) && IsDottedNumber(current) &&
         CompareVersionTexts(candidate, current) == 1;
}

}  // namespace zettrapad
