// The note manager's collection tree: nodes reused by position, filled from
// the collections data, their buttons and menus.
#include <functional>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/ui/window/window.h"
#include "src/gui/base/collection_menu_dispatch.h"
#include "src/gui/base/collection_note_rows.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/tree_rows.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note_manage/note_manage_form.h"
#include "src/module/data/folder_data/collection_ids.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/team_data/team_members.h"

namespace zettrapad {
namespace {

// The kinds a position can hold are fixed per parent: under the root 0 is kAll, 1 kPersonal and 2
// on kTeam; under the personal node 0 is kPrivate, 1 kDefaultFolder and 2 on kFolder; under a team
// 0 is kDefaultFolder and 1 on kFolder. A reused node keeps the layout and handlers of its first
// kind, so a position must not change its kind between rebuilds.
enum class NodeKind { kAll, kPersonal, kPrivate, kDefaultFolder, kFolder, kSubFolder, kTeam };

// |layout| matters when a node is made; |look| is applied again at every fill.
struct KindInfo {
  const char16_t* layout;
  CollectionNodeLook look;
};

// The return after the switch serves a value outside the enum, with an empty layout path.
KindInfo InfoOf(NodeKind kind) {
  switch (kind) {
    case NodeKind::kAll:
      return {u"note_manage/collection/vqx_node_item_all.xml", {u"icon_all", false, false, false}};
    case NodeKind::kPersonal:
      return {u"note_manage/collection/vqx_node_item_personal.xml",
              {u"icon_personal", true, true, false}};
    case NodeKind::kPrivate:
      return {u"note_manage/collection/vqx_node_item_private.xml",
              {u"icon_private", false, false, false}};
    case NodeKind::kDefaultFolder:
      return {u"note_manage/collection/vqx_node_item_folder_default.xml",
              {u"icon_default", false, true, false}};
    case NodeKind::kFolder:
      return {u"note_manage/collection/vqx_node_item_folder.xml",
              {u"icon_folder", true, true, false}};
    case NodeKind::kSubFolder:
      return {u"note_manage/collection/vqx_node_item_sub_folder.xml",
              {u"icon_folder", false, true, false}};
    case NodeKind::kTeam:
      return {u"note_manage/collection/vqx_node_item_team.xml", {u"icon_team", true, true, true}};
  }
  return {u"", {u"icon_folder", false, false, false}};
}

// Null for a null node, a node without data and data of another class alike, so callers need one
// check.
NoteManageFormCollectionNodeBindData* TreeBindDataOf(ui::Control* node) {
  return node ? dynamic_cast<NoteManageFormCollectionNodeBindData*>(node->GetUserDataBase())
              : nullptr;
}

// Fixed pixels, not scaled: the menu opens just below the button's left.
ui::UiPoint MenuAnchor(NoteManageForm* form, ui::Control* button) {
  // The button's rectangle is relative to the window, so the window's origin is added to get a
  // screen point. With the window at (100, 50) and a button whose right is 200 and top is 80, the
  // menu opens at (100 + 200 - 25, 50 + 80 + 27) = (275, 157).
  const ui::UiRect rect = button->GetPosWithScrollOffset();
  const ui::UiRect window = form->GetPos();
  return {window.left + rect.right - 25, window.top + rect.top + 27};
}

// --- Menu choices ---

void OnPersonalNodeMenuChoice(int choice) {
  if (NoteManageForm* form = FindNoteManageForm()) RunPersonalNodeMenuChoice(form, choice);
}

void OnTeamNodeMenuChoice(int choice, const std::u16string& team_id) {
  if (NoteManageForm* form = FindNoteManageForm()) RunTeamNodeMenuChoice(form, choice, team_id);
}

void OnFolderNodeMenuChoice(int choice, const FolderIdInfoType& folder) {
  if (NoteManageForm* form = FindNoteManageForm()) RunFolderNodeMenuChoice(form, choice, folder);
}

// The arguments are target first, as the menu's folder callback delivers them, while MoveFolder
// takes the moved folder first.
void MoveSubFolderTo(const FolderIdInfoType& target, const FolderIdInfoType& folder) {
  if (NoteManageForm* form = FindNoteManageForm()) form->MoveFolder(folder, target);
}

bool CheckSubFolderMove(const LimitData::FolderOperationInfo& request) {
  NoteManageForm* form = FindNoteManageForm();
  if (form) GetWindowLimitChecks().CheckFolderOperation(request, form->MakeMessageContext());
  return true;
}

// --- Handlers ---

bool OnCollectionNodeClick(ui::EventArgs* args) {
  // A row without bind data swallows the click and leaves the selection as it was.
  if (NoteManageFormCollectionNodeBindData* data = TreeBindDataOf(args->pSender)) {
    SelectNoteManageCollection(*data);
  }
  return true;
}

bool OnCollectionNodeMenu(ui::EventArgs* args) {
  auto* row = dynamic_cast<ui::Box*>(args->pSender);
  ui::Control* menu = row ? row->FindSubControl(u"bb_menu") : nullptr;
  if (FindNoteManageForm() && menu && row->GetWindow()) {
    // The row's context menu is turned into a click on its menu button, so both ways run the one
    // handler bound in BindMenuButton. The sender there is the button, which is why the menu opens
    // at the button and not at the mouse.
    row->GetWindow()->SendNotify(menu, ui::kEventClick);
  }
  return true;
}

void OnPersonalNodeMenuButton(ui::EventArgs* args, ui::TreeNode* row) {
  NoteManageForm* form = FindNoteManageForm();
  if (!form || !args->pSender || !TreeBindDataOf(row)) return;
  ZP_OPEN(ShowPersonalNodeMenu, form->GetScalePercent(), MenuAnchor(form, args->pSender),
          WindowOpeners::MenuChoice(OnPersonalNodeMenuChoice));
}

void OnTeamNodeMenuButton(ui::EventArgs* args, ui::TreeNode* row) {
  NoteManageForm* form = FindNoteManageForm();
  NoteManageFormCollectionNodeBindData* data = TreeBindDataOf(row);
  // |is_all| is tested before the id, because the id of the all node carries no meaning.
  if (!form || !args->pSender || !data || data->is_all || !data->collection_id.is_team) return;
  // Copied out of the row data: the choice comes later, and by then a rebuild may have filled this
  // row with another team.
  const std::u16string team_id = data->collection_id.team_id;
  std::u16string role;
  // The role is read on each opening, not kept with the node, so the menu follows the role as it
  // stands now. When it cannot be read, the tip replaces the menu.
  if (!GetMyTeamRole(team_id, &role)) {
    ShowNoteManageFormTip(u"获取数据失败");
    return;
  }
  ZP_OPEN(
      ShowTeamNodeMenu, form->GetScalePercent(), MenuAnchor(form, args->pSender), team_id, role,
      WindowOpeners::MenuChoice([team_id](int choice) { OnTeamNodeMenuChoice(choice, team_id); }));
}

// |top_level| picks the menu: true for kFolder and kDefaultFolder, false for kSubFolder. A
// collection id that does not convert to a folder id opens nothing.
void OnFolderNodeMenuButton(ui::EventArgs* args, ui::TreeNode* row, bool top_level) {
  NoteManageForm* form = FindNoteManageForm();
  NoteManageFormCollectionNodeBindData* data = TreeBindDataOf(row);
  FolderIdInfoType folder;
  if (!form || !args->pSender || !data || data->is_all ||
      !CollectionIdToFolderId(data->collection_id, &folder)) {
    return;
  }
  const ui::UiPoint anchor = MenuAnchor(form, args->pSender);
  // Holds the folder by value, so the choice still concerns the folder the menu was opened on if
  // the tree is refilled meanwhile.
  auto choice = [folder](int value) { OnFolderNodeMenuChoice(value, folder); };
  if (top_level) {
    ZP_OPEN(ShowTopFolderNodeMenu, form->GetScalePercent(), anchor, folder,
            WindowOpeners::MenuChoice(choice));
    return;
  }
  std::vector<TargetFolderInfo> folders;
  // The move targets are handed to the menu ready-made, so they have to be read before it opens; a
  // failed read gives the tip and no menu.
  if (!GetSubFolderMoveTargets(folder, &folders)) {
    ShowNoteManageFormTip(u"获取数据失败");
    return;
  }
  // Two separate callbacks go along: one takes a menu entry's number, the other the folder picked
  // as the move target.
  ZP_OPEN(ShowSubFolderNodeMenu, form->GetScalePercent(), anchor, folder, folders,
          WindowOpeners::MenuChoice(choice),
          WindowOpeners::FolderChoice(
              [folder](const FolderIdInfoType& target) { MoveSubFolderTo(target, folder); }),
          std::function<bool(const LimitData::FolderOperationInfo&)>(CheckSubFolderMove));
}

// --- Nodes ---

void BindMenuButton(ui::TreeNode* row,
                    std::function<void(ui::EventArgs*, ui::TreeNode*)> on_click) {
  ui::Control* menu = row->FindSubControl(u"bb_menu");
  if (!menu) return;
  // The lambda keeps the row and not its bind data. The row is reused by later rebuilds with new
  // data, so the handler has to look the data up at the moment of the click.
  menu->AttachClick([row, on_click = std::move(on_click)](ui::EventArgs* args) {
    on_click(args, row);
    return true;
  });
}

// Handlers of a node made just now, by kind.
void SetUpNode(ui::TreeNode* row, NodeKind kind) {
  // The all node and the private node have neither children nor a menu; selecting them is all they
  // do.
  if (kind == NodeKind::kAll || kind == NodeKind::kPrivate) {
    row->AttachClick(OnCollectionNodeClick);
    return;
  }
  const bool expandable =
      kind == NodeKind::kPersonal || kind == NodeKind::kFolder || kind == NodeKind::kTeam;
  // Folder-like rows do not open or close on a double click; those that can have children get the
  // expand buttons below for it.
  if (expandable || kind == NodeKind::kSubFolder) row->SetExpandOnDoubleClick(false);
  if (expandable) {
    UpdateTreeNodeExpandButtons(row);
    AttachTreeNodeExpandBehaviour(nullptr, row);
  }
  AttachRowMenuButtonBehaviour(row);
  row->AttachClick(OnCollectionNodeClick);
  row->AttachMenu(OnCollectionNodeMenu);
  switch (kind) {
    case NodeKind::kPersonal:
      BindMenuButton(row, OnPersonalNodeMenuButton);
      break;
    case NodeKind::kTeam:
      BindMenuButton(row, OnTeamNodeMenuButton);
      break;
    case NodeKind::kSubFolder:
      BindMenuButton(
          row, [](ui::EventArgs* a, ui::TreeNode* n) { OnFolderNodeMenuButton(a, n, false); });
      break;
    // Reached by kDefaultFolder and kFolder, both treated as top-level folders.
    default:
      BindMenuButton(row,
                     [](ui::EventArgs* a, ui::TreeNode* n) { OnFolderNodeMenuButton(a, n, true); });
      break;
  }
}

// The node at |position| of |parent|, shown, set up when made; nullptr
// when it cannot be had.
ui::TreeNode* FetchNode(ui::TreeNode* parent, int position, NodeKind kind) {
  const char16_t* layout = InfoOf(kind).layout;
  ui::TreeNode* row = nullptr;
  bool made = false;
  // The factory runs when there is no node at |position| yet. It captures a pointer to a string
  // literal, which stays valid however long the lambda is kept.
  if (!GetOrCreateChildNode(
          parent, position, [layout] { return CreateTreeNodeFromLayout(layout); }, &row, &made)) {
    return nullptr;
  }
  // Undoes a hide left by an earlier fill, such as a default folder node hidden while its
  // collection had no folders. A caller that wants the node hidden must therefore say so after
  // this call.
  row->SetVisible(true);
  // Handlers belong to the making of the node. Attaching them at every rebuild would bind a reused
  // row again and again.
  if (made) SetUpNode(row, kind);
  return row;
}

bool IsSelectedNode(bool is_all, const CollectionIdInfoType& id,
                    const NoteManageSelection& selection) {
  // With "all" selected just the all node matches, and the selection's collection id is ignored.
  // Otherwise the all node is ruled out before the ids are compared.
  if (selection.is_all) return is_all;
  return !is_all && IsSameCollectionId(selection.collection_id, id);
}

// What stays the same through one rebuild. |selection| is a reference to the caller's object, so a
// Fill must not outlive the RebuildCollectionTree call that made it.
struct Fill {
  int scale;
  const NoteManageSelection& selection;
};

void FillNode(ui::TreeNode* row, NodeKind kind, bool is_all, const CollectionIdInfoType& id,
              const Fill& fill) {
  ApplyCollectionNodeImages(row, InfoOf(kind).look, fill.scale);
  // New data at every fill, on reused rows too: this is what ties the row to its present
  // collection for clicks and menus.
  row->SetUserDataBase(new NoteManageFormCollectionNodeBindData(is_all, id));
  SetCollectionNodeSelectedLook(row, IsSelectedNode(is_all, id, fill.selection));
}

void FillDefaultFolder(ui::TreeNode* row, const std::u16string& name, const std::u16string& team,
                       const Fill& fill) {
  SetSubLabelText(row, u"label_content", name);
  CollectionIdInfoType id;
  // An empty team id stands for the personal collection.
  if (team.empty()) {
    MakeUserRootCollectionId(&id);
  } else {
    MakeTeamRootCollectionId(team, &id);
  }
  FillNode(row, NodeKind::kDefaultFolder, false, id, fill);
}

void FillFolder(ui::TreeNode* row, const FolderEntry& folder, const std::vector<FolderEntry>& subs,
                const Fill& fill) {
  if (ui::Control* box = row->FindSubControl(u"box_expand_or_collapse")) {
    // A folder without sub folders shows no expand control; a reused row gets it back once there
    // are some.
    box->SetVisible(!subs.empty());
  }
  SetSubLabelText(row, u"label_content", folder.data.folder_name);
  CollectionIdInfoType id;
  FolderIdToCollectionId(folder.id, &id);
  FillNode(row, NodeKind::kFolder, false, id, fill);
  // |position| moves on only after a node was had, so a failed fetch leaves no gap: the next sub
  // folder tries the same place.
  int position = 0;
  for (const FolderEntry& sub : subs) {
    ui::TreeNode* child = FetchNode(row, position, NodeKind::kSubFolder);
    if (!child) continue;
    SetSubLabelText(child, u"label_content", sub.data.folder_name);
    CollectionIdInfoType sub_id;
    FolderIdToCollectionId(sub.id, &sub_id);
    FillNode(child, NodeKind::kSubFolder, false, sub_id, fill);
    ++position;
  }
  // Drops what an earlier fill left over. If this row had three sub folders and now has one,
  // |position| ends at 1 and the nodes at 1 and 2 are retired; with none, everything from 0 on
  // goes.
  RetireChildNodesFrom(row, position);
}

// The top-level folders from |position| on, then the surplus retired.
void FillTopFolders(ui::TreeNode* parent, int position, const GroupedFolders& grouped,
                    const Fill& fill) {
  for (const FolderEntry& folder : grouped.top) {
    ui::TreeNode* row = FetchNode(parent, position, NodeKind::kFolder);
    if (!row) continue;
    // ChildrenOf hands over the sub folders of this one folder, which FillFolder puts one level
    // below it.
    FillFolder(row, folder, grouped.ChildrenOf(folder), fill);
    ++position;
  }
  RetireChildNodesFrom(parent, position);
}

// False when one of the fixed nodes cannot be had; the caller then stops before the teams. Its own
// folders start at 2, after the private node and the default folder.
bool FillPersonal(ui::TreeNode* root, const CollectionsData& data, const Fill& fill) {
  ui::TreeNode* personal = FetchNode(root, 1, NodeKind::kPersonal);
  if (!personal) return false;
  CollectionIdInfoType id;
  MakeAllNotesCollectionId(&id);
  FillNode(personal, NodeKind::kPersonal, false, id, fill);
  ui::TreeNode* private_node = FetchNode(personal, 0, NodeKind::kPrivate);
  if (!private_node) return false;
  MakePrivateCollectionId(&id);
  FillNode(private_node, NodeKind::kPrivate, false, id, fill);
  ui::TreeNode* root_folder = FetchNode(personal, 1, NodeKind::kDefaultFolder);
  if (!root_folder) return false;
  // Without folders the default folder is hidden, not removed. It keeps position 1, so the folders
  // start at 2 in either case.
  root_folder->SetVisible(!data.folders.empty());
  FillDefaultFolder(root_folder, data.default_folder_name, u"", fill);
  FillTopFolders(personal, 2, GroupFolders(data.folders, u""), fill);
  return true;
}

void FillTeam(ui::TreeNode* row, const TeamCollectionData& team, const Fill& fill) {
  SetSubLabelText(row, u"label_content", team.team_name);
  ShowTeamRoleIcon(row, team.my_team_role);
  CollectionIdInfoType id;
  MakeTeamCollectionId(team.team_id, &id);
  FillNode(row, NodeKind::kTeam, false, id, fill);
  ui::TreeNode* root_folder = FetchNode(row, 0, NodeKind::kDefaultFolder);
  // Gives up on this team's folders alone; the caller goes on with the next team.
  if (!root_folder) return;
  root_folder->SetVisible(!team.folders.empty());
  FillDefaultFolder(root_folder, team.default_folder_name, team.team_id, fill);
  FillTopFolders(row, 1, GroupFolders(team.folders, team.team_id), fill);
}

}  // namespace

void RebuildCollectionTree(const CollectionsData& data, const NoteManageSelection& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteManageForm* form = FindNoteManageForm();
  auto* box = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_collections")) : nullptr;
  auto* tree = box ? dynamic_cast<ui::TreeView*>(box->FindSubControl(u"tv_collections")) : nullptr;
  ui::TreeNode* root = tree ? tree->GetRootNode() : nullptr;
  // Covers every missing step above: no window, no box, no tree.
  if (!root) return;
  const Fill fill{form->GetScalePercent(), selection};
  ui::TreeNode* all = FetchNode(root, 0, NodeKind::kAll);
  if (!all) return;
  // A default id is enough, since nothing compares the id of the all node.
  CollectionIdInfoType none;
  FillNode(all, NodeKind::kAll, true, none, fill);
  if (!FillPersonal(root, data, fill)) return;
  // Positions 0 and 1 are the all node and the personal node. Three teams take 2 to 4, and
  // everything from 5 on is retired.
  int position = 2;
  for (const TeamCollectionData& team : data.teams) {
    ui::TreeNode* row = FetchNode(root, position, NodeKind::kTeam);
    if (!row) continue;
    FillTeam(row, team, fill);
    ++position;
  }
  RetireChildNodesFrom(root, position);
}

bool SelectNoteManageCollection(const NoteManageFormCollectionNodeBindData& node) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteManageForm* form = FindNoteManageForm();
  if (!form) return false;
  // The selection has to be in place before ReloadNotes, which lists by it. The tree is not
  // rebuilt here, so the row that was clicked and its data stay in place.
  form->SetSelection({node.is_all, node.collection_id});
  form->ReloadNotes();
  return true;
}

}  // namespace zettrapad
