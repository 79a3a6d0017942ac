// The settings window opened and its twelve pages chosen once each, with
// each page's build (layout, bindings, values, pictures, first paint) as a
// counter in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/string_util.h"
#include "src/gui/setting/setting_form/setting_form.h"

namespace zettrapad {
namespace {

// The account is a member declared before the loop, so it is opened before the body tests it and
// outlives the loop at destruction. When it didn't open, the desktop is not started.
struct Desktop {
  Desktop() { ok = account.opened && bench::StartHeadlessDesktop(&loop); }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  bool ok = false;
};

// Eleven names, since the account page is already built by opening the window and is timed there.
// Each must begin with the four characters "opt_", which are cut off for the counter's name.
const char16_t* const kPages[] = {
    u"opt_base",
    u"opt_todo",
    u"opt_hotkey",
    u"opt_remind",
    u"opt_text",
    u"opt_team",
    u"opt_calendar",
    u"opt_quadrant",
    u"opt_about",
    u"opt_contact_us",
    u"opt_login_device_manage",
};

double MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_OpenSettingWindowAndChooseEveryPage(benchmark::State& state) {
  // Static because the library may call this function several times while it settles on the number
  // of rounds.
  static Desktop desktop;
  if (!desktop.ok) return state.SkipWithError("setup failed");
  // Sums over all rounds, divided by the number of rounds only after the loop.
  double open_ms = 0;
  double page_ms[std::size(kPages)] = {};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    SettingForm* form = ShowSettingFormOnMonitor(nullptr);
    if (!form) return state.SkipWithError("not opened");
    form->PaintNow();
    open_ms += MillisSince(start);  // the account page is built here
    for (size_t i = 0; i < std::size(kPages); ++i) {
      start = std::chrono::steady_clock::now();
      form->SelectPage(kPages[i]);
      form->PaintNow();
      page_ms[i] += MillisSince(start);
    }
    state.PauseTiming();
    // The window is destroyed in each round so that the next one builds every page afresh;
    // otherwise later rounds would time pages that already exist.
    form->DestroyWindow();
    desktop.loop.RunUntilIdle();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["open_account_ms"] = open_ms / runs;
  for (size_t i = 0; i < std::size(kPages); ++i) {
    state.counters[nbase::WideToUtf8(kPages[i]).substr(4) + "_ms"] = page_ms[i] / runs;
  }
}
BENCHMARK(BM_OpenSettingWindowAndChooseEveryPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
