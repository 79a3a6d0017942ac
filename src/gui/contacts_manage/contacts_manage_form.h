// ContactsManageForm: the signed-in user's teams on the left (an all entry
// and one option row per team, with the team menu and the help, create and
// join buttons), their members on the right (search, refresh, pages of 10,
// 20 or 30 rows, one role row per shown team with the member menu where the
// user may manage that member).
//
// The window reads teams and members from the local tables only; every
// change goes through the team operations of its business base, and the
// window reloads after its own member operations and whenever the program
// asks an open one to (RefreshContactsWindow). Rows are kept and refilled by
// position; spare rows are hidden with empty ids, and a role row that cannot
// be filled carries no member, so its menu acts on nobody.
//
// One window at most. Thread: UI thread only; every delayed task, poll and
// result is bound weakly to the window and dropped once it closed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/user_data.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/contacts_manage/contacts_pages.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/db/team_record.h"

namespace ui {
class Box;
class Combo;
class ListBox;
class OptionBox;
class RichEdit;
}  // namespace ui

namespace zettrapad {

struct WindowOpeners;
class TextSearcher;
namespace AvatarData {
struct AvatarDataInfo;
}

inline constexpr char16_t kContactsManageWindowId[] = u"zettrapad_contacts_manage_window_id";

struct ContactRecord {
  std::u16string user_id;
  std::u16string nickname;
  std::u16string username;
  std::u16string raw_username;
  std::u16string avatar;
};

// Every team, every member of each, and each member once (from the first
// team that lists him). False while no account is signed in or on the first
// failed read; the outputs are then unchanged.
bool GatherContactsData(std::vector<TeamDataRecord>* teams, std::vector<TeamCrewData>* crews,
                        std::vector<ContactRecord>* contacts);

// What a role row's menu button acts on.
class RoleItemBindData : public ui::UserDataBase {
 public:
  RoleItemBindData(std::u16string team, std::u16string user)
      : team_id(std::move(team)), user_id(std::move(user)) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  std::u16string team_id;
  std::u16string user_id;
};

class ContactsManageForm : public PopupFormBase, public AppFormTeamBusinessBase {
 public:
  ContactsManageForm();
  ~ContactsManageForm() override;

  std::u16string GetSkinFolder() override { return u"contacts_manage"; }
  std::u16string GetSkinFile() override { return u"vqx_contacts_manage.xml"; }
  std::u16string GetWindowId() const override { return kContactsManageWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  ScaleFormBase* GetOwnerWindow() override { return this; }
  void ShowTip(const std::u16string& text) override;
  void ShowLoading(bool) override {}
  void OnChildDialogOpened() override {}
  void OnChildDialogClosed() override {}

  // A fresh load: the view starts over (all teams, no search, 10 a page)
  // and |focus_team_id|'s row, or the all entry, is chosen 300 ms later.
  void SetContactsData(const std::vector<TeamDataRecord>& teams,
                       const std::vector<TeamCrewData>& crews,
                       const std::vector<ContactRecord>& contacts,
                       const std::u16string& focus_team_id);
  // Reads the tables again and keeps the view where it still fits; a read
  // failure shows a tip and changes nothing.
  void ReloadData();
  void RefreshView();
  void RebuildContactList();
  void UpdatePager(int total, int current);
  void SelectPageSizeItem(int size);
  int GetSelectedPageSize() const;
  void PollSearchText();
  void SelectTeamRow(const std::u16string& team_id);
  std::u16string GetTipText() const;

  const ContactsViewState& GetViewState() const { return view_; }
  const ContactsLists& GetLists() const { return lists_; }

  // The rows' handlers, public for the menus' and the pager's callers.
  void OnMemberMenuButtonClick(ui::Control* button);
  void OnCrewMenuChoice(int choice, const std::u16string& team_id, const std::u16string& crew_id);
  void OnMemberOperationDone(bool ok, const std::u16string& message);
  void OnTeamMenuButtonClick(ui::Control* button, ui::Control* row);
  void OnTeamMenuChoice(int choice, const std::u16string& team_id);
  void OnRefreshClick();
  void OnRefreshSyncDone();
  void GoToPage(int number);
  void PreviousPage();
  void NextPage();
  void OnPageSizeSelected();

 private:
  void LoadLists(const std::vector<TeamDataRecord>& teams, const std::vector<TeamCrewData>& crews,
                 const std::vector<ContactRecord>& contacts);
  void RebuildAndRedraw();
  void UpdateAllEntryLook(bool hover);
  void OnAllEntrySelected();
  void OnTeamRowSelected(ui::Control* row);
  void OnTeamRowUnselected(ui::Control* row);
  void UpdateTeamRowLook(ui::Control* row, const std::u16string& team_id);
  void FillTeamList();
  ui::OptionBox* CreateTeamRow();
  void BindTeamRowEvents(ui::OptionBox* row);
  void FillTeamRow(ui::Control* row, const TeamDataRecord& team);
  void RefreshContactRows();
  void FillContactRows();
  ui::Box* CreateContactRow();
  void FillContactRow(ui::Control* row, const std::u16string& user_id,
                      const std::vector<std::u16string>& team_ids);
  ui::Box* CreateRoleRow();
  void OnAvatarsReady(bool ok, const std::u16string& message,
                      const std::vector<AvatarData::AvatarDataInfo>& infos);
  void ThemeTeamRow(ui::Control* row);
  void ThemeContactRow(ui::Control* row);
  void ThemeRoleRow(ui::Control* row);
  void SetSearchBackground(const std::u16string& image);
  void ClearSearch();

  bool window_ready_ = false;
  ContactsLists lists_;
  std::map<std::u16string, ContactRecord> contacts_;
  ContactsViewState view_;
  std::u16string polled_search_text_;
  std::unique_ptr<TextSearcher> searcher_;

  ui::OptionBox* all_entry_ = nullptr;
  ui::ListBox* teams_list_ = nullptr;
  ui::ListBox* contacts_list_ = nullptr;
  ui::RichEdit* search_ = nullptr;
  ui::Combo* page_size_combo_ = nullptr;
};

// The opening: gathers the data, makes or activates the window on |monitor|,
// brings it to the front and loads it for |team_id| (kept only when the team
// exists). False, nothing touched, when the data cannot be read.
bool ShowContactsManageFormFor(HMONITOR monitor, const std::u16string& team_id);
// Reloads an open contacts window.
void RefreshContactsWindow();

// The contacts window's entries of the window openers.
void FillContactsManageOpeners(WindowOpeners* openers);

}  // namespace zettrapad
