/*
 * Routes a window's messages to overridable handlers and builds its control tree from a layout.
 * HandleMessage calls the handler for the message first and falls back to Window::HandleMessage
 * only when that handler leaves its flag false. OnCreate registers the window as its own message
 * filter, builds and attaches the tree and then runs InitWindow; OnFinalMessage undoes the
 * registration and deletes the object. OnNcHitTest decides which part of the window a point
 * belongs to; the remaining handlers just pass their message on.
 */
#include "kit/ui/window/window_impl_base.h"

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/nested_wait.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/global_manager.h"

namespace ui {

WindowImplBase::WindowImplBase() = default;
WindowImplBase::~WindowImplBase() = default;

Control* WindowImplBase::CreateControl(const std::u16string&) { return nullptr; }

// Reached through the filter list inside the base handling, so an override sees only what the
// On... handlers left unhandled.
LRESULT WindowImplBase::MessageHandler(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool handled = false;
  LRESULT r = 0;
  switch (uMsg) {
    case WM_CREATE:
      r = OnCreate(uMsg, wParam, lParam, handled);
      break;
    case WM_CLOSE:
      r = OnClose(uMsg, wParam, lParam, handled);
      break;
    case WM_DESTROY:
      r = OnDestroy(uMsg, wParam, lParam, handled);
      break;
    case WM_SIZE:
      r = OnSize(uMsg, wParam, lParam, handled);
      break;
    case WM_NCHITTEST:
      r = OnNcHitTest(uMsg, wParam, lParam, handled);
      break;
    case WM_KEYDOWN:
      r = OnKeyDown(uMsg, wParam, lParam, handled);
      break;
    case WM_KILLFOCUS:
      r = OnKillFocus(uMsg, wParam, lParam, handled);
      break;
    case WM_SETFOCUS:
      r = OnSetFocus(uMsg, wParam, lParam, handled);
      break;
    case WM_LBUTTONDOWN:
      r = OnLButtonDown(uMsg, wParam, lParam, handled);
      break;
    case WM_LBUTTONUP:
      r = OnLButtonUp(uMsg, wParam, lParam, handled);
      break;
    case WM_MOUSEMOVE:
      r = OnMouseMove(uMsg, wParam, lParam, handled);
      break;
    case WM_MOUSEACTIVATE:
      r = OnMouseActivate(uMsg, wParam, lParam, handled);
      break;
    case WM_DPICHANGED:
      r = OnDpiChanged(uMsg, wParam, lParam, handled);
      break;
    case WM_SYSCOMMAND:
      r = OnSysCommand(uMsg, wParam, lParam, handled);
      break;
    default:
      r = HandleCustomMessage(uMsg, wParam, lParam, handled);
      break;
  }
  // Without the flag the handler's result is discarded and the base class supplies the answer.
  if (handled) return r;
  return Window::HandleMessage(uMsg, wParam, lParam);
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = true;
  AddMessageFilter(this);
  std::u16string path = GetResourceFolder() + GetSkinFile();
  WindowBuilder builder;
  Box* root = builder.Create(
      path, [this](const std::u16string& tag) { return CreateControl(tag); }, this,
      GetScalePercent());
  if (!root) {
    ZLOG_ERR("window layout {0} cannot be built") << path;
    // Answering -1 makes Window::Create destroy the window and return nullptr; InitWindow has not
    // run then.
    return -1;
  }
  // Attached first so that InitWindow can find controls by name.
  AttachDialog(root);
  InitWindow();
  return 0;
}

// Left unhandled, WM_CLOSE goes on to the default handling, which destroys an enabled window; an
// override refuses the close by setting bHandled.
LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

// This and the similar handlers below clear bHandled, so an override that calls its base must set
// the flag after that call, not before.
LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = true;
  UiRect rc = GetPos();
  // lParam holds screen coordinates: with the window at (100, 50), a pointer at (115, 64) becomes
  // (15, 14).
  UiPoint pt{GET_X_LPARAM(lParam) - rc.left, GET_Y_LPARAM(lParam) - rc.top};
  UiRect client = GetContentRect();
  // The shadow's padding lies outside the content rectangle and is reported as transparent.
  if (!client.IsPointIn(pt)) return HTTRANSPARENT;
  // A maximised window has no resize borders, so its outermost pixels fall through to the caption
  // test.
  if (!IsMaximized()) {
    const UiRect& box = GetSizeBox();
    bool top = pt.y < client.top + box.top;
    bool bottom = pt.y >= client.bottom - box.bottom;
    bool left = pt.x < client.left + box.left;
    bool right = pt.x >= client.right - box.right;
    // Corners come before plain edges. With content starting at (12, 12) and 4-pixel borders, (15,
    // 14) is below 16 on both axes and gives HTTOPLEFT, while (40, 14) gives HTTOP.
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  const UiRect& caption = GetCaptionRect();
  // Left and right are insets, but bottom is measured from the content's top. For content from x
  // 12 to 412 and top 12, a caption of left 10, top 0, right 60, bottom 32 covers x 22 to 351 and
  // y 12 to 43.
  if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
      pt.y >= client.top + caption.top && pt.y < client.top + caption.bottom) {
    // Presses on plain areas of the caption move the window; controls that
    // take clicks keep them.
    Control* c = FindPointerTarget(pt);
    if (!c) return HTCAPTION;
    static const std::u16string kPassive[] = {u"Control", u"Label",  u"Box",     u"HBox",
                                              u"VBox",    u"TabBox", u"TileBox", u"ScrollableBox"};
    for (const auto& type : kPassive) {
      // Only exact type names match; a subclass that reports its own name keeps the press as
      // HTCLIENT.
      if (c->GetType() == type) return HTCAPTION;
    }
  }
  return HTCLIENT;
}

LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnMouseActivate(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnDpiChanged(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

// Receives every message without a case in HandleMessage, so an override sets bHandled only for
// messages it knows; otherwise the base class never sees the rest.
LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bHandled = false;
  return 0;
}

void WindowImplBase::OnFinalMessage(HWND) {
  RemoveMessageFilter(this);
  // Deleted on the next turn: the message that destroyed the window may still
  // be unwinding through this object, also from beneath a nested wait.
  nbase::MessageLoop* loop = nbase::MessageLoop::current();
  if (loop) {
    nbase::PostTaskAfterNestedWaits([this] { delete this; });
  } else {
    // With no loop to run a task the object goes at once, so no member may be touched after this
    // call.
    delete this;
  }
}

}  // namespace ui
