// The window operations the popups share: the frame buttons, the delayed
// close after a success and the one-second click guard of confirm buttons.
//
// The guard is the button's keyboard flag, not its enabled state, so a
// guarded button looks as before: a click that finds the flag off does
// nothing; one that finds it on turns it off and a task a second later,
// dropped with the window, turns it on again. The delayed close is dropped
// the same way when the window closed first.
//
// Thread: UI thread only.
#pragma once

namespace ui {
class Control;
class Window;
}  // namespace ui

namespace zettrapad {

class ScaleFormBase;

// "btn_min" minimises |form|, "btn_close" closes it with result 1; both let
// the click go on.
void BindFrameButtons(ScaleFormBase* form);
// Closes |window| with result 1.
void CloseWindow(ui::Window* window);
// Closes |form| one second from now, unless it closed before.
void PostDelayedClose(ScaleFormBase* form);
// Turns |control|'s keyboard flag on again.
void RestoreClickGuard(ui::Control* control);
// False while |button| is guarded (the click then does nothing); otherwise
// guards it for a second and answers true.
bool TakeClickGuard(ScaleFormBase* form, ui::Control* button);

}  // namespace zettrapad
