// A window's tip bar ("hbox_tip" with "label_tip"): a short message over the
// window that goes by itself. UI thread.
#pragma once

namespace ui {
class Control;
class Window;
}  // namespace ui

namespace zettrapad {

// How long a tip shows.
inline constexpr int kTipShownMs = 5000;

// Shows |bar| of |window| (faded in when |fade|) for kTipShownMs, a tip
// shown again counting from then. The bar takes the keyboard focus only when
// no editor of the window has it, so typing goes on where it went (a bar
// that hides when it loses the focus goes also when the focus moves on).
void ShowTipBar(ui::Window* window, ui::Control* bar, bool fade);

}  // namespace zettrapad
