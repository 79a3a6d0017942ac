// The to-do panel's item menus: the request from a row, the single-item,
// several-items and blank-area menus, a new row's menu that waits for its
// item to be saved, and the choices, which the shared row behaviours run.
#include <algorithm>
#include <functional>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "kit/ui/window/monitor.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/item_menu_closer.h"
#include "src/gui/main/items/item_panel_frame.h"
#include "src/gui/main/items/todo_note_panel.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_collections.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// The main window and the to-do list it shows.
MainForm* ShownTodoList(NoteIdInfoExType* shown) {
  // |shown| is to be used only when the result is not null; null stands for no shown note or one
  // of another kind.
  MainForm* form = FindMainForm();
  return GetShownNote(form, shown) && IsTodoNoteKind(*shown) ? form : nullptr;
}

using gui_shortcuts::ContentOf;
using gui_shortcuts::SelectionOf;

// Opens the menu of |request|; an item menu is kept for the pending closer.
void OpenTodoMenu(MainForm* form, TodoItemMenuRequest request, bool keep) {
  request.scale = form->GetScalePercent();
  request.owner = form->GetHWND();
  std::function<void()> closer;
  // The closer is used only in the kShown case. With |keep| false it is dropped here, and a
  // pending closer set earlier is not replaced.
  switch (ZP_OPEN(ShowTodoItemMenu, request, &closer)) {
    case TodoItemMenuResult::kShown:
      if (keep) SetPendingItemMenuCloser(std::move(closer));
      break;
    case TodoItemMenuResult::kNoData:
      ShowMainFormTip(u"获取数据失败");
      break;
    case TodoItemMenuResult::kNotOpened:
      break;
  }
}

// The returned function owns copies of the note and the ids, because a choice may arrive after the
// caller's own variables are gone.
std::function<void(const NoteIdInfoExType&)> MoveChoice(const NoteIdInfoExType& note,
                                                        const std::vector<ItemIdInfoType>& ids) {
  return [note, ids](const NoteIdInfoExType& target) {
    OnTodoItemsMoveChoice(TodoPanelRowHost::Get(), note, target, ids);
  };
}

}  // namespace

void TodoNotePanel::OnMenuButtonClick(ui::Box* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemBindData* binding = BindingOfRow(row);
  NoteIdInfoExType shown;
  if (!binding || !FindMainForm()) return;
  TodoPanelRowHost::Get().CloseOpenItemMenu();
  // A saved row has an item id to build its menu from. A new row has none yet, so its menu has to
  // wait for the save.
  if (!binding->is_new) {
    ShowRowItemMenu(row, SelectionOf(ContentOf(row)), ui::GetCursorPos(), true);
  } else if (ShownTodoList(&shown)) {
    RequestNewRowMenu(row, shown, ui::GetCursorPos());
  }
}

// Decides which items the menu acts on. With rows A and B selected, a menu asked for on B by mouse
// keeps both and opens the several-items menu; asked for by B's button it selects B alone and
// opens the single-item menu.
void TodoNotePanel::ShowRowItemMenu(ui::Box* row, const CHARRANGE& range, ui::UiPoint screen,
                                    bool from_button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  ItemsTreeView* tree = FindItemsTree();
  TodoItemBindData* binding = BindingOfRow(row);
  if (!form || !tree || !binding || binding->is_new) return;
  TodoPanelRowHost::Get().CloseOpenItemMenu();
  const ItemIdInfoType id = binding->item_id;
  std::vector<ItemIdInfoType> ids;
  CollectSelectedItems(tree, &ids);
  const bool among = std::any_of(ids.begin(), ids.end(),
                                 [&id](const ItemIdInfoType& i) { return IsSameItemId(i, id); });
  if (from_button || !among) {
    SelectOnlyItemRow(tree, row);
    CollectSelectedItems(tree, &ids);
  }
  // Should the tree report no selected row, the clicked item stands in, so the list is not empty
  // from here on.
  if (ids.empty()) ids = {id};
  EnterRowEditWithSelection(row, range);
  // Tested after the selection and the editor have changed: if the row no longer lies under the
  // point, no menu opens, though the row stays selected.
  if (!IsPointInRow(row, ScreenToClientOf(form, screen))) return;
  if (ids.size() == 1) {
    ShowItemMenu(row, screen, range);
  } else {
    ShowItemsMenu(screen, ids);
  }
}

void TodoNotePanel::ShowItemMenu(ui::Box* row, ui::UiPoint screen, const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemBindData* binding = BindingOfRow(row);
  if (!FindMainForm() || !ContentOf(row) || !binding || binding->is_new) return;
  TodoPanelRowHost::Get().CloseOpenItemMenu();
  const ItemIdInfoType id = binding->item_id;
  TodoItemData::ItemCommonExData item;
  // The item is read from the data and not from the row, since its finished state picks both the
  // kind of menu and the handler of its choices.
  if (!GetTodoItemData(id, &item)) {
    ShowMainFormTip(u"获取数据失败");
    return;
  }
  NoteIdInfoExType shown;
  MainForm* form = ShownTodoList(&shown);
  if (!form) return;
  const bool finished = IsTodoItemFinished(item);
  TodoItemMenuRequest request;
  request.kind =
      finished ? TodoItemMenuRequest::Kind::kDoneItem : TodoItemMenuRequest::Kind::kUndoneItem;
  // The inbox lists items of real notes: their real-note menus.
  request.virtual_list = IsVirtualTodoListNote(shown);
  request.point = screen;
  request.note = shown;
  request.items = {id};
  const TodoItemMenuTarget target{shown, id, range};
  // Captures values only and no row or binding, so a refill of the tree while the menu is open
  // does not matter. |finished| is the state at opening, matching the entries the user sees.
  request.on_choice = [target, finished](int choice) {
    if (finished) {
      OnDoneTodoItemMenuChoice(TodoPanelRowHost::Get(), choice, target);
    } else {
      OnUndoneTodoItemMenuChoice(TodoPanelRowHost::Get(), choice, target);
    }
  };
  request.on_move = MoveChoice(shown, {id});
  OpenTodoMenu(form, std::move(request), true);
}

void TodoNotePanel::ShowItemsMenu(ui::UiPoint screen, const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoPanelRowHost::Get().CloseOpenItemMenu();
  NoteIdInfoExType shown;
  MainForm* form = ShownTodoList(&shown);
  if (!form) return;
  TodoItemMenuRequest request;
  request.kind = TodoItemMenuRequest::Kind::kSeveralItems;
  // The plain flag is passed here, so the inbox counts as a virtual list in this menu.
  request.virtual_list = shown.is_virtual;
  request.point = screen;
  request.note = shown;
  request.items = items;
  request.on_choice = [shown, items](int choice) {
    OnTodoItemsMenuChoice(TodoPanelRowHost::Get(), choice, shown, items);
  };
  request.on_move = MoveChoice(shown, items);
  OpenTodoMenu(form, std::move(request), true);
}

void TodoNotePanel::ShowBlankMenu() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType shown;
  MainForm* form = ShownTodoList(&shown);
  if (!form) return;
  TodoPanelRowHost::Get().CloseOpenItemMenu();
  ItemsTreeView* tree = FindItemsTree();
  if (!tree) return;
  // The blank-area menu acts on the list, whose note is all its handler receives; rows left
  // selected would suggest that it acts on them.
  ClearItemRowSelection(tree);
  TodoItemMenuRequest request;
  request.kind = TodoItemMenuRequest::Kind::kBlank;
  request.virtual_list = shown.is_virtual;
  request.point = ui::GetCursorPos();
  request.note = shown;
  request.on_choice = [shown](int choice) {
    OnTodoNoteBlankMenuChoice(TodoPanelRowHost::Get(), choice, shown);
  };
  // The kit closes a blank-area menu; the pending closer is not its.
  OpenTodoMenu(form, std::move(request), false);
}

void TodoNotePanel::RequestNewRowMenu(ui::Box* row, const NoteIdInfoExType& note,
                                      ui::UiPoint screen) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoPanelRowHost& host = TodoPanelRowHost::Get();
  host.CloseOpenItemMenu();
  TodoItemBindData* binding = BindingOfRow(row);
  ui::RichEdit* content = ContentOf(row);
  if (!host.IsShowingTodoNote(note) || !binding || !binding->is_new || !content) return;
  // Read before the focus moves, so that the saved row's editor can get back the selection the
  // user had.
  const CHARRANGE range = SelectionOf(content);
  // Stored before the focus leaves the editor, because leaving it starts the save that later runs
  // this action. It captures no row; the row is looked up again by the id of the saved item.
  binding->deferred_menu_action = [note, range, screen](const ItemIdInfoType& item) {
    OnDeferredRowMenu(note, range, screen, item);
  };
  // Leaving the editor commits the item; its menu follows once it is saved.
  row->SetFocus();
  // If the editor still has the focus after the move, its kill-focus handler is called directly,
  // so the commit starts in either case.
  if (content->IsFocused()) OnNewRowKillFocus(note, row, false);
}

void TodoNotePanel::OnDeferredRowMenu(const NoteIdInfoExType& note, const CHARRANGE& range,
                                      ui::UiPoint screen, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoPanelRowHost& host = TodoPanelRowHost::Get();
  // The user may have gone to another note while the item was being saved; the menu is then
  // dropped.
  if (!host.IsShowingTodoNote(note)) return;
  host.CloseOpenItemMenu();
  auto* row = dynamic_cast<ui::Box*>(host.FindTodoRow(item));
  TodoItemBindData* binding = BindingOfRow(row);
  // Passing true makes this row the only selected one. |screen| is the point of the first request,
  // so the menu still depends on the row lying under that point.
  if (binding && !binding->is_new) ShowRowItemMenu(row, range, screen, true);
}

}  // namespace zettrapad
