// The to-do rows of the note window, built from the skin's row layouts.
//
// Thread: UI thread. The caller owns the row until it adds it to a list.
#pragma once

#include "src/gui/base/controls/multi_select_tree_view.h"

namespace zettrapad {

// A to-do item row ("note_todo/vqx_todo_item.xml"); null when the layout
// does not give a multi-select tree node.
ui::MultiSelectTreeNode* CreateNoteWindowTodoItemRow(int scale_percent = 0);
// The settings row of a statistic to-do list
// ("note_todo/vqx_todo_setting_item_for_statistic_note.xml").
ui::MultiSelectTreeNode* CreateStatisticTodoSettingRow(int scale_percent = 0);

}  // namespace zettrapad
