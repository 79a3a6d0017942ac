// The looks of the small edit dialogs' edit box: "re_content_hover" while it
// has the focus or the pointer, "re_content_default" otherwise (corners 8),
// the selection kept visible when the focus leaves.
//
// Thread: UI thread only.
#pragma once

namespace ui {
class RichEdit;
class Window;
}  // namespace ui

namespace zettrapad {

// Binds the looks to |edit| of |window| and gives it the normal look now.
void BindEditBoxLooks(ui::Window* window, ui::RichEdit* edit);
// The normal look at the window's scale (after a DPI change too).
void ApplyEditBoxNormalLook(ui::Window* window, ui::RichEdit* edit);

}  // namespace zettrapad
