// The menus of a to-do list: an open item (top, done, abandon, copy, repeat,
// remind, sort, delete, the four priorities, new, move, assign, picture,
// delete done items, help, settings), a done or abandoned item (reopen,
// move, copy, picture, delete, delete done items, help, settings), several
// items (top, delete, move) and the free area (new, sort, delete done items,
// help, settings). The variants of the virtual lists (today, expired, next
// seven days, assigned to me, done, and the inbox for several items and the
// free area) offer less; the inbox's single items take the real menus.
//
// What the user may not do shows as the greyed twin, which posts the same
// value: the opener's operation then says why. The item menus leave the
// focus where it is; the free-area, draft and range menus take it.
//
// Thread: UI thread. The kit owns the menus and deletes them after they close.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/backend/win_types.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/module/data/note_data/move_targets.h"

namespace zettrapad {

inline constexpr char16_t kUndoneTodoItemMenuTitle[] = u"STRID_TODO_UNDONE_ITEM_EDIT_MENU";
inline constexpr char16_t kDoneTodoItemMenuTitle[] = u"STRID_TODO_DONE_ITEM_EDIT_MENU";
inline constexpr char16_t kTodoItemsMenuTitle[] = u"STRID_TODO_ITEMS_EDIT_MENU";

// What every to-do item menu is opened with.
struct TodoItemMenuArgs {
  int scale = 100;
  ui::UiPoint point;
  // The list or note the items show in.
  NoteIdInfoExType note;
  MoveTargetNotesInfo targets;
  HWND owner = nullptr;
  std::function<void(int)> on_choice;
  std::function<void(const NoteIdInfoExType&)> on_move;
  ui::CMenuWnd::MenuCallback on_shown;
  ui::CMenuWnd::MenuCallback on_closed;
};

// Each answers the menu, or nullptr when its window could not be made.
ui::CMenuWnd* ShowUndoneTodoItemMenu(const TodoItemData::ItemCommonExData& item,
                                     TodoItemMenuArgs args);
ui::CMenuWnd* ShowVirtualListUndoneTodoItemMenu(const TodoItemData::ItemCommonExData& item,
                                                TodoItemMenuArgs args);
ui::CMenuWnd* ShowDoneTodoItemMenu(const TodoItemData::ItemCommonExData& item,
                                   TodoItemMenuArgs args);
ui::CMenuWnd* ShowVirtualListDoneTodoItemMenu(const TodoItemData::ItemCommonExData& item,
                                              TodoItemMenuArgs args);
ui::CMenuWnd* ShowTodoItemsMenu(const std::vector<ItemIdInfoType>& items, TodoItemMenuArgs args);
ui::CMenuWnd* ShowVirtualListTodoItemsMenu(const std::vector<ItemIdInfoType>& items,
                                           TodoItemMenuArgs args);
// |args|' targets, owner and on_move are not used.
ui::CMenuWnd* ShowTodoNoteBlankMenu(const TodoItemMenuArgs& args);
ui::CMenuWnd* ShowVirtualListTodoNoteBlankMenu(const TodoItemMenuArgs& args);

// The targets an item of a real note or the inbox may move to; false when
// its note or the targets do not read.
bool LoadTodoItemMoveTargets(const ItemIdInfoType& item, MoveTargetNotesInfo* targets);

}  // namespace zettrapad
