// The note window's own messages: dragging by any free part, double clicks
// on the names and the tail, the resize grip, links, Ctrl+F and re-layout.
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/web_pages.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_form_mask.h"
#include "src/gui/note/note_todo_list.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// Header controls a press on which never drags the window.
constexpr const char16_t* kHeaderDragExclusions[] = {
    u"bb_collection",           u"bb_note_type",
    u"btn_team_for_header",     u"btn_locked_for_header",
    u"btn_unlocked_for_header", u"hbox_header_buttons",
};

// GET_X_LPARAM and GET_Y_LPARAM read each half as a signed number, so a point left of or above the
// origin stays negative: a low word of 0xFFF6 gives x = -10, not 65526.
ui::UiPoint PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

using gui_shortcuts::CtrlDown;

// Only web pages leave the program: http or https with a host.
bool IsWebLink(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const size_t n = std::char_traits<char>::length(scheme);
    if (url.size() > n && nbase::LowerAscii(url.substr(0, n)) == scheme) {
      const char c = url[n];
      return c != '/' && c != '?' && c != '#';
    }
  }
  return false;
}

}  // namespace

void NoteForm::ContentMaskBox::HandleMessage(ui::EventArgs& args) {
  // The double click is offered first and ends the handling when it is taken. A wheel turn, by
  // contrast, is passed to the wheel target and still goes on to the box below, whatever the
  // target returns.
  if (RaiseListDoubleClick(this, args)) return;
  if (args.Type == ui::kEventMouseScrollWheel && wheel_target_) wheel_target_(&args);
  ui::Box::HandleMessage(args);
}

LRESULT NoteForm::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The handlers here share drag_start_, dragging_, double_clicked_ and press_kept_caret_ without
  // a lock, which holds only as long as they all run on the UI thread.
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (uMsg == WM_LBUTTONDOWN) {
    // While a rich edit has the focus, a press on a draggable part must not take the caret away
    // yet, as it may turn out to be a drag. OnLButtonUp gives the focus later if it was a plain
    // click.
    press_kept_caret_ = dynamic_cast<ui::RichEdit*>(GetFocus()) && CanDragWindowAt(PointOf(lParam));
    if (press_kept_caret_) {
      // Focusing is switched off just for the base class's handling of this one press and back on
      // before returning. Left off, later clicks would no longer move the focus.
      SetFocusOnPress(false);
      const LRESULT result = ScaleFormBase::HandleMessage(uMsg, wParam, lParam);
      SetFocusOnPress(true);
      return result;
    }
  }
  switch (uMsg) {
    case WM_NCLBUTTONDBLCLK: {
      // A non-client message carries screen coordinates, while the hit tests need window ones.
      // With the frame at (300, 200), a double click at (340, 215) becomes (40, 15).
      // WM_LBUTTONDBLCLK below is already relative to the client area.
      ui::UiRect frame = FrameRect();
      ui::UiPoint p = PointOf(lParam);
      OnDoubleClickAt({p.x - frame.left, p.y - frame.top});
      break;
    }
    case WM_LBUTTONDBLCLK:
      OnDoubleClickAt(PointOf(lParam));
      break;
    case WM_NCLBUTTONDOWN:
      // The editor loses the focus, and so saves.
      SetFocus(FindControl(u"label_title"));
      break;
    case WM_KEYDOWN:
      // wParam is a virtual key code, so 'F' matches with or without Shift. The shortcut sends a
      // click to the search button and so runs the same handler as the mouse does; returning 1
      // keeps the key from the base class.
      if (wParam == 'F' && CtrlDown()) {
        ui::Control* search = FindControl(u"btn_search_container");
        SetFocus(search);
        SendNotify(search, ui::kEventClick);
        return 1;
      }
      break;
    // Answered here, so these three do not reach the base class.
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
      return 1;
    case WM_NOTIFY:
      // In this notification wParam holds the code itself and lParam points to the link as
      // zero-terminated UTF-16 text. The base class still gets the message afterwards.
      if (wParam == EN_LINK && lParam) {
        OpenLink(reinterpret_cast<const char16_t*>(lParam));
      }
      break;
    default:
      break;
  }
  return ScaleFormBase::HandleMessage(uMsg, wParam, lParam);
}

void NoteForm::OpenLink(const std::u16string& link) {
  std::string url = nbase::WideToUtf8(link);
  if (!IsWebLink(url)) {
    ZLOG_WAR(u"未打开的链接: {0}") << link;
    return;
  }
  OpenWebPageOrTell(url);
}

LRESULT NoteForm::OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A press only records where a drag could begin; OnMouseMove decides whether one does. Clearing
  // double_clicked_ lets this press drag again after an earlier double click, and bHandled = false
  // lets the press go on to the controls.
  drag_start_ = PointOf(lParam);
  dragging_ = true;
  double_clicked_ = false;
  bHandled = false;
  return 0;
}

LRESULT NoteForm::OnLButtonUp(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // No drag came of it: the click takes the focus as any click does.
  if (press_kept_caret_ && dragging_) {
    ui::Control* pressed = FindControl(drag_start_);
    // The control is the one under the press, not under the release. If it takes no keyboard
    // input, the focus is left alone and the caret stays in the editor.
    if (pressed && pressed->IsKeyboardEnabled()) SetFocus(pressed);
  }
  press_kept_caret_ = false;
  dragging_ = false;
  bHandled = false;
  return 0;
}

LRESULT NoteForm::OnMouseMove(UINT, WPARAM, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  const ui::UiPoint p = PointOf(lParam);
  // Mouse moves can arrive without a change of place, so the point is compared with that of the
  // press. A move after a double click starts no drag either.
  if (dragging_ && !double_clicked_ && p != drag_start_) {
    // The window manager moves the window from here to the button's release
    // (a window manager may refuse a program's own moves), and the place it
    // reports is the window's.
    dragging_ = false;
    // The place of the press is tested, not the present one, so a press on a button does not
    // become a drag once the pointer leaves it. dragging_ is already false by now, so a refusal
    // also holds until the next press.
    if (CanDragWindowAt(drag_start_)) BeginMoveDrag();
  }
  HandMoveToRows(p);
  return 0;
}

bool NoteForm::InControl(const std::u16string& name, ui::UiPoint p, bool visible_only) {
  // A missing control counts as not hit. With visible_only a hidden one does too, which matters
  // because its rectangle may still contain the point.
  ui::Control* c = FindControl(name);
  if (!c || (visible_only && !c->IsVisible())) return false;
  return c->GetPos().IsPointIn(p);
}

bool NoteForm::CanDragWindowAt(ui::UiPoint p) {
  // While state has one of these two values, no part of the window drags it. After that the
  // header, body and tail are tried in turn, and a point outside all three does not drag.
  if (state == u"increasing" || state == u"decreasing") return false;
  if (InControl(u"box_header", p, false)) {
    for (const char16_t* name : kHeaderDragExclusions) {
      if (InControl(name, p)) return false;
    }
    return true;
  }
  if (InControl(u"box_body", p, false)) {
    if (no_note_) return true;
    // The private mask is asked before the kind of note, because while it is visible its own
    // controls decide, whatever kind lies under it.
    if (FindControl(u"box_private_mask")->IsVisible()) return CanDragOnPrivateMask(p);
    const std::u16string kind = CurrentKind();
    // With the focus in the editor a press belongs to the text, for the caret or a selection;
    // without it, the same area drags the window.
    if (kind == gAppConstants->note_type_normal) return GetFocus() != content_;
    if (kind == gAppConstants->note_type_todo) return CanDragOnTodoList(p);
    if (kind == gAppConstants->note_type_remind) return CanDragOnRemindList(p);
    if (kind == gAppConstants->note_type_timeaxis) return CanDragOnTimeAxisList(p);
    return false;
  }
  if (InControl(u"hbox_tail", p, false)) {
    // The resize grip is left to OnNcHitTest, which reports it as a window corner.
    if (InControl(u"btn_size", p, false)) return false;
    return !InControl(u"hbox_edit_for_normal_note", p);
  }
  return false;
}

bool NoteForm::CanDragOnPrivateMask(ui::UiPoint p) {
  for (const char16_t* name :
       {u"re_password", u"ckb_unlock_others", u"btn_forget_password", u"bb_unlock"}) {
    // The password box and the controls beside it need their own presses; the rest of the mask
    // drags the window.
    if (InControl(name, p)) return false;
  }
  return true;
}

namespace {

bool InVisibleScrollBar(ui::ScrollableBox* list, ui::UiPoint p) {
  ui::ScrollBar* bar = list->GetVScrollBar();
  return bar && bar->IsVisible() && bar->GetPos().IsPointIn(p);
}

}  // namespace

bool NoteForm::CanDragOnTodoList(ui::UiPoint p) {
  // The scroll bar comes first, as a press on it must scroll even where no row lies under the
  // point.
  if (InVisibleScrollBar(todo_list_, p)) return false;
  // A row being edited takes the press.
  if (dynamic_cast<ui::RichEdit*>(GetFocus())) return false;
  const ui::UiRect list = todo_list_->GetPos();
  const ui::UiSize scroll = todo_list_->GetScrollPos();
  for (int i = 0; i < todo_list_->GetCount(); ++i) {
    ui::Control* row = todo_list_->GetItemAt(static_cast<size_t>(i));
    if (!row || !row->IsVisible()) continue;
    ui::UiRect rc = row->GetPos();
    // Row positions do not include scrolling, while p is a point in the window. A row with its top
    // at 500 in a list scrolled by 420 is seen at 80, and the offset brings it there.
    rc.Offset(-scroll.cx, -scroll.cy);
    if (rc.bottom < list.top) continue;
    // Rows are taken to lie from top to bottom, so once one starts below the list the remaining
    // ones cannot be under the point.
    if (rc.top > list.bottom) break;
    // Rows that carry no to-do data are passed over, so a press on them drags the window.
    if (!dynamic_cast<TodoItemNodeBindData*>(row->GetUserDataBase()) || !rc.IsPointIn(p)) continue;
    auto* description = dynamic_cast<ui::HBox*>(
        FindSubControlByName(dynamic_cast<ui::Box*>(row), u"hbox_description_info"));
    if (!description) continue;
    // This is the row under the point; with its description hidden there is no text to press, so
    // the search ends and the window may be dragged.
    if (!description->IsVisible()) break;
    ui::UiRect text = description->GetPos();
    text.Offset(-scroll.cx, -scroll.cy);
    // Only the description keeps the press for itself. The other parts of the row leave the answer
    // at true.
    if (text.IsPointIn(p)) return false;
  }
  return true;
}

bool NoteForm::CanDragOnRemindList(ui::UiPoint p) { return !InVisibleScrollBar(remind_list_, p); }

bool NoteForm::CanDragOnTimeAxisList(ui::UiPoint p) {
  return !InVisibleScrollBar(timeaxis_list_, p);
}

void NoteForm::HandMoveToRows(ui::UiPoint p) {
  // The move goes to the list of the current kind alone; a normal note has no rows to update.
  if (no_note_) return;
  const std::u16string kind = CurrentKind();
  if (kind == gAppConstants->note_type_todo) {
    UpdateTodoRowsHover(p);
  } else if (kind == gAppConstants->note_type_remind) {
    UpdateRemindRowsHover(p);
  } else if (kind == gAppConstants->note_type_timeaxis) {
    UpdateTimeAxisRowsHover(p);
  }
}

void NoteForm::UpdateTodoRowsHover(ui::UiPoint p) { todo_rows_->UpdateHover(p); }

void NoteForm::OnDoubleClickAt(ui::UiPoint p) {
  // Set before anything else, so that a small movement before the button is released cannot start
  // a drag. The next press clears it.
  double_clicked_ = true;
  if (InControl(u"box_header", p, false)) {
    // The name label must be under the point and the box of note details visible, since a form
    // without a note, or one whose details are in the tail, has nothing to rename here.
    if (!no_note_ && FindControl(u"hbox_note_info_for_header")->IsVisible() &&
        InControl(u"label_name_for_header", p, false)) {
      PostRenameNote();
    }
  } else if (InControl(u"hbox_tail", p, false)) {
    OnTailDoubleClick(p);
  }
}

void NoteForm::OnTailDoubleClick(ui::UiPoint p) {
  if (no_note_) return;
  // With the note's details in the tail, only its name reacts, by renaming. Otherwise a double
  // click on the title or the blank space beside it may create an item.
  if (FindControl(u"hbox_note_info_for_tail")->IsVisible()) {
    if (InControl(u"label_name_for_tail", p, false)) PostRenameNote();
    return;
  }
  if (!InControl(u"label_title", p, false) &&
      !InControl(u"hbox_blank_note_info_for_tail", p, false)) {
    return;
  }
  const std::u16string kind = CurrentKind();
  // Virtual and normal notes stop here. A to-do note passes this test but matches neither kind
  // below, so nothing happens for it.
  if (current_note_.is_virtual || kind == gAppConstants->note_type_normal) return;
  if (kind == gAppConstants->note_type_remind || kind == gAppConstants->note_type_timeaxis) {
    ShowItemCreateForm();
  }
}

void NoteForm::PostRenameNote() {
  // Posting lets the double click finish before the rename form opens. By then the note may be
  // gone, hence the second look at no_note_, and the note renamed is the one shown at that moment.
  // The weak callback does nothing once this form is destroyed.
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                            if (!no_note_) ShowNoteRenameForm(current_note_);
                          }));
}

LRESULT NoteForm::OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::UiRect rc = GetPos();
  ui::UiPoint p = PointOf(lParam);
  // The hit test arrives in screen coordinates, so the window's corner is subtracted before the
  // grip is looked up. HTBOTTOMRIGHT then makes the system resize from that corner.
  if (InControl(u"btn_size", {p.x - rc.left, p.y - rc.top}, false)) {
    bHandled = true;
    return HTBOTTOMRIGHT;
  }
  return ScaleFormBase::OnNcHitTest(uMsg, wParam, lParam, bHandled);
}

LRESULT NoteForm::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Size messages can come before InitWindow has checked the controls, and RelayoutContent uses
  // several without a null test. The margins and guides are set before the base class handles the
  // new size, and the content is fitted after it.
  if (initialised_) {
    RelayoutContent();
    LayoutLockAgainGuides();
  }
  LRESULT result = ScaleFormBase::OnSize(uMsg, wParam, lParam, bHandled);
  if (initialised_) FitContentSizes();
  return result;
}

// The content stretches with the window by the layout; only the resize
// borders follow the tab columns.
void NoteForm::RelayoutContent() {
  // Runs ahead of the test below because it copes with missing controls by itself.
  PaintTabMargins();
  if (!initialised_) return;
  const bool left_tabs = FindControl(u"vbox_left_tab_panel")->IsVisible();
  const bool right_tabs = FindControl(u"vbox_right_tab_panel")->IsVisible();
  ui::UiRect box;
  // With the tab panel hidden its margin is bare, so the border reaches across it and 4 further: a
  // margin of 30 gives 34. With the panel shown that side has no resize border.
  box.left = left_tabs ? 0 : FindControl(u"vbox_left")->GetFixedWidth() + 4;
  box.right = right_tabs ? 0 : FindControl(u"vbox_right")->GetFixedWidth() + 4;
  box.bottom = 4;
  SetSizeBox(box);
}

void NoteForm::PaintTabMargins() {
  const ui::UiRect client = GetClientRect();
  // Starts as the whole client area and loses each bare margin. An empty rectangle is passed on at
  // the end if nothing was cut off or if nothing would be left.
  ui::UiRect visible = client;
  for (bool left : {true, false}) {
    ui::Control* panel = FindControl(left ? u"vbox_left_tab_panel" : u"vbox_right_tab_panel");
    ui::Control* margin = FindControl(left ? u"vbox_left" : u"vbox_right");
    if (!panel || !margin) continue;
    // A hidden panel gives an empty colour, which clears the margin. The colour is set only when
    // it differs, as this runs on each size change.
    const std::u16string colour = panel->IsVisible() ? panel->GetBkColor() : std::u16string();
    if (margin->GetBkColor() != colour) margin->SetBkColor(colour);
    if (panel->IsVisible()) continue;
    // A negative fixed width counts as 0, so it cannot push the visible part beyond the client
    // area. With a client width of 400 and two bare margins of 30, x runs from 30 to 370.
    const int width = std::max(0, margin->GetFixedWidth());
    if (left) {
      visible.left += width;
    } else {
      visible.right -= width;
    }
  }
  // A bare margin is transparent, which without a compositor shows black:
  // the screen shows the window without it then.
  SetVisibleRect(visible == client || visible.IsEmpty() ? ui::UiRect() : visible);
}

// Double clicks and the lock-again guides are measured against this frame, which leaves out the
// shadow.
ui::UiRect NoteForm::FrameRect() { return WindowRectWithoutShadow(this); }

}  // namespace zettrapad
