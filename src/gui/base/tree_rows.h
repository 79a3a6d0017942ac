// Rows of the program's tree lists that several windows share: reuse of rows
// by position (rows are retired, never removed, while their window lives),
// the hover looks of option rows, and the expand and menu buttons inside a
// row, which take no pointer input of their own: the row decides by the
// mouse point.
//
// Every behaviour looks its child controls up by name and does nothing when
// one is missing; nothing is reported.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/event.h"

namespace zettrapad {

using TreeNodeFactory = std::function<ui::TreeNode*()>;

// A row built from |layout|; nullptr when the layout cannot be built or its
// root is no tree node. The kit parses each layout once.
ui::TreeNode* CreateTreeNodeFromLayout(const std::u16string& layout, int scale_percent = 100);
// Exactly the icon of the team role |role| shows, only when the row has all
// three; |manager| names the manager's icon, which layouts name apart.
void ShowTeamRoleIcon(ui::TreeNode* row, const std::u16string& role,
                      const char16_t* manager = u"control_icon_leader");

// The child of |parent| at |position|, making the missing rows up to it at
// the end; |made| tells whether this call made any (the caller then attaches
// handlers). False for a negative position, an empty factory, a factory that
// answers nullptr or an add that fails.
template <class Node, class Factory>
bool GetOrCreateChildOf(Node* parent, int position, const Factory& factory, Node** row,
                        bool* made) {
  if (!parent || position < 0 || !factory) return false;
  bool any = false;
  while (parent->GetChildNodeCount() <= position) {
    Node* node = factory();
    if (!node) return false;
    if (!parent->AddChildNodeAt(node, parent->GetChildNodeCount())) {
      delete node;
      return false;
    }
    any = true;
  }
  Node* child = parent->GetChildNode(position);
  if (!child) return false;
  *row = child;
  *made = any;
  return true;
}
bool GetOrCreateChildNode(ui::TreeNode* parent, int position, const TreeNodeFactory& factory,
                          ui::TreeNode** row, bool* made);
// Hides the rows from |first| on and their children, empties their data id
// and drops their bind data.
void RetireChildNodesFrom(ui::TreeNode* parent, int first);

// The child |name| of |parent| when |parent| is a box, else nullptr.
ui::Control* FindSubControlOf(ui::Control* parent, const char16_t* name);
// Shows exactly |shown| of "hbox_default", "hbox_hover" and |third| in
// |owner|; false, nothing changed, when one is missing.
bool ShowOneOfThreeLooks(ui::Control* owner, const char16_t* third, const char16_t* shown);

// A retired row: hidden, no data id, no bind data.
template <class Node>
void RetireTreeRow(Node* row) {
  row->SetVisible(false);
  row->SetDataID(u"");
  row->SetUserDataBase(nullptr);
}

// Option rows ("hbox_default", "hbox_hover", "hbox_select").
bool OnOptionHoverEnter(ui::EventArgs* args);
bool OnOptionHoverLeave(ui::EventArgs* args);

// Expand and collapse buttons ("bb_expand", "bb_collapse") of a tree row.
// |on_expand| (may be empty) is posted after the click with the row and its
// new state.
using TreeNodeExpandCallback = std::function<void(ui::TreeNode*, bool expanded)>;
void AttachTreeNodeExpandBehaviour(TreeNodeExpandCallback on_expand, ui::TreeNode* row);
void UpdateTreeNodeExpandButtons(ui::TreeNode* row);
// The row's "bb_menu" shows while the mouse is over the row; a click on it
// runs its own click handlers and, on a selected row, stops the row's.
void AttachRowMenuButtonBehaviour(ui::Control* row);

}  // namespace zettrapad
