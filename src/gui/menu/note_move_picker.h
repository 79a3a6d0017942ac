// The group and folder lists behind the note menus' "bb_move" and "bb_copy"
// entries and the note panel's move menu: the personal notes and each team,
// then the folders of the hovered group with their direct sub-folders. A
// folder row reports its folder and closes nothing; a group the note may
// not go to lists its folders greyed, and the opener's check explains.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/menu_bases.h"
#include "src/module/data/folder_data/folder_trees.h"

namespace zettrapad {

using NoteMoveTargets = FolderTrees;
using NoteFolderCallback = std::function<void(const FolderIdInfoType& target)>;

inline constexpr char16_t kNoteMoveGroupsId[] =
    u"NOTE_MOVE_OR_COPY_CHILD_MENU_COLLECTION_SELECT_CHILD_MENU";
inline constexpr char16_t kNoteMoveFoldersId[] =
    u"NOTE_MOVE_OR_COPY_CHILD_MENU_FOLDER_SELECTION_MENU";
inline constexpr char16_t kNoteMoveGroupsLayout[] =
    u"menu/note_move_or_copy_child_menu/vqx_collection_select_child_menu.xml";

// The group list of |menu| and what hovering a group opens. Shared by the
// move menu of the note panel and the child of the note menus.
class NoteMoveGroups {
 public:
  NoteMoveGroups(NoteIdInfoExType note, bool move, NoteMoveTargets targets,
                 NoteFolderCallback on_folder);
  // Fills "tv_collections"; every group row runs |on_enter| when hovered.
  void Fill(ui::Window* menu, int scale, const ui::EventCallback& on_enter) const;
  // The folder list of the hovered group, beside |menu|, replacing the open
  // one; a group without folders keeps the open list.
  void OpenFolders(MenuWndSteps* menu, SubMenuCloser* closer, ui::EventArgs* args) const;

 private:
  NoteIdInfoExType note_;
  bool move_;
  NoteMoveTargets targets_;
  std::map<std::u16string, TeamFolderTree> teams_;
  NoteFolderCallback on_folder_;
};

class NoteMoveOrCopyCollectionChildMenu : public ChildMenuWnd {
 public:
  NoteMoveOrCopyCollectionChildMenu(HWND parent, NoteIdInfoExType note, bool move,
                                    NoteMoveTargets targets, NoteFolderCallback on_folder);
  void InitWindow() override;

 private:
  NoteMoveGroups groups_;
};

class NoteMoveFolderChildMenuEx : public ChildMenuWnd {
 public:
  NoteMoveFolderChildMenuEx(HWND parent, bool allowed, std::vector<FolderTreeNode> folders,
                            NoteFolderCallback on_folder);
  void InitWindow() override;

 private:
  bool OnFolderClick(ui::EventArgs* args);

  bool allowed_;
  std::vector<FolderTreeNode> folders_;
  NoteFolderCallback on_folder_;
};

// May |note| go into the space of |team_id| (empty: personal), moved or
// copied: the data layer's verdict, silent.
bool CanPutNoteInto(const NoteIdInfoExType& note, bool move, const std::u16string& team_id);

}  // namespace zettrapad
