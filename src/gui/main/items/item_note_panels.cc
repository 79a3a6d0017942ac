/*
 * Fills, colours, lays out and drives the main window's remind and time-axis item lists. Each kind
 * specialises the hooks that differ, such as reading, texts, look and menus, and the ItemNotePanel
 * template runs the shared flow over them. Show reads the note and its items, and FillRows gives
 * each row a binding with the item's id and due time. Theming, selection, events and menus later
 * start from that binding and not from a kept item. Menu choices come back through callbacks that
 * hold ids by value and look the form up again.
 */
#include "src/gui/main/items/item_note_panels.h"

#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/items/item_panel_frame.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_collections.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/gui/main/note_bars.h"
#include "src/module/data/note_data/move_targets.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/remind_note_data/remind_note_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using gui_shortcuts::CtrlDown;

using gui_shortcuts::ContentOf;

// Null when the child is missing or is no label, so one test covers both.
ui::Label* LabelOf(ui::Box* row, const char16_t* name) {
  return dynamic_cast<ui::Label*>(row->FindSubControl(name));
}

// The row's colours of the normal and hot states, and of the selected row.
void SetRowStateColors(ui::Box* row, const std::u16string* normal, const std::u16string& hot,
                       const std::u16string& selected) {
  auto* element = dynamic_cast<ui::ListContainerElement*>(row);
  if (!element) return;
  // Time-axis rows pass null here and so keep the layout's normal colour.
  if (normal) element->SetStateColor(ui::kControlStateNormal, *normal);
  element->SetStateColor(ui::kControlStateHot, hot);
  element->SetSelectedStateColor(ui::kControlStateNormal, selected);
}

// Sets what the panel themes of both kinds share; it accepts a theme type with background,
// name_text and empty_prompt_text.
template <class Theme>
void ApplyPanelBasics(ui::Box* panel, const Theme& theme) {
  // The background is set before the test below, so it changes even for a theme without an entry.
  panel->SetBkColor(theme.background);
  if (theme.name_text.empty()) return;  // a theme without an entry keeps the layout's colours
  SetSubButtonTextColor(panel, u"btn_name", theme.name_text);
  if (auto* tips = dynamic_cast<ui::RichEdit*>(panel->FindSubControl(u"re_empty_tips"))) {
    tips->SetTextColor(theme.empty_prompt_text);
  }
}

// Adds the kind's key to a bare id, because the form's item methods serve both kinds and need to
// know which one is meant.
template <class Kind>
ItemIdInfoExType ExItem(const ItemIdInfoType& id) {
  return ItemIdInfoExType{Kind::Key(), id};
}

template <class Kind>
std::vector<ItemIdInfoExType> ExItems(const std::vector<ItemIdInfoType>& ids) {
  std::vector<ItemIdInfoExType> items;
  for (const ItemIdInfoType& id : ids) items.push_back(ExItem<Kind>(id));
  return items;
}

// This overload and the next give both kinds' readers one name, so OpenSingleItemMenu can be a
// single template: the type of |item| picks the reader.
bool ReadItemAndNote(const ItemIdInfoType& id, RemindItemData::ItemCommonData* item,
                     NoteIdInfoType* note) {
  return GetRemindItemData(id, item, note);
}
bool ReadItemAndNote(const ItemIdInfoType& id, TimeAxisItemData::ItemCommonData* item,
                     NoteIdInfoType* note) {
  return GetTimeAxisItemData(id, item, note);
}

// The single-item menu |entry| with the item, its note and the kind's move
// targets; "获取数据失败" when one of them cannot be read.
template <class Kind, class Entry>
void OpenSingleItemMenu(ui::UiPoint point, int scale, const ItemIdInfoType& id, const Entry& entry,
                        const char* name) {
  using Panel = ItemNotePanel<Kind>;
  typename Kind::Item item;
  NoteIdInfoType note;
  MoveTargetNotesInfo targets;
  // The item, its note and the targets are read when the menu opens, so the menu does not depend
  // on what the row showed when it was filled.
  if (!ReadItemAndNote(id, &item, &note) || !GetMoveTargetNotes(Kind::Key(), &targets)) {
    ShowMainFormTip(u"获取数据失败");
    return;
  }
  // The ids are captured by value, because the choice can arrive after this function has returned.
  ItemMenuChoice choice = [id, note](int c) { Panel::OnItemMenuChoice(c, id, note); };
  CallOpener(entry, name, point, scale, item, note, targets, choice, Panel::MoveChoice({id}),
             MenuHook(), MenuHook());
}

template <class Kind, class Entry>
void OpenSeveralItemsMenu(ui::UiPoint point, int scale, const std::vector<ItemIdInfoType>& ids,
                          const Entry& entry, const char* name) {
  using Panel = ItemNotePanel<Kind>;
  // Several items share one list of targets, which depends on the kind and not on the chosen
  // items.
  MoveTargetNotesInfo targets;
  if (!GetMoveTargetNotes(Kind::Key(), &targets)) {
    ShowMainFormTip(u"获取数据失败");
    return;
  }
  CallOpener(entry, name, point, scale, ids, targets, Panel::ItemsChoice(ids),
             Panel::MoveChoice(ids), MenuHook(), MenuHook());
}

// Copy of an item's text from its row, or "获取数据失败" when the row is gone.
template <class Panel>
void CopyRowText(MainForm* form, const ItemIdInfoExType& item) {
  // The row is searched by id when the copy is chosen. Rows can be refilled while the menu is
  // open, so a row pointer kept from its opening could show another item by now.
  ui::RichEdit* content = ContentOf(Panel::FindItemRow(Panel::FindItemsTree(), item.item));
  if (!content) {
    ShowMainFormTip(u"获取数据失败");
    return;
  }
  form->CopyItemText(content, item);
}

}  // namespace

// Remind rows.

template <>
const char16_t* const RemindPanelKind::kPanel = u"vbox_remind_note";
// The part that holds the rows; Show displays it when the note has items and "lce_new" when it has
// none.
template <>
const char16_t* const RemindPanelKind::kBody = u"box_remind_body";

// The same key marks the kind's items and is compared with a note's type, which is how the panel
// turns away notes of the other kind.
template <>
const std::u16string& RemindPanelKind::Key() {
  return gAppConstants->note_type_remind;
}

// The note's own record comes first; when it cannot be read, the items are not asked for.
template <>
bool RemindPanelKind::ReadItems(const NoteIdInfoType& note, std::vector<Item>* out,
                                NoteViewRecord* view) {
  return GetRemindNoteViewData(note, view) && GetRemindItemsOfNote(note, out);
}

template <>
bool RemindPanelKind::ReadItem(const ItemIdInfoType& id, Item* out) {
  return GetRemindItemData(id, out);
}

template <>
bool RemindPanelKind::IsAvailable(const ItemIdInfoType& id) {
  return IsRemindItemAvailable(id);
}

// A repeating item gets the largest int64 value, so the test "due at <= now" stays false and the
// row does not turn due. A one-off item is due at second 0 of its local minute: one set for 9:30
// is due from 9:30:00 on.
template <>
int64_t RemindPanelKind::DueAt(const Item& item) {
  if (item.remind_pattern != gAppConstants->remind_pattern_once) {
    return std::numeric_limits<int64_t>::max();
  }
  return MakeSecondsFromLocalTime(
      static_cast<int>(item.remind_year), static_cast<int>(item.remind_month),
      static_cast<int>(item.remind_day), static_cast<int>(item.remind_hour),
      static_cast<int>(item.remind_minute), 0);
}

template <>
ui::MultiSelectTreeNode* RemindPanelKind::CreateRow() {
  return CreateRemindItemNode();
}

// The time argument is unnamed because these texts do not depend on the clock.
template <>
void RemindPanelKind::SetRowTexts(ui::Box* row, const Item& item, int index, int64_t) {
  ui::Control* top = row->FindSubControl(u"control_top_line");
  ui::Label* second_label = LabelOf(row, u"label_remind_detail2");
  ui::Label* third_label = LabelOf(row, u"label_remind_detail3");
  // The controls are checked before the first change, so a row that lacks one is left as it was.
  if (!top || !second_label || !third_label) return;
  // Set on every fill and not just for row 0, because a row can be reused at another index.
  top->SetVisible(index == 0);
  std::u16string pattern, first, second, third;
  bool has_second = false;
  bool has_third = false;
  GetRepeatPatternTexts(item, &pattern, &first, &has_second, &second, &has_third, &third);
  SetSubLabelText(row, u"label_remind_pattern", pattern);
  SetSubLabelText(row, u"label_remind_detail1", first);
  // Visibility is set both ways, since a reused row may still show the second or third line of its
  // former item.
  second_label->SetVisible(has_second);
  if (has_second) second_label->SetText(second);
  third_label->SetVisible(has_third);
  if (has_third) third_label->SetText(third);
  SetSubLabelText(row, u"label_remind_way", GetRemindWayText(item));
}

// Remind content takes the whole panel width, so no child of the row has to be measured.
template <>
int RemindPanelKind::ContentWidth(ui::Box*, int panel_width) {
  return panel_width;
}

template <>
void RemindPanelKind::ApplyPanelColors(ui::Box* panel, const NoteThemeInfo& theme) {
  RemindNotePanelTheme colors;
  BuildRemindNotePanelTheme(theme, &colors);
  ApplyPanelBasics(panel, colors);
}

template <>
void RemindPanelKind::BuildRowTheme(const NoteThemeInfo& theme, RowTheme* out) {
  BuildRemindItemRowTheme(theme, out);
}

// |expired| affects only the text colour; the icon, the lines and the button look the same in both
// states.
template <>
void RemindPanelKind::ApplyRowLook(ui::Box* row, int scale, const RowTheme& t, bool expired) {
  ui::RichEdit* content = ContentOf(row);
  ui::Control* top = row->FindSubControl(u"control_top_line");
  ui::Control* bottom = row->FindSubControl(u"control_bottom_line");
  if (!content || !top || !bottom) return;
  SetRowStateColors(row, &t.background, t.hover, t.selected);
  ApplyRichEditTextColor(content, expired ? t.done_text : t.undone_text);
  SetSubControlBkImage(row, u"control_icon_remind", scale, t.icon_folder, t.icon_remind);
  for (const char16_t* name :
       {u"label_remind_pattern", u"label_remind_detail1", u"label_remind_detail2",
        u"label_remind_detail3", u"label_remind_way"}) {
    SetSubLabelTextColor(row, name, t.description_text);
  }
  SetSubButtonStateImages(row, u"btn_menu", scale, t.edit_folder, t.edit_prefix);
  top->SetBkColor(t.line_color);
  bottom->SetBkColor(t.line_color);
}

template <>
void RemindPanelKind::OpenItemMenu(ui::UiPoint point, int scale, const ItemIdInfoType& id) {
  OpenSingleItemMenu<RemindPanelKind>(point, scale, id, GetItemPanelMenus().ShowRemindItemPopupMenu,
                                      "ShowRemindItemPopupMenu");
}

template <>
void RemindPanelKind::OpenItemsMenu(ui::UiPoint point, int scale,
                                    const std::vector<ItemIdInfoType>& ids) {
  OpenSeveralItemsMenu<RemindPanelKind>(
      point, scale, ids, GetItemPanelMenus().ShowRemindItemsPopupMenu, "ShowRemindItemsPopupMenu");
}

// The items are counted when the menu opens, and the menu is told whether there are at least two:
// one item gives false, two give true.
template <>
void RemindPanelKind::OpenBlankMenu(ui::UiPoint point, int scale, const NoteIdInfoType& note) {
  std::vector<Item> items;
  if (!GetRemindItemsOfNote(note, &items)) {
    ShowMainFormTip(u"获取数据失败");
    return;
  }
  ItemMenuChoice choice = [note](int c) { RemindNotePanel::OnBlankMenuChoice(c, note); };
  ZP_ITEM_MENU(ShowRemindNoteBlankMenu, point, scale, note, items.size() >= 2, choice, MenuHook(),
               MenuHook());
}

// Runs after the menu has returned a choice. The note is unnamed because remind choices act on the
// item or on the form; an unknown choice does nothing.
template <>
void RemindPanelKind::RunItemChoice(MainForm* form, int choice, const ItemIdInfoType& id,
                                    const NoteIdInfoType&) {
  const ItemIdInfoExType item = ExItem<RemindPanelKind>(id);
  switch (choice) {
    case kRemindItemEdit:
      // Today's date is passed along, the same as for a double click on the row.
      form->EditItem(item, GetTodayDate());
      break;
    case kRemindItemTop:
      form->TopItem(item);
      break;
    case kRemindItemSort:
      form->ShowItemSortForm();
      break;
    case kRemindItemCopy:
      CopyRowText<RemindNotePanel>(form, item);
      break;
    case kRemindItemDelete:
      form->RemoveItem(item, true);
      break;
    case kRemindItemNew:
      form->ShowItemCreateForm();
      break;
    default:
      break;
  }
}

// The two tests exclude each other, and other choices fall through without effect.
template <>
void RemindPanelKind::RunBlankChoice(MainForm* form, int choice, const NoteIdInfoType&) {
  if (choice == kRemindBlankNew) form->ShowItemCreateForm();
  if (choice == kRemindBlankSort) form->ShowItemSortForm();
}

// Time-axis rows.

template <>
const char16_t* const TimeAxisPanelKind::kPanel = u"vbox_timeaxis_note";
template <>
const char16_t* const TimeAxisPanelKind::kBody = u"box_timeaxis_bk";

template <>
const std::u16string& TimeAxisPanelKind::Key() {
  return gAppConstants->note_type_timeaxis;
}

template <>
bool TimeAxisPanelKind::ReadItems(const NoteIdInfoType& note, std::vector<Item>* out,
                                  NoteViewRecord* view) {
  // The sort direction is a field of the time-axis record, so that record is read first. Its
  // NoteViewRecord part goes back to the caller, while |reversed| is used here to order the items:
  // "on" asks for the reversed order.
  TimeAxisNoteViewRecord record;
  if (!GetTimeAxisNoteViewData(note, &record)) return false;
  *view = record;
  return GetTimeAxisItemsOfNote(note, record.reversed == u"on", out);
}

template <>
bool TimeAxisPanelKind::ReadItem(const ItemIdInfoType& id, Item* out) {
  return GetTimeAxisItemData(id, out);
}

template <>
bool TimeAxisPanelKind::IsAvailable(const ItemIdInfoType& id) {
  return IsTimeAxisItemAvailable(id);
}

// The stored completion time serves directly as the due time, so the row turns due once the clock
// reaches it.
template <>
int64_t TimeAxisPanelKind::DueAt(const Item& item) {
  return item.complete_at;
}

template <>
ui::MultiSelectTreeNode* TimeAxisPanelKind::CreateRow() {
  return CreateTimeAxisItemNode();
}

// The row index is unnamed because no time-axis text or icon depends on it.
template <>
void TimeAxisPanelKind::SetRowTexts(ui::Box* row, const Item& item, int, int64_t now) {
  ui::Control* open = row->FindSubControl(u"control_icon_uncompleted");
  ui::Control* done = row->FindSubControl(u"control_icon_completed");
  if (!open || !done) return;
  // Judged against the caller's |now|, so all rows of one fill are compared with the same moment.
  const bool completed = StateOf(item, now);
  // Both icons are set each time, because a reused row may have shown the opposite state.
  open->SetVisible(!completed);
  done->SetVisible(completed);
  const std::pair<const char16_t*, const char16_t*> icons[] = {
      {u"control_icon_priority_ui", u"ui"},
      {u"control_icon_priority_nui", u"nui"},
      {u"control_icon_priority_uni", u"uni"},
      {u"control_icon_priority_nuni", nullptr}};  // "nuni" shows no mark
  // All four icons are found before one of them is changed, so a missing icon cannot leave two
  // marks visible.
  ui::Control* found[4];
  for (int i = 0; i < 4; ++i) {
    if (!(found[i] = row->FindSubControl(icons[i].first))) return;
  }
  for (int i = 0; i < 4; ++i) {
    // The pointer is tested first because a string must not be compared with null. At most one
    // mark shows: "nui" shows the second, while "nuni" or an unknown priority hides all four.
    found[i]->SetVisible(icons[i].second && item.priority == icons[i].second);
  }
  SetSubLabelText(row, u"label_remind_time", GetTimeAxisItemTimeText(item));
  SetSubLabelText(row, u"label_remind_way", GetRemindWayText(item));
}

// The width of the row's spacer is taken off: a panel of 300 and a spacer of 40 leave 260. Without
// a spacer the result is INT32_MIN, which SetRowContentWidth is meant to turn away as an invalid
// width.
template <>
int TimeAxisPanelKind::ContentWidth(ui::Box* row, int panel_width) {
  ui::Control* space = row->FindSubControl(u"control_space");
  return space ? panel_width - space->GetFixedWidth() : INT32_MIN;
}

template <>
void TimeAxisPanelKind::ApplyPanelColors(ui::Box* panel, const NoteThemeInfo& theme) {
  TimeAxisNotePanelTheme colors;
  BuildTimeAxisNotePanelTheme(theme, &colors);
  ApplyPanelBasics(panel, colors);
  if (ui::Control* line = panel->FindSubControl(u"control_timeaxis_note_line")) {
    // An empty colour means that the theme has none for the line, which then keeps its present
    // one.
    if (!colors.timeaxis_line.empty()) line->SetBkColor(colors.timeaxis_line);
  }
}

template <>
void TimeAxisPanelKind::BuildRowTheme(const NoteThemeInfo& theme, RowTheme* out) {
  BuildTimeAxisItemRowTheme(theme, out);
}

template <>
void TimeAxisPanelKind::ApplyRowLook(ui::Box* row, int scale, const RowTheme& t, bool completed) {
  ui::RichEdit* content = ContentOf(row);
  if (!content) return;
  // Null leaves the normal state to the layout; only the hot and selected colours come from the
  // theme.
  SetRowStateColors(row, nullptr, t.hover, t.selected);
  ApplyRichEditTextColor(content, completed ? t.done_text : t.undone_text);
  // Both completion icons get their images whatever the state, because SetRowTexts decides which
  // of the two is visible.
  SetSubControlBkImage(row, u"control_icon_uncompleted", scale, t.completion_folder,
                       t.icon_uncompleted);
  SetSubControlBkImage(row, u"control_icon_completed", scale, t.completion_folder,
                       t.icon_completed);
  const std::pair<const char16_t*, const std::u16string*> priorities[] = {
      {u"control_icon_priority_ui", &t.icon_priority_ui},
      {u"control_icon_priority_nui", &t.icon_priority_nui},
      {u"control_icon_priority_uni", &t.icon_priority_uni},
      {u"control_icon_priority_nuni", &t.icon_priority_nuni}};
  for (const auto& [name, image] : priorities) {
    SetSubControlBkImage(row, name, scale, t.priority_folder, *image);
  }
  SetSubLabelTextColor(row, u"label_remind_time", t.description_text);
  SetSubLabelTextColor(row, u"label_remind_way", t.description_text);
  SetSubButtonStateImages(row, u"btn_menu", scale, t.priority_folder, t.edit_prefix);
}

template <>
void TimeAxisPanelKind::OpenItemMenu(ui::UiPoint point, int scale, const ItemIdInfoType& id) {
  OpenSingleItemMenu<TimeAxisPanelKind>(
      point, scale, id, GetItemPanelMenus().ShowTimeAxisItemPopupMenu, "ShowTimeAxisItemPopupMenu");
}

template <>
void TimeAxisPanelKind::OpenItemsMenu(ui::UiPoint point, int scale,
                                      const std::vector<ItemIdInfoType>& ids) {
  OpenSeveralItemsMenu<TimeAxisPanelKind>(point, scale, ids,
                                          GetItemPanelMenus().ShowTimeAxisItemsPopupMenu,
                                          "ShowTimeAxisItemsPopupMenu");
}

// The stored direction is read when the menu opens and passed as a flag, so the menu reflects the
// current order.
template <>
void TimeAxisPanelKind::OpenBlankMenu(ui::UiPoint point, int scale, const NoteIdInfoType& note) {
  std::u16string reversed;
  if (!GetTimeAxisNoteReversed(note, &reversed)) {
    ShowMainFormTip(u"获取数据失败");
    return;
  }
  ItemMenuChoice choice = [note](int c) { TimeAxisNotePanel::OnBlankMenuChoice(c, note); };
  ZP_ITEM_MENU(ShowTimeAxisNoteBlankMenu, point, scale, note, reversed == u"on", choice, MenuHook(),
               MenuHook());
}

template <>
void TimeAxisPanelKind::RunItemChoice(MainForm* form, int choice, const ItemIdInfoType& id,
                                      const NoteIdInfoType& note) {
  const ItemIdInfoExType item = ExItem<TimeAxisPanelKind>(id);
  const char16_t* const priorities[] = {u"ui", u"nui", u"uni", u"nuni"};
  if (choice >= kTimeAxisItemPriorityUi && choice <= kTimeAxisItemPriorityNuni) {
    // The choice is itself the index, so the four priority choices must be numbered 0 to 3 in the
    // order of this array. Renumbering or reordering them would set the wrong priority or read
    // past the end.
    form->SetItemPriority(item, priorities[choice]);
    return;
  }
  switch (choice) {
    case kTimeAxisItemEdit:
      form->EditItem(item, GetTodayDate());
      break;
    case kTimeAxisItemCopy:
      CopyRowText<TimeAxisNotePanel>(form, item);
      break;
    case kTimeAxisItemDelete:
      form->RemoveItem(item, true);
      break;
    case kTimeAxisItemRemind:
      form->ShowItemRemindSettings(item);
      break;
    // The two order choices change the whole note, although they were picked from one item's menu;
    // that is why the item's note is passed along.
    case kTimeAxisItemSequential:
      form->SetTimeAxisNoteReversed(note, false);
      break;
    case kTimeAxisItemReversed:
      form->SetTimeAxisNoteReversed(note, true);
      break;
    case kTimeAxisItemNew:
      form->ShowItemCreateForm();
      break;
    default:
      break;
  }
}

template <>
void TimeAxisPanelKind::RunBlankChoice(MainForm* form, int choice, const NoteIdInfoType& note) {
  if (choice == kTimeAxisBlankNew) form->ShowItemCreateForm();
  if (choice == kTimeAxisBlankSequential) form->SetTimeAxisNoteReversed(note, false);
  if (choice == kTimeAxisBlankReversed) form->SetTimeAxisNoteReversed(note, true);
}

// The panel over either kind.

template <class Kind>
ItemsTreeView* ItemNotePanel<Kind>::FindItemsTree() {
  // Looked up on each call and not cached, so it is null whenever the form or the panel cannot be
  // found.
  return FindItemsTreeOf(FindMainForm(), Kind::kPanel);
}

// False when no note is shown, when the shown one is virtual or when it is of the other kind;
// |out| is then not written. Other methods use this as their test that the panel's own note is on
// screen.
template <class Kind>
bool ItemNotePanel<Kind>::GetShownNoteId(NoteIdInfoType* out) {
  NoteIdInfoExType shown;
  if (!GetShownNote(FindMainForm(), &shown) || shown.is_virtual ||
      shown.note.note_type != Kind::Key()) {
    return false;
  }
  *out = shown.note;
  return true;
}

// Checks the controls and the selection and reads the data before the first visible change. If one
// of these fails, the panel keeps what it showed before.
template <class Kind>
void ItemNotePanel<Kind>::Show(const NoteIdInfoExType& selection) {
  MainForm* form = FindMainForm();
  ItemPanelArea area;
  if (!FindItemPanelArea(form, Kind::kPanel, &area)) return;
  ui::Control* body = area.panel->FindSubControl(Kind::kBody);
  ui::Control* entry = area.panel->FindSubControl(u"lce_new");
  ItemsTreeView* tree = FindItemsTreeIn(area.panel);
  if (!body || !entry || !tree || selection.is_virtual || selection.note.note_type != Kind::Key()) {
    return;
  }
  const NoteIdInfoType& note = selection.note;
  NoteViewRecord view;
  std::vector<Item> items;
  if (!Kind::ReadItems(note, &items, &view)) return;
  area.panel->SetFadeVisible(true);
  // A team note does not count as locked here, whatever its privacy field says. For the user's own
  // notes both the privacy flag and the lock state must hold before the mask appears.
  const bool locked = !note.is_team && view.privacy == u"on" && IsNoteLocked(note);
  area.mask->SetFadeVisible(locked);
  SetSubButtonText(area.panel, u"btn_name", view.title);

  ui::MultiSelectTreeNode* root = tree->GetRootNode();
  // The item rows are children of the root's first node and not of the root itself. That node is
  // made on the first Show and reused afterwards.
  ui::MultiSelectTreeNode* group = root->GetChildNode(0);
  if (!group) {
    group = CreateItemSpliterNode();
    if (group && !root->AddChildNodeAt(group, 0)) {
      // A node the tree did not accept still belongs to this function and has to be freed here.
      delete group;
      group = nullptr;
    }
  }
  if (group) {
    FillRows(form, group, items);
    ShowRowContent(group, false);
    // A newly shown note starts at the top, so RestoreListState has to run after Show to bring an
    // older position back.
    tree->SetScrollPosY(0);
  }
  // Exactly one of the two is shown: the rows, or the entry that offers a new item.
  body->SetFadeVisible(!items.empty());
  entry->SetFadeVisible(items.empty());
  ShowRealNoteTail(area.tail, view.top_at, view.privacy, Kind::Key());
}

template <class Kind>
void ItemNotePanel<Kind>::FillRows(MainForm* form, ui::MultiSelectTreeNode* group,
                                   const std::vector<Item>& items) {
  // Read once for the whole fill, so two rows with the same due time cannot end up in different
  // states.
  const int64_t now = WindowWallSeconds();
  ui::Box* panel = FindItemPanel(form, Kind::kPanel);
  const int width = panel ? panel->GetPos().GetWidth() : 0;
  // Counts the filled rows and not the items. If the second of three items gets no row, the third
  // takes row 1, so the filled rows stay without gaps, which ApplyRowsTheme relies on.
  int filled = 0;
  for (const Item& item : items) {
    ui::MultiSelectTreeNode* row = nullptr;
    bool made = false;
    if (!GetOrCreateMultiSelectChildNode(group, filled, Kind::CreateRow, &row, &made)) continue;
    row->SetVisible(true);
    // Handlers are attached to new rows only; attaching them again on reuse would run each of them
    // twice.
    if (made) BindRowEvents(row);
    // Without a laid-out panel the width is 0 and this step is skipped; Layout sets the widths
    // later.
    if (width >= 1) SetRowContentWidth(row, width);
    SetRowContent(form, row, item, filled, now);
    // Each fill gives the row a new binding, so a reused row stops pointing at its former item.
    auto* binding = new typename Kind::Binding;
    binding->item_id = item.item;
    binding->due_at = Kind::DueAt(item);
    // Keeps the state as of this fill; HasRowStateChanged later compares it with the clock.
    binding->due = binding->due_at <= now;
    row->SetUserDataBase(binding);
    ++filled;
  }
  // Rows left over from a longer list are retired from this index on: six old rows and four filled
  // ones retire rows 4 and 5.
  RetireMultiSelectChildNodesFrom(group, filled);
}

template <class Kind>
void ItemNotePanel<Kind>::SetRowContent(MainForm* form, ui::Box* row, const Item& item, int index,
                                        int64_t now) {
  Kind::SetRowTexts(row, item, index, now);
  if (ui::RichEdit* content = ContentOf(row)) LoadItemContent(form, content, item.body);
}

template <class Kind>
void ItemNotePanel<Kind>::SetRowContentWidth(ui::Box* row, int panel_width) {
  ui::RichEdit* content = ContentOf(row);
  if (!content) return;
  const int width = Kind::ContentWidth(row, panel_width);
  // Negative widths are dropped, such as the one for a missing spacer or for a spacer wider than
  // the panel. The kit's two special lengths are let through.
  if (width < 0 && width != ui::DUI_LENGTH_AUTO && width != ui::DUI_LENGTH_STRETCH) return;
  // Layout comes here for every bound row, so a width that has not changed is left alone.
  if (content->GetFixedWidth() == width) return;
  content->SetFixedWidth(width, true, false);
}

// Colours the panel, the rows, the mask, the header and the tail for the shown note. FillRows does
// not call ApplyRowLook, so rows made by Show get their themed look when this runs after it.
template <class Kind>
void ItemNotePanel<Kind>::ApplyTheme(const NoteIdInfoExType& selection,
                                     const NoteThemeInfo& theme) {
  MainForm* form = FindMainForm();
  ItemPanelArea area;
  if (!FindItemPanelArea(form, Kind::kPanel, &area)) return;
  ItemsTreeView* tree = FindItemsTreeIn(area.panel);
  if (!tree || selection.is_virtual || selection.note.note_type != Kind::Key() ||
      !area.panel->FindSubControl(u"re_empty_tips")) {
    return;
  }
  const int scale = form->GetScalePercent();
  Kind::ApplyPanelColors(area.panel, theme);
  RowTheme rows;
  // The row theme is built once and shared by all rows.
  Kind::BuildRowTheme(theme, &rows);
  if (ui::MultiSelectTreeNode* group = tree->GetRootNode()->GetChildNode(0)) {
    ApplyRowsTheme(group, scale, rows);
  }
  ApplyPrivateMaskTheme(area.mask ? dynamic_cast<ui::Box*>(area.mask) : nullptr, theme, scale);
  ApplyNoteHeaderTheme(area.header, scale, false, theme);
  ApplyNoteTailTheme(area.tail, scale, theme);
}

template <class Kind>
void ItemNotePanel<Kind>::ApplyRowsTheme(ui::MultiSelectTreeNode* group, int scale,
                                         const RowTheme& theme) {
  const int64_t now = WindowWallSeconds();
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    // Filled rows come first and have a binding, so the first row without one ends the loop.
    if (!row || !dynamic_cast<typename Kind::Binding*>(row->GetUserDataBase())) break;
    ApplyRowTheme(row, scale, theme, now);
  }
}

template <class Kind>
void ItemNotePanel<Kind>::ApplyRowTheme(ui::Box* row, int scale, const RowTheme& theme,
                                        int64_t now) {
  auto* binding = dynamic_cast<typename Kind::Binding*>(row->GetUserDataBase());
  Item item;
  // The item is read again, because the binding keeps the id and the due time but not the fields
  // that decide the row's state. If that read fails, the row keeps its present look.
  if (!binding || !Kind::ReadItem(binding->item_id, &item)) return;
  Kind::ApplyRowLook(row, scale, theme, Kind::StateOf(item, now));
}

template <class Kind>
bool ItemNotePanel<Kind>::Layout() {
  MainForm* form = FindMainForm();
  ui::Box* panel = FindItemPanel(form, Kind::kPanel);
  if (!panel) return false;
  const int width = panel->GetPos().GetWidth();
  // A width below 1 means there is nothing to lay out yet, and false tells the caller that no
  // widths were set.
  if (width < 1) return false;
  if (ui::Control* name = panel->FindSubControl(u"btn_name")) {
    // Turns pixels back into unscaled units: 450 pixels at 150 percent give 300.
    const int fixed = ui::MulDiv(width, 100, form->GetScalePercent());
    if (name->GetFixedWidth() != fixed) name->SetFixedWidth(fixed);
  }
  // Rows are visited by their binding, and returning true goes on to the next one.
  ForEachBoundRow<typename Kind::Binding>(FindItemsTreeIn(panel), 0,
                                          [width](ui::MultiSelectTreeNode* row, auto*) {
                                            SetRowContentWidth(row, width);
                                            return true;
                                          });
  // Comes last, so the arrangement uses the widths set above.
  panel->Arrange();
  return true;
}

// The shared helper does not know the kinds, so it is given a test that accepts only nodes with
// this kind's binding.
template <class Kind>
void ItemNotePanel<Kind>::UpdateRowMenuButtons(ui::UiPoint point) {
  UpdateRowMenuButtonsIn(FindItemsTree(), point, [](ui::Control* node) {
    return dynamic_cast<typename Kind::Binding*>(node->GetUserDataBase()) != nullptr;
  });
}

template <class Kind>
void ItemNotePanel<Kind>::RevealItem(bool select, const NoteIdInfoExType& note,
                                     const ItemIdInfoType& item) {
  // Returning true asks for another attempt and false ends the work. Each attempt finds the form,
  // the tree and the row again, because the list may have been rebuilt in between.
  PostRevealStep([select, note, item] {
    MainForm* form = FindMainForm();
    // If the user has moved on to another note, the reveal is dropped and does not disturb the new
    // list.
    if (!form || !NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), note)) return false;
    ItemsTreeView* tree = FindItemsTree();
    ui::Control* row = FindItemRow(tree, item);
    if (!row) return false;
    if (!ScrollTreeRowIntoView(tree, row)) return true;  // not laid out yet
    // The selection changes only once the row could be scrolled into view, so a repeated attempt
    // does not select early.
    if (select) SelectOnlyRow(tree, row);
    return false;
  });
}

template <class Kind>
void ItemNotePanel<Kind>::CollectSelectedItems(ui::MultiSelectTreeView* tree,
                                               std::vector<ItemIdInfoType>* out) {
  CollectSelectedBoundItems<typename Kind::Binding>(tree, 0, out);
}

// Stores ids and not row pointers, so the state can still be applied after the rows have been
// refilled.
template <class Kind>
bool ItemNotePanel<Kind>::CaptureListState(ItemListState* state) {
  ItemsTreeView* tree = FindItemsTree();
  if (!tree) return false;
  state->kind = Kind::Key();
  CollectSelectedItems(tree, &state->selected);
  state->scroll_x = tree->GetScrollPos().cx;
  state->scroll_y = tree->GetScrollPos().cy;
  return true;
}

template <class Kind>
void ItemNotePanel<Kind>::RestoreListState(const ItemListState& state) {
  ItemsTreeView* tree = FindItemsTree();
  // A state taken from the other kind's list is ignored, and the present selection then stays.
  if (state.kind != Kind::Key() || !tree) return;
  ClearItemRowSelection(tree);
  for (const ItemIdInfoType& item : state.selected) {
    // Items that are no longer available are left out; the rest are selected again up to the
    // limit.
    if (Kind::IsAvailable(item)) AddRowToSelection(tree, item, kItemSelectionLimit);
  }
  // Done last, so selecting rows cannot move the restored position.
  tree->SetScrollPos(ui::UiSize{state.scroll_x, state.scroll_y});
}

// Tells whether the clock has carried a row past its due time since the last fill, using the
// bindings alone. A row due at 1000 and filled at 990 holds false; from 1000 on the comparison
// gives true and the two differ. The stored flag is not updated here, so the answer stays true
// until the rows are filled again.
template <class Kind>
bool ItemNotePanel<Kind>::HasRowStateChanged() {
  NoteIdInfoType shown;
  ItemsTreeView* tree = FindItemsTree();
  if (!GetShownNoteId(&shown) || !tree) return false;
  const int64_t now = WindowWallSeconds();
  bool changed = false;
  ForEachBoundRow<typename Kind::Binding>(tree, 0, [&](ui::MultiSelectTreeNode*, auto* binding) {
    changed = (binding->due_at <= now) != binding->due;
    // Stops at the first difference; going on would let a later, unchanged row overwrite
    // |changed|.
    return !changed;
  });
  return changed;
}

template <class Kind>
ui::MultiSelectTreeNode* ItemNotePanel<Kind>::FindItemRow(ui::MultiSelectTreeView* tree,
                                                          const ItemIdInfoType& item) {
  return FindBoundRow<typename Kind::Binding>(tree, 0, item);
}

template <class Kind>
void ItemNotePanel<Kind>::AddRowToSelection(ui::MultiSelectTreeView* tree,
                                            const ItemIdInfoType& item, int limit) {
  AddBoundRowToSelection<typename Kind::Binding>(tree, 0, item, limit);
}

template <class Kind>
void ItemNotePanel<Kind>::SelectOnlyRow(ui::MultiSelectTreeView* tree, ui::Control* row) {
  SelectOnlyItemRow(tree, row);
}

// Attaches the panel's own handlers and is meant to run once, since nothing here removes earlier
// ones. The handlers look the form up when they run and do nothing without it.
template <class Kind>
void ItemNotePanel<Kind>::BindEvents() {
  MainForm* form = FindMainForm();
  ui::Box* panel = FindItemPanel(form, Kind::kPanel);
  if (!panel) return;
  ui::Control* name = panel->FindSubControl(u"btn_name");
  ItemsTreeView* tree = FindItemsTreeIn(panel);
  if (name && tree) {
    name->AttachClick([](ui::EventArgs*) {
      MainForm* form = FindMainForm();
      NoteIdInfoType note;
      // The name can be clicked while no note of this kind is shown, so that is checked before the
      // rename form opens.
      if (form && GetShownNoteId(&note))
        form->ShowNoteRenameForm(form->GetCurrentNoteRef().note_ex);
      return true;
    });
    tree->AttachButtonDown([tree](ui::EventArgs* args) {
      // Only a press on the tree itself clears the selection; one that comes from a child such as
      // a row must leave it alone.
      if (args->pSender == tree) ClearItemRowSelection(tree);
      return true;
    });
    tree->AttachDoubleClick([tree](ui::EventArgs* args) {
      MainForm* form = FindMainForm();
      // A double click that comes from a row edits its item, so it must not create a new one here
      // as well.
      if (!form || args->pSender != tree) return true;
      ClearItemRowSelection(tree);
      form->ShowItemCreateForm();
      return true;
    });
    tree->AttachMenu([](ui::EventArgs* args) {
      // The expected name lets ShowBlankMenu turn away events that were sent by another control.
      ShowBlankMenu(args->pSender, u"tv_items");
      return true;
    });
  }
  if (ui::Control* entry = panel->FindSubControl(u"lce_new")) {
    entry->AttachDoubleClick([](ui::EventArgs*) {
      if (MainForm* form = FindMainForm()) form->ShowItemCreateForm();
      return true;
    });
    entry->AttachMenu([](ui::EventArgs* args) {
      ShowBlankMenu(args->pSender, u"lce_new");
      return true;
    });
  }
}

// The handlers read the binding when the event arrives and do not capture an item, because the row
// may be refilled with another item long after they were attached.
template <class Kind>
void ItemNotePanel<Kind>::BindRowEvents(ui::Box* row) {
  row->AttachClick([](ui::EventArgs* args) {
    auto* row = dynamic_cast<ui::MultiSelectTreeNode*>(args->pSender);
    auto* binding = row ? dynamic_cast<typename Kind::Binding*>(row->GetUserDataBase()) : nullptr;
    ItemsTreeView* tree = FindItemsTree();
    if (!FindMainForm() || !row || !tree) return true;
    if (CtrlDown()) {
      // With Ctrl held, the row joins the selection until the limit is reached; a plain click
      // makes it the only selected row.
      if (binding) AddRowToSelection(tree, binding->item_id, kItemSelectionLimit);
    } else {
      SelectOnlyRow(tree, row);
    }
    return true;
  });
  row->AttachDoubleClick([](ui::EventArgs* args) {
    auto* row = dynamic_cast<ui::MultiSelectTreeNode*>(args->pSender);
    auto* binding = row ? dynamic_cast<typename Kind::Binding*>(row->GetUserDataBase()) : nullptr;
    MainForm* form = FindMainForm();
    if (form && binding) form->EditItem(ExItem<Kind>(binding->item_id), GetTodayDate());
    return true;
  });
  row->AttachMenu([](ui::EventArgs* args) {
    if (auto* row = dynamic_cast<ui::MultiSelectTreeNode*>(args->pSender)) {
      ShowItemMenu(ui::GetCursorPos(), row, false);
    }
    return true;
  });
  if (ui::Control* menu = row->FindSubControl(u"btn_menu")) {
    // The sender is the button here, so the row is captured. The button is the row's child and
    // does not outlive it.
    menu->AttachClick([row](ui::EventArgs*) {
      ShowItemMenu(ui::GetCursorPos(), row, true);
      return true;
    });
  }
}

// Settles the selection first and then opens the menu that fits it. With A and B selected, a right
// click on B keeps both and opens the menu for several items, while a right click on C selects C
// alone. The row's button reduces the selection to its own row in each case.
template <class Kind>
void ItemNotePanel<Kind>::ShowItemMenu(ui::UiPoint screen, ui::Control* row, bool from_button) {
  MainForm* form = FindMainForm();
  auto* binding = row ? dynamic_cast<typename Kind::Binding*>(row->GetUserDataBase()) : nullptr;
  ItemsTreeView* tree = FindItemsTree();
  if (!form || !binding || !tree) return;
  std::vector<ItemIdInfoType> selected;
  CollectSelectedItems(tree, &selected);
  const bool among = std::any_of(selected.begin(), selected.end(), [binding](const auto& id) {
    return IsSameItemId(id, binding->item_id);
  });
  if (from_button || !among) SelectOnlyRow(tree, row);
  // Collected again because SelectOnlyRow may just have changed the selection.
  CollectSelectedItems(tree, &selected);
  // No menu opens when the pointer is outside the row, but the selection made above stays.
  if (!IsPointInRow(row, ScreenToClientOf(form, screen))) return;
  const int scale = form->GetScalePercent();
  if (selected.size() == 1) {
    Kind::OpenItemMenu(screen, scale, selected.front());
  } else if (selected.size() > 1) {
    NoteIdInfoType note;
    // The note is not passed on; the call only makes sure that a note of this kind is still shown.
    if (!GetShownNoteId(&note)) {
      ShowMainFormTip(u"内部错误");
      return;
    }
    Kind::OpenItemsMenu(screen, scale, selected);
  }
}

template <class Kind>
void ItemNotePanel<Kind>::ShowBlankMenu(ui::Control* sender, const std::u16string& expected) {
  MainForm* form = FindMainForm();
  // A menu event from a row inside the tree has another sender name and ends here, so the blank
  // menu does not open over the item menu.
  if (!form || !sender || sender->GetName() != expected) return;
  const ui::UiPoint screen = ui::GetCursorPos();
  // The pointer is converted to client coordinates and compared with the sender's scrolled
  // position, because both must be in the same system.
  if (!sender->GetPosWithScrollOffset().IsPointIn(ScreenToClientOf(form, screen))) return;
  NoteIdInfoType note;
  if (!GetShownNoteId(&note)) {
    ShowMainFormTip(u"内部错误");
    return;
  }
  Kind::OpenBlankMenu(screen, form->GetScalePercent(), note);
}

template <class Kind>
void ItemNotePanel<Kind>::OnItemMenuChoice(int choice, const ItemIdInfoType& item,
                                           const NoteIdInfoType& note) {
  // The form is looked up when the choice arrives; if it is gone by then, the choice is dropped.
  if (MainForm* form = FindMainForm()) Kind::RunItemChoice(form, choice, item, note);
}

template <class Kind>
void ItemNotePanel<Kind>::OnItemsMenuChoice(int choice, const std::vector<ItemIdInfoType>& items) {
  MainForm* form = FindMainForm();
  // Deleting is the one choice handled here; moving several items comes through OnItemsMoveChoice.
  if (form && choice == kItemsDelete) form->RemoveItems(ExItems<Kind>(items), true);
}

template <class Kind>
void ItemNotePanel<Kind>::OnItemsMoveChoice(const NoteIdInfoExType& target,
                                            const std::vector<ItemIdInfoType>& items) {
  if (FindMainForm()) ZP_ITEM_MENU(MoveItems, target, ExItems<Kind>(items));
}

template <class Kind>
void ItemNotePanel<Kind>::OnBlankMenuChoice(int choice, const NoteIdInfoType& note) {
  if (MainForm* form = FindMainForm()) Kind::RunBlankChoice(form, choice, note);
}

template <class Kind>
ItemMenuChoice ItemNotePanel<Kind>::ItemsChoice(const std::vector<ItemIdInfoType>& items) {
  // Holds its own copy of the ids, so a selection that changes while the menu is open does not
  // alter what the choice acts on.
  return [items](int choice) { OnItemsMenuChoice(choice, items); };
}

template <class Kind>
ItemMoveChoice ItemNotePanel<Kind>::MoveChoice(const std::vector<ItemIdInfoType>& items) {
  return [items](const NoteIdInfoExType& target) { OnItemsMoveChoice(target, items); };
}

// The member templates are defined in this source file, so these two lines produce the code that
// other files link against. A further kind needs its own line here, below its specialisations.
template struct ItemNotePanel<RemindPanelKind>;
template struct ItemNotePanel<TimeAxisPanelKind>;

}  // namespace zettrapad
