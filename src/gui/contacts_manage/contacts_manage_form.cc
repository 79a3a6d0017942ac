/*
 * Shows the account's teams beside a searchable, paged list of their members, and runs the team
 * and member menus. GatherContactsData reads the records, LoadLists indexes them in lists_ and
 * contacts_, RebuildContactList turns the index and view_ into page rows, and RefreshView draws
 * them. Selection, paging and search handlers change view_ and call RebuildAndRedraw instead of
 * editing rows. A finished sync or member operation goes to ReloadData, which reads everything
 * again and puts the view back. List rows are reused: surplus ones are hidden and their ids
 * emptied, so handlers test for an empty id.
 */
#include "src/gui/contacts_manage/contacts_manage_form.h"

#include <set>
#include <string>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/default_window_operations.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/snapshot_window_parts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/web_pages.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/user_data/account_display.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/sync/sync_manager.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/text_searcher.h"

namespace zettrapad {

using AvatarData::AvatarDataInfo;

namespace {

constexpr char16_t kTeamGroup[] = u"contacts_manage_teams";
using gui_shortcuts::kReadFailed;
const ui::UiRect kSearchCorner{16, 16, 16, 16};

using runtime_shortcuts::C;

std::u16string Folder() { return GetThemeFreeFolder() + u"contacts_manage/"; }

std::u16string Number(int value) { return nbase::Utf8ToWide(std::to_string(value)); }

// A whole decimal integer, sign allowed; false for anything else.
bool ParseWholeInt(const std::u16string& text, int* value) {
  // Nine characters at most, sign included, keep the sum within an int: 999999999 is below
  // 2147483647. The output is written only on success; a sign alone fails.
  if (text.empty() || text.size() > 9) return false;
  size_t i = text[0] == u'-' || text[0] == u'+' ? 1 : 0;
  if (i == text.size()) return false;
  int result = 0;
  for (size_t k = i; k < text.size(); ++k) {
    if (text[k] < u'0' || text[k] > u'9') return false;
    result = result * 10 + (text[k] - u'0');
  }
  *value = text[0] == u'-' ? -result : result;
  return true;
}

// A null parent, or one that is not a box, gives null, so lookups can be chained and tested once
// at the end.
ui::Control* Sub(ui::Control* parent, const std::u16string& name) {
  auto* box = dynamic_cast<ui::Box*>(parent);
  return box ? box->FindSubControl(name) : nullptr;
}

void SetSubText(ui::Control* parent, const std::u16string& name, const std::u16string& text) {
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(Sub(parent, name))) {
    label->SetText(text);
  }
}

void SetVisible(ui::Control* control, bool visible) {
  if (control) control->SetVisible(visible);
}

// The row's three role pictures or labels: exactly the one of |role|.
void ShowRoleTriple(ui::Control* row, const std::u16string& prefix, const std::u16string& creater,
                    const std::u16string& leader, const std::u16string& member,
                    const std::u16string& role) {
  // Needs all three parts, or the row stays as it is. A role that matches none of the three hides
  // them all.
  ui::Control* c = Sub(row, prefix + creater);
  ui::Control* l = Sub(row, prefix + leader);
  ui::Control* m = Sub(row, prefix + member);
  if (!c || !l || !m) return;
  c->SetVisible(role == C().team_role_creater);
  l->SetVisible(role == C().team_role_manager);
  m->SetVisible(role == C().team_role_member);
}

// Whether |my_role| may manage a member of |role|.
bool MayManage(const std::u16string& my_role, const std::u16string& role) {
  // A manager can be managed by the creater alone, a member by the creater or a manager. The
  // creater and any unknown role can be managed by nobody: a manager facing another manager gets
  // false.
  if (role == C().team_role_manager) return my_role == C().team_role_creater;
  if (role == C().team_role_member) {
    return my_role == C().team_role_creater || my_role == C().team_role_manager;
  }
  return false;
}

ContactRecord ContactFromCrew(const TeamCrewData& crew) {
  // Filled by position, so the order here must follow the order of ContactRecord's fields.
  return {crew.user_id, crew.nickname, crew.username, crew.raw_username, crew.avatar};
}

}  // namespace

// All or nothing: the results are built in locals and moved out at the end, so after false the
// caller's vectors are as they were. A guest or a single failed read gives false.
bool GatherContactsData(std::vector<TeamDataRecord>* teams, std::vector<TeamCrewData>* crews,
                        std::vector<ContactRecord>* contacts) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Runtime::GetInstance().IsGuest()) return false;
  std::vector<TeamDataRecord> all_teams;
  if (!GetAllTeams(&all_teams)) return false;
  std::vector<TeamCrewData> all_crews;
  std::vector<ContactRecord> people;
  std::set<std::u16string> seen;
  for (const TeamDataRecord& team : all_teams) {
    std::vector<TeamCrewData> members;
    if (!GetTeamCrews(team.team_id, &members)) return false;
    for (const TeamCrewData& member : members) {
      all_crews.push_back(member);
      // One contact per user but one crew entry per membership: a user in teams A and B adds two
      // crews and one contact, with the nickname from A, the team read first.
      if (seen.insert(member.user_id).second) people.push_back(ContactFromCrew(member));
    }
  }
  *teams = std::move(all_teams);
  *crews = std::move(all_crews);
  *contacts = std::move(people);
  return true;
}

// The searcher exists from the start, since RebuildContactList uses it without a null test.
ContactsManageForm::ContactsManageForm() : searcher_(std::make_unique<TextSearcher>()) {}
ContactsManageForm::~ContactsManageForm() = default;

// Binds the fixed controls once. The rows of both lists are made later, on demand, and get their
// handlers and pictures at that time.
void ContactsManageForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  AttachInertRootHandlers(this);
  BindFrameButtons(this);
  all_entry_ = dynamic_cast<ui::OptionBox*>(FindControl(u"ob_brief_all"));
  if (all_entry_) {
    // The same group as the team rows get in CreateTeamRow, so that selecting a team unselects
    // this entry and the other way round.
    all_entry_->SetGroup(kTeamGroup);
    all_entry_->AttachMouseEnter(ToWeakCallback([this](ui::EventArgs*) {
      UpdateAllEntryLook(true);
      return true;
    }));
    // Shared by leaving and unselecting: UpdateAllEntryLook reads the selection itself, so both
    // need just "not hovered".
    const auto plain = ToWeakCallback([this](ui::EventArgs*) {
      UpdateAllEntryLook(false);
      return true;
    });
    all_entry_->AttachMouseLeave(plain);
    all_entry_->AttachUnSelect(plain);
    all_entry_->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      UpdateAllEntryLook(false);
      OnAllEntrySelected();
      return true;
    }));
  }
  const int step = 30 * 2;
  teams_list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_teams"));
  if (teams_list_) {
    teams_list_->SetVerScrollUnitPixels(step);
    // Scrolling moves the focus to the list. The search poll then pauses, as it reads the box only
    // while that has the focus.
    teams_list_->AttachScrollChange(ToWeakCallback([this](ui::EventArgs*) {
      teams_list_->SetFocus();
      return true;
    }));
  }
  OnWindowControlClick(this, u"bb_team_usage", [] {
    const std::string url = nbase::WideToUtf8(C().website_host + C().web_page_team_usage);
    OpenWebPageOrTell(url);
  });
  OnWindowControlClick(this, u"bb_team_create", [this] { ShowNewCreateTeamForm(); });
  OnWindowControlClick(this, u"bb_team_join", [this] { ShowNewJoinTeamForm(); });
  search_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_search"));
  if (search_) {
    // One look for both focus and hover. Leaving with the mouse restores the default picture only
    // when the box does not have the focus, so the box stays lit while someone types.
    const auto hover = ToWeakCallback([this](ui::EventArgs*) {
      SetSearchBackground(u"re_search_hover");
      return true;
    });
    search_->AttachSetFocus(hover);
    search_->AttachMouseEnter(hover);
    search_->AttachKillFocus(ToWeakCallback([this](ui::EventArgs*) {
      SetSearchBackground(u"re_search_default");
      return true;
    }));
    search_->AttachMouseLeave(ToWeakCallback([this](ui::EventArgs*) {
      if (!search_->IsFocused()) SetSearchBackground(u"re_search_default");
      return true;
    }));
    // Only the clear button follows the text at once; the search itself waits for PollSearchText.
    search_->AttachTextChange(ToWeakCallback([this](ui::EventArgs*) {
      SetVisible(FindControl(u"btn_clear_search_text"), !search_->GetText().empty());
      return true;
    }));
  }
  OnWindowControlClick(this, u"btn_clear_search_text", [this] {
    if (!search_) return;
    search_->SetText(u"");
    // The focus goes back to the box so that the next poll runs, sees the emptied text and
    // rebuilds the full list. This handler does not rebuild anything itself.
    search_->SetFocus();
    SetVisible(FindControl(u"btn_clear_search_text"), false);
  });
  OnWindowControlClick(this, u"bb_refresh", [this] { OnRefreshClick(); });
  contacts_list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_contacts"));
  if (contacts_list_) {
    contacts_list_->SetVerScrollUnitPixels(step);
    contacts_list_->AttachScrollChange(ToWeakCallback([this](ui::EventArgs*) {
      contacts_list_->SetFocus();
      return true;
    }));
  }
  for (int i = 1; i <= 7; ++i) {
    auto* option = dynamic_cast<ui::OptionBox*>(FindControl(u"ob_page_" + Number(i)));
    if (!option) continue;
    option->AttachSelect(ToWeakCallback([this, option](ui::EventArgs*) {
      int number = 0;
      // The page comes from the option's text and not from its position, as UpdatePager writes new
      // numbers into the same seven options: the third may read 12.
      if (ParseWholeInt(option->GetText(), &number)) GoToPage(number);
      return true;
    }));
  }
  OnWindowControlClick(this, u"bb_prev", [this] { PreviousPage(); });
  OnWindowControlClick(this, u"bb_next", [this] { NextPage(); });
  page_size_combo_ = dynamic_cast<ui::Combo*>(FindControl(u"combo_count_per_page"));
  if (page_size_combo_) {
    for (int size : ContactPageSizes()) {
      auto* item = dynamic_cast<ui::ListContainerElement*>(ui::CreateBoxFromLayout(
          u"contacts_manage/vqx_page_count_combo_item.xml", {}, GetScalePercent()));
      if (!item) continue;
      item->SetText(Number(size) + u"条/页");
      // The plain number is kept as data id beside the text with its unit, and GetSelectedPageSize
      // parses the id.
      item->SetDataID(Number(size));
      page_size_combo_->Add(item);
    }
    // Done before the select handler is attached, so filling the combo starts no rebuild.
    SelectPageSizeItem(ContactPageSizes().front());
    page_size_combo_->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      OnPageSizeSelected();
      return true;
    }));
  }
  SetVisible(FindControl(u"hbox_tip"), false);
  ApplyTheme();
  // Searches are polled every 400 ms instead of run at each key press, so fast typing costs at
  // most one rebuild per tick.
  nbase::PostRepeatedTaskToThread(kUiThreadNumber, ToWeakCallback([this] { PollSearchText(); }),
                                  nbase::TimeDelta::FromMilliseconds(400));
  // Set last: until then OnPageSizeSelected ignores selections.
  window_ready_ = true;
}

// Sets pictures on the fixed controls and on the rows that exist, hidden ones included, since
// those are shown again later without being themed anew. New rows are themed when they are added.
void ContactsManageForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string folder = Folder();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_white_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_white_close_");
  SetWindowOptionStateImages(this, u"ob_brief_all", scale, folder, u"ob_all_");
  if (all_entry_) {
    const std::pair<const char16_t*, const char16_t*> looks[] = {
        {u"hbox_default", u"icon_all_default"},
        {u"hbox_hover", u"icon_all_hover"},
        {u"hbox_select", u"icon_all_select"}};
    // The entry has three stacked looks, each with its own "control_icon"; the picture is
    // therefore set inside each look and not on the entry.
    for (const auto& [box, image] : looks) {
      if (ui::Control* look = all_entry_->FindSubControl(box)) {
        SetSubControlBkImage(look, u"control_icon", scale, folder, image);
      }
    }
  }
  SetWindowControlBkImage(this, u"re_search", scale, folder, u"re_search_default", kSearchCorner);
  SetWindowButtonStateImages(this, u"btn_clear_search_text", scale, common, u"btn_clear_text_");
  SetWindowControlBkImage(this, u"control_icon_search_default", scale, folder,
                          u"icon_search_default");
  SetWindowControlBkImage(this, u"control_icon_search_hover", scale, folder, u"icon_search_hover");
  if (ui::Control* refresh = FindControl(u"bb_refresh")) {
    for (const char16_t* state : {u"default", u"hover", u"click"}) {
      const std::u16string s = state;
      SetSubControlBkImage(refresh, u"control_bk_" + s, scale, folder, u"btn_refresh_" + s);
      SetSubControlBkImage(refresh, u"control_icon_" + s, scale, folder, u"icon_refresh_" + s);
    }
  }
  if (teams_list_) {
    for (int i = 0; i < teams_list_->GetCount(); ++i) ThemeTeamRow(teams_list_->GetItemAt(i));
  }
  SetWindowControlBkImage(this, u"control_icon_empty", scale, folder, u"icon_empty");
  if (contacts_list_) {
    for (int i = 0; i < contacts_list_->GetCount(); ++i) {
      ThemeContactRow(contacts_list_->GetItemAt(i));
    }
  }
  SetWindowButtonStateImages(this, u"bb_prev", scale, folder, u"btn_prev_");
  SetWindowButtonStateImages(this, u"bb_next", scale, folder, u"btn_next_");
  for (int i = 1; i <= 7; ++i) {
    SetWindowOptionStateImages(this, u"ob_page_" + Number(i), scale, folder, u"opt_page_");
  }
  SetWindowControlBkImage(this, u"control_bk_count_per_page_default", scale, folder,
                          u"bk_count_per_page_default");
  SetWindowControlBkImage(this, u"control_bk_count_per_page_hover", scale, folder,
                          u"bk_count_per_page_hover");
  SetWindowControlBkImage(this, u"control_icon_count_per_page_default", scale, folder,
                          u"icon_count_per_page_default");
  SetWindowControlBkImage(this, u"control_icon_count_per_page_hover", scale, folder,
                          u"icon_count_per_page_hover");
}

// Sets the pictures for all states and roles at once; UpdateTeamRowLook later only chooses which
// of them are visible. A row of another type is ignored.
void ContactsManageForm::ThemeTeamRow(ui::Control* row) {
  auto* option = dynamic_cast<ui::OptionBox*>(row);
  if (!option) return;
  const int scale = GetScalePercent();
  const std::u16string folder = Folder();
  SetOptionStateImages(option, scale, folder, u"ob_team_");
  const std::pair<const char16_t*, const char16_t*> images[] = {
      {u"control_icon_select", u"icon_team_select"},
      {u"control_icon_unselect", u"icon_team_unselect"},
      {u"control_icon_creater_unselect", u"icon_team_creater_unselect"},
      {u"control_icon_creater_select", u"icon_team_creater_select"},
      {u"control_icon_leader_unselect", u"icon_team_leader_unselect"},
      {u"control_icon_leader_select", u"icon_team_leader_select"},
      {u"control_icon_member_unselect", u"icon_team_member_unselect"},
      {u"control_icon_member_select", u"icon_team_member_select"},
      {u"control_btn_unselect_menu_default", u"btn_unselect_team_menu_default"},
      {u"control_btn_unselect_menu_hover", u"btn_unselect_team_menu_hover"},
      {u"control_btn_select_menu_default", u"btn_select_team_menu_default"},
      {u"control_btn_select_menu_hover", u"btn_select_team_menu_hover"}};
  for (const auto& [name, image] : images) SetSubControlBkImage(row, name, scale, folder, image);
}

void ContactsManageForm::ThemeContactRow(ui::Control* row) {
  const int scale = GetScalePercent();
  const std::u16string folder = Folder();
  SetSubControlBkImage(row, u"control_icon_default_header", scale, folder, u"icon_default_header");
  SetSubControlBkImage(row, u"control_icon_myself", scale, folder, u"icon_myself");
  // The role rows nested in a contact are themed along with it. Those added afterwards are themed
  // by FillContactRow.
  if (auto* roles = dynamic_cast<ui::Box*>(Sub(row, u"vbox_roles"))) {
    for (int i = 0; i < roles->GetCount(); ++i) ThemeRoleRow(roles->GetItemAt(i));
  }
}

void ContactsManageForm::ThemeRoleRow(ui::Control* row) {
  const int scale = GetScalePercent();
  const std::u16string folder = Folder();
  const std::pair<const char16_t*, const char16_t*> images[] = {
      {u"box_team_role_creater", u"icon_role_creater"},
      {u"box_team_role_leader", u"icon_role_leader"},
      {u"box_team_role_member", u"icon_role_member"},
      {u"control_btn_menu_default", u"btn_contact_menu_default"},
      {u"control_btn_menu_hover", u"btn_contact_menu_hover"}};
  for (const auto& [name, image] : images) SetSubControlBkImage(row, name, scale, folder, image);
}

void ContactsManageForm::SetSearchBackground(const std::u16string& image) {
  if (search_) SetControlBkImage(search_, GetScalePercent(), Folder(), image, kSearchCorner);
}

// The tip takes the focus when shown, so a poll of the search box does not run until the box is
// focused again.
void ContactsManageForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  if (!tip) return;
  tip->SetVisible(true);
  tip->SetFocus();
  SetWindowControlText(this, u"label_tip", text);
}

std::u16string ContactsManageForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  // The label keeps its last text after the tip is hidden, so visibility decides whether there is
  // a tip at all.
  return tip && tip->IsVisible() ? GetWindowControlText(this, u"label_tip") : u"";
}

// Starts from nothing: lists, contacts, view and searcher are replaced. A caller that wants to
// keep the view must save it first, as ReloadData does.
void ContactsManageForm::LoadLists(const std::vector<TeamDataRecord>& teams,
                                   const std::vector<TeamCrewData>& crews,
                                   const std::vector<ContactRecord>& contacts) {
  lists_ = ContactsLists();
  contacts_.clear();
  view_ = ContactsViewState();
  ClearSearch();
  // A new searcher rather than more entries in the old one, or people who have left would still be
  // found.
  searcher_ = std::make_unique<TextSearcher>();
  for (const TeamDataRecord& team : teams) lists_.team_ids.push_back(team.team_id);
  for (const TeamCrewData& crew : crews) {
    // The memberships are indexed in both directions: crews (A, u1) and (B, u1) give u1 the teams
    // A and B, and give each of the two teams the user u1.
    lists_.teams_of_user[crew.user_id].push_back(crew.team_id);
    lists_.users_of_team[crew.team_id].push_back(crew.user_id);
  }
  for (const ContactRecord& contact : contacts) {
    // A repeated user id is skipped here, before the two lines below, so that the id list and the
    // searcher hold each user once.
    if (!contacts_.emplace(contact.user_id, contact).second) continue;
    lists_.contact_ids.push_back(contact.user_id);
    // The key is the user id, which RebuildContactList collects from the results; account and
    // nickname form one searched text.
    searcher_->AddEntry(contact.user_id, contact.raw_username + contact.nickname, u"");
  }
}

// Leaves view_.search_text alone; callers reset that themselves. The polled text is emptied too,
// so the next poll finds an empty box with nothing new in it and does not rebuild.
void ContactsManageForm::ClearSearch() {
  if (search_) search_->SetText(u"");
  polled_search_text_.clear();
}

// For a window being opened: the view starts over, unlike in ReloadData. The lists are drawn at
// once, and the wanted team is selected 300 ms later; an empty id selects the all entry.
void ContactsManageForm::SetContactsData(const std::vector<TeamDataRecord>& teams,
                                         const std::vector<TeamCrewData>& crews,
                                         const std::vector<ContactRecord>& contacts,
                                         const std::u16string& focus_team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LoadLists(teams, crews, contacts);
  RebuildContactList();
  RefreshView();
  if (teams_list_) teams_list_->HomeUp();
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, ToWeakCallback([this, focus_team_id] { SelectTeamRow(focus_team_id); }),
      nbase::TimeDelta::FromMilliseconds(300));
}

void ContactsManageForm::ReloadData() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Saved before LoadLists, which resets view_ and empties the search box.
  const ContactsViewState saved = view_;
  const ui::UiSize teams_scroll = teams_list_ ? teams_list_->GetScrollPos() : ui::UiSize{};
  const ui::UiSize contacts_scroll = contacts_list_ ? contacts_list_->GetScrollPos() : ui::UiSize{};
  std::vector<TeamDataRecord> teams;
  std::vector<TeamCrewData> crews;
  std::vector<ContactRecord> contacts;
  // Gathered into locals first, so that on a failed read the window keeps its old lists and view
  // under the tip.
  if (!GatherContactsData(&teams, &crews, &contacts)) {
    ShowTip(kReadFailed);
    return;
  }
  LoadLists(teams, crews, contacts);
  // Only the choices are carried over: team, search, page size and page. Rows and counts are
  // results and are computed again from the new data.
  view_.all_teams = saved.all_teams;
  view_.team_id = saved.team_id;
  view_.search_text = saved.search_text;
  view_.page_size = saved.page_size;
  view_.current_page = saved.current_page;
  bool to_top = false;
  // The chosen team may have gone, for instance after the account left it. The view then falls
  // back to all teams and both lists go to the top, since the old scroll position belonged to
  // another list.
  if (!view_.all_teams && std::find(lists_.team_ids.begin(), lists_.team_ids.end(),
                                    view_.team_id) == lists_.team_ids.end()) {
    view_.all_teams = true;
    view_.team_id.clear();
    to_top = true;
  }
  RebuildContactList();
  RefreshView();
  // After the rows are filled, because the position refers to the new content. RebuildAndRedraw is
  // not used here, as it would send the contacts back to the top.
  for (auto [list, scroll] :
       {std::pair{teams_list_, teams_scroll}, std::pair{contacts_list_, contacts_scroll}}) {
    if (!list) continue;
    if (to_top) {
      list->HomeUp();
    } else {
      list->SetScrollPos(scroll);
    }
  }
}

void ContactsManageForm::RebuildContactList() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::set<std::u16string> matches;
  // The set stays empty both without a search and when nothing matches. view_, passed along below,
  // holds the search text that tells the two cases apart.
  if (!view_.search_text.empty()) {
    TextSearcher::ResultMap found;
    searcher_->Search(view_.search_text, &found);
    for (const auto& [key, entry] : found) matches.insert(key);
  }
  RebuildContactPage(lists_, matches, Runtime::GetInstance().GetAccountId(), &view_);
}

// For changes that put other people on the page, which is why the contact list returns to its top.
void ContactsManageForm::RebuildAndRedraw() {
  RebuildContactList();
  RefreshView();
  if (contacts_list_) contacts_list_->HomeUp();
}

// Draws lists_ and view_ into the window without changing either. Options are selected silently
// here: with the event, the select handlers would reset the search and the page and call back into
// this method.
void ContactsManageForm::RefreshView() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool empty = lists_.team_ids.empty();
  SetVisible(FindControl(u"vbox_team_spliter"), !empty);
  SetVisible(FindControl(u"control_icon_empty"), empty);
  // The picture's own column, so that it takes no room beside the contacts.
  SetVisible(FindControl(u"vbox_empty"), empty);
  SetVisible(FindControl(u"vbox_contacts"), !empty);
  // Has to come before the selection below, which finds its row by the data ids written here.
  FillTeamList();
  if (view_.all_teams) {
    if (all_entry_) {
      all_entry_->Selected(true, false);
      UpdateAllEntryLook(false);
    }
  } else if (teams_list_) {
    for (int i = 0; i < teams_list_->GetCount(); ++i) {
      auto* row = dynamic_cast<ui::OptionBox*>(teams_list_->GetItemAt(i));
      // FillTeamList hides the surplus rows at the end of the list and empties their ids, so the
      // first empty id ends the rows in use.
      if (!row || row->GetDataID().empty()) break;
      if (row->GetDataID() != view_.team_id) continue;
      row->Selected(true, false);
      UpdateTeamRowLook(row, view_.team_id);
      // The all entry's look follows its silent unselection.
      UpdateAllEntryLook(false);
      break;
    }
  }
  SetVisible(FindControl(u"box_search"), true);
  // Written only when different, so that a redraw caused by typing leaves the box and its caret
  // alone.
  if (search_ && search_->GetText() != view_.search_text) search_->SetText(view_.search_text);
  RefreshContactRows();
  UpdatePager(view_.total_count, view_.current_page);
  SelectPageSizeItem(view_.page_size);
}

// Shows one of three looks, with selection ahead of hover: a selected entry looks the same under
// the mouse. If a look is missing, nothing changes.
void ContactsManageForm::UpdateAllEntryLook(bool hover) {
  if (!all_entry_) return;
  ui::Control* normal = all_entry_->FindSubControl(u"hbox_default");
  ui::Control* hot = all_entry_->FindSubControl(u"hbox_hover");
  ui::Control* selected = all_entry_->FindSubControl(u"hbox_select");
  if (!normal || !hot || !selected) return;
  const bool on = all_entry_->IsSelected();
  normal->SetVisible(!on && !hover);
  hot->SetVisible(!on && hover);
  selected->SetVisible(on);
}

// Choosing the entry starts a fresh view: no team, no search, first page. Pages count from 0 in
// view_ and from 1 on the buttons.
void ContactsManageForm::OnAllEntrySelected() {
  ClearSearch();
  view_.all_teams = true;
  view_.team_id.clear();
  view_.search_text.clear();
  view_.current_page = 0;
  RebuildAndRedraw();
}

void ContactsManageForm::OnTeamRowSelected(ui::Control* row) {
  // A copy, as the rebuild below writes the ids of the rows again while this one is still needed.
  // An empty id marks a hidden spare row, which stands for no team.
  const std::u16string team_id = row->GetDataID();
  if (team_id.empty()) return;
  UpdateTeamRowLook(row, team_id);
  ClearSearch();
  view_.all_teams = false;
  view_.team_id = team_id;
  view_.search_text.clear();
  view_.current_page = 0;
  RebuildAndRedraw();
}

// A spare row has no team whose role could be read, so it is left alone.
void ContactsManageForm::OnTeamRowUnselected(ui::Control* row) {
  if (!row->GetDataID().empty()) UpdateTeamRowLook(row, row->GetDataID());
}

// Sets everything in a row that depends on its selection or on the account's role in the team. It
// is called at each fill and at each change of selection.
void ContactsManageForm::UpdateTeamRowLook(ui::Control* row, const std::u16string& team_id) {
  static const char16_t* const kNames[] = {u"control_icon_select",
                                           u"control_icon_unselect",
                                           u"label_content",
                                           u"label_crew_count_prefix",
                                           u"label_crew_count",
                                           u"label_crew_count_sufix",
                                           u"control_icon_creater_unselect",
                                           u"control_icon_creater_select",
                                           u"control_icon_leader_unselect",
                                           u"control_icon_leader_select",
                                           u"control_icon_member_unselect",
                                           u"control_icon_member_select",
                                           u"bb_unselect_team_menu",
                                           u"bb_select_team_menu"};
  // Checks all parts first, because the code below uses several of them without a null test. A
  // part used there in future has to be added to this list.
  for (const char16_t* name : kNames) {
    if (!Sub(row, name)) return;
  }
  std::u16string role;
  if (!GetMyTeamRole(team_id, &role)) {
    ShowTip(kReadFailed);
    return;
  }
  auto* option = dynamic_cast<ui::OptionBox*>(row);
  const bool selected = option && option->IsSelected();
  Sub(row, u"control_icon_select")->SetVisible(selected);
  Sub(row, u"control_icon_unselect")->SetVisible(!selected);
  // The label turns white on a selected row and takes its own idle colour otherwise.
  const auto color = [&](const char16_t* name, const char16_t* idle) {
    if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(Sub(row, name))) {
      label->SetStateTextColor(ui::kControlStateNormal,
                               selected ? u"textcolor_contact_manage_white_text" : idle);
    }
  };
  color(u"label_content", u"textcolor_contact_manage_black_text");
  for (const char16_t* name :
       {u"label_crew_count_prefix", u"label_crew_count", u"label_crew_count_sufix"}) {
    color(name, u"textcolor_contact_manage_gray_text");
  }
  const std::u16string state = selected ? u"select" : u"unselect";
  // The pictures named "leader" stand for the manager role; the words here must match the control
  // names in the list above.
  const std::pair<const char16_t*, const std::u16string*> roles[] = {
      {u"creater", &C().team_role_creater},
      {u"leader", &C().team_role_manager},
      {u"member", &C().team_role_member}};
  for (const auto& [word, key] : roles) {
    for (const char16_t* look : {u"select", u"unselect"}) {
      // At most one of the six pictures is visible: a manager's selected row shows
      // "control_icon_leader_select", and an unknown role shows none.
      Sub(row, u"control_icon_" + std::u16string(word) + u"_" + look)
          ->SetVisible(role == *key && state == look);
    }
  }
  Sub(row, u"bb_unselect_team_menu")->SetVisible(!selected);
  Sub(row, u"bb_select_team_menu")->SetVisible(selected);
}

ui::OptionBox* ContactsManageForm::CreateTeamRow() {
  ui::Box* box =
      ui::CreateBoxFromLayout(u"contacts_manage/vqx_brief_item_team.xml", {}, GetScalePercent());
  auto* row = dynamic_cast<ui::OptionBox*>(box);
  if (!row) {
    // A layout whose root is not an option cannot serve as a team row, so the box is freed and the
    // caller gets null.
    delete box;
    return nullptr;
  }
  row->SetGroup(kTeamGroup);
  return row;
}

// Bound once, when the row is made. Since a row is reused for other teams, the handlers capture
// the row and read its team id when they run, not when they are bound.
void ContactsManageForm::BindTeamRowEvents(ui::OptionBox* row) {
  row->AttachSelect(ToWeakCallback([this, row](ui::EventArgs*) {
    OnTeamRowSelected(row);
    return true;
  }));
  row->AttachUnSelect(ToWeakCallback([this, row](ui::EventArgs*) {
    OnTeamRowUnselected(row);
    return true;
  }));
  ui::Control* unselected = row->FindSubControl(u"bb_unselect_team_menu");
  ui::Control* selected = row->FindSubControl(u"bb_select_team_menu");
  if (!unselected || !selected) return;
  for (ui::Control* button : {unselected, selected}) {
    button->AttachClick(ToWeakCallback([this, button, row](ui::EventArgs*) {
      OnTeamMenuButtonClick(button, row);
      return true;
    }));
  }
}

// The count comes from the loaded lists, not from a new read, so it agrees with the contacts
// shown; a team without entries counts 0.
void ContactsManageForm::FillTeamRow(ui::Control* row, const TeamDataRecord& team) {
  if (!Sub(row, u"label_content") || !Sub(row, u"label_crew_count")) return;
  SetSubText(row, u"label_content", team.team_name);
  auto it = lists_.users_of_team.find(team.team_id);
  SetSubText(row, u"label_crew_count",
             Number(it == lists_.users_of_team.end() ? 0 : static_cast<int>(it->second.size())));
  UpdateTeamRowLook(row, team.team_id);
}

namespace {

// The id goes on the row and on both menu buttons, as selection reads it from the row and the menu
// click from the button. An empty id makes both do nothing.
void SetTeamRowData(ui::Control* row, const std::u16string& team_id) {
  row->SetDataID(team_id);
  ui::Control* a = Sub(row, u"bb_unselect_team_menu");
  ui::Control* b = Sub(row, u"bb_select_team_menu");
  if (!a || !b) return;
  a->SetDataID(team_id);
  b->SetDataID(team_id);
}

// Names the team and user that the row's menu button acts on. It is replaced at each fill; empty
// ids make OnMemberMenuButtonClick stop before it opens a menu.
void SetRoleRowBindData(ui::Control* row, const std::u16string& team_id,
                        const std::u16string& user_id) {
  if (ui::Control* menu = Sub(row, u"bb_menu")) {
    menu->SetUserDataBase(new RoleItemBindData(team_id, user_id));
  }
}

// Shows two roles: the member's own as a picture, and the account's role in that team as a label.
// The menu button appears only when MayManage allows it and the row is not the account's own.
void FillRoleRow(ui::Control* row, const TeamDataRecord& team, const std::u16string& my_role,
                 const TeamCrewData& crew) {
  SetSubText(row, u"label_team_name", team.team_name);
  ShowRoleTriple(row, u"box_team_role_", u"creater", u"leader", u"member", crew.team_role);
  SetVisible(Sub(row, u"bb_menu"),
             !IsCurrentUser(crew.user_id) && MayManage(my_role, crew.team_role));
  ShowRoleTriple(row, u"label_my_team_role_", u"creater", u"leader", u"member", my_role);
}

// The three reads a role row needs; false on the first that fails.
bool ReadRoleRow(const std::u16string& team_id, const std::u16string& user_id, TeamDataRecord* team,
                 std::u16string* my_role, TeamCrewData* crew) {
  // Stops at the first failure, so after false the outputs may be partly filled and must not be
  // shown.
  return GetTeamRecord(team_id, team) && GetMyTeamRole(team_id, my_role) &&
         GetTeamCrew(team_id, user_id, crew);
}

}  // namespace

// Works in three passes: refill existing rows, add missing ones, hide the rest. With 3 teams and 5
// rows, the rows 3 and 4 are hidden; nothing is removed, so later fills can use them again.
void ContactsManageForm::FillTeamList() {
  if (!teams_list_) return;
  const std::vector<std::u16string>& ids = lists_.team_ids;
  size_t i = 0;
  for (; i < ids.size() && i < static_cast<size_t>(teams_list_->GetCount()); ++i) {
    ui::Control* row = teams_list_->GetItemAt(i);
    TeamDataRecord team;
    if (!GetTeamRecord(ids[i], &team)) continue;
    row->SetVisible(true);
    SetTeamRowData(row, team.team_id);
    FillTeamRow(row, team);
  }
  for (; i < ids.size(); ++i) {
    TeamDataRecord team;
    if (!GetTeamRecord(ids[i], &team)) continue;
    ui::OptionBox* row = CreateTeamRow();
    if (!row) break;
    teams_list_->Add(row);
    // Themed after it is added: the pictures are set once the row is part of the window.
    ThemeTeamRow(row);
    row->SetVisible(true);
    BindTeamRowEvents(row);
    SetTeamRowData(row, team.team_id);
    FillTeamRow(row, team);
  }
  for (size_t k = ids.size(); k < static_cast<size_t>(teams_list_->GetCount()); ++k) {
    ui::Control* row = teams_list_->GetItemAt(k);
    // Unselected silently, so that a hidden row does not keep the group's selection and no handler
    // runs for a team that is gone.
    if (auto* option = dynamic_cast<ui::OptionBox*>(row)) option->Selected(false, false);
    row->SetVisible(false);
    SetTeamRowData(row, u"");
  }
}

void ContactsManageForm::SelectTeamRow(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!team_id.empty() && teams_list_) {
    for (int i = 0; i < teams_list_->GetCount(); ++i) {
      auto* row = dynamic_cast<ui::OptionBox*>(teams_list_->GetItemAt(i));
      if (!row || row->GetDataID() != team_id) continue;
      // For a row that is already selected the handler is called directly, since no change of
      // selection would lead to it. Otherwise the selection event calls it. Either way the view is
      // rebuilt once.
      if (row->IsSelected()) {
        OnTeamRowSelected(row);
      } else {
        row->Selected(true, true);
      }
      return;
    }
  }
  // Reached for an empty id and for a team that has no row; both end at the all entry, in the same
  // two ways.
  if (!all_entry_) return;
  if (all_entry_->IsSelected()) {
    OnAllEntrySelected();
  } else {
    all_entry_->Selected(true, true);
  }
}

// Draws the page at once and asks for the pictures afterwards. Without teams it does nothing, as
// RefreshView has hidden the contacts column.
void ContactsManageForm::RefreshContactRows() {
  if (lists_.team_ids.empty()) return;
  FillContactRows();
  std::vector<TeamCrewData> members;
  // Collects the memberships of the people on this page only; a person in two teams is passed
  // twice.
  for (const ContactPageRow& row : view_.page_rows) {
    for (const std::u16string& team_id : row.team_ids) {
      TeamCrewData crew;
      if (GetTeamCrew(team_id, row.user_id, &crew)) members.push_back(crew);
    }
  }
  // The answer may come after the page has been turned. OnAvatarsReady matches rows by user id, so
  // an old answer touches only rows that show the same users.
  const auto ready = ToWeakCallback(
      [this](bool ok, const std::u16string& message, const std::vector<AvatarDataInfo>& infos) {
        OnAvatarsReady(ok, message, infos);
      });
  AvatarData::GetCrewsAvatars(members, ready, ready);
}

// The same three passes as for the teams: refill, add, hide. A page of 10 followed by one of 4
// leaves six hidden rows.
void ContactsManageForm::FillContactRows() {
  if (!contacts_list_) return;
  const std::vector<ContactPageRow>& rows = view_.page_rows;
  size_t i = 0;
  for (; i < rows.size() && i < static_cast<size_t>(contacts_list_->GetCount()); ++i) {
    ui::Control* row = contacts_list_->GetItemAt(i);
    row->SetVisible(true);
    FillContactRow(row, rows[i].user_id, rows[i].team_ids);
    row->SetDataID(rows[i].user_id);
  }
  for (; i < rows.size(); ++i) {
    ui::Box* row = CreateContactRow();
    if (!row) break;
    contacts_list_->Add(row);
    ThemeContactRow(row);
    row->SetVisible(true);
    FillContactRow(row, rows[i].user_id, rows[i].team_ids);
    row->SetDataID(rows[i].user_id);
  }
  for (size_t k = rows.size(); k < static_cast<size_t>(contacts_list_->GetCount()); ++k) {
    ui::Control* row = contacts_list_->GetItemAt(k);
    row->SetVisible(false);
    // The empty id keeps late avatar answers away from the hidden row.
    row->SetDataID(u"");
  }
}

ui::Box* ContactsManageForm::CreateContactRow() {
  return ui::CreateBoxFromLayout(u"contacts_manage/vqx_manage_contact_item.xml", {},
                                 GetScalePercent());
}

ui::Box* ContactsManageForm::CreateRoleRow() {
  ui::Box* row =
      ui::CreateBoxFromLayout(u"contacts_manage/vqx_manage_role_item.xml", {}, GetScalePercent());
  if (!row) return nullptr;
  if (ui::Control* menu = row->FindSubControl(u"bb_menu")) {
    // Attached once per row. The handler reads the team and user from the button's data when
    // clicked, so a reused row acts on the member it shows at that time.
    menu->AttachClick(ToWeakCallback([this, menu](ui::EventArgs*) {
      OnMemberMenuButtonClick(menu);
      return true;
    }));
  }
  return row;
}

// Fills the names and then one role row for each team. A user id missing from contacts_ leaves the
// names as they are, but the roles are still filled.
void ContactsManageForm::FillContactRow(ui::Control* row, const std::u16string& user_id,
                                        const std::vector<std::u16string>& team_ids) {
  if (auto it = contacts_.find(user_id); it != contacts_.end()) {
    const ContactRecord& contact = it->second;
    const bool self = IsCurrentUser(user_id);
    std::u16string my_first_role;
    // Other people's accounts are passed as full only while one team is shown and the account is
    // its creater. In the view of all teams the flag is false, even for teams the account created.
    const bool full = !view_.all_teams && !team_ids.empty() &&
                      GetMyTeamRole(team_ids.front(), &my_first_role) &&
                      my_first_role == C().team_role_creater;
    SetSubText(
        row, u"label_username",
        self ? contact.raw_username : FormatNameWithAccount(contact.raw_username, u"", full));
    SetVisible(Sub(row, u"control_icon_myself"), self);
    // A member without a nickname of their own has the account as one: it is
    // masked as the line above masks it.
    const bool nickname_is_account = contact.nickname == contact.raw_username;
    // For another member "abc" with nickname "abc" the second line is masked too, or it would give
    // away what the first one hides. The account's own row and real nicknames are shown as they
    // are.
    SetSubText(row, u"label_nickname",
               self || !nickname_is_account
                   ? contact.nickname
                   : FormatNameWithAccount(contact.raw_username, u"", full));
  }
  auto* roles = dynamic_cast<ui::Box*>(Sub(row, u"vbox_roles"));
  if (!roles) return;
  size_t i = 0;
  // Role rows are reused like the outer rows, so this contact may show in rows that were made for
  // someone else.
  for (; i < team_ids.size() && i < static_cast<size_t>(roles->GetCount()); ++i) {
    ui::Control* role_row = roles->GetItemAt(i);
    TeamDataRecord team;
    std::u16string my_role;
    TeamCrewData crew;
    if (!ReadRoleRow(team_ids[i], user_id, &team, &my_role, &crew)) {
      // Its menu must not act on the member it showed before.
      role_row->SetVisible(false);
      SetRoleRowBindData(role_row, u"", u"");
      continue;
    }
    role_row->SetVisible(true);
    FillRoleRow(role_row, team, my_role, crew);
    SetRoleRowBindData(role_row, team.team_id, user_id);
  }
  for (; i < team_ids.size(); ++i) {
    if (Runtime::GetInstance().IsGuest()) break;
    TeamDataRecord team;
    std::u16string my_role;
    TeamCrewData crew;
    // No row is made for a team that cannot be read; the loop goes on with the next team.
    if (!ReadRoleRow(team_ids[i], user_id, &team, &my_role, &crew)) continue;
    ui::Box* role_row = CreateRoleRow();
    if (!role_row) break;
    roles->Add(role_row);
    // Images are set once the row is in the window.
    ThemeRoleRow(role_row);
    role_row->SetVisible(true);
    FillRoleRow(role_row, team, my_role, crew);
    SetRoleRowBindData(role_row, team.team_id, user_id);
  }
  // Rows made for unreadable teams above sit past the team count too.
  for (size_t k = team_ids.size(); k < static_cast<size_t>(roles->GetCount()); ++k) {
    ui::Control* role_row = roles->GetItemAt(k);
    role_row->SetVisible(false);
    SetRoleRowBindData(role_row, u"", u"");
  }
}

void ContactsManageForm::OnAvatarsReady(bool ok, const std::u16string& message,
                                        const std::vector<AvatarDataInfo>& infos) {
  if (!ok) {
    ShowTip(message);
    return;
  }
  // Holds pointers into infos, so the index must not outlive this call. If a user comes twice, the
  // later entry wins.
  std::map<std::u16string, const AvatarDataInfo*> index;
  for (const AvatarDataInfo& info : infos) index[info.user_id] = &info;
  if (!contacts_list_) return;
  for (int i = 0; i < contacts_list_->GetCount(); ++i) {
    ui::Control* row = contacts_list_->GetItemAt(i);
    auto it = index.find(row->GetDataID());
    if (row->GetDataID().empty() || it == index.end()) continue;
    ui::Control* fallback = Sub(row, u"control_icon_default_header");
    ui::Control* custom = Sub(row, u"control_icon_custom_header");
    if (!fallback || !custom) continue;
    const AvatarDataInfo& info = *it->second;
    // Default pictures and entries without a thumbnail path both use the built-in header. Both
    // controls are set each time, as a reused row may still show the picture of someone else.
    const bool plain = info.is_default || info.thumbnail_path.empty();
    fallback->SetVisible(plain);
    custom->SetVisible(!plain);
    if (!plain) custom->SetBkImage(u"file='" + info.thumbnail_path + u"'");
  }
}

// Checks everything again at the click, because roles may have changed since the row was drawn.
// Missing data, an emptied row or the account's own row is logged and stops here.
void ContactsManageForm::OnMemberMenuButtonClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* data = button ? dynamic_cast<RoleItemBindData*>(button->GetUserDataBase()) : nullptr;
  std::u16string my_role;
  TeamCrewData crew;
  if (!data || data->team_id.empty() || data->user_id.empty() || IsCurrentUser(data->user_id) ||
      !GetMyTeamRole(data->team_id, &my_role) ||
      !GetTeamCrew(data->team_id, data->user_id, &crew)) {
    ZLOG_ERR(u"内部错误");
    return;
  }
  // The roles just read decide, not the visibility of the button; if the account may no longer
  // manage this member, no menu opens.
  if (!MayManage(my_role, crew.team_role)) return;
  // Below the button, as the other buttons' menus: beside it, at the row's
  // right end, the menu would be pushed back over the button by the screen's
  // edge and take the click's release.
  const ui::UiRect window = GetPos();
  const ui::UiRect rect = button->GetPosWithScrollOffset();
  // With the window at (100, 50), the button's left at 300 and its bottom at 120, the menu opens
  // at (400, 172).
  const ui::UiPoint point{window.left + rect.left, window.top + rect.bottom + 2};
  // The callback holds copies of the team and crew ids, since a reload while the menu is open
  // replaces the data on the button.
  ZP_OPEN(ShowContactManageCrewMenu, point, GetScalePercent(), data->team_id, my_role,
          crew.team_role,
          ToWeakCallback([this, team_id = data->team_id, crew_id = crew.crew_id](int choice) {
            OnCrewMenuChoice(choice, team_id, crew_id);
          }));
}

// The three operations end in the same callback, which reloads on success and shows the message on
// failure. Any other choice changes nothing.
void ContactsManageForm::OnCrewMenuChoice(int choice, const std::u16string& team_id,
                                          const std::u16string& crew_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ResultCallback done = ToWeakCallback(
      [this](bool ok, const std::u16string& message) { OnMemberOperationDone(ok, message); });
  switch (choice) {
    case kContactCrewSetManager:
      ModifyCrewRole(crew_id, C().team_role_manager, done);
      break;
    case kContactCrewSetMember:
      ModifyCrewRole(crew_id, C().team_role_member, done);
      break;
    case kContactCrewRemove:
      RemoveCrews(team_id, {crew_id}, done);
      break;
    default:
      break;
  }
}

// After a success everything is read again instead of patching one row, as a new role also changes
// menus and a removal changes counts and pages. After a failure the lists stay as they were.
void ContactsManageForm::OnMemberOperationDone(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ok) {
    ReloadData();
  } else {
    ShowTip(message);
  }
}

void ContactsManageForm::OnTeamMenuButtonClick(ui::Control* button, ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* option = dynamic_cast<ui::OptionBox*>(row);
  // The menu acts on the selected team, so a click on an unselected row selects it first. The
  // event runs OnTeamRowSelected, which rebuilds the lists; the second test gives up if the row
  // did not stay selected.
  if (option && !option->IsSelected()) {
    if (row->GetDataID().empty()) return;
    option->Selected(true, true);
    if (!option->IsSelected()) return;
  }
  // Read after the selection, because the rebuild writes the ids on rows and buttons again.
  const std::u16string team_id = button->GetDataID();
  if (team_id.empty()) return;
  TeamCrewData crew;
  if (!GetTeamCrew(team_id, Runtime::GetInstance().GetAccountId(), &crew)) return;
  const ui::UiRect window = GetPos();
  // The list may be scrolled, so the offset is included; otherwise the menu would open where the
  // row lies in the unscrolled list.
  const ui::UiRect rect = row->GetPosWithScrollOffset();
  // To the right of the row, near its middle: with the window at (100, 50), row right 220, top 80
  // and bottom 120, the point is (324, 146).
  const ui::UiPoint point{window.left + rect.right + 4,
                          window.top + (rect.top + rect.bottom) / 2 - 4};
  ZP_OPEN(ShowContactManageTeamMenu, point, GetScalePercent(), team_id, crew.team_role,
          ToWeakCallback([this, team_id](int choice) { OnTeamMenuChoice(choice, team_id); }));
}

// Starts the dialog or operation for the choice. Unlike the member operations, these are given no
// completion callback, so no reload starts from here.
void ContactsManageForm::OnTeamMenuChoice(int choice, const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (choice) {
    case kContactTeamInvite:
      ShowTeamCodeForm(team_id);
      break;
    case kContactTeamDelete:
      DeleteTeam(team_id);
      break;
    case kContactTeamDisband:
      DisbandTeam(team_id);
      break;
    case kContactTeamTransfer:
      TransferTeam(team_id);
      break;
    case kContactTeamRename:
      ShowRenameTeamForm(team_id);
      break;
    case kContactTeamModifyPassword:
      ShowTeamCodeFormB(team_id);
      break;
    case kContactTeamDefaultRole:
      ShowModifyTeamDefaultRoleForm(team_id);
      break;
    case kContactTeamLeave:
      QuitTeam(team_id);
      break;
    default:
      break;
  }
}

// The sync runs on its own while the tip is shown; the lists are read again when its callback
// arrives.
void ContactsManageForm::OnRefreshClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowTip(u"数据同步中，请稍等");
  SyncManager::SyncTaskOptions options;
  options.done_callbacks.push_back(ToWeakCallback([this] { OnRefreshSyncDone(); }));
  SyncManager::GetInstance().SyncTeamsAndCrews(std::move(options));
}

void ContactsManageForm::OnRefreshSyncDone() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Before ReloadData: if the read fails, that shows a tip and gives it the focus, which this call
  // would otherwise take away again.
  if (ui::Control* refresh = FindControl(u"bb_refresh")) refresh->SetFocus();
  ReloadData();
}

// Writes the result of ComputePager into seven fixed options. Here total counts contacts, not
// pages, and current counts from 0; if the computation refuses its input, the old pager stays.
void ContactsManageForm::UpdatePager(int total, int current) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PagerLook look;
  if (!ComputePager(total, current, GetSelectedPageSize(), &look)) {
    ZLOG_ERR(u"内部错误");
    return;
  }
  SetWindowControlText(this, u"label_total_page_count", Number(look.page_count));
  SetWindowControlText(this, u"label_total_contact_count", Number(total));
  for (int i = 0; i < 7; ++i) {
    auto* option = dynamic_cast<ui::OptionBox*>(FindControl(u"ob_page_" + Number(i + 1)));
    if (!option) continue;
    // Also the input of the page click: the select handler parses this text and passes it to
    // GoToPage.
    option->SetText(Number(look.number[i]));
    option->SetVisible(look.visible[i]);
    // Selected silently, because the event would call GoToPage from within a redraw.
    if (i == look.selected) option->Selected(true, false);
  }
  SetVisible(FindControl(u"label_left_page_more"), look.left_more);
  SetVisible(FindControl(u"label_right_page_more"), look.right_more);
}

// Falls back to the first size when there is no combo, no selection, or an id that is not a
// positive number, so the result can be used as a divisor if the first size is positive.
int ContactsManageForm::GetSelectedPageSize() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int fallback = ContactPageSizes().front();
  if (!page_size_combo_ || page_size_combo_->GetCurSel() < 0) return fallback;
  ui::Control* item = page_size_combo_->GetListBox()->GetItemAt(page_size_combo_->GetCurSel());
  int size = 0;
  if (!item || !ParseWholeInt(item->GetDataID(), &size) || size <= 0) return fallback;
  return size;
}

// A size that is not on offer selects the first item. The selection is silent, as it follows view_
// and must not start another rebuild.
void ContactsManageForm::SelectPageSizeItem(int size) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!page_size_combo_ || page_size_combo_->GetItemCount() == 0) return;
  int target = 0;
  for (int i = 0; i < page_size_combo_->GetItemCount(); ++i) {
    int value = 0;
    if (ParseWholeInt(page_size_combo_->GetListBox()->GetItemAt(i)->GetDataID(), &value) &&
        value == size) {
      target = i;
      break;
    }
  }
  if (page_size_combo_->GetCurSel() != target) page_size_combo_->SelectItem(target, false);
}

// Takes the number as shown on the button: with 12 pages, 3 sets current_page to 2, while 0 and 13
// are refused. The page already shown is ignored, which saves a rebuild.
void ContactsManageForm::GoToPage(int number) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (number < 1 || number > view_.page_count) return;
  if (view_.current_page == number - 1) return;
  view_.current_page = number - 1;
  RebuildAndRedraw();
}

void ContactsManageForm::PreviousPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (view_.current_page <= 0) return;
  --view_.current_page;
  RebuildAndRedraw();
}

void ContactsManageForm::NextPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // With 4 pages the last index is 3, and 3 + 1 >= 4 stops there. With no pages at all the test
  // stops as well.
  if (view_.current_page + 1 >= view_.page_count) return;
  ++view_.current_page;
  RebuildAndRedraw();
}

void ContactsManageForm::OnPageSizeSelected() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!window_ready_) return;
  const int size = GetSelectedPageSize();
  // Larger pages mean fewer of them, so the old index may lie past the end: 45 contacts at 10 a
  // page reach index 4, but at 50 a page only index 0. A smaller size gives at least as many
  // pages, so the index is kept.
  if (size > view_.page_size) view_.current_page = 0;
  view_.page_size = size;
  RebuildAndRedraw();
}

// Runs every 400 ms and rebuilds only on a change. Typing "ab" rebuilds at the next tick, later
// ticks find the same text and return, and emptying the box rebuilds once more without a filter.
void ContactsManageForm::PollSearchText() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Without the focus the box changes only through code, and those paths rebuild the lists
  // themselves.
  if (!search_ || !search_->IsFocused()) return;
  const std::u16string text = search_->GetText();
  if (!text.empty()) {
    if (text == polled_search_text_) return;
    view_.search_text = text;
    RebuildAndRedraw();
    polled_search_text_ = text;
    return;
  }
  // The box was empty at the last poll too, so there is no search to undo.
  if (polled_search_text_.empty()) return;
  polled_search_text_.clear();
  view_.search_text.clear();
  RebuildAndRedraw();
}

bool ShowContactsManageFormFor(HMONITOR monitor, const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<TeamDataRecord> teams;
  std::vector<TeamCrewData> crews;
  std::vector<ContactRecord> contacts;
  // Read before the window is opened, so that a failed read opens no empty window and the caller
  // gets false.
  if (!GatherContactsData(&teams, &crews, &contacts)) return false;
  // A team that no longer exists gives an empty focus, and SelectTeamRow then takes the all entry.
  const std::u16string focus = !team_id.empty() && TeamExists(team_id) ? team_id : u"";
  auto* form = ShowFormOnMonitor<ContactsManageForm>(monitor, kContactsManageWindowId);
  if (!form) return false;
  // Topmost and straight back again: this lifts the window above the others without keeping it
  // there. The flags make the zero position and size count for nothing.
  form->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  form->SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  form->SetContactsData(teams, crews, contacts, focus);
  return true;
}

// Refreshes the window if it is open and does nothing otherwise; it does not open one.
void RefreshContactsWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* form = FindForm<ContactsManageForm>(kContactsManageWindowId)) form->ReloadData();
}

// Puts this window's entry points into the table of openers, through which other code shows or
// refreshes it.
void FillContactsManageOpeners(WindowOpeners* o) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  o->ShowContactsManageWindow = ShowContactsManageFormFor;
  // The same opening, with the balloon when the data cannot be read.
  o->ShowContactsManageForm = [](HMONITOR monitor, const std::u16string& team_id) {
    DecisionManagerForMisc::GetInstance().ShowContactsManageWindow(monitor, team_id);
  };
  o->RefreshContactsManageForm = RefreshContactsWindow;
}

}  // namespace zettrapad
