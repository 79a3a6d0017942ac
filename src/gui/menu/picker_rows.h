// Rows of the pickers' trees: made from a row layout, appended to a node,
// their labels, greyed boxes and role icons set when the layout has them.
//
// Thread: UI thread.
#pragma once

#include <string>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/user_data.h"
#include "kit/ui/window/window.h"
#include "src/core/id_info.h"
#include "src/gui/base/tree_rows.h"

namespace zettrapad {

// Row data of the move pickers' group, folder and note rows.
struct CollectionBindData : ui::UserDataBase {
  CollectionBindData(bool team, std::u16string id) : is_team(team), team_id(std::move(id)) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  bool is_team = false;
  std::u16string team_id;  // empty for the personal group
};
struct FolderBindData : ui::UserDataBase {
  explicit FolderBindData(FolderIdInfoType id) : folder(std::move(id)) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  FolderIdInfoType folder;
};
struct NoteBindData : ui::UserDataBase {
  explicit NoteBindData(NoteIdInfoType id) : note(std::move(id)) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  NoteIdInfoType note;
};

// Appends |row| as the last child of |parent|; false, and |row| deleted,
// when that fails or |row| is null.
bool AppendTreeRow(ui::TreeNode* parent, ui::TreeNode* row);
// The row's label |name|, when present.
void SetRowText(ui::TreeNode* row, const std::u16string& name, const std::u16string& text);
// Both labels, only when both are present.
void SetRowTexts(ui::TreeNode* row, const std::u16string& text);
// "hbox_abled" shows when |allowed|, "hbox_disabled" otherwise; only when
// both are present.
void SetRowAllowed(ui::TreeNode* row, bool allowed);
// Images of the row's sub-controls from the theme-free folder's |area|.
void SetRowImage(ui::TreeNode* row, const std::u16string& slot, int scale,
                 const std::u16string& area, const std::u16string& image);

// The root of the tree view |name| of |menu|; nullptr without either.
ui::TreeNode* TreeRootOf(ui::Window* menu, const std::u16string& name);

// Where a group row of a move picker takes its layout and pictures.
struct GroupRowLook {
  const char16_t* layout;
  const char16_t* icons;     // the group, role and arrow pictures' area
  const char16_t* arrow;     // the arrow's area
  const char16_t* personal;  // the personal group's picture, less "default" or "hover"
  const char16_t* manager;   // the manager's picture
};
// Appends the group row of the personal notes (|team| false) or of a team
// to |root|, hovered with |on_enter|; false when it cannot be made.
bool AddGroupRow(ui::TreeNode* root, const GroupRowLook& look, int scale, bool team,
                 const std::u16string& team_id, const std::u16string& name,
                 const std::u16string& role, const ui::EventCallback& on_enter);

template <class Data>
Data* RowData(ui::Control* row) {
  return row ? dynamic_cast<Data*>(row->GetUserDataBase()) : nullptr;
}

}  // namespace zettrapad
