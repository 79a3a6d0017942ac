#include "src/gui/menu/item_move_picker.h"

#include "kit/backend/backend.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/picker_rows.h"
#include "src/module/data/limit_data/item_checks.h"

namespace zettrapad {
namespace {

constexpr char16_t kGroupsLayout[] =
    u"menu/item_move_child_menu/vqx_collection_select_child_menu.xml";
constexpr char16_t kFoldersLayout[] = u"menu/item_move_child_menu/vqx_folder_select_child_menu.xml";
constexpr char16_t kNotesLayout[] = u"menu/item_move_child_menu/vqx_note_select_child_menu.xml";
constexpr char16_t kGroupRow[] = u"menu/item_move_child_menu/vqx_collection_item.xml";
constexpr char16_t kTopFolderRow[] = u"menu/item_move_child_menu/vqx_top_folder_item.xml";
constexpr char16_t kSubFolderRow[] = u"menu/item_move_child_menu/vqx_sub_folder_item.xml";
constexpr char16_t kNoteRow[] = u"menu/item_move_child_menu/vqx_note_item.xml";
constexpr char16_t kCollectionArea[] = u"main/collection/";
constexpr char16_t kArrowArea[] = u"menu/main/collection/";
constexpr char16_t kBriefArea[] = u"menu/main/note_brief/";

std::u16string FolderKey(const FolderIdInfoType& folder) {
  return (folder.is_team ? u"t:" : u"u:") + folder.local_folder_id + u"|" + folder.team_id + u"|" +
         folder.remote_folder_id;
}

NoteIdInfoExType RealNote(const NoteIdInfoType& note) {
  NoteIdInfoExType target;
  target.note = note;
  return target;
}

NoteIdInfoExType InboxOf(const std::u16string& team_id) {
  NoteIdInfoExType inbox;
  MakeTodoInboxNoteIdInfoEx(team_id, &inbox);
  return inbox;
}

void SetNoteKindImages(ui::TreeNode* row, int scale, const std::u16string& kind) {
  const AppConstants& c = *gAppConstants;
  std::u16string stem;
  if (kind == c.note_type_todo) stem = u"icon_todo_note_";
  if (kind == c.note_type_remind) stem = u"icon_remind_note_";
  if (kind == c.note_type_timeaxis) stem = u"icon_timeaxis_note_";
  if (stem.empty()) return;
  SetRowImage(row, u"control_icon_default", scale, kBriefArea, stem + u"default");
  SetRowImage(row, u"control_icon_hover", scale, kBriefArea, stem + u"hover");
  SetRowImage(row, u"control_icon_disabled", scale, kBriefArea, stem + u"default");
}

}  // namespace

bool CanMoveItemsInto(const std::vector<ItemIdInfoExType>& items, const NoteIdInfoExType& target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  MakeItemOperationForItems(&request, items, target);
  return LimitData::CanDoItemOperation(request);
}

// --- The top menu ---

ItemMultiMenuEx::ItemMultiMenuEx(std::vector<ItemIdInfoExType> items, ItemMoveTargets targets,
                                 ItemMoveCallback on_target, MenuCallback on_shown,
                                 MenuCallback on_closed, HWND owner)
    : NofocusMultiMenuWnd(std::move(on_shown), std::move(on_closed), owner),
      items_(std::move(items)),
      targets_(std::move(targets)),
      on_target_(std::move(on_target)) {}

void ItemMultiMenuEx::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NofocusMultiMenuWnd::InitWindow();
  auto* move = dynamic_cast<ui::ButtonBox*>(FindControl(u"bb_move"));
  if (!move) return;
  move->AttachMouseEnter(ToWeakCallback([this](ui::EventArgs* args) { return OnMoveEnter(args); }));
}

bool ItemMultiMenuEx::OnMoveEnter(ui::EventArgs* args) {
  if (!args || !args->pSender) return true;
  const ui::UiPoint anchor = ChildMenuAnchor(this, args->pSender);
  // Entering the entry again opens its list anew.
  CloseOpenChildMenu();
  ShowChildMenu<ItemMoveCollectionChildMenu>(
      kGroupsLayout, kItemMoveGroupsId, anchor, items_, targets_,
      ItemMoveCallback(
          ToWeakCallback([this](const NoteIdInfoExType& target) { OnMoveTargetChosen(target); })));
  return true;
}

void ItemMultiMenuEx::OnMoveTargetChosen(const NoteIdInfoExType& target) {
  if (HWND owner = GetParentHWND()) {
    if (ui::Backend* backend = ui::Backend::Get()) backend->ActivateNativeWindow(owner);
  }
  ItemMoveCallback callback = on_target_;
  // The menu never holds the focus, so the owner's activation alone would
  // leave the cascade open.
  Close(1);
  if (callback) {
    nbase::PostTaskToThread(kUiThreadNumber,
                            [callback = std::move(callback), target] { callback(target); });
  }
}

// --- Groups ---

ItemMoveCollectionChildMenu::ItemMoveCollectionChildMenu(HWND parent,
                                                         std::vector<ItemIdInfoExType> items,
                                                         ItemMoveTargets targets,
                                                         ItemMoveCallback on_target)
    : NoFocusChildMenuWnd(parent),
      items_(std::move(items)),
      targets_(std::move(targets)),
      on_target_(std::move(on_target)) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const MoveTargetTeamInfo& team : targets_.teams) teams_.emplace(team.team_id, team);
}

void ItemMoveCollectionChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  ui::TreeNode* root = TreeRootOf(this, u"tv_collections");
  if (!root) return;
  const GroupRowLook look{kGroupRow, kCollectionArea, kArrowArea, u"icon_personal_",
                          u"icon_leader"};
  const ui::EventCallback on_enter =
      ToWeakCallback([this](ui::EventArgs* args) { return OnGroupEnter(args); });
  const int scale = GetScalePercent();
  if (targets_.has_personal &&
      !AddGroupRow(root, look, scale, false, u"", targets_.personal.name, u"", on_enter)) {
    return;
  }
  for (const MoveTargetTeamInfo& team : targets_.teams) {
    AddGroupRow(root, look, scale, true, team.team_id, team.team_name, team.my_team_role, on_enter);
  }
}

bool ItemMoveCollectionChildMenu::OnGroupEnter(ui::EventArgs* args) {
  auto* data = RowData<CollectionBindData>(args ? args->pSender : nullptr);
  if (!data) return true;
  const ui::UiPoint anchor = ChildMenuAnchor(this, args->pSender);
  RunCloser(own_sub_menu_closer_);
  ItemMoveGroup group;
  if (data->team_id.empty()) {
    group.personal = targets_.personal;
  } else {
    auto found = teams_.find(data->team_id);
    if (found == teams_.end()) return true;
    group.is_personal = false;
    group.team = found->second;
  }
  ShowChildMenuOf<ItemMoveFolderChildMenuEx>(this, &own_sub_menu_closer_, kFoldersLayout,
                                             kItemMoveFoldersId, anchor, items_, group, on_target_);
  return true;
}

// --- Folders ---

ItemMoveFolderChildMenuEx::ItemMoveFolderChildMenuEx(HWND parent,
                                                     std::vector<ItemIdInfoExType> items,
                                                     ItemMoveGroup group,
                                                     ItemMoveCallback on_target)
    : NoFocusChildMenuWnd(parent),
      items_(std::move(items)),
      group_(std::move(group)),
      on_target_(std::move(on_target)) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const auto& folders = group_.is_personal ? group_.personal.folders : group_.team.folders;
  for (const MoveTargetFolderInfo& folder : folders) {
    folders_.emplace(FolderKey(folder.folder), folder);
    for (const MoveTargetFolderInfo& sub : folder.sub_folders) {
      folders_.emplace(FolderKey(sub.folder), sub);
    }
  }
}

void ItemMoveFolderChildMenuEx::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  ui::TreeNode* root = TreeRootOf(this, u"tv_folders");
  if (!root) return;
  const int scale = GetScalePercent();
  const bool has_inbox = group_.is_personal ? group_.personal.has_inbox : group_.team.has_inbox;
  if (has_inbox) {
    ui::TreeNode* row = CreateTreeNodeFromLayout(kTopFolderRow, scale);
    if (!AppendTreeRow(root, row)) return;
    SetRowImage(row, u"control_icon_default", scale, kBriefArea, u"icon_todo_note_default");
    SetRowImage(row, u"control_icon_hover", scale, kBriefArea, u"icon_todo_note_hover");
    SetRowImage(row, u"control_icon_disabled", scale, kBriefArea, u"icon_todo_note_default");
    row->AttachMouseEnter(ToWeakCallback([this](ui::EventArgs*) {
      RunCloser(own_sub_menu_closer_);
      return true;
    }));
    row->AttachClick(ToWeakCallback([this](ui::EventArgs* args) { return OnInboxClick(args); }));
    SetRowTexts(row, group_.is_personal ? group_.personal.inbox_name : group_.team.inbox_name);
    const std::u16string team_id = group_.is_personal ? u"" : group_.team.team_id;
    row->SetDataID(team_id);
    SetRowAllowed(row, CanMoveItemsInto(items_, InboxOf(team_id)));
  }
  auto fill = [&](ui::TreeNode* row, const MoveTargetFolderInfo& folder, bool top) {
    SetRowImage(row, u"control_icon_default", scale, kCollectionArea, u"icon_folder_default");
    SetRowImage(row, u"control_icon_hover", scale, kCollectionArea, u"icon_folder_hover");
    if (top) {
      SetRowImage(row, u"control_icon_disabled", scale, kCollectionArea, u"icon_folder_default");
    }
    SetRowImage(row, u"control_icon_sub_menu_arrow", scale, kArrowArea, u"icon_sub_menu_arrow");
    row->AttachMouseEnter(
        ToWeakCallback([this](ui::EventArgs* args) { return OnFolderEnter(args); }));
    SetRowText(row, u"label_content", folder.folder_name);
    row->SetUserDataBase(new FolderBindData(folder.folder));
  };
  const auto& folders = group_.is_personal ? group_.personal.folders : group_.team.folders;
  for (const MoveTargetFolderInfo& folder : folders) {
    ui::TreeNode* row = CreateTreeNodeFromLayout(kTopFolderRow, scale);
    if (!AppendTreeRow(root, row)) continue;
    fill(row, folder, true);
    for (const MoveTargetFolderInfo& sub : folder.sub_folders) {
      ui::TreeNode* sub_row = CreateTreeNodeFromLayout(kSubFolderRow, scale);
      if (AppendTreeRow(row, sub_row)) fill(sub_row, sub, false);
    }
  }
}

bool ItemMoveFolderChildMenuEx::OnFolderEnter(ui::EventArgs* args) {
  auto* data = RowData<FolderBindData>(args ? args->pSender : nullptr);
  if (!data) return true;
  const ui::UiPoint anchor = ChildMenuAnchor(this, args->pSender);
  auto found = folders_.find(FolderKey(data->folder));
  if (found == folders_.end()) return true;
  std::vector<MoveTargetNoteInfo> notes = found->second.notes;
  for (const MoveTargetFolderInfo& sub : found->second.sub_folders) {
    notes.insert(notes.end(), sub.notes.begin(), sub.notes.end());
  }
  // A folder with nothing to offer keeps the list that is open.
  if (notes.empty()) return true;
  RunCloser(own_sub_menu_closer_);
  ShowChildMenuOf<ItemMoveNoteChildMenuEx>(this, &own_sub_menu_closer_, kNotesLayout,
                                           kItemMoveNotesId, anchor, items_, std::move(notes),
                                           on_target_);
  return true;
}

bool ItemMoveFolderChildMenuEx::OnInboxClick(ui::EventArgs* args) {
  if (!args || !args->pSender || !on_target_) return true;
  const NoteIdInfoExType inbox = InboxOf(args->pSender->GetDataID());
  nbase::PostTaskToThread(kUiThreadNumber, [callback = on_target_, inbox] { callback(inbox); });
  return true;
}

// --- Notes ---

ItemMoveNoteChildMenuEx::ItemMoveNoteChildMenuEx(HWND parent, std::vector<ItemIdInfoExType> items,
                                                 std::vector<MoveTargetNoteInfo> notes,
                                                 ItemMoveCallback on_target)
    : NoFocusChildMenuWnd(parent),
      items_(std::move(items)),
      notes_(std::move(notes)),
      on_target_(std::move(on_target)) {}

void ItemMoveNoteChildMenuEx::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  ui::TreeNode* root = TreeRootOf(this, u"tv_notes");
  if (!root) return;
  const int scale = GetScalePercent();
  for (const MoveTargetNoteInfo& note : notes_) {
    ui::TreeNode* row = CreateTreeNodeFromLayout(kNoteRow, scale);
    if (!AppendTreeRow(root, row)) return;
    SetNoteKindImages(row, scale, note.note.note_type);
    row->AttachClick(ToWeakCallback([this](ui::EventArgs* args) { return OnNoteClick(args); }));
    SetRowTexts(row, note.title);
    row->SetUserDataBase(new NoteBindData(note.note));
    SetRowAllowed(row, CanMoveItemsInto(items_, RealNote(note.note)));
  }
}

bool ItemMoveNoteChildMenuEx::OnNoteClick(ui::EventArgs* args) {
  auto* data = RowData<NoteBindData>(args ? args->pSender : nullptr);
  if (!data || !on_target_) return true;
  const NoteIdInfoExType target = RealNote(data->note);
  nbase::PostTaskToThread(kUiThreadNumber, [callback = on_target_, target] { callback(target); });
  return true;
}

}  // namespace zettrapad
