// The pickers that other menus and windows open: the note panel's move menu
// (the note window's collection picker and the team transfer menu have files
// of their own).
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/gui/base/menu_bases.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/menu/note_form_collection_menu.h"
#include "src/gui/menu/note_move_picker.h"
#include "src/gui/menu/team_menus.h"
#include "src/module/data/folder_data/folder_trees.h"

namespace zettrapad {

using MenuCallback = ui::CMenuWnd::MenuCallback;

// The note panel's move menu: the groups of the move picker as a top menu,
// checked for moving only.
class NoteMoveMenuEx : public MultiMenuWnd {
 public:
  NoteMoveMenuEx(NoteIdInfoExType note, FolderTrees collections,
                 std::function<void(const FolderIdInfoType& target)> on_move);
  void InitWindow() override;

 private:
  NoteMoveGroups groups_;
};

// The note still reads and its move targets were read.
bool CanShowCollectionSelect(const NoteIdInfoType& note, FolderTrees* out);
void ShowCollectionSelectChildMenu(ui::UiPoint point, const NoteIdInfoType& note,
                                   const FolderTrees& collections,
                                   std::function<void(const FolderIdInfoType& target)> on_move);

}  // namespace zettrapad
