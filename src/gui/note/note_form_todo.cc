// The to-do list's blank area, its add row, the looks of its header and
// group rows, and the to-do row hooks of the business base.
#include <cstdlib>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/translucent_rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/base/todo_row_look.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_todo_list.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_note_data/todo_note_data.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

// Both the list and the add row must exist when this runs, since neither pointer is tested. The
// right click of the add row goes to the list's own menu handler, so the two areas open the same
// menu.
void NoteForm::BindTodoListBlank() {
  todo_list_->AttachMenu([this](ui::EventArgs* args) {
    OnTodoListMenu(args);
    return true;
  });
  todo_list_->AttachDoubleClick([this](ui::EventArgs* args) {
    OnTodoListDoubleClick(args);
    return true;
  });
  ui::Control* entry = FindControl(u"lce_double_click_to_new_for_todo_note");
  entry->AttachMenu([this](ui::EventArgs* args) {
    OnTodoListMenu(args);
    return true;
  });
  entry->AttachButtonDown([this](ui::EventArgs* args) {
    OnTodoEntryButtonDown(args);
    return true;
  });
  entry->AttachClick([this](ui::EventArgs* args) {
    OnTodoEntryClick(args);
    return true;
  });
}

void NoteForm::OnTodoListMenu(ui::EventArgs*) { ShowTodoBlankMenu(); }

// Closes an open row menu first, then drops the selection, then asks the row keeper for the blank
// menu. Other note kinds and an empty form return before anything on the screen changes.
void NoteForm::ShowTodoBlankMenu() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_ || CurrentKind() != gAppConstants->note_type_todo) return;
  CloseOpenItemMenu();
  // Index -1 names no row. The qualified name picks the list box's own SelectItem, past a version
  // that a derived class may declare.
  todo_list_->ui::MultiSelectListBox::SelectItem(-1, false, true);
  todo_rows_->ShowBlankMenu(GetCursorPosition());
}

void NoteForm::OnTodoListDoubleClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Rows answer their own double clicks.
  if (args && args->pSender != todo_list_) return;
  // Reached with a null |args| too: a call without an event counts as a click on the blank area.
  NewTodoItemFromBlank();
}

void NoteForm::NewTodoItemFromBlank() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_ || CurrentKind() != gAppConstants->note_type_todo) return;
  // Among the virtual notes the inbox alone takes new items, so a double click in another list
  // does nothing.
  if (current_note_.is_virtual && !IsTodoInboxNote(current_note_)) return;
  CreateTodoItem();
}

// The press and the click are compared where their events happened: a busy
// program reads them after the pointer may have moved on.
void NoteForm::OnTodoEntryButtonDown(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Kept until the click arrives, where it tells a click from a drag.
  todo_entry_press_point_ = args ? args->ptMouse : GetCursorPosition();
}

void NoteForm::OnTodoEntryClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiPoint now = args ? args->ptMouse : GetCursorPosition();
  // One pixel of movement on either axis still counts as a click. A press at (100, 50) and a click
  // at (101, 49) go on, while a click at (102, 50) is taken for a drag and dropped.
  if (std::abs(now.x - todo_entry_press_point_.x) > 1 ||
      std::abs(now.y - todo_entry_press_point_.y) > 1) {
    return;
  }
  // The two clicks of a double click make one item.
  if (todo_entry_pending_) return;
  // Set before the task is posted and cleared first thing inside it. A second click within the
  // delay returns above, and a click after the task has run can start another item.
  todo_entry_pending_ = true;
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                                   todo_entry_pending_ = false;
                                   NewTodoItemFromBlank();
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kTodoEntryClickDelayMs));
}

void NoteForm::CreateTodoItem() { todo_rows_->CreateTodoItem(); }

// With false for the point form, EnterEdit ignores the point and sets the selection to {-1, -1}.
void NoteForm::EnterTodoItemEditAtEnd(ui::Box* row) { todo_rows_->EnterEdit(row, false, {}); }

void NoteForm::OnTodoGroupClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* group = dynamic_cast<ui::MultiSelectTreeNode*>(args ? args->pSender : nullptr);
  if (!group) return;
  // The marks follow the click whatever note is shown. The new state is passed on below just for a
  // to-do note or the inbox, so another virtual list can be folded without touching that setting.
  UpdateExpandMarks(group);
  if (no_note_ || CurrentKind() != gAppConstants->note_type_todo) return;
  if (current_note_.is_virtual && !IsTodoInboxNote(current_note_)) return;
  SetDoneTodoItemsExpanded(group->IsExpand());
}

// Looks of the header and group rows ------------------------------------

namespace {

// |hot| is false for a picture that keeps one look under the pointer, such as the tick of a group
// row.
void SetImage(ui::Control* control, const std::u16string& image, bool hot) {
  control->SetStateImage(ui::kControlStateNormal, image);
  if (hot) control->SetStateImage(ui::kControlStateHot, image);
}

// What the header and group rows share: hot colours, the title's colour and
// the line under it.
void ApplyTitleRowLook(ui::Box* row, ui::Control* mark, const TodoItemRowElementSet& t) {
  row->SetStateColor(ui::kControlStateHot, t[8]);
  if (auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(row)) {
    // A selected row takes the same hot colour as a plain one, so hovering looks alike in both
    // states.
    node->SetSelectedStateColor(ui::kControlStateHot, t[8]);
  }
  mark->SetBkColor(t[22]);
  if (auto* title = dynamic_cast<ui::RichEdit*>(row->FindSubControl(u"re_content"))) {
    ApplyRichEditTextColor(title, t[7]);
  }
}

}  // namespace

void NoteForm::ApplyThemeToTodoHeaderRow(ui::Box* row, const TodoItemRowElementSet& t) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* download = dynamic_cast<ui::Box*>(row->FindSubControl(u"bb_download"));
  ui::Control* mark = row->FindSubControl(u"control_mark");
  ui::Control* date = row->FindSubControl(u"control_date_mark");
  // The arrow is searched inside the download box, not in the whole row, so a missing box means a
  // missing arrow too.
  ui::Control* arrow = download ? download->FindSubControl(u"control_mark_download") : nullptr;
  // Tested before the first change: a row that lacks one of its parts keeps its whole old look.
  if (!mark || !date || !arrow) return;
  ApplyTitleRowLook(row, mark, t);
  SetImage(date, t[15], true);
  SetImage(arrow, t[16], true);
}

void NoteForm::ApplyThemeToTodoGroupRow(ui::Box* row, const TodoItemRowElementSet& t) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* mark = row->FindSubControl(u"control_mark");
  ui::Control* done = row->FindSubControl(u"control_mark_done");
  ui::Control* expand = row->FindSubControl(u"control_mark_expand");
  ui::Control* collapse = row->FindSubControl(u"control_mark_collapse");
  // As in the header row, the parts are checked together so that a row is not left half painted.
  if (!mark || !done || !expand || !collapse) return;
  ApplyTitleRowLook(row, mark, t);
  SetImage(done, t[12], false);
  SetImage(expand, t[13], true);
  SetImage(collapse, t[14], true);
}

// Reads the element set once for the current scale and shares it among the title rows. If it
// cannot be read, the rows stay as they are.
void NoteForm::ApplyThemeToTodoTitleRows(const NoteThemeInput& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemRowElementSet t;
  ui::MultiSelectTreeNode* root = todo_list_->GetRootNode();
  if (!GetTodoItemRowElements(GetScalePercent(), theme, &t)) return;
  const bool translucent = theme.transparent == gAppConstants->setting_on;
  for (int i = 0; i < root->GetChildNodeCount(); ++i) {
    ui::Box* row = root->GetChildNode(i);
    // The root's first child is the header and the later ones are groups. NoteTodoList::GroupRow
    // counts on the same order.
    if (i == 0) {
      ApplyThemeToTodoHeaderRow(row, t);
    } else {
      ApplyThemeToTodoGroupRow(row, t);
    }
    ui::SetTranslucent(row->FindSubControl(u"re_content"), translucent);
  }
}

// Row hooks of the business base ------------------------------------------

void NoteForm::CloseOpenItemMenu() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  todo_rows_->CloseOpenItemMenu();
  // The closer is moved out and the member cleared before it runs, so a closer that comes back
  // into this method finds nothing to run again. A moved-from std::function has no specified
  // content, hence the explicit null.
  auto close = std::move(item_menu_closer_);
  item_menu_closer_ = nullptr;
  if (close) close();
}

// Wraps the row keeper's handler in the form's weak callback, so it does not run once the form is
// gone. A control that is not a box gives a null callback, which the caller must expect.
ui::EventCallback NoteForm::MakeNewItemFocusLostHandler(ui::Control* row,
                                                        const NoteIdInfoExType& list, bool next) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* box = dynamic_cast<ui::Box*>(row);
  if (!box) return nullptr;
  return ToWeakCallback(todo_rows_->NewRowFocusLostHandler(box, list, next));
}

ui::EventCallback NoteForm::MakeItemFocusLostHandler(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* box = dynamic_cast<ui::Box*>(row);
  if (!box) return nullptr;
  return ToWeakCallback(todo_rows_->SavedRowFocusLostHandler(box));
}

void NoteForm::ResumeItemEditing(ui::Control* row, const CHARRANGE& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* box = dynamic_cast<ui::Box*>(row)) todo_rows_->EnterEditWithSelection(box, selection);
}

}  // namespace zettrapad
