/*
 * Joins a native window of the backend to a tree of controls. Native messages pass the disabled
 * check and hit test, then key holding, the filters and the routing to controls, and what is left
 * unhandled reaches a default handler. Layout and paint requests gather into one posted task that
 * lays out, draws the dirty area on a cairo surface and presents it. focus_, hover_ and pressed_
 * are plain pointers into the tree, so controls that leave or hide must be reported. Events run
 * foreign code that may delete a control or the window, hence the weak flags checked after them.
 */
#include "kit/ui/window/window.h"

#include <algorithm>
#include <map>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/core/rescale.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/tooltip.h"

namespace ui {
namespace {

// Holds the windows that have a handle, from Create until DestroyWindow or the destructor. It does
// not own them; an entry left behind would make FromHWND return a deleted object.
std::map<HWND, Window*>& Registry() {
  static std::map<HWND, Window*> windows;
  return windows;
}

// A null |control| gives false whatever |ancestor| is, so callers can pass focus_, hover_ or
// pressed_ without testing them first.
bool IsSelfOrAncestor(const Control* ancestor, const Control* control) {
  for (const Control* c = control; c; c = c->GetParent()) {
    if (c == ancestor) return true;
  }
  return false;
}

std::u16string& ApplicationName() {
  static std::u16string name;
  return name;
}

// WM_MOUSELEAVE lies outside the mouse range in the Win32 numbering, so a disabled window still
// hears the pointer leave and can drop its hover.
bool IsInputMessage(UINT msg) {
  return (msg >= WM_MOUSEMOVE && msg <= WM_MOUSEHWHEEL) || msg == WM_KEYDOWN || msg == WM_KEYUP ||
         msg == WM_CHAR || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
}

}  // namespace

Window::Window() = default;

// Returns a copy, so windows opened or closed while the caller walks the list do not disturb the
// loop. The order is that of the handles, not of creation or stacking.
std::vector<Window*> Window::GetAllWindows() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<Window*> all;
  for (const auto& [hwnd, window] : Registry()) all.push_back(window);
  return all;
}

// The handle branch serves a window deleted without DestroyWindow; no WM_DESTROY or OnFinalMessage
// is sent on this path. After DestroyWindow hwnd_ is already null, and what is left to free is the
// tree and the surface.
Window::~Window() {
  tooltip_.reset();
  if (hwnd_) {
    Registry().erase(hwnd_);
    if (Backend* b = Backend::Get()) {
      // Deleted without closing: the owner must not stay disabled.
      if (fake_modal_owner_) b->EnableNativeWindow(fake_modal_owner_, true);
      b->DestroyNativeWindow(hwnd_);
    }
    hwnd_ = nullptr;
  }
  focus_ = hover_ = pressed_ = nullptr;
  Box* root = root_;
  // Cleared before the delete, so whatever the dying controls call on this window finds no tree:
  // FindControl returns null and a layout has nothing to place.
  root_ = nullptr;
  delete root;
  focus_ = hover_ = pressed_ = nullptr;
  if (surface_) cairo_surface_destroy(surface_);
}

Window* Window::FromHWND(HWND hwnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = Registry().find(hwnd);
  return it == Registry().end() ? nullptr : it->second;
}

std::u16string Window::GetResourceFolder() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string folder = GetSkinFolder();
  std::u16string path = GlobalManager::GetResourcePath();
  if (!folder.empty()) path = GlobalManager::JoinPath(path, folder) + u"/";
  return path;
}

// A second call returns the existing handle and ignores its arguments. WM_CREATE is sent from
// inside this call, so its handler runs before the caller has the handle. Null means that there is
// no backend, that the backend made no window, that the handler answered -1, or that it closed or
// deleted the window.
HWND Window::Create(int scale_percent, HWND parent, const std::u16string& name, UINT style,
                    UINT ex_style, bool is_layered_window, const UiRect& rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!b) {
    ZLOG_ERR("no window backend installed");
    return nullptr;
  }
  if (hwnd_) return hwnd_;
  scale_percent_ = scale_percent > 0 ? scale_percent : 100;
  owner_ = parent;
  style_ = style;
  ex_style_ = ex_style | (is_layered_window ? WS_EX_LAYERED : 0);
  NativeWindowParams params;
  params.owner = parent;
  params.role = native_role_;
  // A normal window whose name is empty or equals its class name has no title of its own and takes
  // the application's name, later the caption's text. With no application name set, |name| is used
  // as it stands. Windows of other roles keep |name| in any case.
  own_title_ =
      native_role_ != NativeWindowRole::kNormal || (!name.empty() && name != GetWindowClassName());
  params.title = own_title_ || ApplicationName().empty() ? name : ApplicationName();
  shown_title_ = params.title;
  params.style = style;
  params.ex_style = ex_style_;
  params.layered = is_layered_window;
  params.rect = rc;
  hwnd_ = b->CreateNativeWindow(params, this);
  if (!hwnd_) {
    ZLOG_ERR("native window cannot be created: {0}") << GetWindowClassName();
    return nullptr;
  }
  // Registered before WM_CREATE goes out, so FromHWND already finds the window from within the
  // handler.
  Registry()[hwnd_] = this;
  nbase::WeakFlag alive = GetWeakFlag();
  LRESULT created = SendMessage(WM_CREATE, 0, 0);
  // The flag has to be tested first: if the handler deleted the window, reading hwnd_ would touch
  // freed memory.
  if (alive.expired() || !hwnd_) return nullptr;
  if (created == -1) {
    // A window whose layout cannot be built is not made; later calls on the
    // object in this turn find no handle and do nothing.
    DestroyWindow();
    return nullptr;
  }
  // SetMinInfo and SetMaxInfo just store their values while there is no handle; this passes on
  // what was set before Create.
  b->SetSizeLimits(hwnd_, min_info_, max_info_);
  // An empty |rc| leaves the size to the initial size plus shadow. If either side is unset, both
  // take the default: at 150 percent that is 600 by 450. The window's present top-left corner is
  // kept.
  if (rc.IsEmpty()) {
    UiSize size = GetInitSize(true);
    if (size.cx <= 0 || size.cy <= 0)
      size = UiSize{MulDiv(400, scale_percent_, 100), MulDiv(300, scale_percent_, 100)};
    UiRect now = b->GetNativeWindowRect(hwnd_);
    b->MoveNativeWindow(hwnd_, UiRect(now.left, now.top, now.left + size.cx, now.top + size.cy));
  }
  NeedLayout();
  return hwnd_;
}

void Window::DestroyWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!hwnd_ || destroyed_) return;
  // Set before WM_DESTROY is sent, so a handler that calls DestroyWindow again returns at once.
  // hwnd_ stays valid during that message and is cleared near the end.
  destroyed_ = true;
  HWND hwnd = hwnd_;
  SendMessage(WM_DESTROY, 0, 0);
  Backend* b = Backend::Get();
  if (fake_modal_owner_ && b) {
    // Enabled before it is activated, so the owner already takes input when it comes to the front.
    b->EnableNativeWindow(fake_modal_owner_, true);
    b->ActivateNativeWindow(fake_modal_owner_);
  }
  fake_modal_owner_ = nullptr;
  tooltip_.reset();
  // Nothing bound weakly to a closed window may run any more, even before
  // the object itself is deleted.
  CancelWeakCallbacks();
  focus_ = hover_ = pressed_ = nullptr;
  Registry().erase(hwnd);
  if (b) b->DestroyNativeWindow(hwnd);
  hwnd_ = nullptr;
  // Called last, with the handle passed as an argument since hwnd_ is already null. No member is
  // touched afterwards, which lets an override delete the object.
  OnFinalMessage(hwnd);
}

void Window::OnFinalMessage(HWND) {}

// Asks for closing and returns; WM_CLOSE arrives in a later turn of the loop, so the caller's
// stack can unwind first. The default handling may still refuse, in which case it resets closing_.
// close_code_ keeps |ret| for whoever asks after the close.
void Window::Close(UINT ret) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!hwnd_) return;
  close_code_ = ret;
  closing_ = true;
  PostMessage(WM_CLOSE, static_cast<WPARAM>(ret), 0);
}

void Window::ShowWindow(bool show, bool take_focus) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!b || !hwnd_) return;
  // WS_EX_NOACTIVATE wins over |take_focus|, so a popup with that style does not take the focus
  // however it is shown.
  b->ShowNativeWindow(hwnd_, show, take_focus && !(ex_style_ & WS_EX_NOACTIVATE));
  if (show) Invalidate(GetClientRect());
}

void Window::ActiveWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!b || !hwnd_) return;
  if (IsMinimized()) Restore();
  if (!IsWindowVisible()) ShowWindow(true, true);
  b->ActivateNativeWindow(hwnd_);
}

// Modal by disabling the owner: no inner message loop runs and the call returns at once.
// fake_modal_owner_ records which window to enable again in DestroyWindow or the destructor, and
// lets OnNativeMessage find this dialog when the disabled owner is pressed. Without a valid parent
// it is a plain show.
void Window::ShowModalFake(HWND parent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!b || !hwnd_) return;
  if (parent && b->IsNativeWindow(parent)) {
    b->EnableNativeWindow(parent, false);
    fake_modal_owner_ = parent;
    // Kept above its owner by a window manager too.
    b->SetTransientFor(hwnd_, parent);
    b->SetModalHint(hwnd_, true);
  }
  ShowWindow(true, true);
}

void Window::CenterWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!b || !hwnd_) return;
  UiRect rc = b->GetNativeWindowRect(hwnd_);
  MonitorInfo monitor;
  GetMonitorInfo(MonitorFromWindow(owner_ ? owner_ : hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
  // Centred on the work area unless there is an owner that is visible and not minimised, whose
  // rectangle then replaces it. For an owner from 100 to 900 and a window 400 wide, x = 100 + (800
  // - 400) / 2 = 300.
  UiRect area = monitor.work;
  if (owner_ && b->IsNativeWindowVisible(owner_) &&
      b->GetShowState(owner_) != NativeShowState::kMinimized) {
    area = b->GetNativeWindowRect(owner_);
  }
  int w = rc.GetWidth(), h = rc.GetHeight();
  int x = area.left + (area.GetWidth() - w) / 2;
  int y = area.top + (area.GetHeight() - h) / 2;
  // Keep it on the monitor's work area.
  if (!monitor.work.IsEmpty()) {
    // The outer max makes the left and top edges win for a window larger than the work area, so
    // its caption side stays reachable.
    x = std::max(monitor.work.left, std::min(x, monitor.work.right - w));
    y = std::max(monitor.work.top, std::min(y, monitor.work.bottom - h));
  }
  b->MoveNativeWindow(hwnd_, UiRect(x, y, x + w, y + h));
}

void Window::SetTopMost(bool topmost) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Backend* b = Backend::Get(); b && hwnd_) b->SetTopmost(hwnd_, topmost);
}

bool Window::IsTopMost() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b && hwnd_ && b->IsTopmost(hwnd_);
}

// Of the stacking values just HWND_TOPMOST and HWND_NOTOPMOST have an effect. Position and size
// are merged into one rectangle, so the backend gets a single move: with SWP_NOSIZE the present
// size is kept, with SWP_NOMOVE the present corner.
void Window::SetWindowPos(HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!b || !hwnd_) return;
  if (!(flags & SWP_NOZORDER)) {
    if (insert_after == HWND_TOPMOST) b->SetTopmost(hwnd_, true);
    if (insert_after == HWND_NOTOPMOST) b->SetTopmost(hwnd_, false);
  }
  UiRect rc = b->GetNativeWindowRect(hwnd_);
  if (!(flags & SWP_NOMOVE)) {
    rc = UiRect(x, y, x + rc.GetWidth(), y + rc.GetHeight());
  }
  if (!(flags & SWP_NOSIZE)) rc = UiRect(rc.left, rc.top, rc.left + cx, rc.top + cy);
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) b->MoveNativeWindow(hwnd_, rc);
  if (flags & SWP_SHOWWINDOW) ShowWindow(true, !(flags & SWP_NOACTIVATE));
  if (flags & SWP_HIDEWINDOW) ShowWindow(false, false);
}

void Window::MoveWindow(int x, int y, int cx, int cy, bool repaint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Backend* b = Backend::Get(); b && hwnd_) {
    b->MoveNativeWindow(hwnd_, UiRect(x, y, x + cx, y + cy));
    if (repaint) Invalidate(GetClientRect());
  }
}

void Window::BeginMoveDrag() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Backend* b = Backend::Get(); b && hwnd_) b->BeginSizeMoveDrag(hwnd_, HTCAPTION);
}

void Window::SetVisibleRect(const UiRect& visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!b || !hwnd_) return;
  // |visible| counts just without a compositor; with one, the backend gets an empty rectangle
  // instead.
  b->SetShapeRegion(hwnd_, b->IsCompositing() ? UiRect() : visible);
}

UiRect Window::GetPos() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b && hwnd_ ? b->GetNativeWindowRect(hwnd_) : UiRect();
}

UiRect Window::GetClientRect() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect rc = GetPos();
  return UiRect(0, 0, rc.GetWidth(), rc.GetHeight());
}

void Window::SetText(const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An empty title on a normal window hands the naming back to the caption's label or the
  // application's name. On other roles an empty title is taken literally.
  own_title_ = native_role_ != NativeWindowRole::kNormal || !title.empty();
  if (!own_title_) {
    NameAfterCaption();
    return;
  }
  shown_title_ = title;
  if (Backend* b = Backend::Get(); b && hwnd_) b->SetTitle(hwnd_, title);
}

void Window::SetApplicationName(const std::u16string& name) { ApplicationName() = name; }

std::u16string Window::CaptionText() const {
  if (!root_ || caption_.bottom <= caption_.top) return std::u16string();
  const UiRect content = GetContentRect();
  // caption_ is no plain rectangle: left, top and right are insets from the content's edges, while
  // bottom is measured down from the content's top. With content from (10, 10) to (810, 610) and a
  // caption of 0, 0, 100, 36, the band runs from (10, 10) to (710, 46).
  const UiRect band(content.left + caption_.left, content.top + caption_.top,
                    content.right - caption_.right, content.top + caption_.bottom);
  // A depth-first walk in tree order with a stack of its own. Hidden controls and containers
  // outside the band are dropped together with everything below them.
  std::vector<const Control*> stack = {root_};
  while (!stack.empty()) {
    const Control* c = stack.back();
    stack.pop_back();
    if (!c->IsVisible()) continue;
    const UiRect pos = c->GetPos();
    // The caption's first label says what the window is; an empty one (laid
    // out without height) says nothing, and the labels after it are figures
    // (a zoom, a count).
    if (const auto* label = dynamic_cast<const Label*>(c); label && c->GetType() == u"Label") {
      // The label's top-left corner decides, so one that merely reaches into the band from above
      // or from the left does not count.
      if (band.IsPointIn(UiPoint{pos.left, pos.top})) return label->GetText();
      continue;
    }
    if (pos.Intersection(band).IsEmpty()) continue;
    // A button's or option's label names what it does, not the window.
    static const std::u16string kPassive[] = {u"Box",    u"HBox",    u"VBox",
                                              u"TabBox", u"TileBox", u"ScrollableBox"};
    if (std::find(std::begin(kPassive), std::end(kPassive), c->GetType()) == std::end(kPassive)) {
      continue;
    }
    if (const Box* box = const_cast<Control*>(c)->AsBox()) {
      // Reversed, so the first child is looked at first.
      for (int i = box->GetCount() - 1; i >= 0; --i) stack.push_back(box->GetItemAt(i));
    }
  }
  return std::u16string();
}

// Runs after each layout, so the comparison with shown_title_ saves a backend call when nothing
// changed. If neither the caption nor the application gives a name, the title shown before stays.
void Window::NameAfterCaption() {
  if (own_title_ || !hwnd_) return;
  std::u16string title = CaptionText();
  if (title.empty()) title = ApplicationName();
  if (title.empty() || title == shown_title_) return;
  shown_title_ = title;
  if (Backend* b = Backend::Get()) b->SetTitle(hwnd_, title);
}

bool Window::IsWindowVisible() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b && hwnd_ && b->IsNativeWindowVisible(hwnd_);
}

bool Window::IsWindowEnabled() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b && hwnd_ && b->IsNativeWindowEnabled(hwnd_);
}

void Window::EnableWindow(bool enable) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Backend* b = Backend::Get(); b && hwnd_) b->EnableNativeWindow(hwnd_, enable);
}

void Window::Minimize() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Backend* b = Backend::Get(); b && hwnd_) b->SetShowState(hwnd_, NativeShowState::kMinimized);
}

void Window::Maximize() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Backend* b = Backend::Get(); b && hwnd_) b->SetShowState(hwnd_, NativeShowState::kMaximized);
}

void Window::Restore() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Backend* b = Backend::Get(); b && hwnd_) b->SetShowState(hwnd_, NativeShowState::kNormal);
}

bool Window::IsMinimized() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b && hwnd_ && b->GetShowState(hwnd_) == NativeShowState::kMinimized;
}

bool Window::IsMaximized() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b && hwnd_ && b->GetShowState(hwnd_) == NativeShowState::kMaximized;
}

void Window::SetWindowAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"size") {
    UiSize s = ParseSize(value);
    // The skin's size is that of the content; GetInitSize adds the shadow when the native window
    // is sized.
    SetInitSize(s.cx, s.cy, false);
  } else if (name == u"mininfo") {
    UiSize s = ParseSize(value);
    SetMinInfo(s.cx, s.cy);
  } else if (name == u"maxinfo") {
    UiSize s = ParseSize(value);
    SetMaxInfo(s.cx, s.cy);
  } else if (name == u"caption") {
    SetCaptionRect(ParseRect(value));
  } else if (name == u"sizebox") {
    SetSizeBox(ParseRect(value));
  } else if (name == u"roundcorner") {
    UiSize s = ParseSize(value);
    SetRoundCorner(s.cx, s.cy);
  } else if (name == u"title" || name == u"text") {
    SetText(value);
  } else if (name == u"alphafixcorner") {
    SetAlphaFixCorner(ParseRect(value));
  } else if (name == u"maxwindowrect") {
    SetMaximizeInfo(ParseRect(value));
  } else if (name == u"shadowattached") {
    SetShadowAttached(ParseBool(value));
  } else {
    ZLOG_WAR("unknown window attribute {0}") << name;
  }
}

UiSize Window::GetInitSize(bool contain_shadow) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiSize size = init_size_;
  UiRect shadow = GetShadowCorner();
  // A side of 0 stays 0 rather than growing by the shadow, so Create can still tell that no size
  // was set.
  if (contain_shadow && size.cx > 0) size.cx += shadow.left + shadow.right;
  if (contain_shadow && size.cy > 0) size.cy += shadow.top + shadow.bottom;
  return size;
}

void Window::SetShadowAttached(bool attached) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  shadow_attached_ = attached;
  NeedLayout();
}

// Worked out anew on each call, because maximising or a change of compositor takes the shadow
// away. Content rectangle, layout, input region and painting all derive from it, so a change here
// moves all of them together.
UiRect Window::GetShadowCorner(int scale_percent) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!shadow_attached_ || !(ex_style_ & WS_EX_LAYERED) || !b || !b->IsCompositing() ||
      IsMaximized()) {
    return UiRect();
  }
  int s = MulDiv(kShadowSize, scale_percent > 0 ? scale_percent : scale_percent_, 100);
  return UiRect(s, s, s, s);
}

UiRect Window::GetContentRect() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect rc = GetClientRect();
  rc.Deflate(GetShadowCorner());
  return rc;
}

void Window::SetInitSize(int cx, int cy, bool contain_shadow, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (contain_shadow) {
    // init_size_ is kept without the shadow, so a size that includes it has it taken off here.
    UiRect shadow = GetShadowCorner();
    if (cx > 0) cx -= shadow.left + shadow.right;
    if (cy > 0) cy -= shadow.top + shadow.bottom;
  }
  init_size_ = need_dpi_scale
                   ? UiSize{MulDiv(cx, scale_percent_, 100), MulDiv(cy, scale_percent_, 100)}
                   : UiSize{cx, cy};
}

void Window::SetMinInfo(int cx, int cy, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  min_info_ = need_dpi_scale
                  ? UiSize{MulDiv(cx, scale_percent_, 100), MulDiv(cy, scale_percent_, 100)}
                  : UiSize{cx, cy};
  if (Backend* b = Backend::Get(); b && hwnd_) b->SetSizeLimits(hwnd_, min_info_, max_info_);
}

void Window::SetMaxInfo(int cx, int cy, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  max_info_ = need_dpi_scale
                  ? UiSize{MulDiv(cx, scale_percent_, 100), MulDiv(cy, scale_percent_, 100)}
                  : UiSize{cx, cy};
  if (Backend* b = Backend::Get(); b && hwnd_) b->SetSizeLimits(hwnd_, min_info_, max_info_);
}

namespace {
UiRect ScaleRect(const UiRect& rc, int percent) {
  return UiRect(MulDiv(rc.left, percent, 100), MulDiv(rc.top, percent, 100),
                MulDiv(rc.right, percent, 100), MulDiv(rc.bottom, percent, 100));
}
}  // namespace

void Window::SetCaptionRect(const UiRect& rc, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  caption_ = need_dpi_scale ? ScaleRect(rc, scale_percent_) : rc;
}

void Window::SetMaximizeInfo(const UiRect& rc, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  maximize_info_ = need_dpi_scale ? ScaleRect(rc, scale_percent_) : rc;
}

void Window::SetAlphaFixCorner(const UiRect& rc, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  alpha_fix_corner_ = need_dpi_scale ? ScaleRect(rc, scale_percent_) : rc;
}

void Window::SetRoundCorner(int cx, int cy, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  round_corner_ = need_dpi_scale
                      ? UiSize{MulDiv(cx, scale_percent_, 100), MulDiv(cy, scale_percent_, 100)}
                      : UiSize{cx, cy};
}

// On true the window owns |root| and deletes it in its destructor. On false, for a null root or a
// window that already has one, nothing changes and the caller still owns what it passed. A root
// cannot be replaced.
bool Window::AttachDialog(Box* root) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!root || root_) return false;
  root_ = root;
  // The root must know its window before the scale is adopted and the first layout runs.
  root_->SetWindow(this, nullptr, true);
  AdoptWindowScale(root_);
  NeedLayout();
  return true;
}

// Tries the cheap ways first: the root itself, then the index of listed names, then a walk of the
// tree whose answer is cached.
Control* Window::FindControl(const std::u16string& name) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!root_) return nullptr;
  if (root_->GetName() == name) return root_;
  // Deferred content of the root's own is made by the walk below.
  if (!root_->IsContentDeferred()) {
    auto listed = named_.find(name);
    // With no deferred content on the root, a name missing from the index is in no part of the
    // tree, so the walk can be spared.
    if (listed == named_.end()) return nullptr;
    // Where several carry the name the first in the tree counts, and a tree
    // view's nodes hang below a root of their own: the walk decides those.
    const std::vector<Control*>& carriers = listed->second;
    if (carriers.size() == 1 && IsUnderRoot(carriers.front())) return carriers.front();
  }
  // A window of thousands of rows is walked once per name until its tree
  // changes.
  const uint64_t generation = PlaceHolder::GetTreeGeneration();
  // The whole cache goes when the generation moves, since any cached pointer may then be stale.
  if (generation != name_cache_generation_) {
    name_cache_.clear();
    name_cache_generation_ = generation;
  } else if (auto it = name_cache_.find(name); it != name_cache_.end()) {
    return it->second;
  }
  Control* found = root_->FindSubControl(name);
  // A miss is cached as null as well, so asking repeatedly for an absent name costs one walk per
  // generation.
  name_cache_.emplace(name, found);
  return found;
}

bool Window::IsUnderRoot(const Control* control) const {
  const Control* c = control;
  while (c->GetParent()) c = c->GetParent();
  return c == root_;
}

// The control remembers its slot in the list, so UnlistName finds it without a search. Unnamed and
// already listed controls are skipped, which keeps one entry per control.
void Window::ListName(Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& name = control->GetName();
  if (name.empty() || control->name_slot_ != Control::kNoNameSlot) return;
  std::vector<Control*>& list = named_[name];
  control->name_slot_ = list.size();
  list.push_back(control);
}

// |name| must be the name the control was listed under, or its entry is not found. A control that
// was not listed is left alone.
void Window::UnlistName(Control* control, const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const size_t slot = std::exchange(control->name_slot_, Control::kNoNameSlot);
  if (slot == Control::kNoNameSlot) return;
  auto listed = named_.find(name);
  if (listed == named_.end() || slot >= listed->second.size()) return;
  std::vector<Control*>& list = listed->second;
  Control* last = list.back();
  // The last entry fills the gap: removing A from A, B, C leaves C, B. The list therefore does not
  // follow tree order, which is why FindControl relies on it just for names with a single carrier.
  if (last != control) {
    list[slot] = last;
    last->name_slot_ = slot;
  }
  list.pop_back();
  if (list.empty()) named_.erase(listed);
}

Control* Window::FindControl(UiPoint pt) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return root_ ? root_->FindControlAt(pt) : nullptr;
}

// Climbs from the control under the point to the nearest one that takes the mouse and handles the
// pointer, so a press on a picture inside a button reaches the button. If none does, the control
// under the point is returned, not null.
Control* Window::FindPointerTarget(UiPoint pt) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Control* found = FindControl(pt);
  for (Control* c = found; c; c = c->GetParent()) {
    if (c->IsMouseEnabled() && c->HandlesPointer()) return c;
  }
  return found;
}

Control* Window::FindSubControlByName(Box* parent, const std::u16string& name) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return parent ? parent->FindSubControl(name) : nullptr;
}

// focus_ changes before either event goes out, so the handler of the lost focus already sees the
// new holder. If that handler moves the focus on, the test on focus_ keeps |control| from hearing
// of a focus it no longer has.
void Window::SetFocus(Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (control == focus_) return;
  Control* old = focus_;
  focus_ = control;
  if (old) DeliverEvent(old, kEventInternalKillFocus, 0, 0, last_mouse_);
  if (control && focus_ == control)
    DeliverEvent(control, kEventInternalSetFocus, 0, 0, last_mouse_);
}

void Window::SetFocusVisible(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (visible == focus_visible_) return;
  Control* before = GetFocusMarkTarget();
  focus_visible_ = visible;
  // The mark has a target just while it is visible, so one of the two lookups gives null: turning
  // it off repaints the control that had it, turning it on the one that gets it.
  if (Control* mark = before ? before : GetFocusMarkTarget()) mark->Invalidate();
}

Control* Window::GetFocusMarkTarget() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return focus_visible_ && focus_ ? focus_->GetFocusMarkTarget() : nullptr;
}

bool Window::SendNotify(Control* control, EventType type, WPARAM wParam, LPARAM lParam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!control) return false;
  DeliverEvent(control, type, wParam, lParam, last_mouse_);
  return true;
}

void Window::AddMessageFilter(IUIMessageFilter* filter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (std::find(filters_.begin(), filters_.end(), filter) == filters_.end())
    filters_.push_back(filter);
}

void Window::RemoveMessageFilter(IUIMessageFilter* filter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  filters_.erase(std::remove(filters_.begin(), filters_.end(), filter), filters_.end());
}

// While a layout hold is active the request is dropped, not remembered, so whoever ends the hold
// has to ask for a layout. Otherwise the whole client area is repainted too.
void Window::NeedLayout() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (layout_holds_ > 0) return;
  need_layout_ = true;
  Invalidate(GetClientRect());
}

// Lays out at the next paint without marking anything dirty: controls that move or change must
// invalidate their own areas, or PaintNow returns after the layout without drawing.
void Window::NeedArrange() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (layout_holds_ > 0 || !hwnd_) return;
  need_layout_ = true;
  SchedulePaint();
}

void Window::Invalidate(const UiRect& rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!hwnd_) return;
  // One rectangle bounds all pending areas, so two small changes in opposite corners repaint
  // everything between them.
  dirty_ = dirty_.Union(rc.Intersection(GetClientRect()));
  SchedulePaint();
}

void Window::SchedulePaint() {
  if (paint_posted_ || !hwnd_) return;
  nbase::MessageLoop* loop = nbase::MessageLoop::current();
  if (!loop) return;
  paint_posted_ = true;
  // Once per loop turn, however many controls asked.
  loop->PostTask(ToWeakCallback([this] {
    // Cleared before painting, so an Invalidate made while painting posts another task instead of
    // being lost.
    paint_posted_ = false;
    PaintNow();
  }));
}

void Window::Layout() {
  // Cleared first, so a layout asked for by a control while it is being placed stays noted for the
  // next paint.
  need_layout_ = false;
  UiRect content = GetContentRect();
  if (root_) root_->SetPos(content);
  if (Backend* b = Backend::Get(); b && hwnd_) {
    // With a shadow around it, just the content takes input. Without one, content and client area
    // are equal and an empty rectangle is passed.
    b->SetInputRegion(hwnd_, content == GetClientRect() ? UiRect() : content);
  }
}

void Window::PaintShadow(RenderContext& render) {
  UiRect shadow = GetShadowCorner();
  if (shadow.IsZero()) return;
  // Rings of falling alpha from the content's edge outwards.
  int size = shadow.left;
  UiRect content = GetContentRect();
  for (int i = size; i >= 1; --i) {
    UiRect ring = content;
    ring.Inflate(UiRect(i, i, i, i));
    // Alpha falls with the square of the distance. For a size of 9, the ring at i = 1 has t = 0.9
    // and alpha 22, the one at i = 9 has t = 0.1 and alpha 0. Shifted by 24 bits this is black
    // with that alpha.
    double t = 1.0 - static_cast<double>(i) / (size + 1);
    uint32_t alpha = static_cast<uint32_t>(28 * t * t);
    UiSize round{round_corner_.cx + 2 * i, round_corner_.cy + 2 * i};
    render.DrawRoundBorder(ring, round, 1, alpha << 24);
  }
}

int Window::GetDeviceScale() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b && hwnd_ ? std::max(b->GetDeviceScale(hwnd_), 1) : 1;
}

void Window::EnsureSurface() {
  UiRect client = GetClientRect();
  // Painted at the device's size, so nothing is blown up on the way to the
  // screen; the device scale keeps painting in client pixels.
  const int scale = GetDeviceScale();
  // A client area of 400 by 300 at device scale 2 needs 800 by 600 pixels. The lower limit of 1
  // keeps the surface valid for a window without size.
  int w = std::max(client.GetWidth(), 1) * scale, h = std::max(client.GetHeight(), 1) * scale;
  if (surface_ && cairo_image_surface_get_width(surface_) == w &&
      cairo_image_surface_get_height(surface_) == h) {
    return;
  }
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_set_device_scale(surface_, scale, scale);
  // A new surface is blank, so the area invalidated so far is not enough and the whole client area
  // has to be drawn.
  dirty_ = client;
}

// The order matters: layout may move controls and add to dirty_, and EnsureSurface may widen
// dirty_ to the whole client area, so both come before dirty_ is read.
void Window::PaintNow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!hwnd_) return;
  if (need_layout_) {
    Layout();
    // The caption's text is known once it is laid out, and may change.
    NameAfterCaption();
  }
  EnsureSurface();
  UiRect dirty = dirty_;
  // Reset before drawing, so areas invalidated by controls while they paint are kept for the next
  // round.
  dirty_ = UiRect();
  if (dirty.IsEmpty()) return;
  cairo_t* cr = cairo_create(surface_);
  cairo_rectangle(cr, dirty.left, dirty.top, dirty.GetWidth(), dirty.GetHeight());
  cairo_clip(cr);
  // Wipes the dirty area to full transparency first; otherwise the shadow and other translucent
  // pixels would add up and darken with each repaint.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (root_) {
    RenderContext render(cr);
    PaintShadow(render);
    bool round = round_corner_.cx > 0 && round_corner_.cy > 0;
    // Pushed after the shadow is drawn, since the shadow lies outside the content and would be cut
    // off.
    if (round) render.PushClip(GetContentRect(), round_corner_);
    root_->Paint(render, dirty);
    root_->PaintFocusMark(render);
    if (round) render.PopClip();
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  if (Backend* b = Backend::Get()) b->Present(hwnd_, dirty);
}

cairo_surface_t* Window::GetSurfaceForPresent() {
  // A window moved to a screen of another device scale repaints whole.
  bool stale = surface_ && cairo_image_surface_get_width(surface_) !=
                               std::max(GetClientRect().GetWidth(), 1) * GetDeviceScale();
  // Paints at once instead of waiting for the posted task, so the surface handed out matches the
  // present layout and size.
  if (need_layout_ || !dirty_.IsEmpty() || !surface_ || stale) PaintNow();
  if (GetKitProbes().presented) GetKitProbes().presented(this);
  return surface_;
}

void Window::OnControlHidden(Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A hidden control hears no leave: shown again it would still look hot or
  // pressed (a button that hid itself when clicked).
  for (Control* c : {hover_, pressed_}) {
    if (c && IsSelfOrAncestor(control, c) && c->IsEnabled()) c->SetState(kControlStateNormal);
  }
  // Has to follow the loop above: it clears hover_ and pressed_, and the states could not be reset
  // any more.
  OnControlRemoved(control);
}

// Covers the control and everything below it, since a box leaves with its children. The pointers
// are cleared without sending focus or leave events.
void Window::OnControlRemoved(Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsSelfOrAncestor(control, focus_)) focus_ = nullptr;
  if (IsSelfOrAncestor(control, hover_)) {
    hover_ = nullptr;
    // With hover_ null this hides the tip and makes a waiting one void.
    ScheduleToolTip();
  }
  if (IsSelfOrAncestor(control, pressed_)) {
    pressed_ = nullptr;
    if (Backend* b = Backend::Get()) b->ReleaseCapture();
  }
}

LRESULT Window::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return HandleMessage(uMsg, wParam, lParam);
}

// Delivered in a later turn of the loop and dropped when the window has been closed or deleted by
// then. Without a loop the handler runs before this call returns, so callers cannot count on the
// delay.
void Window::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto deliver = ToWeakCallback([this, uMsg, wParam, lParam] {
    if (hwnd_) SendMessage(uMsg, wParam, lParam);
  });
  nbase::MessageLoop* loop = nbase::MessageLoop::current();
  if (loop) {
    loop->PostTask(deliver);
  } else {
    ZLOG_WAR("no loop on this thread; message {0} delivered at once") << uMsg;
    deliver();
  }
}

// Entry point for the backend. A disabled window swallows mouse and key input here; other messages
// still pass. Messages sent with SendMessage do not go through this check.
LRESULT Window::OnNativeMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (IsInputMessage(msg) && !IsWindowEnabled()) {
    // A press on a window that a fake-modal dialog disabled brings the dialog up.
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) {
      for (auto& [hwnd, window] : Registry()) {
        if (window->fake_modal_owner_ == hwnd_) {
          if (Backend* b = Backend::Get()) b->ActivateNativeWindow(hwnd);
          break;
        }
      }
    }
    return 0;
  }
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
    UiRect rc = GetPos();
    // The backend reports presses in client coordinates, while WM_NCHITTEST takes screen
    // coordinates: in a window at (200, 100) a press at (30, 40) is tested at (230, 140).
    // CallDefaultProc answers HTCLIENT, so caption and border presses arise just where an override
    // or a filter answers otherwise.
    LPARAM screen = MAKELPARAM(GET_X_LPARAM(lparam) + rc.left, GET_Y_LPARAM(lparam) + rc.top);
    LRESULT hit = SendMessage(WM_NCHITTEST, 0, screen);
    // Presses on the shadow belong to nothing.
    if (hit == HTTRANSPARENT || hit == HTNOWHERE) return 0;
    if (hit != HTCLIENT) {
      return SendMessage(msg == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCLBUTTONDBLCLK,
                         static_cast<WPARAM>(hit), screen);
    }
  }
  return SendMessage(msg, wparam, lparam);
}

LRESULT Window::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (uMsg == WM_KEYDOWN || uMsg == WM_KEYUP || uMsg == WM_CHAR) {
    if (holding_keys_) {
      held_keys_.push_back({uMsg, wParam, lParam});
      return 0;
    }
    if (drop_keys_until_ != 0) {
      const uint64_t now = GetTickCountMs();
      if (now < drop_keys_until_) {
        // Each key dropped starts the pause again, so a burst of typing is swallowed as a whole.
        // With a pause of 300 ms begun at 0, keys at 200 and 400 are dropped and move the end to
        // 500 and then 700; a key at 800 goes through.
        drop_keys_until_ = now + static_cast<uint64_t>(drop_keys_pause_);
        return 0;
      }
      drop_keys_until_ = 0;
    }
  } else if (uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN) {
    // The user has chosen where the typing goes.
    drop_keys_until_ = 0;
  }
  bool handled = false;
  LRESULT r = DoHandleMessage(uMsg, wParam, lParam, handled);
  if (handled) return r;
  return CallDefaultProc(uMsg, wParam, lParam);
}

// Mouse and key messages leave |handled| false even after a control has had them, so
// CallDefaultProc still runs and gives 0 for them. A filter that sets |handled| ends the message
// there.
LRESULT Window::DoHandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) {
  // Walks a copy, since a filter may add or remove filters while it runs; such changes count from
  // the next message on.
  std::vector<IUIMessageFilter*> filters = filters_;
  for (IUIMessageFilter* f : filters) {
    LRESULT r = f->MessageHandler(uMsg, wParam, lParam, handled);
    if (handled) return r;
  }
  switch (uMsg) {
    case WM_SIZE:
      if (root_ && root_->GetWindow() == this) NeedLayout();
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_MOUSELEAVE:
      OnMouseMessage(uMsg, wParam, lParam);
      break;
    case WM_NATIVE_DRAGOVER:
      handled = true;
      // The drag passes its point packed in |lParam|, while the drop below passes a pointer to a
      // NativeDrop. 1 tells the sender that a control takes it.
      return DropTargetAt(UiPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) ? 1 : 0;
    case WM_NATIVE_DROP: {
      handled = true;
      const auto* drop = reinterpret_cast<const NativeDrop*>(lParam);
      Control* target = drop ? DropTargetAt(drop->point) : nullptr;
      return target && target->TakeDrop(drop->point, *drop) ? 1 : 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      OnKeyMessage(uMsg, wParam, lParam);
      break;
    case WM_KILLFOCUS:
      if (pressed_) {
        // The press ends without a button-up event, so a control must not rely on hearing one for
        // each button-down.
        pressed_ = nullptr;
        if (Backend* b = Backend::Get()) b->ReleaseCapture();
      }
      break;
    case WM_CAPTURECHANGED:
      // Another window hears the rest of the press (a drag's copy).
      pressed_ = nullptr;
      break;
    default:
      break;
  }
  return 0;
}

// The way by which this window's events reach controls. The handlers run before it returns and may
// delete |control| or this window, so callers that go on using either must check first. chKey is
// filled for key events alone.
void Window::DeliverEvent(Control* control, EventType type, WPARAM wParam, LPARAM lParam,
                          UiPoint pt) {
  if (!control) return;
  EventArgs args;
  args.Type = type;
  args.pSender = control;
  args.dwTimestamp = GetTickCountMs();
  args.ptMouse = pt;
  args.wParam = wParam;
  args.lParam = lParam;
  if (type == kEventKeyDown || type == kEventKeyUp || type == kEventChar) {
    args.chKey = static_cast<char16_t>(wParam);
  }
  control->HandleMessageTemplate(args);
}

void Window::DestroyToolTipWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Makes a tip that is still waiting for its delay void, or it would create the popup again.
  ++tooltip_serial_;
  tooltip_.reset();
}

void Window::HoldKeys(int max_ms) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  holding_keys_ = true;
  drop_keys_until_ = 0;
  // Numbers the holds, so the timeout of an earlier hold that was already released does not cut a
  // later one short.
  const uint64_t hold = ++key_hold_;
  if (nbase::MessageLoop* loop = nbase::MessageLoop::current()) {
    loop->PostDelayedTask(ToWeakCallback([this, hold] {
                            if (hold == key_hold_ && holding_keys_) ReleaseKeys();
                          }),
                          nbase::TimeDelta::FromMilliseconds(max_ms));
  }
}

// Replays the held keys in the order they came. Handling one may delete the window or begin a new
// hold; in the second case the rest stay queued ahead of the keys that follow.
void Window::ReleaseKeys() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  holding_keys_ = false;
  nbase::WeakFlag alive = GetWeakFlag();
  while (!alive.expired() && !holding_keys_ && !held_keys_.empty()) {
    const HeldKey key = held_keys_.front();
    // Taken off the queue before it is handled, so handling that releases keys again does not
    // replay the same one.
    held_keys_.pop_front();
    // The window's own handling only: what derives from it saw the key as
    // it came.
    Window::HandleMessage(key.message, key.wparam, key.lparam);
  }
}

// Throws away what was held and starts a pause in which further keys are dropped too; a left or
// right mouse press ends that pause early.
void Window::DropHeldKeys(int pause_ms) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  holding_keys_ = false;
  held_keys_.clear();
  drop_keys_pause_ = pause_ms;
  drop_keys_until_ = GetTickCountMs() + static_cast<uint64_t>(pause_ms);
}

void Window::ScheduleToolTip() {
  // Each call outdates the tips scheduled before it, so moving quickly over several controls shows
  // a tip just for the one the pointer rests on.
  uint64_t serial = ++tooltip_serial_;
  if (tooltip_) tooltip_->Hide();
  if (!hover_ || hover_->GetToolTipText().empty()) return;
  nbase::MessageLoop* loop = nbase::MessageLoop::current();
  if (!loop) return;
  Control* target = hover_;
  loop->PostDelayedTask(ToWeakCallback([this, serial, target] {
                          // |target| is compared with hover_ before it is used: OnControlRemoved
                          // clears hover_ when a control goes, so a pointer to a deleted control
                          // is not followed.
                          if (serial != tooltip_serial_ || hover_ != target || !hwnd_) return;
                          if (!tooltip_) tooltip_ = std::make_unique<ToolTip>();
                          tooltip_->Show(hwnd_, scale_percent_, target->GetToolTipText(),
                                         target->GetToolTipWidth(), ui::GetCursorPos());
                        }),
                        nbase::TimeDelta::FromMilliseconds(ToolTip::kDelayMs));
}

void Window::SetHover(Control* control, UiPoint pt) {
  if (control == hover_) return;
  Control* old = hover_;
  hover_ = control;
  ScheduleToolTip();
  if (old) DeliverEvent(old, kEventMouseLeave, 0, 0, pt);
  // The leave handler may have changed the hover, so it is checked before the enter event goes
  // out. The cursor below likewise follows hover_ as it stands after both events.
  if (control && hover_ == control) DeliverEvent(control, kEventMouseEnter, 0, 0, pt);
  if (Backend* b = Backend::Get(); b && hwnd_) {
    b->SetCursor(hwnd_, hover_ ? hover_->GetCursorType() : CursorType::kArrow);
  }
}

Control* Window::DropTargetAt(UiPoint pt) const {
  // A window a dialog disabled takes no drop, as it takes no click.
  if (!IsWindowEnabled()) return nullptr;
  for (Control* c = FindControl(pt); c; c = c->GetParent()) {
    if (c->TakesDrops()) return c;
  }
  return nullptr;
}

void Window::OnMouseMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  UiPoint pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (uMsg == WM_MOUSEWHEEL || uMsg == WM_MOUSEHWHEEL) {
    // Wheel messages carry screen coordinates.
    UiRect rc = GetPos();
    pt.x -= rc.left;
    pt.y -= rc.top;
  }
  Backend* b = Backend::Get();
  switch (uMsg) {
    case WM_MOUSEMOVE: {
      last_mouse_ = pt;
      if (pressed_) {
        // While a button is held, moves go to the pressed control even outside its bounds, and
        // hover stays as it was. That lets a control follow a drag beyond its edges.
        DeliverEvent(pressed_, kEventMouseMove, wParam, lParam, pt);
        return;
      }
      Control* c = FindPointerTarget(pt);
      SetHover(c, pt);
      if (c && hover_ == c) DeliverEvent(c, kEventMouseMove, wParam, lParam, pt);
      break;
    }
    case WM_MOUSELEAVE:
      // A press outlasts the pointer's leaving, so the hover is kept until the button is released.
      if (!pressed_) SetHover(nullptr, last_mouse_);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      last_mouse_ = pt;
      SetFocusVisible(false);
      // Besides hiding a visible tip, a press cancels one that is still waiting.
      ++tooltip_serial_;
      if (tooltip_) tooltip_->Hide();
      Control* c = FindPointerTarget(pt);
      if (!c) return;
      nbase::WeakFlag alive = c->GetWeakFlag();
      // A control that takes no keyboard focus leaves it where it is (an
      // editor keeps it while its toolbar is used).
      if (focus_on_press_ && c->IsKeyboardEnabled()) SetFocus(c);
      if (alive.expired()) return;
      // Set, with the capture, before the event goes out: a handler that hides or removes its
      // control then has OnControlRemoved clear the press and release the capture.
      pressed_ = c;
      if (b && hwnd_) b->SetCapture(hwnd_);
      DeliverEvent(c, uMsg == WM_LBUTTONDOWN ? kEventMouseButtonDown : kEventInternalDoubleClick,
                   wParam, lParam, pt);
      break;
    }
    case WM_LBUTTONUP: {
      last_mouse_ = pt;
      Control* c = pressed_;
      // Cleared before the capture is released and the event is sent, so a new press or a removal
      // caused by the handler starts from a clean state. The release goes to the control that was
      // pressed, wherever the pointer is now.
      pressed_ = nullptr;
      if (b) b->ReleaseCapture();
      if (c) DeliverEvent(c, kEventMouseButtonUp, wParam, lParam, pt);
      break;
    }
    case WM_RBUTTONDOWN: {
      last_mouse_ = pt;
      SetFocusVisible(false);
      Control* c = FindPointerTarget(pt);
      if (!c) return;
      nbase::WeakFlag alive = c->GetWeakFlag();
      if (focus_on_press_) SetFocus(c);
      if (!alive.expired()) DeliverEvent(c, kEventMouseRightButtonDown, wParam, lParam, pt);
      break;
    }
    // A right press takes no capture and is not recorded, so its release goes to whatever is under
    // the pointer at that moment.
    case WM_RBUTTONUP: {
      last_mouse_ = pt;
      Control* c = FindPointerTarget(pt);
      if (!c) return;
      nbase::WeakFlag alive = c->GetWeakFlag();
      DeliverEvent(c, kEventMouseRightButtonUp, wParam, lParam, pt);
      // The context menu follows the release of the right button.
      if (!alive.expired() && hwnd_) DeliverEvent(c, kEventInternalMenu, wParam, lParam, pt);
      break;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      Control* c = FindPointerTarget(pt);
      // lParam tells the direction: 1 for the horizontal wheel, 0 for the vertical one.
      if (c) DeliverEvent(c, kEventMouseScrollWheel, wParam, uMsg == WM_MOUSEHWHEEL ? 1 : 0, pt);
      break;
    }
    default:
      break;
  }
}

namespace {

// Gathers the stops in child order. A hidden or disabled control takes its whole subtree out, and
// a tab stop hides its children from the search even when it takes no keyboard itself.
void CollectTabStops(Control* control, std::vector<Control*>* stops) {
  if (!control->IsVisible() || !control->IsEnabled()) return;
  if (control->IsTabStop()) {
    if (control->IsKeyboardEnabled()) stops->push_back(control);
    return;
  }
  if (auto* box = dynamic_cast<Box*>(control)) {
    for (int i = 0; i < box->GetCount(); ++i) {
      if (Control* child = box->GetItemAt(static_cast<size_t>(i))) CollectTabStops(child, stops);
    }
  }
}

}  // namespace

bool Window::MoveFocusToNextTabStop(bool forward) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!root_) return false;
  std::vector<Control*> stops;
  CollectTabStops(root_, &stops);
  if (stops.empty()) return false;
  // The stop that holds the focus, or the one whose tree does.
  auto current = std::find_if(stops.begin(), stops.end(),
                              [this](Control* c) { return IsSelfOrAncestor(c, focus_); });
  Control* next = nullptr;
  if (current == stops.end()) {
    next = forward ? stops.front() : stops.back();
  } else if (forward) {
    // Wraps at both ends: with stops A, B, C, forward from C gives A and backward from A gives C.
    // When no stop holds the focus, the first or the last one is taken.
    next = ++current == stops.end() ? stops.front() : *current;
  } else {
    next = current == stops.begin() ? stops.back() : *--current;
  }
  SetFocus(next);
  return true;
}

// A Tab press arrives as key down, character and key up. tab_moved_focus_ links the three: once
// the key down has moved the focus, the other two are swallowed, so the newly focused control gets
// no stray tab character or key up.
bool Window::HandleTabKey(UINT uMsg, WPARAM wParam) {
  if (uMsg == WM_KEYDOWN) {
    tab_moved_focus_ = false;
    if (wParam != static_cast<WPARAM>(VK_TAB)) return false;
    Backend* b = Backend::Get();
    // Ctrl+Tab leaves a control that keeps Tab for itself.
    if (focus_ && focus_->WantsTabKey() && !(b && b->IsKeyDown(VK_CONTROL))) return false;
    // The focused control and its boxes hear of the Tab first: a window
    // that pairs its fields moves the focus itself.
    if (Control* before = focus_) {
      DeliverEvent(before, kEventTab, wParam, 0, last_mouse_);
      if (focus_ != before) {
        tab_moved_focus_ = true;
        return true;
      }
    }
    // Shift held down reverses the direction. With no stop to go to, false lets the focused
    // control have the Tab as an ordinary key.
    tab_moved_focus_ = MoveFocusToNextTabStop(!(b && b->IsKeyDown(VK_SHIFT)));
    return tab_moved_focus_;
  }
  if (!tab_moved_focus_) return false;
  if (uMsg == WM_CHAR && wParam == static_cast<WPARAM>(u'\t')) return true;
  if (uMsg == WM_KEYUP && wParam == static_cast<WPARAM>(VK_TAB)) {
    tab_moved_focus_ = false;
    return true;
  }
  return false;
}

void Window::OnKeyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Shift, Ctrl and Alt alone do not bring up the focus mark, since they are also held during
  // mouse work; other keys do, and a mouse press hides it again.
  if (uMsg == WM_KEYDOWN && wParam != static_cast<WPARAM>(VK_SHIFT) &&
      wParam != static_cast<WPARAM>(VK_CONTROL) && wParam != static_cast<WPARAM>(VK_MENU)) {
    SetFocusVisible(true);
  }
  if (HandleTabKey(uMsg, wParam)) return;
  if (!focus_) return;
  EventType type = uMsg == WM_KEYDOWN ? kEventKeyDown : uMsg == WM_KEYUP ? kEventKeyUp : kEventChar;
  DeliverEvent(focus_, type, wParam, lParam, last_mouse_);
}

// Last stop for messages that neither a filter nor the routing marked as handled. WM_CLOSE
// destroys the window here, so an override that wants to keep it open must handle that message
// earlier.
LRESULT Window::CallDefaultProc(UINT uMsg, WPARAM wParam, LPARAM /*lParam*/) {
  Backend* b = Backend::Get();
  switch (uMsg) {
    case WM_CLOSE:
      if (!IsWindowEnabled()) {
        // A window disabled by a fake-modal dialog refuses to close.
        if (b && hwnd_) b->ActivateNativeWindow(hwnd_);
        closing_ = false;
        return 0;
      }
      DestroyWindow();
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_NCLBUTTONDOWN:
      if (b && hwnd_ && wParam != static_cast<WPARAM>(HTCLIENT)) {
        b->BeginSizeMoveDrag(hwnd_, static_cast<LRESULT>(wParam));
      }
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A double click on the caption switches between maximised and normal, and just for windows
      // made with WS_MAXIMIZEBOX.
      if (static_cast<LRESULT>(wParam) == HTCAPTION && (style_ & WS_MAXIMIZEBOX)) {
        IsMaximized() ? Restore() : Maximize();
      }
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of a WM_SYSCOMMAND value for itself, so they are masked
      // off before comparing.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          Minimize();
          break;
        case SC_MAXIMIZE:
          Maximize();
          break;
        case SC_RESTORE:
          Restore();
          break;
        case SC_CLOSE:
          // Sent as a message rather than calling DestroyWindow, so filters, overrides and the
          // check for a disabled window apply here too.
          SendMessage(WM_CLOSE, 0, 0);
          break;
        default:
          break;
      }
      return 0;
    case WM_MOUSEACTIVATE:
      return (ex_style_ & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    default:
      return 0;
  }
}

}  // namespace ui
