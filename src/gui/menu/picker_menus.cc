/*
 * Shows the move picker's group list as a menu of its own and opens a folder list beside it when a
 * group is hovered. CanShowCollectionSelect reads the targets that ShowCollectionSelectChildMenu
 * later takes.
 */
#include "src/gui/menu/picker_menus.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/menu_pattern.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {

NoteMoveMenuEx::NoteMoveMenuEx(NoteIdInfoExType note, FolderTrees collections,
                               std::function<void(const FolderIdInfoType& target)> on_move)
    : MultiMenuWnd(nullptr, nullptr, nullptr),
      groups_(std::move(note), true, std::move(collections), std::move(on_move)) {}

void NoteMoveMenuEx::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MultiMenuWnd::InitWindow();
  // Runs after the base InitWindow, because Fill looks for its tree among the window's controls.
  // The hover handler lends out sub_menu_closer_, so the next folder list can replace the open
  // one.
  groups_.Fill(this, GetScalePercent(), ToWeakCallback([this](ui::EventArgs* args) {
                 groups_.OpenFolders(this, &sub_menu_closer_, args);
                 return true;
               }));
}

bool CanShowCollectionSelect(const NoteIdInfoType& note, FolderTrees* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The targets are read only for an available note; otherwise |out| is left untouched.
  return IsNoteAvailable(note) && GetFolderTrees(out);
}

void ShowCollectionSelectChildMenu(ui::UiPoint point, const NoteIdInfoType& note,
                                   const FolderTrees& collections,
                                   std::function<void(const FolderIdInfoType& target)> on_move) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType id;
  id.note = note;
  auto* menu = new NoteMoveMenuEx(id, collections, std::move(on_move));
  if (!OpenMenuWindow(menu, kNoteMoveGroupsLayout, point)) {
    return;
  }
  menu->Show();
}

}  // namespace zettrapad
