// The menus behind a normal note's and a to-do item's draft button: view the
// original, discard the draft, upload again. Unlike the editor's other menus it takes the
// focus, so it closes when the user clicks elsewhere.
//
// Thread: UI thread. The menu deletes itself after it closes.
#pragma once

#include <functional>

#include "kit/ui/menu/menu_wnd.h"

namespace zettrapad {

inline constexpr char16_t kDraftMenuLayout[] =
    u"menu/main/normal_note/vqx_normal_note_draft_menu.xml";

inline constexpr char16_t kTodoItemDraftMenuLayout[] =
    u"menu/todo_note/vqx_todo_item_draft_menu.xml";

// |choice| gets a draft-menu choice of note_form_business_base.h, posted
// after the click.
void ShowNormalNoteDraftMenu(int scale, ui::UiPoint point, std::function<void(int)> choice,
                             ui::CMenuWnd::MenuCallback on_shown,
                             ui::CMenuWnd::MenuCallback on_closed);
void ShowTodoItemDraftMenu(int scale, ui::UiPoint point, std::function<void(int)> choice,
                           ui::CMenuWnd::MenuCallback on_shown,
                           ui::CMenuWnd::MenuCallback on_closed);

}  // namespace zettrapad
