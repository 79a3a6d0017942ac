#include "src/gui/menu/timeaxis_note_menus.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/menu/item_menu_entries.h"
#include "src/gui/menu/item_move_picker.h"
#include "src/gui/menu/remind_note_menus.h"

namespace zettrapad {
namespace {

constexpr char16_t kTimeAxisArea[] = u"main/timeaxis_note/timeaxis_item/";

}  // namespace

MenuCloser ShowTimeAxisItemMenu(int scale, ui::UiPoint point,
                                const TimeAxisItemData::ItemCommonData& item,
                                const NoteIdInfoType& note, bool reversed,
                                const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
                                ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ItemIdInfoExType ex{gAppConstants->note_type_timeaxis, item.item};
  auto* menu = new ItemMultiMenuEx({ex}, targets, std::move(on_move), std::move(on_shown),
                                   std::move(on_closed));
  if (!OpenMenuWindow(menu, kTimeAxisItemMenuLayout, point, true)) return nullptr;
  ItemMenuEntries entries(menu, kTimeAxisItemMenuLayout, kTimeAxisArea, scale, menu,
                          std::move(on_choice));
  entries.Priorities(item.priority, kTimeAxisItemPriorityUi);
  const EntryState edit = StateOf(CanDoOnItem(kItemOprEditItem, ex));
  entries.Pair(u"me_edit", IconStem(u"edit"), edit, kTimeAxisItemEdit);
  entries.Move();
  entries.Pair(u"me_copy", IconStem(u"copy"), StateOf(CanDoOnItem(kItemOprCopyItemText, ex)),
               kTimeAxisItemCopy);
  entries.Pair(u"me_delete", IconStem(u"delete", true),
               StateOf(CanDoOnItem(kItemOprDeleteItems, ex)), kTimeAxisItemDelete);
  entries.Pair(u"me_remind", IconStem(u"remind"), edit, kTimeAxisItemRemind);
  entries.Single(u"me_sequential_order", u"sequential_order", false, reversed,
                 kTimeAxisItemSequential);
  entries.Single(u"me_reversed_order", u"reversed_order", false, !reversed, kTimeAxisItemReversed);
  entries.Pair(u"me_new", IconStem(u"new"), StateOf(CanAddItemTo(RealNoteOf(note))),
               kTimeAxisItemNew);
  menu->Show();
  return ItemMenuCloser(menu);
}

MenuCloser ShowTimeAxisItemsMenu(int scale, ui::UiPoint point,
                                 const std::vector<ItemIdInfoType>& items,
                                 const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
                                 ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowKindItemsMenu(kTimeAxisItemsMenuLayout, kTimeAxisArea,
                           gAppConstants->note_type_timeaxis, scale, point, items, targets,
                           std::move(on_choice), std::move(on_move), std::move(on_shown),
                           std::move(on_closed));
}

void ShowTimeAxisNoteBlankMenu(int scale, ui::UiPoint point, const NoteIdInfoType& note,
                               bool reversed, ItemMenuChoice on_choice, MenuHook on_shown,
                               MenuHook on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, kTimeAxisNoteBlankMenuLayout, point)) return;
  ItemMenuEntries entries(menu, kTimeAxisNoteBlankMenuLayout, kTimeAxisArea, scale, nullptr,
                          std::move(on_choice));
  entries.Pair(u"me_new", IconStem(u"new"), StateOf(CanAddItemTo(RealNoteOf(note))),
               kTimeAxisBlankNew);
  entries.Single(u"me_sequential_order", u"sequential_order", false, reversed,
                 kTimeAxisBlankSequential);
  entries.Single(u"me_reversed_order", u"reversed_order", false, !reversed, kTimeAxisBlankReversed);
  menu->Show();
}

}  // namespace zettrapad
