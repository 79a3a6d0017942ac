/*
 * Holds one process-wide maker in a function-local static and hands it the callback on each start;
 * while none is installed, starting gives null.
 */
#include "platform/fullscreen/full_screen_watcher.h"

#include "kit/base/thread_checker.h"

namespace zettrapad::platform {
namespace {

FullScreenWatcherMaker& Maker() {
  static FullScreenWatcherMaker maker;
  return maker;
}

}  // namespace

void SetFullScreenWatcherMaker(FullScreenWatcherMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<FullScreenWatcher> StartFullScreenWatcher(FullScreenChanged changed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Maker() ? Maker()(std::move(changed)) : nullptr;
}

}  // namespace zettrapad::platform
