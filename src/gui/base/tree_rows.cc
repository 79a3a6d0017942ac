/*
 * Gives tree rows their shared behaviour: building and reusing them, switching the looks of option
 * rows, and working the expand, collapse and menu buttons inside a row. The two Attach functions
 * put handlers on the row itself, and these compare the mouse point with each button's area to
 * decide which one is meant. The menu handlers share one saved tooltip, stored on enter and put
 * back on hover or leave. Retired rows stay hidden in their parent, where GetOrCreateChildNode
 * finds them again by position.
 */
#include "src/gui/base/tree_rows.h"

#include <algorithm>
#include <string>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/window/window.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using gui_shortcuts::PointIn;

void SetButtonLook(ui::Control* button, bool hot) {
  button->SetState(hot ? ui::kControlStateHot : ui::kControlStateNormal);
  button->Invalidate();
}

// The tooltip of the row last entered, while its menu button hides it.
std::u16string& SavedTooltip() {
  // One string serves all rows, so enter has to come before hover and leave. A tooltip given to a
  // row while the mouse is over it is overwritten by the saved one at the next hover or leave.
  static std::u16string saved;
  return saved;
}

}  // namespace

ui::Control* FindSubControlOf(ui::Control* parent, const char16_t* name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* box = dynamic_cast<ui::Box*>(parent);
  return box ? box->FindSubControl(name) : nullptr;
}

// All three boxes are found before the first is changed, so a failure leaves the old look whole. A
// null |shown|, or a name that is none of the three, hides them all; names are compared by
// content, not by pointer.
bool ShowOneOfThreeLooks(ui::Control* owner, const char16_t* third, const char16_t* shown) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const char16_t* names[] = {u"hbox_default", u"hbox_hover", third};
  ui::Control* boxes[3];
  for (int i = 0; i < 3; ++i) {
    if (!(boxes[i] = FindSubControlOf(owner, names[i]))) return false;
  }
  for (int i = 0; i < 3; ++i) {
    boxes[i]->SetFadeVisible(shown && std::u16string_view(names[i]) == shown);
  }
  return true;
}

ui::TreeNode* CreateTreeNodeFromLayout(const std::u16string& layout, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* box = ui::CreateBoxFromLayout(layout, {}, scale_percent);
  if (!box) return nullptr;
  auto* row = dynamic_cast<ui::TreeNode*>(box);
  // A box of another type has no owner yet and is deleted here; a returned row belongs to the
  // caller.
  if (!row) delete box;
  return row;
}

// A role that is none of the three names hides all the icons. |row| must not be null.
void ShowTeamRoleIcon(ui::TreeNode* row, const std::u16string& role, const char16_t* manager) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* creater = row->FindSubControl(u"control_icon_creater");
  ui::Control* leader = row->FindSubControl(manager);
  ui::Control* member = row->FindSubControl(u"control_icon_member");
  if (!creater || !leader || !member) return;
  creater->SetVisible(role == u"team_creater");
  leader->SetVisible(role == u"team_manager");
  member->SetVisible(role == u"team_member");
}

// With 3 children and position 5, the factory runs three times and the last row made is returned.
// On failure |row| and |made| are left unset, and rows already added stay in |parent|.
bool GetOrCreateChildNode(ui::TreeNode* parent, int position, const TreeNodeFactory& factory,
                          ui::TreeNode** row, bool* made) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return GetOrCreateChildOf(parent, position, factory, row, made);
}

// Children are retired before their parent row. Nothing is removed, so the count and indexes hold
// during the loop, and a row handed out again later is still hidden until its user shows it. A
// negative |first| means all rows.
void RetireChildNodesFrom(ui::TreeNode* parent, int first) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!parent) return;
  const int count = parent->GetChildNodeCount();
  for (int i = std::max(first, 0); i < count; ++i) {
    ui::TreeNode* row = parent->GetChildNode(i);
    if (!row) continue;
    RetireChildNodesFrom(row, 0);
    RetireTreeRow(row);
  }
}

// A selected option keeps its selected look under the mouse; only an unselected one changes to the
// hover look.
bool OnOptionHoverEnter(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* option = dynamic_cast<ui::OptionTemplate<ui::Box>*>(args->pSender);
  if (option) {
    ShowOneOfThreeLooks(option, u"hbox_select",
                        option->IsSelected() ? u"hbox_select" : u"hbox_hover");
  }
  return true;
}

bool OnOptionHoverLeave(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* option = dynamic_cast<ui::OptionTemplate<ui::Box>*>(args->pSender);
  if (option) {
    ShowOneOfThreeLooks(option, u"hbox_select",
                        option->IsSelected() ? u"hbox_select" : u"hbox_default");
  }
  return true;
}

// Shows the one button that fits the row's state, so it has to run after SetExpand. With either
// button missing, both are left as they are.
void UpdateTreeNodeExpandButtons(ui::TreeNode* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* expand = row ? row->FindSubControl(u"bb_expand") : nullptr;
  ui::Control* collapse = row ? row->FindSubControl(u"bb_collapse") : nullptr;
  if (!expand || !collapse) return;
  expand->SetVisible(!row->IsExpand());
  collapse->SetVisible(row->IsExpand());
}

namespace {

bool OnExpandableRowClick(const TreeNodeExpandCallback& on_expand, ui::EventArgs* args) {
  auto* row = dynamic_cast<ui::TreeNode*>(args->pSender);
  ui::Control* expand = row ? row->FindSubControl(u"bb_expand") : nullptr;
  ui::Control* collapse = row ? row->FindSubControl(u"bb_collapse") : nullptr;
  if (!expand || !collapse) return true;
  if (PointIn(expand, args->ptMouse)) {
    row->SetExpand(true);
  } else if (PointIn(collapse, args->ptMouse)) {
    if (row->IsExpand()) row->SetExpand(false);
  } else {
    return true;
  }
  UpdateTreeNodeExpandButtons(row);
  if (on_expand) {
    const bool expanded = row->IsExpand();
    auto alive = row->GetWeakFlag();
    // Posted so that the callback runs after this click has been handled. The weak flag is tested
    // first, as the row may be destroyed in between, and |expanded| is the state at the time of
    // the click.
    nbase::PostTaskToThread(kUiThreadNumber, [on_expand, row, expanded, alive] {
      if (!alive.expired()) on_expand(row, expanded);
    });
  }
  return true;
}

// Serves both enter and hover, so a button under the mouse is lit from the first event on. A
// hidden button is skipped.
bool OnExpandableRowMouseMove(ui::EventArgs* args) {
  auto* row = dynamic_cast<ui::Box*>(args->pSender);
  if (!row) return true;
  for (const char16_t* name : {u"bb_expand", u"bb_collapse"}) {
    ui::Control* button = row->FindSubControl(name);
    if (button && button->IsVisible()) SetButtonLook(button, PointIn(button, args->ptMouse));
  }
  return true;
}

bool OnExpandableRowMouseLeave(ui::EventArgs* args) {
  auto* row = dynamic_cast<ui::Box*>(args->pSender);
  if (!row) return true;
  for (const char16_t* name : {u"bb_expand", u"bb_collapse"}) {
    ui::Control* button = row->FindSubControl(name);
    if (button && button->IsVisible()) SetButtonLook(button, false);
  }
  return true;
}

ui::Control* MenuButtonOf(ui::EventArgs* args) {
  return FindSubControlOf(args->pSender, u"bb_menu");
}

bool OnMenuButtonRowEnter(ui::EventArgs* args) {
  ui::Control* menu = MenuButtonOf(args);
  if (!menu) return true;
  menu->SetVisible(true);
  SetButtonLook(menu, PointIn(menu, args->ptMouse));
  // Saved before any hover can blank the tooltip, so that hover and leave have the row's own text
  // to put back.
  SavedTooltip() = args->pSender->GetToolTipText();
  return true;
}

bool OnMenuButtonRowHover(ui::EventArgs* args) {
  ui::Control* menu = MenuButtonOf(args);
  if (!menu || !menu->IsVisible()) return true;
  const bool over = PointIn(menu, args->ptMouse);
  SetButtonLook(menu, over);
  // Over the button the row's tooltip is blanked, because it describes the row and not the menu;
  // moving off the button restores it.
  args->pSender->SetToolTipText(over ? std::u16string() : SavedTooltip());
  return true;
}

bool OnMenuButtonRowLeave(ui::EventArgs* args) {
  ui::Control* menu = MenuButtonOf(args);
  if (!menu) return true;
  menu->SetVisible(false);
  SetButtonLook(menu, false);
  args->pSender->SetToolTipText(SavedTooltip());
  return true;
}

// The button gets no mouse input, so a click on the row at the button's place is passed on to it
// as a click event made here.
bool OnMenuButtonRowClick(ui::EventArgs* args) {
  ui::Control* menu = MenuButtonOf(args);
  if (!menu || !PointIn(menu, args->ptMouse)) return true;
  ui::Control* row = args->pSender;
  ui::EventArgs click;
  click.Type = ui::kEventClick;
  click.pSender = menu;
  click.ptMouse = args->ptMouse;
  click.dwTimestamp = ui::GetTickCountMs();
  auto alive = row->GetWeakFlag();
  menu->SendEvent(click);
  // The menu's click handlers may destroy the row; |row| is not touched after that, and false ends
  // the handling of the event.
  if (alive.expired()) return false;
  auto* option = dynamic_cast<ui::OptionGroupMember*>(row);
  return !(option && option->IsSelected());
}

}  // namespace

void AttachTreeNodeExpandBehaviour(TreeNodeExpandCallback on_expand, ui::TreeNode* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!row) return;
  // The callback is moved into the handler, which lives with the row and copies it for each posted
  // task.
  row->AttachClick([on_expand = std::move(on_expand)](ui::EventArgs* args) {
    return OnExpandableRowClick(on_expand, args);
  });
  row->AttachMouseEnter(OnExpandableRowMouseMove);
  row->AttachMouseLeave(OnExpandableRowMouseLeave);
  row->AttachEvent(ui::kEventMouseHover, OnExpandableRowMouseMove);
}

void AttachRowMenuButtonBehaviour(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!row) return;
  row->AttachClick(OnMenuButtonRowClick);
  row->AttachMouseEnter(OnMenuButtonRowEnter);
  row->AttachMouseLeave(OnMenuButtonRowLeave);
  row->AttachEvent(ui::kEventMouseHover, OnMenuButtonRowHover);
  if (auto* box = dynamic_cast<ui::Box*>(row)) {
    // The button is looked up once the row's content exists. With its mouse input off, the pointer
    // reaches the row's handlers even over the button, which the tests with PointIn rely on.
    box->WhenContentMade([](ui::Box* made) {
      if (ui::Control* menu = made->FindSubControl(u"bb_menu")) menu->SetMouseEnabled(false);
    });
  }
}

}  // namespace zettrapad
