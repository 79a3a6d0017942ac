#include "src/gui/menu/todo_item_menus.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/todo_row_behaviours.h"
#include "src/gui/menu/item_menu_entries.h"
#include "src/gui/menu/item_move_picker.h"
#include "src/module/data/limit_data/item_checks.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {
namespace {

constexpr char16_t kTodoArea[] = u"todo_note/todo_item/";
constexpr char16_t kUndoneLayout[] = u"menu/todo_note/vqx_todo_undone_item_menu.xml";
constexpr char16_t kVirtualUndoneLayout[] =
    u"menu/todo_note/vqx_virtual_todo_note_undone_item_menu.xml";
constexpr char16_t kDoneLayout[] = u"menu/todo_note/vqx_todo_done_item_menu.xml";
constexpr char16_t kVirtualDoneLayout[] =
    u"menu/todo_note/vqx_virtual_todo_note_done_item_menu.xml";
constexpr char16_t kItemsLayout[] = u"menu/todo_note/vqx_todo_items_menu.xml";
constexpr char16_t kVirtualItemsLayout[] = u"menu/todo_note/vqx_virtual_todo_note_items_menu.xml";
constexpr char16_t kBlankLayout[] = u"menu/todo_note/vqx_todo_note_space_menu.xml";
constexpr char16_t kVirtualBlankLayout[] = u"menu/todo_note/vqx_virtual_todo_note_space_menu.xml";

// An item menu made and opened from |layout| with |title|; nullptr when the
// window could not be made.
ItemMultiMenuEx* OpenItemMenu(const std::vector<ItemIdInfoExType>& items, TodoItemMenuArgs& args,
                              const char16_t* layout, const char16_t* title) {
  auto* menu = new ItemMultiMenuEx(items, std::move(args.targets), std::move(args.on_move),
                                   std::move(args.on_shown), std::move(args.on_closed), args.owner);
  if (!OpenMenuWindow(menu, layout, args.point, true)) return nullptr;
  menu->SetText(title);
  return menu;
}

// The verdicts on one item just read.
class ItemVerdicts {
 public:
  explicit ItemVerdicts(const TodoItemData::ItemCommonExData& item)
      : item_(item), ref_{gAppConstants->note_type_todo, item.item} {}
  const ItemIdInfoExType& ref() const { return ref_; }
  EntryState Check(int kind) const {
    ItemOperationInfoType request;
    MakeItemOperation(&request, kind, ref_);
    return StateOf(LimitData::CanDoTodoItemOperation(request, item_));
  }
  EntryState Complete(bool abandon) const {
    ItemOperationInfoType request;
    MakeItemOperationWithDate(&request, ref_, abandon, true, GetTodayDate());
    return StateOf(LimitData::CanDoTodoItemOperation(request, item_));
  }
  // Assigning is for team items only.
  EntryState Assign() const {
    return item_.item.is_team ? Check(kItemOprAssignItem) : EntryState::kHidden;
  }

 private:
  const TodoItemData::ItemCommonExData& item_;
  ItemIdInfoExType ref_;
};

EntryState NoteCheck(int kind, const NoteIdInfoExType& note) {
  return StateOf(CanDoOnNote(kind, note));
}
// The virtual lists offer sorting and clearing only in the inbox.
EntryState InboxOnly(int kind, const NoteIdInfoExType& note) {
  return IsTodoInboxNote(note) ? NoteCheck(kind, note) : EntryState::kHidden;
}

bool IsAbandoned(const TodoItemData::ItemCommonExData& item) {
  return item.closed == gAppConstants->setting_on;
}

std::vector<ItemIdInfoExType> TodoRefs(const std::vector<ItemIdInfoType>& items) {
  std::vector<ItemIdInfoExType> refs;
  for (const ItemIdInfoType& item : items) refs.push_back({gAppConstants->note_type_todo, item});
  return refs;
}

EntryState AllMay(int kind, const std::vector<ItemIdInfoExType>& refs) {
  std::vector<ItemOperationInfoType> requests(refs.size());
  for (size_t i = 0; i < refs.size(); ++i) MakeItemOperation(&requests[i], kind, refs[i]);
  return StateOf(LimitData::CanDoItemOperations(requests));
}

ui::CMenuWnd* ShowItemsMenu(const std::vector<ItemIdInfoType>& items, TodoItemMenuArgs args,
                            bool with_top) {
  const std::vector<ItemIdInfoExType> refs = TodoRefs(items);
  const char16_t* layout = with_top ? kItemsLayout : kVirtualItemsLayout;
  ItemMultiMenuEx* menu = OpenItemMenu(refs, args, layout, kTodoItemsMenuTitle);
  if (!menu) return nullptr;
  ItemMenuEntries entries(menu, layout, kTodoArea, args.scale, menu, std::move(args.on_choice));
  if (with_top)
    entries.Pair(u"me_top", IconStem(u"top"), AllMay(kItemOprSortItems, refs), kTodoItemsTop);
  entries.Pair(u"me_delete", IconStem(u"delete"), AllMay(kItemOprDeleteItems, refs),
               kTodoItemsDelete);
  entries.Move();
  menu->Show();
  return menu;
}

ui::CMenuWnd* OpenBlankMenu(const TodoItemMenuArgs& args, const char16_t* layout) {
  auto* menu = new ui::CMenuWnd(args.on_shown, args.on_closed, nullptr);
  return OpenMenuWindow(menu, layout, args.point) ? menu : nullptr;
}

// The menu of an open item; |full| for a real note or the inbox, else a
// virtual list's: no top, new, picture or help, sorting and clearing only in
// the inbox, icons by name rather than by prefix.
ui::CMenuWnd* ShowUndoneItemMenu(const TodoItemData::ItemCommonExData& item, TodoItemMenuArgs args,
                                 bool full) {
  const ItemVerdicts can(item);
  const char16_t* layout = full ? kUndoneLayout : kVirtualUndoneLayout;
  ItemMultiMenuEx* menu = OpenItemMenu({can.ref()}, args, layout, kUndoneTodoItemMenuTitle);
  if (!menu) return nullptr;
  ItemMenuEntries entries(menu, layout, kTodoArea, args.scale, menu, std::move(args.on_choice));
  const auto icons = [full](const char16_t* prefix, const char16_t* stem) {
    return full ? IconPrefix(prefix) : IconStem(stem);
  };
  const EntryState edit = can.Check(kItemOprEditItem);
  if (full)
    entries.Pair(u"me_top", IconPrefix(u"btn_top_"), can.Check(kItemOprSortItems), kUndoneItemTop);
  entries.Pair(u"me_done", icons(u"btn_done_", u"done"), can.Complete(false), kUndoneItemDone);
  entries.Pair(u"me_abandon", icons(u"btn_abandon_", u"abandon"), can.Complete(true),
               kUndoneItemAbandon);
  entries.Pair(u"me_copy", icons(u"btn_copy_", u"copy"), can.Check(kItemOprCopyItemText),
               kUndoneItemCopy);
  entries.Pair(u"me_repeat", icons(u"btn_repeat_", u"repeat"), edit, kUndoneItemRepeat);
  entries.Pair(u"me_remind", icons(u"btn_remind_", u"remind"), edit, kUndoneItemRemind);
  const bool sorts = full || IsTodoInboxNote(args.note);
  entries.Pair(u"me_sort", icons(u"btn_sort_", u"sort"),
               sorts ? can.Check(kItemOprSortItems) : EntryState::kHidden, kUndoneItemSort);
  entries.Pair(u"me_delete", icons(u"btn_delete_", u"delete"), can.Check(kItemOprDeleteItems),
               kUndoneItemDelete);
  entries.Priorities(item.priority, kUndoneItemPriorityUi);
  if (full) {
    entries.Pair(u"me_new", {u"new", false, true, false}, StateOf(CanAddItemTo(args.note)),
                 kUndoneItemNew);
  }
  entries.Move();
  entries.Pair(u"me_assign", IconStem(u"assign"), can.Assign(), kUndoneItemAssign);
  if (full)
    entries.Pair(u"me_insert_image", IconStem(u"insert_image", true), edit, kUndoneItemInsertImage);
  entries.Pair(u"me_delete_done_items", IconStem(u"delete_done_items"),
               full ? NoteCheck(kNoteOprClearDoneItems, args.note)
                    : InboxOnly(kNoteOprClearDoneItems, args.note),
               kUndoneItemDeleteDoneItems);
  if (full) entries.Single(u"me_about_hotkey", u"about_hotkey", true, true, kUndoneItemHotkeys);
  entries.Single(u"me_setting", u"setting", false, true, kUndoneItemSettings);
  menu->Show();
  return menu;
}

// The menu of a done or abandoned item; |full| as above: a virtual list's
// has no picture or help, and clears only in the inbox.
ui::CMenuWnd* ShowDoneItemMenu(const TodoItemData::ItemCommonExData& item, TodoItemMenuArgs args,
                               bool full) {
  const ItemVerdicts can(item);
  const bool abandoned = IsAbandoned(item);
  const char16_t* layout = full ? kDoneLayout : kVirtualDoneLayout;
  ItemMultiMenuEx* menu = OpenItemMenu({can.ref()}, args, layout, kDoneTodoItemMenuTitle);
  if (!menu) return nullptr;
  ItemMenuEntries entries(menu, layout, kTodoArea, args.scale, menu, std::move(args.on_choice));
  const EntryState reopen = can.Check(kItemOprUndoCompleteItem);
  entries.Pair(u"me_cancel_done", IconStem(u"cancel_done"),
               abandoned ? EntryState::kHidden : reopen, kDoneItemCancelDone);
  entries.Pair(u"me_cancel_abandon", IconStem(u"cancel_abandon"),
               abandoned ? reopen : EntryState::kHidden, kDoneItemCancelAbandon);
  entries.Move();
  entries.Pair(u"me_copy", IconStem(u"copy"), can.Check(kItemOprCopyItemText), kDoneItemCopy);
  if (full) {
    entries.Pair(u"me_insert_image", IconStem(u"insert_image", true), can.Check(kItemOprEditItem),
                 kDoneItemInsertImage);
  }
  entries.Pair(u"me_delete", IconStem(u"delete"), can.Check(kItemOprDeleteItems), kDoneItemDelete);
  entries.Pair(u"me_delete_done_items", IconStem(u"delete_done_items"),
               full ? NoteCheck(kNoteOprClearDoneItems, args.note)
                    : InboxOnly(kNoteOprClearDoneItems, args.note),
               kDoneItemDeleteDoneItems);
  if (full) entries.Single(u"me_about_hotkey", u"about_hotkey", true, true, kDoneItemHotkeys);
  entries.Single(u"me_setting", u"setting", false, true, kDoneItemSettings);
  menu->Show();
  return menu;
}

}  // namespace

ui::CMenuWnd* ShowUndoneTodoItemMenu(const TodoItemData::ItemCommonExData& item,
                                     TodoItemMenuArgs args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowUndoneItemMenu(item, std::move(args), true);
}

ui::CMenuWnd* ShowVirtualListUndoneTodoItemMenu(const TodoItemData::ItemCommonExData& item,
                                                TodoItemMenuArgs args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowUndoneItemMenu(item, std::move(args), false);
}

ui::CMenuWnd* ShowDoneTodoItemMenu(const TodoItemData::ItemCommonExData& item,
                                   TodoItemMenuArgs args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowDoneItemMenu(item, std::move(args), true);
}

ui::CMenuWnd* ShowVirtualListDoneTodoItemMenu(const TodoItemData::ItemCommonExData& item,
                                              TodoItemMenuArgs args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowDoneItemMenu(item, std::move(args), false);
}

ui::CMenuWnd* ShowTodoItemsMenu(const std::vector<ItemIdInfoType>& items, TodoItemMenuArgs args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowItemsMenu(items, std::move(args), true);
}

ui::CMenuWnd* ShowVirtualListTodoItemsMenu(const std::vector<ItemIdInfoType>& items,
                                           TodoItemMenuArgs args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowItemsMenu(items, std::move(args), false);
}

ui::CMenuWnd* ShowTodoNoteBlankMenu(const TodoItemMenuArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd* menu = OpenBlankMenu(args, kBlankLayout);
  if (!menu) return nullptr;
  ItemMenuEntries entries(menu, kBlankLayout, kTodoArea, args.scale, nullptr, args.on_choice);
  entries.Pair(u"me_new", IconStem(u"new", true), StateOf(CanAddItemTo(args.note)), kTodoBlankNew);
  entries.Pair(u"me_sort", IconStem(u"sort"), NoteCheck(kNoteOprSortItems, args.note),
               kTodoBlankSort);
  entries.Pair(u"me_delete_done_items", IconStem(u"delete_done_items"),
               NoteCheck(kNoteOprClearDoneItems, args.note), kTodoBlankDeleteDoneItems);
  entries.Single(u"me_about_hotkey", u"about_hotkey", true, true, kTodoBlankHotkeys);
  entries.Single(u"me_setting", u"setting", false, true, kTodoBlankSettings);
  menu->Show();
  return menu;
}

ui::CMenuWnd* ShowVirtualListTodoNoteBlankMenu(const TodoItemMenuArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd* menu = OpenBlankMenu(args, kVirtualBlankLayout);
  if (!menu) return nullptr;
  ItemMenuEntries entries(menu, kVirtualBlankLayout, kTodoArea, args.scale, nullptr,
                          args.on_choice);
  entries.Pair(u"me_sort", IconStem(u"sort"), InboxOnly(kNoteOprSortItems, args.note),
               kTodoBlankSort);
  entries.Pair(u"me_delete_done_items", IconStem(u"delete_done_items"),
               InboxOnly(kNoteOprClearDoneItems, args.note), kTodoBlankDeleteDoneItems);
  entries.Single(u"me_setting", u"setting", false, true, kTodoBlankSettings);
  menu->Show();
  return menu;
}

bool LoadTodoItemMoveTargets(const ItemIdInfoType& item, MoveTargetNotesInfo* targets) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType owner;
  MoveTargetNotesInfo read;
  if (!GetTodoItemNoteIdEx(item, &owner) ||
      !GetMoveTargetNotes(gAppConstants->note_type_todo, &read)) {
    return false;
  }
  *targets = std::move(read);
  return true;
}

}  // namespace zettrapad
