// The note header "box_note_header" (the window's own title buttons while
// the note modules show, the modules switch and the search field) and the
// note tail "hbox_note_tail" (the actions on the shown note, a tips area,
// the program button and the size grip) of the main window's note panel:
// their binding when the window starts, their light or dark images by the
// shown note's theme, and what their clicks do.
//
// The search field and its buttons are bound by the note search itself.
//
// Thread: UI thread only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "kit/backend/geometry.h"
#include "src/gui/base/theme/note_color_schemes.h"

namespace ui {
class Box;
class Control;
struct EventArgs;
}  // namespace ui

namespace zettrapad {

class MainForm;

// 25: background, then folder and prefix pairs with the two search colours
// at 8 and 9 (1-based).
using NoteHeaderImages = std::array<std::u16string, 25>;
// 28: background, tips text colour, then folder and image pairs.
using NoteTailImages = std::array<std::u16string, 28>;

// A custom theme with light text on a dark colour.
bool IsDarkNoteTheme(const NoteThemeInfo& theme);

void InitNoteHeaderAndTail(MainForm* form);
// The named descendant of |parent|, a box button or else a button, gets
// |click| on its click event; nothing when there is neither.
void AttachClickByName(ui::Box* parent, const std::u16string& name,
                       std::function<bool(ui::EventArgs*)> click);
void SetNoteHeaderMaxButtons(bool show_maximize);
// |point| in client coordinates.
bool IsPointInNoteSizeBox(ui::UiPoint point);

bool BuildNoteHeaderImages(bool no_note, const NoteThemeInfo& theme, NoteHeaderImages* out);
bool ApplyNoteHeaderTheme(ui::Box* header, int scale, bool no_note, const NoteThemeInfo& theme);
bool BuildNoteTailImages(const NoteThemeInfo& theme, NoteTailImages* out);
bool ApplyNoteTailTheme(ui::Box* tail, int scale, const NoteThemeInfo& theme);

// Fills the area hooks of the bars.
void InstallNoteBars();

}  // namespace zettrapad
