/*
 * Builds list rows from skin layouts and changes their looks through child controls found by name.
 * The row factories go through one template that builds the layout and checks the class of its
 * root. Button handlers switch between three child boxes and the edit handlers between two
 * backgrounds, so the state a user sees lives in the visibility of those boxes and not in fields
 * here. The handlers made for edit boxes keep a raw pointer to the box, which must outlive the
 * edit control they are attached to.
 */
#include "src/gui/base/row_behaviours.h"

#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// Builds the layout and hands back its root as a Row, which the caller then owns. A root of
// another class is deleted here because nothing else holds it; without that each mismatch would
// leak a whole row. With deferred set, the row is built through the kit's deferred variant.
template <class Row>
Row* CreateRow(const char16_t* layout, bool deferred = false) {
  ui::Box* box =
      deferred ? ui::CreateDeferredBoxFromLayout(layout) : ui::CreateBoxFromLayout(layout);
  if (!box) return nullptr;
  auto* row = dynamic_cast<Row*>(box);
  if (!row) delete box;
  return row;
}

bool IsStateButton(ui::Control* sender) {
  return dynamic_cast<ui::ButtonTemplate<ui::Box>*>(sender) != nullptr;
}

// Both boxes are found before either changes, so a box that has just one of them keeps its look
// instead of ending with none or two backgrounds. A null box counts as missing.
bool SetEditBackground(ui::Box* box, bool hot) {
  ui::Control* normal = box ? box->FindSubControl(u"box_bk_default") : nullptr;
  ui::Control* hot_box = box ? box->FindSubControl(u"box_bk_hot") : nullptr;
  if (!normal || !hot_box) return false;
  normal->SetFadeVisible(!hot);
  hot_box->SetFadeVisible(hot);
  return true;
}

}  // namespace

ui::TreeNode* CreatePersonalCollectionNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/collection/vqx_node_item_personal.xml");
}
ui::TreeNode* CreatePrivateCollectionNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/collection/vqx_node_item_private.xml");
}
ui::TreeNode* CreateTeamCollectionNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/collection/vqx_node_item_team.xml");
}
ui::TreeNode* CreateDefaultFolderNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/collection/vqx_node_item_folder_default.xml");
}
ui::TreeNode* CreateFolderNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/collection/vqx_node_item_folder.xml");
}
ui::TreeNode* CreateSubFolderNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/collection/vqx_node_item_sub_folder.xml");
}
ui::TreeNode* CreateNoteBriefNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A list holds thousands of them: only those that show get their controls.
  return CreateRow<ui::TreeNode>(u"main/brief/vqx_node_item_note.xml", true);
}
ui::TreeNode* CreateTodayStatisticsNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/brief/vqx_node_item_statistics_todo_today.xml");
}
ui::TreeNode* CreateYestodayStatisticsNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/brief/vqx_node_item_statistics_todo_yestoday.xml");
}
ui::TreeNode* CreateFutureStatisticsNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/brief/vqx_node_item_statistics_todo_future.xml");
}
ui::TreeNode* CreateAssignMeStatisticsNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/brief/vqx_node_item_statistics_todo_assign_me.xml");
}
ui::TreeNode* CreateDoneStatisticsNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/brief/vqx_node_item_statistics_todo_done.xml");
}
ui::TreeNode* CreateBriefSpliterNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::TreeNode>(u"main/brief/vqx_node_item_spliter.xml");
}
ui::MultiSelectTreeNode* CreateTodoDateSettingItemNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::MultiSelectTreeNode>(u"main/note/vqx_todo_date_setting_item.xml");
}
ui::MultiSelectTreeNode* CreateItemSpliterNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::MultiSelectTreeNode>(u"main/note/vqx_spliter_item.xml");
}
ui::MultiSelectTreeNode* CreateTodoItemNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::MultiSelectTreeNode>(u"main/note/vqx_todo_item.xml");
}
ui::MultiSelectTreeNode* CreateRemindItemNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::MultiSelectTreeNode>(u"main/note/vqx_remind_item.xml");
}
ui::MultiSelectTreeNode* CreateTimeAxisItemNode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CreateRow<ui::MultiSelectTreeNode>(u"main/note/vqx_timeaxis_item.xml");
}

bool GetOrCreateMultiSelectChildNode(ui::MultiSelectTreeNode* parent, int position,
                                     const MultiSelectTreeNodeFactory& factory,
                                     ui::MultiSelectTreeNode** row, bool* made) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return GetOrCreateChildOf(parent, position, factory, row, made);
}

void RetireMultiSelectChildNodesFrom(ui::MultiSelectTreeNode* parent, int first) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!parent) return;
  const int count = parent->GetChildNodeCount();
  // A negative first starts at row 0, and one at or past the count retires nothing. The count is
  // taken once before the loop, so the loop relies on retired rows keeping their places under the
  // parent.
  for (int i = std::max(first, 0); i < count; ++i) {
    if (ui::MultiSelectTreeNode* row = parent->GetChildNode(i)) RetireTreeRow(row);
  }
}

// Chooses the look from the button's state: entering while it is pushed brings the click box back,
// otherwise the hover box shows. The last argument of ShowOneOfThreeLooks names the box to show.
// Senders that are not box buttons are ignored.
bool OnStateButtonEnter(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsStateButton(args->pSender)) {
    const bool pushed = args->pSender->GetState() == ui::kControlStatePushed;
    ShowOneOfThreeLooks(args->pSender, u"hbox_click", pushed ? u"hbox_click" : u"hbox_hover");
  }
  return true;
}

// Goes back to the default box even while the button is pushed; OnStateButtonEnter restores the
// click box if the mouse returns in that state.
bool OnStateButtonLeave(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsStateButton(args->pSender))
    ShowOneOfThreeLooks(args->pSender, u"hbox_click", u"hbox_default");
  return true;
}

// The click box stays after the click until the next enter or leave replaces it.
bool OnStateButtonClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsStateButton(args->pSender))
    ShowOneOfThreeLooks(args->pSender, u"hbox_click", u"hbox_click");
  return true;
}

void AttachStateButtonLooks(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!button) return;
  // The handlers are free functions that take the button from the event's sender, so one set
  // serves many buttons and holds no pointer to them.
  button->AttachMouseEnter(OnStateButtonEnter);
  button->AttachMouseLeave(OnStateButtonLeave);
  button->AttachClick(OnStateButtonClick);
}

// Meant for events that should light the box up. The edit itself is not looked at, so any sender
// will do; a null box makes the handler do nothing.
ui::EventCallback MakeEditBoxHotHandler(ui::Box* box) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return [box](ui::EventArgs*) {
    SetEditBackground(box, true);
    return true;
  };
}

ui::EventCallback MakeEditBoxMouseLeaveHandler(ui::Box* box) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return [box](ui::EventArgs* args) {
    auto* edit = dynamic_cast<ui::RichEdit*>(args->pSender);
    // A focused edit keeps its hot background when the mouse leaves, so the user still sees where
    // typing goes. MakeEditBoxKillFocusHandler is what ends the look later.
    if (edit && !edit->IsFocused()) SetEditBackground(box, false);
    return true;
  };
}

// Takes away the background that the mouse-leave handler left in place for a focused edit. Both
// the hot colour and the hot image have to be empty; setting one of them is enough to keep the
// background.
ui::EventCallback MakeEditBoxKillFocusHandler(ui::Box* box) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return [box](ui::EventArgs* args) {
    auto* edit = dynamic_cast<ui::RichEdit*>(args->pSender);
    // An edit with a hot look of its own keeps the box's hot background.
    if (edit && edit->GetStateColor(ui::kControlStateHot).empty() &&
        edit->GetStateImage(ui::kControlStateHot).empty()) {
      SetEditBackground(box, false);
    }
    return true;
  };
}

ui::Control* FindNearestSubControl(ui::Box* parent, const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A whole level is tested before its children are. With the same name at depth 1 and depth 3,
  // the control at depth 1 is found; within one level the first in child order wins. The parent's
  // own name is not tested, and a null parent gives nullptr.
  std::vector<ui::Box*> level;
  if (parent) level.push_back(parent);
  std::vector<ui::Box*> next;
  while (!level.empty()) {
    // After the swap below, this list still holds the level before the current one; without the
    // clear those boxes would be searched again and the loop would not end.
    next.clear();
    for (ui::Box* box : level) {
      for (int i = 0; i < box->GetCount(); ++i) {
        ui::Control* child = box->GetItemAt(i);
        if (child->GetName() == name) return child;
        if (ui::Box* sub = child->AsBox()) next.push_back(sub);
      }
    }
    level.swap(next);
  }
  return nullptr;
}

bool ScrollTreeRowIntoView(ui::ScrollableBox* tree, ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Tree and row must both be non-null. The row's rectangle is read once, before any scrolling.
  // With a visible area from 100 to 500 and the scroll position at 200, a row at 60 to 90 lies 40
  // too high and scrolls to 160; a row at 480 to 530 lies 30 too low and scrolls to 230.
  const ui::UiRect rect = row->GetPosWithScrollOffset();
  if (rect.GetWidth() <= 0 || rect.GetHeight() <= 0) return false;
  const ui::UiRect area = tree->GetPos();
  if (rect.top < area.top) tree->SetScrollPosY(tree->GetScrollPos().cy - (area.top - rect.top));
  if (rect.bottom > area.bottom) {
    tree->SetScrollPosY(tree->GetScrollPos().cy + (rect.bottom - area.bottom));
  }
  return true;
}

void ShowRowContent(ui::Box* row, bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* content = row ? row->FindSubControl(u"vbox_content") : nullptr;
  if (!dynamic_cast<ui::Box*>(content)) return;
  content->SetVisible(show);
  // Showing or hiding the content changes the room the row needs, so the boxes around it are laid
  // out again.
  row->ArrangeAncestor();
}

void SetSubLabelTextColor(ui::Box* parent, const std::u16string& name,
                          const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The cast covers three cases at once: a null parent, no control of that name, and a control of
  // the name that is no label.
  auto* label = dynamic_cast<ui::Label*>(parent ? parent->FindSubControl(name) : nullptr);
  if (!label) return;
  label->SetStateTextColor(ui::kControlStateNormal, color);
  label->Invalidate();
}

void SetSubButtonTextColor(ui::Box* parent, const std::u16string& name,
                           const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* button = dynamic_cast<ui::Button*>(parent ? parent->FindSubControl(name) : nullptr);
  if (!button) return;
  button->SetStateTextColor(ui::kControlStateNormal, color);
  // The same colour goes into the hot state, so the text does not change colour under the mouse.
  button->SetStateTextColor(ui::kControlStateHot, color);
  button->Invalidate();
}

void SetSubLabelText(ui::Box* parent, const std::u16string& name, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* label = dynamic_cast<ui::Label*>(parent ? parent->FindSubControl(name) : nullptr);
  if (label) label->SetText(text);
}

void SetSubButtonText(ui::Box* parent, const std::u16string& name, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* button = dynamic_cast<ui::Button*>(parent ? parent->FindSubControl(name) : nullptr);
  if (button) button->SetText(text);
}

}  // namespace zettrapad
