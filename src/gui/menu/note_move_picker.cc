#include "src/gui/menu/note_move_picker.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/picker_rows.h"
#include "src/module/data/limit_data/note_checks.h"

namespace zettrapad {
namespace {

constexpr char16_t kNoteFoldersLayout[] =
    u"menu/note_move_or_copy_child_menu/vqx_folder_select_child_menu.xml";
constexpr char16_t kNoteGroupRow[] = u"menu/note_move_or_copy_child_menu/vqx_collection_item.xml";
constexpr char16_t kNoteTopFolderRow[] =
    u"menu/note_move_or_copy_child_menu/vqx_top_folder_item.xml";
constexpr char16_t kNoteSubFolderRow[] =
    u"menu/note_move_or_copy_child_menu/vqx_sub_folder_item.xml";
constexpr char16_t kImages[] = u"menu/note_move_or_copy/";

}  // namespace

bool CanPutNoteInto(const NoteIdInfoExType& note, bool move, const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteMoveTargetInfoType request;
  if (move) {
    MakeMoveUndoneItemsTarget(&request, note, team_id);
  } else {
    MakeCopyUndoneItemsTarget(&request, note, team_id);
  }
  return LimitData::CanDoNoteOperation(request);
}

NoteMoveGroups::NoteMoveGroups(NoteIdInfoExType note, bool move, NoteMoveTargets targets,
                               NoteFolderCallback on_folder)
    : note_(std::move(note)),
      move_(move),
      targets_(std::move(targets)),
      on_folder_(std::move(on_folder)) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const TeamFolderTree& team : targets_.team_trees) teams_.emplace(team.team_id, team);
}

void NoteMoveGroups::Fill(ui::Window* menu, int scale, const ui::EventCallback& on_enter) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::TreeNode* root = TreeRootOf(menu, u"tv_collections");
  if (!root) return;
  const GroupRowLook look{kNoteGroupRow, kImages, kImages, u"icon_user_", u"icon_manager"};
  if (!AddGroupRow(root, look, scale, false, u"", targets_.personal_name, u"", on_enter)) return;
  for (const TeamFolderTree& team : targets_.team_trees) {
    AddGroupRow(root, look, scale, true, team.team_id, team.team_name, team.my_team_role, on_enter);
  }
}

void NoteMoveGroups::OpenFolders(MenuWndSteps* menu, SubMenuCloser* closer,
                                 ui::EventArgs* args) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* data = RowData<CollectionBindData>(args ? args->pSender : nullptr);
  if (!data) return;
  const ui::UiPoint anchor = ChildMenuAnchor(menu, args->pSender);
  const std::vector<FolderTreeNode>* folders = &targets_.personal_folders;
  if (!data->team_id.empty()) {
    auto found = teams_.find(data->team_id);
    if (found == teams_.end()) return;
    folders = &found->second.folders;
  }
  const bool allowed = CanPutNoteInto(note_, move_, data->team_id);
  if (folders->empty()) return;
  MenuWndSteps::RunCloser(*closer);
  ShowChildMenuOf<NoteMoveFolderChildMenuEx>(menu, closer, kNoteFoldersLayout, kNoteMoveFoldersId,
                                             anchor, allowed, *folders, on_folder_);
}

NoteMoveOrCopyCollectionChildMenu::NoteMoveOrCopyCollectionChildMenu(HWND parent,
                                                                     NoteIdInfoExType note,
                                                                     bool move,
                                                                     NoteMoveTargets targets,
                                                                     NoteFolderCallback on_folder)
    : ChildMenuWnd(parent),
      groups_(std::move(note), move, std::move(targets), std::move(on_folder)) {}

void NoteMoveOrCopyCollectionChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ChildMenuWnd::InitWindow();
  groups_.Fill(this, GetScalePercent(), ToWeakCallback([this](ui::EventArgs* args) {
                 groups_.OpenFolders(this, &sub_menu_closer_, args);
                 return true;
               }));
}

NoteMoveFolderChildMenuEx::NoteMoveFolderChildMenuEx(HWND parent, bool allowed,
                                                     std::vector<FolderTreeNode> folders,
                                                     NoteFolderCallback on_folder)
    : ChildMenuWnd(parent),
      allowed_(allowed),
      folders_(std::move(folders)),
      on_folder_(std::move(on_folder)) {}

void NoteMoveFolderChildMenuEx::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ChildMenuWnd::InitWindow();
  ui::TreeNode* root = TreeRootOf(this, u"tv_folders");
  if (!root) return;
  const int scale = GetScalePercent();
  auto fill = [&](ui::TreeNode* row, const FolderTreeNode& folder) {
    SetRowImage(row, u"control_icon_default", scale, kImages, u"icon_folder_default");
    SetRowImage(row, u"control_icon_hover", scale, kImages, u"icon_folder_hover");
    SetRowImage(row, u"control_icon_disabled", scale, kImages, u"icon_folder_default");
    row->AttachClick(ToWeakCallback([this](ui::EventArgs* args) { return OnFolderClick(args); }));
    SetRowTexts(row, folder.name);
    row->SetUserDataBase(new FolderBindData(folder.folder));
    SetRowAllowed(row, allowed_);
  };
  for (const FolderTreeNode& folder : folders_) {
    ui::TreeNode* row = CreateTreeNodeFromLayout(kNoteTopFolderRow, scale);
    if (!AppendTreeRow(root, row)) continue;
    fill(row, folder);
    for (const FolderTreeNode& sub : folder.children) {
      ui::TreeNode* sub_row = CreateTreeNodeFromLayout(kNoteSubFolderRow, scale);
      if (AppendTreeRow(row, sub_row)) fill(sub_row, sub);
    }
  }
}

bool NoteMoveFolderChildMenuEx::OnFolderClick(ui::EventArgs* args) {
  auto* data = RowData<FolderBindData>(args ? args->pSender : nullptr);
  if (!data) return true;
  return PostMenuItemChoice(args, on_folder_, data->folder);
}

}  // namespace zettrapad
