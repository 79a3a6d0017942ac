// What the account menus share (the note window's main menu, the main
// window's user menu, the tray menu): the user header at their top and the
// red points of the notice and update entries. Decided once, as a menu is
// built.
//
// Thread: UI thread.
#pragma once

#include <string>

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/menu_pattern.h"

namespace zettrapad {

// Fills the header inside the entry "me_account": the anonymous look for
// the guest, else the account's nickname, name and offline mark, and its
// avatar once it is known (dropped when the menu is gone). Left as the
// layout has it when one of its boxes is missing.
void FillAccountHeader(ui::CMenuWnd* menu, MenuEntries* entries);

// "me_account" reports |login_value| while logged out (tooltip "登录"),
// |account_value| otherwise ("账号管理").
template <class Callback>
void BindAccountEntry(MenuEntries* entries, const Callback& choice, int login_value,
                      int account_value);

// The red point of |entry| shows while a notice is unread.
void SetNoticeRedPoint(MenuEntries* entries, const std::u16string& entry);
// The red point of |entry| shows once a newer version is known; until then
// each call asks the service quietly.
void SetUpdateRedPoint(MenuEntries* entries, const std::u16string& entry);

// True while no account is signed in.
bool IsLoggedOut();
void SetAccountTooltip(ui::Window* menu);

template <class Callback>
void BindAccountEntry(MenuEntries* entries, const Callback& choice, int login_value,
                      int account_value) {
  entries->Bind(u"me_account", choice, IsLoggedOut() ? login_value : account_value);
  SetAccountTooltip(entries->menu());
}

}  // namespace zettrapad
