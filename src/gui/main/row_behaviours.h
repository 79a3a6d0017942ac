// Rows of the program's lists and their looks: one factory per row layout,
// reuse of rows by position (rows are retired, never removed, while their
// window lives), the hover/pressed/selected looks that rows and buttons show
// through child boxes, the expand and menu buttons inside rows, and small
// text and colour setters.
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
#include "src/gui/controls/multi_select_tree_view.h"
#include "src/gui/theme/note_color_schemes.h"

namespace zettrapad {

using TreeNodeFactory = std::function<ui::TreeNode*()>;
using MultiSelectTreeNodeFactory = std::function<ui::MultiSelectTreeNode*()>;

// Row templates; nullptr when the layout cannot be built or its root is of
// another class. The kit parses each layout once.
ui::TreeNode* CreatePersonalCollectionNode();
ui::TreeNode* CreatePrivateCollectionNode();
ui::TreeNode* CreateTeamCollectionNode();
ui::TreeNode* CreateDefaultFolderNode();
ui::TreeNode* CreateFolderNode();
ui::TreeNode* CreateSubFolderNode();
// Its controls are made when it first shows or is searched
// (ui::Box::SetDeferredContent).
ui::TreeNode* CreateNoteBriefNode();
ui::TreeNode* CreateTodayStatisticsNode();
ui::TreeNode* CreateYestodayStatisticsNode();
ui::TreeNode* CreateFutureStatisticsNode();
ui::TreeNode* CreateAssignMeStatisticsNode();
ui::TreeNode* CreateDoneStatisticsNode();
ui::TreeNode* CreateBriefSpliterNode();
ui::MultiSelectTreeNode* CreateTodoDateSettingItemNode();
ui::MultiSelectTreeNode* CreateItemSpliterNode();
ui::MultiSelectTreeNode* CreateTodoItemNode();
ui::MultiSelectTreeNode* CreateRemindItemNode();
ui::MultiSelectTreeNode* CreateTimeAxisItemNode();

// The child of |parent| at |position|, making the missing rows up to it at the
// end; |made| tells whether this call made any (the caller then attaches
// handlers). False for a negative position, an empty factory, a factory that
// answers nullptr or an add that fails.
bool GetOrCreateChildNode(ui::TreeNode* parent, int position, const TreeNodeFactory& factory,
                          ui::TreeNode** row, bool* made);
bool GetOrCreateMultiSelectChildNode(ui::MultiSelectTreeNode* parent, int position,
                                     const MultiSelectTreeNodeFactory& factory,
                                     ui::MultiSelectTreeNode** row, bool* made);
// Hides the rows from |first| on, empties their data id and drops their bind
// data; the plain tree does the same to their children, the multi-select tree
// leaves the children alone.
void RetireChildNodesFrom(ui::TreeNode* parent, int first);
void RetireMultiSelectChildNodesFrom(ui::MultiSelectTreeNode* parent, int first);

// Option rows ("hbox_default", "hbox_hover", "hbox_select").
bool OnOptionHoverEnter(ui::EventArgs* args);
bool OnOptionHoverLeave(ui::EventArgs* args);
// Buttons ("hbox_default", "hbox_hover", "hbox_click").
bool OnStateButtonEnter(ui::EventArgs* args);
bool OnStateButtonLeave(ui::EventArgs* args);
bool OnStateButtonClick(ui::EventArgs* args);
// The three above on |button|.
void AttachStateButtonLooks(ui::Control* button);
// The background behind an edit control ("box_bk_default", "box_bk_hot"
// inside |box|); the handlers are bound to the edit control.
ui::EventCallback MakeEditBoxHotHandler(ui::Box* box);
ui::EventCallback MakeEditBoxMouseLeaveHandler(ui::Box* box);
ui::EventCallback MakeEditBoxKillFocusHandler(ui::Box* box);

// Expand and collapse buttons ("bb_expand", "bb_collapse") of a tree row:
// the row decides by the mouse point. |on_expand| (may be empty) is posted
// after the click with the row and its new state.
using TreeNodeExpandCallback = std::function<void(ui::TreeNode*, bool expanded)>;
void AttachTreeNodeExpandBehaviour(TreeNodeExpandCallback on_expand, ui::TreeNode* row);
void UpdateTreeNodeExpandButtons(ui::TreeNode* row);
// The row's "bb_menu" shows while the mouse is over the row; a click on it
// runs its own click handlers and, on a selected row, stops the row's.
void AttachRowMenuButtonBehaviour(ui::Control* row);

// Scrolls |tree| so that |row| shows whole: up to its top, then down to its
// bottom when it still sticks out. False when the row has no size yet (not
// laid out).
// The control named |name| below |parent| nearest to it (breadth first): the
// fixed parts of the note area and its panels lie a few levels down, beside
// or after lists of thousands of rows that a depth-first search would walk.
ui::Control* FindNearestSubControl(ui::Box* parent, const std::u16string& name);

bool ScrollTreeRowIntoView(ui::ScrollableBox* tree, ui::Control* row);

// "vbox_content" of |row| shown or hidden.
void ShowRowContent(ui::Box* row, bool show);
void SetSubLabelTextColor(ui::Box* parent, const std::u16string& name,
                          const std::u16string& color);
// Normal and hot colour (the hot colour turns the kit's hot fade on).
void SetSubButtonTextColor(ui::Box* parent, const std::u16string& name,
                           const std::u16string& color);
void SetSubLabelText(ui::Box* parent, const std::u16string& name, const std::u16string& text);
void SetSubButtonText(ui::Box* parent, const std::u16string& name, const std::u16string& text);

}  // namespace zettrapad
