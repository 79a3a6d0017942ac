// The theme of a note put on the note window's areas: header, body, tail,
// unlock panel, tip bar and loading overlay, from the element sets of the
// note's look. Kept apart from the window class so that the theme's records
// and the business records do not meet in one file.
//
// Thread: UI thread.
#pragma once

#include <cstdint>
#include <string>

namespace ui {
class Window;
}

namespace zettrapad {

struct NoteLookInput {
  std::u16string transparent;  // "on" while note windows are transparent
  int32_t transparence = 10;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  std::u16string theme;
};

// The colours of a note's content area.
struct NoteContentColors {
  std::u16string background;
  std::u16string prompt;
  std::u16string text_style;  // "white" or "black"
  std::u16string timeaxis_line;
};
bool GetNoteContentColors(int scale, const NoteLookInput& input, NoteContentColors* out);

// Colours and images of every area; a look without element sets changes
// nothing. Buttons that get images lose their stand-in glyphs.
void ApplyNoteLookToWindow(ui::Window* window, int scale, const NoteLookInput& input);

}  // namespace zettrapad
