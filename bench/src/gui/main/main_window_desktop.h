// The headless desktop the main window's benchmarks open it on; the inbox
// row off, as the lists measured have none.
#pragma once

#include "bench/src/gui/headless_desktop.h"
#include "src/config/global_config.h"

namespace zettrapad::bench {

inline bool StartMainWindowDesktop(nbase::MessageLoop* loop) {
  const bool ok = StartHeadlessDesktop(loop);
  GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
  return ok;
}

}  // namespace zettrapad::bench
