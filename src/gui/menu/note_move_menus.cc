#include "src/gui/menu/note_move_menus.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/picker_rows.h"
#include "src/module/data/limit_data/folder_checks.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {

namespace {

constexpr char16_t kTargetListLayout[] = u"menu/main/collection/vqx_sub_folder_move_child_menu.xml";
constexpr char16_t kTargetRow[] =
    u"menu/main/collection/vqx_sub_folder_move_child_menu_folder_item.xml";

// Opens the target list of |move| beside |menu|, replacing the open one.
template <class Child>
bool OpenTargetList(MenuWndSteps* menu, SubMenuCloser* closer, const SubFolderMove& move,
                    ui::EventArgs* args) {
  if (move.targets.empty() || !args || !args->pSender) return true;
  const ui::UiPoint anchor = ChildMenuAnchor(menu, args->pSender);
  MenuWndSteps::RunCloser(*closer);
  ShowChildMenuOf<Child>(menu, closer, kTargetListLayout, kSubFolderMoveId, anchor, move.on_move,
                         move.targets);
  return true;
}

}  // namespace

NoteMultiMenuEx::NoteMultiMenuEx(NoteEntryInfo selection, FolderTargetCallback on_move,
                                 FolderTargetCallback on_copy, MenuCallback on_shown,
                                 MenuCallback on_closed)
    : MultiMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      selection_(std::move(selection)),
      on_move_(std::move(on_move)),
      on_copy_(std::move(on_copy)) {}

void NoteMultiMenuEx::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MultiMenuWnd::InitWindow();
  MenuEntries entries(this, u"main/note_brief/", GetScalePercent(), kDefaultHoverSlots);
  const bool names_note = !selection_.is_container && !selection_.note.is_virtual;
  entries.SetUp(u"bb_move", u"move", false, EntryStateOf(names_note, selection_.can_move));
  entries.SetUp(u"bb_copy", u"copy", false, EntryStateOf(names_note, selection_.can_copy));
  for (const char16_t* name : {u"bb_move", u"bb_move_disabled", u"bb_copy", u"bb_copy_disabled"}) {
    entries.SetSubMenuArrow(name);
  }
  AttachMenuItemEnter(
      ToWeakCallback([this](ui::EventArgs* args) { return OnPickerEnter(args, true); }), this,
      u"bb_move");
  AttachMenuItemEnter(
      ToWeakCallback([this](ui::EventArgs* args) { return OnPickerEnter(args, false); }), this,
      u"bb_copy");
}

bool NoteMultiMenuEx::OnPickerEnter(ui::EventArgs* args, bool move) {
  if (!(move ? selection_.can_move : selection_.can_copy) || !args || !args->pSender) return true;
  const ui::UiPoint anchor = ChildMenuAnchor(this, args->pSender);
  // Entering the entry again opens its list anew.
  CloseOpenChildMenu();
  if (selection_.is_container) return true;
  ShowChildMenu<NoteMoveOrCopyCollectionChildMenu>(kNoteMoveGroupsLayout, kNoteMoveGroupsId, anchor,
                                                   selection_.note, move, selection_.targets,
                                                   ClosingCascade(move ? on_move_ : on_copy_));
  return true;
}

FolderTargetCallback NoteMultiMenuEx::ClosingCascade(const FolderTargetCallback& callback) {
  if (!callback) return nullptr;
  // The lists never hold the focus, so nothing else closes them after a copy;
  // the closer is dropped with the menu, the callback is not.
  return [closer = MakeMenuCloser(this), callback](const FolderIdInfoType& target) mutable {
    RunCloser(closer);
    callback(target);
  };
}

LimitData::FolderOperationInfo SubFolderMove::Operation() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LimitData::FolderOperationInfo info;
  MakeFolderFolderOperation(&info, folder, !targets.empty());
  return info;
}

void SubFolderMove::SetUp(ui::Window* menu, int scale) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MenuEntries entries(menu, u"main/collection/", scale);
  entries.SetUp(u"bb_move", u"move_folder", false,
                EntryStateOf(true, LimitData::CanDoFolderOperation(Operation())));
  entries.SetSubMenuArrow(u"bb_move");
  entries.SetSubMenuArrow(u"bb_move_disabled");
  // The greyed entry says why: the opener's check shows its message.
  if (ui::Control* twin = FindMenuItem(menu, u"bb_move_disabled")) {
    twin->AttachClick([check = check, operation = Operation()](ui::EventArgs* args) {
      return PostMenuItemChoice(args, check, operation);
    });
  }
}

SubFolderMultiMenu::SubFolderMultiMenu(FolderIdInfoType folder, MoveCheck check,
                                       FolderTargetCallback on_move,
                                       std::vector<TargetFolderInfo> targets, MenuCallback on_shown,
                                       MenuCallback on_closed)
    : MultiMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      move_{std::move(folder), std::move(check), std::move(on_move), std::move(targets)} {}

void SubFolderMultiMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MultiMenuWnd::InitWindow();
  move_.SetUp(this, GetScalePercent());
  AttachMenuItemEnter(ToWeakCallback([this](ui::EventArgs* args) {
                        return OpenTargetList<SubFolderMoveChildMenu<ChildMenuWnd>>(
                            this, &sub_menu_closer_, move_, args);
                      }),
                      this, u"bb_move");
}

SubFolderNoFocusChildMenu::SubFolderNoFocusChildMenu(HWND parent, FolderIdInfoType folder,
                                                     MoveCheck check, FolderTargetCallback on_move,
                                                     std::vector<TargetFolderInfo> targets)
    : NoFocusChildMenuWnd(parent),
      move_{std::move(folder), std::move(check), std::move(on_move), std::move(targets)} {}

void SubFolderNoFocusChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  move_.SetUp(this, GetScalePercent());
  AttachMenuItemEnter(ToWeakCallback([this](ui::EventArgs* args) {
                        return OpenTargetList<SubFolderMoveChildMenu<NoFocusChildMenuWnd>>(
                            this, &own_sub_menu_closer_, move_, args);
                      }),
                      this, u"bb_move");
}

void SubFolderNoFocusChildMenu::AttachCloseChildOnEnter(ui::Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RegisterItem(control);
}

template <class Base>
void SubFolderMoveChildMenu<Base>::InitWindow() {
  Base::InitWindow();
  ui::TreeNode* root = TreeRootOf(this, u"tv_folders");
  if (!root) return;
  const int scale = this->GetScalePercent();
  for (const TargetFolderInfo& target : targets_) {
    ui::TreeNode* row = CreateTreeNodeFromLayout(kTargetRow, scale);
    if (!AppendTreeRow(root, row)) continue;
    SetRowImage(row, u"control_icon_gray", scale, u"menu/main/collection/", u"icon_folder_default");
    SetRowImage(row, u"control_icon_light", scale, u"menu/main/collection/", u"icon_folder_hover");
    // Only the target is reported, whatever the row did before.
    row->DetachEvent(ui::kEventClick);
    row->AttachClick(this->ToWeakCallback([this](ui::EventArgs* args) {
      auto* data = RowData<FolderBindData>(args ? args->pSender : nullptr);
      return data ? PostMenuItemChoice(args, on_move_, data->folder) : true;
    }));
    SetRowText(row, u"label_text", target.folder_name);
    row->SetUserDataBase(new FolderBindData(target.folder));
  }
}

template class SubFolderMoveChildMenu<ChildMenuWnd>;
template class SubFolderMoveChildMenu<NoFocusChildMenuWnd>;

}  // namespace zettrapad
