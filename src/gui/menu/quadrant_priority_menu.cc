/*
 * Opens the one-entry menu behind a quadrant's rename command. The window is made first, then the
 * entry gets its pictures and its click handler, and only then is the menu shown. The choice
 * reaches |on_choice| as a plain int.
 */
#include "src/gui/menu/quadrant_priority_menu.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

void ShowQuadrantPrioritySettingMenu(int scale, ui::UiPoint point,
                                     std::function<void(int)> on_choice,
                                     ui::CMenuWnd::MenuCallback on_shown,
                                     ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, kQuadrantPrioritySettingMenuLayout, point)) return;
  // The pictures are set only when the layout has the entry. They use the caller's |scale|, not
  // one read from the menu.
  if (ui::Control* rename = FindMenuItem(menu, u"me_rename")) {
    const std::u16string folder = GetThemeFreeFolder() + u"main/quadrant/";
    SetSubControlBkImage(rename, u"control_icon_gray", scale, folder,
                         u"icon_quadrant_priority_rename_default");
    SetSubControlBkImage(rename, u"control_icon_light", scale, folder,
                         u"icon_quadrant_priority_rename_hover");
  }
  // The braces turn the constant into an int, the type |on_choice| takes, and reject a narrowing
  // conversion.
  AttachMenuItemClick(MenuChoiceHandler(std::move(on_choice), int{kQuadrantPriorityRename}), menu,
                      u"me_rename");
  menu->Show();
}

}  // namespace zettrapad
