/*
 * Holds the process's one backend and passes the static scheduling calls on to it, running the
 * task at once while none is installed. The virtual bodies here serve a backend that does not
 * override them.
 */
#include "kit/backend/backend.h"

#include <cstdint>

#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"

namespace ui {
namespace {
std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

const MonitorInfo* MonitorHoldingMost(const std::vector<MonitorInfo>& monitors,
                                      const UiRect& rect) {
  const MonitorInfo* best = nullptr;
  // Starting from 0 with a strict comparison skips monitors that share no area with |rect| and
  // keeps the first of equals: shares of 500 and 500 give the earlier one.
  int64_t best_area = 0;
  for (const MonitorInfo& m : monitors) {
    const UiRect common = m.rect.Intersection(rect);
    // Widened before multiplying, so a large area does not overflow int.
    const int64_t area = static_cast<int64_t>(common.GetWidth()) * common.GetHeight();
    if (area > best_area) {
      best_area = area;
      best = &m;
    }
  }
  return best;
}

Backend* Backend::Get() { return Slot().get(); }

void Backend::AfterFirstFrames(std::function<void()> task) {
  if (Backend* backend = Get()) return backend->RunAfterFirstFrames(std::move(task));
  task();
}

void Backend::BehindDrawing(std::function<void()> task) {
  if (Backend* backend = Get()) return backend->RunBehindDrawing(std::move(task));
  task();
}

void Backend::Install(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

void Backend::SetPopupGrab(HWND) {}

void Backend::ShowFilePicker(const FilePickerRequest&, FilePickerCallback done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::MessageLoop* loop = nbase::MessageLoop::current();
  // Posted rather than called, so |done| never runs inside the caller's own call.
  if (loop && done) loop->PostTask([done = std::move(done)] { done(false, {}); });
}

}  // namespace ui
