// The to-do panel's rows: bindings, edit mode and the text counter, the
// check box, saving an edited text and its journal, Backspace and Enter, new
// items and their commit, and the done list's date range and export.
#include <functional>
#include <string>
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "kit/ui/window/monitor.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/todo_row_look.h"
#include "src/gui/main/items/item_panel_frame.h"
#include "src/gui/main/items/todo_note_panel.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_collections.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/date_ids.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {
namespace {

constexpr const char16_t* kTodoPanel = u"vbox_todo_note";
// Index of the open items' group under the tree's root. New rows go into this group, so the order
// of the groups is part of what StartNewItem relies on.
constexpr int kOpenGroup = 1;
// The control laid over a row that is not being edited. EnterEdit hides it and LeaveRowEdit shows
// it again; while it shows, presses reach its handlers and not the text below.
constexpr const char16_t* kMask = u"lce_active_mask_for_todo_item";

using gui_shortcuts::SubBox;

using gui_shortcuts::ContentOf;

using gui_shortcuts::IsOn;

// True only when a note is shown and it is a to-do note, so callers may read |shown| after a true
// result and must not after a false one.
bool ShownTodoList(MainForm* form, NoteIdInfoExType* shown) {
  return GetShownNote(form, shown) && IsTodoNoteKind(*shown);
}

// The today, overdue, coming, assigned and done lists: not the inbox.
bool IsDatedList(const NoteIdInfoExType& note) { return IsVirtualTodoListNote(note); }

// Read from the settings at each call, so a changed setting counts from the next new row on. It
// decides both the end of the group StartNewItem uses and the sort value InsertRowAfter asks for.
bool InFront() { return IsOn(GlobalConfig::GetInstance().create_todo_item_in_front_onoff); }

std::u16string ContentJson(ui::RichEdit* edit) {
  std::u16string json;
  RichEditToContentJson(edit, &json);
  return json;
}

// The row's text saved as the item's when it holds an edit; its journal goes
// once it is stored.
void SaveRowContent(const ItemIdInfoType& item, const std::u16string& json) {
  TodoPanelRowHost::Get().RowSession().Save(
      item, json, [](const std::u16string& message) { ShowMainFormTip(message); });
}

using gui_shortcuts::AccountNoteFont;

// Null for a null tree, a tree without a root, or a root with fewer than three groups. A tree that
// is not filled yet thus yields no group, and StartNewItem stops instead of adding a row in the
// wrong place.
ui::MultiSelectTreeNode* OpenGroup(ItemsTreeView* tree) {
  ui::MultiSelectTreeNode* root = tree ? tree->GetRootNode() : nullptr;
  return root && root->GetChildNodeCount() >= 3 ? root->GetChildNode(kOpenGroup) : nullptr;
}

ItemIdInfoExType TodoItem(const ItemIdInfoType& id) {
  return ItemIdInfoExType{gAppConstants->note_type_todo, id};
}

ui::UiPoint MainClientPoint(ui::EventArgs* args) { return args->ptMouse; }

// Accepts a null row and yields null for it, as it does when the control is missing or is no check
// box. Callers test the result once in place of three checks.
ui::CheckBox* CheckOf(ui::Box* row) {
  return row ? dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_complete")) : nullptr;
}

// What shows while |row| is edited: no draft button, no theme button in the
// dated lists, the text counter in place of the product mark.
void ShowRowEditParts(ui::Box* row, const NoteIdInfoExType& shown, ui::RichEdit* content) {
  if (ui::Control* draft = row->FindSubControl(u"box_draft")) draft->SetVisible(false);
  if (shown.is_virtual && IsDatedList(shown)) TodoNotePanel::SetThemeButtonVisible(false);
  TodoNotePanel::ShowTextCountBox(true);
  // The count is set as the box appears, since the counter is shared by the rows and still holds
  // the number of the row edited before.
  TodoNotePanel::ShowTextCount(GetRichEditNonBlankLength(content), kTodoItemTextLimit);
}

// Edit mode for |row| while a to-do list shows: the mask hidden, then
// |select| focuses the editor and places the selection (false: stop there).
void EnterEdit(ui::Box* row, const std::function<bool(ui::RichEdit*)>& select) {
  NoteIdInfoExType shown;
  ui::Control* mask = row ? row->FindSubControl(kMask) : nullptr;
  ui::RichEdit* content = ContentOf(row);
  if (!ShownTodoList(FindMainForm(), &shown) || !mask || !content) return;
  mask->SetVisible(false);
  if (select(content)) ShowRowEditParts(row, shown, content);
}

// A handler that runs |act| on |row| and lets the event go on.
ui::EventCallback OnRow(void (*act)(ui::Box*), ui::Box* row) {
  return [act, row](ui::EventArgs*) {
    act(row);
    return true;
  };
}

// A short form for the handlers below, many of which close an open item menu before they act on a
// row.
void CloseItemMenu() { TodoPanelRowHost::Get().CloseOpenItemMenu(); }

// |type| delivered to |row| with the window's last mouse point.
void SendToRow(ui::Control* row, ui::EventType type) {
  if (ui::Window* window = row->GetWindow()) window->SendNotify(row, type);
}

using gui_shortcuts::PointIn;

// The editor's selection while it is edited; none otherwise.
using gui_shortcuts::SelectionOf;

}  // namespace

// Created on first use and never deleted, so a handler or posted task that runs late still finds
// it. UI thread only, as its state has no lock.
TodoPanelRowHost& TodoPanelRowHost::Get() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static auto* host = new TodoPanelRowHost;
  return *host;
}

// A set of test actions takes the place of the real ones. Otherwise the member is built anew from
// the main form at each call, so no pointer to an earlier form is kept; use the returned reference
// at once, as the next call overwrites what it refers to.
TodoItemActions& TodoPanelRowHost::Actions() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (test_actions_) return *test_actions_;
  business_ = BusinessTodoItemActions(FindMainForm());
  return business_;
}

void TodoPanelRowHost::ShowItemTip(const std::u16string& text) { ShowMainFormTip(text); }

void TodoPanelRowHost::CloseOpenItemMenu() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (MainForm* form = FindMainForm()) form->CloseOpenItemMenu();
}

// False as well when there is no main form.
bool TodoPanelRowHost::IsShowingTodoNote(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  return form && NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), note);
}

// Null when the tree is missing or holds no row for the item. Look the row up by id each time and
// do not keep the pointer, since rows are removed and refilled.
ui::Control* TodoPanelRowHost::FindTodoRow(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemsTreeView* tree = TodoNotePanel::FindItemsTree();
  return tree ? TodoNotePanel::FindItemRow(tree, item) : nullptr;
}

void TodoPanelRowHost::FocusTodoList() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ItemsTreeView* tree = TodoNotePanel::FindItemsTree()) tree->SetFocus();
}

void TodoPanelRowHost::CreateTodoItem() { TodoNotePanel::StartNewItem(); }

// Posted so that the event which asks for the removal is over before its row is deleted. The task
// carries the id and not the row, and RemoveEmptyRow looks the row up again when it runs.
void TodoPanelRowHost::PostRemoveEmptyTodoRow(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostTaskToThread(kUiThreadNumber, [item] { TodoNotePanel::RemoveEmptyRow(item); });
}

// Binds the parts of the panel that outlive a change of rows: the name, the tree's blank area and
// the entry for a new item. The rows' own events are bound row by row in BindRowEvents and
// BindNewRowEvents.
void TodoNotePanel::BindEvents() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* panel = FindItemPanel(FindMainForm(), kTodoPanel);
  if (!panel) return;
  ui::Control* name = panel->FindSubControl(u"btn_name");
  ItemsTreeView* tree = FindItemsTreeIn(panel);
  if (name && tree) {
    name->AttachClick([](ui::EventArgs*) {
      MainForm* form = FindMainForm();
      NoteIdInfoExType shown;
      // The shown note is asked for at the click, not at binding, as the same button serves
      // whichever note the panel shows.
      if (ShownTodoList(form, &shown)) form->ShowNoteRenameForm(shown);
      return true;
    });
    tree->AttachButtonDown([tree](ui::EventArgs* args) {
      // Events of the rows inside reach the tree too. The sender check keeps a press on a row from
      // clearing the selection that press has just made; the double click and menu handlers below
      // check for the same reason.
      if (args->pSender == tree) ClearItemRowSelection(tree);
      return true;
    });
    tree->AttachDoubleClick([tree](ui::EventArgs* args) {
      if (args->pSender == tree) StartNewItem();
      return true;
    });
    tree->AttachMenu([tree](ui::EventArgs* args) {
      if (args->pSender == tree) ShowBlankMenu();
      return true;
    });
    tree->AttachScrollChange([](ui::EventArgs*) {
      // A long group has rows made for only part of its items, so scrolling has to tell the window
      // which part is wanted now.
      TodoPanelRowHost::Get().Window().OnScrolled();
      return true;
    });
  }
  if (ui::Control* entry = panel->FindSubControl(u"lce_new")) {
    entry->AttachClick([](ui::EventArgs*) {
      StartNewItem();
      return true;
    });
    entry->AttachMenu([](ui::EventArgs*) {
      ShowBlankMenu();
      return true;
    });
  }
}

// Wires a row that stands for a stored item. Each handler looks up the binding when it runs, so it
// sees the id and the is_new flag of that moment. For a row that began as a new one, MakeRowSaved
// calls this after the new row's handlers are gone.
void TodoNotePanel::BindRowEvents(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* content = ContentOf(row);
  ui::CheckBox* check = CheckOf(row);
  ui::Control* mask = row->FindSubControl(kMask);
  ui::Control* menu = row->FindSubControl(u"btn_menu");
  ui::Control* draft = row->FindSubControl(u"bb_draft");
  // All or nothing: a row lacking one of its parts gets no handlers at all, so the handlers never
  // meet a half-built row.
  if (!content || !check || !mask || !menu || !draft) return;
  // The mask lies over a row that is not edited: a press on it is the row's
  // click, a release decides what the press meant.
  mask->AttachButtonDown([row](ui::EventArgs*) {
    SendToRow(row, ui::kEventClick);
    return true;
  });
  mask->AttachButtonUp([row](ui::EventArgs* args) {
    OnMaskButtonUp(row, args->ptMouse);
    return true;
  });
  mask->AttachMenu([row](ui::EventArgs*) {
    SendToRow(row, ui::kEventMouseMenu);
    return true;
  });
  // A right click in the edited text is the row's too, with the selection.
  content->SetContextMenuUsed(true);
  content->AttachMenu([row](ui::EventArgs*) {
    SendToRow(row, ui::kEventMouseMenu);
    return true;
  });
  row->AttachClick(OnRowClick);
  row->AttachMenu([row](ui::EventArgs*) {
    ShowRowItemMenu(row, SelectionOf(ContentOf(row)), ui::GetCursorPos(), false);
    return true;
  });
  row->AttachDoubleClick([row](ui::EventArgs*) {
    CloseItemMenu();
    EnterRowEdit(row, false, {});
    return true;
  });
  // The two events pass the state the user asks for. OnCheckChanged puts the box back before it
  // acts on that.
  check->AttachSelect([row](ui::EventArgs*) { return OnCheckChanged(row, true); });
  check->AttachUnSelect([row](ui::EventArgs*) { return OnCheckChanged(row, false); });
  content->AttachSetFocus([row, content](ui::EventArgs*) {
    CloseItemMenu();
    // Gives the session the text as it stands when editing starts, which it needs before it can
    // tell an edit at Save. A new row is left out, having no stored item to compare with.
    if (const TodoItemBindData* binding = BindingOfRow(row); binding && !binding->is_new) {
      TodoPanelRowHost::Get().RowSession().Focused(binding->item_id, ContentJson(content));
    }
    return true;
  });
  content->AttachKillFocus(OnRow(OnContentKillFocus, row));
  content->AttachTextChange(OnRow(OnContentTextChanged, row));
  // Sees the editor's events before they take effect; a false result from the filter keeps the
  // event from going on.
  content->AttachAllEvents([row](ui::EventArgs* args) { return FilterContentKeys(row, *args); });
  content->AttachReturn(OnRow(OnContentReturn, row));
  content->AttachDoubleClick([row](ui::EventArgs* args) {
    OnContentDoubleClick(row, args->ptMouse);
    return true;
  });
  // The editor takes the press itself, so it is passed on to the row. Without this a press in a
  // row being edited would not select that row or open its detail menu.
  content->AttachButtonDown([row](ui::EventArgs*) {
    CloseItemMenu();
    SendToRow(row, ui::kEventClick);
    return true;
  });
  menu->AttachClick(OnRow(OnMenuButtonClick, row));
  draft->AttachClick(OnRow(OnDraftButtonClick, row));
}

// Without a binding the event goes on untouched. The key rules sit in FilterTodoContentKey, which
// gets the host so that it can ask for things such as a new item or the removal of an empty row.
bool TodoNotePanel::FilterContentKeys(ui::Box* row, const ui::EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemBindData* binding = BindingOfRow(row);
  return !binding ||
         FilterTodoContentKey(TodoPanelRowHost::Get(), ContentOf(row), binding->item_id, args);
}

// Selects the row, opens its text for editing at the mouse and shows the item's details, in that
// order. Reached from a press on the mask or in the text through SendToRow, as well as from the
// row's own click.
bool TodoNotePanel::OnRowClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* row = dynamic_cast<ui::MultiSelectTreeNode*>(args->pSender);
  TodoItemBindData* binding = BindingOfRow(row);
  ItemsTreeView* tree = FindItemsTree();
  MainForm* form = FindMainForm();
  if (!form || !binding || !tree || !ContentOf(row)) return true;
  CloseItemMenu();
  // Copied before the focus moves: entering edit mode may run the loss-of-focus handler of the row
  // edited before, and that can change rows and bindings.
  const ItemIdInfoType item = binding->item_id;
  const bool saved = !binding->is_new;
  // GetKeyState has its high bit set while the key is down, which makes the value negative. With
  // Ctrl held the row joins the selection, up to the limit; otherwise it becomes the only one
  // selected.
  if (ui::GetKeyState(VK_CONTROL) < 0) {
    AddRowToSelection(tree, item, kItemSelectionLimit);
  } else {
    SelectOnlyItemRow(tree, row);
  }
  EnterRowEdit(row, true, MainClientPoint(args));
  // A row not stored yet has no details to show.
  if (saved) form->ShowTodoItemDetailMenu(row, item);
  return true;
}

// Sorts a release on the mask by what lies under it. The check box comes first and toggles. Inside
// the text, the menu button is tested before the caret is placed, as the two areas overlap. Over
// the description line nothing happens, and elsewhere in the row the text is opened without a
// caret point.
void TodoNotePanel::OnMaskButtonUp(ui::Box* row, ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* info = row->FindSubControl(u"hbox_description_info");
  ui::RichEdit* content = ContentOf(row);
  ui::Control* menu = row->FindSubControl(u"btn_menu");
  ui::CheckBox* check = CheckOf(row);
  if (!FindMainForm() || !info || !content || !menu || !check) return;
  if (PointIn(check, point)) {
    // The true lets the change raise the select or unselect event, which is what brings
    // OnCheckChanged into play; a silent change would only repaint the box.
    check->SetCheck(!check->IsChecked(), true);
  } else if (PointIn(content, point)) {
    if (PointIn(menu, point)) {
      SendToRow(menu, ui::kEventClick);
    } else {
      EnterRowEdit(row, true, point);
    }
  } else if (!PointIn(info, point)) {
    EnterRowEdit(row, false, {});
  }
}

// |checked| is the state the user asks for, not the stored one. Ticking completes the item, and
// clearing the tick runs the operation for done items. A new row is ignored, as there is no stored
// item to change.
bool TodoNotePanel::OnCheckChanged(ui::Box* row, bool checked) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemBindData* binding = BindingOfRow(row);
  ui::CheckBox* check = CheckOf(row);
  if (!FindMainForm() || !binding || binding->is_new || !check) return true;
  CloseItemMenu();
  const ItemIdInfoExType item = TodoItem(binding->item_id);
  // The box shows the stored state until the change comes back.
  check->SetCheck(!checked, false);
  TodoItemActions& actions = TodoPanelRowHost::Get().Actions();
  if (checked) {
    actions.CompleteTodoItem(item, false);
  } else {
    actions.RunDoneItemOperation(item);
  }
  return true;
}

// Opens the row's text with an empty selection, at the character under |point| when |at_point| is
// set. Without a point |at| stays -1 and is handed over as both ends of the selection.
void TodoNotePanel::EnterRowEdit(ui::Box* row, bool at_point, ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnterEdit(row, [at_point, point](ui::RichEdit* content) {
    int at = -1;
    if (at_point) {
      ItemsTreeView* tree = FindItemsTree();
      if (!tree) return false;
      const int scroll = tree->GetScrollPos().cy;
      // Focus is set only if the text lacks it, so a click within the text being edited does not
      // run the focus handler again and hand the session a half-edited text as the starting one.
      if (!content->IsFocused()) content->SetFocus();
      // The editor is laid out in the unscrolled list, while the mouse point is relative to the
      // window, so the scroll offset is added back. In a list scrolled by 340, a press at y 200 is
      // looked up at y 540.
      at = content->CharFromPos({point.x, point.y + scroll});
    } else if (!content->IsFocused()) {
      content->SetFocus();
    }
    content->SetSel(at, at);
    return true;
  });
}

// As EnterRowEdit, but with a given selection, for a caller that has to bring back a range of the
// text.
void TodoNotePanel::EnterRowEditWithSelection(ui::Box* row, const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnterEdit(row, [range](ui::RichEdit* content) {
    if (!content->IsFocused()) content->SetFocus();
    // Set after the focus, so that taking the focus cannot disturb the range.
    content->SetSel(range.cpMin, range.cpMax);
    return true;
  });
}

// Undoes what EnterEdit and ShowRowEditParts did: the mask returns, the counter gives way to the
// product mark and the theme button comes back in the dated lists. It does not save; the
// loss-of-focus handlers do that after calling it.
void TodoNotePanel::LeaveRowEdit(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  NoteIdInfoExType shown;
  ui::Control* mask = row ? row->FindSubControl(kMask) : nullptr;
  if (!ShownTodoList(form, &shown) || !mask) return;
  mask->SetVisible(true);
  TodoItemBindData* binding = BindingOfRow(row);
  if (ui::Control* draft = row->FindSubControl(u"box_draft");
      draft && binding && !binding->is_new) {
    TodoItemData::ItemCommonExData item;
    // Shown only for an item that still has an original text to offer. If the item cannot be read,
    // the button is hidden.
    draft->SetVisible(GetTodoItemData(binding->item_id, &item) && !item.original_content.empty());
  }
  if (shown.is_virtual && IsDatedList(shown)) SetThemeButtonVisible(true);
  ShowTextCountBox(false);
}

void TodoNotePanel::SetThemeButtonVisible(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::Box* tail = SubBox(form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_note")) : nullptr,
                         u"hbox_note_tail");
  if (ui::Control* theme = tail ? tail->FindSubControl(u"bb_theme") : nullptr) {
    theme->SetVisible(visible);
  }
}

// Only writes the two numbers; ShowTextCountBox decides whether they are seen.
void TodoNotePanel::ShowTextCount(int count, int limit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  auto* area = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_note")) : nullptr;
  ui::Box* box = SubBox(area, u"box_todo_item_text_info");
  if (!box) return;
  SetSubLabelText(box, u"label_text_count", nbase::Utf8ToWide(std::to_string(count)));
  SetSubLabelText(box, u"label_max_text_count", nbase::Utf8ToWide(std::to_string(limit)));
}

void TodoNotePanel::ShowTextCountBox(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  auto* area = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_note")) : nullptr;
  ui::Control* box = area ? area->FindSubControl(u"box_todo_item_text_info") : nullptr;
  ui::Box* mark = SubBox(area, u"hbox_zettrapad");
  // Both parts must exist before either is changed, so the counter and the mark cannot both show,
  // or both be missing, because one of them was not found.
  if (!box || !mark) return;
  box->SetVisible(visible);
  if (ui::Control* program = mark->FindSubControl(u"btn_zettrapad")) program->SetVisible(!visible);
}

// A null editor counts as empty. The test runs on the same JSON that would be saved, so it agrees
// with what is stored.
bool TodoNotePanel::HasRowContent(ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return edit && HasTodoItemContent(ContentJson(edit));
}

void TodoNotePanel::OnContentTextChanged(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* content = ContentOf(row);
  TodoItemBindData* binding = BindingOfRow(row);
  if (!content || !binding) return;
  // Needed for every change, typed or filled in, because the row's height follows its text.
  row->Arrange();
  // Text put in while the row is not focused, as when a row is filled, is not typing: it must not
  // touch the shared counter or start a journal.
  if (!content->IsFocused()) return;
  ShowTextCount(GetRichEditNonBlankLength(content), kTodoItemTextLimit);
  if (binding->is_new) return;
  const ItemIdInfoType item = binding->item_id;
  // The session decides when the journal is written. The callback holds the id by value, as the
  // row may be gone when it runs.
  TodoPanelRowHost::Get().RowSession().Typed(item, [item] { WriteEditJournal(item); });
}

// Runs some time after the typing that asked for it. The row is looked up again, and without focus
// nothing is written, since the loss of focus has already saved the text.
void TodoNotePanel::WriteEditJournal(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemsTreeView* tree = FindItemsTree();
  ui::RichEdit* content = tree ? ContentOf(FindItemRow(tree, item)) : nullptr;
  if (!content || !content->IsFocused()) return;
  WriteTodoItemEditJournal(item, ContentJson(content));
}

// The new row's counterpart of WriteEditJournal. As no stored item exists yet, it records the note
// and the place in the order along with the text, enough to create the item from the journal
// later.
void TodoNotePanel::WriteNewRowJournal(const NoteIdInfoExType& note, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ItemsTreeView* tree = FindItemsTree();
  // The panel may show another note by the time this runs, and its rows are not this note's.
  if (!form || !tree || !NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), note)) {
    return;
  }
  ui::MultiSelectTreeNode* row = FindItemRow(tree, item);
  const TodoItemBindData* binding = BindingOfRow(row);
  ui::RichEdit* content = ContentOf(row);
  // Its loss of focus journals what it asks the item for.
  if (!binding || !binding->is_new || binding->creating || !content || !content->IsFocused()) {
    return;
  }
  NewTodoRowEdit edit = NewTodoRowEditOf(note, binding->new_top_at, binding->new_sort);
  edit.content = ContentJson(content);
  WriteNewTodoRowEditJournal(item, edit);
}

// For stored items only; a new row has OnNewRowKillFocus instead. Edit mode is left first and the
// text saved last, so the row looks finished even if the save brings up a tip.
void TodoNotePanel::OnContentKillFocus(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemBindData* binding = BindingOfRow(row);
  ui::RichEdit* content = ContentOf(row);
  if (!FindMainForm() || !binding || binding->is_new || !content) return;
  CloseItemMenu();
  LeaveRowEdit(row);
  content->SetSel(-1, 0);
  SaveRowContent(binding->item_id, ContentJson(content));
}

// Enter in a stored item opens a new row below it. The text itself is saved by the loss of focus
// that follows when the new row takes the caret.
void TodoNotePanel::OnContentReturn(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CloseItemMenu();
  MainForm* form = FindMainForm();
  NoteIdInfoExType shown;
  TodoItemBindData* binding = BindingOfRow(row);
  if (!ShownTodoList(form, &shown) || !binding || binding->is_new) return;
  TodoItemData::ItemCommonExData item;
  if (!GetTodoItemData(binding->item_id, &item)) return;
  // The dated lists gather items from several notes, so a row added there would have no note of
  // its own. The inbox is virtual too but does take new items.
  if (shown.is_virtual && !IsTodoInboxNote(shown)) return;
  const bool arranged = IsOn(Runtime::GetInstance().app_config().auto_arrange_todo_item);
  // Here done items stand apart from the open ones, so no open row may follow one. Enter then just
  // moves the focus to the row, which ends the edit and saves it.
  if ((shown.is_virtual || arranged) && item.done_at != 0) {
    row->SetFocus();
    return;
  }
  // Enter in an empty row adds nothing, so repeated presses do not pile up empty rows.
  if (!HasRowContent(ContentOf(row))) return;
  ItemsTreeView* tree = FindItemsTree();
  if (!tree) return;
  ClearItemRowSelection(tree);
  if (auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(row)) {
    InsertRowAfter(node, shown, item.top_at, item.sort);
  }
}

void TodoNotePanel::OnContentDoubleClick(ui::Box* row, ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::RichEdit* content = ContentOf(row);
  if (!form || !content) return;
  // A stored turn goes into the saved item; a new row has none to keep it.
  DecisionManagerForMisc::ReplaceImageCallback save;
  TodoItemBindData* binding = BindingOfRow(row);
  if (binding && !binding->is_new) {
    // Captures the id and not the row: the viewer calls back later, when the row may have been
    // refilled or removed.
    save = [item = binding->item_id](const std::u16string& old_file, int occurrence,
                                     const std::u16string& new_file) {
      OnImageRotationStored(item, old_file, occurrence, new_file);
    };
  }
  DecisionManagerForMisc::GetInstance().ShowImageViewUnderPoint(form->GetOwnerMonitor(), content,
                                                                point.x, point.y, std::move(save));
}

// The row shown holds the item's text, typed and not yet saved too: the turned
// copy replaces the picture there and the row is saved. Without a row the
// stored text takes it.
void TodoNotePanel::OnImageRotationStored(const ItemIdInfoType& item,
                                          const std::u16string& old_file, int occurrence,
                                          const std::u16string& new_file) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemsTreeView* tree = FindItemsTree();
  // A row in a hidden tree counts as not shown, as its text may be out of date; the stored text is
  // then the one to change.
  ui::MultiSelectTreeNode* row = tree && tree->IsVisible() ? FindItemRow(tree, item) : nullptr;
  ui::RichEdit* content = FindMainForm() ? ContentOf(row) : nullptr;
  std::u16string error;
  // A false result with an empty |error| ends quietly; a tip appears only when there is something
  // to say.
  if (!ReplaceTurnedTodoPicture(content, item, old_file, occurrence, new_file, &error)) {
    if (!error.empty()) ShowMainFormTip(error);
    return;
  }
  row->Arrange();  // the turned picture's height
  SaveRowContent(item, ContentJson(content));
}

void TodoNotePanel::OnDraftButtonClick(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  TodoItemBindData* binding = BindingOfRow(row);
  ui::Control* draft = row->FindSubControl(u"bb_draft");
  if (!form || !binding || binding->is_new || !draft) return;
  const ui::UiRect window = form->GetPos();
  // The button's position is inside the form's window, so the window's corner is added to place
  // the menu at the button's top right. With the window at left 100 and the button's right edge at
  // 640, the menu starts at 740.
  const ui::UiRect button = draft->GetPosWithScrollOffset();
  form->ShowTodoItemDraftMenu(binding->item_id,
                              {window.left + button.right, window.top + button.top});
}

// Takes away a row whose text was emptied. A stored item is removed through the actions and its
// row goes with the change that follows; a new row exists only in the panel and is taken out here.
void TodoNotePanel::RemoveEmptyRow(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoPanelRowHost& host = TodoPanelRowHost::Get();
  ItemsTreeView* tree = FindItemsTree();
  if (!FindMainForm() || !tree) return;
  host.CloseOpenItemMenu();
  ui::MultiSelectTreeNode* row = tree->IsVisible() ? FindItemRow(tree, item) : nullptr;
  TodoItemBindData* binding = BindingOfRow(row);
  // A new row's loss of focus would make it an item.
  if (binding && binding->is_new) {
    // Has to come before the focus moves to the list, which would otherwise run OnNewRowKillFocus
    // and create the item. The journal goes too, so the row does not come back at the next start.
    UnbindNewRowEvents(row);
    DropNewTodoRowEditJournal(item);
  }
  host.FocusTodoList();
  if (!binding) return;
  if (!binding->is_new) {
    // A saved item left empty goes without asking.
    host.Actions().RemoveItem(TodoItem(item), false);
    return;
  }
  ui::MultiSelectTreeNode* group = row->GetParentNode();
  if (!group) return;
  // Both read before the removal. The row that moves up to |index| takes over the removed row's
  // number: with number 5 removed, the old 6 becomes 5 and so on down.
  const int index = group->GetChildNodeIndex(row);
  const int number = binding->row_number;
  UnbindNewRowEvents(row);
  if (!group->RemoveChildNode(row)) return;
  RenumberRows(group, index, number);
  TodoPanelRowHost::Get().Window().RowsChanged(group);
  UpdateBodyVisibility();
}

// New items.

ui::Box* TodoNotePanel::StartNewItem() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  NoteIdInfoExType shown;
  // Dated lists are refused, as in OnContentReturn: a new item needs a real note or the inbox.
  if (!ShownTodoList(form, &shown) || (shown.is_virtual && !IsTodoInboxNote(shown))) {
    return nullptr;
  }
  ItemsTreeView* tree = FindItemsTree();
  if (!tree) return nullptr;
  ClearItemRowSelection(tree);
  int64_t max_sort = 0;
  if (!IsNoteIdInfoExAvailable(shown) || !GetTodoNoteNextSort(shown, &max_sort)) {
    ShowMainFormTip(u"获取数据失败");
    return nullptr;
  }
  // Asked before the list is moved to its edge, so a refusal leaves the view where it was.
  if (!TodoPanelRowHost::Get().Actions().CheckItemCreate(shown)) return nullptr;
  ui::MultiSelectTreeNode* group = OpenGroup(tree);
  if (!group) return nullptr;
  // The place is found among the rows made.
  TodoPanelRowHost::Get().Window().ShowEdge(group, InFront());
  NewItemPlacement place;
  if (InFront()) {
    place = PlaceNewItemInFront(group, max_sort);
  } else if (!PlaceNewItemAtEnd(group, max_sort, &place)) {
    return nullptr;
  }
  return InsertNewRow(group, place.position, shown, 0, place.sort);
}

// Finds the place for a row put in front: above the first row that is not pinned. With two pinned
// rows and then open ones it gives position 2 and |max_sort|. If all three rows of a group are
// pinned it gives 3, and for an empty group 0.
NewItemPlacement TodoNotePanel::PlaceNewItemInFront(ui::MultiSelectTreeNode* group,
                                                    int64_t max_sort) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int after_pinned = 0;
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    if (!row) continue;
    TodoItemBindData* binding = BindingOfRow(row);
    if (!binding) break;
    // A row still waiting to be stored has a sort value that the note's own highest value may not
    // include yet, so the next one is counted from it. If that row holds 8, the new one gets 9 and
    // stands above it.
    if (binding->is_new) return {i, binding->new_sort + 1};
    if (binding->top_at != 0) {
      after_pinned = i + 1;
      continue;
    }
    return {i, max_sort};
  }
  return {after_pinned, max_sort};
}

// Finds the place below the last visible bound row. The walk stops at the first row that is hidden
// or has no binding, so what follows such a row is not counted.
bool TodoNotePanel::PlaceNewItemAtEnd(ui::MultiSelectTreeNode* group, int64_t max_sort,
                                      NewItemPlacement* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int last = -1;
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    if (!row) continue;
    if (!BindingOfRow(row) || !row->IsOwnVisible()) break;
    last = i;
  }
  // No row at all: the new one opens the group.
  if (last < 0) {
    *out = {0, max_sort};
    return true;
  }
  TodoItemBindData* binding = BindingOfRow(group->GetChildNode(last));
  if (!binding) return false;
  if (binding->is_new) {
    *out = {last + 1, binding->new_sort + 1};
  } else if (binding->top_at != 0) {
    *out = {last + 1, max_sort};
  } else {
    *out = {last + 1, binding->sort + 1};
  }
  return true;
}

// Builds the row, gives it a provisional id and number, and starts editing it. |index| counts
// among the rows made in |group|, while |top_at| and |sort| are kept in the binding until
// CommitRow sends them.
ui::Box* TodoNotePanel::InsertNewRow(ui::MultiSelectTreeNode* group, int index,
                                     const NoteIdInfoExType& note, int64_t top_at, int64_t sort) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ItemsTreeView* tree = FindItemsTree();
  if (!form || !tree || !group) return nullptr;
  ui::MultiSelectTreeNode* row = CreateTodoItemNode();
  if (!row) return nullptr;
  auto* check = dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_complete"));
  ui::RichEdit* content = ContentOf(row);
  if (!check || !content || !group->AddChildNodeAt(row, static_cast<size_t>(index))) {
    // The group has not taken the row, so it is still owned here and must be freed.
    delete row;
    return nullptr;
  }
  row->SetVisible(true);
  // There is no stored item to complete yet; MakeRowSaved enables the box.
  check->SetEnabled(false);
  InstallPasteOnlyOleCallback(content);
  ApplyNoteFontToRichEdit(content, 96, form->GetScalePercent(), AccountNoteFont());
  content->Invalidate();
  auto* binding = new TodoItemBindData;
  // A provisional id, which is what the row is found by until the item is stored. A team item gets
  // its final remote id from the answer in CommitNewRow, whereas a personal one keeps this id.
  if (IsTeamNoteIdInfoEx(note)) {
    binding->item_id = {true, u"", GetTeamIdOfNoteIdInfoEx(note), CreateUuidString()};
  } else {
    binding->item_id = {false, CreateUuidString(), u"", u""};
  }
  // The rows of a long group number on from its window's first item.
  const int number = TodoPanelRowHost::Get().Window().FirstOf(group) + index + 1;
  binding->row_number = number;
  binding->is_new = true;
  binding->new_top_at = top_at;
  binding->new_reserved = 0;
  binding->new_sort = sort;
  // Must come before the events are bound and the focus is set, because the handlers find the
  // row's state through this binding.
  row->SetUserDataBase(binding);
  RenumberRows(group, index + 1, number + 1);
  TodoPanelRowHost::Get().Window().RowsChanged(group);
  BindNewRowEvents(row, note);
  SelectOnlyItemRow(tree, row);
  const int width = GetPanelWidth();
  if (width <= 0) return nullptr;
  FitTodoRowTextWidth(row, width);
  RevealItem(false, note, binding->item_id);
  TodoItemRowTheme theme;
  BuildTodoItemRowTheme(form->shown_theme(), &theme);
  ApplyTodoRowTheme(row, gAppConstants->quadrant_nuni, false, false, false, theme);
  UpdateBodyVisibility();
  EnterRowEdit(row, false, {});
  return row;
}

// The handlers of a row not stored yet. They differ from BindRowEvents where an item would be
// needed: leaving the row creates the item, and the menu waits for it. The note is captured by
// value, as the panel may have moved on to another one.
void TodoNotePanel::BindNewRowEvents(ui::Box* row, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* content = ContentOf(row);
  ui::Control* menu = row->FindSubControl(u"btn_menu");
  if (!content || !menu) return;
  row->AttachMenu([row, note](ui::EventArgs*) {
    RequestNewRowMenu(row, note, ui::GetCursorPos());
    return true;
  });
  content->AttachKillFocus([note, row](ui::EventArgs*) {
    OnNewRowKillFocus(note, row, false);
    return true;
  });
  content->AttachTextChange([note, row](ui::EventArgs*) {
    ui::RichEdit* edit = ContentOf(row);
    TodoItemBindData* binding = BindingOfRow(row);
    if (!edit || !binding) return true;
    row->Arrange();
    // A growing text can push the row's end out of view, so the row is brought back into sight at
    // each change.
    RevealItem(false, note, binding->item_id);
    ShowTextCount(GetRichEditNonBlankLength(edit), kTodoItemTextLimit);
    // The journal callback carries the note and the id, not the row, and WriteNewRowJournal checks
    // both again when it runs.
    TodoPanelRowHost::Get().RowSession().Typed(
        binding->item_id, [note, item = binding->item_id] { WriteNewRowJournal(note, item); });
    return true;
  });
  content->AttachReturn([note, row](ui::EventArgs*) {
    OnNewRowReturn(note, row);
    return true;
  });
  content->AttachDoubleClick([row](ui::EventArgs* args) {
    OnContentDoubleClick(row, args->ptMouse);
    return true;
  });
  content->AttachButtonDown([](ui::EventArgs*) {
    CloseItemMenu();
    return true;
  });
  content->AttachAllEvents([row](ui::EventArgs* args) { return FilterContentKeys(row, *args); });
  menu->AttachClick(OnRow(OnMenuButtonClick, row));
}

// Silences a new row before it is removed or becomes a stored one. The list has to cover what
// BindNewRowEvents attaches: a handler left behind would run beside those of BindRowEvents, and a
// leftover loss-of-focus handler would ask for the item again.
void TodoNotePanel::UnbindNewRowEvents(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  row->DetachEvent(ui::kEventClick);
  row->DetachEvent(ui::kEventMouseMenu);
  if (ui::RichEdit* content = ContentOf(row)) {
    for (ui::EventType type :
         {ui::kEventKillFocus, ui::kEventTextChange, ui::kEventReturn, ui::kEventMouseDoubleClick,
          ui::kEventMouseButtonDown, ui::kEventAll}) {
      content->DetachEvent(type);
    }
  }
  if (ui::Control* menu = row->FindSubControl(u"btn_menu")) menu->DetachEvent(ui::kEventClick);
}

// Leaving a new row is what stores it. |continue_after| is true when Enter ended the row and
// another is to follow.
void TodoNotePanel::OnNewRowKillFocus(const NoteIdInfoExType& note, ui::Box* row,
                                      bool continue_after) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  TodoItemBindData* binding = BindingOfRow(row);
  ui::RichEdit* content = ContentOf(row);
  if (!form) return;
  CloseItemMenu();
  // |creating| is the guard against asking twice: it is set in CommitRow and cleared when the
  // answer arrives, so a second loss of focus in between does nothing.
  if (!IsNoteIdInfoExAvailable(note) || !binding || !binding->is_new || binding->creating ||
      !content) {
    return;
  }
  LeaveRowEdit(row);
  CommitRow(note, row, continue_after, false);
  // The rows left before whose create was refused (a full disk) are asked
  // for again with this one.
  std::vector<ui::MultiSelectTreeNode*> refused;
  ForEachBoundRow<TodoItemBindData>(FindItemsTree(), 0, [&](ui::MultiSelectTreeNode* r, auto* b) {
    ui::RichEdit* edit = ContentOf(r);
    // The row just left, rows with a request under way, the focused one and empty ones are passed
    // over. The rest are gathered first and committed after the walk, so that nothing a commit
    // does to the rows can disturb it.
    if (r != row && b->is_new && !b->creating && edit && !edit->IsFocused() &&
        HasRowContent(edit)) {
      refused.push_back(r);
    }
    return true;
  });
  for (ui::MultiSelectTreeNode* r : refused) CommitRow(note, r, false, true);
}

// Callers must have checked that the row has a binding and an editor. All that the request needs
// is copied into |commit|, so the answer can be handled even if the row is gone by then.
void TodoNotePanel::CommitRow(const NoteIdInfoExType& note, ui::Box* row, bool continue_after,
                              bool retry) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemBindData* binding = BindingOfRow(row);
  NewTodoItemCommit commit;
  commit.note = note;
  commit.item = binding->item_id;
  commit.content = ContentJson(ContentOf(row));
  commit.top_at = binding->new_top_at;
  commit.reserved = binding->new_reserved;
  commit.sort = binding->new_sort;
  commit.continue_after = continue_after;
  commit.retry = retry;
  // Set before the request goes out, so that the journal and the loss-of-focus handler leave this
  // row alone while it is under way.
  binding->creating = true;
  // The row's events go once the loss of focus running now is over.
  nbase::PostTaskToThread(kUiThreadNumber, [commit] {
    ItemsTreeView* tree = FindItemsTree();
    MainForm* form = FindMainForm();
    if (!form || !tree || !NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), commit.note)) {
      return;
    }
    ui::MultiSelectTreeNode* row = FindItemRow(tree, commit.item);
    TodoItemBindData* binding = BindingOfRow(row);
    // The answer may have come before this task. A refused row has |creating| cleared and its
    // handlers bound anew, and a stored one is no longer new; detaching either would leave a row
    // that reacts to nothing.
    if (binding && binding->is_new && binding->creating) UnbindNewRowEvents(row);
  });
  CommitNewRow(commit);
}

// Enter in a new row. It does not create the item itself but swaps the loss-of-focus handler for
// one that goes on to a next row, then moves the focus away. An empty row stays as it is.
void TodoNotePanel::OnNewRowReturn(const NoteIdInfoExType& note, ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* content = ContentOf(row);
  if (!IsNoteIdInfoExAvailable(note) || !content || !HasRowContent(content)) return;
  // The old handler must go first, or it would run as well, commit the row without a next one and,
  // through |creating|, shut the new handler out.
  content->DetachEvent(ui::kEventKillFocus);
  content->AttachKillFocus([note, row](ui::EventArgs*) {
    OnNewRowKillFocus(note, row, true);
    return true;
  });
  // The keys typed on wait for the next row.
  if (MainForm* form = FindMainForm()) form->HoldKeys(kNextTodoRowKeysMs);
  row->SetFocus();
  // A row that takes no focus leaves the text focused: commit all the same.
  if (content->IsFocused()) OnNewRowKillFocus(note, row, true);
}

void TodoNotePanel::CommitNewRow(const NewTodoItemCommit& commit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Asked for at once: whatever takes the panel or closes the window next
  // comes after the request, and the answer finds the row again if it is
  // still shown.
  NewTodoRowEdit edit = NewTodoRowEditOf(commit.note, commit.top_at, commit.sort);
  edit.content = commit.content;
  CreateNewTodoRowItem(
      commit.item, edit,
      [commit](bool ok, const std::u16string& message, const std::u16string& remote) {
        MainForm* form = FindMainForm();
        if (!form || !NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), commit.note)) {
          // The row went with its note; its text is kept for the next start.
          if (!ok) ShowMainFormTip(message);
          return;
        }
        ItemIdInfoType created = commit.item;
        // The service gives a team item its own id, which replaces the provisional one made in
        // InsertNewRow. |commit.item| keeps the old id, by which the row is still found.
        if (ok && created.is_team) created.remote_item_id = remote;
        OnNewItemCreated(commit, ok, message, created);
      });
}

// Handles the answer for a new row. |commit.item| is the id the row was made with and |item| the
// id it is stored under; they differ for a stored team item. Refused, the row becomes editable
// again; stored, it turns into a normal row, and after Enter the next new row follows.
void TodoNotePanel::OnNewItemCreated(const NewTodoItemCommit& commit, bool ok,
                                     const std::u16string& message, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteIdInfoExType& note = commit.note;
  const ItemIdInfoType& asked = commit.item;
  // A row asked for again beside another leaves the caret and the
  // selection where they are.
  const bool continue_after = commit.continue_after && !commit.retry;
  MainForm* form = FindMainForm();
  ItemsTreeView* tree = FindItemsTree();
  if (!form || !tree || !NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), note)) return;
  // The new row, unless the change reloaded the list first and its row
  // shows the stored item already.
  ui::MultiSelectTreeNode* row = nullptr;
  ui::MultiSelectTreeNode* stored = nullptr;
  ForEachBoundRow<TodoItemBindData>(tree, 0, [&](ui::MultiSelectTreeNode* r, auto* b) {
    // For a personal item both ids are the same, so |is_new| is what tells the waiting row from
    // the stored one.
    if (b->is_new && IsSameItemId(b->item_id, asked)) row = r;
    if (!b->is_new && IsSameItemId(b->item_id, item)) stored = r;
    return true;
  });
  // The refill made it the stored item's row.
  if (!row && ok) std::swap(row, stored);
  TodoItemBindData* binding = BindingOfRow(row);
  if (!binding) {
    if (continue_after) form->ReleaseKeys();
    return;
  }
  binding->creating = false;
  if (!ok) {
    // The row keeps its text apart, not stored, and is asked for again when
    // it is left again; the keys typed for the next row go into one.
    BindNewRowEvents(row, note);
    const bool next_made =
        continue_after && InsertRowAfter(row, note, binding->new_top_at, binding->new_sort);
    // The caret returns to the refused row, except when it was only retried beside another row or
    // a next row has already taken the caret.
    if (!commit.retry && !next_made) EnterRowEdit(row, false, {});
    if (continue_after) form->ReleaseKeys();
    ShowMainFormTip(message);
    return;
  }
  binding->item_id = item;
  if (stored) {
    // A reload showed the stored team item first: its row stands for this.
    auto deferred = std::move(binding->deferred_menu_action);
    ui::MultiSelectTreeNode* group = row->GetParentNode();
    const int index = group->GetChildNodeIndex(row);
    const int number = binding->row_number;
    if (group->RemoveChildNode(row)) RenumberRows(group, index, number);
    TodoPanelRowHost::Get().Window().RowsChanged(group);
    row = stored;
    BindingOfRow(stored)->deferred_menu_action = std::move(deferred);
  }
  TodoItemData::ItemCommonExData created;
  if (!GetTodoItemData(item, &created)) {
    if (continue_after) form->ReleaseKeys();
    return;
  }
  // A row that a reload put in already shows the stored item and needs no change.
  if (!stored) MakeRowSaved(row, created, note);
  // Runs a menu choice made while the item was not stored yet. It is moved out and cleared first,
  // so it runs once, and posted so that it acts after the rows have settled.
  auto run_deferred = [row, item] {
    TodoItemBindData* saved = BindingOfRow(row);
    if (!saved || !saved->deferred_menu_action) return;
    auto action = std::move(saved->deferred_menu_action);
    saved->deferred_menu_action = nullptr;
    nbase::PostTaskToThread(kUiThreadNumber, [action, item] { action(item); });
  };
  if (commit.retry) return;
  if (!continue_after) {
    SelectOnlyItemRow(tree, row);
    run_deferred();
    return;
  }
  tree->ToggleSelection(row->GetIndex(), true);
  // The next row takes its place from the stored values, not from those asked for, as they are
  // what the list is sorted by.
  const bool inserted = InsertRowAfter(row, note, created.top_at, created.sort);
  // Released only after InsertRowAfter has put the caret in the next row, so that what was typed
  // since Enter lands there and not in the finished one.
  form->ReleaseKeys();
  if (inserted) run_deferred();
}

// Opens a new row right below |row|; |top_at| and |sort| are that row's values, from which the new
// ones are derived. False when the row has no group, creation is refused or no row could be made.
// The checks run in this order, so nothing is inserted before it is allowed.
bool TodoNotePanel::InsertRowAfter(ui::MultiSelectTreeNode* row, const NoteIdInfoExType& note,
                                   int64_t top_at, int64_t sort) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeNode* group = row->GetParentNode();
  const int index = group ? group->GetChildNodeIndex(row) : -1;
  const NewTodoRowValues after = NewTodoRowAfter(top_at, sort, InFront());
  return index >= 0 && TodoPanelRowHost::Get().Actions().CheckItemCreate(note) &&
         InsertNewRow(group, index + 1, note, after.top_at, after.sort);
}

// Turns a new row into a stored item's row in place, so the caret and text stay where they are.
// Without effect on a row that is no longer new, which keeps it from being bound twice.
void TodoNotePanel::MakeRowSaved(ui::Box* row, const TodoItemData::ItemCommonExData& item,
                                 const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  NoteIdInfoExType shown;
  auto* check = dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_complete"));
  ui::RichEdit* content = ContentOf(row);
  ui::Control* mask = row->FindSubControl(kMask);
  TodoItemBindData* binding = BindingOfRow(row);
  if (!ShownTodoList(form, &shown) || !check || !content || !mask || !binding || !binding->is_new) {
    return;
  }
  BindRowEvents(row);
  check->SetEnabled(true);
  // The row may still be focused, or focused again, when the answer arrives; then the mask must
  // stay away or it would cover text being edited.
  if (content->IsFocused()) {
    mask->SetVisible(false);
  } else {
    LeaveRowEdit(row);
  }
  // From here on the handlers treat the row as a stored item. The sort values are updated along
  // with it, since the placing of later rows reads them from here.
  binding->is_new = false;
  binding->top_at = item.top_at;
  binding->sort = item.sort;
  // Numbers are shown in real notes only, and only if the setting is on; virtual lists go without.
  const bool numbers =
      !note.is_virtual && IsOn(Runtime::GetInstance().app_config().show_todo_item_line_num);
  FillRow(form, row, item, note, numbers, binding->row_number);
  TodoItemRowTheme theme;
  BuildTodoItemRowTheme(form->shown_theme(), &theme);
  RefreshTodoRowTheme(row, theme);
  SetTodoCheckBoxTip(row, item);
}

// The done list's date range and export.

bool TodoNotePanel::OnDateHeaderClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(args->pSender);
  MainForm* form = FindMainForm();
  ItemsTreeView* tree = FindItemsTree();
  if (!node || !form || !tree) return true;
  ui::UiRect window = form->GetPos();
  // An attached shadow makes the window larger than what is drawn in it, so its corner is added
  // before the header's place. With the window at left 100, a shadow of 8 and the header at left
  // 20, the menu opens at 128.
  if (form->IsShadowAttached()) {
    const ui::UiRect shadow = form->GetShadowCorner();
    window.left += shadow.left;
    window.top += shadow.top;
  }
  const ui::UiRect rect = node->GetPosWithScrollOffset();
  ZP_ITEM_MENU(ShowDoneTodoDateOperationMenu,
               ui::UiPoint{window.left + rect.left, window.top + rect.bottom + 2},
               form->GetScalePercent(),
               std::function<void(int64_t, int64_t)>(OnDoneDateRangeChosen));
  return true;
}

// Called when the date menu has been answered, hence the new check that the done list is still
// shown. A range that ends before it starts is dropped.
void TodoNotePanel::OnDoneDateRangeChosen(int64_t start, int64_t end) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ui::Box* panel = FindItemPanel(form, kTodoPanel);
  if (!form || !IsNoteRefTodoDoneList(form->GetCurrentNoteRef()) || !panel || !panel->IsVisible() ||
      end < start) {
    return;
  }
  const int64_t longest = (kDoneRangeDays + 1) * 86400 - 1;
  if (end - start > longest) {
    ShowMainFormTip(u"日期范围最多选择" + nbase::Utf8ToWide(std::to_string(kDoneRangeDays)) +
                    u"天");
    // Too long a range is cut at its end and still used, with a tip; the chosen start stays.
    end = start + longest;
  }
  DateIdRange range;
  if (!UnixTimeToDate(&range.start, start) || !UnixTimeToDate(&range.end, end)) return;
  // An invalid range leaves the form's former range in place, and the list is shown again with
  // that.
  if (IsValidDateRange(range)) form->SetTodoRange(range.start, range.end);
  const CollectionIdInfoType collection = form->GetCurrentCollectionId();
  // The done list is made anew for the current collection: the team's own list in a team, the
  // personal one with an empty team id. Showing it reloads the items for the range just set.
  NoteIdInfoExType done;
  MakeTodoDoneNoteIdInfoEx(collection.is_team ? collection.team_id : u"", &done);
  form->ShowNoteInPanel(NoteRefInfoType{false, done});
}

bool TodoNotePanel::OnExportButtonClick(ui::EventArgs*) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  if (!form) return true;
  std::u16string desktop;
  GetDesktopFolderPath(&desktop);
  nim_comp::SelectFolderEx dialog;
  dialog.SetParentWnd(form->GetHWND());
  dialog.SetTitle(u"请选择导出文件的保存位置");
  dialog.SetInitialFolder(desktop + u"/");
  // The choice comes back through OnExportFolderChosen, which must not assume that the form or the
  // shown list is still the same.
  dialog.Show(OnExportFolderChosen);
  return true;
}

void TodoNotePanel::OnExportFolderChosen(bool ok, const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  if (!form) return;
  if (!ok) {
    // A failed choice with a path means that the folder cannot be used, which is worth a tip. With
    // no path nothing was chosen, and it ends quietly.
    if (!path.empty()) ShowMainFormTip(u"请选择有效的保存位置");
    return;
  }
  const NoteRefInfoType ref = form->GetCurrentNoteRef();
  if (!IsNoteRefTodoDoneList(ref)) return;
  const std::u16string team =
      ref.note_ex.virtual_note.is_team ? ref.note_ex.virtual_note.team_id : std::u16string();
  // Exports the range held by the form, the same one OnDoneDateRangeChosen sets, so the export
  // matches the dates the list was asked for.
  form->ExportDoneTodoItems(team, form->todo_range_begin(), form->todo_range_end(), path);
}

}  // namespace zettrapad
