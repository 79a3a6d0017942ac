#include "kit/ui/menu/menu_wnd.h"

#include <algorithm>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/core/box.h"
#include "kit/ui/window/monitor.h"

namespace ui {
namespace {

// Close codes of menus closed by Escape, the loss of the focus or their owner.
constexpr UINT kMenuDismissCode = 1;

std::vector<CMenuWnd*>& LiveMenus() {
  static std::vector<CMenuWnd*> menus;
  return menus;
}

bool IsOpen(const CMenuWnd* menu) {
  return menu->GetHWND() && menu->IsWindowVisible() && !menu->IsClosing();
}

// Whether |screen| lies on the content of an open menu.
bool IsOnOpenMenu(UiPoint screen) {
  for (CMenuWnd* menu : LiveMenus()) {
    if (!IsOpen(menu)) continue;
    UiRect content = menu->GetContentRect();
    UiRect pos = menu->GetPos();
    content.Offset(pos.left, pos.top);
    if (content.IsPointIn(screen)) return true;
  }
  return false;
}

// An entry that opens a child menu when pointed at (it has mouse-enter
// handlers and no click of its own) opens it when clicked or activated by a
// key too: the pointer may rest on it with the child gone, or not be used.
void LetClicksOpenChildMenus(Control* control) {
  auto* box = dynamic_cast<Box*>(control);
  const bool button = dynamic_cast<ButtonBox*>(control) || dynamic_cast<Button*>(control);
  if (button && control->HasHandlers(kEventMouseEnter) && !control->HasHandlers(kEventClick)) {
    control->AttachClick([control](EventArgs*) {
      control->SendEvent(kEventMouseEnter);
      return true;
    });
  }
  if (!box || dynamic_cast<ButtonBox*>(control)) return;
  for (int i = 0; i < box->GetCount(); ++i) {
    LetClicksOpenChildMenus(box->GetItemAt(static_cast<size_t>(i)));
  }
}

UiRect WorkAreaAt(UiPoint point, bool whole_monitor) {
  MonitorInfo info;
  if (!GetMonitorInfo(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info)) return UiRect();
  return whole_monitor ? info.rect : info.work;
}

}  // namespace

CMenuWnd::CMenuWnd(MenuCallback on_shown, MenuCallback on_closed, HWND parent)
    : on_shown_(std::move(on_shown)), on_closed_(std::move(on_closed)), parent_(parent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LiveMenus().push_back(this);
}

CMenuWnd::~CMenuWnd() {
  auto& menus = LiveMenus();
  menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

bool CMenuWnd::Init(const std::u16string& xml, UiPoint point, int popup_type, bool no_focus) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  point_ = point;
  popup_type_ = popup_type;
  no_focus_ = no_focus;
  // The first folder is the resource folder, so that "../public/..." in a
  // layout resolves at any depth.
  size_t slash = xml.find(u'/');
  skin_folder_ = slash == std::u16string::npos ? std::u16string() : xml.substr(0, slash);
  skin_file_ = slash == std::u16string::npos ? xml : xml.substr(slash + 1);
  if (no_focus_) SetFocusOnPress(false);
  SetNativeRole(NativeWindowRole::kMenu);
  int scale = DpiToScalePercent(GetMonitorDpi(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)));
  UINT ex_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | (no_focus_ ? WS_EX_NOACTIVATE : 0);
  // One pixel until Show measures the entries that stay visible.
  if (!Create(scale, parent_, u"MenuWnd", WS_POPUP, ex_style, true,
              UiRect(point.x, point.y, point.x + 1, point.y + 1))) {
    ZLOG_ERR("menu {0} cannot be created") << xml;
    // A window that was made and torn down at once deletes itself already.
    if (final_message_) return false;
    nbase::MessageLoop* loop = nbase::MessageLoop::current();
    if (loop) {
      loop->PostTask([this] { delete this; });
    } else {
      delete this;
    }
    return false;
  }
  // A window manager keeps it above the window it was opened over.
  if (!parent_) {
    if (Backend* b = Backend::Get()) b->SetTransientFor(GetHWND(), b->GetActiveNativeWindow());
  }
  return true;
}

UiSize CMenuWnd::MeasureMenu(UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Box* root = GetRoot();
  if (!root) return UiSize();
  UiSize size = root->EstimateSize(available);
  UiSize init = GetInitSize();
  if (size.cx < 0) size.cx = init.cx > 0 ? init.cx : available.cx;
  if (size.cy < 0) size.cy = init.cy > 0 ? init.cy : available.cy;
  size.cx = std::min(size.cx, root->GetMaxWidth());
  size.cy = std::min(size.cy, root->GetMaxHeight());
  return size;
}

UiRect CMenuWnd::PlaceMenu(UiSize size, UiPoint anchor, int popup_type, const UiRect& work) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int x = anchor.x;
  int y = anchor.y;
  if (popup_type == kPopupDown) {
    if (y + size.cy > work.bottom) y = anchor.y - size.cy;
  } else if (popup_type == kPopupUp) {
    if (anchor.y - size.cy >= work.top) y = anchor.y - size.cy;
  }
  x = std::max(std::min(x, work.right - size.cx), work.left);
  y = std::max(y, work.top);
  return UiRect(x, y, x + size.cx, y + size.cy);
}

UiRect CMenuWnd::PlaceBesideLine(UiSize size, int x, const UiRect& line, const UiRect& work) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int y = line.bottom;
  if (y + size.cy > work.bottom) {
    const int above = line.top - size.cy;
    if (above >= work.top || line.top - work.top > work.bottom - line.bottom) y = above;
  }
  x = std::max(std::min(x, work.right - size.cx), work.left);
  y = std::max(std::min(y, work.bottom - size.cy), work.top);
  return UiRect(x, y, x + size.cx, y + size.cy);
}

UiRect CMenuWnd::PlaceChildMenu(UiSize size, UiPoint* anchor, int popup_type, const UiRect& parent,
                                const UiRect& monitor, bool* leftward) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int y = anchor->y;
  if (popup_type == kPopupDown) {
    if (y + size.cy > monitor.bottom) y -= size.cy;
  } else if (popup_type == kPopupUp) {
    if (y - size.cy >= monitor.top) y -= size.cy;
  }
  anchor->y = y;
  y = std::max(y, monitor.top);
  // An anchor off the monitor's left (its parent partly off it too) gives
  // way to the parent's right edge.
  const int right_x = anchor->x >= monitor.left ? anchor->x : parent.right + 2;
  const int left_x = parent.left - size.cx - 2;
  const bool fits_right = right_x >= monitor.left && right_x + size.cx <= monitor.right;
  const bool fits_left = left_x >= monitor.left;
  // A list that turned left at the right edge keeps its children left of
  // it; turning back right would put them over the menus they came from.
  if (fits_left != fits_right) *leftward = fits_left;
  const int x = *leftward ? left_x : right_x;
  return UiRect(x, y, x + size.cx, y + size.cy);
}

void CMenuWnd::ShowBesideParent(const UiRect& parent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!GetHWND()) return;
  HWND around = parent_ ? parent_ : GetHWND();
  MonitorInfo info;
  if (!GetMonitorInfo(MonitorFromWindow(around, MONITOR_DEFAULTTONEAREST), &info)) return;
  UiSize size = MeasureMenu(UiSize{info.work.GetWidth(), info.work.GetHeight()});
  auto* owner = dynamic_cast<CMenuWnd*>(Window::FromHWND(parent_));
  opens_leftward_ = owner && owner->opens_leftward_;
  UiRect rc = PlaceChildMenu(size, &point_, popup_type_, parent, info.rect, &opens_leftward_);
  ShowPlaced(rc);
}

void CMenuWnd::Show() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!GetHWND()) return;
  UiRect work = WorkAreaAt(point_, false);
  UiSize size = MeasureMenu(UiSize{work.GetWidth(), work.GetHeight()});
  UiRect rc = PlaceMenu(size, point_, popup_type_, work);
  ShowPlaced(rc);
}

void CMenuWnd::ShowBesideLine(const UiRect& line) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!GetHWND()) return;
  UiRect work = WorkAreaAt(point_, false);
  UiSize size = MeasureMenu(UiSize{work.GetWidth(), work.GetHeight()});
  ShowPlaced(PlaceBesideLine(size, point_.x, line, work));
}

void CMenuWnd::ShowPlaced(const UiRect& rc) {
  UiRect shadow = GetShadowCorner();
  SetWindowPos(HWND_TOPMOST, rc.left - shadow.left, rc.top - shadow.top,
               rc.GetWidth() + shadow.left + shadow.right,
               rc.GetHeight() + shadow.top + shadow.bottom,
               SWP_SHOWWINDOW | (no_focus_ ? SWP_NOACTIVATE : 0));
  if (!no_focus_) ActiveWindow();
  FinishShow();
}

void CMenuWnd::FinishShow() {
  if (!child_openers_set_ && GetRoot()) LetClicksOpenChildMenus(GetRoot());
  child_openers_set_ = true;
  PassPopupGrab(nullptr);
  // Entries have their rectangles from now on, for code that places things
  // beside them.
  PaintNow();
  if (on_shown_) on_shown_();
}

void CMenuWnd::NotifyClosed() {
  if (closed_notified_) return;
  closed_notified_ = true;
  // The callback may drop the last reference to what it captured.
  MenuCallback closed = std::move(on_closed_);
  on_closed_ = nullptr;
  if (closed) closed();
}

void CMenuWnd::Close(UINT code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!GetHWND()) return;
  nbase::WeakFlag alive = GetWeakFlag();
  NotifyClosed();
  if (alive.expired() || !GetHWND()) return;
  // Menus this one owns go with it.
  std::vector<CMenuWnd*> children;
  for (CMenuWnd* menu : LiveMenus()) {
    if (menu != this && menu->parent_ == GetHWND() && menu->GetHWND()) children.push_back(menu);
  }
  for (CMenuWnd* child : children) {
    auto& menus = LiveMenus();
    if (std::find(menus.begin(), menus.end(), child) != menus.end()) child->Close(kMenuDismissCode);
  }
  if (alive.expired() || !GetHWND()) return;
  WindowImplBase::Close(code);
}

void CMenuWnd::SetText(const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  title_ = title;
  Window::SetText(title);
}

void CMenuWnd::DestroyAll() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::vector<CMenuWnd*> menus = LiveMenus();
  for (CMenuWnd* menu : menus) {
    auto& live = LiveMenus();  // each destruction may take others with it
    if (std::find(live.begin(), live.end(), menu) != live.end() && menu->GetHWND()) {
      menu->DestroyWindow();
    }
  }
}

CMenuWnd* CMenuWnd::FindVisibleMenu(const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (CMenuWnd* menu : LiveMenus()) {
    if (menu->title_ == title && menu->IsWindowVisible() && !menu->IsClosing()) return menu;
  }
  return nullptr;
}

LRESULT CMenuWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (uMsg) {
    case WM_MOUSEACTIVATE:
      if (no_focus_) return MA_NOACTIVATE;
      break;
    case WM_KILLFOCUS:
      if (!no_focus_ && !IsClosing()) {
        Close(kMenuDismissCode);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        Close(kMenuDismissCode);
        return 0;
      }
      if (wParam == static_cast<WPARAM>(VK_UP) || wParam == static_cast<WPARAM>(VK_DOWN)) {
        // Entries of the menu itself step as Tab does; an entry of a list
        // inside it is the list's to move.
        auto* entry = dynamic_cast<CMenuElementUI*>(GetFocus());
        if (!GetFocus() || (entry && !entry->GetOwner())) {
          SetFocusVisible(true);
          MoveFocusToNextTabStop(wParam == static_cast<WPARAM>(VK_DOWN));
          return 0;
        }
      }
      break;
    default:
      break;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CMenuWnd::PassPopupGrab(const CMenuWnd* leaving) {
  Backend* b = Backend::Get();
  if (!b) return;
  if (leaving && b->GetPopupGrab() != leaving->GetHWND()) return;
  HWND next = nullptr;
  for (CMenuWnd* menu : LiveMenus()) {
    if (menu != leaving && IsOpen(menu)) next = menu->GetHWND();
  }
  b->SetPopupGrab(next);
}

LRESULT CMenuWnd::OnNativeMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if ((msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && GetHWND()) {
    UiPoint pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    if (!GetContentRect().IsPointIn(pt)) {
      UiRect pos = GetPos();
      if (!IsOnOpenMenu(UiPoint{pt.x + pos.left, pt.y + pos.top})) {
        std::vector<CMenuWnd*> open;
        for (CMenuWnd* menu : LiveMenus()) {
          if (IsOpen(menu)) open.push_back(menu);
        }
        for (CMenuWnd* menu : open) {
          auto& menus = LiveMenus();
          if (std::find(menus.begin(), menus.end(), menu) != menus.end() && IsOpen(menu)) {
            menu->Close(kMenuDismissCode);
          }
        }
      }
      return 0;
    }
  }
  return WindowImplBase::OnNativeMessage(msg, wparam, lparam);
}

LRESULT CMenuWnd::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PassPopupGrab(this);
  // A menu the desktop destroyed without Close still reports its close once.
  NotifyClosed();
  return WindowImplBase::OnDestroy(uMsg, wParam, lParam, bHandled);
}

void CMenuWnd::OnFinalMessage(HWND hwnd) {
  final_message_ = true;
  WindowImplBase::OnFinalMessage(hwnd);
}

CMenuElementUI::CMenuElementUI() { SetCursorType(CursorType::kHand); }

void CMenuElementUI::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args.Type == kEventKeyDown && (args.chKey == VK_RETURN || args.chKey == VK_SPACE)) {
    Activate();
    return;
  }
  ListContainerElement::HandleMessage(args);
}

bool CMenuElementUI::Activate() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::WeakFlag alive = GetWeakFlag();
  // The click only; a menu entry keeps no selected look.
  if (!ButtonTemplate<Box>::Activate()) return false;
  if (alive.expired()) return true;
  if (auto* menu = dynamic_cast<CMenuWnd*>(GetWindow())) {
    if (menu->GetHWND()) menu->Close(IDOK);
  }
  return true;
}

}  // namespace ui
