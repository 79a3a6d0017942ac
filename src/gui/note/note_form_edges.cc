// NoteForm's answers to the edge machines, its periodic work and the tab
// strips that follow the edge state.
#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_form_periodic.h"
#include "src/gui/base/note_text_color.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

const AppConfig& Config() { return Runtime::GetInstance().app_config(); }

using gui_shortcuts::IsOn;

// How many ticks make |ms|.
uint64_t TicksOf(int64_t ms) {
  const int64_t tick = gAppConstants->form_timer_step_ms;
  return static_cast<uint64_t>(std::max<int64_t>(1, ms / tick));
}

}  // namespace

ui::UiRect NoteForm::ScreenRectOf(ui::Control* control) {
  if (!control) return {};
  ui::UiRect rc = control->GetPos();
  const ui::UiRect window = GetPos();
  rc.Offset(window.left, window.top);
  return rc;
}

// Shown columns' widths, from the layout's sizes: the controls' places lag
// behind a resize until the next layout.
static int ShownColumnWidth(NoteForm* form, const char16_t* name) {
  ui::Control* panel = form->FindControl(name);
  return panel && panel->IsVisible() ? panel->GetFixedWidth() : 0;
}

ui::UiRect NoteForm::BodyRect() {
  ui::UiRect body = FrameRect();
  body.left += ShownColumnWidth(this, u"vbox_left_tab_panel") + GetLeftMarginWidth();
  body.right -= ShownColumnWidth(this, u"vbox_right_tab_panel") + GetRightMarginWidth();
  return body;
}

bool NoteForm::CanAutoHide() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A window being dragged docks from where the drag left it.
  if (child_dialog_open_ || menu_open_ || IsInSizeMove()) return false;
  if (dynamic_cast<ui::RichEdit*>(GetFocus())) return false;
  const bool button_held = ui::GetKeyState(VK_LBUTTON) < 0;
  return !(button_held && !IsCursorOutsideShape(true, true, true));
}

bool NoteForm::IsFixed() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool fixed = false;
  return GetNoteWindowFixed(key_, &fixed) && fixed;
}

bool NoteForm::IsShowDelayOn() { return IsOn(Config().display_note_delay); }
bool NoteForm::IsHideDelayOn() { return IsOn(Config().hide_note_delay); }
int NoteForm::GetShowDelayMs() { return ShowDelayMsOfOption(Config().display_note_delay_option); }
int NoteForm::GetHideDelayMs() { return 500; }

std::u16string NoteForm::GetEdgeHideSide() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string side;
  if (!GetNoteWindowEdgeHide(key_, &side)) return gAppConstants->edge_hide_none;
  return NormalizeEdgeHideSide(side);
}

int NoteForm::GetLeftMarginWidth() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* c = FindControl(u"vbox_left");
  return c ? c->GetFixedWidth() : 0;
}

int NoteForm::GetRightMarginWidth() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* c = FindControl(u"vbox_right");
  return c ? c->GetFixedWidth() : 0;
}

ui::UiRect NoteForm::GetHeaderRect() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Over the tab columns too: a column at a screen edge docks the window.
  ui::UiRect header = GetVisibleRect();
  ui::Control* box = FindControl(u"box_header");
  header.bottom = header.top + (box ? box->GetFixedHeight() : 0);
  return header;
}

// The tab columns lie outside the margins in this layout: the shape is the
// body widened by each shown column.
ui::UiRect NoteForm::GetVisibleRect() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::UiRect v = BodyRect();
  const ui::UiRect frame = FrameRect();
  if (ShownColumnWidth(this, u"vbox_left_tab_panel") > 0) v.left = frame.left;
  if (ShownColumnWidth(this, u"vbox_right_tab_panel") > 0) v.right = frame.right;
  return v;
}

std::vector<ui::UiRect> NoteForm::GetEmptyStripRects() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ui::UiRect> rects;
  const ui::UiRect frame = FrameRect();
  ui::Control* header = FindControl(u"box_header");
  const int header_height = header ? header->GetPos().GetHeight() : 0;
  for (const char16_t* name : {u"vbox_left_tab_panel", u"vbox_right_tab_panel"}) {
    ui::Control* panel = FindControl(name);
    if (!panel || !panel->IsVisible()) continue;
    const ui::UiRect rc = ScreenRectOf(panel);
    rects.push_back({rc.left, frame.top, rc.right, frame.top + header_height});
  }
  return rects;
}

// The panel's parts that no tab covers: beside each tab on the outer side,
// beside the "new" button, and below the tabs.
static std::vector<ui::UiRect> TabGaps(NoteForm* form, bool left) {
  std::vector<ui::UiRect> gaps;
  ui::Control* panel = form->FindControl(left ? u"vbox_left_tab_panel" : u"vbox_right_tab_panel");
  auto* tabs =
      dynamic_cast<ui::Box*>(form->FindControl(left ? u"vbox_left_tabs" : u"vbox_right_tabs"));
  if (!panel || !panel->IsVisible() || !tabs) return gaps;
  const ui::UiRect window = form->GetPos();
  const auto screen = [&window](ui::UiRect rc) {
    rc.Offset(window.left, window.top);
    return rc;
  };
  const ui::UiRect p = screen(panel->GetPos());
  const auto beside = [&](const ui::UiRect& item) {
    if (left && item.left > p.left) gaps.push_back({p.left, item.top, item.left, item.bottom});
    if (!left && item.right < p.right) gaps.push_back({item.right, item.top, p.right, item.bottom});
  };
  int tabs_bottom = screen(tabs->GetPos()).top;
  // Only the tabs in view are made; the last one ends the column.
  for (int i = 0; i < tabs->GetCount(); ++i) {
    ui::Control* tab = tabs->GetItemAt(static_cast<size_t>(i));
    if (tab->IsVisible()) beside(screen(tab->GetPos()));
  }
  if (ui::VirtualColumnLayout* strip = form->TabStrip(left); strip && strip->GetRowCount() > 0) {
    tabs_bottom = std::max(tabs_bottom, screen(strip->GetRowRect(strip->GetRowCount() - 1)).bottom);
  }
  auto* new_box = dynamic_cast<ui::Box*>(
      form->FindControl(left ? u"hbox_left_new_button" : u"hbox_right_new_button"));
  const ui::UiRect frame = form->GetFrameRect();
  if (new_box && new_box->IsVisible() && new_box->GetCount() > 0) {
    const ui::UiRect box = screen(new_box->GetPos());
    const ui::UiRect button = screen(new_box->GetItemAt(0)->GetPos());
    beside({button.left, box.top, button.right, box.bottom});
    if (tabs_bottom < box.top) gaps.push_back({p.left, tabs_bottom, p.right, box.top});
    if (box.bottom < frame.bottom) gaps.push_back({p.left, box.bottom, p.right, frame.bottom});
  } else if (tabs_bottom < frame.bottom) {
    gaps.push_back({p.left, tabs_bottom, p.right, frame.bottom});
  }
  return gaps;
}

std::vector<ui::UiRect> NoteForm::GetLeftTabGapRects() { return TabGaps(this, true); }
std::vector<ui::UiRect> NoteForm::GetRightTabGapRects() { return TabGaps(this, false); }

ui::UiPoint NoteForm::GetCursorPosition() { return ui::GetCursorPos(); }

int NoteForm::GetLeftHideInset() { return FrameRect().right - BodyRect().right; }
int NoteForm::GetLeftOverhang() { return BodyRect().left - FrameRect().left; }
int NoteForm::GetRightHideInset() { return BodyRect().left - FrameRect().left; }
int NoteForm::GetRightShowInset() { return FrameRect().right - BodyRect().right; }

void NoteForm::Repaint() { Invalidate(GetClientRect()); }

// The machines move the frame; the window carries its shadow around it.
void NoteForm::MoveTo(int x, int y, int width, int height) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiRect shadow = IsShadowAttached() ? GetShadowCorner() : ui::UiRect();
  MoveWindow(x - shadow.left, y - shadow.top, width + shadow.left + shadow.right,
             height + shadow.top + shadow.bottom, false);
}

void NoteForm::BringToFront() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetTopMost(true);
  SetTopMost(false);
}

// X11 needs no hidden window to take the activation away. The pin button is
// not pressed for the user here: that would store the window as pinned each
// time it leaves an edge.
void NoteForm::ReleaseFocusAfterDocking() {}

void NoteForm::ClearResizeBorder() { SetSizeBox(ui::UiRect()); }

void NoteForm::UpdateResizeBorder() { RelayoutContent(); }

void NoteForm::ShowAndActivate() { ShowWindow(true, true); }

void NoteForm::PrepareShake() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (child_dialog_open_) SetFocus(FindControl(u"label_title"));
}

int NoteForm::GetTabStripWidth() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!key_.is_super_combined && !key_.is_type_combined) return 0;
  return TabStripWidthOf(Config().tab_char_nums, GetScalePercent());
}

void NoteForm::OnTick(uint64_t tick) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!tab_note_shown_) return;
  const AppConstants& c = *gAppConstants;
  const uint64_t half_second = TicksOf(c.form_delay_short_ms);
  const bool outside = IsCursorOutsideShape(true, true, true);
  ui::Control* buttons = FindControl(u"hbox_header_buttons");
  ui::Control* search = FindControl(u"hbox_header_search");
  if (buttons && search && !outside && !buttons->IsVisible() && !search->IsVisible()) {
    buttons->SetVisible(true);
  }
  if (tick % half_second == 0 && outside && buttons && buttons->IsVisible()) {
    buttons->SetVisible(false);
  }
  // The rectangle the window is restored to, so that a restart puts it back
  // where it was.
  if (tick % (4 * half_second) == 0) {
    SaveNoteWindowPlacement(key_, PlacementRect(), GetScalePercent());
  }
  if (tick % (2 * half_second) == 0 && !no_note_) CheckDueItems();
  if (tick % half_second == 0) UpdateSearchResults();
  // At once when the edge state moved: a window held back from hiding takes
  // its hidden strips before it slides on.
  if (tick % half_second == 0 || state != strips_state_) UpdateTabStripsForEdge();
  strips_state_ = state;
}

// The window as it stands with its columns as a window out of the edge
// work shows them (a combined window: the left one), so that the columns
// the edges switch never change the stored size.
ui::UiRect NoteForm::PlacementRect() {
  ui::UiRect rc = GetPos();
  if (!key_.is_super_combined && !key_.is_type_combined) return rc;
  ui::Control* left = FindControl(u"vbox_left_tab_panel");
  ui::Control* right = FindControl(u"vbox_right_tab_panel");
  if (left && !left->IsVisible()) rc.left -= left->GetFixedWidth();
  if (right && right->IsVisible()) rc.right -= right->GetFixedWidth();
  return rc;
}

void NoteForm::CheckDueItems() {
  const int64_t now = GetCurrentSeconds();
  bool reload = false;
  if (IsRemindNoteKind(current_note_)) {
    reload = RemindRowsNeedReload(remind_list_, now);
  } else if (IsTimeAxisNoteKind(current_note_)) {
    reload = TimeAxisRowsNeedReload(timeaxis_list_, now);
  }
  if (reload) ReloadCurrentNoteData();
}

bool NoteForm::SetTabPanelShown(bool left, bool shown, ui::UiRect* rc) {
  ui::Control* panel = FindControl(left ? u"vbox_left_tab_panel" : u"vbox_right_tab_panel");
  if (!panel || panel->IsVisible() == shown) return false;
  panel->SetVisible(shown);
  PaintTabMargins();
  // The column takes its room beside the body, never from it: the window
  // grows or shrinks on that side, so the body stays where it is.
  const int width = panel->GetFixedWidth();
  if (left) {
    rc->left += shown ? -width : width;
  } else {
    rc->right += shown ? width : -width;
  }
  if (shown) {
    auto* from = dynamic_cast<ui::ScrollableBox*>(
        FindControl(left ? u"vbox_right_tabs" : u"vbox_left_tabs"));
    auto* to = dynamic_cast<ui::ScrollableBox*>(
        FindControl(left ? u"vbox_left_tabs" : u"vbox_right_tabs"));
    if (from && to) CopyVerticalScrollPosition(from, to);
  }
  return true;
}

void NoteForm::UpdateTabStripsForEdge() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!key_.is_super_combined && !key_.is_type_combined) return;
  const TabStripPlan plan =
      PlanTabStrips(state, hidden_side, docked_side, IsOn(Config().show_note_tab_when_edge_adsorb));
  // One move for both columns: the X server tells the window's new place
  // only later, so a second move from GetPos would undo the first.
  ui::UiRect rc = GetPos();
  const bool left_changed = plan.change_left && SetTabPanelShown(true, plan.show_left, &rc);
  const bool right_changed = plan.change_right && SetTabPanelShown(false, plan.show_right, &rc);
  if (left_changed || right_changed) {
    MoveWindow(rc.left, rc.top, rc.GetWidth(), rc.GetHeight(), false);
  }
  if ((plan.border_on_any_change && (left_changed || right_changed)) ||
      (plan.border_on_left_shown && left_changed && plan.show_left) ||
      (plan.border_on_right_shown && right_changed && plan.show_right)) {
    UpdateResizeBorder();
  }
}

}  // namespace zettrapad
