#include "src/gui/menu/note_move_menus.h"

#include "src/gui/menu/menu_pattern.h"
#include "src/module/data/limit_data/folder_checks.h"
#include "src/module/data/note_data/note_data.h"

namespace zettrapad {

bool LoadNoteOrContainerRecord(bool is_container, const NoteIdInfoExType& note,
                               NoteEntryInfo* out) {
  NoteEntryInfo loaded;
  loaded.is_container = is_container;
  loaded.note.is_virtual = note.is_virtual;
  if (note.is_virtual) {
    loaded.note.virtual_note = note.virtual_note;
  } else {
    loaded.note.note = note.note;
  }
  if (!is_container && !note.is_virtual) {
    if (!GetNoteViewData(note.note, &loaded.record)) return false;
    loaded.can_move = loaded.can_copy = true;
  }
  *out = std::move(loaded);
  return true;
}

NoteMultiMenuEx::NoteMultiMenuEx(NoteEntryInfo selection, FolderTargetCallback on_move,
                                 FolderTargetCallback on_copy, MenuCallback on_shown,
                                 MenuCallback on_closed)
    : MultiMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      selection_(std::move(selection)),
      on_move_(std::move(on_move)),
      on_copy_(std::move(on_copy)) {}

void NoteMultiMenuEx::InitWindow() {
  MultiMenuWnd::InitWindow();
  MenuEntries entries(this, u"main/note_brief/", GetScalePercent(), kDefaultHoverSlots);
  const bool names_note = !selection_.is_container && !selection_.note.is_virtual;
  entries.SetUp(u"bb_move", u"move", false, EntryStateOf(names_note, selection_.can_move));
  entries.SetUp(u"bb_copy", u"copy", false, EntryStateOf(names_note, selection_.can_copy));
  entries.SetSubMenuArrow(u"bb_move");
  entries.SetSubMenuArrow(u"bb_copy");
}

SubFolderMultiMenu::SubFolderMultiMenu(FolderIdInfoType folder, MoveCheck check,
                                       FolderTargetCallback on_move,
                                       std::vector<FolderTreeNode> folders, MenuCallback on_shown,
                                       MenuCallback on_closed)
    : MultiMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      folder_(std::move(folder)),
      check_(std::move(check)),
      on_move_(std::move(on_move)),
      folders_(std::move(folders)) {}

LimitData::FolderOperationInfo SubFolderMultiMenu::MoveOperation() const {
  LimitData::FolderOperationInfo info;
  MakeFolderFolderOperation(&info, folder_, !folders_.empty());
  return info;
}

void SubFolderMultiMenu::InitWindow() {
  MultiMenuWnd::InitWindow();
  MenuEntries entries(this, u"main/collection/", GetScalePercent(), kDefaultHoverSlots);
  entries.SetUp(u"bb_move", u"move_folder", false,
                EntryStateOf(true, LimitData::CanDoFolderOperation(MoveOperation())));
  entries.SetSubMenuArrow(u"bb_move");
  // The greyed entry says why: the opener's check shows its message.
  AttachMultiMenuItemClick(ToWeakCallback([this](ui::EventArgs*) {
                             if (check_) check_(MoveOperation());
                             return true;
                           }),
                           this, u"bb_move_disabled");
}

}  // namespace zettrapad
