// The item editors' priority menu: the four priorities ("ui", "nui", "uni",
// "nuni", numbered 1 to 4), each row's tooltip the user's own name for it,
// the current one marked. A click reports its key after the menu closed,
// the current one's too; a key other than the four marks priority 1.
//
// Thread: UI thread. The kit owns the menu and deletes it after it closes.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/menu/menu_wnd.h"

namespace zettrapad {

inline constexpr char16_t kPriorityMenuLayout[] = u"menu/priority/vqx_priority_menu.xml";

// 1 for "ui", 2 "nui", 3 "uni", 4 "nuni" (exact), 1 for any other key.
int PriorityLevelOf(const std::u16string& key);
std::u16string PriorityKeyAt(int level);

// The four pairs "me_priority_%d_default" / "_selected" of a menu (a pair
// without both entries is skipped): their tips and pictures from |folder|,
// then which of each pair shows, |current| (1 to 4) marked.
void SetUpPriorityEntries(ui::Window* menu, const std::u16string& folder, int scale);
void MarkPriorityEntry(ui::Window* menu, int current);
// Binds both entries of each pair to |bind|(entry, level).
void BindPriorityEntries(ui::Window* menu,
                         const std::function<void(ui::Control* entry, int level)>& bind);

// Opens the menu with its top-left corner at |point| (screen); the menu, or
// nullptr when its window cannot be made.
ui::CMenuWnd* ShowPriorityMenu(ui::UiPoint point, const std::u16string& current_key,
                               std::function<void(const std::u16string&)> on_choose,
                               ui::CMenuWnd::MenuCallback on_shown = nullptr,
                               ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
