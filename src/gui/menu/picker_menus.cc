#include "src/gui/menu/picker_menus.h"

#include "src/gui/menu/menu_pattern.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {

NoteFormCollectionMenu::NoteFormCollectionMenu(
    std::function<void(const CollectionIdInfoType&, int kind)> on_collection,
    std::function<void(const std::u16string& team_id, int value)> on_team,
    std::function<void(const FolderIdInfoType&, int value)> on_folder,
    std::function<void(const FolderIdInfoType& target, const FolderIdInfoType& folder)> on_move,
    std::function<bool(const LimitData::FolderOperationInfo&)> check, MenuCallback on_shown,
    MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      on_collection_(std::move(on_collection)),
      on_team_(std::move(on_team)),
      on_folder_(std::move(on_folder)),
      on_move_(std::move(on_move)),
      check_(std::move(check)) {}

void NoteFormCollectionMenu::BuildTree(const CollectionsData&, const CollectionIdInfoType&) {
  tree_built_ = true;
}

void ShowNoteFormCollectionMenu(ui::UiPoint point, const NoteFormCollectionMenuRequest& request) {
  auto* menu = new NoteFormCollectionMenu(request.on_collection, request.on_team,
                                          request.on_folder, request.on_move, request.check,
                                          request.hooks.on_shown, request.hooks.on_closed);
  if (!OpenMenuWindow(menu,
                      u"menu/main/note_form_collection/vqx_note_form_collection_menu.xml",
                      point)) {
    return;
  }
  menu->BuildTree(request.collections, request.marked);
  menu->Show();
}

NoteMoveMenuEx::NoteMoveMenuEx(NoteIdInfoExType note, FolderTrees collections,
                               std::function<void(const FolderIdInfoType& target)> on_move)
    : MultiMenuWnd(nullptr, nullptr, nullptr),
      note_(std::move(note)),
      collections_(std::move(collections)),
      on_move_(std::move(on_move)) {}

bool CanShowCollectionSelect(const NoteIdInfoType& note, FolderTrees* out) {
  return IsNoteAvailable(note) && GetFolderTrees(out);
}

void ShowCollectionSelectChildMenu(ui::UiPoint point, const NoteIdInfoType& note,
                                   const FolderTrees& collections,
                                   std::function<void(const FolderIdInfoType& target)> on_move) {
  NoteIdInfoExType id;
  id.note = note;
  auto* menu = new NoteMoveMenuEx(id, collections, std::move(on_move));
  if (!OpenMenuWindow(
          menu, u"menu/note_move_or_copy_child_menu/vqx_collection_select_child_menu.xml",
          point)) {
    return;
  }
  menu->Show();
}

}  // namespace zettrapad
