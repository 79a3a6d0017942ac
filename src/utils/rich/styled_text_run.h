// The members of a styled text run as note content carries it. The content
// reader's runs and the pasted elements inherit them, so that either is put
// into a rich edit as it stands (InsertStyledTextWithDpiScale).
#pragma once

#include <string>

namespace zettrapad {

struct StyledTextRun {
  std::u16string text;
  std::u16string color;             // "#RRGGBB"; empty: black
  std::u16string background_color;  // empty: none
  int font_size = -1;               // device pixels at zoom 100; -1: the note font size
  bool bold = false;
  bool strikeout = false;
  bool italic = false;
  bool underline = false;
  bool link = false;

  bool operator==(const StyledTextRun&) const = default;
};

}  // namespace zettrapad
