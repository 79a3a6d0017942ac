#include "src/gui/base/form_factory.h"

#include <algorithm>

#include "kit/backend/backend.h"
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"

namespace zettrapad {

int GetNewWindowScale() { return ui::DpiToScalePercent(ui::GetPrimaryMonitorDpi()); }

HMONITOR GetWindowMonitor(const ui::Window* owner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!owner || !owner->GetHWND()) return nullptr;
  return ui::MonitorFromWindow(owner->GetHWND(), MONITOR_DEFAULTTONEAREST);
}

ui::UiRect FitRectIntoWorkArea(const ui::UiRect& rect, const ui::UiRect& work, bool on_screen) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int width = std::min(rect.GetWidth(), work.GetWidth());
  const int height = std::min(rect.GetHeight(), work.GetHeight());
  int left = rect.left;
  int top = rect.top;
  if (!on_screen) {
    // Centred: at a screen edge a note window would slide away at once.
    left = work.left + (work.GetWidth() - width) / 2;
    top = work.top + (work.GetHeight() - height) / 2;
  } else if (rect.GetWidth() > work.GetWidth() || rect.GetHeight() > work.GetHeight()) {
    left = std::clamp(left, work.left, work.right - width);
    top = std::clamp(top, work.top, work.bottom - height);
  }
  return ui::UiRect(left, top, left + width, top + height);
}

void FitFormIntoWorkArea(ui::Window* form, int edge_gap) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!form || !form->GetHWND()) return;
  const ui::UiRect rect = form->GetPos();
  if (rect.IsEmpty()) return;
  const bool on_screen = ui::MonitorFromRect(rect, MONITOR_DEFAULTTONULL) != nullptr;
  ui::MonitorInfo info;
  if (!ui::GetMonitorInfo(ui::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &info)) return;
  ui::UiRect work = info.work.IsEmpty() ? info.rect : info.work;
  if (rect.GetWidth() > work.GetWidth()) {
    work.left += edge_gap;
    work.right -= edge_gap;
  }
  // The bottom is no edge a window docks at.
  if (rect.GetHeight() > work.GetHeight()) work.top += edge_gap;
  const ui::UiRect fitted = FitRectIntoWorkArea(rect, work, on_screen);
  if (fitted == rect) return;
  // A smaller screen than the layout was made for: the minimum gives way.
  const ui::UiSize least = form->GetMinInfo();
  if (least.cx > fitted.GetWidth() || least.cy > fitted.GetHeight()) {
    form->SetMinInfo(std::min(least.cx, fitted.GetWidth()), std::min(least.cy, fitted.GetHeight()),
                     false);
  }
  form->MoveWindow(fitted.left, fitted.top, fitted.GetWidth(), fitted.GetHeight(), true);
}

ui::UiRect KeepHeaderInWorkArea(const ui::UiRect& rect, const ui::UiRect& header,
                                const std::vector<ui::MonitorInfo>& monitors) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const auto work_of = [](const ui::MonitorInfo& m) { return m.work.IsEmpty() ? m.rect : m.work; };
  const auto area = [](const ui::UiRect& r) {
    return static_cast<int64_t>(r.GetWidth()) * r.GetHeight();
  };
  if (header.IsEmpty()) return rect;
  const ui::MonitorInfo* nearest = nullptr;
  int64_t best_overlap = -1;
  int64_t best_distance = 0;
  for (const ui::MonitorInfo& m : monitors) {
    const ui::UiRect work = work_of(m);
    if (header.Intersection(work) == header) return rect;
    const int64_t overlap = area(header.Intersection(work));
    const int64_t dx = std::max({work.left - header.right, header.left - work.right, 0});
    const int64_t dy = std::max({work.top - header.bottom, header.top - work.bottom, 0});
    const int64_t distance = dx * dx + dy * dy;
    if (overlap > best_overlap || (overlap == best_overlap && distance < best_distance)) {
      nearest = &m;
      best_overlap = overlap;
      best_distance = distance;
    }
  }
  if (!nearest) return rect;
  const ui::UiRect work = work_of(*nearest);
  // Along one axis: in from the edge it crossed, or at the start where the
  // work area is the narrower.
  // A length that fits only without the margins lies in the middle: at the
  // start edge a note window would dock and slide away.
  const auto shift = [](int from, int to, int low, int high) {
    const int length = to - from;
    if (length > high - low) return low - from;
    if (from >= low && to <= high) return 0;
    if (length > high - low - 2 * kHeaderMargin) return low + (high - low - length) / 2 - from;
    if (from < low) return low + kHeaderMargin - from;
    return high - kHeaderMargin - to;
  };
  // The whole window comes in along an axis it fits on, else its header.
  const auto along = [&](int rect_from, int rect_to, int from, int to, int low, int high) {
    return rect_to - rect_from <= high - low ? shift(rect_from, rect_to, low, high)
                                             : shift(from, to, low, high);
  };
  ui::UiRect moved = rect;
  moved.Offset(along(rect.left, rect.right, header.left, header.right, work.left, work.right),
               along(rect.top, rect.bottom, header.top, header.bottom, work.top, work.bottom));
  return moved;
}

void CascadeOverWindows(ui::Window* window, const std::vector<ui::Window*>& others) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::UiRect pos = window->GetPos();
  ui::MonitorInfo info;
  if (pos.IsEmpty() ||
      !ui::GetMonitorInfo(ui::MonitorFromRect(pos, MONITOR_DEFAULTTONEAREST), &info)) {
    return;
  }
  const ui::UiRect& work = info.work.IsEmpty() ? info.rect : info.work;
  const int step = 24 * std::max(100, window->GetScalePercent()) / 100;
  const auto taken = [&](const ui::UiRect& at) {
    return std::any_of(others.begin(), others.end(), [&](ui::Window* other) {
      return other && other != window && other->GetPos().left == at.left &&
             other->GetPos().top == at.top;
    });
  };
  const ui::UiRect start = pos;
  for (size_t tries = 0; tries <= others.size() && taken(pos); ++tries) {
    pos.Offset(step, step);
    if (pos.right > work.right || pos.bottom > work.bottom) {
      pos.Offset(work.left - pos.left + step * static_cast<int>(tries % 8),
                 work.top - pos.top + step * static_cast<int>(tries % 8));
    }
  }
  if (pos == start) return;
  window->MoveWindow(pos.left, pos.top, pos.GetWidth(), pos.GetHeight(), false);
}

void MoveFormToMonitorCenter(HMONITOR monitor, ui::Window* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!monitor || !form || !form->GetHWND()) return;
  if (ui::MonitorFromWindow(form->GetHWND(), MONITOR_DEFAULTTONEAREST) == monitor) return;
  ui::MonitorInfo info;
  if (!ui::GetMonitorInfo(monitor, &info)) {
    ZLOG_WAR(u"获取屏幕信息失败");
    return;
  }
  ui::UiRect rect = form->GetPos();
  if (rect.IsEmpty()) {
    ZLOG_WAR(u"获取窗口位置失败");
    return;
  }
  // Placed for the size it takes at the monitor's scale; the window rescales
  // itself when it learns of the monitor's DPI, keeping its top-left corner.
  const int own_scale = form->GetScalePercent() > 0 ? form->GetScalePercent() : 100;
  const int target_scale = ui::DpiToScalePercent(info.dpi);
  const int width = rect.GetWidth() * target_scale / own_scale;
  const int height = rect.GetHeight() * target_scale / own_scale;
  const ui::UiRect& work = info.work.IsEmpty() ? info.rect : info.work;
  const int x = work.left + (work.GetWidth() - width) / 2;
  const int y = work.top + (work.GetHeight() - height) / 2;
  form->MoveWindow(x, y, rect.GetWidth(), rect.GetHeight(), true);
}

void KeepAboveOpener(ui::Window* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Backend* backend = ui::Backend::Get();
  if (!form || !backend) return;
  backend->SetTransientFor(form->GetHWND(), backend->GetActiveNativeWindow());
}

void MakeFormTopMost(ui::Window* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (form) form->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace zettrapad
