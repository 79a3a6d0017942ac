/*
 * Builds the popup menus for a remind note's list and for its free area. Each opener creates a
 * window, loads a layout into it, binds named rows through ItemMenuEntries and then shows it.
 * Binding starts only once OpenMenuWindow has succeeded, and Show comes last, so the rows have
 * their icons and states before the user sees them. The item menus are ItemMultiMenuEx windows
 * that take the move targets and give back a closer, while the free-area menu is a plain kit menu
 * without one.
 */
#include "src/gui/menu/remind_note_menus.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/menu/item_menu_entries.h"
#include "src/gui/menu/item_move_picker.h"
#include "src/module/data/limit_data/item_checks.h"

namespace zettrapad {
namespace {

constexpr char16_t kRemindArea[] = u"main/remind_note/remind_item/";

// Puts the same kind on every item. Order and duplicates are kept, and an empty list gives an
// empty result.
std::vector<ItemIdInfoExType> ExItemsOf(const std::u16string& kind,
                                        const std::vector<ItemIdInfoType>& items) {
  std::vector<ItemIdInfoExType> out;
  for (const ItemIdInfoType& item : items) out.push_back({kind, item});
  return out;
}

}  // namespace

// One kind covers the whole selection, so the items passed in must all come from notes of that
// kind.
MenuCloser ShowKindItemsMenu(const std::u16string& layout, const std::u16string& area,
                             const std::u16string& kind, int scale, ui::UiPoint point,
                             const std::vector<ItemIdInfoType>& items,
                             const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
                             ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Kept as a local because it is read twice: the menu takes it for moving, and the loop below
  // turns it into delete checks.
  const std::vector<ItemIdInfoExType> ex = ExItemsOf(kind, items);
  auto* menu = new ItemMultiMenuEx(ex, targets, std::move(on_move), std::move(on_shown),
                                   std::move(on_closed));
  if (!OpenMenuWindow(menu, layout, point, true)) return nullptr;
  // The selection is judged as a whole: three items give three records but a single answer, which
  // sets the state of the one delete row.
  std::vector<ItemOperationInfoType> deletes;
  for (const ItemIdInfoExType& item : ex) {
    // The record is added first and filled in place. The pointer is good for this call only, since
    // the next emplace_back may move the vector's elements.
    deletes.emplace_back();
    MakeItemOperation(&deletes.back(), kItemOprDeleteItems, item);
  }
  // The menu is passed twice, as the window holding the rows and as the ItemMultiMenuEx. The
  // free-area menu, which has no move row, passes null for the second.
  ItemMenuEntries entries(menu, layout, area, scale, menu, std::move(on_choice));
  entries.Pair(u"me_delete", IconStem(u"delete", true),
               StateOf(LimitData::CanDoItemOperations(deletes)), kItemsDelete);
  entries.Move();
  menu->Show();
  return ItemMenuCloser(menu);
}

MenuCloser ShowRemindItemMenu(int scale, ui::UiPoint point,
                              const RemindItemData::ItemCommonData& item,
                              const NoteIdInfoType& note, const MoveTargetNotesInfo& targets,
                              ItemMenuChoice on_choice, ItemMoveChoice on_move, MenuHook on_shown,
                              MenuHook on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ItemIdInfoExType ex{gAppConstants->note_type_remind, item.item};
  auto* menu = new ItemMultiMenuEx({ex}, targets, std::move(on_move), std::move(on_shown),
                                   std::move(on_closed));
  if (!OpenMenuWindow(menu, kRemindItemMenuLayout, point, true)) return nullptr;
  ItemMenuEntries entries(menu, kRemindItemMenuLayout, kRemindArea, scale, menu,
                          std::move(on_choice));
  entries.Pair(u"me_edit", IconStem(u"edit"), StateOf(CanDoOnItem(kItemOprEditItem, ex)),
               kRemindItemEdit);
  // Top and sort both change the order of items, so one sort check decides the state of both rows.
  const EntryState arrange = StateOf(CanDoOnItem(kItemOprSortItems, ex));
  entries.Pair(u"me_top", IconStem(u"top"), arrange, kRemindItemTop);
  entries.Move();
  entries.Pair(u"me_sort", IconStem(u"sort"), arrange, kRemindItemSort);
  entries.Pair(u"me_copy", IconStem(u"copy"), StateOf(CanDoOnItem(kItemOprCopyItemText, ex)),
               kRemindItemCopy);
  entries.Pair(u"me_delete", IconStem(u"delete", true),
               StateOf(CanDoOnItem(kItemOprDeleteItems, ex)), kRemindItemDelete);
  // This row asks about the note rather than the item, so it can be live while edit or delete on
  // the clicked item is greyed.
  entries.Pair(u"me_new", IconStem(u"new"), StateOf(CanAddItemTo(RealNoteOf(note))),
               kRemindItemNew);
  menu->Show();
  return ItemMenuCloser(menu);
}

MenuCloser ShowRemindItemsMenu(int scale, ui::UiPoint point,
                               const std::vector<ItemIdInfoType>& items,
                               const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
                               ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Only the layout, area and kind are fixed here; checks and row binding are shared with the
  // other kinds of note.
  return ShowKindItemsMenu(kRemindItemsMenuLayout, kRemindArea, gAppConstants->note_type_remind,
                           scale, point, items, targets, std::move(on_choice), std::move(on_move),
                           std::move(on_shown), std::move(on_closed));
}

void ShowRemindNoteBlankMenu(int scale, ui::UiPoint point, const NoteIdInfoType& note,
                             ItemMenuChoice on_choice, MenuHook on_shown, MenuHook on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, kRemindNoteBlankMenuLayout, point)) return;
  // Resolved once, so that both rows are judged against the same note.
  const NoteIdInfoExType real = RealNoteOf(note);
  ItemMenuEntries entries(menu, kRemindNoteBlankMenuLayout, kRemindArea, scale, nullptr,
                          std::move(on_choice));
  entries.Pair(u"me_new", IconStem(u"new"), StateOf(CanAddItemTo(real)), kRemindBlankNew);
  entries.Pair(u"me_sort", IconStem(u"sort"), StateOf(CanDoOnNote(kNoteOprSortItems, real)),
               kRemindBlankSort);
  menu->Show();
}

}  // namespace zettrapad
