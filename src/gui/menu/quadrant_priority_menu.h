// The quadrant's "…" menu: one entry, "me_rename", which renames the
// quadrant's priority. Always offered; the choice is posted after the click.
//
// Thread: UI thread. The kit owns the menu and deletes it after it closes.
#pragma once

#include <functional>

#include "kit/ui/menu/menu_wnd.h"

namespace zettrapad {

inline constexpr char16_t kQuadrantPrioritySettingMenuLayout[] =
    u"menu/quadrant_priority_setting_menu/vqx_quadrant_priority_setting_menu.xml";

void ShowQuadrantPrioritySettingMenu(int scale, ui::UiPoint point,
                                     std::function<void(int)> on_choice,
                                     ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                     ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
