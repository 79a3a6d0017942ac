// The note list of the main window ("tv_briefs"): the to-do statistics rows
// (today with its four lists below it), a spliter, the inbox row and one row
// per note, in that order. Rows are reused by position and retired, never
// removed; a row acts on the note of its bind data only.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/user_data.h"
#include "src/gui/base/collection_note_rows.h"
#include "src/gui/base/theme/note_color_schemes.h"
#include "src/module/data/note_data/collection_content.h"

namespace zettrapad {

class MainForm;

class MainFormNoteNodeBindData : public ui::UserDataBase {
 public:
  MainFormNoteNodeBindData(const NoteIdInfoExType& note, bool is_private_note, bool is_locked_note)
      : id(note), is_private(is_private_note), is_locked(is_locked_note) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  ~MainFormNoteNodeBindData() override = default;
  NoteIdInfoExType id;
  bool is_private = false;
  bool is_locked = false;
};

// The names that dress one note row.
struct NoteRowTheme {
  std::u16string normal_bk, hot_bk, selected_bk;
  std::u16string text_color, selected_text_color;
  std::u16string kind_folder, kind_icon, kind_icon_select;
  std::u16string lock_folder, lock_icon, lock_icon_select, unlock_icon, unlock_icon_select;
  std::u16string menu_folder, menu_prefix;
};

// "theme1" ... "theme16" only.
bool GetBuiltinNoteRowTheme(const std::u16string& theme, NoteRowTheme* out);
// False for an unknown theme, custom style or note kind.
bool BuildNoteRowTheme(const std::u16string& note_kind, const NoteThemeInfo& theme,
                       NoteRowTheme* out);
// False, the row untouched, when the theme cannot be built.
bool ApplyNoteRowTheme(ui::TreeNode* row, const std::u16string& note_kind,
                       const NoteThemeInfo& theme, int scale);

void InitNoteListPanel(MainForm* form);
void ShowNoteBriefs(MainForm* form, const CollectionContent& info,
                    const CollectionIdInfoType& collection, const NoteRefInfoType& selection);
// The row that shows |id|; false when there is none.
bool FindNoteRow(ui::TreeView* tree, const NoteIdInfoExType& id, ui::TreeNode** row);
// Opens the row's parents and scrolls the list until it shows whole.
void EnsureNoteRowVisible(const NoteIdInfoExType& id);
void UpdateNoteRowLockIcons(ui::TreeNode* row, bool is_private, bool is_locked);

// What the move and copy pickers of a note's menus do with the folder
// picked, the note row's menu and the note header's "more" menu alike.
void MoveNoteToPickedFolder(const FolderIdInfoType& target, const NoteIdInfoExType& note);
void CopyNoteToPickedFolder(const FolderIdInfoType& target, const NoteIdInfoExType& note);

}  // namespace zettrapad
