/*
 * Implements the shared behaviour of the menu windows: closing chains of sub-menus, placing child
 * menus and handling presses without taking the focus. Each HandleMessage override only picks the
 * switches for MultiLevelMessage or NoFocusMessage, which do the work. A parent keeps a closer for
 * its open child; closing the parent or hovering over a registered entry runs it through
 * RunCloser, and the child's own Close passes the closing further down. The filters that refuse
 * activation are registered in InitWindow and are members of the menu they serve.
 */
#include "src/gui/base/menu_bases.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/core/control.h"

namespace zettrapad {
namespace {

constexpr unsigned int kDismissCode = 1;

}  // namespace

// The lambda holds a bare pointer, so it relies on the weak callback to do nothing once the menu
// is destroyed. A null menu gives an empty closer, which RunCloser skips.
SubMenuCloser MakeMenuCloser(ui::CMenuWnd* menu) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!menu) return nullptr;
  return menu->ToWeakCallback([menu](unsigned int code) { menu->Close(code); });
}

LRESULT FocusAndMouseMessageFilter::MessageHandler(UINT message, WPARAM, LPARAM, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (message != WM_MOUSEACTIVATE) return 0;
  // Marks the message as answered, so the returned value counts. MA_NOACTIVATE leaves the window
  // inactive but does not discard the click, so entries still receive it.
  handled = true;
  return MA_NOACTIVATE;
}

void MenuWndSteps::RunCloser(SubMenuCloser& closer) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!closer) return;
  // The stored closer is emptied before it runs, so if closing the child leads back here, the
  // second call finds nothing to do. The explicit reset is needed because a moved-from
  // std::function has an unspecified state.
  SubMenuCloser run = std::move(closer);
  closer = nullptr;
  run(kDismissCode);
}

void MenuWndSteps::AttachCloseOnHover(ui::Control* control, SubMenuCloser* closer) {
  if (!control) return;
  // The closer's address is captured, not its value: entries are registered before any child
  // opens, and a hover must run whatever closer is held at that moment.
  control->AttachMouseEnter(ToWeakCallback([closer](ui::EventArgs*) {
    RunCloser(*closer);
    return true;
  }));
}

// With a window from 100 to 300 across and a shadow of 10 on both sides, the result runs from 110
// to 290.
ui::UiRect MenuWndSteps::GetRectWithoutShadow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::UiRect rc = GetPos();
  const ui::UiRect shadow = GetShadowCorner();
  return ui::UiRect(rc.left + shadow.left, rc.top + shadow.top, rc.right - shadow.right,
                    rc.bottom - shadow.bottom);
}

// The left shadow is added by |rect| and taken off again. With the window at 100, a shadow of 8
// and the entry's right edge at 200, the result is 108 + 200 - 8 + 2 = 302.
ui::UiPoint ChildMenuAnchor(MenuWndSteps* parent, ui::Control* item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiRect rect = parent->GetRectWithoutShadow();
  const ui::UiRect pos = item->GetPosWithScrollOffset();
  const ui::UiRect shadow = parent->GetShadowCorner();
  // The entry's place in the window less the shadow around the content.
  return ui::UiPoint{rect.left + pos.right - shadow.left + 2, rect.top + pos.top - shadow.top};
}

// The height comes from the bar, not the item: a window bottom of 90 with a shadow of 8 gives 82 +
// 2 = 84 for every item.
ui::UiPoint DropDownAnchor(MenuWndSteps* parent, ui::Control* item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiRect rect = parent->GetRectWithoutShadow();
  const ui::UiRect pos = item->GetPosWithScrollOffset();
  const ui::UiRect shadow = parent->GetShadowCorner();
  return ui::UiPoint{rect.left + pos.left - shadow.left, rect.bottom + 2};
}

LRESULT MenuWndSteps::MultiLevelMessage(UINT msg, WPARAM wparam, LPARAM lparam, bool close_case) {
  if (msg == WM_CLOSE && close_case) return CallDefaultProc(msg, wparam, lparam);
  // The kit does not see this message; Escape below is passed on to it.
  if (msg == WM_KILLFOCUS) {
    Close(kDismissCode);
    return 0;
  }
  if (msg == WM_KEYDOWN && wparam == static_cast<WPARAM>(VK_ESCAPE)) Close(kDismissCode);
  return ui::CMenuWnd::HandleMessage(msg, wparam, lparam);
}

LRESULT MenuWndSteps::NoFocusMessage(UINT msg, WPARAM wparam, LPARAM lparam, bool close_case,
                                     bool double_click) {
  // Windows can report the second of two quick presses as a double-click instead of a button-down,
  // so without |double_click| that press takes the ordinary path.
  bool press =
      msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || (double_click && msg == WM_LBUTTONDBLCLK);
  // A press that hits no control is treated like any other message.
  if (!press || !FindControl(ui::UiPoint{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)})) {
    return MultiLevelMessage(msg, wparam, lparam, close_case);
  }
  // The kit's press steps, without giving the focus to the menu or the entry.
  nbase::WeakFlag alive = GetWeakFlag();
  // The switch is off only while the kit handles this press. An entry's handler may close and
  // delete the menu, so the weak flag, taken beforehand, decides whether members may still be
  // touched to restore it.
  SetFocusOnPress(false);
  ui::CMenuWnd::HandleMessage(msg, wparam, lparam);
  if (!alive.expired()) SetFocusOnPress(!IsNoFocus());
  return 0;
}

ChildMenuWnd::ChildMenuWnd(HWND parent) : MenuWndSteps(nullptr, nullptr, parent) {}

void ChildMenuWnd::InitWindow() { AddMessageFilter(&filter_); }

LRESULT ChildMenuWnd::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return MultiLevelMessage(msg, wparam, lparam, true);
}

void ChildMenuWnd::Close(UINT code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The order matters: the open child closes first, then this window disappears at once, and only
  // then does the kit's own closing start.
  RunCloser(sub_menu_closer_);
  if (GetHWND()) ShowWindow(false, false);
  ui::CMenuWnd::Close(code);
}

MultiMenuWnd::MultiMenuWnd(MenuCallback on_shown, MenuCallback on_closed, HWND parent)
    : MenuWndSteps(std::move(on_shown), std::move(on_closed), parent) {}

void MultiMenuWnd::InitWindow() { AddMessageFilter(&filter_); }

LRESULT MultiMenuWnd::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return MultiLevelMessage(msg, wparam, lparam, true);
}

// Unlike ChildMenuWnd, this does not hide the window itself before the kit closes it.
void MultiMenuWnd::Close(UINT code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RunCloser(sub_menu_closer_);
  ui::CMenuWnd::Close(code);
}

void MultiMenuWnd::RegisterItem(ui::Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  AttachCloseOnHover(control, &sub_menu_closer_);
}

// Answers true even when no sub-menu was open.
bool MultiMenuWnd::CloseOpenChildMenu() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RunCloser(sub_menu_closer_);
  return true;
}

NofocusMultiMenuWnd::NofocusMultiMenuWnd(MenuCallback on_shown, MenuCallback on_closed, HWND parent)
    : MultiMenuWnd(std::move(on_shown), std::move(on_closed), parent) {}

LRESULT NofocusMultiMenuWnd::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return NoFocusMessage(msg, wparam, lparam, true, false);
}

NoFocusChildMenuWnd::NoFocusChildMenuWnd(HWND parent) : ChildMenuWnd(parent) {}
// Drops the closer without running it; closing the child is the job of Close.
NoFocusChildMenuWnd::~NoFocusChildMenuWnd() { own_sub_menu_closer_ = nullptr; }

void NoFocusChildMenuWnd::Close(UINT code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // This class holds two closers. Its own runs here, and the inherited sub_menu_closer_ runs
  // inside ChildMenuWnd::Close.
  RunCloser(own_sub_menu_closer_);
  ChildMenuWnd::Close(code);
}

void NoFocusChildMenuWnd::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The base call registers the inherited filter, so it must stay when this method is changed.
  ChildMenuWnd::InitWindow();
  AddMessageFilter(&second_filter_);
}

LRESULT NoFocusChildMenuWnd::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return NoFocusMessage(msg, wparam, lparam, true, true);
}

void NoFocusChildMenuWnd::RegisterItem(ui::Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Hovering runs only this menu's own closer and leaves the inherited one alone.
  AttachCloseOnHover(control, &own_sub_menu_closer_);
}

NoFocusMenuWnd::NoFocusMenuWnd(MenuCallback on_shown, MenuCallback on_closed, HWND parent)
    : MenuWndSteps(std::move(on_shown), std::move(on_closed), parent) {}

void NoFocusMenuWnd::InitWindow() { AddMessageFilter(&filter_); }

LRESULT NoFocusMenuWnd::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // With |close_case| false, WM_CLOSE goes through the kit's handler instead of straight to the
  // default procedure.
  return NoFocusMessage(msg, wparam, lparam, false, false);
}

}  // namespace zettrapad
