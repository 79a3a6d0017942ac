// The move and copy entries that the note menus and the sub-folder menus
// share: "bb_move" and "bb_copy" (or their greyed twins) show what the
// selection allows and open the group list while hovered; a sub-folder's
// "bb_move" opens the top-level folders it may move under.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/core/id_info.h"
#include "src/core/operation_records.h"
#include "src/gui/base/menu_bases.h"
#include "src/gui/base/note_entry_records.h"
#include "src/gui/menu/note_move_picker.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/note_records.h"

namespace zettrapad {

using FolderTargetCallback = std::function<void(const FolderIdInfoType& target)>;

class NoteMultiMenuEx : public MultiMenuWnd {
 public:
  NoteMultiMenuEx(NoteEntryInfo selection, FolderTargetCallback on_move,
                  FolderTargetCallback on_copy, MenuCallback on_shown, MenuCallback on_closed);
  void InitWindow() override;
  const NoteEntryInfo& selection() const { return selection_; }

 private:
  bool OnPickerEnter(ui::EventArgs* args, bool move);
  // |callback| that first closes this menu with its lists, for the pick of a
  // folder.
  FolderTargetCallback ClosingCascade(const FolderTargetCallback& callback);

  NoteEntryInfo selection_;
  FolderTargetCallback on_move_;
  FolderTargetCallback on_copy_;
};

inline constexpr char16_t kSubFolderMoveId[] = u"SUB_FOLDER_MOVE_CHILD_MENU";

// The move entry a sub-folder's menu shares, as a top menu or as a child.
struct SubFolderMove {
  using MoveCheck = std::function<bool(const LimitData::FolderOperationInfo&)>;
  FolderIdInfoType folder;
  MoveCheck check;  // explains a refused move with its message
  FolderTargetCallback on_move;
  std::vector<TargetFolderInfo> targets;

  LimitData::FolderOperationInfo Operation() const;
  // Images, the allowed state and the greyed twin's explanation.
  void SetUp(ui::Window* menu, int scale) const;
};

class SubFolderMultiMenu : public MultiMenuWnd {
 public:
  using MoveCheck = SubFolderMove::MoveCheck;
  SubFolderMultiMenu(FolderIdInfoType folder, MoveCheck check, FolderTargetCallback on_move,
                     std::vector<TargetFolderInfo> targets, MenuCallback on_shown,
                     MenuCallback on_closed);
  void InitWindow() override;

 protected:
  const FolderIdInfoType& folder() const { return move_.folder; }

 private:
  SubFolderMove move_;
};

class SubFolderNoFocusChildMenu : public NoFocusChildMenuWnd {
 public:
  using MoveCheck = SubFolderMove::MoveCheck;
  SubFolderNoFocusChildMenu(HWND parent, FolderIdInfoType folder, MoveCheck check,
                            FolderTargetCallback on_move, std::vector<TargetFolderInfo> targets);
  void InitWindow() override;
  // Pointing at |control| closes the open target list.
  void AttachCloseChildOnEnter(ui::Control* control);

 protected:
  const FolderIdInfoType& folder() const { return move_.folder; }

 private:
  SubFolderMove move_;
};

// The target list of a sub-folder's move entry, beside a menu of |Base|.
template <class Base>
class SubFolderMoveChildMenu : public Base {
 public:
  SubFolderMoveChildMenu(HWND parent, FolderTargetCallback on_move,
                         std::vector<TargetFolderInfo> targets)
      : Base(parent), on_move_(std::move(on_move)), targets_(std::move(targets)) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  void InitWindow() override;

 private:
  FolderTargetCallback on_move_;
  std::vector<TargetFolderInfo> targets_;
};

}  // namespace zettrapad
