// The calendar view's toolbar in the main window: the user or team and the
// member selectors, the view type, the navigation, the two inclusion boxes
// and the settings buttons of the calendar and the quadrant; the create
// buttons that follow the mouse over the cells; the privacy mask.
//
// Every change goes into the window's calendar filter, is stored (except a
// member choice, which lasts until the window closes) and asks the view to
// redraw the parts it touched.
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/main/calendar/selector_entries.h"
#include "src/gui/main/calendar_bar.h"
#include "src/gui/main/calendar_cells.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kMenuDrop;

// The two fixed texts below go into crew_display_name when the member choice is not one person.
const char16_t kAllMembersLabel[] = u"全部成员";
const char16_t kUnassignedLabel[] = u"未指派成员";

// Null when the window has no such control or it is not a Box, so callers test the result before
// looking inside it.
ui::Box* BarCalendarView(MainForm* form) {
  return dynamic_cast<ui::Box*>(form->FindControl(u"vbox_calendar_view"));
}

// Below the button, in screen coordinates.
ui::UiPoint MenuPoint(MainForm* form, ui::Control* button) {
  // The button's rectangle is taken as relative to the window, so the window's corner is added. A
  // window at (100, 50) with a button whose left is 20 and bottom is 40 gives (120, 90 +
  // kMenuDrop).
  const ui::UiRect window = form->GetPos();
  const ui::UiRect rc = button->GetPos();
  return {window.left + rc.left, window.top + rc.bottom + kMenuDrop};
}

// A hook that nobody installed is an empty std::function. Calling it would throw, so it is skipped
// and that part of the view stays as it is.
void Run(MainForm* form, const std::function<void(MainForm*)>& step) {
  if (step) step(form);
}

void RefreshGrid(MainForm* form) { Run(form, GetMainFormAreaHooks().refresh_calendar_grid); }

void RefreshNavigationAndGrid(MainForm* form) {
  Run(form, GetMainFormAreaHooks().refresh_calendar_navigation);
  RefreshGrid(form);
}

// Compares both ends by IsSameDate, so two ranges are equal only when start and end both match.
bool SameRange(const DateIdRange& a, const DateIdRange& b) {
  return IsSameDate(a.start, b.start) && IsSameDate(a.end, b.end);
}

}  // namespace

// Reached through the bind_view_handlers hook that InstallCalendarToolbar sets. The bb_user button
// is searched in the whole window, the calendar controls inside the calendar box and the last
// button inside the quadrant box, so a missing box only costs its own buttons.
void MainForm::BindCalendarToolbar() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  using Handler = bool (MainForm::*)(ui::EventArgs*);
  auto bind = [this](ui::Control* control, Handler handler, bool select_event = false,
                     bool unselect_event = false) {
    // A control that the layout lacks arrives here as null and is passed over, which lets the
    // calls below hand in their search results unchecked.
    if (!control) return;
    // The lambda holds a raw this, which is why it goes through ToWeakCallback and is not attached
    // bare.
    auto callback =
        ToWeakCallback([this, handler](ui::EventArgs* args) { return (this->*handler)(args); });
    // With neither flag set the handler answers a click. If both were set, select would win.
    if (select_event) {
      control->AttachSelect(callback);
    } else if (unselect_event) {
      control->AttachUnSelect(callback);
    } else {
      control->AttachClick(callback);
    }
  };
  bind(FindControl(u"bb_user"), &MainForm::OnUserButtonClick);
  if (ui::Box* view = BarCalendarView(this)) {
    bind(view->FindSubControl(u"bb_team_list"), &MainForm::OnCalendarTeamListClick);
    bind(view->FindSubControl(u"bb_team_members_list"), &MainForm::OnCalendarMembersClick);
    bind(view->FindSubControl(u"bb_calendar_view_type"), &MainForm::OnCalendarViewTypeClick);
    bind(view->FindSubControl(u"btn_prev"), &MainForm::OnCalendarPrevClick);
    bind(view->FindSubControl(u"btn_next"), &MainForm::OnCalendarNextClick);
    bind(view->FindSubControl(u"bb_date"), &MainForm::OnCalendarTodayClick);
    bind(view->FindSubControl(u"btn_calendar_setting"), &MainForm::OnCalendarSettingClick);
    // A check box gets one handler for select and another for unselect, so each handler knows the
    // new value without reading the box back.
    ui::Control* others = view->FindSubControl(u"cb_other_user_items");
    bind(others, &MainForm::OnCalendarOtherUsersChecked, true);
    bind(others, &MainForm::OnCalendarOtherUsersUnchecked, false, true);
    ui::Control* privates = view->FindSubControl(u"cb_private_items");
    bind(privates, &MainForm::OnCalendarPrivateChecked, true);
    bind(privates, &MainForm::OnCalendarPrivateUnchecked, false, true);
  }
  if (auto* quadrant = dynamic_cast<ui::Box*>(FindControl(u"vbox_quadrant_view"))) {
    bind(quadrant->FindSubControl(u"btn_quadrant_setting"), &MainForm::OnQuadrantSettingClick);
  }
}

bool MainForm::OnCalendarTeamListClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!args || !args->pSender) return true;
  CalendarFilterState& filter = GetCalendarState();
  CalendarUserAndTeamSelectorEx current;
  // With an invalid filter the menu opens with "all" as the current choice and the team fields
  // left at their defaults.
  if (!IsCalendarFilterValid(filter)) {
    current.is_all = true;
  } else {
    current.is_all = filter.is_all;
    current.is_user = filter.is_user;
    // Team fields are copied for a team choice only, since the filter may still hold values that
    // mean nothing for "all" or the user.
    if (!filter.is_all && !filter.is_user) {
      current.team_id = filter.team_id;
      current.team_name = filter.team_name;
      current.my_team_role = filter.my_team_role;
      current.crew_num = filter.crew_num;
    }
  }
  // Opening the menu changes nothing in the filter. The change happens in
  // OnCalendarUserOrTeamSelected once a choice comes back.
  OpenUserAndTeamMenu(this, MenuPoint(this, args->pSender), current,
                      ToWeakCallback([this](const CalendarUserAndTeamSelectorEx& c) {
                        OnCalendarUserOrTeamSelected(c);
                      }));
  return true;
}

void MainForm::OnCalendarUserOrTeamSelected(const CalendarUserAndTeamSelectorEx& choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Box* view = BarCalendarView(this)) {
    if (ui::Control* button = view->FindSubControl(u"bb_team_list")) button->SetFocus();
  }
  CalendarFilterState& filter = GetCalendarState();
  filter.is_all = choice.is_all;
  filter.is_user = choice.is_user;
  filter.team_id = choice.team_id;
  filter.team_name = choice.team_name;
  filter.my_team_role = choice.my_team_role;
  filter.crew_num = choice.crew_num;
  // A member belongs to one team, so picking a team drops the member picked before: with member X
  // of team A chosen, a switch to team B shows all members of B. Picking the same team again
  // resets the member too. A choice of "all" or the user leaves the member fields alone.
  if (!choice.is_all && !choice.is_user) {
    ResetCalendarMemberFilter(&filter);
    filter.not_assigned = false;
    filter.crew_display_name = kAllMembersLabel;
  }
  // Stored after the member reset, so the saved filter and the redrawn toolbar and grid agree.
  SaveCalendarFilter(filter);
  RefreshCalendarToolbar();
  RefreshGrid(this);
}

// Hands a team menu choice to the matching window operation. The filter is not touched here, and
// an unknown choice does nothing.
void MainForm::OnCalendarTeamMenuItem(const std::u16string& team_id, int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (choice) {
    case kCalendarTeamInvite:
      ShowTeamCodeForm(team_id);
      break;
    case kCalendarTeamDelete:
      DeleteTeam(team_id);
      break;
    case kCalendarTeamDisband:
      DisbandTeam(team_id);
      break;
    case kCalendarTeamTransfer:
      TransferTeam(team_id);
      break;
    case kCalendarTeamRename:
      ShowRenameTeamForm(team_id);
      break;
    case kCalendarTeamPassword:
      ShowTeamCodeFormB(team_id);
      break;
    case kCalendarTeamDefaultRole:
      ShowModifyTeamDefaultRoleForm(team_id);
      break;
    case kCalendarTeamMembers:
      ShowContactsManageWindow(team_id);
      break;
    case kCalendarTeamLeave:
      QuitTeam(team_id);
      break;
    default:
      break;
  }
}

bool MainForm::OnCalendarMembersClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!args || !args->pSender) return true;
  const CalendarFilterState& filter = GetCalendarState();
  // Members can be picked within a single team only. For "all" or the user there is no team to
  // list, so the click is swallowed.
  if (filter.is_all || filter.is_user) return true;
  OpenCrewMenu(
      this, MenuPoint(this, args->pSender), filter.team_id,
      ToWeakCallback([this](const CalendarCrewSelectorInfo& c) { OnCalendarCrewSelected(c); }));
  return true;
}

// Turns the choice into exactly one of three states: all members, unassigned, or one named person.
// Unlike the other selectors it does not call SaveCalendarFilter.
void MainForm::OnCalendarCrewSelected(const CalendarCrewSelectorInfo& choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Box* view = BarCalendarView(this)) {
    if (ui::Control* button = view->FindSubControl(u"bb_team_members_list")) button->SetFocus();
  }
  CalendarFilterState& filter = GetCalendarState();
  filter.all_crews = choice.is_all;
  // "All" wins over "unassigned": with both flags set in the choice, all_crews becomes true and
  // not_assigned false. For a named person both end up false.
  filter.not_assigned = !choice.is_all && choice.is_not_assigned;
  const bool special = choice.is_all || choice.is_not_assigned;
  // The two special choices have no person behind them, so avatar and user id are emptied.
  // Otherwise those of the member picked before would remain beside the new label.
  filter.crew_avatar = special ? u"" : choice.avatar;
  if (special) {
    filter.crew_user_id.clear();
    filter.crew_display_name = choice.is_all ? kAllMembersLabel : kUnassignedLabel;
  } else {
    filter.crew_user_id = choice.user_id;
    filter.crew_display_name = choice.name;
  }
  RefreshCalendarToolbar();
  RefreshGrid(this);
}

bool MainForm::OnCalendarViewTypeClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!args || !args->pSender) return true;
  ZP_OPEN(ShowCalendarViewTypeMenu, MenuPoint(this, args->pSender), GetScalePercent(),
          std::function<void(const std::u16string&)>(ToWeakCallback(
              [this](const std::u16string& type) { OnCalendarViewTypeSelected(type); })));
  return true;
}

void MainForm::OnCalendarViewTypeSelected(const std::u16string& view_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarFilterState& filter = GetCalendarState();
  // The type has to be in the filter before UpdateCalendarRange, which is given nothing but the
  // filter and so works out the range for the type it finds there. Saving comes last so that type
  // and range are stored as a pair.
  filter.calendar_view_type = view_type;
  UpdateCalendarRange(&filter);
  SaveCalendarFilter(filter);
  // The view type is refreshed ahead of the navigation and the grid, which then draw for the new
  // type.
  Run(this, GetMainFormAreaHooks().refresh_calendar_view_type);
  RefreshNavigationAndGrid(this);
}

bool MainForm::OnCalendarPrevClick(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Moves the range inside the live filter, so the save and the redraw that follow both use the
  // new dates.
  MoveCalendarRangeBack(&GetCalendarState());
  SaveCalendarFilter(GetCalendarState());
  RefreshNavigationAndGrid(this);
  return true;
}

bool MainForm::OnCalendarNextClick(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MoveCalendarRangeForward(&GetCalendarState());
  SaveCalendarFilter(GetCalendarState());
  RefreshNavigationAndGrid(this);
  return true;
}

bool MainForm::OnCalendarTodayClick(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarFilterState& filter = GetCalendarState();
  // The range is recomputed on a copy so that the live filter stays untouched if nothing changes.
  // If the 2nd to the 8th is shown and comes out again, the click ends here without a save or a
  // redraw. If the 9th to the 15th was shown, the copy replaces the filter.
  CalendarFilterState today = filter;
  UpdateCalendarRange(&today);
  if (SameRange(GetCalendarRange(today), GetCalendarRange(filter))) return true;
  filter = today;
  SaveCalendarFilter(filter);
  RefreshNavigationAndGrid(this);
  return true;
}

bool MainForm::OnCalendarSettingClick(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowSettingForm, GetOwnerMonitor(), std::u16string(u"opt_calendar"));
  return true;
}

bool MainForm::OnQuadrantSettingClick(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowSettingForm, GetOwnerMonitor(), std::u16string(u"opt_quadrant"));
  return true;
}

bool MainForm::OnCalendarOtherUsersChecked(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Sets the value outright and does not toggle it, so a repeated select event cannot turn it
  // round.
  GetCalendarState().include_other_user_item = true;
  SaveCalendarFilter(GetCalendarState());
  RefreshGrid(this);
  return true;
}

bool MainForm::OnCalendarOtherUsersUnchecked(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetCalendarState().include_other_user_item = false;
  SaveCalendarFilter(GetCalendarState());
  RefreshGrid(this);
  return true;
}

bool MainForm::OnCalendarPrivateChecked(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Private items need consent first. On a refusal the filter, the stored copy and the grid stay
  // as they were. The box itself is passed along, or null when there are no event arguments.
  if (!MayIncludePrivateItems(this, args ? args->pSender : nullptr)) return true;
  GetCalendarState().include_privacy_item = true;
  SaveCalendarFilter(GetCalendarState());
  RefreshGrid(this);
  return true;
}

// Leaving private items out shows less, so unlike checking the box this asks for no consent.
bool MainForm::OnCalendarPrivateUnchecked(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetCalendarState().include_privacy_item = false;
  SaveCalendarFilter(GetCalendarState());
  RefreshGrid(this);
  return true;
}

// Covers the selectors, view type and navigation but not the grid. Callers whose change affects
// the cells also call RefreshGrid.
void MainForm::RefreshCalendarToolbar() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainFormAreaHooks& areas = GetMainFormAreaHooks();
  Run(this, areas.refresh_calendar_selectors);
  Run(this, areas.refresh_calendar_view_type);
  Run(this, areas.refresh_calendar_navigation);
}

// Runs from the calendar_mouse_move hook. It finds the view that shows, collects its date cells
// and leaves the create button visible only in a cell under the mouse. A point outside the cells
// hides the buttons of them all.
void MainForm::UpdateCalendarCreateButtons(ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* view = BarCalendarView(this);
  if (!view || !view->IsVisible()) return;
  const std::pair<const char16_t*, const char16_t*> views[] = {{u"hbox_view_day", u"day"},
                                                               {u"hbox_view_3day", u"3day"},
                                                               {u"hbox_view_week", u"week"},
                                                               {u"hbox_view_month", u"month"}};
  // The first visible box in the list decides the key. It stays null when none shows, and then
  // there are no cells to handle.
  const char16_t* key = nullptr;
  for (const auto& [name, view_key] : views) {
    ui::Control* box = view->FindSubControl(name);
    if (box && box->IsVisible()) {
      key = view_key;
      break;
    }
  }
  std::vector<ui::Box*> cells;
  if (!key || !CollectCalendarDateCells(this, key, &cells)) return;
  for (ui::Box* cell : cells) {
    ui::Control* create = cell->FindSubControl(u"btn_create");
    if (!create) continue;
    // The point is compared with the cell's rectangle directly, so it must come in the same
    // coordinates as GetPos.
    const bool over = cell->GetPos().IsPointIn(point);
    // Mouse moves come in quick succession, so only a button whose own flag differs is changed.
    // Moving from one cell to the next costs two SetVisible calls, and moving within a cell costs
    // none.
    if (create->IsVisibleFlag() != over) create->SetVisible(over);
  }
}

void InstallCalendarToolbar() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Starts from a copy of the hooks in force, changes three and puts the set back. Beginning with
  // an empty set would wipe out hooks that other areas have installed.
  MainFormAreaHooks hooks = GetMainFormAreaHooks();
  hooks.bind_view_handlers = [](MainForm* form) { form->BindCalendarToolbar(); };
  hooks.refresh_user_header = [](MainForm* form) { form->FillUserHeader(); };
  hooks.calendar_mouse_move = [](MainForm* form, ui::UiPoint point) {
    form->UpdateCalendarCreateButtons(point);
  };
  SetMainFormAreaHooks(std::move(hooks));
}

}  // namespace zettrapad
