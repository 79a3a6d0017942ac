/*
 * Builds the list rows of the calendar and quadrant views and fills them with one item at a time.
 * A row comes from a layout with one box per item kind and can be refilled with another item or
 * kind. A fill picks the box by note type, drops the old binding, hides the other boxes, reads the
 * item, writes its texts, icons and colors, and binds the item id last, once the read has
 * succeeded. A row without a binding is therefore one that shows nothing. Note types and
 * priorities are compared with gAppConstants, which must exist before the first fill.
 */
#include "src/gui/base/calendar_item_row.h"

#include <cstdio>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/todo_row_look.h"
#include "src/module/data/calendar_data/quadrant_data.h"
#include "src/module/data/limit_data/item_checks.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/assignment_extra_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/tool/time/date_ids.h"
#include "src/utils/content_text.h"

namespace zettrapad {
namespace {

// These names must match the boxes in the row layouts; CreateRow refuses a layout that lacks one
// it asks for.
const char16_t kTodoBox[] = u"vbox_todo_item";
const char16_t kRemindBox[] = u"vbox_remind_item";
const char16_t kTimeAxisBox[] = u"vbox_timeaxis_item";
const char16_t kDoneText[] = u"quadrant_item_content_text_color_done";
const char16_t kUndoneText[] = u"quadrant_item_content_text_color_undone";
const char16_t kRowGray[] = u"item_description_text_color_gray";
const char16_t kRed[] = u"item_description_text_color_red";
const char16_t kBlue[] = u"item_description_text_color_blue";

// A control with the right name but another type counts as missing. A null parent gives null, so
// calls can be chained without checks.
ui::Box* SubBox(ui::Control* parent, const char16_t* name) {
  auto* box = parent ? parent->AsBox() : nullptr;
  return box ? dynamic_cast<ui::Box*>(box->FindSubControl(name)) : nullptr;
}

using gui_shortcuts::Sub;

// A missing parent or control is skipped silently, so a layout may leave out a part that the fill
// does not insist on.
void ShowSub(ui::Box* parent, const char16_t* name, bool visible) {
  if (ui::Control* control = parent ? parent->FindSubControl(name) : nullptr) {
    control->SetVisible(visible);
  }
}

// An empty |color| keeps the color the label already has. On a reused row that can be one set by
// an earlier fill, so a label colored in one case needs a color in the others too.
void SetLabel(ui::Box* parent, const char16_t* name, const std::u16string& text,
              const std::u16string& color = {}) {
  if (auto* label = Sub<ui::Label>(parent, name)) {
    label->SetText(text);
    if (!color.empty()) label->SetStateTextColor(ui::kControlStateNormal, color);
  }
}

// |control| is looked up inside |box| because the kind boxes reuse the same control names;
// control_icon_remind, for one, exists once per kind.
struct RowIcon {
  const char16_t* box;
  const char16_t* control;
  const char16_t* image;
};

// The returned row belongs to the caller until it is added to a list. It has every box in |boxes|,
// but a fill must still run before it shows an item.
ui::ListContainerElement* CreateRow(const char16_t* layout,
                                    std::initializer_list<const char16_t*> boxes,
                                    std::initializer_list<RowIcon> icons, int scale) {
  ui::Box* box = ui::CreateBoxFromLayout(layout, {}, scale);
  auto* row = dynamic_cast<ui::ListContainerElement*>(box);
  // Also reached when the layout gives no box at all, since the cast of null is null and deleting
  // null does nothing. A root of another type is deleted here because nothing else holds it.
  if (!row) {
    delete box;
    return nullptr;
  }
  for (const char16_t* name : boxes) {
    if (!SubBox(row, name)) {
      delete row;
      return nullptr;
    }
  }
  const std::u16string folder = GetThemeFreeFolder() + u"main/quadrant/";
  for (const RowIcon& icon : icons) {
    // Set on the control itself: the row is in no window yet.
    ui::Box* box = SubBox(row, icon.box);
    SetControlBkImage(box ? box->FindSubControl(icon.control) : nullptr, scale, folder, icon.image);
  }
  return row;
}

// Drops the binding and hides every kind box but |kept|, the one the fill
// is about to show; the fill hides that too when it fails. A row refilled
// with the same kind thus changes no visibility, which would lay out and
// repaint the whole window.
void EmptyRowBut(ui::Control* row, std::initializer_list<const char16_t*> boxes,
                 const ui::Box* kept) {
  for (const char16_t* name : boxes) {
    ui::Box* box = SubBox(row, name);
    // With |kept| null, as for a kind this row does not know, every box in the list is hidden.
    if (box && box != kept) box->SetVisible(false);
  }
  // Dropped before the new item is read, so a fill that fails cannot leave the row bound to the
  // item it showed before.
  row->SetUserDataBase(nullptr);
}

// The kind box of |kinds| whose note type is |note_type|; null for none.
struct KindBox {
  // Names the field of AppConstants instead of holding its value, so the tables in the fills stay
  // plain braces and the value is read at lookup time.
  const std::u16string AppConstants::*note_type;
  const char16_t* box;
};
ui::Box* FindKindBox(ui::Control* row, std::initializer_list<KindBox> kinds,
                     const std::u16string& note_type) {
  for (const KindBox& kind : kinds) {
    // Parsed as (*gAppConstants).*(kind.note_type). A matching kind whose box is missing gives
    // null as well, so the fills treat it like an unknown kind.
    if (*gAppConstants.*kind.note_type == note_type) return SubBox(row, kind.box);
  }
  return nullptr;
}

// Call only after a successful fill: the presence of this data is what marks a row as showing an
// item. |date| has meaning only when |has_date| is true.
void Bind(ui::Control* row, const ItemIdInfoExType& item, bool has_date, const DateIdInfo& date) {
  auto* data = new CalendarItemBindData;
  data->item = item;
  data->has_date = has_date;
  data->date = date;
  row->SetUserDataBase(data);
}

// Exact match: an empty string or any other spelling counts as off.
bool IsChannelOn(const std::u16string& value) { return value == u"on"; }

// Works for remind and time-axis records alike, as both have these three fields. One channel that
// is on is enough.
template <class Item>
bool IsRemindChannelOn(const Item& item) {
  return IsChannelOn(item.remind_sms) || IsChannelOn(item.remind_desktop_popup) ||
         IsChannelOn(item.remind_mobile_popup);
}

// False makes the fills treat the item as unreadable, so a row never shows raw content.
bool PlainText(const std::u16string& content, std::u16string* text) {
  return ContentJsonToPlainText(content, text, false);
}

// Pads both parts to two digits: 9 and 5 give "09:05". The casts are needed because %02d expects
// an int, and snprintf cuts a result that would not fit the buffer.
std::u16string HourMinute(int64_t hour, int64_t minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(hour), static_cast<int>(minute));
  return nbase::Utf8ToWide(text);
}

// Null means the priority is none of the four quadrant keys; callers use it as a membership test
// before building a color key from the text.
const std::u16string* KnownPriority(const std::u16string& priority) {
  for (const std::u16string* key : {&gAppConstants->quadrant_ui, &gAppConstants->quadrant_nui,
                                    &gAppConstants->quadrant_uni, &gAppConstants->quadrant_nuni}) {
    if (*key == priority) return key;
  }
  return nullptr;
}

// Content in the rich edit (list views) or the one-line label (month view).
void ShowContent(ui::Box* box, const std::u16string& text, bool month_view,
                 const std::u16string& color) {
  // Both controls are switched on each call, so a row can move between month and list view. Text
  // goes only to the one shown; the hidden one keeps its old text until the view changes back.
  auto* edit = Sub<ui::RichEdit>(box, u"re_content");
  auto* label = Sub<ui::Label>(box, u"label_content");
  if (edit) {
    edit->SetVisible(!month_view);
    if (!month_view) {
      edit->SetText(text);
      if (!color.empty()) edit->SetTextColor(color);
    }
  }
  if (label) {
    label->SetVisible(month_view);
    if (month_view) {
      label->SetText(text);
      if (!color.empty()) label->SetStateTextColor(ui::kControlStateNormal, color);
    }
  }
}

// Who finished the item, where the filter shows everybody's work.
void ShowCompleterLine(ui::Box* box, const ItemSettingMemberFilter& filter,
                       const TodoItemData::ItemCommonExData& item) {
  const std::u16string name = GetTodoItemDoerName(item);
  // True for a filter on one team with all its members. A personal filter or one chosen member
  // shows no completer line: with is_all, is_user and all_crews all false, the next test returns.
  const bool team_all = !filter.is_all && !filter.is_user && filter.all_crews;
  if (name.empty() || !(filter.is_all || team_all)) return;
  // This function only shows. The caller must have hidden the box first, or an earlier item's
  // completer would stay visible.
  ShowSub(box, u"hbox_completed_info", true);
  SetLabel(box, u"label_completer", name);
}

// Shows one of two forms: finished and total counts when the filter covers everybody, or a simple
// mark when it names one member who is an assignee. The caller must hide the assign boxes first,
// because the early return and the unused form leave them as they are.
void ShowAssigneeLine(ui::Box* box, const ItemSettingMemberFilter& filter,
                      const TodoItemData::ItemCommonExData& item, const DateIdInfo& date) {
  if (item.notify_user_ids.empty()) return;
  const bool team = !filter.is_all && !filter.is_user;
  bool shown = false;
  if (filter.is_all || (team && filter.all_crews)) {
    AssignmentProgressSummary counts;
    // If the counts cannot be had, |shown| stays false and the whole assign box ends up hidden,
    // not shown with empty numbers.
    if (GetAssignmentProgressSummary(&counts, item, date)) {
      ShowSub(box, u"hbox_complicated_assign_info", true);
      // With 0 of 3 finished the first number is gray; with 2 of 3 it is blue. The color is passed
      // both ways so a reused row does not keep the other one.
      SetLabel(box, u"label_dealed_assign_user_count",
               nbase::Utf8ToWide(std::to_string(counts.finished_count)),
               counts.finished_count == 0 ? kRowGray : kBlue);
      SetLabel(box, u"label_total_assign_user_count",
               nbase::Utf8ToWide(std::to_string(counts.assignee_count)));
      ShowSub(box, u"label_include_me", counts.i_am_assignee);
      shown = true;
    }
  } else if (team && !filter.not_assigned && !filter.crew_user_id.empty() &&
             IsUserInIdList(item.notify_user_ids, filter.crew_user_id)) {
    ShowSub(box, u"hbox_simple_assign_info", true);
    shown = true;
  }
  // The outer box follows the inner ones, so it is never left visible around two hidden forms.
  ShowSub(box, u"hbox_assign", shown);
}

// Run before the lines are filled: the line functions mostly switch parts on, and a reused row may
// still show those of its last item.
void HideDescriptionParts(ui::Box* box, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names) ShowSub(box, name, false);
}

// The check mark and tooltip follow the finished state, while the pictures follow |operation|. A
// box without cb_complete is left alone; the quadrant fill has refused such a box by then, the
// calendar fill goes on without it.
void SetCheckBox(ui::Box* box, const TodoItemData::ItemCommonExData& item,
                 const ItemOperationInfoType& operation, int scale) {
  auto* check = Sub<ui::CheckBox>(box, u"cb_complete");
  if (!check) return;
  SetTodoCheckBoxImages(check, item, operation, scale);
  check->SetCheck(IsTodoItemFinished(item), false);
  check->SetToolTipText(IsTodoItemFinished(item) ? GetTodoItemDoActionText(item)
                                                 : std::u16string(u"完成该事项"));
}

// Reads everything before it touches a control. On false the row's controls are unchanged and the
// caller hides the box.
bool FillCalendarTodoRow(ui::Control* row, ui::Box* box, const CalendarRowContext& context,
                         const ItemIdInfoExType& id, const DateIdInfo& date) {
  TodoItemData::ItemCommonExData item;
  std::u16string text;
  if (!GetTodoItemData(id.item, &item) || !PlainText(item.content, &text)) return false;
  const bool finished = IsTodoItemFinished(item);
  // The month view has no description lines, so the reminder icon sits beside the text there.
  // Finished items do not get it.
  ShowSub(box, u"control_icon_remind_ex",
          context.month_view && !finished && IsTodoItemNotifyOn(item));
  // Uses the same operation builder that serves the tick, with the same filter and date, so the
  // picture agrees with what that operation allows.
  SetCheckBox(box, item, MakeCalendarTickOperation(item, context.filter, date),
              context.scale_percent);
  ShowContent(box, text, context.month_view, finished ? kDoneText : kUndoneText);
  ShowSub(box, u"hbox_descriptions", !context.month_view);
  // The three boxes are taken together: if the layout lacks one, none of the description parts is
  // touched.
  if (!context.month_view && Sub<ui::Box>(box, u"hbox_remind") &&
      Sub<ui::Box>(box, u"hbox_assign") && Sub<ui::Box>(box, u"hbox_completed_info")) {
    HideDescriptionParts(box, {u"hbox_remind", u"hbox_assign", u"hbox_completed_info",
                               u"hbox_simple_assign_info", u"hbox_complicated_assign_info"});
    // A finished item tells who did it; an unfinished one tells its time and assignees. The two
    // sets are never shown together.
    if (finished) {
      ShowCompleterLine(box, context.filter, item);
    } else {
      const TodoItemDescription description = GetTodoItemDescription(context.filter, item);
      ShowSub(box, u"hbox_remind", description.show_time);
      SetLabel(box, u"label_time", description.time_text);
      ShowAssigneeLine(box, context.filter, item, date);
    }
  }
  SetItemRowColors(row, u"calendar", item.priority, finished);
  return true;
}

// The common part of remind and time-axis rows. The reminder icon has two places:
// control_icon_remind_ex in the month view and control_icon_remind in the description lines. The
// content keeps its present color, since these kinds have no finished state here.
template <class Item>
void FillMarkedRow(ui::Box* box, const Item& item, const std::u16string& text,
                   const CalendarRowContext& context, const std::u16string& time) {
  ShowSub(box, u"control_icon_remind_ex", context.month_view && IsRemindChannelOn(item));
  ShowContent(box, text, context.month_view, {});
  ShowSub(box, u"hbox_descriptions", !context.month_view);
  if (!context.month_view) {
    ShowSub(box, u"control_icon_remind", IsRemindChannelOn(item));
    SetLabel(box, u"label_time", time);
  }
}

// The time text depends on |date|, so the same item can read differently in two date boxes. The
// row takes the quadrant_nuni background, as no priority is read from the item.
bool FillCalendarRemindRow(ui::Control* row, ui::Box* box, const CalendarRowContext& context,
                           const ItemIdInfoExType& id, const DateIdInfo& date) {
  RemindItemData::ItemCommonData item;
  std::u16string text;
  if (!GetRemindItemData(id.item, &item) || !PlainText(item.body, &text)) return false;
  FillMarkedRow(box, item, text, context, GetRemindTimeTextOfDate(item, date));
  SetItemRowColors(row, u"calendar", gAppConstants->quadrant_nuni, false);
  return true;
}

// Takes no date: the time shown is the item's own hour and minute, and the date goes only into the
// binding.
bool FillCalendarTimeAxisRow(ui::Control* row, ui::Box* box, const CalendarRowContext& context,
                             const ItemIdInfoExType& id) {
  TimeAxisItemData::ItemCommonData item;
  std::u16string text;
  if (!GetTimeAxisItemData(id.item, &item) || !PlainText(item.body, &text)) return false;
  FillMarkedRow(box, item, text, context, HourMinute(item.remind_hour, item.remind_minute));
  SetItemRowColors(row, u"calendar", item.priority, false);
  return true;
}

// |priority| is that of the list the row stands in and sets the background, while the check box
// pictures use the item's own priority.
bool FillQuadrantTodoRow(ui::Control* row, ui::Box* box, const ItemSettingPartB& filter,
                         const std::u16string& priority, const ItemIdInfoExType& id, int scale) {
  // Checked before anything is read or written, so an incomplete layout fails as a whole and not
  // with a half-filled row.
  for (const char16_t* name : {u"cb_complete", u"label_content", u"label_date", u"hbox_remind",
                               u"hbox_constant", u"hbox_assign", u"hbox_completed_info"}) {
    if (!box->FindSubControl(name)) return false;
  }
  TodoItemData::ItemCommonExData item;
  std::u16string text;
  if (!GetTodoItemData(id.item, &item) || !PlainText(item.content, &text)) return false;
  const bool finished = IsTodoItemFinished(item);
  SetCheckBox(box, item, MakeQuadrantTickOperation(item, filter), scale);
  SetLabel(box, u"label_content", text, finished ? kDoneText : kUndoneText);
  // Made before the finished test because the date label is shown for finished items too; only the
  // time is limited to unfinished ones.
  const TodoItemDescription description = GetTodoItemDescription(filter, item);
  ShowSub(box, u"label_date", description.show_date);
  if (description.show_date)
    SetLabel(box, u"label_date", description.date_text, description.color_key);
  // Clears what the last item left; the branches below switch on only what this one needs.
  HideDescriptionParts(box,
                       {u"hbox_remind", u"hbox_constant", u"hbox_assign", u"hbox_completed_info",
                        u"hbox_simple_assign_info", u"hbox_complicated_assign_info"});
  if (finished) {
    ShowCompleterLine(box, filter, item);
  } else {
    ShowSub(box, u"hbox_remind", description.show_time);
    SetLabel(box, u"label_time", description.time_text);
    bool repeats = false;
    std::u16string repeat;
    GetTodoItemRepeatLabel(item, &repeats, &repeat);
    ShowSub(box, u"hbox_constant", repeats);
    SetLabel(box, u"label_constant", repeat);
    // A quadrant row has no date of its own, yet the assignee counts are taken for one. A team
    // item with assignees uses the viewer's occurrence date, others use today. Without assignees
    // the date has no effect, as ShowAssigneeLine returns at once.
    const DateIdInfo date = item.item.is_team && !item.notify_user_ids.empty()
                                ? GetViewerOccurrenceDate(filter, item)
                                : GetTodayDate();
    ShowAssigneeLine(box, filter, item, date);
  }
  SetItemRowColors(row, u"quadrant", priority, finished);
  return true;
}

bool FillQuadrantTimeAxisRow(ui::Control* row, ui::Box* box, const std::u16string& priority,
                             const ItemIdInfoExType& id) {
  for (const char16_t* name :
       {u"label_content", u"label_date", u"control_icon_remind", u"label_time"}) {
    if (!box->FindSubControl(name)) return false;
  }
  TimeAxisItemData::ItemFullData item;
  // Team items are looked up by remote id and personal ones by local id; the two ids are not
  // interchangeable.
  const bool read = id.item.is_team ? GetTeamTimeAxisItemData(id.item.remote_item_id, &item)
                                    : GetUserTimeAxisItemData(id.item.local_item_id, &item);
  std::u16string text;
  if (!read || !PlainText(item.body, &text)) return false;
  SetLabel(box, u"label_content", text);
  // The explicit casts are needed because braces do not allow a narrowing conversion.
  const DateIdInfo date{static_cast<int32_t>(item.remind_year),
                        static_cast<int32_t>(item.remind_month),
                        static_cast<int32_t>(item.remind_day)};
  const DateIdInfo today = GetTodayDate();
  // Blue is what remains between the two tests. If today is the 10th, the 9th is red, the 10th to
  // the 12th are blue and the 13th is gray.
  const char16_t* color = kBlue;
  if (IsBeforeToday(date, today)) {
    color = kRed;
  } else if (IsAfterDayAfterTomorrow(date, today)) {
    color = kRowGray;
  }
  SetLabel(box, u"label_date", GetRelativeDayLabel(date, today), color);
  SetLabel(box, u"label_time", HourMinute(item.remind_hour, item.remind_minute));
  ShowSub(box, u"control_icon_remind", IsRemindChannelOn(item));
  SetItemRowColors(row, u"quadrant", priority, false);
  return true;
}

// Undo for a finished item, else the completion |complete| makes.
template <class Complete>
ItemOperationInfoType MakeTickOperation(const TodoItemData::ItemCommonExData& item,
                                        const Complete& complete) {
  ItemOperationInfoType operation;
  ItemIdInfoExType id;
  MakeTodoItemIdInfoEx(item.item, &id);
  if (IsTodoItemFinished(item)) {
    // Undo needs neither filter nor date, so the calendar and the quadrant build the same
    // operation for a finished item.
    MakeItemOperation(&operation, kItemOprUndoCompleteItem, id);
  } else {
    complete(&operation, id);
  }
  return operation;
}

}  // namespace

// Data of another type on the row also gives null. Each fill drops the binding, so fetch it again
// after a refill instead of keeping the pointer.
CalendarItemBindData* GetCalendarItemBindData(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return row ? dynamic_cast<CalendarItemBindData*>(row->GetUserDataBase()) : nullptr;
}

// Each kind box gets its own icons, including the month view's control_icon_remind_ex, so
// switching views needs no new row.
ui::ListContainerElement* CreateCalendarItemRow(int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow(u"main/calendar/vqx_calendar_item.xml", {kTodoBox, kRemindBox, kTimeAxisBox},
                   {{kTodoBox, u"control_icon_remind_ex", u"icon_remind"},
                    {kTodoBox, u"control_icon_remind", u"icon_remind"},
                    {kTodoBox, u"control_icon_assign", u"icon_assign"},
                    {kTodoBox, u"control_icon_completer", u"icon_completer"},
                    {kRemindBox, u"control_icon_remind_ex", u"icon_remind"},
                    {kRemindBox, u"control_icon_mark", u"icon_mark_remind"},
                    {kRemindBox, u"control_icon_remind", u"icon_remind"},
                    {kTimeAxisBox, u"control_icon_remind_ex", u"icon_remind"},
                    {kTimeAxisBox, u"control_icon_mark", u"icon_mark_timeaxis"},
                    {kTimeAxisBox, u"control_icon_remind", u"icon_remind"}},
                   scale_percent);
}

// There is no remind box here, so FillQuadrantItemRow turns a remind item down as an unknown kind.
ui::ListContainerElement* CreateQuadrantItemRow(int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow(u"main/quadrant/vqx_quadrant_view_item.xml", {kTodoBox, kTimeAxisBox},
                   {{kTodoBox, u"control_icon_remind", u"icon_remind"},
                    {kTodoBox, u"control_icon_constant", u"icon_constant"},
                    {kTodoBox, u"control_icon_assign", u"icon_assign"},
                    {kTodoBox, u"control_icon_completer", u"icon_completer"},
                    {kTimeAxisBox, u"control_icon_mark", u"icon_mark_timeaxis"},
                    {kTimeAxisBox, u"control_icon_remind", u"icon_remind"}},
                   scale_percent);
}

// A false result leaves the row hidden inside and unbound, except for a null row, where nothing
// happens. The row can be filled again afterwards.
bool FillCalendarItemRow(ui::Control* row, const CalendarRowContext& context,
                         const ItemIdInfoExType& item, const DateIdInfo& date) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!row) return false;
  const AppConstants& c = *gAppConstants;
  ui::Box* box = FindKindBox(row,
                             {{&AppConstants::note_type_todo, kTodoBox},
                              {&AppConstants::note_type_remind, kRemindBox},
                              {&AppConstants::note_type_timeaxis, kTimeAxisBox}},
                             item.note_type);
  EmptyRowBut(row, {kTodoBox, kRemindBox, kTimeAxisBox}, box);
  // The lambda runs only when a box was found. The final return needs no test: FindKindBox matched
  // one of three kinds and two are ruled out.
  const bool shown = box && [&] {
    if (item.note_type == c.note_type_todo)
      return FillCalendarTodoRow(row, box, context, item, date);
    if (item.note_type == c.note_type_remind) {
      return FillCalendarRemindRow(row, box, context, item, date);
    }
    return FillCalendarTimeAxisRow(row, box, context, item);
  }();
  // Set after the fill, so a box that was hidden appears with its new content, and one whose item
  // could not be read disappears.
  if (box) box->SetVisible(shown);
  if (!shown) return false;
  Bind(row, item, true, date);
  return true;
}

bool FillQuadrantItemRow(ui::Control* row, const ItemSettingPartB& filter,
                         const std::u16string& priority, const ItemIdInfoExType& item,
                         int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!row) return false;
  ui::Box* box = FindKindBox(row,
                             {{&AppConstants::note_type_todo, kTodoBox},
                              {&AppConstants::note_type_timeaxis, kTimeAxisBox}},
                             item.note_type);
  EmptyRowBut(row, {kTodoBox, kTimeAxisBox}, box);
  // Two kinds are possible once |box| is set, so whatever is not a to-do is a time-axis item.
  const bool shown =
      box && (item.note_type == gAppConstants->note_type_todo
                  ? FillQuadrantTodoRow(row, box, filter, priority, item, scale_percent)
                  : FillQuadrantTimeAxisRow(row, box, priority, item));
  if (box) box->SetVisible(shown);
  if (!shown) return false;
  // Bound without a date, so code that reads the binding must check has_date before it uses the
  // date.
  Bind(row, item, false, kNoDateChosen);
  return true;
}

ItemOperationInfoType MakeCalendarTickOperation(const TodoItemData::ItemCommonExData& item,
                                                const ItemSettingPartA& filter,
                                                const DateIdInfo& date) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Capturing by reference is fine because MakeTickOperation calls the lambda before it returns
  // and does not keep it.
  return MakeTickOperation(item, [&](ItemOperationInfoType* out, const ItemIdInfoExType& id) {
    MakeItemOperationWithSettingA(out, id, filter, false, date);
  });
}

ItemOperationInfoType MakeQuadrantTickOperation(const TodoItemData::ItemCommonExData& item,
                                                const ItemSettingPartB& filter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return MakeTickOperation(item, [&](ItemOperationInfoType* out, const ItemIdInfoExType& id) {
    MakeItemOperationWithSettingB(out, id, filter, false);
  });
}

// |operation| should be the one a tick on this item would run, since the permission check is made
// on it and not on the item alone.
void SetTodoCheckBoxImages(ui::CheckBox* check, const TodoItemData::ItemCommonExData& item,
                           const ItemOperationInfoType& operation, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!check) return;
  // The to-do rows' pictures at the rows' fixed 12-pixel size.
  const TodoCheckBoxLook look =
      BuildTodoCheckBoxLookFor(u"", u"12", item.priority, LimitData::CanDoItemOperation(operation),
                               item.done == u"on", item.closed == u"on");
  SetCheckBoxStateImages(check, scale_percent, look.image_folder, look.image_prefix);
}

// Builds keys such as "calendar_item_bk_color_ui_done_hover" from "calendar", "ui" and true. An
// unknown priority returns before any color is set, so the row keeps those it had.
bool SetItemRowColors(ui::Control* row, const char16_t* view, const std::u16string& priority,
                      bool done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* element = dynamic_cast<ui::ListContainerElement*>(row);
  if (!element || !KnownPriority(priority)) return false;
  const std::u16string base =
      std::u16string(view) + u"_item_bk_color_" + priority + (done ? u"_done_" : u"_undone_");
  element->SetStateColor(ui::kControlStateNormal, base + u"default");
  element->SetStateColor(ui::kControlStateHot, base + u"hover");
  // Selected rows get the same colors as unselected ones, so selecting a row does not change its
  // background.
  element->SetSelectedStateColor(ui::kControlStateNormal, base + u"default");
  element->SetSelectedStateColor(ui::kControlStateHot, base + u"hover");
  return true;
}

}  // namespace zettrapad
