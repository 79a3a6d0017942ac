// The menus of a time-axis note's item list: one item (the four priorities,
// edit, move, copy, delete, remind, the order the note is not in, new),
// several items (delete, move) and the free area (new, the other order).
// What the user may not do shows as the greyed twin, which posts the same
// value: the opener's operation then says why.
//
// Thread: UI thread. The kit owns the menus and deletes them after they close.
#pragma once

#include <vector>

#include "kit/backend/geometry.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/gui/base/item_panel_menus.h"

namespace zettrapad {

inline constexpr char16_t kTimeAxisItemMenuLayout[] =
    u"menu/main/timeaxis_note/vqx_timeaxis_item_menu.xml";
inline constexpr char16_t kTimeAxisItemsMenuLayout[] =
    u"menu/main/timeaxis_note/vqx_timeaxis_items_menu.xml";
inline constexpr char16_t kTimeAxisNoteBlankMenuLayout[] =
    u"menu/main/timeaxis_note/vqx_timeaxis_note_space_menu.xml";

// Each answers the closer of its menu, empty when it could not open.
MenuCloser ShowTimeAxisItemMenu(int scale, ui::UiPoint point,
                                const TimeAxisItemData::ItemCommonData& item,
                                const NoteIdInfoType& note, bool reversed,
                                const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
                                ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed);
MenuCloser ShowTimeAxisItemsMenu(int scale, ui::UiPoint point,
                                 const std::vector<ItemIdInfoType>& items,
                                 const MoveTargetNotesInfo& targets, ItemMenuChoice on_choice,
                                 ItemMoveChoice on_move, MenuHook on_shown, MenuHook on_closed);
void ShowTimeAxisNoteBlankMenu(int scale, ui::UiPoint point, const NoteIdInfoType& note,
                               bool reversed, ItemMenuChoice on_choice, MenuHook on_shown,
                               MenuHook on_closed);

}  // namespace zettrapad
