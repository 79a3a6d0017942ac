// The menus of a remind note's item list: one item (edit, top, move, sort,
// copy, delete, new), several items (delete, move) and the free area (new,
// sort). What the user may not do shows as the greyed twin, which posts the
// same value: the opener's operation then says why.
//
// Thread: UI thread. The kit owns the menus and deletes them after they close.
#pragma once

#include <functional>
#include <vector>

#include "kit/backend/geometry.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/gui/base/item_panel_menus.h"

namespace zettrapad {

inline constexpr char16_t kRemindItemMenuLayout[] =
    u"menu/main/remind_note/vqx_remind_item_menu.xml";
inline constexpr char16_t kRemindItemsMenuLayout[] =
    u"menu/main/remind_note/vqx_remind_items_menu.xml";
inline constexpr char16_t kRemindNoteBlankMenuLayout[] =
    u"menu/main/remind_note/vqx_remind_note_space_menu.xml";

// Each answers the closer of its menu, empty when it could not open.
MenuCloser ShowRemindItemMenu(int scale, ui::UiPoint point,
                              const RemindItemData::ItemCommonData& item,
                              const NoteIdInfoType& note, const MoveTargetNotesInfo& targets,
                              ItemMenuChoice on_choice, ItemMoveChoice on_move, MenuHook on_shown,
                              MenuHook on_closed);
MenuCloser ShowRemindItemsMenu(int scale, ui::UiPoint point,
                               const std::vector<ItemIdInfoType>& items,
                               const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
                               ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed);
void ShowRemindNoteBlankMenu(int scale, ui::UiPoint point, const NoteIdInfoType& note,
                             ItemMenuChoice on_choice, MenuHook on_shown, MenuHook on_closed);

// The several-items menus of remind and time-axis notes: "me_delete" live
// when every item may be deleted, "bb_move".
MenuCloser ShowKindItemsMenu(const std::u16string& layout, const std::u16string& area,
                             const std::u16string& kind, int scale, ui::UiPoint point,
                             const std::vector<ItemIdInfoType>& items,
                             const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
                             ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed);

}  // namespace zettrapad
