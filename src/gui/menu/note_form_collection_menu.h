// The note window's collection picker: the tree of the personal notes and
// each team with their folders, the note's own collection marked, and the
// create- and join-team entries. A row click reports its collection; each
// row but the private one has a "more" button (a right click presses it)
// opening the node's menu as a child, whose choice closes the picker and
// is reported through the picker's callbacks.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "src/gui/base/menu_bases.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/menu/collection_node_menus.h"
#include "src/gui/menu/note_move_menus.h"

namespace zettrapad {

using TeamCollectionsData = TeamCollectionData;

// A picker row's node, and on a team row the user's role in the team.
struct NoteFormCollectionNodeBindData : ui::UserDataBase {
  NoteFormCollectionNodeBindData(CollectionIdInfoType id, std::u16string role = u"")
      : collection(std::move(id)), role_key(std::move(role)) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  CollectionIdInfoType collection;
  std::u16string role_key;
};

class NoteFormCollectionMenu : public MultiMenuWnd {
 public:
  enum CollectionOpr { SelectCollection = 0, NewFolder = 1, Import = 2, Export = 3 };
  enum TeamOpr {
    DeleteTeam = 0,
    DisbandTeam = 1,
    QuitTeam = 2,
    TransferTeam = 3,
    InviteMembers = 4,
    RenameTeam = 5,
    ModifyTeamPassword = 6,
    ManageMembers = 7,
    DefaultTeamRole = 8,
    CreateTeam = 9,
    JoinTeam = 10,
  };
  enum FolderOpr { DeleteFolder = 0, DisbandFolder = 1, RenameFolder = 2 };

  using CollectionCallback = std::function<void(const CollectionIdInfoType&, int kind)>;
  using TeamCallback = std::function<void(const std::u16string& team_id, int value)>;
  using FolderCallback = std::function<void(const FolderIdInfoType&, int value)>;
  using FolderMoveCallback =
      std::function<void(const FolderIdInfoType& target, const FolderIdInfoType& folder)>;
  using FolderCheck = std::function<bool(const LimitData::FolderOperationInfo&)>;

  NoteFormCollectionMenu(CollectionCallback on_collection, TeamCallback on_team,
                         FolderCallback on_folder, FolderMoveCallback on_move, FolderCheck check,
                         MenuCallback on_shown, MenuCallback on_closed);
  void InitWindow() override;
  // Closes the open node menu too, whatever |code|.
  void Close(UINT code = IDOK) override;
  // Fills "tv_folder" with the collections and marks |current|.
  void BuildTree(const CollectionsData& collections, const CollectionIdInfoType& current);
  bool IsTreeBuilt() const { return tree_built_; }
  // The scroll to the marked row waits for the tree's layout, a few times.
  int scroll_retries() const { return scroll_retries_; }

 private:
  bool OnCreateTeamClick(ui::EventArgs* args);
  bool OnJoinTeamClick(ui::EventArgs* args);
  // The create and join entries report with an empty team id.
  void PostTeamChoice(TeamOpr value);
  void BuildPersonalNodes(ui::TreeNode* user_row, const CollectionsData& collections);
  void BuildTeamNodes(ui::TreeNode* team_row, const TeamCollectionsData& team);
  // Top folders under |parent| and their sub-folders under them.
  void BuildFolderRows(ui::TreeNode* parent, const std::vector<FolderDataInfo>& folders,
                       const std::u16string& team_id);
  void BindRow(ui::TreeNode* row, bool arrows, std::function<bool(ui::EventArgs*)> on_more);
  bool OnRowClick(ui::EventArgs* args);
  bool OnRowMenu(ui::EventArgs* args);
  bool OnToggleClick(ui::TreeNode* row);
  // A fold changes the tree's height: the window follows it.
  void FitToContent();
  void ScrollNodeIntoView(ui::TreeNode* row, ui::TreeView* tree);

  bool OnUserMoreClick(ui::EventArgs* args);
  bool OnTeamMoreClick(ui::EventArgs* args, ui::TreeNode* row);
  bool OnFolderMoreClick(ui::EventArgs* args, ui::TreeNode* row);
  bool OnSubFolderMoreClick(ui::EventArgs* args, ui::TreeNode* row);
  ui::UiPoint NodeMenuAnchor(ui::Control* button);

  std::function<void()> ReportCollectionAction(const CollectionIdInfoType& id, CollectionOpr value);
  std::function<void()> ReportTeamAction(const std::u16string& team_id, TeamOpr value);
  std::function<void()> ReportFolderAction(const FolderIdInfoType& folder, FolderOpr value);
  FolderTargetCallback ReportMoveFolder(const FolderIdInfoType& folder);

  CollectionCallback on_collection_;
  TeamCallback on_team_;
  FolderCallback on_folder_;
  FolderMoveCallback on_move_;
  FolderCheck check_;
  bool tree_built_ = false;
  int scroll_retries_ = 0;
};

// The node menus the picker opens beside a row's "more" button; each entry
// runs the closure of its value (the node menu enums of window_openers.h).
using NodeMenuActions = std::vector<std::function<void()>>;

class NoteFormCollectionUserNodeChildMenu : public ChildMenuWnd {
 public:
  NoteFormCollectionUserNodeChildMenu(HWND parent, NodeMenuActions actions);
  void InitWindow() override;

 private:
  NodeMenuActions actions_;
};

class NoteFormCollectionTeamNodeChildMenu : public ChildMenuWnd {
 public:
  NoteFormCollectionTeamNodeChildMenu(HWND parent, std::u16string team_id, std::u16string role,
                                      NodeMenuActions actions);
  void InitWindow() override;

 private:
  std::u16string team_id_;
  std::u16string role_;
  NodeMenuActions actions_;
};

class NoteFormCollectionTopFolderNodeChildMenu : public ChildMenuWnd {
 public:
  NoteFormCollectionTopFolderNodeChildMenu(HWND parent, FolderIdInfoType folder,
                                           NodeMenuActions actions);
  void InitWindow() override;

 private:
  FolderIdInfoType folder_;
  NodeMenuActions actions_;
};

class NoteFormCollectionSubFolderNodeChildMenu : public SubFolderNoFocusChildMenu {
 public:
  NoteFormCollectionSubFolderNodeChildMenu(HWND parent, FolderIdInfoType folder, MoveCheck check,
                                           FolderTargetCallback on_move,
                                           std::vector<TargetFolderInfo> targets,
                                           NodeMenuActions actions);
  void InitWindow() override;

 private:
  NodeMenuActions actions_;
};

// Opens the picker at |point|, shown once its tree is filled so that it is
// measured with it.
void ShowNoteFormCollectionMenu(ui::UiPoint point, const NoteFormCollectionMenuRequest& request);

}  // namespace zettrapad
