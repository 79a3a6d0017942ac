/*
 * Shows a tree of the user's and the teams' collections, lets the user pick one, and opens a node
 * menu from a row's "more" button. ShowNoteFormCollectionMenu opens the window, has BuildTree make
 * the rows and then shows it. Each row carries its collection id as bind data, and the click
 * handlers read that data back to know what was hit. A node menu gets a list of closures indexed
 * by its menu values; each closure closes the picker and posts the result to the UI thread, so the
 * callbacks run after the click has ended.
 */
#include "src/gui/menu/note_form_collection_menu.h"

#include <map>

#include "kit/base/thread_checker.h"
#include "kit/base/time.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/window/monitor.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/picker_rows.h"
#include "src/module/data/folder_data/collection_ids.h"
#include "src/module/data/folder_data/folder_operations.h"
#include "src/module/data/limit_data/team_rights.h"

namespace zettrapad {
namespace {

constexpr char16_t kRows[] = u"menu/main/note_form_collection/";
constexpr char16_t kRowImages[] = u"main/collection/";
constexpr char16_t kNodeMenus[] = u"menu/main/collection/";
constexpr char16_t kNodeImages[] = u"main/collection/";
constexpr char16_t kUserNodeId[] = u"USER_NODE_MENU";
constexpr char16_t kTeamNodeId[] = u"TEAM_NODE_MENU";
constexpr char16_t kFolderNodeId[] = u"FOLDER_NODE_MENU";
constexpr char16_t kSubFolderNodeId[] = u"SUB_FOLDER_NODE_MENU";
// A tree not laid out yet is waited for this often, this far apart.
constexpr int kScrollRetries = 3;
constexpr int64_t kScrollRetryMs = 200;

// Decides a row's layout and pictures through LookOf. A sub-folder is the deepest kind; no rows
// are built under it.
enum class RowKind { kUser, kTeam, kPrivate, kDefaultFolder, kFolder, kSubFolder };

// |layout| is relative to kRows and |icon| to kRowImages. |arrows| and |more| say whether the
// pictures of the expand buttons and of the menu button are loaded.
struct RowLook {
  const char16_t* layout;
  const char16_t* icon;
  bool arrows;
  bool more;
};

// The private folder is the one kind without a menu button, and the sub-folder the one kind
// without arrows. A new kind needs a case here before AppendCollectionRow can build it.
RowLook LookOf(RowKind kind) {
  switch (kind) {
    case RowKind::kUser:
      return {u"vqx_user_item.xml", u"icon_personal_default", true, true};
    case RowKind::kTeam:
      return {u"vqx_team_item.xml", u"icon_team_default", true, true};
    case RowKind::kPrivate:
      return {u"vqx_private_folder_item.xml", u"icon_private_default", true, false};
    case RowKind::kDefaultFolder:
      return {u"vqx_default_folder_item.xml", u"icon_default_default", true, true};
    case RowKind::kFolder:
      return {u"vqx_folder_item.xml", u"icon_folder_default", true, true};
    case RowKind::kSubFolder:
      return {u"vqx_sub_folder_item.xml", u"icon_folder_default", false, true};
  }
  return {};
}

// Makes the row of |kind| and appends it to |parent|; its pictures need the
// window it is in. nullptr when either fails.
ui::TreeNode* AppendCollectionRow(ui::TreeNode* parent, RowKind kind, int scale) {
  const RowLook look = LookOf(kind);
  ui::TreeNode* row = CreateTreeNodeFromLayout(std::u16string(kRows) + look.layout, scale);
  if (!AppendTreeRow(parent, row)) return nullptr;
  if (look.arrows) {
    // The collapsed row's button shows what a click does: expand.
    SetRowImage(row, u"control_icon_folder_collapse", scale, kRowImages, u"btn_expand_default");
    SetRowImage(row, u"control_icon_folder_expand", scale, kRowImages, u"btn_collapse_default");
  }
  SetRowImage(row, u"control_icon_folder", scale, kRowImages, look.icon);
  if (look.more) SetRowImage(row, u"control_icon_more", scale, kRowImages, u"btn_menu_default");
  // All three role pictures are loaded for every team; BuildTeamNodes later passes the user's role
  // to ShowTeamRoleIcon.
  if (kind == RowKind::kTeam) {
    SetRowImage(row, u"control_icon_creater", scale, kRowImages, u"icon_creater");
    SetRowImage(row, u"control_icon_leader", scale, kRowImages, u"icon_leader");
    SetRowImage(row, u"control_icon_member", scale, kRowImages, u"icon_member");
  }
  return row;
}

// Reads back what SetNode stored. The click handlers treat nullptr as a row that cannot act and
// return without a report.
const NoteFormCollectionNodeBindData* NodeData(ui::Control* row) {
  return RowData<NoteFormCollectionNodeBindData>(row);
}

// The buttons are named after the row's state, not after the action: bb_collapse is visible while
// the row is collapsed, bb_expand while it is expanded. Exactly one shows at a time. A row that
// lacks either button is left alone.
void UpdateExpandButtons(ui::TreeNode* row) {
  ui::Control* collapse = row->FindSubControl(u"bb_collapse");
  ui::Control* expand = row->FindSubControl(u"bb_expand");
  if (!collapse || !expand) return;
  collapse->SetVisible(!row->IsExpand());
  expand->SetVisible(row->IsExpand());
}

// The new object is handed over to the row and no pointer to it is kept here. |role| is filled in
// only for team rows, whose node menu needs it.
void SetNode(ui::TreeNode* row, const CollectionIdInfoType& id, const std::u16string& role = u"") {
  row->SetUserDataBase(new NoteFormCollectionNodeBindData(id, role));
}

// Restores the state that OnToggleClick stored for this collection. The buttons come second
// because UpdateExpandButtons reads the row's state.
void ApplyExpanded(ui::TreeNode* row, const CollectionIdInfoType& id) {
  row->SetExpand(IsCollectionExpanded(id));
  UpdateExpandButtons(row);
}

// Fills a default-folder row. An empty |team_id| gives the user's root collection, any other the
// root of that team. A row without a label gets no data either, so a click on it picks nothing.
void FillCollectionRootRow(ui::TreeNode* row, const std::u16string& text,
                           const std::u16string& team_id) {
  if (!row->FindSubControl(u"label_name")) return;
  SetRowText(row, u"label_name", text);
  CollectionIdInfoType id;
  if (team_id.empty()) {
    MakeUserRootCollectionId(&id);
  } else {
    MakeTeamRootCollectionId(team_id, &id);
  }
  SetNode(row, id);
}

// Searches depth first: a child is compared before its own children, and those before its next
// sibling. Rows are expected to carry data; the search of a level ends at the first child that has
// none.
ui::TreeNode* FindCollectionNode(ui::TreeNode* node, const CollectionIdInfoType& id) {
  for (int i = 0; i < node->GetChildNodeCount(); ++i) {
    ui::TreeNode* child = node->GetChildNode(i);
    const NoteFormCollectionNodeBindData* data = child ? NodeData(child) : nullptr;
    if (!data) break;
    if (IsSameCollectionId(data->collection, id)) return child;
    if (ui::TreeNode* found = FindCollectionNode(child, id)) return found;
  }
  return nullptr;
}

// Fills only the id that fits the owner. With team_id "" the folder id goes to local_folder_id and
// is_team stays false; with a team it goes to remote_folder_id beside the team's id.
FolderIdInfoType FolderOf(const std::u16string& team_id, const std::u16string& folder_id) {
  FolderIdInfoType folder;
  folder.is_team = !team_id.empty();
  if (folder.is_team) {
    folder.team_id = team_id;
    folder.remote_folder_id = folder_id;
  } else {
    folder.local_folder_id = folder_id;
  }
  return folder;
}

// The closure of |value| in |actions|, when there is one.
template <class Value>
std::function<void(Value)> RunAction(const NodeMenuActions& actions) {
  // The menu value is the index: value 1 runs the second closure. The order of a NodeMenuActions
  // list must therefore match its enum. The list is copied into the function, so it does not
  // depend on the caller's copy.
  return [actions](Value value) {
    // A negative value turns into a huge size_t and fails the range check, so it is ignored like a
    // value past the end. An empty closure is skipped too.
    const size_t at = static_cast<size_t>(value);
    if (at < actions.size() && actions[at]) actions[at]();
  };
}

}  // namespace

// --- Node menus ---

NoteFormCollectionUserNodeChildMenu::NoteFormCollectionUserNodeChildMenu(HWND parent,
                                                                         NodeMenuActions actions)
    : ChildMenuWnd(parent), actions_(std::move(actions)) {}

void NoteFormCollectionUserNodeChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The base class goes first; the entries are then looked up in the window it has set up. The
  // other node menus follow the same order.
  ChildMenuWnd::InitWindow();
  MenuEntries entries(this, u"main/collection/", GetScalePercent());
  SetUpPersonalEntries(entries, RunAction<CollectionUserMenuItemOpr>(actions_));
}

NoteFormCollectionTeamNodeChildMenu::NoteFormCollectionTeamNodeChildMenu(HWND parent,
                                                                         std::u16string team_id,
                                                                         std::u16string role,
                                                                         NodeMenuActions actions)
    : ChildMenuWnd(parent),
      team_id_(std::move(team_id)),
      role_(std::move(role)),
      actions_(std::move(actions)) {}

void NoteFormCollectionTeamNodeChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ChildMenuWnd::InitWindow();
  MenuEntries entries(this, u"main/collection/", GetScalePercent());
  // The role comes from the team row's data, so the entries depend on the role the tree was built
  // with.
  SetUpTeamEntries(entries, team_id_, role_, RunAction<CollectionTeamMenuItemOpr>(actions_));
}

NoteFormCollectionTopFolderNodeChildMenu::NoteFormCollectionTopFolderNodeChildMenu(
    HWND parent, FolderIdInfoType folder, NodeMenuActions actions)
    : ChildMenuWnd(parent), folder_(std::move(folder)), actions_(std::move(actions)) {}

void NoteFormCollectionTopFolderNodeChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ChildMenuWnd::InitWindow();
  MenuEntries entries(this, u"main/collection/", GetScalePercent());
  // The last argument separates the folder menus: true for a top folder, false for a sub-folder.
  SetUpFolderEntries(entries, folder_, RunAction<CollectionFolderMenuItemOpr>(actions_), true);
}

NoteFormCollectionSubFolderNodeChildMenu::NoteFormCollectionSubFolderNodeChildMenu(
    HWND parent, FolderIdInfoType folder, MoveCheck check, FolderTargetCallback on_move,
    std::vector<TargetFolderInfo> targets, NodeMenuActions actions)
    : SubFolderNoFocusChildMenu(parent, std::move(folder), std::move(check), std::move(on_move),
                                std::move(targets)),
      actions_(std::move(actions)) {}

void NoteFormCollectionSubFolderNodeChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SubFolderNoFocusChildMenu::InitWindow();
  // This menu can have a child of its own open, the one with the move targets. Pointing at any of
  // these entries closes it, so it does not stay beside an entry it does not belong to.
  for (const char16_t* name :
       {u"me_delete_folder", u"me_disband_folder", u"me_rename", u"me_export", u"me_import"}) {
    const std::u16string item = name;
    AttachCloseChildOnEnter(FindMenuItem(this, item));
    // The greyed twin needs this as well, since it may be the one on screen instead of the live
    // entry.
    AttachCloseChildOnEnter(FindMenuItem(this, item + u"_disabled"));
  }
  MenuEntries entries(this, u"main/collection/", GetScalePercent());
  SetUpFolderEntries(entries, folder(), RunAction<CollectionFolderMenuItemOpr>(actions_), false);
}

// --- The picker ---

NoteFormCollectionMenu::NoteFormCollectionMenu(CollectionCallback on_collection,
                                               TeamCallback on_team, FolderCallback on_folder,
                                               FolderMoveCallback on_move, FolderCheck check,
                                               MenuCallback on_shown, MenuCallback on_closed)
    : MultiMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      on_collection_(std::move(on_collection)),
      on_team_(std::move(on_team)),
      on_folder_(std::move(on_folder)),
      on_move_(std::move(on_move)),
      check_(std::move(check)) {}

void NoteFormCollectionMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MultiMenuWnd::InitWindow();
  MenuEntries entries(this, u"main/note_form_collection/", GetScalePercent(), kDefaultHoverSlots);
  // Both entries stay visible; a missing right greys them instead of hiding them.
  const auto right = [](int32_t code) {
    return EntryStateOf(true, LimitData::HasTeamRight(TeamRightRequest{code, u""}));
  };
  entries.SetUp(u"me_create_team", u"create", false, right(kTeamOprCreateOrJoin));
  entries.SetUp(u"me_join_team", u"join", false, right(kTeamOprUnused));
  // The greyed entry gets the same handler as the live one, so |on_team_| can receive CreateTeam
  // even when the right is missing. The same goes for joining below.
  for (const char16_t* name : {u"me_create_team", u"me_create_team_disabled"}) {
    if (auto* item = dynamic_cast<ui::CMenuElementUI*>(FindControl(name))) {
      item->AttachClick(ToWeakCallback([this](ui::EventArgs* a) { return OnCreateTeamClick(a); }));
    }
  }
  for (const char16_t* name : {u"me_join_team", u"me_join_team_disabled"}) {
    if (auto* item = dynamic_cast<ui::CMenuElementUI*>(FindControl(name))) {
      item->AttachClick(ToWeakCallback([this](ui::EventArgs* a) { return OnJoinTeamClick(a); }));
    }
  }
  if (auto* tree = dynamic_cast<ui::TreeView*>(FindControl(u"tv_folder"))) {
    // A node menu is placed at a row's button and would not follow it. A press anywhere in the
    // tree or a scroll therefore closes it.
    auto close_child = ToWeakCallback([this](ui::EventArgs*) { return CloseOpenChildMenu(); });
    tree->AttachBubbledEvent(ui::kEventMouseButtonDown, close_child);
    tree->AttachScrollChange(close_child);
  }
}

// The argument is ignored and the base always gets 1. The child goes first, so no node menu
// outlives the picker it reports to.
void NoteFormCollectionMenu::Close(UINT) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CloseOpenChildMenu();
  ui::CMenuWnd::Close(1);
}

bool NoteFormCollectionMenu::OnCreateTeamClick(ui::EventArgs*) {
  CloseOpenChildMenu();
  PostTeamChoice(CreateTeam);
  return true;
}

bool NoteFormCollectionMenu::OnJoinTeamClick(ui::EventArgs*) {
  CloseOpenChildMenu();
  PostTeamChoice(JoinTeam);
  return true;
}

// The team id is empty because neither choice concerns a team in the tree. The callback is copied
// into the task, which may run after the menu is gone.
void NoteFormCollectionMenu::PostTeamChoice(TeamOpr value) {
  if (!on_team_) return;
  nbase::PostTaskToThread(kUiThreadNumber, [callback = on_team_, value] { callback(u"", value); });
}

// Call once, after the window is open and before it is shown: the tree is found by name in the
// loaded layout. Without the tree, or when the user's row cannot be made, nothing more is built or
// marked.
void NoteFormCollectionMenu::BuildTree(const CollectionsData& collections,
                                       const CollectionIdInfoType& current) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  tree_built_ = true;
  auto* tree = dynamic_cast<ui::TreeView*>(FindControl(u"tv_folder"));
  ui::TreeNode* root = tree ? tree->GetRootNode() : nullptr;
  if (!root) return;
  const int scale = GetScalePercent();
  ui::TreeNode* user_row = AppendCollectionRow(root, RowKind::kUser, scale);
  if (!user_row) return;
  BuildPersonalNodes(user_row, collections);
  BindRow(user_row, true, [this](ui::EventArgs* args) { return OnUserMoreClick(args); });
  for (const TeamCollectionsData& team : collections.teams) {
    ui::TreeNode* team_row = AppendCollectionRow(root, RowKind::kTeam, scale);
    // A team whose row fails is left out; the teams after it are still built.
    if (!team_row) continue;
    BuildTeamNodes(team_row, team);
    BindRow(team_row, true,
            [this, team_row](ui::EventArgs* args) { return OnTeamMoreClick(args, team_row); });
  }
  // Marking waits until all rows exist and have their ids. When |current| matches no row, nothing
  // is selected.
  if (ui::TreeNode* marked = FindCollectionNode(root, current)) {
    marked->Selected(true, false);
    // A row that is not visible is selected but not scrolled to.
    if (marked->IsVisible()) ScrollNodeIntoView(marked, tree);
  }
}

// Rows appear in the order they are appended: private folder, default folder, then the user's own
// folders. If one of the first two fails, the rest is skipped and the user's row gets no data.
void NoteFormCollectionMenu::BuildPersonalNodes(ui::TreeNode* user_row,
                                                const CollectionsData& collections) {
  const int scale = GetScalePercent();
  ui::TreeNode* private_row = AppendCollectionRow(user_row, RowKind::kPrivate, scale);
  if (!private_row) return;
  // The private row is wired by hand because BindRow insists on a bb_menu button, and this kind
  // has no menu. The row's earlier click handling is removed first, so a click only picks the
  // collection.
  private_row->DetachEvent(ui::kEventClick);
  private_row->AttachClick(ToWeakCallback([this](ui::EventArgs* a) { return OnRowClick(a); }));
  CollectionIdInfoType private_id;
  MakePrivateCollectionId(&private_id);
  SetNode(private_row, private_id);

  ui::TreeNode* default_row = AppendCollectionRow(user_row, RowKind::kDefaultFolder, scale);
  if (!default_row) return;
  // The default folder is hidden while there is no other folder: with an empty list only the
  // private row shows, with one folder the default row appears above it.
  default_row->SetVisible(!collections.folders.empty());
  FillCollectionRootRow(default_row, collections.default_folder_name, u"");
  BindRow(default_row, false,
          [this, default_row](ui::EventArgs* a) { return OnFolderMoreClick(a, default_row); });

  BuildFolderRows(user_row, collections.folders, u"");
  CollectionIdInfoType personal;
  // The user's row and the default row report different collections: this one the id of
  // MakeAllNotesCollectionId, the default row that of MakeUserRootCollectionId.
  MakeAllNotesCollectionId(&personal);
  SetNode(user_row, personal);
  ApplyExpanded(user_row, personal);
}

void NoteFormCollectionMenu::BuildTeamNodes(ui::TreeNode* team_row,
                                            const TeamCollectionsData& team) {
  ui::TreeNode* default_row =
      AppendCollectionRow(team_row, RowKind::kDefaultFolder, GetScalePercent());
  if (!default_row) return;
  default_row->SetVisible(!team.folders.empty());
  FillCollectionRootRow(default_row, team.default_folder_name, team.team_id);
  BindRow(default_row, false,
          [this, default_row](ui::EventArgs* a) { return OnFolderMoreClick(a, default_row); });
  // A folder of another team has no place here.
  std::vector<FolderDataInfo> own;
  for (const FolderDataInfo& folder : team.folders) {
    if (folder.second_id == team.team_id) own.push_back(folder);
  }
  BuildFolderRows(team_row, own, team.team_id);
  SetRowText(team_row, u"label_name", team.team_name);
  ShowTeamRoleIcon(team_row, team.my_team_role, u"control_icon_leader");
  CollectionIdInfoType id;
  MakeTeamCollectionId(team.team_id, &id);
  // The role is stored with the id so that OnTeamMoreClick can pass it to the team's menu.
  SetNode(team_row, id, team.my_team_role);
  ApplyExpanded(team_row, id);
}

// Builds two levels in two passes, since a child may come before its parent in |folders|. Take A
// without a parent, B under A and C under B: A becomes a top row, B goes below it, and C gets no
// row because B is not in |top_rows|.
void NoteFormCollectionMenu::BuildFolderRows(ui::TreeNode* parent,
                                             const std::vector<FolderDataInfo>& folders,
                                             const std::u16string& team_id) {
  const int scale = GetScalePercent();
  // These lists point into |folders|, which must not change until the rows are built.
  std::vector<const FolderDataInfo*> tops;
  std::map<std::u16string, std::vector<const FolderDataInfo*>> children;
  for (const FolderDataInfo& folder : folders) {
    if (folder.parent_id.empty()) {
      tops.push_back(&folder);
    } else {
      children[folder.parent_id].push_back(&folder);
    }
  }
  std::map<std::u16string, ui::TreeNode*> top_rows;
  for (const FolderDataInfo* top : tops) {
    ui::TreeNode* row = AppendCollectionRow(parent, RowKind::kFolder, scale);
    if (!row) continue;
    // Noted before the check of the controls, so a top row that lacks its label can still take
    // sub-folders.
    top_rows[top->folder_id] = row;
    ui::Control* arrows = row->FindSubControl(u"box_expand_or_collapse");
    if (!row->FindSubControl(u"label_name") || !arrows) continue;
    // A folder without sub-folders shows no arrows. This is why the children are grouped before
    // the top rows are made.
    arrows->SetVisible(children.count(top->folder_id) > 0);
    SetRowText(row, u"label_name", top->folder_name);
    CollectionIdInfoType id;
    FolderIdToCollectionId(FolderOf(team_id, top->folder_id), &id);
    SetNode(row, id);
    ApplyExpanded(row, id);
    BindRow(row, true, [this, row](ui::EventArgs* a) { return OnFolderMoreClick(a, row); });
  }
  // A folder under a sub-folder or under a missing parent gets no row.
  for (const auto& [parent_id, list] : children) {
    auto found = top_rows.find(parent_id);
    if (found == top_rows.end()) continue;
    for (const FolderDataInfo* folder : list) {
      ui::TreeNode* row = AppendCollectionRow(found->second, RowKind::kSubFolder, scale);
      if (!row) continue;
      if (!row->FindSubControl(u"label_name")) continue;
      SetRowText(row, u"label_name", folder->folder_name);
      CollectionIdInfoType id;
      FolderIdToCollectionId(FolderOf(team_id, folder->folder_id), &id);
      SetNode(row, id);
      // No arrows are asked for, as a sub-folder has nothing to expand.
      BindRow(row, false, [this, row](ui::EventArgs* a) { return OnSubFolderMoreClick(a, row); });
    }
  }
}

// Wires a row completely or not at all: when a needed button is missing, the row keeps the click
// handling it came with. |arrows| makes both expand buttons a requirement; without it they are
// neither needed nor bound.
void NoteFormCollectionMenu::BindRow(ui::TreeNode* row, bool arrows,
                                     std::function<bool(ui::EventArgs*)> on_more) {
  auto* collapse = dynamic_cast<ui::ButtonBox*>(row->FindSubControl(u"bb_collapse"));
  auto* expand = dynamic_cast<ui::ButtonBox*>(row->FindSubControl(u"bb_expand"));
  auto* more = dynamic_cast<ui::ButtonBox*>(row->FindSubControl(u"bb_menu"));
  if (!more || (arrows && (!collapse || !expand))) return;
  row->DetachEvent(ui::kEventClick);
  row->AttachClick(ToWeakCallback([this](ui::EventArgs* a) { return OnRowClick(a); }));
  row->AttachMenu(ToWeakCallback([this](ui::EventArgs* a) { return OnRowMenu(a); }));
  if (arrows) {
    // One handler serves both buttons, because it flips the current state instead of setting a
    // fixed one. The raw |row| is usable as long as the menu, whose tree holds it.
    auto toggle = ToWeakCallback([this, row](ui::EventArgs*) { return OnToggleClick(row); });
    collapse->AttachClick(toggle);
    expand->AttachClick(toggle);
  }
  more->AttachClick(ToWeakCallback(std::move(on_more)));
}

bool NoteFormCollectionMenu::OnRowClick(ui::EventArgs* args) {
  CloseOpenChildMenu();
  const NoteFormCollectionNodeBindData* data = NodeData(args ? args->pSender : nullptr);
  if (!data) return true;
  if (on_collection_) {
    // The id is copied into the task, since the row and its data may be gone with the menu by the
    // time it runs.
    nbase::PostTaskToThread(kUiThreadNumber, [callback = on_collection_, id = data->collection] {
      callback(id, SelectCollection);
    });
  }
  // Reached even when no callback is set; only a row without data leaves the picker open.
  Close();
  return true;
}

bool NoteFormCollectionMenu::OnRowMenu(ui::EventArgs* args) {
  CloseOpenChildMenu();
  auto* row = dynamic_cast<ui::TreeNode*>(args ? args->pSender : nullptr);
  ui::Control* more = row ? row->FindSubControl(u"bb_menu") : nullptr;
  if (!dynamic_cast<ui::ButtonBox*>(more)) return true;
  // A right-click is turned into a click on the row's own button. Both ways thus open the same
  // menu in the same place, and the handlers, which expect a ButtonBox as sender, need no second
  // path.
  more->SendEvent(ui::kEventClick);
  return true;
}

// The stored state and the row change together: a collapsed row gives |expand| true, which goes to
// both. The buttons follow because they read the row, and the window is fitted last because its
// height depends on the rows now shown.
bool NoteFormCollectionMenu::OnToggleClick(ui::TreeNode* row) {
  CloseOpenChildMenu();
  const NoteFormCollectionNodeBindData* data = NodeData(row);
  if (!data) return true;
  const bool expand = !row->IsExpand();
  SetCollectionExpanded(data->collection, expand);
  row->SetExpand(expand);
  UpdateExpandButtons(row);
  FitToContent();
  return true;
}

// Resizes the window to its content after rows appear or vanish. Without a window handle or
// monitor data the old size stays.
void NoteFormCollectionMenu::FitToContent() {
  if (!GetHWND()) return;
  ui::MonitorInfo info;
  if (!ui::GetMonitorInfo(ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST), &info)) {
    return;
  }
  // The work area of the nearest monitor is the space the menu is measured against, so the taskbar
  // is not counted in.
  const ui::UiSize size = MeasureMenu(ui::UiSize{info.work.GetWidth(), info.work.GetHeight()});
  const ui::UiRect shadow = GetShadowCorner();
  // The measured size lacks the shadow, so its margins are added: content of 200 by 300 with a
  // shadow of 10 on each side gives 220 by 320. The top left corner stays put and the window grows
  // right and down, without taking the focus.
  SetWindowPos(nullptr, 0, 0, size.cx + shadow.left + shadow.right,
               size.cy + shadow.top + shadow.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void NoteFormCollectionMenu::ScrollNodeIntoView(ui::TreeNode* row, ui::TreeView* tree) {
  // Tested on every try, as the row may have been hidden while the retry was waiting.
  if (!row->IsVisible()) return;
  const ui::UiRect pos = row->GetPos();
  if (pos.GetWidth() > 0 && pos.GetHeight() > 0) {
    tree->EnsureVisible(pos);
    return;
  }
  // Not laid out yet; a tree that never is gives up.
  if (scroll_retries_ >= kScrollRetries) return;
  // The first try comes at once, the retries after about 200, 400 and 600 ms. The last of these
  // finds the counter at 3 and gives up if there is still no size.
  ++scroll_retries_;
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, ToWeakCallback([this, row, tree] { ScrollNodeIntoView(row, tree); }),
      nbase::TimeDelta::FromMilliseconds(kScrollRetryMs));
}

// --- "More" buttons and what their menus report ---

ui::UiPoint NoteFormCollectionMenu::NodeMenuAnchor(ui::Control* button) {
  const ui::UiRect window = GetRectWithoutShadow();
  // The scroll offset is included, so the menu lands at the button where it is seen and not where
  // it would be in an unscrolled tree.
  const ui::UiRect pos = button->GetPosWithScrollOffset();
  const ui::UiRect shadow = GetShadowCorner();
  // Left-aligned with the button and 2 pixels below it. With the window at 100,200, a button at
  // left 40 and bottom 60 and a shadow of 10, the result is 130,252.
  return {window.left + pos.left - shadow.left, window.top + pos.bottom - shadow.top + 2};
}

bool NoteFormCollectionMenu::OnUserMoreClick(ui::EventArgs* args) {
  CloseOpenChildMenu();
  auto* button = dynamic_cast<ui::ButtonBox*>(args ? args->pSender : nullptr);
  if (!button) return true;
  CollectionIdInfoType personal;
  // The user's row has one fixed id, so it is made anew here instead of being read from the row.
  MakeAllNotesCollectionId(&personal);
  // New folder, export and import have to stay in the order of CollectionUserMenuItemOpr, which
  // SetUpPersonalEntries reports.
  ShowChildMenu<NoteFormCollectionUserNodeChildMenu>(
      std::u16string(kNodeMenus) + u"vqx_personal_node_menu.xml", kUserNodeId,
      NodeMenuAnchor(button),
      NodeMenuActions{ReportCollectionAction(personal, NewFolder),
                      ReportCollectionAction(personal, Export),
                      ReportCollectionAction(personal, Import)});
  return true;
}

bool NoteFormCollectionMenu::OnTeamMoreClick(ui::EventArgs* args, ui::TreeNode* row) {
  CloseOpenChildMenu();
  const NoteFormCollectionNodeBindData* data = NodeData(row);
  auto* button = dynamic_cast<ui::ButtonBox*>(args ? args->pSender : nullptr);
  // Only a team's own row with a team id may open this menu; a folder row that belongs to a team
  // is refused by is_team_node.
  if (!data || !data->collection.is_team || data->collection.team_id.empty() ||
      !data->collection.is_team_node || !button) {
    return true;
  }
  // A reference into the row's data, good for this call only; the closures below capture their own
  // copy.
  const std::u16string& team = data->collection.team_id;
  CollectionIdInfoType node;
  MakeTeamCollectionId(team, &node);
  // The twelve closures follow CollectionTeamMenuItemOpr, so value 1 is InviteMembers and value 11
  // QuitTeam. New folder, export and import act on the collection and go to |on_collection_|; the
  // others go to |on_team_|.
  ShowChildMenu<NoteFormCollectionTeamNodeChildMenu>(
      std::u16string(kNodeMenus) + u"vqx_team_node_menu.xml", kTeamNodeId, NodeMenuAnchor(button),
      team, data->role_key,
      NodeMenuActions{
          ReportCollectionAction(node, NewFolder), ReportTeamAction(team, InviteMembers),
          ReportTeamAction(team, DeleteTeam), ReportTeamAction(team, DisbandTeam),
          ReportTeamAction(team, TransferTeam), ReportTeamAction(team, RenameTeam),
          ReportTeamAction(team, ModifyTeamPassword), ReportCollectionAction(node, Export),
          ReportCollectionAction(node, Import), ReportTeamAction(team, ManageMembers),
          ReportTeamAction(team, DefaultTeamRole), ReportTeamAction(team, QuitTeam)});
  return true;
}

// Serves the default folders as well as the top folders. A row whose id does not convert to a
// folder opens no menu.
bool NoteFormCollectionMenu::OnFolderMoreClick(ui::EventArgs* args, ui::TreeNode* row) {
  CloseOpenChildMenu();
  const NoteFormCollectionNodeBindData* data = NodeData(row);
  auto* button = dynamic_cast<ui::ButtonBox*>(args ? args->pSender : nullptr);
  FolderIdInfoType folder;
  if (!data || !CollectionIdToFolderId(data->collection, &folder) || !button) return true;
  const CollectionIdInfoType id = data->collection;
  // Delete, disband and rename name the folder and go to |on_folder_|. New folder, export and
  // import name the collection and go to |on_collection_|.
  ShowChildMenu<NoteFormCollectionTopFolderNodeChildMenu>(
      std::u16string(kNodeMenus) + u"vqx_folder_node_menu.xml", kFolderNodeId,
      NodeMenuAnchor(button), folder,
      NodeMenuActions{
          ReportFolderAction(folder, DeleteFolder), ReportFolderAction(folder, DisbandFolder),
          ReportFolderAction(folder, RenameFolder), ReportCollectionAction(id, NewFolder),
          ReportCollectionAction(id, Export), ReportCollectionAction(id, Import)});
  return true;
}

bool NoteFormCollectionMenu::OnSubFolderMoreClick(ui::EventArgs* args, ui::TreeNode* row) {
  CloseOpenChildMenu();
  const NoteFormCollectionNodeBindData* data = NodeData(row);
  auto* button = dynamic_cast<ui::ButtonBox*>(args ? args->pSender : nullptr);
  FolderIdInfoType folder;
  std::vector<TargetFolderInfo> targets;
  // The order of these tests matters: the conversion fills |folder|, which GetSubFolderMoveTargets
  // then reads. Without targets to ask about, the menu does not open at all.
  if (!data || !CollectionIdToFolderId(data->collection, &folder) ||
      !GetSubFolderMoveTargets(folder, &targets) || !button) {
    return true;
  }
  // The empty fourth closure in the list below holds the place of "new folder", so export stays at
  // 4 and import at 5. Dropping it would make export run import.
  const CollectionIdInfoType id = data->collection;
  // Values follow the folder menu's; a sub-folder has no sub-folder to add.
  ShowChildMenu<NoteFormCollectionSubFolderNodeChildMenu>(
      std::u16string(kNodeMenus) + u"vqx_sub_folder_node_menu.xml", kSubFolderNodeId,
      NodeMenuAnchor(button), folder, check_, ReportMoveFolder(folder), targets,
      NodeMenuActions{ReportFolderAction(folder, DeleteFolder),
                      ReportFolderAction(folder, DisbandFolder),
                      ReportFolderAction(folder, RenameFolder), nullptr,
                      ReportCollectionAction(id, Export), ReportCollectionAction(id, Import)});
  return true;
}

// Makes the closure a node menu runs for one entry. It is tied to the picker, not to the node
// menu, and does nothing once the picker is gone.
std::function<void()> NoteFormCollectionMenu::ReportCollectionAction(const CollectionIdInfoType& id,
                                                                     CollectionOpr value) {
  return ToWeakCallback([this, id, value] {
    // Copied before Close(), after which the members should no longer be relied on. The check for
    // an empty callback comes later, so the picker closes even when nobody listens. The other
    // report closures keep this order.
    auto callback = on_collection_;
    Close();
    if (!callback) return;
    nbase::PostTaskToThread(kUiThreadNumber, [callback, id, value] { callback(id, value); });
  });
}

// Works like ReportCollectionAction, but names the team by its id alone and reports to |on_team_|.
std::function<void()> NoteFormCollectionMenu::ReportTeamAction(const std::u16string& team_id,
                                                               TeamOpr value) {
  return ToWeakCallback([this, team_id, value] {
    auto callback = on_team_;
    Close();
    if (!callback) return;
    nbase::PostTaskToThread(kUiThreadNumber,
                            [callback, team_id, value] { callback(team_id, value); });
  });
}

// The folder is captured by value, as the caller's copy is a local of the click handler.
std::function<void()> NoteFormCollectionMenu::ReportFolderAction(const FolderIdInfoType& folder,
                                                                 FolderOpr value) {
  return ToWeakCallback([this, folder, value] {
    auto callback = on_folder_;
    Close();
    if (!callback) return;
    nbase::PostTaskToThread(kUiThreadNumber,
                            [callback, folder, value] { callback(folder, value); });
  });
}

// The target is known only when the user picks one, so it comes in as an argument while the folder
// to move is fixed here. |on_move_| gets the target first and the moved folder second.
FolderTargetCallback NoteFormCollectionMenu::ReportMoveFolder(const FolderIdInfoType& folder) {
  return ToWeakCallback([this, folder](const FolderIdInfoType& target) {
    auto callback = on_move_;
    Close();
    if (!callback) return;
    nbase::PostTaskToThread(kUiThreadNumber,
                            [callback, target, folder] { callback(target, folder); });
  });
}

// The callbacks are copied out of |request|, so it need not outlive this call.
void ShowNoteFormCollectionMenu(ui::UiPoint point, const NoteFormCollectionMenuRequest& request) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new NoteFormCollectionMenu(request.on_collection, request.on_team, request.on_folder,
                                          request.on_move, request.check, request.hooks.on_shown,
                                          request.hooks.on_closed);
  if (!OpenMenuWindow(menu, u"menu/main/note_form_collection/vqx_note_form_collection_menu.xml",
                      point)) {
    return;
  }
  // Built between opening and showing: the rows need the window's controls and scale, and the menu
  // should appear already filled. |marked| is the collection selected at the start.
  menu->BuildTree(request.collections, request.marked);
  menu->Show();
}

}  // namespace zettrapad
