/*
 * Dresses the collection nodes of a tree, sorts folders into a two-part lookup and keeps a row's
 * selection and its look in step. Images are found by joining fixed control names with a state
 * name, so the layout's control names and the theme's file names must follow the same pattern.
 * Selecting goes through the tree where there is one, and the look is then switched by showing one
 * control of a pair and hiding the other.
 */
#include "src/gui/base/collection_note_rows.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {

void ApplyCollectionNodeImages(ui::TreeNode* node, const CollectionNodeLook& look, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string folder = GetThemeFreeFolder() + u"main/collection/";
  SetOptionStateImages3(node, scale, folder, u"bk_node_");
  // |look.icon| must not be null, because a string is built from it. With an icon named "abc", the
  // hover round puts the image "abc_hover" on the control "control_icon_hover".
  const std::u16string icon = look.icon;
  for (const char16_t* state : {u"default", u"hover", u"select"}) {
    SetSubControlBkImage(node, std::u16string(u"control_icon_") + state, scale, folder,
                         icon + u"_" + state);
  }
  if (look.expand_buttons) {
    SetSubButtonStateImages(node, u"bb_expand", scale, folder, u"btn_expand_");
    SetSubButtonStateImages(node, u"bb_collapse", scale, folder, u"btn_collapse_");
  }
  if (look.role_icons) {
    SetSubControlBkImage(node, u"control_icon_creater", scale, folder, u"icon_creater");
    SetSubControlBkImage(node, u"control_icon_leader", scale, folder, u"icon_leader");
    SetSubControlBkImage(node, u"control_icon_member", scale, folder, u"icon_member");
  }
  if (look.menu_button) SetSubButtonStateImages(node, u"bb_menu", scale, folder, u"btn_menu_");
}

// Top-level folders and the folders whose parent is one of them; deeper
// folders and orphans are never looked up.
GroupedFolders GroupFolders(const std::vector<FolderDataInfo>& folders,
                            const std::u16string& team) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GroupedFolders grouped;
  for (const FolderDataInfo& folder : folders) {
    FolderEntry entry{folder, {}};
    // The id is made before the entry is moved into its list. Personal and team folders need
    // different id calls, and an empty |team| selects the personal one.
    if (team.empty()) {
      MakeUserFolderIdInfo(folder.folder_id, &entry.id);
    } else {
      MakeTeamFolderIdInfo(team, folder.folder_id, &entry.id);
    }
    if (folder.parent_id.empty()) {
      grouped.top.push_back(std::move(entry));
    } else {
      // Filed by parent id without checking that the parent exists, so a child may come before its
      // parent in the input: a folder with parent "A" lands in children["A"] either way.
      grouped.children[folder.parent_id].push_back(std::move(entry));
    }
  }
  return grouped;
}

void SetCollectionNodeSelectedLook(ui::TreeNode* node, bool selected) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!node) return;
  // Only selecting touches the tree, and only when the node is not selected yet. Clearing changes
  // the icons alone and leaves the tree's selection as it is.
  if (selected && node->GetTreeView() && !node->IsSelected()) {
    node->GetTreeView()->SelectItem(node->GetIndex(), false, false);
  }
  ui::Control* normal = node->FindSubControl(u"control_icon_default");
  ui::Control* chosen = node->FindSubControl(u"control_icon_select");
  if (!normal || !chosen) return;
  normal->SetVisible(!selected);
  chosen->SetVisible(selected);
}

// |row| must not be null; SetNoteRowSelected checks that before it calls.
void ShowNoteRowSelectionLook(ui::TreeNode* row, bool selected) {
  ui::Control* icon = row->FindSubControl(u"control_icon_note_type_default");
  ui::Control* icon_select = row->FindSubControl(u"control_icon_note_type_select");
  ui::Control* label = row->FindSubControl(u"label_content_default");
  ui::Control* label_select = row->FindSubControl(u"label_content_select");
  if (!icon || !icon_select || !label || !label_select) return;
  icon->SetVisible(!selected);
  label->SetVisible(!selected);
  icon_select->SetVisible(selected);
  label_select->SetVisible(selected);
}

void SetNoteRowSelected(ui::TreeNode* row, bool selected) {
  if (!row) return;
  ui::TreeView* tree = row->GetTreeView();
  if (selected && !row->IsSelected()) {
    if (tree) {
      tree->SelectItem(row->GetIndex(), false, false);
    } else {
      row->SetSelectedFlag(true, false);
    }
  } else if (!selected && row->IsSelected()) {
    // When the row is the tree's current one, the tree must drop it too, or its current index
    // would still point at a cleared row. Otherwise just the row's flag is cleared, so that
    // another current row keeps its place.
    if (tree && tree->GetCurSel() == row->GetIndex()) {
      tree->SelectItem(-1, false, false);
    } else {
      row->SetSelectedFlag(false, false);
    }
  }
  // Runs even if the selected flag was right already, so repeating the call after the row's
  // controls are made brings their look in line.
  if (!row->IsContentDeferred()) ShowNoteRowSelectionLook(row, selected);
}

}  // namespace zettrapad
