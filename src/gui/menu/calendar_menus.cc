/*
 * Opens the popup menus for calendar and quadrant items, dates, view types and crew members, and
 * hands the user's choice to a callback. The item and view-type menus are plain menu windows that
 * their opening functions set up between OpenMenuWindow and Show, while the date and crew menus
 * are classes that set themselves up in InitWindow. Which item entries can be used is worked out
 * once, at opening, from the item's kind, its state and the operation checks.
 * FillCalendarMenuOpeners puts these functions into a WindowOpeners table, through which other
 * code can call them without including this header.
 */
#include "src/gui/menu/calendar_menus.h"

#include <map>
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/menu/assign_users_menu.h"
#include "src/gui/menu/calendar_show_weekdays_menu.h"
#include "src/gui/menu/contact_manage_menus.h"
#include "src/gui/menu/member_rows.h"
#include "src/gui/menu/priority_menu.h"
#include "src/module/data/limit_data/item_checks.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// A row's copy of what it reports.
class CalendarCrewItemBindData : public ui::UserDataBase {
 public:
  // Holds a copy of the info, so a click or an avatar answer can tell from the row alone whom it
  // stands for, without an index into rows_.
  explicit CalendarCrewItemBindData(CalendarCrewSelectorInfo info) : info(std::move(info)) {}
  CalendarCrewSelectorInfo info;
};

bool CanDo(ItemOperationInfoType info) { return LimitData::CanDoItemOperation(info); }

// The check for operations that depend on the item alone. Completing and abandoning also depend on
// the state of the view, and go through CanComplete instead.
bool CanDoKind(int32_t kind, const ItemIdInfoExType& item) {
  ItemOperationInfoType info;
  MakeItemOperation(&info, kind, item);
  return CanDo(info);
}

// Completing or abandoning, as the view the menu came from checks it.
bool CanComplete(const CalendarOrQuadrantItemInfo& item, bool abandon) {
  // The calendar check takes the date as well, while the quadrant check has no date; the two
  // states are separate fields, and only the one matching from_calendar is read.
  ItemOperationInfoType info;
  if (item.from_calendar) {
    MakeItemOperationWithSettingA(&info, item.item, item.calendar_state, abandon, item.date);
  } else {
    MakeItemOperationWithSettingB(&info, item.item, item.quadrant_state, abandon);
  }
  return CanDo(info);
}

// For menus that fill themselves in InitWindow and need no work between opening and showing. When
// shown comes back false, the callers return null instead of the menu pointer.
void Show(ui::CMenuWnd* menu, const std::u16string& layout, ui::UiPoint anchor, bool* shown) {
  *shown = OpenMenuWindow(menu, layout, anchor);
  if (*shown) menu->Show();
}

// This function and the next three fit the signatures of the WindowOpeners table: they drop the
// returned menu and leave the shown and closed callbacks at their defaults.
void OpenCalendarItemMenu(ui::UiPoint anchor, int scale, const CalendarOrQuadrantItemInfo& item,
                          std::function<void(int)> choice) {
  ShowCalendarOrQuadrantItemMenu(anchor, scale, item, std::move(choice));
}

// The unnamed int is the scale the table passes; it is ignored because CalendarDateMenu asks its
// own window for the scale.
void OpenDateMenu(ui::UiPoint anchor, int, std::function<void(int)> choice) {
  ShowCalendarDateMenu(anchor, std::move(choice));
}

void OpenViewTypeMenu(ui::UiPoint anchor, int, std::function<void(const std::u16string&)> choice) {
  ShowCalendarViewTypeMenu(anchor, std::move(choice));
}

// The rows are copied here, since the menu keeps its own vector for as long as it is open.
void OpenCrewMenu(ui::UiPoint anchor, int, const std::vector<CalendarCrewSelectorInfo>& rows,
                  std::function<void(const CalendarCrewSelectorInfo&)> choice) {
  ShowCalendarCrewSelectMenu(anchor, rows, std::move(choice));
}

}  // namespace

// Reads the kind from gAppConstants, which must be set before any of these menus opens. An item
// may be neither a to-do nor a time-axis item; the item menu then shows only the entries common to
// all kinds.
bool IsTodoKind(const CalendarOrQuadrantItemInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return info.item.note_type == gAppConstants->note_type_todo;
}

bool IsTimeAxisKind(const CalendarOrQuadrantItemInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return info.item.note_type == gAppConstants->note_type_timeaxis;
}

// Sets up entry states first, then click values, and shows the window last, so the user doesn't
// see entries in their layout state. Returns null when the window can't be opened.
ui::CMenuWnd* ShowCalendarOrQuadrantItemMenu(ui::UiPoint anchor, int scale,
                                             const CalendarOrQuadrantItemInfo& item,
                                             std::function<void(int)> choice,
                                             ui::CMenuWnd::MenuCallback on_shown,
                                             ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, kCalendarItemMenuLayout, anchor)) return nullptr;
  MenuEntries entries(menu, u"main/calendar_item/", scale, kDefaultHoverSlots);
  SetUpPriorityEntries(menu, entries.folder(), scale);

  const bool todo = IsTodoKind(item);
  // The three flags are false for an item that isn't a to-do, which hides all the to-do entries
  // below without a separate branch.
  const bool open_todo = todo && !IsTodoItemFinished(item.todo);
  const bool done = todo && IsSettingOn(item.todo.done);
  const bool abandoned = todo && IsSettingOn(item.todo.closed);
  // An entry that doesn't apply to the item is hidden and its operation isn't checked; for one
  // that applies, the check result goes to EntryStateOf. For a finished to-do with done set,
  // me_done is hidden and me_cancel_done follows the undo check.
  const auto state = [&](bool shown, int32_t kind) {
    return shown ? EntryStateOf(true, CanDoKind(kind, item.item)) : EntryState::kHidden;
  };
  const bool may_edit = CanDoKind(kItemOprEditItem, item.item);
  // Both entries are set up with kKeep because their visibility is decided just below: one edit
  // check shows either me_edit or me_view, so the item can be opened one way or the other.
  entries.SetUp(u"me_edit", u"edit", false, EntryState::kKeep);
  entries.SetUp(u"me_view", u"view", false, EntryState::kKeep);
  if (ui::Control* edit = FindMenuItem(menu, u"me_edit")) edit->SetVisible(may_edit);
  if (ui::Control* view = FindMenuItem(menu, u"me_view")) view->SetVisible(!may_edit);
  // Completing and abandoning use CanComplete rather than the state helper, because the answer can
  // differ between the calendar and the quadrant view.
  entries.SetUp(u"me_done", u"done", false,
                open_todo ? EntryStateOf(true, CanComplete(item, false)) : EntryState::kHidden);
  // Taking back a completion and taking back an abandonment are checked as the same operation,
  // kItemOprUndoCompleteItem; only the flag that shows the entry differs.
  entries.SetUp(u"me_cancel_done", u"cancel_done", false, state(done, kItemOprUndoCompleteItem));
  entries.SetUp(u"me_abandon", u"abandon", false,
                open_todo ? EntryStateOf(true, CanComplete(item, true)) : EntryState::kHidden);
  entries.SetUp(u"me_cancel_abandon", u"cancel_abandon", false,
                state(abandoned, kItemOprUndoCompleteItem));
  entries.SetUp(u"me_copy", u"copy", false, state(true, kItemOprCopyItemText));
  entries.SetUp(u"me_constant", u"constant", false, state(open_todo, kItemOprEditItem));
  entries.SetUp(u"me_remind_for_todo_item", u"remind", false, state(open_todo, kItemOprEditItem));
  // Needs both an open to-do and a team item; a personal to-do hides the entry whatever the
  // operation check would say.
  entries.SetUp(u"me_assign", u"assign", false,
                state(open_todo && item.item.item.is_team, kItemOprAssignItem));
  entries.SetUp(u"me_delete", u"delete", false, state(true, kItemOprDeleteItems));
  for (const char16_t* name : {u"me_delete", u"me_delete_disabled"}) {
    entries.SetIcon(name, u"control_icon_tip", u"icon_how_to");
  }
  entries.SetUp(u"me_remind_for_timeaxis_item", u"remind", false,
                state(IsTimeAxisKind(item), kItemOprEditItem));
  SetCalendarOrQuadrantItemMenuPriority(menu, item);

  // Priority choices go through the same int callback as the entries below, as the level less one:
  // level 1 reports 0 and level 2 reports 1. The kCalendarItem values therefore have to stay clear
  // of that range.
  BindPriorityEntries(menu, [&](ui::Control* entry, int level) {
    AttachMenuItemClick(MenuChoiceHandler(choice, level - 1), menu, entry->GetName());
  });
  // The to-do and time-axis reminder entries both report kCalendarItemRemind, so the receiver has
  // to tell the two apart by the item's kind.
  const std::pair<const char16_t*, int> values[] = {
      {u"me_view", kCalendarItemView},
      {u"me_done", kCalendarItemDone},
      {u"me_cancel_done", kCalendarItemCancelDone},
      {u"me_abandon", kCalendarItemAbandon},
      {u"me_cancel_abandon", kCalendarItemCancelAbandon},
      {u"me_copy", kCalendarItemCopy},
      {u"me_constant", kCalendarItemConstant},
      {u"me_remind_for_todo_item", kCalendarItemRemind},
      {u"me_assign", kCalendarItemAssign},
      {u"me_delete", kCalendarItemDelete},
      {u"me_remind_for_timeaxis_item", kCalendarItemRemind},
      {u"me_edit", kCalendarItemEdit},
  };
  for (const auto& [name, value] : values) entries.Bind(name, choice, value);
  menu->Show();
  return menu;
}

// Shows the priority section for an unfinished to-do or a time-axis item and hides it for anything
// else, a finished to-do included. A menu without the section is left alone.
void SetCalendarOrQuadrantItemMenuPriority(ui::Window* menu,
                                           const CalendarOrQuadrantItemInfo& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* section = menu->FindControl(u"vbox_priority");
  if (!section) return;
  // Null stands for "no priority to show". Otherwise it points into item, which outlives this
  // call, so the text isn't copied.
  const std::u16string* priority = nullptr;
  if (IsTodoKind(item)) {
    if (!IsTodoItemFinished(item.todo)) priority = &item.todo.priority;
  } else if (IsTimeAxisKind(item)) {
    priority = &item.timeaxis.priority;
  }
  section->SetVisible(priority != nullptr);
  if (!priority) return;
  MarkPriorityEntry(menu, PriorityLevelOf(*priority));
}

CalendarDateMenu::CalendarDateMenu(std::function<void(int)> choice, MenuCallback on_shown,
                                   MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      choice_(std::move(choice)) {}

// The click handler goes through OnItemClick with a weak callback, so choice_ is read from the
// menu at the time of the click.
void CalendarDateMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  MenuEntries entries(this, u"main/calendar_date/", GetScalePercent(), kDefaultHoverSlots);
  entries.SetUpPrefixed(u"me_new", u"icon_new_");
  AttachMenuItemClick(
      ToWeakCallback([this](ui::EventArgs*) { return OnItemClick(kCalendarDateMenuNew); }), this,
      u"me_new");
}

bool CalendarDateMenu::OnItemClick(int value) {
  return PostMenuItemChoice(nullptr, choice_, value);
}

// The menu does its own setup in InitWindow, so opening and showing can be left to the shared Show
// helper; a failed opening gives null.
ui::CMenuWnd* ShowCalendarDateMenu(ui::UiPoint anchor, std::function<void(int)> choice,
                                   ui::CMenuWnd::MenuCallback on_shown,
                                   ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new CalendarDateMenu(std::move(choice), std::move(on_shown), std::move(on_closed));
  bool shown = false;
  Show(menu, kCalendarDateMenuLayout, anchor, &shown);
  return shown ? menu : nullptr;
}

ui::CMenuWnd* ShowCalendarViewTypeMenu(ui::UiPoint anchor,
                                       std::function<void(const std::u16string&)> choice,
                                       ui::CMenuWnd::MenuCallback on_shown,
                                       ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, kCalendarViewTypeMenuLayout, anchor)) return nullptr;
  const AppConstants& k = *gAppConstants;
  // The constant serves twice: as the value reported and, after "view_", as the name of the entry.
  // A type valued "x" needs an entry called "view_x" in the layout, so a change to one has to be
  // made in the other. The callback is passed without a move because all four entries use it.
  for (const std::u16string* type : {&k.calendar_view_day, &k.calendar_view_3day,
                                     &k.calendar_view_week, &k.calendar_view_month}) {
    AttachMenuItemClick(MenuChoiceHandler(choice, *type), menu, u"view_" + *type);
  }
  menu->Show();
  return menu;
}

CalendarCrewSelectMenu::CalendarCrewSelectMenu(std::vector<CalendarCrewSelectorInfo> rows,
                                               Choice choice, MenuCallback on_shown,
                                               MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      rows_(std::move(rows)),
      choice_(std::move(choice)) {}

// The rows are filled before the avatars are requested, so the answer has rows to put the pictures
// in. The "all" and "not assigned" rows stand for no single user and are left out of the request;
// with only those rows nothing is requested.
void CalendarCrewSelectMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_items"));
  FillRows();
  std::vector<AvatarData::GetAvatarParam> members;
  for (const CalendarCrewSelectorInfo& row : rows_) {
    if (!row.is_all && !row.is_not_assigned) members.push_back({row.user_id, row.avatar});
  }
  if (members.empty()) return;
  auto loaded = ToWeakCallback([this](bool ok, const std::u16string& message,
                                      const std::vector<AvatarData::AvatarDataInfo>& avatars) {
    OnAvatarsLoaded(ok, message, avatars);
  });
  AvatarData::GetMembersAvatars(members, loaded, loaded);
}

void CalendarCrewSelectMenu::FillRows() {
  if (!list_) return;
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"main/calendar/";
  for (const CalendarCrewSelectorInfo& info : rows_) {
    // is_all is tested first, so it wins if both flags are set. A row with neither flag is a crew
    // member.
    const char16_t* layout = info.is_all ? u"menu/calendar_crew_select_menu/vqx_menu_item_all.xml"
                             : info.is_not_assigned
                                 ? u"menu/calendar_crew_select_menu/vqx_menu_item_not_assigned.xml"
                                 : u"menu/calendar_crew_select_menu/vqx_menu_item_crew.xml";
    ui::Box* made = ui::CreateBoxFromLayout(layout, {}, scale);
    if (!made) continue;
    // The list takes only ListContainerElement rows here. A box of another type, or one the list
    // refuses, still belongs to this method and is deleted; the remaining rows are still added.
    auto* row = dynamic_cast<ui::ListContainerElement*>(made);
    if (!row || !list_->Add(row)) {
      delete made;
      continue;
    }
    // Its parts are found through the window it joined.
    SetSubControlBkImage(row, u"control_default_header", scale, folder,
                         u"icon_default_user_header");
    // The two special rows keep the text of their layouts. A crew row gets its data only together
    // with its name, so a row without the label has nothing to report and OnRowClick ignores it.
    if (info.is_all || info.is_not_assigned) {
      row->SetUserDataBase(new CalendarCrewItemBindData(info));
    } else if (auto* label = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content"))) {
      label->SetText(info.name);
      row->SetUserDataBase(new CalendarCrewItemBindData(info));
    }
    row->AttachClick(ToWeakCallback([this](ui::EventArgs* args) { return OnRowClick(args); }));
  }
}

// Finds the choice through the sender, so one handler serves all rows. A missing event, a sender
// of another type or a row without data ends here, with the menu left open.
bool CalendarCrewSelectMenu::OnRowClick(ui::EventArgs* args) {
  auto* row = args ? dynamic_cast<ui::ListContainerElement*>(args->pSender) : nullptr;
  auto* data = row ? dynamic_cast<CalendarCrewItemBindData*>(row->GetUserDataBase()) : nullptr;
  if (!data) return true;
  // Posted before Close, because choice_ and the row's data both belong to this menu.
  PostMenuItemChoice(args, choice_, data->info);
  Close();
  return true;
}

// Matches pictures to rows by user id, so the order of the answer doesn't matter. A member with no
// picture in the answer keeps the default header, as do all rows when the request fails.
void CalendarCrewSelectMenu::OnAvatarsLoaded(
    bool ok, const std::u16string&, const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok || !list_) return;
  const auto by_user = AvatarsByUser(avatars);
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<ui::ListContainerElement*>(list_->GetItemAt(i));
    if (!row) continue;
    auto* data = dynamic_cast<CalendarCrewItemBindData*>(row->GetUserDataBase());
    if (!data) break;
    // These rows asked for no avatar, and their user_id isn't meant for the lookup.
    if (data->info.is_all || data->info.is_not_assigned) continue;
    auto it = by_user.find(data->info.user_id);
    if (it != by_user.end()) {
      ShowMemberAvatar(row, it->second, u"control_default_header", u"control_custom_header");
    }
  }
}

CalendarCrewSelectMenu* ShowCalendarCrewSelectMenu(ui::UiPoint anchor,
                                                   std::vector<CalendarCrewSelectorInfo> rows,
                                                   CalendarCrewSelectMenu::Choice choice,
                                                   ui::CMenuWnd::MenuCallback on_shown,
                                                   ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new CalendarCrewSelectMenu(std::move(rows), std::move(choice), std::move(on_shown),
                                          std::move(on_closed));
  bool shown = false;
  Show(menu, kCalendarCrewMenuLayout, anchor, &shown);
  return shown ? menu : nullptr;
}

// Writes only the entries for these menus, then lets FillContactManageMenuOpeners add its own to
// the same table. The pointer must not be null, and the table has to be filled before any of these
// entries is called.
void FillCalendarMenuOpeners(WindowOpeners* openers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  openers->ShowCalendarOrQuadrantItemMenu = OpenCalendarItemMenu;
  openers->ShowCalendarDateMenu = OpenDateMenu;
  openers->ShowCalendarViewTypeMenu = OpenViewTypeMenu;
  openers->ShowCalendarCrewMenu = OpenCrewMenu;
  // The second int, the scale, is dropped, since ShowCalendarShowWeekdaysMenu takes none; the mask
  // and the callback are passed on.
  openers->ShowCalendarShowWeekdaysMenu = [](ui::UiPoint anchor, int, int32_t mask,
                                             std::function<void(int32_t)> changed) {
    ShowCalendarShowWeekdaysMenu(anchor, mask, std::move(changed));
  };
  openers->ShowAssignUsersMenu = [](ui::UiPoint anchor, const AssignUsersData& users,
                                    std::function<void(const std::u16string&)> chosen,
                                    std::function<void()> on_shown,
                                    std::function<void()> on_closed) {
    ShowAssignUsersMenu(anchor, users, std::move(chosen), std::move(on_shown),
                        std::move(on_closed));
  };
  FillContactManageMenuOpeners(openers);
}

}  // namespace zettrapad
