/*
 * Lets the user pick team members and reports the picked ids as one string. The selection lives in
 * users_, keyed by user id; the rows on screen are only a picture of it, redrawn by
 * RefreshUserList after a change. all_user_ids_ fixes the order, and shown_user_ids_ is the part
 * of it that the search text lets through. A toggle or a select-all writes to users_ first and
 * redraws afterwards. Confirm builds the string from users_ and compares it with opened_with_, the
 * string taken when SetUsers ran, so SetUsers has to come before any use of the menu.
 */
#include "src/gui/menu/assign_users_menu.h"

#include <unordered_set>
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/menu/member_rows.h"
#include "src/module/data/team_data/team_members.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/text_searcher.h"

namespace zettrapad {
namespace {

constexpr char16_t kRowLayout[] = u"menu/assign_users/vqx_assign_users_menu_user_item.xml";

using RowBox = ui::CheckBoxTemplate<ui::Box>;

std::u16string Folder() { return GetThemeFreeFolder() + u"menu/assign_users/"; }

// Carries over just the identity, name and avatar fields, so the search and display-name helpers
// written for TeamCrewData can serve here too. The selected flag has no place in it and is read
// from users_ instead.
TeamCrewData AsCrew(const TeamData::MemberSelection& member) {
  TeamCrewData crew;
  crew.user_id = member.user_id;
  crew.nickname = member.nickname;
  crew.username = member.username;
  crew.raw_username = member.raw_username;
  crew.avatar = member.avatar;
  return crew;
}

}  // namespace

AssignUsersMenu::AssignUsersMenu(MenuCallback on_shown, MenuCallback on_closed, HWND parent)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), parent),
      searcher_(std::make_unique<TextSearcher>()) {}

// Defined here because the header only forward-declares TextSearcher, and the unique_ptr needs the
// complete type to delete it.
AssignUsersMenu::~AssignUsersMenu() = default;

// A control that the layout lacks, or that has another type, leaves its pointer null. The other
// methods therefore test these pointers before use, and GetSelectedUserIds works without any
// control at all.
void AssignUsersMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  search_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_search"));
  clear_ = FindControl(u"btn_clear_search_text");
  select_all_box_ = FindControl(u"hb_select_all");
  unselect_all_box_ = FindControl(u"hb_unselect_all");
  list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_users"));
  if (search_) {
    search_->AttachTextChange(
        ToWeakCallback([this](ui::EventArgs*) { return OnSearchTextChanged(); }));
  }
  const auto click = [this](const char16_t* name, std::function<bool()> handler) {
    if (ui::Control* button = FindControl(name)) {
      button->AttachClick(ToWeakCallback([handler](ui::EventArgs*) { return handler(); }));
    }
  };
  click(u"btn_clear_search_text", [this] { return OnClearSearchClick(); });
  click(u"btn_select_all", [this] {
    SelectAll(true);
    return true;
  });
  click(u"btn_unselect_all", [this] {
    SelectAll(false);
    return true;
  });
  click(u"btn_confirm", [this] { return OnConfirmClick(); });
  click(u"btn_cancel", [this] {
    Close();
    return true;
  });
  const int scale = GetScalePercent();
  const std::u16string folder = Folder();
  SetWindowControlBkImage(this, u"control_re_bk_default", scale, folder, u"bk_search_default");
  SetWindowControlBkImage(this, u"control_re_bk_hot", scale, folder, u"bk_search_hot");
  SetWindowControlBkImage(this, u"control_icon_search_default", scale, folder,
                          u"icon_search_default");
  SetWindowControlBkImage(this, u"control_icon_search_hot", scale, folder, u"icon_search_hot");
  SetWindowButtonStateImages(this, u"btn_clear_search_text", scale, folder, u"btn_clear_text_");
  SetWindowButtonStateImages(this, u"btn_select_all", scale, folder, u"btn_select_all_");
  SetWindowButtonStateImages(this, u"btn_unselect_all", scale, folder, u"btn_unselect_all_");
}

void AssignUsersMenu::SetUsers(const AssignUsersData& data, Result result) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  users_.clear();
  all_user_ids_.clear();
  shown_user_ids_.clear();
  result_ = std::move(result);
  my_team_role_ = data.my_team_role;
  for (const TeamData::MemberSelection& member : data.members) {
    // emplace fails on an id that is already there, which keeps the searcher and all_user_ids_
    // free of the repeat: ids a, b, a give the order a, b.
    if (!users_.emplace(member.user_id, member).second) continue;
    AddMemberToSearcher(AsCrew(member), searcher_.get());
    all_user_ids_.push_back(member.user_id);
  }
  // Has to follow the loop, since GetSelectedUserIds walks all_user_ids_ and looks up users_;
  // taken earlier it would be empty and OnConfirmClick would report an unchanged selection.
  opened_with_ = GetSelectedUserIds();
  shown_user_ids_ = all_user_ids_;
  RefreshUserList();
  std::vector<std::u16string> ids;
  for (const TeamData::MemberSelection& member : data.members) ids.push_back(member.user_id);
  RequestAvatars(ids);
}

// Maps shown_user_ids_ onto the rows by position, adding rows when there are too few. With 10 rows
// and a search that leaves 3 members, rows 0 to 2 are refilled and rows 3 to 9 are hidden.
void AssignUsersMenu::RefreshUserList() {
  // Looks at all members, including those the search filters out. One of the two buttons is shown
  // at a time; with no members the flag stays true and it is the unselect button.
  bool all_selected = true;
  for (const auto& [id, member] : users_) all_selected = all_selected && member.selected;
  if (select_all_box_) select_all_box_->SetVisible(!all_selected);
  if (unselect_all_box_) unselect_all_box_->SetVisible(all_selected);
  if (!list_) return;
  // Counted before any row is added, so that i < rows means a row from an earlier pass, and the
  // last loop touches only old rows.
  const size_t rows = static_cast<size_t>(list_->GetCount());
  const size_t shown = shown_user_ids_.size();
  for (size_t i = 0; i < shown; ++i) {
    ui::Box* row = nullptr;
    if (i < rows) {
      row = dynamic_cast<RowBox*>(list_->GetItemAt(i));
    } else {
      row = CreateAssignUserRow();
      if (!row) continue;
      // A row the list refuses still belongs to this method, hence the delete.
      if (!list_->Add(row)) {
        delete row;
        continue;
      }
      // Its parts are found through the window it joined.
      ThemeAssignUserRow(row);
      // Attached once, when the row is made. The row can stand for another member after a search,
      // so OnUserToggled reads the data id at the time of the event rather than capturing an id
      // here.
      row->AttachSelect(
          ToWeakCallback([this, row](ui::EventArgs*) { return OnUserToggled(row, true); }));
      row->AttachUnSelect(
          ToWeakCallback([this, row](ui::EventArgs*) { return OnUserToggled(row, false); }));
    }
    if (!row) continue;
    auto it = users_.find(shown_user_ids_[i]);
    if (it == users_.end()) continue;
    FillUserRow(row, it->second);
    row->SetVisible(true);
    row->SetDataID(it->first);
  }
  // The empty id marks a spare row: OnUserToggled ignores it, and OnAvatarsLoaded stops at the
  // first one.
  for (size_t i = shown; i < rows; ++i) {
    ui::Control* row = list_->GetItemAt(i);
    row->SetVisible(false);
    row->SetDataID(u"");
  }
}

// Returns a row the caller owns, or null. The type is checked here because RefreshUserList casts
// reused rows to RowBox and would skip one of any other type.
ui::Box* AssignUsersMenu::CreateAssignUserRow() {
  const int scale = GetScalePercent();
  ui::Box* made = ui::CreateBoxFromLayout(kRowLayout, {}, scale);
  if (!dynamic_cast<RowBox*>(made)) {
    delete made;
    return nullptr;
  }
  return made;
}

void AssignUsersMenu::ThemeAssignUserRow(ui::Box* row) {
  const int scale = GetScalePercent();
  const std::u16string folder = Folder();
  SetSubControlBkImage(row, u"control_default_header", scale, folder, u"icon_default_user_header");
  SetSubControlBkImage(row, u"control_selected", scale, folder, u"icon_selected");
}

// Copies the state of one member into the row, its inner check box and the marker, which must
// agree. The display name also depends on my_team_role_, so SetUsers stores the role before it
// draws.
void AssignUsersMenu::FillUserRow(ui::Box* row, const TeamData::MemberSelection& member) {
  if (auto* check = dynamic_cast<RowBox*>(row)) check->Selected(member.selected, false);
  auto* text = dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_text"));
  ui::Control* marker = row->FindSubControl(u"control_selected");
  if (text && marker) {
    text->Selected(member.selected, false);
    marker->SetVisible(member.selected);
  }
  if (text) text->SetText(GetMemberDisplayName(AsCrew(member), my_team_role_));
}

// Ids that are not in users_ are dropped, and an empty request is not sent. One handler serves
// both callbacks; OnAvatarsLoaded tells the outcomes apart by its ok argument.
void AssignUsersMenu::RequestAvatars(const std::vector<std::u16string>& ids) {
  std::vector<AvatarData::GetAvatarParam> members;
  for (const std::u16string& id : ids) {
    auto it = users_.find(id);
    if (it != users_.end()) members.push_back({id, it->second.avatar});
  }
  if (members.empty()) return;
  auto loaded = ToWeakCallback([this](bool ok, const std::u16string& message,
                                      const std::vector<AvatarData::AvatarDataInfo>& avatars) {
    OnAvatarsLoaded(ok, message, avatars);
  });
  AvatarData::GetMembersAvatars(members, loaded, loaded);
}

// Applies to all members, not just the listed ones: with 2 of 10 shown by a search, all 10 change.
// The flags are set before the text is cleared because that clearing is what redraws the rows.
void AssignUsersMenu::SelectAll(bool selected) {
  for (auto& [id, member] : users_) member.selected = selected;
  if (search_ && !search_->GetText().empty()) {
    // The text change lists every member again.
    search_->SetText(u"");
    return;
  }
  shown_user_ids_ = all_user_ids_;
  RefreshUserList();
}

bool AssignUsersMenu::OnSearchTextChanged() {
  const std::u16string text = search_ ? search_->GetText() : std::u16string();
  if (clear_) clear_->SetVisible(!text.empty());
  if (text.empty()) {
    shown_user_ids_ = all_user_ids_;
  } else {
    TextSearcher::ResultMap found;
    searcher_->Search(text, &found);
    shown_user_ids_.clear();
    // Walks all_user_ids_ rather than the search result, so that matches keep the order of the
    // full list.
    for (const std::u16string& id : all_user_ids_) {
      if (found.count(id)) shown_user_ids_.push_back(id);
    }
  }
  RefreshUserList();
  // Rows are reused by position and may now show other members, so the pictures are asked for
  // again.
  RequestAvatars(shown_user_ids_);
  return true;
}

bool AssignUsersMenu::OnClearSearchClick() {
  if (search_) search_->SetText(u"");
  if (clear_) clear_->SetVisible(false);
  return true;
}

bool AssignUsersMenu::OnUserToggled(ui::Control* row, bool selected) {
  auto it = users_.find(row->GetDataID());
  // The redraw below also swaps the select-all and unselect-all buttons when this toggle completes
  // or breaks a full selection.
  if (row->GetDataID().empty() || it == users_.end()) return true;
  it->second.selected = selected;
  RefreshUserList();
  return true;
}

bool AssignUsersMenu::OnConfirmClick() {
  Close();
  const std::u16string text = GetSelectedUserIds();
  // The ids come in a fixed order, so unchecking a member and checking it again gives the same
  // string and no report. The task holds its own copies of the callback and the text and does not
  // refer to the menu.
  if (result_ && text != opened_with_) {
    nbase::PostTaskToThread(kUiThreadNumber, [result = result_, text] { result(text); });
  }
  return true;
}

// With ids a, b, c in the list and b unchecked the result is "a,c". Members hidden by a search
// count as well.
std::u16string AssignUsersMenu::GetSelectedUserIds() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string text;
  for (const std::u16string& id : all_user_ids_) {
    auto it = users_.find(id);
    if (it == users_.end() || !it->second.selected) continue;
    if (!text.empty()) text += u",";
    text += id;
  }
  return text;
}

// Rows are matched by their current data id, not by position, because a search may have refilled
// them between the request and the answer. A failed answer changes nothing.
void AssignUsersMenu::OnAvatarsLoaded(bool ok, const std::u16string&,
                                      const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok || !list_) return;
  const auto by_user = AvatarsByUser(avatars);
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<ui::Box*>(list_->GetItemAt(i));
    if (!row || row->GetDataID().empty()) break;
    auto it = by_user.find(row->GetDataID());
    if (it != by_user.end()) {
      ShowMemberAvatar(row, it->second, u"control_default_header", u"control_custom_header");
    }
  }
}

// Returns null when the window can't be opened, and then neither result nor data is used. The
// members are filled in between opening and showing because the rows need the controls of the
// opened window.
AssignUsersMenu* ShowAssignUsersMenu(ui::UiPoint anchor, const AssignUsersData& data,
                                     AssignUsersMenu::Result result,
                                     ui::CMenuWnd::MenuCallback on_shown,
                                     ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new AssignUsersMenu(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, kAssignUsersMenuLayout, anchor)) return nullptr;
  menu->SetUsers(data, std::move(result));
  menu->Show();
  menu->CenterWindow();
  return menu;
}

}  // namespace zettrapad
