/*
 * Supplies the item menus of the panels and the to-do lists through two registries.
 * FillItemMenuOpeners installs the panel menus, then the done-list date menu and the window
 * openers. Most entries are adapters that reorder arguments and move the callbacks on.
 * OpenTodoItemMenu does more: it turns a request into menu arguments, reads the move targets and
 * item data that the kind needs, and tells the caller whether the menu was shown, lacked data or
 * did not open.
 */
#include "src/app/openers/item_menu_openers.h"

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_panel_menus.h"
#include "src/gui/main/main_form.h"
#include "src/gui/menu/done_todo_date_menu.h"
#include "src/gui/menu/item_menu_entries.h"
#include "src/gui/menu/quadrant_priority_menu.h"
#include "src/gui/menu/remind_note_menus.h"
#include "src/gui/menu/timeaxis_note_menus.h"
#include "src/gui/menu/todo_item_menus.h"
#include "src/gui/note/note_item_menus.h"
#include "src/module/data/note_data/move_targets.h"
#include "src/module/data/todo_item_data/todo_item_data.h"

namespace zettrapad {
namespace {

// The menu needs the note's sort direction, which its caller does not pass, so it is read here
// first. When that read fails, the null closer tells the caller that no menu opened, and neither
// on_shown nor on_closed is called from here.
MenuCloser OpenTimeAxisItemMenu(ui::UiPoint point, int scale,
                                const TimeAxisItemData::ItemCommonData& item,
                                const NoteIdInfoType& note, const MoveTargetNotesInfo& targets,
                                ItemMenuChoice on_choice, ItemMoveChoice on_move, MenuHook on_shown,
                                MenuHook on_closed) {
  bool reversed = false;
  if (!IsTimeAxisNoteReversed(note, &reversed)) {
    ZLOG_APP(u"时间轴便签的排序读取失败");
    return nullptr;
  }
  return ShowTimeAxisItemMenu(scale, point, item, note, reversed, targets, std::move(on_choice),
                              std::move(on_move), std::move(on_shown), std::move(on_closed));
}

// The main window's move of remind and time-axis items, after the move
// check; a refusal shows the check's text.
void MoveMainFormItems(const NoteIdInfoExType& target, const std::vector<ItemIdInfoExType>& items) {
  AppFormAllBusinessBase* form = FindMainForm();
  // Without a main window, or with a virtual note as the target, the move is dropped silently.
  if (!form || target.is_virtual) return;
  BusinessItemMenuActions(form).MoveItems(items, target.note);
}

void FillItemPanelMenus() {
  // Starts from the set now registered and writes the whole set back at the end, so entries not
  // assigned here keep their earlier values.
  ItemPanelMenus menus = GetItemPanelMenus();
  menus.ShowRemindItemPopupMenu =
      [](ui::UiPoint point, int scale, const RemindItemData::ItemCommonData& item,
         const NoteIdInfoType& note, const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
         ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed) {
        return ShowRemindItemMenu(scale, point, item, note, targets, std::move(on_choice),
                                  std::move(on_move), std::move(on_shown), std::move(on_closed));
      };
  menus.ShowTimeAxisItemPopupMenu = OpenTimeAxisItemMenu;
  menus.ShowRemindItemsPopupMenu =
      [](ui::UiPoint point, int scale, const std::vector<ItemIdInfoType>& items,
         const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice, ItemMoveChoice on_move,
         MenuHook on_shown, MenuHook on_closed) {
        return ShowRemindItemsMenu(scale, point, items, targets, std::move(on_choice),
                                   std::move(on_move), std::move(on_shown), std::move(on_closed));
      };
  menus.ShowTimeAxisItemsPopupMenu =
      [](ui::UiPoint point, int scale, const std::vector<ItemIdInfoType>& items,
         const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice, ItemMoveChoice on_move,
         MenuHook on_shown, MenuHook on_closed) {
        return ShowTimeAxisItemsMenu(scale, point, items, targets, std::move(on_choice),
                                     std::move(on_move), std::move(on_shown), std::move(on_closed));
      };
  // Sorting is the rights check's to offer, whatever the item count.
  menus.ShowRemindNoteBlankMenu = [](ui::UiPoint point, int scale, const NoteIdInfoType& note, bool,
                                     ItemMenuChoice on_choice, MenuHook on_shown,
                                     MenuHook on_closed) {
    ShowRemindNoteBlankMenu(scale, point, note, std::move(on_choice), std::move(on_shown),
                            std::move(on_closed));
  };
  menus.ShowTimeAxisNoteBlankMenu = [](ui::UiPoint point, int scale, const NoteIdInfoType& note,
                                       bool reversed, ItemMenuChoice on_choice, MenuHook on_shown,
                                       MenuHook on_closed) {
    ShowTimeAxisNoteBlankMenu(scale, point, note, reversed, std::move(on_choice),
                              std::move(on_shown), std::move(on_closed));
  };
  // The scale is ignored, and this entry has no shown or closed hooks to pass on, hence the two
  // nulls.
  menus.ShowDoneTodoDateOperationMenu = [](ui::UiPoint point, int,
                                           std::function<void(int64_t, int64_t)> on_range) {
    ShowDoneTodoNoteDateOperationMenu(point, std::move(on_range), nullptr, nullptr);
  };
  menus.MoveItems = MoveMainFormItems;
  SetItemPanelMenus(std::move(menus));
}

// Copies what every kind of menu shares. The request is const, so its callbacks are copied rather
// than moved. The move targets are not set here; OpenTodoItemMenu fills them for the kinds that
// offer a move.
TodoItemMenuArgs ArgsOf(const TodoItemMenuRequest& request) {
  TodoItemMenuArgs args;
  args.scale = request.scale;
  args.point = request.point;
  args.note = request.note;
  args.owner = request.owner;
  args.on_choice = request.on_choice;
  args.on_move = request.on_move;
  args.on_shown = request.on_shown;
  args.on_closed = request.on_closed;
  return args;
}

}  // namespace

TodoItemMenuResult OpenTodoItemMenu(const TodoItemMenuRequest& request,
                                    std::function<void()>* closer) {
  using Kind = TodoItemMenuRequest::Kind;
  // Each branch below either returns early with a reason or sets menu, which is checked once after
  // them.
  TodoItemMenuArgs args = ArgsOf(request);
  ui::CMenuWnd* menu = nullptr;
  if (request.kind == Kind::kBlank) {
    menu = request.note.is_virtual ? ShowVirtualListTodoNoteBlankMenu(args)
                                   : ShowTodoNoteBlankMenu(args);
  } else if (request.kind == Kind::kSeveralItems) {
    // The targets must be in args before args is moved into the menu call. A failed read ends here
    // as kNoData, before any menu exists.
    if (!GetMoveTargetNotes(gAppConstants->note_type_todo, &args.targets)) {
      return TodoItemMenuResult::kNoData;
    }
    menu = request.note.is_virtual ? ShowVirtualListTodoItemsMenu(request.items, std::move(args))
                                   : ShowTodoItemsMenu(request.items, std::move(args));
  } else {
    // This guards the front() call below, which is undefined on an empty vector. The single-item
    // kinds use just the first entry: a request with items A and B opens the menu for A.
    if (request.items.empty()) return TodoItemMenuResult::kNotOpened;
    TodoItemData::ItemCommonExData item;
    if (!GetTodoItemData(request.items.front(), &item)) return TodoItemMenuResult::kNoData;
    // The inbox lists items of real notes: their full menus.
    const bool virtual_list = IsVirtualTodoListNote(request.note);
    // A virtual list takes the move targets for the to-do note type as a whole, while a real
    // note's item is looked up by its own id. For example, a kDoneItem request in a real note goes
    // through LoadTodoItemMoveTargets and then ShowDoneTodoItemMenu.
    const bool read = virtual_list
                          ? GetMoveTargetNotes(gAppConstants->note_type_todo, &args.targets)
                          : LoadTodoItemMoveTargets(item.item, &args.targets);
    if (!read) return TodoItemMenuResult::kNoData;
    if (request.kind == Kind::kDoneItem) {
      menu = virtual_list ? ShowVirtualListDoneTodoItemMenu(item, std::move(args))
                          : ShowDoneTodoItemMenu(item, std::move(args));
    } else {
      menu = virtual_list ? ShowVirtualListUndoneTodoItemMenu(item, std::move(args))
                          : ShowUndoneTodoItemMenu(item, std::move(args));
    }
  }
  if (!menu) return TodoItemMenuResult::kNotOpened;
  // The closer is written only when a menu was shown; on the other results the caller's function
  // keeps its old value. A null closer means the caller does not want one.
  if (closer) *closer = ItemMenuCloser(menu);
  return TodoItemMenuResult::kShown;
}

void FillItemMenuOpeners(WindowOpeners* openers) {
  FillItemPanelMenus();
  // A separate registration from the panel entry of the same menu: this one passes the shown and
  // closed hooks on.
  SetDoneTodoDateMenuOpener([](ui::UiPoint point, int,
                               std::function<void(int64_t, int64_t)> on_range,
                               std::function<void()> on_shown, std::function<void()> on_closed) {
    ShowDoneTodoNoteDateOperationMenu(point, std::move(on_range), std::move(on_shown),
                                      std::move(on_closed));
  });
  openers->ShowTodoItemMenu = OpenTodoItemMenu;
  openers->ShowQuadrantPrioritySettingMenu = [](ui::UiPoint point, int scale,
                                                std::function<void(int)> on_choice) {
    ShowQuadrantPrioritySettingMenu(scale, point, std::move(on_choice));
  };
}

}  // namespace zettrapad
