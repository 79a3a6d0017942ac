/*
 * Builds two menus and wires their controls in InitWindow, once the layout has been loaded. The
 * role menu marks the given role first and sets initialised_ last, so the marking is not taken for
 * a choice. The transfer menu's constructor keeps user_ids_ (order), members_ (lookup) and the
 * searcher in step; the search text becomes a list of user ids, which FillMemberList lays over the
 * rows and RequestAvatars sends off for pictures. Rows carry crew ids while members are looked up
 * by user id, so the two must not be mixed. The role choice is called inside the event, the
 * transfer choice is posted.
 */
#include "src/gui/menu/team_menus.h"

#include <set>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/menu/member_rows.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/text_searcher.h"

namespace zettrapad {
namespace {

using RoleOption = ui::OptionTemplate<ui::Box>;

constexpr char16_t kTransferRowLayout[] = u"menu/team/vqx_team_transfer_menu_item.xml";
// The nine-patch corners of the search box background, so that stretching it to the box's width
// leaves its 16-unit corners undistorted.
const ui::UiRect kSearchCorner{16, 16, 16, 16};

std::u16string ContactsFolder() { return GetThemeFreeFolder() + u"contacts_manage/"; }

// The mark of a role option follows its state.
bool ShowRoleMark(RoleOption* option) {
  ui::Control* on = option->FindSubControl(u"control_icon_select");
  ui::Control* off = option->FindSubControl(u"control_icon_unselect");
  // The two icons are switched as a pair; if the layout has just one of them, it is left as it is
  // rather than shown in a state its partner contradicts.
  if (on && off) {
    on->SetVisible(option->IsSelected());
    off->SetVisible(!option->IsSelected());
  }
  return true;
}

}  // namespace

TeamDefaultRoleSelectMenu::TeamDefaultRoleSelectMenu(std::u16string role, Choice choice,
                                                     MenuCallback on_shown, MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      role_(std::move(role)),
      choice_(std::move(choice)) {}

void TeamDefaultRoleSelectMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  const AppConstants& k = *gAppConstants;
  struct Row {
    const char16_t* name;
    TeamDefaultRoleSelectMenuItemOpr value;
    const std::u16string& role;
    RoleOption** slot;
  };
  // Each entry ties a control name to the value reported, the role string that marks it and the
  // member that keeps its pointer. A further role needs a line here and a field for its slot.
  const Row rows[] = {
      {u"ob_manager", TeamDefaultRoleSelectMenuItemOpr::Manager, k.team_role_manager, &manager_},
      {u"ob_member", TeamDefaultRoleSelectMenuItemOpr::Member, k.team_role_member, &member_},
  };
  const std::u16string folder = GetThemeFreeFolder() + u"menu/team/team_default_role_select/";
  for (const Row& row : rows) {
    auto* option = dynamic_cast<RoleOption*>(FindControl(row.name));
    *row.slot = option;
    // An option the layout lacks, or one of another type, leaves its slot null and does not stop
    // the other one from being set up.
    if (!option) continue;
    const TeamDefaultRoleSelectMenuItemOpr value = row.value;
    // The mark is refreshed before the choice is handled, because OnOptionSelected may close the
    // menu.
    option->AttachSelect(ToWeakCallback([this, option, value](ui::EventArgs*) {
      ShowRoleMark(option);
      return OnOptionSelected(value);
    }));
    option->AttachUnSelect(
        ToWeakCallback([option](ui::EventArgs*) { return ShowRoleMark(option); }));
    // Must come after both handlers are attached, since they draw the mark. When role_ equals
    // team_role_member, ob_member is selected here and its handler shows the mark, but
    // OnOptionSelected returns early because initialised_ is still false.
    option->Selected(role_ == row.role, true);
    SetSubControlBkImage(option, u"control_icon_select", GetScalePercent(), folder,
                         u"icon_default_role_select");
    SetSubControlBkImage(option, u"control_icon_unselect", GetScalePercent(), folder,
                         u"icon_default_role_unselect");
  }
  // From here on a selection counts as the user's. Setting this before the loop would report the
  // current role and close the menu while it is being built.
  initialised_ = true;
}

// Reports the value inside the select event and then closes. An empty choice_ is allowed: the menu
// still closes, with nothing reported.
bool TeamDefaultRoleSelectMenu::OnOptionSelected(TeamDefaultRoleSelectMenuItemOpr value) {
  if (!initialised_) return true;
  if (choice_) choice_(value);
  Close();
  return true;
}

TeamDefaultRoleSelectMenu* ShowTeamDefaultRoleSelectMenu(ui::UiPoint point,
                                                         const std::u16string& role,
                                                         TeamDefaultRoleSelectMenu::Choice choice,
                                                         ui::CMenuWnd::MenuCallback on_shown,
                                                         ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new TeamDefaultRoleSelectMenu(role, std::move(choice), std::move(on_shown),
                                             std::move(on_closed));
  // The menu is not used again after a failed open; callers have to expect nullptr.
  if (!OpenMenuWindow(menu, kTeamDefaultRoleMenuLayout, point)) return nullptr;
  menu->Show();
  return menu;
}

TeamTransferMenu::TeamTransferMenu(const std::vector<TeamCrewData>& members, Choice choice,
                                   MenuCallback on_shown, MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      searcher_(std::make_unique<TextSearcher>()),
      choice_(std::move(choice)) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const TeamCrewData& member : members) {
    // emplace refuses a user id that is already a key. Skipping the rest then keeps user_ids_ free
    // of repeats and the searcher fed with the same member that members_ holds.
    if (!members_.emplace(member.user_id, member).second) continue;
    user_ids_.push_back(member.user_id);
    AddMemberToSearcher(member, searcher_.get());
  }
}

// Defined here because the header just declares TextSearcher, and unique_ptr needs the complete
// type to delete it.
TeamTransferMenu::~TeamTransferMenu() = default;

void TeamTransferMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  const int scale = GetScalePercent();
  const std::u16string folder = ContactsFolder();
  search_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_search"));
  if (search_) {
    // Shared by all the handlers below. It captures the folder and scale by value, as the handlers
    // run long after InitWindow has returned.
    const auto look = [this, scale, folder](const char16_t* image) {
      SetControlBkImage(search_, scale, folder, image, kSearchCorner);
      return true;
    };
    search_->AttachSetFocus(
        ToWeakCallback([look](ui::EventArgs*) { return look(u"re_search_hover"); }));
    search_->AttachMouseEnter(
        ToWeakCallback([look](ui::EventArgs*) { return look(u"re_search_hover"); }));
    search_->AttachKillFocus(
        ToWeakCallback([look](ui::EventArgs*) { return look(u"re_search_default"); }));
    // While the box has the focus it keeps the hover look when the pointer leaves; AttachKillFocus
    // puts the default look back later.
    search_->AttachMouseLeave(ToWeakCallback([this, look](ui::EventArgs*) {
      return search_->IsFocused() ? true : look(u"re_search_default");
    }));
    search_->AttachTextChange(
        ToWeakCallback([this](ui::EventArgs*) { return OnSearchTextChanged(); }));
    look(u"re_search_default");
  }
  clear_ = FindControl(u"btn_clear_search_text");
  if (clear_) {
    clear_->AttachClick(ToWeakCallback([this](ui::EventArgs*) { return OnClearSearchClick(); }));
  }
  SetWindowButtonStateImages(this, u"btn_clear_search_text", scale, GetThemeFreeCommonFolder(),
                             u"btn_clear_text_");
  SetWindowControlBkImage(this, u"control_icon_search_default", scale, folder,
                          u"icon_search_default");
  SetWindowControlBkImage(this, u"control_icon_search_hover", scale, folder, u"icon_search_hover");
  // Has to be found before the two calls below: without list_, FillMemberList does nothing.
  list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_crews"));
  FillMemberList(user_ids_);
  RequestAvatars(user_ids_);
}

const TeamCrewData* TeamTransferMenu::FindMember(const std::u16string& user_id) const {
  auto it = members_.find(user_id);
  return it == members_.end() ? nullptr : &it->second;
}

// Lays ids over the rows from the top. Existing rows are refilled, missing ones are made, spare
// ones are hidden. With 5 rows and 7 ids, rows 0 to 4 are reused and two are added; with 5 rows
// and 2 ids, rows 2 to 4 are hidden.
void TeamTransferMenu::FillMemberList(const std::vector<std::u16string>& ids) {
  if (!list_) return;
  // Counted once before the loop, so that rows added below do not change which indexes count as
  // reusable.
  const size_t rows = static_cast<size_t>(list_->GetCount());
  for (size_t i = 0; i < ids.size(); ++i) {
    const TeamCrewData* member = FindMember(ids[i]);
    if (!member) continue;
    ui::Control* row = nullptr;
    if (i < rows) {
      row = list_->GetItemAt(i);
    } else {
      ui::Box* made = CreateMemberRow();
      if (!made) continue;
      if (!list_->Add(made)) {
        // The list did not take the row, so it still belongs to this function.
        delete made;
        continue;
      }
      // Attached once, when the row is made. The handler reads the row's data id at the time of
      // the click, so a reused row reports the member it shows then.
      made->AttachClick(ToWeakCallback([this, made](ui::EventArgs*) { return OnRowClick(made); }));
      row = made;
    }
    row->SetVisible(true);
    FillMemberRow(row, *member);
    row->SetDataID(member->crew_id);
  }
  for (size_t i = ids.size(); i < rows; ++i) {
    ui::Control* row = list_->GetItemAt(i);
    row->SetVisible(false);
    // Clearing the id matters as much as hiding the row: OnRowClick and OnAvatarsLoaded both judge
    // a row by its data id.
    row->SetDataID(u"");
  }
}

ui::Box* TeamTransferMenu::CreateMemberRow() {
  const int scale = GetScalePercent();
  // The caller owns the returned row until the list accepts it; nullptr means the layout could not
  // be built.
  ui::Box* row = ui::CreateBoxFromLayout(kTransferRowLayout, {}, scale);
  if (!row) return nullptr;
  const std::u16string folder = ContactsFolder();
  SetSubControlBkImage(row, u"control_icon_default_header", scale, folder, u"icon_default_header");
  SetSubControlBkImage(row, u"control_icon_leader", scale, folder, u"icon_team_leader_unselect");
  SetSubControlBkImage(row, u"control_icon_member", scale, folder, u"icon_team_member_unselect");
  return row;
}

void TeamTransferMenu::FillMemberRow(ui::Control* row, const TeamCrewData& member) {
  auto* box = dynamic_cast<ui::Box*>(row);
  if (!box) return;
  if (auto* name = dynamic_cast<ui::Label*>(box->FindSubControl(u"label_username"))) {
    name->SetText(GetMemberDisplayName(member, gAppConstants->team_role_creater));
  }
  ui::Control* leader = box->FindSubControl(u"control_icon_leader");
  ui::Control* plain = box->FindSubControl(u"control_icon_member");
  if (leader && plain) {
    // Both icons are set on every fill, since a reused row may still show the role of its previous
    // member.
    leader->SetVisible(IsCrewManager(member));
    plain->SetVisible(IsCrewMember(member));
  }
}

// Copies the members' records for the request, so it does not depend on this menu. The same weak
// handler goes into both callback parameters, and OnAvatarsLoaded tells the outcomes apart by its
// ok flag.
void TeamTransferMenu::RequestAvatars(const std::vector<std::u16string>& ids) {
  std::vector<TeamCrewData> records;
  for (const std::u16string& id : ids) {
    if (const TeamCrewData* member = FindMember(id)) records.push_back(*member);
  }
  if (records.empty()) return;
  auto loaded = ToWeakCallback([this](bool ok, const std::u16string& message,
                                      const std::vector<AvatarData::AvatarDataInfo>& avatars) {
    OnAvatarsLoaded(ok, message, avatars);
  });
  AvatarData::GetCrewsAvatars(records, loaded, loaded);
}

// An empty text brings back the full list; otherwise the searcher's matches, keyed by user id, are
// put into member order. Avatars are asked for again because the rows now stand for other members.
bool TeamTransferMenu::OnSearchTextChanged() {
  if (!search_) return true;
  const std::u16string text = search_->GetText();
  if (clear_) clear_->SetVisible(!text.empty());
  std::vector<std::u16string> ids;
  if (text.empty()) {
    ids = user_ids_;
  } else {
    TextSearcher::ResultMap matches;
    searcher_->Search(text, &matches);
    // The member list's order: the matches come unordered.
    for (const std::u16string& id : user_ids_) {
      if (matches.count(id)) ids.push_back(id);
    }
  }
  FillMemberList(ids);
  RequestAvatars(ids);
  return true;
}

bool TeamTransferMenu::OnClearSearchClick() {
  if (search_) {
    search_->SetText(u"");
    // Focus returns to the box so that the user can go on typing after clearing.
    search_->SetFocus();
  }
  if (clear_) clear_->SetVisible(false);
  return true;
}

// Copies the crew id and the choice into the posted task, so the task needs neither the row nor
// the menu, which closes right after. A row with an empty id neither reports nor closes.
bool TeamTransferMenu::OnRowClick(ui::Control* row) {
  const std::u16string crew_id = row->GetDataID();
  if (crew_id.empty()) return true;
  if (choice_) {
    nbase::PostTaskToThread(kUiThreadNumber, [choice = choice_, crew_id] { choice(crew_id); });
  }
  Close();
  return true;
}

// Matches avatars to what the rows show now, not to what was requested, so an answer that arrives
// after the filter changed cannot put a picture on the wrong row.
void TeamTransferMenu::OnAvatarsLoaded(bool ok, const std::u16string&,
                                       const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok || !list_) return;
  const auto by_user = AvatarsByUser(avatars);
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<ui::Box*>(list_->GetItemAt(i));
    // Shown rows form an unbroken run from the top, so the first empty id ends the work. If the
    // filter left 2 of 7 rows, rows 0 and 1 are handled and row 2 stops the loop.
    if (!row || row->GetDataID().empty()) break;
    TeamCrewData member;
    // Rows hold crew ids but the avatars are keyed by user id, so the member record serves as the
    // bridge between them.
    if (!GetCrewById(row->GetDataID(), &member)) continue;
    auto it = by_user.find(member.user_id);
    if (it == by_user.end()) continue;
    ShowMemberAvatar(row, it->second, u"control_icon_default_header",
                     u"control_icon_custom_header");
  }
}

void ShowTeamTransferMenu(const std::vector<TeamCrewData>& members, TeamTransferMenu::Choice choice,
                          ui::CMenuWnd::MenuCallback on_shown,
                          ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu =
      new TeamTransferMenu(members, std::move(choice), std::move(on_shown), std::move(on_closed));
  // The point is just a placeholder: CenterWindow moves the menu after it is shown.
  if (!OpenMenuWindow(menu, kTeamTransferMenuLayout, ui::UiPoint{0, 0})) return;
  menu->Show();
  menu->CenterWindow();
}

}  // namespace zettrapad
