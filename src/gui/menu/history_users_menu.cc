/*
 * Lists earlier users and reports which one was picked or is to be removed. The constructor stores
 * the users before there is a window; InitWindow then finds the list and RefreshRows matches users
 * to rows by position. Row handlers carry the user id rather than a row or pointer, and look the
 * user up again when clicked. Either click posts copies of the user's data to the UI thread and
 * closes the menu.
 */
#include "src/gui/menu/history_users_menu.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr char16_t kRowLayout[] = u"menu/history_users/vqx_history_user_info_item.xml";
constexpr char16_t kMenuTitle[] = u"STRID_HISTORY_USERS_MENU";

}  // namespace

HistoryUsersMenu::HistoryUsersMenu(const std::vector<HistoryUserInfo>& users,
                                   SelectCallback on_select, RemoveCallback on_remove,
                                   MenuCallback on_shown, MenuCallback on_closed, HWND parent)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), parent),
      on_select_(std::move(on_select)),
      on_remove_(std::move(on_remove)) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetUsers(users);
}

// users_ serves the lookups and user_ids_ keeps the order given. emplace refuses an id already
// present, so for duplicates the first entry stays and the id gets a single row.
void HistoryUsersMenu::SetUsers(const std::vector<HistoryUserInfo>& users) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const HistoryUserInfo& user : users) {
    if (users_.emplace(user.user_id, user).second) user_ids_.push_back(user.user_id);
  }
}

const HistoryUserInfo* HistoryUsersMenu::FindUser(const std::u16string& user_id) const {
  auto it = users_.find(user_id);
  return it == users_.end() ? nullptr : &it->second;
}

void HistoryUsersMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_user_infos"));
  RefreshRows();
  if (!list_) return;
  const std::u16string folder = GetThemeFreeCommonFolder() + u"menu/";
  // Has to follow RefreshRows, which may add rows that also need the button pictures.
  for (int i = 0; i < list_->GetCount(); ++i) {
    if (auto* row = dynamic_cast<ui::ListContainerElement*>(list_->GetItemAt(i))) {
      SetSubButtonStateImages(row, u"btn_remove", GetScalePercent(), folder, u"btn_remove_user_");
    }
  }
}

// Refills the rows present, builds those lacking and hides the surplus. With 2 rows and 3 users
// one row is built; with 5 rows and 3 users the last two are hidden.
void HistoryUsersMenu::RefreshRows() {
  if (!list_) return;
  // Read before rows are added, so both loops work with the original count.
  const size_t rows = static_cast<size_t>(list_->GetCount());
  const size_t count = user_ids_.size();
  for (size_t i = 0; i < count; ++i) {
    ui::ListContainerElement* row = nullptr;
    if (i < rows) {
      row = dynamic_cast<ui::ListContainerElement*>(list_->GetItemAt(static_cast<int>(i)));
    } else {
      ui::Box* box = ui::CreateBoxFromLayout(kRowLayout, {}, GetScalePercent());
      row = dynamic_cast<ui::ListContainerElement*>(box);
      if (!row) {
        // The list has not taken this box, so it is freed here; deleting null is harmless.
        delete box;
        continue;
      }
      list_->Add(row);
    }
    if (!row) continue;
    if (const HistoryUserInfo* user = FindUser(user_ids_[i])) FillRow(row, *user);
  }
  for (size_t i = count; i < rows; ++i) list_->GetItemAt(static_cast<int>(i))->SetVisible(false);
}

void HistoryUsersMenu::FillRow(ui::ListContainerElement* row, const HistoryUserInfo& user) {
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(
          FindSubControlByName(row, u"label_username"))) {
    label->SetText(user.username);
  }
  // Undoes the hiding that RefreshRows applies to surplus rows.
  row->SetVisible(true);
  const std::u16string user_id = user.user_id;
  // A reused row still has its former user's handler; without the detach one click would report
  // both.
  row->DetachEvent(ui::kEventClick);
  row->AttachClick(
      ToWeakCallback([this, user_id](ui::EventArgs*) { return OnUserClick(user_id); }));
  if (ui::Control* remove = FindSubControlByName(row, u"btn_remove")) {
    remove->DetachEvent(ui::kEventClick);
    remove->AttachClick(
        ToWeakCallback([this, user_id](ui::EventArgs*) { return OnRemoveClick(user_id); }));
  }
}

// The task holds copies, since the menu and its users may be gone when it runs. The menu closes
// even if nothing was posted.
bool HistoryUsersMenu::OnUserClick(const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const HistoryUserInfo* user = FindUser(user_id);
  if (on_select_ && user) {
    nbase::PostTaskToThread(
        kUiThreadNumber,
        [callback = on_select_, name = user->username, remember = user->remember_password,
         id = user->user_id] { callback(name, remember, id); });
  }
  Close();
  return true;
}

// Takes the same path as OnUserClick, but the callback gets the id first and the name second.
bool HistoryUsersMenu::OnRemoveClick(const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const HistoryUserInfo* user = FindUser(user_id);
  if (on_remove_ && user) {
    nbase::PostTaskToThread(kUiThreadNumber, [callback = on_remove_, id = user->user_id,
                                              name = user->username] { callback(id, name); });
  }
  Close();
  return true;
}

// The caller's argument is ignored; the base class always receives 1.
void HistoryUsersMenu::Close(UINT) { ui::CMenuWnd::Close(1); }

HistoryUsersMenu* OpenHistoryUsersMenu(ui::UiPoint point, const std::vector<HistoryUserInfo>& users,
                                       HistoryUsersMenu::SelectCallback on_select,
                                       HistoryUsersMenu::RemoveCallback on_remove) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // With no users there is nothing to choose, so no window is made and callers must expect null.
  if (users.empty()) return nullptr;
  auto* menu = new HistoryUsersMenu(users, std::move(on_select), std::move(on_remove));
  if (!menu->Init(std::u16string(u"menu/") + kHistoryUsersMenuLayout, point,
                  ui::CMenuWnd::kPopupDown, false)) {
    return nullptr;
  }
  menu->SetText(kMenuTitle);
  menu->Show();
  return menu;
}

}  // namespace zettrapad
