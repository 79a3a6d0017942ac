// The pickers that other menus and windows open, in their least form: the
// note window's collection picker and the collection picker of a note's
// move button. Their builders open and place them; the lists inside them
// come later.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/gui/base/window_openers.h"
#include "src/gui/menu/menu_bases.h"
#include "src/gui/menu/team_menus.h"
#include "src/module/data/folder_data/folder_trees.h"

namespace zettrapad {

using MenuCallback = ui::CMenuWnd::MenuCallback;

class NoteFormCollectionMenu : public ui::CMenuWnd {
 public:
  NoteFormCollectionMenu(
      std::function<void(const CollectionIdInfoType&, int kind)> on_collection,
      std::function<void(const std::u16string& team_id, int value)> on_team,
      std::function<void(const FolderIdInfoType&, int value)> on_folder,
      std::function<void(const FolderIdInfoType& target, const FolderIdInfoType& folder)> on_move,
      std::function<bool(const LimitData::FolderOperationInfo&)> check, MenuCallback on_shown,
      MenuCallback on_closed);
  // Fills "tv_folder" with the collections and marks |current|.
  void BuildTree(const CollectionsData& collections, const CollectionIdInfoType& current);
  bool IsTreeBuilt() const { return tree_built_; }

 private:
  std::function<void(const CollectionIdInfoType&, int kind)> on_collection_;
  std::function<void(const std::u16string& team_id, int value)> on_team_;
  std::function<void(const FolderIdInfoType&, int value)> on_folder_;
  std::function<void(const FolderIdInfoType& target, const FolderIdInfoType& folder)> on_move_;
  std::function<bool(const LimitData::FolderOperationInfo&)> check_;
  bool tree_built_ = false;
};

// Shown once its tree is filled, so that it is measured with it.
void ShowNoteFormCollectionMenu(ui::UiPoint point, const NoteFormCollectionMenuRequest& request);

class NoteMoveMenuEx : public MultiMenuWnd {
 public:
  NoteMoveMenuEx(NoteIdInfoExType note, FolderTrees collections,
                 std::function<void(const FolderIdInfoType& target)> on_move);

 private:
  NoteIdInfoExType note_;
  FolderTrees collections_;
  std::function<void(const FolderIdInfoType& target)> on_move_;
};

// The note still reads and its move targets were read.
bool CanShowCollectionSelect(const NoteIdInfoType& note, FolderTrees* out);
void ShowCollectionSelectChildMenu(ui::UiPoint point, const NoteIdInfoType& note,
                                   const FolderTrees& collections,
                                   std::function<void(const FolderIdInfoType& target)> on_move);

}  // namespace zettrapad
