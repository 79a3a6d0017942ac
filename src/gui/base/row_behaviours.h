// Rows of the program's lists and their looks: one factory per row layout,
// the multi-select tree's row reuse, the pressed looks that buttons show
// through child boxes, and small text and colour setters; the shared tree
// row behaviours are in tree_rows.h.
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
#include "src/gui/base/controls/multi_select_tree_view.h"
#include "src/gui/base/theme/note_color_schemes.h"
#include "src/gui/base/tree_rows.h"

namespace zettrapad {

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

bool GetOrCreateMultiSelectChildNode(ui::MultiSelectTreeNode* parent, int position,
                                     const MultiSelectTreeNodeFactory& factory,
                                     ui::MultiSelectTreeNode** row, bool* made);
// The multi-select tree's rows from |first| on retired; their children are
// left alone.
void RetireMultiSelectChildNodesFrom(ui::MultiSelectTreeNode* parent, int first);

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
void SetSubLabelTextColor(ui::Box* parent, const std::u16string& name, const std::u16string& color);
// Normal and hot colour (the hot colour turns the kit's hot fade on).
void SetSubButtonTextColor(ui::Box* parent, const std::u16string& name,
                           const std::u16string& color);
void SetSubLabelText(ui::Box* parent, const std::u16string& name, const std::u16string& text);
void SetSubButtonText(ui::Box* parent, const std::u16string& name, const std::u16string& text);

}  // namespace zettrapad
