// The program's own menus: the tray icon's menu, the main window's user
// menu with its "more" child menu, and the "more" menu of the normal-note
// toolbar (insertions into the note). Each reports the value of its choice,
// posted to the UI thread.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

inline constexpr char16_t kTrayMenuTitle[] = u"tray_menu";

void ShowTrayMenu(ui::UiPoint point, std::function<void(int choice)> choice);
void ShowMainFormUserMenu(ui::UiPoint point, int scale, std::function<void(int choice)> choice);
// Opens above |point| when it fits; never takes the focus.
void ShowNormalNoteMoreMenu(ui::UiPoint point, int scale,
                            const NormalNoteMoreMenuCallbacks& callbacks);

}  // namespace zettrapad
