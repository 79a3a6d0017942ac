#include "src/gui/base/todo_row_behaviours.h"

#include <algorithm>
#include <limits>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/editor_control_chars.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/runtime.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kChangeItem;

// Virtual-key codes of the keys the filter looks at.
constexpr char16_t kKeyBack = 8;
constexpr char16_t kKeyReturn = 13;
constexpr char16_t kKeyInsert = 45;
constexpr char16_t kKeyDelete = 46;

using gui_shortcuts::CtrlDown;

ItemIdInfoExType TodoItem(const ItemIdInfoType& item) {
  return ItemIdInfoExType{gAppConstants->note_type_todo, item};
}

std::vector<ItemIdInfoExType> TodoItems(const std::vector<ItemIdInfoType>& items) {
  std::vector<ItemIdInfoExType> out;
  out.reserve(items.size());
  for (const ItemIdInfoType& item : items) out.push_back(TodoItem(item));
  return out;
}

bool FilterKeyDown(TodoRowHost& host, ui::RichEdit* edit, const ItemIdInfoType& item,
                   char16_t key) {
  TodoItemActions& actions = host.Actions();
  switch (key) {
    case kKeyReturn:
      return actions.CheckItemEdit(TodoItem(item));
    case kKeyBack: {
      if (!actions.CheckItemEdit(TodoItem(item))) return false;
      std::u16string json;
      RichEditToContentJson(edit, &json);
      if (HasTodoItemContent(json)) return true;
      host.PostRemoveEmptyTodoRow(item);
      return false;
    }
    default:
      break;
  }
  if (CtrlDown()) {
    switch (key) {
      case 'V':
        actions.PasteItemContent(edit, item);
        return false;
      case 'C':
        actions.CopyItemContent(edit);
        return false;
      case 'X':
        actions.CutItemContent(edit, item);
        return false;
      case 'A':
        actions.SelectAllItemContent(edit);
        return false;
      case 'Z':
        if (ui::GetKeyState(VK_SHIFT) < 0) {
          actions.RedoItemContent(edit, item);
        } else {
          actions.UndoItemContent(edit, item);
        }
        return false;
      case 'Y':
        actions.RedoItemContent(edit, item);
        return false;
      default:
        break;
    }
  }
  if (key == kKeyDelete) return actions.CheckItemEdit(TodoItem(item));
  return key != kKeyInsert;
}

// The single-item choices begin alike: the note still shown, the open menu
// closed, the row still there and, unless |keep_focus|, focused.
ui::Control* PrepareSingleItemChoice(TodoRowHost& host, const TodoItemMenuTarget& target,
                                     bool keep_focus) {
  if (!host.IsShowingTodoNote(target.note)) return nullptr;
  host.CloseOpenItemMenu();
  ui::Control* row = host.FindTodoRow(target.item);
  if (row && !keep_focus) row->SetFocus();
  return row;
}

ui::RichEdit* RowEditor(ui::Control* row) {
  auto* box = dynamic_cast<ui::Box*>(row);
  return box ? dynamic_cast<ui::RichEdit*>(box->FindSubControl(u"re_content")) : nullptr;
}

void CopyRowText(TodoRowHost& host, ui::Control* row, const ItemIdInfoExType& item) {
  if (ui::RichEdit* edit = RowEditor(row)) {
    host.Actions().CopyItemText(edit, item);
  } else {
    host.ShowItemTip(u"获取数据失败");
  }
}

// Choices both single-item menus have.
void RunCommonItemChoice(TodoRowHost& host, const NoteIdInfoExType& note, bool remove_done,
                         bool hotkeys, bool settings) {
  TodoItemActions& actions = host.Actions();
  if (remove_done) actions.RemoveDoneItems(note);
  if (hotkeys) actions.OpenHotkeyHelpPage();
  if (settings) actions.ShowTodoSettingPage();
}

}  // namespace

bool HasTodoItemContent(const std::u16string& content_json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  for (const ContentElement& element : elements) {
    if (element.kind != ContentElement::Kind::kText || !element.value.empty()) return true;
  }
  return false;
}

bool ReplaceTurnedTodoPicture(ui::RichEdit* edit, const ItemIdInfoType& item,
                              const std::u16string& old_file, int occurrence,
                              const std::u16string& new_file, std::u16string* error) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  error->clear();
  if (!edit) {
    ReplaceTodoItemImage(old_file, occurrence, new_file, item);
    return false;
  }
  const auto session = Runtime::GetInstance().GetSession();
  const std::u16string folder =
      session ? nbase::Utf8ToWide(session->account_image_folder) : std::u16string();
  return ReplaceImageInNoteEditor(edit, old_file, occurrence, new_file, folder, error);
}

bool IsTodoContentChanged(const std::u16string& stored, const std::u16string& edited) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string normal;
  if (!NormalizeContentJson(stored, &normal)) return HasTodoItemContent(edited);
  return !IsSameContentJson(stored, edited);
}

bool FilterTodoContentKey(TodoRowHost& host, ui::RichEdit* edit, const ItemIdInfoType& item,
                          const ui::EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args.Type != ui::kEventKeyDown && args.Type != ui::kEventChar) return true;
  if (!edit || !edit->IsFocused()) return true;
  if (args.Type == ui::kEventKeyDown) return FilterKeyDown(host, edit, item, args.chKey);
  if (IsEditorControlCharacter(args.chKey)) return true;
  TodoItemActions& actions = host.Actions();
  if (!actions.CheckItemEdit(TodoItem(item))) return false;
  // Line feeds do not count against the limit.
  return actions.CheckTextLimit(edit, args.chKey == u'\n' ? 0 : 1);
}

bool IsTodoMaskClick(ui::UiPoint press, ui::UiPoint release) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return release.x >= press.x - 2 && release.x < press.x + 2 && release.y >= press.y - 2 &&
         release.y < press.y + 2;
}

NewTodoRowValues NewTodoRowAfter(int64_t top_at, int64_t sort, bool in_front) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NewTodoRowValues values;
  values.top_at = top_at;
  values.sort = sort;
  if (!in_front && sort < std::numeric_limits<int64_t>::max()) values.sort = sort + 1;
  return values;
}

int RenumberTodoRows(
    ui::MultiSelectTreeNode* group, int from_index, int first_number,
    const std::function<bool(ui::MultiSelectTreeNode* row, int number)>& renumber) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!group || from_index < 0) return 0;
  int number = first_number;
  for (int i = from_index; i < group->GetChildNodeCount(); ++i) {
    if (!renumber(group->GetChildNode(i), number)) break;
    ++number;
  }
  return number - first_number;
}

bool TodoGroupRefill::Keeps(ui::Control* row) const {
  const auto* bind = BindingOf<TodoItemNodeBindData>(row);
  if (!keep_new_ || !bind || !bind->is_new) return false;
  return std::none_of(items_.begin(), items_.end(),
                      [bind](const auto& item) { return IsSameItemId(item.item, bind->item_id); });
}

ui::MultiSelectTreeNode* TodoGroupRefill::Next() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  while (child_ < group_->GetChildNodeCount()) {
    ui::MultiSelectTreeNode* row = group_->GetChildNode(child_++);
    if (!Keeps(row)) return row;
  }
  return nullptr;
}

void TodoGroupRefill::RetireRest(const std::function<void(ui::MultiSelectTreeNode*)>& retire) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int last_kept = -1;
  for (int i = child_; i < group_->GetChildNodeCount(); ++i) {
    if (Keeps(group_->GetChildNode(i))) last_kept = i;
  }
  // The rows before a kept one go, so the kept rows follow the filled ones:
  // a walk over a group's rows ends at its first retired row.
  for (int i = child_; i < group_->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* row = group_->GetChildNode(i);
    if (Keeps(row)) continue;
    if (i < last_kept && group_->RemoveChildNodeAt(static_cast<size_t>(i))) {
      --i;
      --last_kept;
    } else {
      retire(row);
    }
  }
}

void OnDoneTodoItemMenuChoice(TodoRowHost& host, int choice, const TodoItemMenuTarget& target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* row = PrepareSingleItemChoice(host, target, choice == kDoneItemInsertImage);
  if (!row) return;
  const ItemIdInfoExType item = TodoItem(target.item);
  TodoItemActions& actions = host.Actions();
  switch (choice) {
    case kDoneItemCancelDone:
    case kDoneItemCancelAbandon:
      actions.RunDoneItemOperation(item);
      break;
    case kDoneItemCopy:
      CopyRowText(host, row, item);
      break;
    case kDoneItemInsertImage:
      actions.InsertImageIntoItem(row, target.selection);
      break;
    case kDoneItemDelete:
      actions.RemoveItem(item, true);
      break;
    default:
      RunCommonItemChoice(host, target.note, choice == kDoneItemDeleteDoneItems,
                          choice == kDoneItemHotkeys, choice == kDoneItemSettings);
      break;
  }
}

void OnUndoneTodoItemMenuChoice(TodoRowHost& host, int choice, const TodoItemMenuTarget& target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* row = PrepareSingleItemChoice(host, target, choice == kUndoneItemInsertImage);
  if (!row) return;
  const ItemIdInfoExType item = TodoItem(target.item);
  TodoItemActions& actions = host.Actions();
  const AppConstants& c = *gAppConstants;
  switch (choice) {
    case kUndoneItemTop:
      actions.TopItem(item);
      break;
    case kUndoneItemDone:
    case kUndoneItemAbandon:
      actions.CompleteTodoItem(item, choice == kUndoneItemAbandon);
      break;
    case kUndoneItemCopy:
      CopyRowText(host, row, item);
      break;
    case kUndoneItemRepeat:
      actions.EditItemRepeat(item);
      break;
    case kUndoneItemRemind:
      actions.ShowItemRemindSettingForm(item);
      break;
    case kUndoneItemSort:
      actions.ShowItemSortForm();
      break;
    case kUndoneItemDelete:
      actions.RemoveItem(item, true);
      break;
    case kUndoneItemPriorityUi:
      actions.SetItemPriority(item, c.quadrant_ui);
      break;
    case kUndoneItemPriorityNui:
      actions.SetItemPriority(item, c.quadrant_nui);
      break;
    case kUndoneItemPriorityUni:
      actions.SetItemPriority(item, c.quadrant_uni);
      break;
    case kUndoneItemPriorityNuni:
      actions.SetItemPriority(item, c.quadrant_nuni);
      break;
    case kUndoneItemNew:
      host.CreateTodoItem();
      break;
    case kUndoneItemAssign:
      actions.AssignItem(item);
      break;
    case kUndoneItemInsertImage:
      actions.InsertImageIntoItem(row, target.selection);
      break;
    default:
      RunCommonItemChoice(host, target.note, choice == kUndoneItemDeleteDoneItems,
                          choice == kUndoneItemHotkeys, choice == kUndoneItemSettings);
      break;
  }
}

void OnTodoItemsMenuChoice(TodoRowHost& host, int choice, const NoteIdInfoExType& note,
                           const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!host.IsShowingTodoNote(note)) return;
  host.CloseOpenItemMenu();
  host.FocusTodoList();
  if (choice == kTodoItemsTop) host.Actions().TopItems(TodoItems(items));
  if (choice == kTodoItemsDelete) host.Actions().RemoveItems(TodoItems(items), true);
}

void OnTodoItemsMoveChoice(TodoRowHost& host, const NoteIdInfoExType& note,
                           const NoteIdInfoExType& target,
                           const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (host.IsShowingTodoNote(note)) host.FocusTodoList();
  host.Actions().MoveItems(target, items);
}

void OnTodoNoteBlankMenuChoice(TodoRowHost& host, int choice, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!host.IsShowingTodoNote(note)) return;
  TodoItemActions& actions = host.Actions();
  switch (choice) {
    case kTodoBlankNew:
      host.CreateTodoItem();
      break;
    case kTodoBlankSort:
      actions.ShowItemSortForm();
      break;
    default:
      RunCommonItemChoice(host, note, choice == kTodoBlankDeleteDoneItems,
                          choice == kTodoBlankHotkeys, choice == kTodoBlankSettings);
      break;
  }
}

// The business base's operations.

bool BusinessTodoItemActions::CheckItemEdit(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  MakeItemOperation(&request, kChangeItem, item);
  return GetWindowLimitChecks().CheckTodoItemOperation(request, business_->MakeMessageContext());
}

bool BusinessTodoItemActions::CheckItemCreate(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  MakeItemOperationForNote(&request, note);
  return GetWindowLimitChecks().CheckTodoItemOperation(request, business_->MakeMessageContext());
}

bool BusinessTodoItemActions::CheckTextLimit(ui::RichEdit* edit, uint32_t added) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LimitData::CheckItemTextLimit(edit, gAppConstants->note_type_todo, added,
                                       ToLimitMessageContext(business_->MakeMessageContext()));
}

void BusinessTodoItemActions::TopItem(const ItemIdInfoExType& item) { business_->TopItem(item); }
void BusinessTodoItemActions::TopItems(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->TopItems(items);
}
void BusinessTodoItemActions::CompleteTodoItem(const ItemIdInfoExType& item, bool abandon) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->DoTodoItem(item, abandon);
}
void BusinessTodoItemActions::RunDoneItemOperation(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->UndoItemCompletion(item);
}
void BusinessTodoItemActions::CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->CopyItemText(edit, item);
}
void BusinessTodoItemActions::InsertImageIntoItem(ui::Control* row, const CHARRANGE& range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->InsertImagesIntoTodoItem(row, range);
}
void BusinessTodoItemActions::EditItemRepeat(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->ShowTodoItemRepeatForm(item);
}
void BusinessTodoItemActions::ShowItemRemindSettingForm(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->ShowItemRemindSettings(item);
}
void BusinessTodoItemActions::ShowItemSortForm() { business_->ShowItemSortForm(); }
void BusinessTodoItemActions::RemoveItem(const ItemIdInfoExType& item, bool ask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->RemoveItem(item, ask);
}
void BusinessTodoItemActions::RemoveItems(const std::vector<ItemIdInfoExType>& items, bool ask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->RemoveItems(items, ask);
}
void BusinessTodoItemActions::RemoveDoneItems(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->RemoveDoneItems(note);
}
void BusinessTodoItemActions::SetItemPriority(const ItemIdInfoExType& item,
                                              const std::u16string& priority) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->SetItemPriority(item, priority);
}

void BusinessTodoItemActions::AssignItem(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->ShowAssignUsersMenu(item);
}

void BusinessTodoItemActions::MoveItems(const NoteIdInfoExType& target,
                                        const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (items.empty()) return;
  // The picker greys a target it refuses but still reports it.
  ItemOperationInfoType into;
  MakeItemOperationForItems(&into, TodoItems(items), target);
  if (!GetWindowLimitChecks().CheckTodoItemOperation(into, business_->MakeMessageContext())) {
    return;
  }
  for (const ItemIdInfoType& item : items) {
    ItemOperationInfoType request;
    MakeItemOperation(&request, kChangeItem, TodoItem(item));
    if (!GetWindowLimitChecks().CheckTodoItemOperation(request, business_->MakeMessageContext())) {
      return;
    }
  }
  ResultCallback done =
      business_->ToWeakCallback([business = business_](bool ok, const std::u16string& message) {
        if (!ok) business->ShowTip(message);
      });
  if (IsTodoInboxNote(target)) {
    MoveTodoItemsToInbox(
        done, items, target.virtual_note.is_team ? target.virtual_note.team_id : std::u16string());
  } else if (!target.is_virtual) {
    MoveTodoItemsToNote(done, items, target.note);
  }
}

void BusinessTodoItemActions::OpenHotkeyHelpPage() { AppFormBaseBusinessBase::OpenHelpPage(); }
void BusinessTodoItemActions::ShowTodoSettingPage() { business_->ShowTodoSetting(); }
void BusinessTodoItemActions::PasteItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->PasteItem(edit, item);
}
void BusinessTodoItemActions::CopyItemContent(ui::RichEdit* edit) { business_->CopyItem(edit); }
void BusinessTodoItemActions::CutItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->CutItem(edit, item);
}
void BusinessTodoItemActions::SelectAllItemContent(ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->SelectAllItem(edit);
}
void BusinessTodoItemActions::UndoItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->UndoItem(edit, item);
}
void BusinessTodoItemActions::RedoItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  business_->RedoItem(edit, item);
}

}  // namespace zettrapad
