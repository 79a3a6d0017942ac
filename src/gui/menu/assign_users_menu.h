// The members a team to-do item is assigned to: a search box (account and
// nickname, pinyin letters too), select all / unselect all, the member rows
// (each once, the first of a repeated user id, in the given order) and
// Cancel / Confirm. Confirm closes the menu and posts the checked members'
// user ids joined by "," (empty for nobody; never "all"), unless the
// selection is the one the menu opened with: then nothing is reported, so
// an item assigned to every member keeps "all" and its done marks. Rows are
// reused, never removed: a row beyond the listed members is hidden with an
// empty data id.
//
// Thread: UI thread. The kit owns the window and deletes it after it
// closes; avatar answers and handlers are weak and dropped after that.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/todo_item_data/todo_item_details.h"

namespace ui {
class Control;
class ListBox;
class RichEdit;
}  // namespace ui

namespace zettrapad {

class TextSearcher;

inline constexpr char16_t kAssignUsersMenuLayout[] = u"menu/assign_users/vqx_assign_users_menu.xml";

class AssignUsersMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using Result = std::function<void(const std::u16string& user_ids)>;
  AssignUsersMenu(MenuCallback on_shown, MenuCallback on_closed, HWND parent);
  ~AssignUsersMenu() override;
  void InitWindow() override;
  // After Init, before Show.
  void SetUsers(const AssignUsersData& data, Result result);

  // The checked members' ids in list order, joined by ",".
  std::u16string GetSelectedUserIds() const;
  const std::vector<std::u16string>& shown_user_ids() const { return shown_user_ids_; }
  void OnAvatarsLoaded(bool ok, const std::u16string& message,
                       const std::vector<AvatarData::AvatarDataInfo>& avatars);

 private:
  void RefreshUserList();
  ui::Box* CreateAssignUserRow();
  void ThemeAssignUserRow(ui::Box* row);
  void FillUserRow(ui::Box* row, const TeamData::MemberSelection& member);
  void RequestAvatars(const std::vector<std::u16string>& ids);
  void SelectAll(bool selected);
  bool OnSearchTextChanged();
  bool OnClearSearchClick();
  bool OnUserToggled(ui::Control* row, bool selected);
  bool OnConfirmClick();

  ui::RichEdit* search_ = nullptr;
  ui::Control* clear_ = nullptr;
  ui::Control* select_all_box_ = nullptr;
  ui::Control* unselect_all_box_ = nullptr;
  ui::ListBox* list_ = nullptr;
  std::unique_ptr<TextSearcher> searcher_;
  Result result_;
  std::u16string my_team_role_;
  std::map<std::u16string, TeamData::MemberSelection> users_;
  std::vector<std::u16string> all_user_ids_;
  std::vector<std::u16string> shown_user_ids_;
  std::u16string opened_with_;
};

// Opens the menu centred on the work area of the monitor that holds |anchor|.
AssignUsersMenu* ShowAssignUsersMenu(ui::UiPoint anchor, const AssignUsersData& data,
                                     AssignUsersMenu::Result result,
                                     ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                     ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
