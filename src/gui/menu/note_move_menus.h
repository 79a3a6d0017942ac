// The move and copy entries that the note menus and the sub-folder menu
// share, in their least form: "bb_move" and "bb_copy" (or their greyed
// twins) show what the selection allows; the pickers behind them come later.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/operation_records.h"
#include "src/gui/menu/menu_bases.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/note_records.h"

namespace zettrapad {

// What a note menu acts on: a note with its record, a virtual list, or,
// with |is_container|, a combined window of several notes.
struct NoteEntryInfo {
  bool is_container = false;
  NoteIdInfoExType note;
  bool can_move = false;
  bool can_copy = false;
  NoteViewRecord record;  // empty for a list or a container
  bool auto_hide = false;
};

// Fills |out| for |note|: a list or container takes its ids alone; a note
// is read with its record, then may be moved and copied. False when the
// note no longer reads.
bool LoadNoteOrContainerRecord(bool is_container, const NoteIdInfoExType& note,
                               NoteEntryInfo* out);

using FolderTargetCallback = std::function<void(const FolderIdInfoType& target)>;

class NoteMultiMenuEx : public MultiMenuWnd {
 public:
  NoteMultiMenuEx(NoteEntryInfo selection, FolderTargetCallback on_move,
                  FolderTargetCallback on_copy, MenuCallback on_shown, MenuCallback on_closed);
  void InitWindow() override;
  const NoteEntryInfo& selection() const { return selection_; }

 private:
  NoteEntryInfo selection_;
  FolderTargetCallback on_move_;
  FolderTargetCallback on_copy_;
};

class SubFolderMultiMenu : public MultiMenuWnd {
 public:
  using MoveCheck = std::function<bool(const LimitData::FolderOperationInfo&)>;
  SubFolderMultiMenu(FolderIdInfoType folder, MoveCheck check, FolderTargetCallback on_move,
                     std::vector<FolderTreeNode> folders, MenuCallback on_shown,
                     MenuCallback on_closed);
  void InitWindow() override;

 protected:
  const FolderIdInfoType& folder() const { return folder_; }

 private:
  LimitData::FolderOperationInfo MoveOperation() const;

  FolderIdInfoType folder_;
  MoveCheck check_;
  FolderTargetCallback on_move_;
  std::vector<FolderTreeNode> folders_;
};

}  // namespace zettrapad
