// The entries of the user-and-team menu and of the member menu that the
// calendar's and the quadrant's headers open.
//
// Thread: UI thread only.
#pragma once

#include <string>
#include <vector>

#include "src/gui/base/window_openers.h"

namespace ui {
class Control;
}

namespace zettrapad {

class MainForm;

// Opens the user-and-team menu at |point| (screen) with |current| marked
// (a team by its id; all when no row matches); shows "获取数据失败" when the
// teams cannot be read.
void OpenUserAndTeamMenu(MainForm* form, ui::UiPoint point, CalendarUserAndTeamSelectorEx current,
                         std::function<void(const CalendarUserAndTeamSelectorEx&)> on_choice);
// Opens the member menu of |team_id| at |point| (screen); shows
// "获取数据失败" when the members cannot be read.
void OpenCrewMenu(MainForm* form, ui::UiPoint point, const std::u16string& team_id,
                  std::function<void(const CalendarCrewSelectorInfo&)> on_choice);
// A tick of "cb_private_items": true when private items may be shown at
// once (none exist, or all are unlocked); otherwise the box is cleared
// again and either the privacy mask asks for the password or a failed read
// is shown.
bool MayIncludePrivateItems(MainForm* form, ui::Control* check);

}  // namespace zettrapad
