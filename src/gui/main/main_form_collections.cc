/*
 * Fills the collection tree of the main window and answers the clicks and menus of its rows. A
 * build asks for rows by position, attaches handlers to newly made ones, gives each filled row
 * fresh bind data and retires the rows left over. Handlers and searches read that bind data when
 * they run, which is how a reused row acts on the collection it shows now. Menu choices arrive
 * later with their own copy of the id and look the main window up again. The builders and
 * FindCollectionNode share fixed positions, which must change together: personal at root 0, teams
 * from 1, and the private and default folder rows ahead of the other folders.
 */
#include "src/gui/main/main_form_collections.h"

#include <map>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "src/gui/base/collection_menu_dispatch.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/tree_rows.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/folder_data/collection_ids.h"
#include "src/module/data/folder_data/folder_operations.h"
#include "src/module/data/team_data/team_members.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// A node that has no size yet is asked again this often, this many times.
constexpr int64_t kNodeVisibleRetryMicros = 50;
// The first try is not counted, so a node gets at most 21 tries, and the delays asked for add up
// to 20 * 50 = 1000 microseconds.
constexpr int kNodeVisibleMaxRetries = 20;

// The kind decides a row's images, handlers and menu. A row keeps the kind it was made with,
// because SetUpNode runs once.
enum class NodeKind { kPersonal, kPrivate, kDefaultFolder, kFolder, kSubFolder, kTeam };

using NodeLook = CollectionNodeLook;

// The first flag is true for the kinds that SetUpNode calls expandable and the second for the
// kinds that get a menu there, so a new kind has to be entered in both places alike.
NodeLook LookOf(NodeKind kind) {
  switch (kind) {
    case NodeKind::kPersonal:
      return {u"icon_personal", true, true, false};
    case NodeKind::kPrivate:
      return {u"icon_private", false, false, false};
    case NodeKind::kDefaultFolder:
      return {u"icon_default", false, true, false};
    case NodeKind::kFolder:
      return {u"icon_folder", true, true, false};
    case NodeKind::kSubFolder:
      return {u"icon_folder", false, true, false};
    case NodeKind::kTeam:
      return {u"icon_team", true, true, true};
  }
  return {u"icon_folder", false, false, false};
}

void ApplyNodeImages(ui::TreeNode* node, NodeKind kind, int scale) {
  ApplyCollectionNodeImages(node, LookOf(kind), scale);
}

// Null for a null node, a node without bind data, or one whose data is of another type. Callers
// use this as the test for a filled collection row.
MainFormCollectionNodeBindData* CollectionBindDataOf(ui::Control* node) {
  return node ? dynamic_cast<MainFormCollectionNodeBindData*>(node->GetUserDataBase()) : nullptr;
}

// The screen point of a menu: the button's rectangle as it shows, in screen
// coordinates, moved by (dx from the right edge, dy from the top or bottom).
ui::UiPoint MenuAnchor(MainForm* form, ui::Control* button, int dx, int dy, bool from_bottom) {
  // The position with scroll offset is needed because the rows scroll. The plain position would
  // put the menu off by the distance scrolled.
  const ui::UiRect rect = button->GetPosWithScrollOffset();
  const ui::UiRect window = form->GetPos();
  return {window.left + rect.right + dx, window.top + (from_bottom ? rect.bottom : rect.top) + dy};
}

ui::UiPoint NodeMenuAnchor(MainForm* form, ui::Control* row) {
  auto* box = dynamic_cast<ui::Box*>(row);
  // Falls back to the row itself when it has no menu button.
  ui::Control* menu = box ? box->FindSubControl(u"bb_menu") : nullptr;
  // With a window at (300, 50) and a button whose right edge is 200 and top is 100, the menu opens
  // at (300 + 200 - 25, 50 + 100 + 27) = (475, 177).
  return MenuAnchor(form, menu ? menu : row, -25, 27, false);
}

// --- Menu choices ---

void OnCreateOrJoinTeamMenuChoice(int choice) {
  // The window is looked up when the choice arrives and not when the menu opens, as it may have
  // closed in between.
  MainForm* form = FindMainForm();
  if (!form) return;
  if (choice == kMenuCreateTeam) form->ShowNewCreateTeamForm();
  if (choice == kMenuJoinTeam) form->ShowNewJoinTeamForm();
}

void OnPersonalNodeMenuChoice(int choice) {
  if (MainForm* form = FindMainForm()) RunPersonalNodeMenuChoice(form, choice);
}

void OnTeamNodeMenuChoice(int choice, const std::u16string& team_id) {
  if (MainForm* form = FindMainForm()) RunTeamNodeMenuChoice(form, choice, team_id);
}

void OnFolderNodeMenuChoice(int choice, const FolderIdInfoType& folder) {
  if (MainForm* form = FindMainForm()) RunFolderNodeMenuChoice(form, choice, folder);
}

// --- Handlers ---

bool OnCollectionNodeClick(ui::EventArgs* args) {
  MainForm* form = FindMainForm();
  const CollectionIdInfoType* collection = GetCollectionOfNode(args->pSender);
  if (!form || !collection) return true;
  // The reload takes no argument and depends on the form's current collection, so that has to be
  // set first.
  form->SetCurrentCollectionId(*collection);
  form->ReloadNoteListAndSelectDefault();
  return true;
}

bool OnCollectionNodeDoubleClick(ui::EventArgs* args) {
  MainForm* form = FindMainForm();
  const CollectionIdInfoType* collection = GetCollectionOfNode(args->pSender);
  if (!form || !collection) return true;
  // Folders inside a team are marked is_team as well. The is_team_node flag is what tells the
  // team's own row from them, and without it a double click on such a folder would rename the
  // team.
  if (collection->is_team && !collection->team_id.empty() && collection->is_team_node) {
    form->ShowRenameTeamForm(collection->team_id);
    return true;
  }
  FolderIdInfoType folder;
  // A collection that is not a folder, or has no folder id, falls through and the double click
  // does nothing.
  if (IsFolderCollectionId(*collection) && CollectionIdToFolderId(*collection, &folder)) {
    form->ShowFolderRenameForm(folder);
  }
  return true;
}

bool OnCollectionNodeMenu(ui::EventArgs* args) {
  auto* row = dynamic_cast<ui::Box*>(args->pSender);
  if (!FindMainForm() || !CollectionBindDataOf(row)) return true;
  ui::Control* menu = row->FindSubControl(u"bb_menu");
  // The context menu is turned into a click on the row's menu button, so both ways run the same
  // handler and open the menu at the same place.
  if (menu && row->GetWindow()) row->GetWindow()->SendNotify(menu, ui::kEventClick);
  return true;
}

// Stores the state that FillNode reads back through IsCollectionExpanded, so a rebuilt tree keeps
// its open and closed branches.
void OnCollectionNodeExpandChanged(ui::TreeNode* node, bool expanded) {
  const CollectionIdInfoType* collection = GetCollectionOfNode(node);
  if (FindMainForm() && collection) SetCollectionExpanded(*collection, expanded);
}

void OnPersonalNodeMenuClick(ui::TreeNode* row) {
  MainForm* form = FindMainForm();
  if (!form || !CollectionBindDataOf(row)) return;
  ZP_OPEN(ShowPersonalNodeMenu, form->GetScalePercent(), NodeMenuAnchor(form, row),
          WindowOpeners::MenuChoice(OnPersonalNodeMenuChoice));
}

void OnTeamNodeMenuClick(ui::TreeNode* row) {
  MainForm* form = FindMainForm();
  const CollectionIdInfoType* collection = GetCollectionOfNode(row);
  if (!form || !collection || !collection->is_team) return;
  std::u16string role;
  // The role is asked for at each click because the menu depends on it. If it cannot be had, a tip
  // appears and no menu opens.
  if (!GetMyTeamRole(collection->team_id, &role)) {
    ShowMainFormTip(u"获取数据失败");
    return;
  }
  // The lambda needs its own copy of the id: |collection| points into the row's bind data, which
  // the next fill replaces while the menu may still be open.
  const std::u16string team_id = collection->team_id;
  ZP_OPEN(
      ShowTeamNodeMenu, form->GetScalePercent(), NodeMenuAnchor(form, row), team_id, role,
      WindowOpeners::MenuChoice([team_id](int choice) { OnTeamNodeMenuChoice(choice, team_id); }));
}

// Without a main window there is no message context, and the operation counts as refused.
bool CheckSubFolderMenuOperation(const LimitData::FolderOperationInfo& request) {
  MainForm* form = FindMainForm();
  return form && GetWindowLimitChecks().CheckFolderOperation(request, form->MakeMessageContext());
}

// The order turns round here: the picked target comes first in this call, while MoveFolder takes
// the folder to move first.
void OnSubFolderMoveTarget(const FolderIdInfoType& target, const FolderIdInfoType& folder) {
  if (MainForm* form = FindMainForm()) form->MoveFolder(folder, target);
}

void OnFolderNodeMenuClick(ui::TreeNode* row, bool top_level) {
  MainForm* form = FindMainForm();
  const CollectionIdInfoType* collection = GetCollectionOfNode(row);
  FolderIdInfoType folder;
  if (!form || !collection || !CollectionIdToFolderId(*collection, &folder)) return;
  // Captures the folder id by value, so the choice still names the folder clicked even if the row
  // shows another one by then.
  auto choice = [folder](int value) { OnFolderNodeMenuChoice(value, folder); };
  if (top_level) {
    ZP_OPEN(ShowTopFolderNodeMenu, form->GetScalePercent(), NodeMenuAnchor(form, row), folder,
            WindowOpeners::MenuChoice(choice));
    return;
  }
  std::vector<TargetFolderInfo> folders;
  // The subfolder menu contains the move targets, so they are fetched before it opens. A failure
  // gives a tip and no menu at all, not a menu without its move entry.
  if (!GetSubFolderMoveTargets(folder, &folders)) {
    ShowMainFormTip(u"获取数据失败");
    return;
  }
  ZP_OPEN(ShowSubFolderNodeMenu, form->GetScalePercent(), NodeMenuAnchor(form, row), folder,
          folders, WindowOpeners::MenuChoice(choice),
          WindowOpeners::FolderChoice(
              [folder](const FolderIdInfoType& target) { OnSubFolderMoveTarget(target, folder); }),
          std::function<bool(const LimitData::FolderOperationInfo&)>(CheckSubFolderMenuOperation));
}

// --- Rows ---

void BindMenuButton(ui::TreeNode* row, std::function<void(ui::TreeNode*)> on_click) {
  ui::Control* menu = row->FindSubControl(u"bb_menu");
  if (!menu) return;
  // The handler holds the raw row, which is sound as long as the button lives inside that row. It
  // reads the row's collection on each click and so need not be attached again when the row is
  // refilled.
  menu->AttachClick([row, on_click = std::move(on_click)](ui::EventArgs*) {
    on_click(row);
    return true;
  });
}

// Handlers of a row made just now, by kind.
void SetUpNode(ui::TreeNode* row, NodeKind kind) {
  const bool expandable =
      kind == NodeKind::kPersonal || kind == NodeKind::kFolder || kind == NodeKind::kTeam;
  // Double click renames teams and folders, so the tree's own opening and closing on double click
  // is switched off for these rows.
  if (expandable || kind == NodeKind::kSubFolder) row->SetExpandOnDoubleClick(false);
  if (expandable) {
    UpdateTreeNodeExpandButtons(row);
    AttachTreeNodeExpandBehaviour(OnCollectionNodeExpandChanged, row);
  }
  // The private row has no menu, so it gets neither the button behaviour here nor the menu handler
  // further down.
  if (kind != NodeKind::kPrivate) AttachRowMenuButtonBehaviour(row);
  row->AttachClick(OnCollectionNodeClick);
  // The personal and private rows are fixed and have no name to change, so they take no double
  // click.
  if (kind != NodeKind::kPersonal && kind != NodeKind::kPrivate) {
    row->AttachDoubleClick(OnCollectionNodeDoubleClick);
  }
  if (kind != NodeKind::kPrivate) row->AttachMenu(OnCollectionNodeMenu);
  switch (kind) {
    case NodeKind::kPersonal:
      BindMenuButton(row, OnPersonalNodeMenuClick);
      break;
    case NodeKind::kTeam:
      BindMenuButton(row, OnTeamNodeMenuClick);
      break;
    // A default folder opens the same menu as a top-level folder; only subfolders get the one with
    // move targets.
    case NodeKind::kDefaultFolder:
    case NodeKind::kFolder:
      BindMenuButton(row, [](ui::TreeNode* node) { OnFolderNodeMenuClick(node, true); });
      break;
    case NodeKind::kSubFolder:
      BindMenuButton(row, [](ui::TreeNode* node) { OnFolderNodeMenuClick(node, false); });
      break;
    case NodeKind::kPrivate:
      break;
  }
}

// What is the same for every row of one build. |current| is a reference, so a Fill must not
// outlive the call that made it.
struct Fill {
  int scale;
  const CollectionIdInfoType& current;
};

// Images, bind data and selection look; the expand state too for the nodes
// that keep one.
void FillNode(ui::TreeNode* row, NodeKind kind, const CollectionIdInfoType& id, const Fill& fill) {
  ApplyNodeImages(row, kind, fill.scale);
  // New bind data on every fill, because the row at this position may have shown another
  // collection before.
  row->SetUserDataBase(new MainFormCollectionNodeBindData(id));
  if (LookOf(kind).expand_buttons) {
    row->SetExpand(IsCollectionExpanded(id));
    UpdateTreeNodeExpandButtons(row);
  }
  // Called for rows that are not current too, which takes the selected look off a row that had it.
  SetCollectionNodeSelectedLook(row, IsSameCollectionId(id, fill.current));
}

// The child of |parent| at |position|, shown, set up when made; nullptr
// when it cannot be had.
ui::TreeNode* FetchNode(ui::TreeNode* parent, int position, const TreeNodeFactory& factory,
                        NodeKind kind) {
  ui::TreeNode* row = nullptr;
  bool made = false;
  // The factory is used only when nothing can be reused at |position|. A position must therefore
  // keep its kind for good: a row made for one kind would carry the wrong handlers for another.
  if (!GetOrCreateChildNode(parent, position, factory, &row, &made)) return nullptr;
  // A reused row may have been hidden by an earlier build, as default folder rows are when there
  // are no folders.
  row->SetVisible(true);
  // Only a new row is set up. Attaching again on reuse would make one click run its handler
  // several times.
  if (made) SetUpNode(row, kind);
  return row;
}

void FillDefaultFolder(ui::TreeNode* row, const std::u16string& name, const std::u16string& team,
                       const Fill& fill) {
  SetSubLabelText(row, u"label_content", name);
  CollectionIdInfoType id;
  // An empty team id stands for the user's own root folder.
  if (team.empty()) {
    MakeUserRootCollectionId(&id);
  } else {
    MakeTeamRootCollectionId(team, &id);
  }
  FillNode(row, NodeKind::kDefaultFolder, id, fill);
}

void FillFolderWithChildren(ui::TreeNode* row, const FolderEntry& folder,
                            const std::vector<FolderEntry>& subs, const Fill& fill) {
  // The expand control is hidden for a folder without subfolders, which has nothing to open.
  if (ui::Control* box = row->FindSubControl(u"box_expand_or_collapse")) {
    box->SetVisible(!subs.empty());
  }
  SetSubLabelText(row, u"label_content", folder.data.folder_name);
  CollectionIdInfoType id;
  FolderIdToCollectionId(folder.id, &id);
  FillNode(row, NodeKind::kFolder, id, fill);
  int position = 0;
  for (const FolderEntry& sub : subs) {
    ui::TreeNode* child = FetchNode(row, position, CreateSubFolderNode, NodeKind::kSubFolder);
    // A row that cannot be had is skipped without moving |position|, so no gap arises. For
    // subfolders A, B and C with B failing, A sits at 0 and C at 1. FindFolderNode stops at the
    // first gap and would miss what lies behind one.
    if (!child) continue;
    SetSubLabelText(child, u"label_content", sub.data.folder_name);
    CollectionIdInfoType sub_id;
    FolderIdToCollectionId(sub.id, &sub_id);
    FillNode(child, NodeKind::kSubFolder, sub_id, fill);
    ++position;
  }
  // Rows from an earlier, longer list are retired here: after five subfolders shrink to two,
  // positions 2 to 4 go.
  RetireChildNodesFrom(row, position);
}

// The top-level folders from |position| on; the first unused position.
int FillTopFolders(ui::TreeNode* parent, int position, const GroupedFolders& grouped,
                   const Fill& fill) {
  for (const FolderEntry& folder : grouped.top) {
    ui::TreeNode* row = FetchNode(parent, position, CreateFolderNode, NodeKind::kFolder);
    if (!row) continue;
    FillFolderWithChildren(row, folder, grouped.ChildrenOf(folder), fill);
    ++position;
  }
  // Three folders filled from position 2 return 5, which is where the caller starts retiring.
  return position;
}

void FillTeam(ui::TreeNode* row, const TeamCollectionData& team, const Fill& fill) {
  SetSubLabelText(row, u"label_content", team.team_name);
  ShowTeamRoleIcon(row, team.my_team_role);
  CollectionIdInfoType id;
  MakeTeamCollectionId(team.team_id, &id);
  FillNode(row, NodeKind::kTeam, id, fill);
  // Position 0 is the team's default folder and the others start at 1. FindCollectionNode relies
  // on the same two numbers.
  ui::TreeNode* root_folder = FetchNode(row, 0, CreateDefaultFolderNode, NodeKind::kDefaultFolder);
  if (!root_folder) return;
  // With no folders the default folder is hidden but still filled, so its position stays taken and
  // the numbers after it do not shift.
  root_folder->SetVisible(!team.folders.empty());
  FillDefaultFolder(root_folder, team.default_folder_name, team.team_id, fill);
  const int next = FillTopFolders(row, 1, GroupFolders(team.folders, team.team_id), fill);
  RetireChildNodesFrom(row, next);
}

// Null past the last child and for a child without collection data, which is what ends the search
// loops.
ui::TreeNode* ChildWithData(ui::TreeNode* parent, int position) {
  ui::TreeNode* child = parent ? parent->GetChildNode(position) : nullptr;
  return CollectionBindDataOf(child) ? child : nullptr;
}

// A folder node below |parent| from |first| on, or one of its children.
ui::TreeNode* FindFolderNode(ui::TreeNode* parent, int first, const CollectionIdInfoType& id) {
  // Looks two levels deep, as the builders nest folders no further: a top folder first, then its
  // children, then the next top folder.
  for (int i = first; ui::TreeNode* top = ChildWithData(parent, i); ++i) {
    if (IsSameCollectionId(CollectionBindDataOf(top)->collection, id)) return top;
    for (int j = 0; ui::TreeNode* sub = ChildWithData(top, j); ++j) {
      if (IsSameCollectionId(CollectionBindDataOf(sub)->collection, id)) return sub;
    }
  }
  return nullptr;
}

void EnsureCollectionNodeVisibleTry(const CollectionIdInfoType& collection, int retries);

}  // namespace

// The pointer leads into the row's bind data and holds until the row is filled again. Whoever
// needs the collection for longer copies it, as the menu handlers do.
const CollectionIdInfoType* GetCollectionOfNode(ui::Control* node) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainFormCollectionNodeBindData* data = CollectionBindDataOf(node);
  return data ? &data->collection : nullptr;
}

// Fills the three fixed rows in order and then the folders. False means that one of the fixed rows
// could not be had; the rows after it are then left as the last build had them, and nothing is
// retired.
bool BuildPersonalCollectionBranch(ui::TreeNode* root, int scale, const CollectionsData& data,
                                   const CollectionIdInfoType& current) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Fill fill{scale, current};
  ui::TreeNode* personal = FetchNode(root, 0, CreatePersonalCollectionNode, NodeKind::kPersonal);
  if (!personal) return false;
  CollectionIdInfoType id;
  MakeAllNotesCollectionId(&id);
  FillNode(personal, NodeKind::kPersonal, id, fill);

  ui::TreeNode* privates = FetchNode(personal, 0, CreatePrivateCollectionNode, NodeKind::kPrivate);
  if (!privates) return false;
  MakePrivateCollectionId(&id);
  FillNode(privates, NodeKind::kPrivate, id, fill);

  ui::TreeNode* root_folder =
      FetchNode(personal, 1, CreateDefaultFolderNode, NodeKind::kDefaultFolder);
  if (!root_folder) return false;
  root_folder->SetVisible(!data.folders.empty());
  FillDefaultFolder(root_folder, data.default_folder_name, u"", fill);

  // Positions 0 and 1 are the private and default folder rows, so folders start at 2. The empty
  // team id groups the user's own folders.
  const int next = FillTopFolders(personal, 2, GroupFolders(data.folders, u""), fill);
  RetireChildNodesFrom(personal, next);
  return true;
}

void BuildTeamCollectionNodes(ui::TreeNode* root, int scale, const CollectionsData& data,
                              const CollectionIdInfoType& current) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Fill fill{scale, current};
  // Root position 0 is the personal branch. Three teams take 1 to 3, and rows from 4 on are
  // retired.
  int position = 1;
  for (const TeamCollectionData& team : data.teams) {
    ui::TreeNode* row = FetchNode(root, position, CreateTeamCollectionNode, NodeKind::kTeam);
    if (!row) continue;
    FillTeam(row, team, fill);
    ++position;
  }
  RetireChildNodesFrom(root, position);
}

// Finds the row by walking the fixed layout that the builders keep, and gives null when the
// collection has no row. The row found may be hidden or lie in a closed branch.
ui::TreeNode* FindCollectionNode(ui::TreeView* tree, const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::TreeNode* root = tree ? tree->GetRootNode() : nullptr;
  if (!root) return nullptr;
  if (collection.is_team) {
    for (int i = 1; ui::TreeNode* team = ChildWithData(root, i); ++i) {
      const CollectionIdInfoType& id = CollectionBindDataOf(team)->collection;
      // Everything after the personal branch has to be a team node, so any other row ends the
      // search.
      if (!id.is_team || id.team_id.empty() || !id.is_team_node) return nullptr;
      if (id.team_id != collection.team_id) continue;
      if (collection.is_team_node) return team;
      // Taken by position without a look at its data, unlike the folders, which are compared by
      // id.
      if (collection.is_team_default_folder) return team->GetChildNode(0);
      return FindFolderNode(team, 1, collection);
    }
    return nullptr;
  }
  ui::TreeNode* personal = root->GetChildNode(0);
  if (!personal) return nullptr;
  if (collection.is_personal_node) return personal;
  if (collection.is_private_node) return personal->GetChildNode(0);
  if (collection.is_personal_default_folder) return personal->GetChildNode(1);
  return FindFolderNode(personal, 2, collection);
}

namespace {

void EnsureCollectionNodeVisibleTry(const CollectionIdInfoType& collection, int retries) {
  MainForm* form = FindMainForm();
  auto* column = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_collections")) : nullptr;
  auto* tree =
      column ? dynamic_cast<ui::TreeView*>(column->FindSubControl(u"tv_collections")) : nullptr;
  // A hidden tree ends the attempt at once, with no further tries.
  if (!tree || !tree->IsVisible()) return;
  // The node is searched by id on every try. The tree may have been rebuilt since the last one,
  // and a kept pointer could then show another collection.
  ui::TreeNode* node = FindCollectionNode(tree, collection);
  if (!node) return;
  // Starts at the parent, so the node's own branch keeps its state, and stops below the root.
  // Opening the parents has to come before the visibility test, as a node in a closed branch does
  // not show.
  for (ui::TreeNode* up = node->GetParentNode(); up && up != tree->GetRootNode();
       up = up->GetParentNode()) {
    up->SetExpand(true);
    UpdateTreeNodeExpandButtons(up);
  }
  // A hidden node never gets a size.
  if (!node->IsVisible()) return;
  if (ScrollTreeRowIntoView(tree, node) || retries >= kNodeVisibleMaxRetries) return;
  // The task carries the id by value because the caller's reference may be gone when it runs, and
  // counts one try more so that the chain ends.
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber,
      [collection, retries] { EnsureCollectionNodeVisibleTry(collection, retries + 1); },
      nbase::TimeDelta::FromMicroseconds(kNodeVisibleRetryMicros));
}

bool OnCreateOrJoinTeamClick(ui::EventArgs* args) {
  MainForm* form = FindMainForm();
  if (!form) return true;
  // Opens 2 to the right of the button's right edge and 2 below its bottom, while row menus are
  // measured from the top.
  ZP_OPEN(ShowCreateOrJoinTeamMenu, form->GetScalePercent(),
          MenuAnchor(form, args->pSender, 2, 2, true),
          WindowOpeners::MenuChoice(OnCreateOrJoinTeamMenuChoice));
  return true;
}

bool OnHideCollectionsClick(ui::EventArgs*) {
  if (MainForm* form = FindMainForm()) form->SetCollectionColumnShown(false);
  return true;
}

}  // namespace

void EnsureCollectionNodeVisible(const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnsureCollectionNodeVisibleTry(collection, 0);
}

void ShowMainFormTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Without a main window the tip is dropped silently, so menu handlers can report a failure
  // without checking for one.
  if (MainForm* form = FindMainForm()) form->ShowTip(text);
}

// Binds the two buttons of the column itself, while the tree's rows get their handlers as they are
// made. It attaches handlers on every call, so it is meant to run once per window.
void InitCollectionColumn(MainForm* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* column = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_collections"));
  if (!column) return;
  if (ui::Control* button = column->FindSubControl(u"bb_create_or_join_team")) {
    button->AttachClick(OnCreateOrJoinTeamClick);
  }
  if (ui::Control* button = column->FindSubControl(u"bb_hide_collections")) {
    button->AttachClick(OnHideCollectionsClick);
  }
}

}  // namespace zettrapad
