// The menus of the collection tree's nodes: a top-level folder, a nested
// folder (with the move entry), a team, the personal node, and the
// create-or-join-team button. Each shows what the data layer's verdicts
// allow, greyed twins for what they refuse, and reports the value of the
// entry chosen (the enums of window_openers.h).
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/menu/note_move_menus.h"

namespace zettrapad {

using FolderMenuChoice = std::function<void(CollectionFolderMenuItemOpr)>;
using TeamMenuChoice = std::function<void(CollectionTeamMenuItemOpr)>;
using UserMenuChoice = std::function<void(CollectionUserMenuItemOpr)>;
using CreateOrJoinTeamMenuChoice = std::function<void(CollectionCreateOrJoinTeamMenuItemOpr)>;
using MenuCallback = ui::CMenuWnd::MenuCallback;

class MenuEntries;

// The entries of the node menus, shown by the verdicts and bound to
// |choice|: the main window's tree menus and the note window picker's.
void SetUpFolderEntries(MenuEntries& entries, const FolderIdInfoType& folder,
                        const FolderMenuChoice& choice, bool top_level);
void SetUpTeamEntries(MenuEntries& entries, const std::u16string& team_id,
                      const std::u16string& role, const TeamMenuChoice& choice);
void SetUpPersonalEntries(MenuEntries& entries, const UserMenuChoice& choice);

class MainFormCollectionTopFolderNodeMenu : public ui::CMenuWnd {
 public:
  MainFormCollectionTopFolderNodeMenu(FolderIdInfoType folder, FolderMenuChoice choice,
                                      MenuCallback on_shown, MenuCallback on_closed);
  void InitWindow() override;

 private:
  FolderIdInfoType folder_;
  FolderMenuChoice choice_;
};

class MainFormCollectionSubFolderNodeMenu : public SubFolderMultiMenu {
 public:
  MainFormCollectionSubFolderNodeMenu(FolderIdInfoType folder,
                                      std::vector<TargetFolderInfo> folders,
                                      FolderMenuChoice choice, MoveCheck check,
                                      FolderTargetCallback on_move, MenuCallback on_shown,
                                      MenuCallback on_closed);
  void InitWindow() override;

 private:
  FolderMenuChoice choice_;
};

class MainFormCollectionTeamNodeMenu : public ui::CMenuWnd {
 public:
  MainFormCollectionTeamNodeMenu(std::u16string team_id, std::u16string role, TeamMenuChoice choice,
                                 MenuCallback on_shown, MenuCallback on_closed);
  void InitWindow() override;

 private:
  std::u16string team_id_;
  std::u16string role_;
  TeamMenuChoice choice_;
};

void ShowCollectionFolderNodeMenu(ui::UiPoint point, const FolderIdInfoType& folder,
                                  FolderMenuChoice choice, MenuCallback on_shown = nullptr,
                                  MenuCallback on_closed = nullptr);
void ShowCollectionSubFolderNodeMenu(ui::UiPoint point, const FolderIdInfoType& folder,
                                     const std::vector<TargetFolderInfo>& folders,
                                     FolderMenuChoice choice, SubFolderMultiMenu::MoveCheck check,
                                     FolderTargetCallback on_move, MenuCallback on_shown = nullptr,
                                     MenuCallback on_closed = nullptr);
void ShowCollectionTeamNodeMenu(ui::UiPoint point, const std::u16string& team_id,
                                const std::u16string& role, TeamMenuChoice choice,
                                MenuCallback on_shown = nullptr, MenuCallback on_closed = nullptr);
void ShowCollectionPersonalNodeMenu(ui::UiPoint point, int scale, UserMenuChoice choice,
                                    MenuCallback on_shown = nullptr,
                                    MenuCallback on_closed = nullptr);
void ShowCreateOrJoinTeamMenu(int scale, ui::UiPoint point, CreateOrJoinTeamMenuChoice choice,
                              MenuCallback on_shown = nullptr, MenuCallback on_closed = nullptr);

}  // namespace zettrapad
