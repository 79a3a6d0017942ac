// The remind and time-axis lists of the note window: loading and filling
// their rows, the rows' pointer handling and menus, the lists' blank-area
// menus, scrolling to a row, fitting the rows' text to the window, and the
// done list's export range and folder.
#include <algorithm>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_form_periodic.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/todo_row_look.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kReadFailed;
constexpr char16_t kWrongNote[] = u"内部错误";
// The done list's export range: at most this many days, and the span the
// range menu may give (N + 1 days less a second).
constexpr int kExportRangeMaxDays = 32;
// For 32 days this is 33 * 86400 - 1 = 2851199 seconds. The 64-bit literal keeps the whole product
// in int64_t, the type of the timestamps OnExportRangeChosen compares it with.
constexpr int64_t kExportRangeMaxSpan = (kExportRangeMaxDays + 1) * 86400LL - 1;

// The order is a contract. FillTimeAxisRow pairs the first three entries with its list of shown
// keys by index, and ApplyTimeAxisRowTheme takes the picture of entry i from theme slot 9 + i.
// Moving an entry here without the other two puts the wrong flag on a row.
const char16_t* const kPriorityIcons[] = {u"control_icon_priority_ui", u"control_icon_priority_nui",
                                          u"control_icon_priority_uni",
                                          u"control_icon_priority_nuni"};

using gui_shortcuts::Sub;

ui::Label* SubLabel(ui::Box* row, const char16_t* name) {
  return dynamic_cast<ui::Label*>(Sub(row, name));
}

// Answers null when re_content is not a rich edit, so whoever receives the result has to accept
// null.
ui::RichEdit* RowContent(ui::Control* row) {
  return dynamic_cast<ui::RichEdit*>(Sub(dynamic_cast<ui::Box*>(row), u"re_content"));
}

// The key is read only once the note is known to be virtual, and both tests must hold: an ordinary
// note never counts as the done list.
bool IsDoneTodoList(const NoteIdInfoExType& note) {
  return note.is_virtual && note.virtual_note.virtual_key == u"done";
}

int PaddingWidth(ui::Box* box) {
  const ui::UiRect& padding = box->GetLayout()->GetPadding();
  return padding.left + padding.right;
}

// Answers -1 for null and for a control that is not a list element.
int RowIndex(ui::Control* row) {
  auto* element = dynamic_cast<ui::ListContainerElement*>(row);
  return element ? element->GetIndex() : -1;
}

using gui_shortcuts::CtrlDown;

// Preset to kNoDateChosen so that the value is defined before the conversion writes to it.
DateIdInfo Today() {
  DateIdInfo today = kNoDateChosen;
  UnixTimeToDate(&today, GetCurrentSeconds());
  return today;
}

// The type of the bound data tells two things at once: which kind of item a row shows, and whether
// it shows one at all. FillListRows takes the data off the rows it hides, so this answers false
// for them even though they are still in the list.
template <class Binding>
bool IsRowOf(ui::Control* row) {
  return row && dynamic_cast<Binding*>(row->GetUserDataBase()) != nullptr;
}

// Compares addresses and never reads through the row pointer, so it may be asked about a pointer
// kept from an earlier task. Hidden rows count as held too, as they stay in the list.
bool IsRowIn(ui::ListBox* list, ui::Control* row) {
  for (int i = 0; i < list->GetCount(); ++i) {
    if (list->GetItemAt(static_cast<size_t>(i)) == row) return true;
  }
  return false;
}

void SetLabel(ui::Box* row, const char16_t* name, const std::u16string& text) {
  if (ui::Label* label = SubLabel(row, name)) label->SetText(text);
}

// An empty colour means the theme gives none, and the label keeps the colour it has.
void SetLabelColor(ui::Box* row, const char16_t* name, const std::u16string& color) {
  if (ui::Label* label = SubLabel(row, name); label && !color.empty()) {
    label->SetStateTextColor(ui::kControlStateNormal, color);
  }
}

// Hot and selected looks of a row element.
void SetRowStateColors(ui::Control* row, const std::u16string& hot,
                       const std::u16string& selected) {
  auto* element = dynamic_cast<ui::ListContainerElement*>(row);
  if (!element) return;
  if (!hot.empty()) element->SetStateColor(ui::kControlStateHot, hot);
  if (!selected.empty()) {
    // The same colour goes to the normal and the hot state, so moving the pointer over a selected
    // row does not make it look unselected.
    element->SetSelectedStateColor(ui::kControlStateNormal, selected);
    element->SetSelectedStateColor(ui::kControlStateHot, selected);
  }
}

// Row k of |list| shows item k: existing rows are reused, missing ones made
// by |make|; rows beyond |count| are hidden and lose their data, so that
// walks over the rows stop there.
template <class Make, class Fill>
void FillListRows(ui::ListBox* list, size_t count, Make make, Fill fill) {
  // Declared outside the loop because the second loop starts where this one stopped, also after an
  // early break. With 5 rows and 3 items, rows 0 to 2 are filled and rows 3 and 4 hidden. With 2
  // rows and 3 items, one row is made for item 2.
  size_t filled = 0;
  for (; filled < count; ++filled) {
    // The maker must append its row to the list itself, as CreateListRow does, or the next round
    // would find the count unchanged. When it answers null, filling stops and the items from there
    // on are not shown.
    ui::Control* row =
        filled < static_cast<size_t>(list->GetCount()) ? list->GetItemAt(filled) : make();
    auto* box = dynamic_cast<ui::Box*>(row);
    if (!box) break;
    // A reused row may have been hidden by an earlier, shorter fill.
    box->SetVisible(true);
    fill(box, filled);
  }
  for (size_t i = filled; i < static_cast<size_t>(list->GetCount()); ++i) {
    ui::Control* row = list->GetItemAt(i);
    row->SetVisible(false);
    row->SetUserDataBase(nullptr);
  }
}

}  // namespace

// The test actions win when they are set, so callers must go through here and not use
// item_actions_ directly.
ItemMenuActions* NoteForm::ItemActions() {
  return test_item_actions_ ? test_item_actions_ : &item_actions_;
}

// Menu callbacks ask this with the note they copied when the menu opened. A choice that arrives
// after the window has turned to another note is then dropped instead of acting on the wrong one.
bool NoteForm::ShowsNote(const NoteIdInfoExType& note) const {
  return !no_note_ && IsSameListOrNote(current_note_, note);
}

// Loading ------------------------------------------------------------------

void NoteForm::LoadRemindItems() {
  if (no_note_ || !remind_list_) return;
  if (current_note_.is_virtual) {
    ZLOG_ERR(u"{0} {1}:{2}") << kWrongNote << nbase::Utf8ToWide(__FILE__) << __LINE__;
    return;
  }
  // The items are read in full before any row is touched, so a failed read leaves the rows on
  // screen as they were.
  std::vector<RemindItemData::ItemCommonData> items;
  if (!GetRemindItemsOfNote(current_note_.note, &items)) {
    ZLOG_ERR(u"{0} {1}:{2}") << kReadFailed << nbase::Utf8ToWide(__FILE__) << __LINE__;
    return;
  }
  // Taken once for the whole load, so that all rows are judged past or not against the same
  // second.
  const int64_t now = GetCurrentSeconds();
  FillListRows(
      remind_list_, items.size(), [this] { return CreateListRow(remind_list_, true); },
      [&](ui::Box* row, size_t k) {
        FillRemindRow(row, items[k]);
        // Each fill binds new data, also on a reused row, because row k may now stand for another
        // item than before.
        auto* data = new RemindItemNodeBindData;
        data->item_id = items[k].item;
        data->due = IsRemindItemPast(items[k], now);
        row->SetUserDataBase(data);
        // The theme comes last: the content has just been replaced, and a reused row may have
        // changed between due and not due, which decides its text colour.
        ApplyRemindRowTheme(row, data->due);
      });
  // The rows are filled even while the private mask is up, and only their visibility depends on
  // it. The hint for an empty note needs both an unlocked note and no items, so a masked note does
  // not reveal that it is empty.
  const bool locked = FindControl(u"box_private_mask")->IsVisible();
  remind_list_->SetVisible(!locked);
  FindControl(u"lce_double_click_to_new_for_remind_note")->SetVisible(!locked && items.empty());
  // Must follow the fill, since fitting stops at the first row without bound remind data.
  FitRemindRowWidths();
}

void NoteForm::LoadTimeAxisItems() {
  if (no_note_ || !timeaxis_list_) return;
  if (current_note_.is_virtual) {
    ZLOG_ERR(u"{0} {1}:{2}") << kWrongNote << nbase::Utf8ToWide(__FILE__) << __LINE__;
    return;
  }
  bool reversed = false;
  std::vector<TimeAxisItemData::ItemCommonData> items;
  // The order flag is read first because the item query takes it as an argument. If the flag
  // cannot be read, the short circuit skips the query and the load ends with the rows unchanged.
  if (!IsTimeAxisNoteReversed(current_note_.note, &reversed) ||
      !GetTimeAxisItemsOfNote(current_note_.note, reversed, &items)) {
    ZLOG_ERR(u"{0} {1}:{2}") << kReadFailed << nbase::Utf8ToWide(__FILE__) << __LINE__;
    return;
  }
  const int64_t now = GetCurrentSeconds();
  FillListRows(
      timeaxis_list_, items.size(), [this] { return CreateListRow(timeaxis_list_, false); },
      [&](ui::Box* row, size_t k) {
        FillTimeAxisRow(row, items[k], now);
        auto* data = new TimeAxisItemNodeBindData;
        data->item_id = items[k].item;
        // The same test with the same moment as in FillTimeAxisRow, so the completed mark and the
        // text colour of a row cannot disagree.
        data->due = IsTimeAxisItemCompleted(items[k], now);
        row->SetUserDataBase(data);
        ApplyTimeAxisRowTheme(row, data->due);
      });
  const bool locked = FindControl(u"box_private_mask")->IsVisible();
  timeaxis_box_->SetVisible(!locked);
  FindControl(u"lce_double_click_to_new_for_timeaxis_note")->SetVisible(!locked && items.empty());
  FitTimeAxisRowWidths();
}

// Builds one row from its layout and appends it to the list. Until AddAt succeeds the row belongs
// to this method, which deletes it on both failures and answers null. The handlers are attached
// once and capture the row, not an item. They look up the item when the event comes, so they stay
// right when FillListRows reuses the row for another one.
ui::Control* NoteForm::CreateListRow(ItemsVListBox* list, bool remind) {
  ui::Box* box = ui::CreateBoxFromLayout(remind ? u"note_form/note_remind/vqx_remind_item.xml"
                                                : u"note_form/note_timeaxis/vqx_time_axis_item.xml",
                                         {}, GetScalePercent());
  auto* row = dynamic_cast<ui::ListContainerElement*>(box);
  if (!row) {
    delete box;
    return nullptr;
  }
  if (!list->AddAt(row, static_cast<size_t>(list->GetCount()))) {
    delete row;
    return nullptr;
  }
  row->AttachClick([this, list, row](ui::EventArgs*) {
    // With Ctrl held a click adds or removes this one row. Adding goes through the capped helper
    // with kMaxSelectedItemRows as its limit, while removing needs no limit.
    if (CtrlDown()) {
      if (row->IsSelected()) {
        list->ToggleSelection(row->GetIndex(), false);
      } else {
        SelectRowCapped(list, row->GetIndex(), kMaxSelectedItemRows);
      }
    } else {
      // The qualified name calls the base class's selection itself, not a version the derived list
      // may define.
      list->ui::MultiSelectListBox::SelectItem(row->GetIndex(), false, true);
    }
    return true;
  });
  row->AttachMenu([this, list, row](ui::EventArgs*) {
    ShowListItemMenuAt(list, row, GetCursorPosition(), false);
    return true;
  });
  row->AttachDoubleClick([this, list, row](ui::EventArgs*) {
    // A row without an item id has nothing to edit, and the double click is then swallowed without
    // effect.
    if (const ItemIdInfoType* id = RowItemId(row)) {
      const std::u16string& kind = list == remind_list_ ? gAppConstants->note_type_remind
                                                        : gAppConstants->note_type_timeaxis;
      ItemActions()->EditItem(ItemIdInfoExType{kind, *id}, Today());
    }
    return true;
  });
  if (ui::Control* button = row->FindSubControl(u"btn_menu")) {
    button->AttachClick([this, list, row, button](ui::EventArgs*) {
      // The menu opens two pixels under the button's lower left corner: a button whose left is 100
      // and bottom 50 gives the point (100, 52). The last argument tells ShowListItemMenuAt that
      // the button was used, which narrows the menu to this row.
      const ui::UiRect rc = ScreenRectOf(button);
      ShowListItemMenuAt(list, row, {rc.left, rc.bottom + 2}, true);
      return true;
    });
  }
  return row;
}

// Filling and colouring ----------------------------------------------------

void NoteForm::FillRowContent(ui::Box* row, const std::u16string& json) {
  auto* edit = dynamic_cast<ui::RichEdit*>(Sub(row, u"re_content"));
  if (!edit) return;
  const AppConfig& config = Runtime::GetInstance().app_config();
  // Weak, so a failure reported after the window has gone does not reach a dead object.
  auto failed = ToWeakCallback([this](const std::u16string&) { ShowTip(u"解析图片失败"); });
  ContentJsonToRichEdit(
      edit, json, 96, GetScalePercent(), NoteFontSetting{config.font_name, config.font_size},
      nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder), failed);
  edit->Arrange();
}

void NoteForm::FillRemindRow(ui::Box* row, const RemindItemData::ItemCommonData& item) {
  // Every control is checked before the first is written. A layout that lacks one leaves the row
  // untouched instead of half filled, and the direct calls through Sub further down rely on this
  // check.
  for (const char16_t* name :
       {u"label_remind_pattern", u"label_remind_detail1", u"label_remind_detail2",
        u"label_remind_detail3", u"label_remind_way", u"hbox_remind_detail2",
        u"hbox_remind_detail3", u"re_content"}) {
    if (!Sub(row, name)) return;
  }
  std::u16string pattern, detail1, detail2, detail3;
  bool has2 = false, has3 = false;
  GetRepeatPatternTexts(item, &pattern, &detail1, &has2, &detail2, &has3, &detail3);
  SetLabel(row, u"label_remind_pattern", pattern);
  SetLabel(row, u"label_remind_detail1", detail1);
  // The second and third detail lines are optional. Their boxes are set both ways on each fill,
  // because a reused row may still show the lines of its previous item.
  Sub(row, u"hbox_remind_detail2")->SetVisible(has2);
  if (has2) SetLabel(row, u"label_remind_detail2", detail2);
  Sub(row, u"hbox_remind_detail3")->SetVisible(has3);
  if (has3) SetLabel(row, u"label_remind_detail3", detail3);
  SetLabel(row, u"label_remind_way", GetRemindWayText(item));
  FillRowContent(row, item.body);
}

void NoteForm::FillTimeAxisRow(ui::Box* row, const TimeAxisItemData::ItemCommonData& item,
                               int64_t now) {
  // These three are required and checked before anything is written. The completion marks and
  // priority icons below are not: if they are missing, the time, the way and the content have
  // already been filled in.
  if (!Sub(row, u"label_remind_time") || !Sub(row, u"label_remind_way") ||
      !Sub(row, u"re_content")) {
    return;
  }
  SetLabel(row, u"label_remind_time", GetTimeAxisItemTimeText(item));
  SetLabel(row, u"label_remind_way", GetRemindWayText(item));
  FillRowContent(row, item.body);
  ui::Control* completed = Sub(row, u"control_mark_completed");
  ui::Control* open = Sub(row, u"control_mark_uncompleted");
  if (!completed || !open) return;
  const bool done = IsTimeAxisItemCompleted(item, now);
  completed->SetVisible(done);
  open->SetVisible(!done);
  // Only the three keys with a flag show one; "nuni" and unknown keys none.
  std::vector<ui::Control*> icons;
  // All four icons are gathered before one is changed, so a layout with an icon missing keeps its
  // icons as they are.
  for (const char16_t* name : kPriorityIcons) {
    ui::Control* icon = Sub(row, name);
    if (!icon) return;
    icons.push_back(icon);
  }
  // Everything is hidden first, since a reused row may still show the flag of another item.
  for (ui::Control* icon : icons) icon->SetVisible(false);
  // Index i here must name the same priority as index i of kPriorityIcons. An item with priority
  // "uni" matches at 2 and shows icons[2], which is control_icon_priority_uni.
  static const char16_t* const kShown[] = {u"ui", u"nui", u"uni"};
  for (size_t i = 0; i < std::size(kShown); ++i) {
    if (item.priority == kShown[i]) icons[i]->SetVisible(true);
  }
}

// Being overdue changes only the content text, which drops from the strong colour to the
// information colour. The labels carry the information colour either way. LoadRemindItems passes
// the same flag it stores in the row's data.
void NoteForm::ApplyRemindRowTheme(ui::Box* row, bool overdue) {
  RemindItemRowElementSet set;
  auto* edit = dynamic_cast<ui::RichEdit*>(Sub(row, u"re_content"));
  if (!edit ||
      !BuildRemindItemRowElements(GetScalePercent(), ToThemeElementInput(note_theme_), &set)) {
    return;
  }
  // 1 icon, 2 hover, 3 selected, 4 strong text, 5 text, 6 information,
  // 7 line, 8 folder, 9 menu prefix.
  ApplyRichEditTextColor(edit, overdue ? set[6] : set[4]);
  edit->SetTextColor(overdue ? set[6] : set[4]);
  for (const char16_t* name :
       {u"control_remind", u"label_remind_pattern", u"label_remind_detail1",
        u"label_remind_detail2", u"label_remind_detail3", u"label_remind_way"}) {
    if (!Sub(row, name)) return;
  }
  Sub(row, u"control_remind")->SetBkImage(set[1]);
  for (const char16_t* name :
       {u"label_remind_pattern", u"label_remind_detail1", u"label_remind_detail2",
        u"label_remind_detail3", u"label_remind_way"}) {
    SetLabelColor(row, name, set[6]);
  }
  // Done before the button and the line, so a row without those two parts still gets its hot and
  // selected colours.
  SetRowStateColors(row, set[2], set[3]);
  SetSubButtonStateImages(row, u"btn_menu", GetScalePercent(), set[8], set[9]);
  // An empty colour leaves the line as the layout draws it.
  if (ui::Control* mark = Sub(row, u"control_mark"); mark && !set[7].empty()) {
    mark->SetBkColor(set[7]);
  }
}

// As with remind rows, a past item changes only its content text, from slot 5 to slot 7. Both
// completion marks get their picture whatever the state, because FillTimeAxisRow alone decides
// which of them is seen.
void NoteForm::ApplyTimeAxisRowTheme(ui::Box* row, bool past) {
  TimeAxisItemRowElementSet set;
  auto* edit = dynamic_cast<ui::RichEdit*>(Sub(row, u"re_content"));
  if (!edit ||
      !BuildTimeAxisItemRowElements(GetScalePercent(), ToThemeElementInput(note_theme_), &set)) {
    return;
  }
  // 1 completed, 2 open, 3 hover, 4 selected, 5 strong text, 6 text,
  // 7 information, 8 folder, 9-12 priorities, 13 menu prefix.
  ApplyRichEditTextColor(edit, past ? set[7] : set[5]);
  edit->SetTextColor(past ? set[7] : set[5]);
  if (Sub(row, u"label_remind_time") && Sub(row, u"label_remind_way")) {
    SetLabelColor(row, u"label_remind_time", set[7]);
    SetLabelColor(row, u"label_remind_way", set[7]);
  }
  ui::Control* completed = Sub(row, u"control_mark_completed");
  ui::Control* open = Sub(row, u"control_mark_uncompleted");
  if (!completed || !open) return;
  completed->SetBkImage(set[1]);
  open->SetBkImage(set[2]);
  // The four icons use slots 9 to 12 in the order of kPriorityIcons: the third, at i = 2, takes
  // slot 11. Slot 13 is not part of the run and belongs to the menu button.
  for (size_t i = 0; i < std::size(kPriorityIcons); ++i) {
    SetSubControlBkImage(row, kPriorityIcons[i], GetScalePercent(), set[8], set[9 + i]);
  }
  SetSubButtonStateImages(row, u"btn_menu", GetScalePercent(), set[8], set[13]);
  SetRowStateColors(row, set[3], set[4]);
}

// Pointer and menus ------------------------------------------------------

void NoteForm::UpdateRemindRowsHover(ui::UiPoint p) { UpdateListRowsMenuButtons(remind_list_, p); }

void NoteForm::UpdateTimeAxisRowsHover(ui::UiPoint p) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UpdateListRowsMenuButtons(timeaxis_list_, p);
}

// Shows the menu button of the row under the pointer and hides it on the other rows in view. It
// leaves the walk as early as it can, at the end of the filled rows or below the visible area, so
// the cost does not grow with rows further down.
void NoteForm::UpdateListRowsMenuButtons(ItemsVListBox* list, ui::UiPoint p) {
  if (!list || !list->IsVisible()) return;
  const ui::UiRect area = list->GetPos();
  if (!area.IsPointIn(p)) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    ui::Control* row = list->GetItemAt(static_cast<size_t>(i));
    // The first row without an item id begins the hidden tail that FillListRows leaves.
    if (!RowItemId(row)) break;
    if (!row->IsVisible()) continue;
    const ui::UiRect rc = row->GetPosWithScrollOffset();
    // Rows follow one another from top to bottom. With a list area from 100 to 500, a row ending
    // at 90 is skipped because later ones may be in view, while a row starting at 510 ends the
    // walk.
    if (rc.bottom < area.top) continue;
    if (rc.top > area.bottom) break;
    if (ui::Control* button = Sub(dynamic_cast<ui::Box*>(row), u"btn_menu")) {
      button->SetVisible(rc.IsPointIn(p));
    }
  }
}

// One item menu at a time: whatever is open closes first. |open| answers
// the closer of the menu it opened (empty for none).
void NoteForm::OpenItemMenuOnce(const std::function<MenuCloser()>& open) {
  CloseOpenItemMenu();
  // The closer runs from a local, not from the member, which open() overwrites right after. An
  // empty closer is skipped.
  if (auto close = std::move(item_menu_closer_)) close();
  item_menu_closer_ = open();
}

// Settles which items the menu is for, reads what the menu needs, and opens either the menu of one
// item or the menu of several. What the callbacks need later is copied into them, because the
// rows, the selection and even the note can change while the menu is up.
void NoteForm::ShowListItemMenuAt(ItemsVListBox* list, ui::Control* row, ui::UiPoint point,
                                  bool from_button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool remind = list == remind_list_;
  if (no_note_ || current_note_.is_virtual) return;
  // Has to come before the item id is dereferenced: a hidden row has had its data cleared. It also
  // turns away a row whose data is of the other list's kind.
  if (remind ? !IsRowOf<RemindItemNodeBindData>(row) : !IsRowOf<TimeAxisItemNodeBindData>(row)) {
    return;
  }
  if (CurrentKind() !=
      (remind ? gAppConstants->note_type_remind : gAppConstants->note_type_timeaxis)) {
    return;
  }
  // A copy and not the pointer, since the row's data is replaced when the list is loaded again.
  const ItemIdInfoType id = *RowItemId(row);
  std::vector<ItemIdInfoType> selected = CollectSelectedItemIds(list, false);
  const bool in_selection =
      std::any_of(selected.begin(), selected.end(),
                  [&](const ItemIdInfoType& s) { return IsSameItemId(s, id); });
  // A right click inside the selection keeps it, so the menu acts on all selected items. With A
  // and B selected, a right click on B offers the menu for both, a right click on C selects C, and
  // the button on B narrows the selection to B.
  if (from_button || !in_selection) {
    list->ui::MultiSelectListBox::SelectItem(RowIndex(row), false, true);
    selected = CollectSelectedItemIds(list, false);
  }
  // Keeps the list from being empty, so the clicked item gets its own menu even when the selection
  // answers nothing.
  if (selected.empty()) selected.push_back(id);
  const NoteIdInfoExType note = current_note_;
  const int scale = GetScalePercent();
  MoveTargetNotesInfo targets;
  NoteIdInfoType owner;
  if (selected.size() == 1) {
    auto move = ToWeakCallback([this, note, id](const NoteIdInfoExType& target) {
      OnItemsMoveChoice(note, {id}, target.note);
    });
    if (remind) {
      RemindItemData::ItemCommonData record;
      // The record is read before OpenItemMenuOnce is called. When the read fails, the tip appears
      // and a menu that is already open stays open.
      if (!GetRemindItemMenuData(id, &record, &owner, &targets)) return ShowTip(kReadFailed);
      // Capturing by reference is fine here because OpenItemMenuOnce calls this lambda before it
      // returns. The callbacks inside outlive the call and therefore capture copies.
      OpenItemMenuOnce([&] {
        return ZP_ITEM_MENU(ShowRemindItemPopupMenu, point, scale, record, note.note, targets,
                            ToWeakCallback([this, note, id](int choice) {
                              OnRemindItemMenuChoice(choice, note, id);
                            }),
                            move, MakeMenuOpenedCallback(), MakeMenuClosedCallback());
      });
    } else {
      TimeAxisItemData::ItemCommonData record;
      if (!GetTimeAxisItemMenuData(id, &record, &owner, &targets)) return ShowTip(kReadFailed);
      OpenItemMenuOnce([&] {
        return ZP_ITEM_MENU(ShowTimeAxisItemPopupMenu, point, scale, record, note.note, targets,
                            ToWeakCallback([this, note, id](int choice) {
                              OnTimeAxisItemMenuChoice(choice, note, id);
                            }),
                            move, MakeMenuOpenedCallback(), MakeMenuClosedCallback());
      });
    }
    return;
  }
  // Several items share no single record, so only the notes they can be moved to are read.
  const bool read = remind ? GetRemindItemsMenuData(&targets) : GetTimeAxisItemsMenuData(&targets);
  if (!read) return ShowTip(kReadFailed);
  // The ids are fixed when the menu opens. Selecting other rows meanwhile does not change what the
  // choice acts on.
  auto choice = ToWeakCallback(
      [this, note, selected](int chosen) { OnItemsMenuChoice(chosen, note, selected); });
  auto move = ToWeakCallback([this, note, selected](const NoteIdInfoExType& target) {
    OnItemsMoveChoice(note, selected, target.note);
  });
  OpenItemMenuOnce([&] {
    return remind ? ZP_ITEM_MENU(ShowRemindItemsPopupMenu, point, scale, selected, targets, choice,
                                 move, MakeMenuOpenedCallback(), MakeMenuClosedCallback())
                  : ZP_ITEM_MENU(ShowTimeAxisItemsPopupMenu, point, scale, selected, targets,
                                 choice, move, MakeMenuOpenedCallback(), MakeMenuClosedCallback());
  });
}

void NoteForm::OnRemindItemMenuChoice(int choice, const NoteIdInfoExType& note,
                                      const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ShowsNote(note)) return;
  // The row is looked up again by item id instead of being kept from the time the menu opened,
  // because a reload may have given that row to another item.
  ItemMenuRow row{item, note.note, RowContent(FindRemindItemRowIn(remind_list_, item)), Today()};
  RunRemindItemMenuChoice(choice, row, ItemActions());
}

void NoteForm::OnTimeAxisItemMenuChoice(int choice, const NoteIdInfoExType& note,
                                        const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ShowsNote(note)) return;
  ItemMenuRow row{item, note.note, RowContent(FindTimeAxisItemRowIn(timeaxis_list_, item)),
                  Today()};
  RunTimeAxisItemMenuChoice(choice, row, ItemActions());
}

void NoteForm::OnItemsMenuChoice(int choice, const NoteIdInfoExType& note,
                                 const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ShowsNote(note)) return;
  // The kind of the items comes from the note that was captured with them, and ShowsNote has just
  // confirmed that it is still the one shown.
  RunItemsMenuChoice(choice, note.note.note_type, items, ItemActions());
}

void NoteForm::OnItemsMoveChoice(const NoteIdInfoExType& note,
                                 const std::vector<ItemIdInfoType>& items,
                                 const NoteIdInfoType& target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ShowsNote(note)) return;
  RunItemsMoveChoice(note.note.note_type, items, target, ItemActions());
}

// Blank areas ------------------------------------------------------------

void NoteForm::BindItemListMenus() {
  // The done list's settings row heads the to-do list: a click picks the
  // export range, its button the export folder.
  auto* statistic = todo_list_ ? todo_list_->GetRootNode()->GetChildNode(0) : nullptr;
  if (statistic) {
    statistic->AttachClick([this](ui::EventArgs* args) {
      OnStatisticRowClick(args);
      return true;
    });
    if (ui::Control* download = statistic->FindSubControl(u"bb_download")) {
      download->AttachClick([this](ui::EventArgs*) {
        OnExportClick();
        return false;
      });
    }
  }
  // The double-click hint is shown when a note has no items, so it gets the same menu as the list
  // itself. Either control may be absent, which is why each is tested.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           remind_list_, FindControl(u"lce_double_click_to_new_for_remind_note")}) {
    if (c)
      c->AttachMenu([this](ui::EventArgs* args) {
        OnRemindListMenu(args);
        return true;
      });
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           timeaxis_list_, FindControl(u"lce_double_click_to_new_for_timeaxis_note")}) {
    if (c)
      c->AttachMenu([this](ui::EventArgs* args) {
        OnTimeAxisListMenu(args);
        return true;
      });
  }
}

void NoteForm::OnRemindListMenu(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Index -1 names no row, so a menu on the blank part of the list is not tied to a selected one.
  // When the hint is the sender, the list's selection is left alone.
  if (args && args->pSender == remind_list_) {
    remind_list_->ui::MultiSelectListBox::SelectItem(-1, false, true);
  }
  if (no_note_ || current_note_.is_virtual || CurrentKind() != gAppConstants->note_type_remind) {
    return;
  }
  // Without the count the menu cannot tell whether sorting makes sense:
  // better no menu than one that offers it blindly.
  bool can_sort = false;
  if (!CanSortRemindNote(current_note_.note, &can_sort)) return ShowTip(kReadFailed);
  const NoteIdInfoExType note = current_note_;
  ZP_ITEM_MENU(
      ShowRemindNoteBlankMenu, GetCursorPosition(), GetScalePercent(), note.note, can_sort,
      ToWeakCallback([this, note](int choice) { OnRemindNoteBlankMenuChoice(choice, note); }),
      MakeMenuOpenedCallback(), MakeMenuClosedCallback());
}

void NoteForm::OnTimeAxisListMenu(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args && args->pSender == timeaxis_list_) {
    timeaxis_list_->ui::MultiSelectListBox::SelectItem(-1, false, true);
  }
  if (no_note_ || current_note_.is_virtual || CurrentKind() != gAppConstants->note_type_timeaxis) {
    return;
  }
  // The menu is told the current order, so an unreadable flag means a tip and no menu.
  bool reversed = false;
  if (!IsTimeAxisNoteReversed(current_note_.note, &reversed)) return ShowTip(kReadFailed);
  const NoteIdInfoExType note = current_note_;
  ZP_ITEM_MENU(
      ShowTimeAxisNoteBlankMenu, GetCursorPosition(), GetScalePercent(), note.note, reversed,
      ToWeakCallback([this, note](int choice) { OnTimeAxisNoteBlankMenuChoice(choice, note); }),
      MakeMenuOpenedCallback(), MakeMenuClosedCallback());
}

void NoteForm::OnRemindNoteBlankMenuChoice(int choice, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ShowsNote(note)) return;
  // The menu of a single item is closed before the action runs, as the action may change the rows
  // that menu was opened for.
  CloseOpenItemMenu();
  RunRemindNoteBlankMenuChoice(choice, ItemActions());
}

void NoteForm::OnTimeAxisNoteBlankMenuChoice(int choice, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ShowsNote(note)) return;
  CloseOpenItemMenu();
  RunTimeAxisNoteBlankMenuChoice(choice, note.note, ItemActions());
}

// The done list's export ------------------------------------------------

void NoteForm::OnStatisticRowClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* row = args ? args->pSender : nullptr;
  // The cast serves only as a test that the click came from a tree row. The position below needs
  // nothing more than a plain control.
  if (!dynamic_cast<ui::MultiSelectTreeNode*>(row) || !todo_list_) return;
  const ui::UiRect rc = row->GetPos();
  const ui::UiSize scroll = todo_list_->GetScrollPos();
  const ui::UiRect frame = GetPos();
  // Turns the row's place inside the scrolled list into a point under the row. With the window at
  // (200, 100), a row with left 10 and bottom 60, and a scroll of (0, 20), the point is (210,
  // 142): 100 + 60 - 20 + 2.
  const ui::UiPoint point{frame.left + rc.left - scroll.cx, frame.top + rc.bottom - scroll.cy + 2};
  CallOpener(
      GetDoneTodoDateMenuOpener(), "ShowDoneTodoDateOperationMenu", point, GetScalePercent(),
      ToWeakCallback([this](int64_t begin, int64_t end) { OnExportRangeChosen(begin, end); }),
      MakeMenuOpenedCallback(), MakeMenuClosedCallback());
}

void NoteForm::OnExportRangeChosen(int64_t begin, int64_t end) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A reversed range is dropped without a tip, and the previous dates stay in force. An equal
  // begin and end pass.
  if (end < begin) return;
  // A range that is too long is shortened from its end, not refused. With begin 0 and end 3000000
  // the span is over 2851199, so end becomes 2851199 and the user is told the limit.
  if (end - begin > kExportRangeMaxSpan) {
    ShowTip(u"日期范围最多选择" + nbase::Utf8ToWide(std::to_string(kExportRangeMaxDays)) + u"天");
    end = begin + kExportRangeMaxSpan;
  }
  DateIdInfo first = kNoDateChosen;
  DateIdInfo last = kNoDateChosen;
  // Both dates are converted into locals and checked as a pair before the members change, so the
  // stored range is never half old and half new.
  if (UnixTimeToDate(&first, begin) && UnixTimeToDate(&last, end) &&
      IsValidDateRange(DateIdRange{first, last})) {
    export_begin_date_ = first;
    export_end_date_ = last;
  }
  // The shown note is refreshed only if it is the done list. Otherwise the dates are just kept for
  // the next export.
  if (!no_note_ && IsDoneTodoList(current_note_)) ShowNote(false);
}

void NoteForm::OnExportClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nim_comp::SelectFolderEx dialog;
  dialog.SetParentWnd(GetHWND());
  dialog.SetTitle(u"请选择导出文件的保存位置");
  std::u16string desktop;
  dialog.SetInitialFolder(GetDesktopFolderPath(&desktop));
  // Weak, because the answer comes through a callback and the window may be closed by then.
  dialog.Show(ToWeakCallback(
      [this](bool ok, const std::u16string& folder) { OnExportFolderChosen(ok, folder); }));
}

void NoteForm::OnExportFolderChosen(bool chosen, const std::u16string& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A chooser that gives no folder (a place without a path) is no choice.
  if (!chosen || folder.empty()) {
    // A plain cancel, with no choice and no folder, ends quietly. The tip is for the mixed
    // answers: a choice without a folder, or a folder without a choice.
    if (chosen || !folder.empty()) ShowTip(u"请选择有效的保存位置");
    return;
  }
  // Asked again here, since the window may have turned to another note while the folder was being
  // chosen.
  if (no_note_ || !IsDoneTodoList(current_note_)) return;
  const VirtualNoteIdInfoType& list = current_note_.virtual_note;
  // The team id is passed only for a team's list. For any other list an empty string goes in its
  // place.
  ExportDoneTodoItems(list.is_team ? list.team_id : u"", export_begin_date_, export_end_date_,
                      folder);
}

// Selecting and scrolling ------------------------------------------------

void NoteForm::SelectItem(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_) return;
  const AppConstants& c = *gAppConstants;
  // To-do rows are tree nodes and are found by item id inside the posted step, so they take their
  // own path. The other two kinds look up the row here and hand over its pointer.
  if (item.note_type == c.note_type_todo) {
    if (CurrentKind() == item.note_type) ScrollToTodoItem(current_note_, item.item, true);
    return;
  }
  ItemsVListBox* list = item.note_type == c.note_type_remind     ? remind_list_
                        : item.note_type == c.note_type_timeaxis ? timeaxis_list_
                                                                 : nullptr;
  // The item's kind must be the one on display, since only that kind's list is worth scrolling. An
  // unknown kind ends here as well.
  if (!list || CurrentKind() != item.note_type) return;
  ui::Control* row = item.note_type == c.note_type_remind ? FindRemindItemRowIn(list, item.item)
                                                          : FindTimeAxisItemRowIn(list, item.item);
  if (row) ScrollToListRow(list, row, current_note_, true);
}

void NoteForm::ScrollToListRow(ItemsVListBox* list, ui::Control* row, const NoteIdInfoExType& note,
                               bool select) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The row pointer is only compared while the list still holds it: rows
  // are retired, never deleted, while the window lives.
  PostRowScroll([this, list, row, note, select] {
    // In a step, true means finished and false means try again. A list that is hidden or has lost
    // the row, or a window showing another note, is therefore reported as finished: waiting would
    // not help.
    if (!list || !list->IsVisible() || !IsRowIn(list, row) || !ShowsNote(note)) return true;
    if (!ScrollTreeRowIntoView(list, row)) return false;
    // Selected only after the scroll has worked, so a step that is tried several times selects
    // once.
    if (select) list->ui::MultiSelectListBox::SelectItem(RowIndex(row), false, true);
    return true;
  });
}

void NoteForm::ScrollToTodoItem(const NoteIdInfoExType& note, const ItemIdInfoType& item,
                                bool select) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Captures the item id and finds the row anew on each try, so no row pointer has to stay valid
  // between tries.
  PostRowScroll([this, note, item, select] {
    if (!ShowsNote(note) || !todo_list_ || !todo_list_->IsVisible()) return true;
    ui::MultiSelectTreeNode* row = FindTodoItemRowIn(todo_list_, item);
    if (!row) return true;
    // A row in a collapsed group cannot be brought into view, so the group is opened first. If the
    // row has no size yet right after that, the scroll answers false and a later try finds the
    // group already open.
    if (ui::MultiSelectTreeNode* group = row->GetParentNode(); group && !group->IsExpand()) {
      group->SetExpand(true);
    }
    if (!ScrollTreeRowIntoView(todo_list_, row)) return false;
    if (select) todo_list_->ui::MultiSelectListBox::SelectItem(row->GetIndex(), false, true);
    return true;
  });
}

void NoteForm::PostRowScroll(std::function<bool()> step, int retries) {
  // The first try runs at once; a row without a size (not laid out yet) is
  // tried again a few times, then given up.
  const auto delay = nbase::TimeDelta::FromMilliseconds(retries ? kListRowScrollRetryMs : 0);
  // The first try has no delay but is still posted, so it runs after the current handler has
  // returned. The weak callback ends the chain of tries when the window goes away.
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, step, retries] {
                                   // The count starts at 0 and a new try is posted while it is
                                   // below the limit, so the step runs at most
                                   // kListRowScrollRetries + 1 times.
                                   if (!step() && retries < kListRowScrollRetries) {
                                     PostRowScroll(step, retries + 1);
                                   }
                                 }),
                                 delay);
}

// Widths -----------------------------------------------------------------

int NoteForm::GetContentWidth() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // What is left of the window after the side columns and the shadow. A width of 900 with a left
  // column of 60, no right column and a shadow of 10 on each side gives 820.
  int width = GetPos().GetWidth();
  for (const char16_t* name : {u"vbox_left", u"vbox_right"}) {
    // A fixed width can be negative when the control has no set size. Clamping it to 0 keeps such
    // a column from making the result wider.
    if (ui::Control* c = FindControl(name)) width -= std::max(0, c->GetFixedWidth());
  }
  const ui::UiRect shadow = GetShadowCorner();
  return width - shadow.left - shadow.right;
}

// The tab columns take the height the header, the tail and their new-note
// buttons leave.
void NoteForm::FitTabColumnHeights() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiRect shadow = GetShadowCorner();
  const int content = GetPos().GetHeight() - shadow.top - shadow.bottom;
  for (auto [column, button] : {std::pair{u"vbox_left_tabs", u"hbox_left_new_button"},
                                std::pair{u"vbox_right_tabs", u"hbox_right_new_button"}}) {
    ui::Control* tabs = FindControl(column);
    // Each column starts from the full height again and gives up the shared header and tail plus
    // its own button. With 700 to share, a header of 40, a tail of 30 and a button of 35, the tabs
    // may take 595.
    int height = content;
    for (const char16_t* name : {u"box_header", u"hbox_tail", button}) {
      if (ui::Control* c = FindControl(name)) height -= std::max(0, c->GetFixedHeight());
    }
    // An unchanged height is skipped to spare a new layout, and a negative one, from a window too
    // low for the fixed parts, leaves the old limit standing.
    if (!tabs || height < 0 || height == tabs->GetMaxHeight()) continue;
    tabs->SetMaxHeight(height, false);
    tabs->ArrangeAncestor();
  }
}

void NoteForm::FitContentSizes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Comes before the check for a note, because the tab columns depend on the window's height and
  // not on what it shows.
  FitTabColumnHeights();
  if (no_note_) return;
  if (CurrentKind() == gAppConstants->note_type_todo) FitTodoRowWidths();
  if (CurrentKind() == gAppConstants->note_type_remind) FitRemindRowWidths();
  if (CurrentKind() == gAppConstants->note_type_timeaxis) FitTimeAxisRowWidths();
}

void NoteForm::FitTodoRowWidths() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeNode* root = todo_list_ ? todo_list_->GetRootNode() : nullptr;
  if (!root) return;
  // Measured once for all rows, as it depends only on the window and its side columns.
  const int width = GetContentWidth();
  // The first group row is the list's header.
  for (int g = 1; g < root->GetChildNodeCount(); ++g) {
    ui::MultiSelectTreeNode* group = root->GetChildNode(g);
    for (int i = 0; group && i < group->GetChildNodeCount(); ++i) {
      ui::MultiSelectTreeNode* row = group->GetChildNode(i);
      // Ends this group only: the rows after the first one without to-do data are not fitted, and
      // the outer loop goes on with the next group.
      if (!IsRowOf<TodoItemNodeBindData>(row)) break;
      FitTodoRowWidth(row, width);
    }
  }
}

void NoteForm::FitTodoRowWidth(ui::Box* row, int width) { FitTodoRowTextWidth(row, width); }

void NoteForm::FitRemindRowWidths() { FitListRowWidths(remind_list_, true); }
void NoteForm::FitTimeAxisRowWidths() { FitListRowWidths(timeaxis_list_, false); }

void NoteForm::FitListRowWidths(ItemsVListBox* list, bool remind) {
  if (!list) return;
  // The list's own padding and its scroll bar.
  const int content = GetContentWidth() - PaddingWidth(list) - list->DpiScale(16);
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* row = dynamic_cast<ui::Box*>(list->GetItemAt(static_cast<size_t>(i)));
    // The same stop as in the other walks: the first row without data of this list's kind begins
    // the unused tail. This also ends the loop when the cast to a box gave null.
    if (remind ? !IsRowOf<RemindItemNodeBindData>(row) : !IsRowOf<TimeAxisItemNodeBindData>(row)) {
      break;
    }
    ui::Control* edit = Sub(row, u"re_content");
    if (!edit) continue;
    // The text gets what the row's padding and its two side boxes leave. With 700 for the row, a
    // padding of 20 and sides of 30 and 40, the edit becomes 610 wide.
    int width = content - PaddingWidth(row);
    for (const char16_t* name : {u"hbox_left", u"hbox_right"}) {
      if (ui::Control* side = Sub(row, name)) width -= std::max(0, side->GetFixedWidth());
    }
    // A window too narrow for any text leaves the rows as they were.
    if (width < 0 || width == edit->GetFixedWidth()) continue;
    edit->SetFixedWidth(width, true, false);  // window pixels, already scaled
  }
}

}  // namespace zettrapad
