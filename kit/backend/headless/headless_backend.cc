/*
 * Keeps a whole window system in memory: a map of records keyed by handle, a stacking list, a
 * monitor list and single active, capture and popup-grab handles. Backend calls and synthetic
 * input change those records and report back through SendMessageTo, which updates pointer and drag
 * state before it calls the window's delegate. Delivery is synchronous, so a delegate may move,
 * activate or destroy windows before the call returns. Code that goes on after a message therefore
 * looks its record up again or uses only the handle. Drawing runs the other way: Present pulls the
 * delegate's surface and copies it into a picture held by the record.
 */
#include "kit/backend/headless/headless_backend.h"

#include <algorithm>
#include <utility>

#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"

namespace ui {

// The work area is 40 pixels shorter than the monitor, so tests can tell a maximized window
// (1920x1040) from one that fills the screen. SetMonitors fills in the handle.
HeadlessBackend::HeadlessBackend() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MonitorInfo m;
  m.rect = UiRect(0, 0, 1920, 1080);
  m.work = UiRect(0, 0, 1920, 1040);
  m.dpi = 96;
  m.primary = true;
  SetMonitors({m});
}

// Records hold raw cairo surfaces and are copied as plain structs, so the pictures have to be
// released by hand. No delegate is called here.
HeadlessBackend::~HeadlessBackend() {
  for (auto& [hwnd, r] : windows_) {
    if (r.picture) cairo_surface_destroy(r.picture);
  }
}

// Returns nullptr for null, unknown and destroyed handles, which is how most calls turn into
// no-ops on them. Map nodes do not move, so the pointer survives changes to other windows, but it
// dangles once this window is erased. Look it up again after anything that may call a delegate.
HeadlessBackend::Record* HeadlessBackend::Find(HWND hwnd) {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

const HeadlessBackend::Record* HeadlessBackend::Find(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

// Takes the window out of the list and puts it back as high as its class allows, then does the
// same for the windows it owns. With A owning D, T topmost and the order A D B T, raising A gives
// D B A T, and raising D then gives B A D T. It sends no messages, so records found before the
// call stay valid.
void HeadlessBackend::Raise(HWND hwnd) {
  auto it = std::find(z_order_.begin(), z_order_.end(), hwnd);
  if (it == z_order_.end()) return;
  // Every handle in the stacking list must also have a record, since the lookups below are
  // dereferenced unchecked. Creation and destruction update both together.
  z_order_.erase(it);
  // Topmost windows stay above the rest; an owned window stays above its owner.
  bool topmost = Find(hwnd)->topmost;
  auto pos = z_order_.end();
  if (!topmost) {
    pos =
        std::find_if(z_order_.begin(), z_order_.end(), [this](HWND h) { return Find(h)->topmost; });
  }
  z_order_.insert(pos, hwnd);
  // Walks a copy because the recursive call erases from and inserts into the list. Chains of
  // owners must not form a loop, or the recursion would not end.
  for (HWND other : std::vector<HWND>(z_order_)) {
    if (GetOwner(other) == hwnd) Raise(other);
  }
}

// The window starts hidden, enabled and inactive, and its delegate receives no message. The
// backend keeps the delegate pointer without owning it, so the delegate must live until
// DestroyNativeWindow.
HWND HeadlessBackend::CreateNativeWindow(const NativeWindowParams& params,
                                         NativeWindowDelegate* delegate) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!delegate) return nullptr;
  // Handles are numbers, not addresses: 16, 32, 48 and so on. The counter only grows, so a stale
  // handle does not come to mean a newer window.
  HWND hwnd = reinterpret_cast<HWND>(next_id_);
  next_id_ += 16;
  Record r;
  r.delegate = delegate;
  r.params = params;
  r.rect = params.rect;
  r.topmost = (params.ex_style & WS_EX_TOPMOST) != 0;
  // A DPI of 0 means not placed yet. The first move to a non-empty rectangle then records the DPI
  // without sending WM_DPICHANGED.
  r.dpi = params.rect.IsEmpty() ? 0 : DpiAt(params.rect);
  windows_[hwnd] = r;
  z_order_.push_back(hwnd);
  // The window was appended at the very top; raising it moves an ordinary window below the topmost
  // ones.
  Raise(hwnd);
  return hwnd;
}

// Sends no message and leaves owned windows in place. Clearing the three shared handles keeps
// later activation, capture and popup code from referring to a window that is gone.
void HeadlessBackend::DestroyNativeWindow(HWND hwnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  if (r->picture) cairo_surface_destroy(r->picture);
  windows_.erase(hwnd);
  z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), hwnd), z_order_.end());
  if (active_ == hwnd) active_ = nullptr;
  if (capture_ == hwnd) capture_ = nullptr;
  if (popup_grab_ == hwnd) popup_grab_ = nullptr;
}

bool HeadlessBackend::IsNativeWindow(HWND hwnd) const { return Find(hwnd) != nullptr; }

// Lists hidden and disabled windows too, with flags, so the caller decides which of them count. An
// unknown handle gives an empty list, the same as the top window does.
std::vector<StackedWindow> HeadlessBackend::GetWindowsAbove(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<StackedWindow> above;
  auto it = std::find(z_order_.begin(), z_order_.end(), hwnd);
  if (it == z_order_.end()) return above;
  for (++it; it != z_order_.end(); ++it) {  // the back of the list is the top
    const Record* r = Find(*it);
    StackedWindow w;
    w.handle = *it;
    w.owner = r->params.owner;
    w.rect = r->rect;
    w.visible = r->visible;
    w.enabled = r->enabled;
    w.tool_window = (r->params.ex_style & WS_EX_TOOLWINDOW) != 0;
    w.topmost = r->topmost;
    above.push_back(w);
  }
  return above;
}

void HeadlessBackend::ShowNativeWindow(HWND hwnd, bool show, bool activate) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  r->visible = show;
  if (show && activate && r->params.role != NativeWindowRole::kDragImage) {
    ActivateNativeWindow(hwnd);
  } else if (!show && active_ == hwnd) {
    // The active handle is cleared first, so a delegate that asks during these messages already
    // sees no active window. No other window is activated in its place.
    HWND old = active_;
    active_ = nullptr;
    SendMessageTo(old, WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageTo(old, WM_KILLFOCUS, 0, 0);
  }
}

bool HeadlessBackend::IsNativeWindowVisible(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r && r->visible;
}

// Setting the current state again sends nothing. Minimizing keeps the rectangle, so WM_SIZE then
// carries the unchanged size along with SIZE_MINIMIZED.
void HeadlessBackend::SetShowState(HWND hwnd, NativeShowState state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r || r->state == state) return;
  r->state = state;
  WPARAM kind = state == NativeShowState::kMinimized   ? SIZE_MINIMIZED
                : state == NativeShowState::kMaximized ? SIZE_MAXIMIZED
                                                       : SIZE_RESTORED;
  if (state == NativeShowState::kMaximized) {
    for (const MonitorInfo& m : monitors_) {
      if (m.rect.Intersects(r->rect) || m.primary) {
        r->rect = m.work;
        break;
      }
    }
  }
  SendMessageTo(hwnd, WM_SIZE, kind, MAKELPARAM(r->rect.GetWidth(), r->rect.GetHeight()));
}

NativeShowState HeadlessBackend::GetShowState(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->state : NativeShowState::kNormal;
}

// Stores the rectangle before sending anything, so the delegate reads the new one. WM_SIZE goes
// out only when width or height changed; a pure move is silent unless it lands on a monitor with
// another DPI.
void HeadlessBackend::MoveNativeWindow(HWND hwnd, const UiRect& rect) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  bool resized = r->rect.GetWidth() != rect.GetWidth() || r->rect.GetHeight() != rect.GetHeight();
  r->rect = rect;
  if (resized) {
    SendMessageTo(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.GetWidth(), rect.GetHeight()));
  }
  // The WM_SIZE handler may have destroyed the window.
  r = Find(hwnd);
  if (!r || rect.IsEmpty()) return;
  int dpi = DpiAt(rect);
  if (r->dpi != 0 && dpi != r->dpi) {
    // Recorded before the message, because a handler that applies the suggested rectangle comes
    // back into this method and must find the DPI settled, or it would be told again. Going from a
    // 96 to a 144 DPI monitor sends 144 in both words.
    r->dpi = dpi;
    // The message carries a pointer to this local copy, so the delegate may read it only during
    // the call.
    UiRect suggested = rect;
    SendMessageTo(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  } else {
    r->dpi = dpi;
  }
}

UiRect HeadlessBackend::GetNativeWindowRect(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->rect : UiRect();
}

void HeadlessBackend::SetSizeLimits(HWND hwnd, UiSize min_size, UiSize max_size) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  r->min_size = min_size;
  r->max_size = max_size;
}

int HeadlessBackend::DpiAt(const UiRect& rect) const {
  const MonitorInfo* best = MonitorAt(rect);
  return best ? best->dpi : 96;
}

// Worked out from the present rectangle on each call, unlike the DPI, which is remembered to
// detect changes. Unknown windows, an empty monitor list and scales below 1 give 1.
int HeadlessBackend::GetDeviceScale(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  const MonitorInfo* m = r ? MonitorAt(r->rect) : nullptr;
  return m ? std::max(m->device_scale, 1) : 1;
}

// Picks the monitor with the largest overlap, and the primary one on a tie: a window with 400x600
// pixels on each of two monitors belongs to the primary, whichever is listed first. Starting at -1
// lets an area of 0 win, so nullptr comes back only when there are no monitors.
const MonitorInfo* HeadlessBackend::MonitorAt(const UiRect& rect) const {
  const MonitorInfo* best = nullptr;
  int64_t best_area = -1;
  for (const MonitorInfo& m : monitors_) {
    UiRect common = m.rect.Intersection(rect);
    int64_t area = static_cast<int64_t>(common.GetWidth()) * common.GetHeight();
    if (area > best_area || (area == best_area && m.primary)) {
      best_area = area;
      best = &m;
    }
  }
  return best;
}

// Raises in both directions. A window that loses the flag lands just below the lowest topmost
// window, above the other ordinary ones.
void HeadlessBackend::SetTopmost(HWND hwnd, bool topmost) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  r->topmost = topmost;
  Raise(hwnd);
}

bool HeadlessBackend::IsTopmost(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r && r->topmost;
}

// The new holder is stored before the old one is told, so GetCapture already gives the new window
// inside that handler. ReleaseCapture, by contrast, sends nothing.
void HeadlessBackend::SetCapture(HWND hwnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const HWND old = std::exchange(capture_, hwnd);
  if (old && old != hwnd) SendMessageTo(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
}

void HeadlessBackend::ActivateNativeWindow(HWND hwnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  Raise(hwnd);
  // A drag image may come to the front but must not take activation from the window being dragged
  // from.
  if (r->params.role == NativeWindowRole::kDragImage) return;
  if (active_ == hwnd) return;
  HWND old = active_;
  // The switch is complete before the first message. The old window then hears of its loss before
  // the new one hears of its gain, and if a handler destroys either window, the remaining messages
  // to it are dropped.
  active_ = hwnd;
  if (old) {
    SendMessageTo(old, WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageTo(old, WM_KILLFOCUS, 0, 0);
  }
  SendMessageTo(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
  SendMessageTo(hwnd, WM_SETFOCUS, 0, 0);
}

void HeadlessBackend::EnableNativeWindow(HWND hwnd, bool enable) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (r) r->enabled = enable;
}

bool HeadlessBackend::IsNativeWindowEnabled(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r && r->enabled;
}

void HeadlessBackend::SetTitle(HWND hwnd, const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (r) r->params.title = title;
}

void HeadlessBackend::SetCursor(HWND hwnd, CursorType cursor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (r) r->cursor = cursor;
}

// Records every hit-test code, but only HTCAPTION starts a drag that moves the window; other codes
// can just be read back with GetLastDrag.
void HeadlessBackend::BeginSizeMoveDrag(HWND hwnd, LRESULT hit_test) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  r->last_drag = hit_test;
  if (hit_test != HTCAPTION || r->moving) return;
  r->moving = true;
  r->delegate->OnNativeMessage(WM_ENTERSIZEMOVE, 0, 0);
  // The pointer may have gone on since the press: the window catches up.
  if ((r = Find(hwnd)) && r->held) FollowPointer(hwnd, r->pointer);
}

// Shifts the window by the pointer's distance from the press. Pressed at (10, 10) and now at (30,
// 15), a window at left 100 moves to 120 and down by 5. The pointer, at screen x 130, is then at
// client x 10 again, so the stored position is reset to the press.
void HeadlessBackend::FollowPointer(HWND hwnd, UiPoint at) {
  Record* r = Find(hwnd);
  if (!r) return;
  UiRect rect = r->rect;
  rect.Offset(at.x - r->press.x, at.y - r->press.y);
  MoveNativeWindow(hwnd, rect);
  if ((r = Find(hwnd))) r->pointer = r->press;
}

void HeadlessBackend::SetInputRegion(HWND hwnd, const UiRect& region) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (r) r->input_region = region;
}

void HeadlessBackend::SetShapeRegion(HWND hwnd, const UiRect& region) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (r) r->shape_region = region;
}

UiRect HeadlessBackend::GetShapeRegion(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->shape_region : UiRect();
}

UiRect HeadlessBackend::GetInputRegion(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->input_region : UiRect();
}

void HeadlessBackend::SetImeCursorRect(HWND hwnd, const UiRect& caret) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (r) r->ime_caret = caret;
}

UiRect HeadlessBackend::GetImeCursorRect(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->ime_caret : UiRect();
}

// Brackets a composition: "a", "ab" and then empty text give start, composition, composition,
// composition, end. Empty text without a running composition sends just the composition message.
// The preedit lives on this stack frame and is valid only during the call.
void HeadlessBackend::ImeCompose(HWND hwnd, const std::u16string& text, int cursor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  if (!r->composing && !text.empty()) {
    r->composing = true;
    SendMessageTo(hwnd, WM_IME_STARTCOMPOSITION, 0, 0);
  }
  ImePreedit preedit{text, cursor};
  SendMessageTo(hwnd, WM_IME_COMPOSITION, 0, reinterpret_cast<LPARAM>(&preedit));
  r = Find(hwnd);
  if (r && r->composing && text.empty()) {
    r->composing = false;
    SendMessageTo(hwnd, WM_IME_ENDCOMPOSITION, 0, 0);
  }
}

// Sends one WM_CHAR for each UTF-16 unit, so a character outside the basic plane arrives as two
// messages, high surrogate first. The composing flag is not touched.
void HeadlessBackend::ImeCommit(HWND hwnd, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (char16_t unit : text) SendMessageTo(hwnd, WM_CHAR, static_cast<WPARAM>(unit), 1);
}

// A delegate without a surface leaves the picture, the count and the last rectangle as they were.
void HeadlessBackend::Present(HWND hwnd, const UiRect& dirty) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  cairo_surface_t* src = r->delegate->GetSurfaceForPresent();
  if (!src) return;
  int w = cairo_image_surface_get_width(src);
  int h = cairo_image_surface_get_height(src);
  double scale_x = 1, scale_y = 1;
  cairo_surface_get_device_scale(src, &scale_x, &scale_y);
  // The dirty rectangle is in client pixels, which match picture pixels only at scale 1. At other
  // scales, and when there is no picture of the right size yet, the clip is skipped.
  const bool whole = !r->picture || cairo_image_surface_get_width(r->picture) != w ||
                     cairo_image_surface_get_height(r->picture) != h || scale_x != 1 ||
                     scale_y != 1;
  if (whole) {
    if (r->picture) cairo_surface_destroy(r->picture);
    r->picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  }
  cairo_t* cr = cairo_create(r->picture);
  if (!whole) {
    cairo_rectangle(cr, dirty.left, dirty.top, dirty.GetWidth(), dirty.GetHeight());
    cairo_clip(cr);
  }
  // SOURCE replaces pixels, alpha included. The default operator would blend, and areas that
  // became transparent would keep their old content.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(r->picture);
  r->presented = dirty;
  ++r->presents;
}

UiRect HeadlessBackend::GetLastPresentedRect(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->presented : UiRect();
}

std::vector<MonitorInfo> HeadlessBackend::GetMonitors() const { return monitors_; }

// Handles are the position plus one, so none is null, and they are renumbered on each call.
// Primary flags of no, yes, yes become no, yes, no. Windows are not told; their DPI is compared
// again at their next move.
void HeadlessBackend::SetMonitors(std::vector<MonitorInfo> monitors) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  monitors_ = std::move(monitors);
  bool has_primary = false;
  for (size_t i = 0; i < monitors_.size(); ++i) {
    monitors_[i].handle = reinterpret_cast<HMONITOR>(i + 1);
    if (monitors_[i].primary) {
      if (has_primary) monitors_[i].primary = false;
      has_primary = true;
    }
  }
  if (!has_primary && !monitors_.empty()) monitors_[0].primary = true;
}

void HeadlessBackend::SetKeyDown(int vk, bool down) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (down) {
    keys_down_.insert(vk);
  } else {
    keys_down_.erase(vk);
  }
}

// All client input passes through here. Press and pointer are noted before delivery so that a
// delegate calling BeginSizeMoveDrag from its WM_LBUTTONDOWN handler has a press to measure from.
// The decoded point means something only for the mouse messages tested below.
LRESULT HeadlessBackend::SendMessageTo(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return 0;
  const UiPoint at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
    r->press = r->pointer = at;
    r->held = true;
  } else if (msg == WM_LBUTTONUP) {
    r->held = false;
  } else if (msg == WM_MOUSEMOVE) {
    r->pointer = at;
    r->held = (wparam & MK_LBUTTON) != 0;
  }
  if (r->moving && msg == WM_MOUSEMOVE && r->held) {
    FollowPointer(hwnd, at);
    return 0;
  }
  // A move without the left button ends the drag as a release does. The flag is cleared before the
  // delegate is told, and the message itself is still delivered afterwards.
  if (r->moving && (msg == WM_LBUTTONUP || (msg == WM_MOUSEMOVE && !(wparam & MK_LBUTTON)))) {
    r->moving = false;
    r->delegate->OnNativeMessage(WM_EXITSIZEMOVE, 0, 0);
    if (!(r = Find(hwnd))) return 0;
  }
  return r->delegate->OnNativeMessage(msg, wparam, lparam);
}

void HeadlessBackend::MouseMove(HWND hwnd, int x, int y) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  cursor_ = UiPoint{r->rect.left + x, r->rect.top + y};
  // The button state comes from SetKeyDown. A test that drags with MouseMove must set VK_LBUTTON
  // down first, or the move counts as one without the button and ends the drag.
  WPARAM keys = IsKeyDown(VK_LBUTTON) ? MK_LBUTTON : 0;
  SendMessageTo(hwnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
}

// Converts the press from one window's client pixels to the grab's by way of the screen. For
// windows at (100, 100) and (150, 200), a press at (10, 20) reaches the grab as (-40, -80). A
// press in the grab window itself is skipped, as it gets the real message.
void HeadlessBackend::TellPopupGrab(HWND hwnd, UINT msg, int x, int y) {
  const Record* target = Find(hwnd);
  const Record* grab = Find(popup_grab_);
  if (!target || !grab || hwnd == popup_grab_) return;
  int gx = target->rect.left + x - grab->rect.left;
  int gy = target->rect.top + y - grab->rect.top;
  SendMessageTo(popup_grab_, msg, msg == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON,
                MAKELPARAM(gx, gy));
}

LRESULT HeadlessBackend::AskMouseActivate(HWND hwnd, UINT press) {
  // Only a window that is not active yet is asked; its answer is what it
  // wants done with the activation, and the press follows either way.
  if (hwnd == active_) return MA_ACTIVATE;
  LRESULT answer = SendMessageTo(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hwnd),
                                 MAKELPARAM(HTCLIENT, press));
  // The answer is only recorded; neither this method nor the click methods activate the window
  // because of it.
  mouse_activate_answers_.push_back(answer);
  return answer;
}

void HeadlessBackend::ClickOutside(UiPoint screen) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* grab = Find(popup_grab_);
  if (!grab) return;
  cursor_ = screen;
  // Handle and position are fixed before sending, since the handler for the press may drop the
  // grab or destroy its window.
  HWND hwnd = popup_grab_;
  LPARAM pos = MAKELPARAM(screen.x - grab->rect.left, screen.y - grab->rect.top);
  SendMessageTo(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, pos);
  SendMessageTo(hwnd, WM_LBUTTONUP, 0, pos);
}

void HeadlessBackend::Click(HWND hwnd, int x, int y) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MouseMove(hwnd, x, y);
  TellPopupGrab(hwnd, WM_LBUTTONDOWN, x, y);
  // Telling the grab or asking about activation can destroy the target. Without these checks a
  // vanished window would still add a 0 to the recorded answers.
  if (!Find(hwnd)) return;
  AskMouseActivate(hwnd, WM_LBUTTONDOWN);
  if (!Find(hwnd)) return;
  // The key state changes before each button message, so a delegate that calls IsKeyDown sees what
  // the message says.
  SetKeyDown(VK_LBUTTON, true);
  SendMessageTo(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SetKeyDown(VK_LBUTTON, false);
  SendMessageTo(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The window receives down, up, double click, up. The second press tells no popup grab and leaves
// the key state alone.
void HeadlessBackend::DoubleClick(HWND hwnd, int x, int y) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Click(hwnd, x, y);
  SendMessageTo(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageTo(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void HeadlessBackend::RightClick(HWND hwnd, int x, int y) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MouseMove(hwnd, x, y);
  TellPopupGrab(hwnd, WM_RBUTTONDOWN, x, y);
  if (!Find(hwnd)) return;
  AskMouseActivate(hwnd, WM_RBUTTONDOWN);
  if (!Find(hwnd)) return;
  SendMessageTo(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  SendMessageTo(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

// Sends no WM_CHAR; a test that needs text uses ImeCommit.
void HeadlessBackend::KeyPress(HWND hwnd, int vk) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetKeyDown(vk, true);
  SendMessageTo(hwnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
  SetKeyDown(vk, false);
  SendMessageTo(hwnd, WM_KEYUP, static_cast<WPARAM>(vk), 1);
}

void HeadlessBackend::RequestClose(HWND hwnd) { SendMessageTo(hwnd, WM_CLOSE, 0, 0); }

void HeadlessBackend::UserResize(HWND hwnd, const UiRect& rect_in) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  UiRect rect = rect_in;
  // A bound of 0 or less means no limit, and the upper bound is applied last, so it wins over a
  // larger lower one. With a minimum width of 200 and no other limits, 100x50 becomes 200x50, and
  // the left and top edges stay put.
  auto limit = [](int v, int lo, int hi) {
    if (lo > 0) v = std::max(v, lo);
    if (hi > 0) v = std::min(v, hi);
    return v;
  };
  rect.right = rect.left + limit(rect.GetWidth(), r->min_size.cx, r->max_size.cx);
  rect.bottom = rect.top + limit(rect.GetHeight(), r->min_size.cy, r->max_size.cy);
  SendMessageTo(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  MoveNativeWindow(hwnd, rect);
  SendMessageTo(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

std::u16string HeadlessBackend::GetTitle(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->params.title : std::u16string();
}

CursorType HeadlessBackend::GetCursor(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->cursor : CursorType::kArrow;
}

HWND HeadlessBackend::GetOwner(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->params.owner : nullptr;
}

cairo_surface_t* HeadlessBackend::GetPresentedSurface(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->picture : nullptr;
}

int HeadlessBackend::GetPresentCount(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->presents : 0;
}

LRESULT HeadlessBackend::GetLastDrag(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Record* r = Find(hwnd);
  return r ? r->last_drag : HTNOWHERE;
}

void HeadlessBackend::PushFilePickerAnswer(bool ok, std::vector<std::string> paths) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  picker_answers_.emplace_back(ok, std::move(paths));
}

// Calling this without a scripted answer leaves the pair at false with no paths, which is the
// cancel. An answer is used up even when there is no loop or no callback to receive it.
void HeadlessBackend::ShowFilePicker(const FilePickerRequest& request, FilePickerCallback done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  picker_requests_.push_back(request);
  std::pair<bool, std::vector<std::string>> answer;
  if (!picker_answers_.empty()) {
    answer = std::move(picker_answers_.front());
    picker_answers_.pop_front();
  }
  nbase::MessageLoop* loop = nbase::MessageLoop::current();
  if (!loop || !done) return;
  // Posting makes the callback run after this method has returned. The task owns the callback and
  // the answer and does not refer to the backend.
  loop->PostTask([done = std::move(done), answer = std::move(answer)]() mutable {
    done(answer.first, std::move(answer.second));
  });
}

}  // namespace ui
