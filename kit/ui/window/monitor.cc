/*
 * Answers questions about monitors, DPI, pointer and keys by asking the backend afresh on each
 * call, so nothing here goes stale when screens change. The window lookup reduces to the rectangle
 * lookup, and the rectangle and point lookups share one fallback that follows the caller's
 * MONITOR_DEFAULTTO flag. A missing backend looks the same as an empty monitor list.
 */
#include "kit/ui/window/monitor.h"

#include <climits>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"

namespace ui {
namespace {

std::vector<MonitorInfo> Monitors() {
  Backend* b = Backend::Get();
  return b ? b->GetMonitors() : std::vector<MonitorInfo>();
}

// Right and bottom edges are exclusive, hence the + 1: for a rectangle from 0 to 100, x = 99 gives
// 0 and x = 100 gives 1. The squares are taken in 64 bits.
int64_t DistanceSquared(const UiRect& rc, UiPoint p) {
  int64_t dx = p.x < rc.left ? rc.left - p.x : (p.x >= rc.right ? p.x - rc.right + 1 : 0);
  int64_t dy = p.y < rc.top ? rc.top - p.y : (p.y >= rc.bottom ? p.y - rc.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

HMONITOR Fallback(const std::vector<MonitorInfo>& monitors, DWORD flags, UiPoint near) {
  if (flags == MONITOR_DEFAULTTONULL || monitors.empty()) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return GetPrimaryMonitor();
  const MonitorInfo* best = &monitors[0];
  int64_t best_d = INT64_MAX;
  for (const MonitorInfo& m : monitors) {
    int64_t d = DistanceSquared(m.rect, near);
    // The strict comparison keeps the earlier monitor when two are equally near.
    if (d < best_d) {
      best_d = d;
      best = &m;
    }
  }
  return best->handle;
}

}  // namespace

HMONITOR MonitorFromPoint(UiPoint pt, DWORD flags) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto monitors = Monitors();
  for (const MonitorInfo& m : monitors) {
    if (m.rect.IsPointIn(pt)) return m.handle;
  }
  return Fallback(monitors, flags, pt);
}

HMONITOR MonitorFromRect(const UiRect& rc, DWORD flags) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto monitors = Monitors();
  if (const MonitorInfo* best = MonitorHoldingMost(monitors, rc)) return best->handle;
  return Fallback(monitors, flags, UiPoint{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  if (!b || !b->IsNativeWindow(hwnd)) {
    // Without a native window there is no rectangle to measure from, so "nearest" also answers
    // with the primary monitor.
    return flags == MONITOR_DEFAULTTONULL ? nullptr : GetPrimaryMonitor();
  }
  return MonitorFromRect(b->GetNativeWindowRect(hwnd), flags);
}

bool GetMonitorInfo(HMONITOR monitor, MonitorInfo* info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const MonitorInfo& m : Monitors()) {
    if (m.handle == monitor) {
      // |info| may be null when the caller just wants to know whether the handle still exists.
      if (info) *info = m;
      return true;
    }
  }
  return false;
}

HMONITOR GetPrimaryMonitor() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto monitors = Monitors();
  for (const MonitorInfo& m : monitors) {
    if (m.primary) return m.handle;
  }
  return monitors.empty() ? nullptr : monitors[0].handle;
}

int GetMonitorDpi(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MonitorInfo info;
  return GetMonitorInfo(monitor, &info) && info.dpi > 0 ? info.dpi : 96;
}

int GetPrimaryMonitorDpi() { return GetMonitorDpi(GetPrimaryMonitor()); }

int DpiToScalePercent(int dpi) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // 168 DPI gives exactly 175; 160 DPI gives about 167 and drops to 150. Anything under 115
  // becomes 100, low DPIs included.
  int p = MulDiv(dpi, 100, 96);
  for (int step : {200, 175, 150, 125, 115}) {
    if (p >= step) return step;
  }
  return 100;
}

UiPoint GetCursorPos() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b ? b->GetCursorPos() : UiPoint();
}

void PostQuitMessage(int exit_code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::MessageLoop* loop = nbase::ThreadManager::GetLoop(0);
  if (!loop) loop = nbase::MessageLoop::current();
  if (!loop) return;
  // The exit code is logged and goes no further; Quit does not receive it.
  ZLOG_APP("UI loop asked to end, code {0}") << exit_code;
  loop->Quit();
}

short GetKeyState(int vk) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Backend* b = Backend::Get();
  return b && b->IsKeyDown(vk) ? static_cast<short>(0x8000) : 0;
}

}  // namespace ui
