// The contacts window's member and team menus. Each entry shows live,
// greyed (its "_disabled" twin, which reports the same value) or not at
// all by the viewer's role and the team rights; the window runs the
// operation, whose own checks explain a refusal. A right that cannot be
// decided counts as refused. The creator's row offers no removal, and the
// creator's team menu no leaving.
//
// Thread: UI thread; the choice is posted to it.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

inline constexpr char16_t kContactCrewMenuLayout[] = u"menu/contact_manage/vqx_crew_menu.xml";
inline constexpr char16_t kContactTeamMenuLayout[] = u"menu/contact_manage/vqx_team_menu.xml";

// |member_role| is the role of the member whose row the menu is for.
ui::CMenuWnd* ShowContactManageCrewMenu(
    ui::UiPoint anchor, int scale, const std::u16string& team_id, const std::u16string& my_role,
    const std::u16string& member_role, std::function<void(int)> choice,
    ui::CMenuWnd::MenuCallback on_shown = nullptr, ui::CMenuWnd::MenuCallback on_closed = nullptr);
ui::CMenuWnd* ShowContactManageTeamMenu(ui::UiPoint anchor, int scale,
                                        const std::u16string& team_id,
                                        const std::u16string& my_role,
                                        std::function<void(int)> choice,
                                        ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                        ui::CMenuWnd::MenuCallback on_closed = nullptr);

void FillContactManageMenuOpeners(WindowOpeners* openers);

}  // namespace zettrapad
