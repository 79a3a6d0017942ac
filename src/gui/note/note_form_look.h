// The theme of a note put on the note window's areas: header, body, tail,
// unlock panel, tip bar and loading overlay, from the element sets of the
// note's look.
//
// Thread: UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "src/gui/base/theme/note_theme_elements.h"

namespace ui {
class Window;
}

namespace zettrapad {

// The colours of a note's content area.
struct NoteContentColors {
  std::u16string background;
  std::u16string prompt;
  std::u16string text_style;  // "white" or "black"
  std::u16string timeaxis_line;
};
bool GetNoteContentColors(int scale, const NoteThemeInput& input, NoteContentColors* out);

// Colours and images of every area; a look without element sets changes
// nothing. Buttons that get images lose their stand-in glyphs.
void ApplyNoteLookToWindow(ui::Window* window, int scale, const NoteThemeInput& input);

}  // namespace zettrapad
