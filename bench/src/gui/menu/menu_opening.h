// What the menu benchmarks share: a builder timed from its call to the menu
// shown; closing the menu is not timed.
#pragma once

#include <benchmark/benchmark.h>

#include "kit/base/message_loop.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/menu_pattern.h"

namespace zettrapad::bench {

// |open| answers false when it found nothing to open.
template <class Open>
void TimeMenuOpening(benchmark::State& state, bool ready, nbase::MessageLoop& loop,
                     const Open& open) {
  if (!ready) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    if (!open()) return state.SkipWithError("nothing to open");
    state.PauseTiming();
    ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(kAutoCloseMenuTitle);
    if (menu) {
      menu->Close();
    } else {
      state.SkipWithError("not shown");
    }
    loop.RunUntilIdle();
    state.ResumeTiming();
  }
}

}  // namespace zettrapad::bench
