// Create-or-activate factories of single-instance windows.
//
// ShowFormOnMonitor<Form>(monitor, id, args...) looks the window up by the
// program's class name and |id|; an open one is brought forward and keeps its
// scale, otherwise a new Form(args...) is created at the scale of the primary
// monitor, centred and shown. Either way the window then moves to |monitor|
// when that is given and is not the window's own. The named factories
// (`ShowExportFormOnMonitor`...) are one line beside their windows.
//
// Answers nullptr only when a new window could not be created (its layout is
// missing); the kit then deletes the object itself.
//
// Thread: UI thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/ui/window/monitor.h"
#include "kit/ui/window/window.h"
#include "kit/ui/window/windows_manager.h"
#include "src/gui/base/window_names.h"

namespace zettrapad {

// The scale of a new window: the primary monitor's DPI as a percent
// (96 when it cannot be read), lowered to 100, 115, 125, 150, 175 or 200.
int GetNewWindowScale();

// The monitor nearest to |owner|; nullptr without an owner.
HMONITOR GetWindowMonitor(const ui::Window* owner);

// Moves |form| to the centre of |monitor|'s work area, sized for that
// monitor's scale, when |monitor| is given and differs from the window's own.
void MoveFormToMonitorCenter(HMONITOR monitor, ui::Window* form);

// |rect| inside |work|: never larger, moved in when it is larger, and centred
// when it is not |on_screen| (on no monitor); a rectangle on screen that fits
// keeps its place.
ui::UiRect FitRectIntoWorkArea(const ui::UiRect& rect, const ui::UiRect& work, bool on_screen);
// The window fitted so into the work area of its nearest monitor; one too
// large for it is fitted |edge_gap| in from the edges it would reach (a note
// window at a screen edge docks there and slides away).
void FitFormIntoWorkArea(ui::Window* form, int edge_gap = 0);

// |rect| moved for |header| (a part of it, in the same coordinates) to lie
// wholly in a work area of |monitors|: a window whose header is off every
// screen cannot be dragged back. It comes in kHeaderMargin from each edge it
// crossed, wholly along an axis it fits on. Unchanged when the header lies in
// a work area already, or without monitors.
inline constexpr int kHeaderMargin = 10;
ui::UiRect KeepHeaderInWorkArea(const ui::UiRect& rect, const ui::UiRect& header,
                                const std::vector<ui::MonitorInfo>& monitors);

// Several windows opened at one spot lie stepped down and right, as a
// desktop cascades them: |window| moves on while one of |others| has its
// top-left corner, starting again from the work area's corner past its end.
void CascadeOverWindows(ui::Window* window, const std::vector<ui::Window*>& others);

// Keeps |form| above every other window.
void MakeFormTopMost(ui::Window* form);
// Tells the desktop that a new |form| belongs to the window it was opened
// from (the active one), so a window manager keeps it above that window.
void KeepAboveOpener(ui::Window* form);

// The window registered under the program's class name and |id|, as Form.
template <class Form>
Form* FindForm(const std::u16string& id) {
  return dynamic_cast<Form*>(
      nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName, id));
}

template <class Form, class... Args>
Form* ShowFormOnMonitor(HMONITOR monitor, const std::u16string& id, Args&&... args) {
  Form* form = FindForm<Form>(id);
  if (form) {
    form->ActiveWindow();
  } else {
    form = new Form(std::forward<Args>(args)...);
    if (!form->Create(GetNewWindowScale(), nullptr, kWindowClassName, kFormStyle, 0, true)) {
      return nullptr;
    }
    KeepAboveOpener(form);
    FitFormIntoWorkArea(form);
    form->CenterWindow();
    form->ShowWindow(true, true);
  }
  MoveFormToMonitorCenter(monitor, form);
  FitFormIntoWorkArea(form);
  return form;
}

}  // namespace zettrapad
