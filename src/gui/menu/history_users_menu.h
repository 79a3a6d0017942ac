// The login window's drop-down of the accounts that signed in on this
// computer before: one row per account (its name and a remove button). A row
// click reports (account name, remember flag, user id), a remove click
// (user id, account name); both are posted to the UI thread and close the
// menu. The menu holds no password: the login window reads and deciphers the
// chosen account's stored one itself, as it fills its password box.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/window_openers.h"

namespace ui {
class ListBox;
class ListContainerElement;
}  // namespace ui

namespace zettrapad {

class HistoryUsersMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using SelectCallback = std::function<void(const std::u16string& username, bool remember_password,
                                            const std::u16string& user_id)>;
  using RemoveCallback =
      std::function<void(const std::u16string& user_id, const std::u16string& username)>;

  HistoryUsersMenu(const std::vector<HistoryUserInfo>& users, SelectCallback on_select,
                   RemoveCallback on_remove, MenuCallback on_shown = nullptr,
                   MenuCallback on_closed = nullptr, HWND parent = nullptr);

  void InitWindow() override;
  // Always with code 1.
  void Close(UINT code = IDOK) override;

  // Stores the entries in their order, the first of each user id only.
  void SetUsers(const std::vector<HistoryUserInfo>& users);
  const std::vector<std::u16string>& user_ids() const { return user_ids_; }

  bool OnUserClick(const std::u16string& user_id);
  bool OnRemoveClick(const std::u16string& user_id);

 private:
  void RefreshRows();
  void FillRow(ui::ListContainerElement* row, const HistoryUserInfo& user);
  const HistoryUserInfo* FindUser(const std::u16string& user_id) const;

  std::vector<std::u16string> user_ids_;
  std::map<std::u16string, HistoryUserInfo> users_;
  SelectCallback on_select_;
  RemoveCallback on_remove_;
  ui::ListBox* list_ = nullptr;
};

inline constexpr char16_t kHistoryUsersMenuLayout[] = u"history_users/vqx_history_users_menu.xml";

// Opens the menu at |point| (screen), titled "STRID_HISTORY_USERS_MENU";
// nothing for an empty list. The menu, or nullptr.
HistoryUsersMenu* OpenHistoryUsersMenu(ui::UiPoint point, const std::vector<HistoryUserInfo>& users,
                                       HistoryUsersMenu::SelectCallback on_select,
                                       HistoryUsersMenu::RemoveCallback on_remove);

}  // namespace zettrapad
