#include "src/gui/menu/picker_menus.h"

#include "src/gui/menu/menu_pattern.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {

TeamTransferMenu::TeamTransferMenu(std::vector<TeamCrewData> members, Choice choice,
                                   MenuCallback on_shown, MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      members_(std::move(members)),
      choice_(std::move(choice)) {}

void ShowTeamTransferMenu(const std::vector<TeamCrewData>& members, TeamTransferMenu::Choice choice,
                          MenuCallback on_shown, MenuCallback on_closed) {
  auto* menu = new TeamTransferMenu(members, std::move(choice), std::move(on_shown),
                                    std::move(on_closed));
  if (!OpenMenuWindow(menu, u"menu/team/vqx_team_transfer_menu.xml", ui::UiPoint{0, 0})) return;
  menu->Show();
  menu->CenterWindow();
}

NoteMoveMenuEx::NoteMoveMenuEx(NoteIdInfoExType note, FolderTrees collections,
                               std::function<void(const FolderIdInfoType& target)> on_move)
    : MultiMenuWnd(nullptr, nullptr, nullptr),
      groups_(std::move(note), true, std::move(collections), std::move(on_move)) {}

void NoteMoveMenuEx::InitWindow() {
  MultiMenuWnd::InitWindow();
  groups_.Fill(this, GetScalePercent(), ToWeakCallback([this](ui::EventArgs* args) {
                 groups_.OpenFolders(this, &sub_menu_closer_, args);
                 return true;
               }));
}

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
          menu, kNoteMoveGroupsLayout,
          point)) {
    return;
  }
  menu->Show();
}

}  // namespace zettrapad
