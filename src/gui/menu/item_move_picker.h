// The "bb_move" entry of the item menus (remind, time-axis and to-do items):
// the base every such menu is built in, and the cascade it opens beside the
// entry: the groups (personal, each team), the inbox and folders of the
// hovered group, the notes of the hovered folder. A note or inbox row
// reports the target; the opener moves the items after its own check.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/menu_bases.h"
#include "src/module/data/note_data/move_targets.h"

namespace zettrapad {

using ItemMoveTargets = MoveTargetNotesInfo;
using ItemMoveCallback = std::function<void(const NoteIdInfoExType& target)>;

inline constexpr char16_t kItemMoveGroupsId[] =
    u"ITEM_MOVE_CHILD_MENU_COLLECTION_SELECT_CHILD_MENU";
inline constexpr char16_t kItemMoveFoldersId[] = u"ITEM_MOVE_CHILD_MENU_FOLDER_SELECTION_MENU";
inline constexpr char16_t kItemMoveNotesId[] = u"ITEM_MOVE_CHILD_MENU_NOTE_SELECTION_MENU";

// The top item menu. Its builder loads the layout, sets up and binds the
// other entries; "bb_move" opens the groups while hovered.
class ItemMultiMenuEx : public NofocusMultiMenuWnd {
 public:
  ItemMultiMenuEx(std::vector<ItemIdInfoExType> items, ItemMoveTargets targets,
                  ItemMoveCallback on_target, ui::CMenuWnd::MenuCallback on_shown,
                  ui::CMenuWnd::MenuCallback on_closed, HWND owner = nullptr);
  void InitWindow() override;

 private:
  bool OnMoveEnter(ui::EventArgs* args);
  // Ends the whole cascade, then posts |target| to the opener.
  void OnMoveTargetChosen(const NoteIdInfoExType& target);

  std::vector<ItemIdInfoExType> items_;
  ItemMoveTargets targets_;
  ItemMoveCallback on_target_;
};

class ItemMoveCollectionChildMenu : public NoFocusChildMenuWnd {
 public:
  ItemMoveCollectionChildMenu(HWND parent, std::vector<ItemIdInfoExType> items,
                              ItemMoveTargets targets, ItemMoveCallback on_target);
  void InitWindow() override;

 private:
  bool OnGroupEnter(ui::EventArgs* args);

  std::vector<ItemIdInfoExType> items_;
  ItemMoveTargets targets_;
  std::map<std::u16string, MoveTargetTeamInfo> teams_;
  ItemMoveCallback on_target_;
};

// The group a folder list shows: the personal one or a team.
struct ItemMoveGroup {
  bool is_personal = true;
  MoveTargetPersonalInfo personal;
  MoveTargetTeamInfo team;
};

class ItemMoveFolderChildMenuEx : public NoFocusChildMenuWnd {
 public:
  ItemMoveFolderChildMenuEx(HWND parent, std::vector<ItemIdInfoExType> items, ItemMoveGroup group,
                            ItemMoveCallback on_target);
  void InitWindow() override;

 private:
  bool OnFolderEnter(ui::EventArgs* args);
  bool OnInboxClick(ui::EventArgs* args);

  std::vector<ItemIdInfoExType> items_;
  ItemMoveGroup group_;
  std::map<std::u16string, MoveTargetFolderInfo> folders_;  // by folder key
  ItemMoveCallback on_target_;
};

class ItemMoveNoteChildMenuEx : public NoFocusChildMenuWnd {
 public:
  ItemMoveNoteChildMenuEx(HWND parent, std::vector<ItemIdInfoExType> items,
                          std::vector<MoveTargetNoteInfo> notes, ItemMoveCallback on_target);
  void InitWindow() override;

 private:
  bool OnNoteClick(ui::EventArgs* args);

  std::vector<ItemIdInfoExType> items_;
  std::vector<MoveTargetNoteInfo> notes_;
  ItemMoveCallback on_target_;
};

// May |items| go into |target|: the data layer's verdict, silent.
bool CanMoveItemsInto(const std::vector<ItemIdInfoExType>& items, const NoteIdInfoExType& target);

}  // namespace zettrapad
