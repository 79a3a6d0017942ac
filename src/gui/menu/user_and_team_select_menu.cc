/*
 * Fills a popup list with one row for each selector value it is given and reports the user's pick
 * through callbacks. The opener copies the values into the menu, InitWindow makes and fills the
 * row elements, and Choose posts the picked value and closes the window. A team row also has a
 * button that opens a child menu, which gets its own copies of the team id, the role and the
 * callback. Both menus take the role names from gAppConstants, so those must be set before either
 * window is initialised.
 */
#include "src/gui/menu/user_and_team_select_menu.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/limit_data/team_rights.h"
#include "src/module/data/team_data/team_members.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// One layout per row kind. FillTeamRow looks up its labels, marks and button by name in the team
// layout, so a renamed control there leaves team rows unfilled.
constexpr char16_t kAllRowLayout[] = u"menu/user_and_team_select_menu/vqx_menu_item_all.xml";
constexpr char16_t kUserRowLayout[] = u"menu/user_and_team_select_menu/vqx_menu_item_user.xml";
constexpr char16_t kTeamRowLayout[] = u"menu/user_and_team_select_menu/vqx_menu_item_team.xml";
constexpr char16_t kTeamChildLayout[] = u"menu/user_and_team_select_menu/vqx_team_sub_menu.xml";
constexpr char16_t kChildId[] = u"STRID_SUB_MENU_MORE";

// A team row is the one with neither flag set; there is no flag of its own for it.
bool IsTeamScope(const CalendarUserAndTeamSelectorEx& s) { return !s.is_all && !s.is_user; }

// The task holds copies of the callback and the row, so it can run after the menu and its rows are
// gone. An empty callback posts nothing.
bool PostUserAndTeamChoice(const UserAndTeamChoice& callback,
                           const CalendarUserAndTeamSelectorEx& row) {
  if (callback) nbase::PostTaskToThread(kUiThreadNumber, [callback, row] { callback(row); });
  return true;
}

}  // namespace

// The values are moved into members, so the menu does not depend on the caller's list while it is
// open.
UserAndTeamSelectMenu::UserAndTeamSelectMenu(std::vector<CalendarUserAndTeamSelectorEx> rows,
                                             CalendarUserAndTeamSelectorEx current,
                                             UserAndTeamChoice on_choose,
                                             TeamMoreChoice on_team_more, MenuCallback on_shown,
                                             MenuCallback on_closed)
    : MultiMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      rows_(std::move(rows)),
      current_(std::move(current)),
      on_choose_(std::move(on_choose)),
      on_team_more_(std::move(on_team_more)) {}

UserAndTeamSelectMenu::~UserAndTeamSelectMenu() = default;

void UserAndTeamSelectMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MultiMenuWnd::InitWindow();
  auto* list = dynamic_cast<ui::ListBox*>(FindControl(u"lb_items"));
  // Without the list control the window opens with no rows.
  if (!list) return;
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"main/quadrant/";
  const bool signed_in = !Runtime::GetInstance().IsGuest();
  for (const CalendarUserAndTeamSelectorEx& row : rows_) {
    // A guest gets no all row, even when the caller passed one.
    if (row.is_all && !signed_in) continue;
    // is_all is tested first here and for the icons below, so a value with both flags set counts
    // as an all row in both places.
    const std::u16string layout = row.is_all    ? kAllRowLayout
                                  : row.is_user ? kUserRowLayout
                                                : kTeamRowLayout;
    ui::Box* element = ui::CreateBoxFromLayout(layout, {}, scale);
    if (!element) continue;
    // The element belongs to this loop until Add succeeds, so a refused one is deleted here;
    // afterwards the list holds it.
    if (!list->Add(element)) {
      delete element;
      continue;
    }
    // The stem is completed by the state: a team row asks for icon_team_default and
    // icon_team_hover.
    const std::u16string stem = row.is_all    ? u"icon_all_"
                                : row.is_user ? u"icon_user_"
                                              : u"icon_team_";
    SetSubControlBkImage(element, u"control_icon_gray", scale, folder, stem + u"default");
    SetSubControlBkImage(element, u"control_icon_light", scale, folder, stem + u"hover");
    // Pictures for all three role marks are set here; FillTeamRow then decides which mark is
    // visible.
    if (IsTeamScope(row)) {
      SetSubControlBkImage(element, u"control_icon_creater", scale, folder, u"icon_creater");
      SetSubControlBkImage(element, u"control_icon_manager", scale, folder, u"icon_manager");
      SetSubControlBkImage(element, u"control_icon_member", scale, folder, u"icon_member");
      SetSubButtonStateImages(element, u"btn_more", scale, folder, u"btn_more_");
      FillTeamRow(element, row);
    } else {
      BindPlainRow(element, row);
    }
    // The row just added is the last one, so its index is the count less one. The index in rows_
    // would not do, as skipped rows shift it: for a guest with an all row first, rows_[1] is list
    // index 0.
    if (IsSameUserAndTeamSelector(row, current_)) {
      list->SelectItem(list->GetCount() - 1, false, false);
    }
  }
}

void UserAndTeamSelectMenu::BindPlainRow(ui::Control* row,
                                         const CalendarUserAndTeamSelectorEx& value) {
  // Just the two flags are carried over, so the callback sees default values in the other fields,
  // whatever the caller's row held.
  CalendarUserAndTeamSelectorEx fresh;
  fresh.is_all = value.is_all;
  fresh.is_user = value.is_user;
  // Moving onto another row closes the child menu opened from a team row, which would otherwise
  // stay beside the wrong row.
  row->AttachMouseEnter(ToWeakCallback([this](ui::EventArgs*) { return CloseOpenChildMenu(); }));
  row->AttachClick(ToWeakCallback([this, fresh](ui::EventArgs*) { return Choose(fresh); }));
}

void UserAndTeamSelectMenu::FillTeamRow(ui::Box* row, const CalendarUserAndTeamSelectorEx& team) {
  // A team without an id keeps its row but gets no text and no handlers, as neither a choice nor
  // an action could name it.
  if (team.team_id.empty()) return;
  auto* name = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content"));
  auto* count = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_crew_count"));
  ui::Control* creater = row->FindSubControl(u"control_icon_creater");
  ui::Control* manager = row->FindSubControl(u"control_icon_manager");
  ui::Control* member = row->FindSubControl(u"control_icon_member");
  ui::Control* more = row->FindSubControl(u"btn_more");
  // All controls are checked before the first one is changed, so a row is either filled and bound
  // as a whole or left as the layout made it.
  if (!name || !count || !creater || !manager || !member || !more) return;
  const AppConstants& k = *gAppConstants;
  name->SetText(team.team_name);
  count->SetText(FormatCountText(team.crew_num));
  // The role is compared with each constant, so a role that matches none of them hides all three
  // marks.
  creater->SetVisible(team.my_team_role == k.team_role_creater);
  manager->SetVisible(team.my_team_role == k.team_role_manager);
  member->SetVisible(team.my_team_role == k.team_role_member);
  // The handler runs long after the reference passed in may have ended, so it captures copies.
  const std::u16string id = team.team_id;
  const std::u16string role = team.my_team_role;
  more->AttachClick(ToWeakCallback(
      [this, id, role](ui::EventArgs* args) { return OnTeamMoreClicked(args, id, role); }));
  row->AttachMouseEnter(ToWeakCallback([this](ui::EventArgs*) { return CloseOpenChildMenu(); }));
  // The whole value is captured here, so unlike a plain row the callback also gets the team's id,
  // name, count and role.
  row->AttachClick(ToWeakCallback([this, team](ui::EventArgs*) { return Choose(team); }));
}

// The openers move the focus away, which closes a menu on a desktop that
// hands the focus over; without a window manager it would stay open.
bool UserAndTeamSelectMenu::Choose(const CalendarUserAndTeamSelectorEx& row) {
  // The choice is posted rather than called, so the caller's code runs after this click has been
  // dealt with and not inside a closing window.
  PostUserAndTeamChoice(on_choose_, row);
  Close();
  return false;
}

bool UserAndTeamSelectMenu::OnTeamMoreClicked(ui::EventArgs* args, const std::u16string& team_id,
                                              const std::u16string& role) {
  // The previous child is dealt with before a new one is made, so pressing the button of a second
  // team replaces the first team's actions.
  RunCloser(sub_menu_closer_);
  if (!args || !args->pSender) return true;
  ShowChildMenu<CalendarTeamMoreChildMenu>(kTeamChildLayout, kChildId,
                                           ChildMenuAnchor(this, args->pSender), on_team_more_,
                                           team_id, role);
  // True, unlike Choose: the selector stays open, so the clicked button still exists.
  return true;
}

CalendarTeamMoreChildMenu::CalendarTeamMoreChildMenu(HWND parent, TeamMoreChoice choice,
                                                     std::u16string team_id, std::u16string role)
    : ChildMenuWnd(parent),
      choice_(std::move(choice)),
      team_id_(std::move(team_id)),
      role_(std::move(role)) {}

// Works in two passes over the same entry ids: SetUp gives each entry its picture and state, Bind
// gives it its action. A new entry needs a line in both passes.
void CalendarTeamMoreChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ChildMenuWnd::InitWindow();
  const AppConstants& k = *gAppConstants;
  MenuEntries entries(this, u"main/collection/", GetScalePercent());
  // Entries that depend on a right vary the second argument of EntryStateOf and keep the first
  // true; those that depend on the role do the reverse.
  const auto right = [this](int32_t code) {
    return EntryStateOf(true, LimitData::HasTeamRight(TeamRightRequest{code, team_id_}));
  };
  // Creater and manager get me_member_manage, a member gets me_member_view, and any other role
  // gets neither.
  const bool manages = role_ == k.team_role_creater || role_ == k.team_role_manager;
  entries.SetUp(u"me_invite", u"invite_team", false, right(kTeamOprInvite));
  entries.SetUp(u"me_delete_team", u"delete_team", true, right(kTeamOprDelete));
  entries.SetUp(u"me_disband_team", u"disband_team", true, right(kTeamOprDisband));
  entries.SetUp(u"me_transfer_team", u"transfer_team", false, right(kTeamOprTransfer));
  entries.SetUp(u"me_rename_team", u"rename", false, right(kTeamOprRename));
  entries.SetUp(u"me_member_manage", u"team_member_view", false, EntryStateOf(manages, true));
  entries.SetUp(u"me_member_view", u"team_member_view", false,
                EntryStateOf(role_ == k.team_role_member, true));
  entries.SetUp(u"me_modify_password", u"modify_team_password", false,
                right(kTeamOprModifyJoinCode));
  entries.SetUp(u"me_default_team_role", u"default_team_role", false,
                right(kTeamOprModifyDefaultRole));
  entries.SetUp(u"me_leave", u"leave", false, EntryStateOf(role_ != k.team_role_creater, true));
  // Captures copies instead of this, so the report needs nothing from the child window. It also
  // turns the bare action number into the (team, action) pair the callback expects.
  const std::function<void(int)> report = [choice = choice_, team = team_id_](int opr) {
    if (choice) choice(team, opr);
  };
  entries.Bind(u"me_invite", report, kCalendarTeamInvite);
  entries.Bind(u"me_delete_team", report, kCalendarTeamDelete);
  entries.Bind(u"me_disband_team", report, kCalendarTeamDisband);
  entries.Bind(u"me_transfer_team", report, kCalendarTeamTransfer);
  entries.Bind(u"me_rename_team", report, kCalendarTeamRename);
  entries.Bind(u"me_modify_password", report, kCalendarTeamPassword);
  entries.Bind(u"me_default_team_role", report, kCalendarTeamDefaultRole);
  // Both member entries report the same action; they differ in which role sees them, not in what
  // the opener receives.
  entries.Bind(u"me_member_manage", report, kCalendarTeamMembers);
  entries.Bind(u"me_member_view", report, kCalendarTeamMembers);
  entries.Bind(u"me_leave", report, kCalendarTeamLeave);
}

UserAndTeamSelectMenu* ShowUserAndTeamSelectMenu(
    ui::UiPoint point, const std::vector<CalendarUserAndTeamSelectorEx>& rows,
    const CalendarUserAndTeamSelectorEx& effective, UserAndTeamChoice on_choose,
    TeamMoreChoice on_team_more, ui::CMenuWnd::MenuCallback on_shown,
    ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // |effective| becomes the value the rows are compared with to preselect one.
  auto* menu =
      new UserAndTeamSelectMenu(rows, effective, std::move(on_choose), std::move(on_team_more),
                                std::move(on_shown), std::move(on_closed));
  // Show is reached only with a window that opened; after a failure the menu pointer is not used
  // again.
  if (!OpenMenuWindow(menu, kUserAndTeamMenuLayout, point)) return nullptr;
  menu->Show();
  return menu;
}

}  // namespace zettrapad
