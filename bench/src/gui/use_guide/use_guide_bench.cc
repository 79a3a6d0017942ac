// The user guide at 200 %: a picture's frames decoded from the skin (its
// first showing); a step between the two pictures of a page once they were
// shown, each painted as it comes (goal: at most 16 ms, one frame of the
// screen); and the guide window repainted after a page is chosen.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "bench/src/gui/headless_desktop.h"
#include "kit/ui/render/image_decoder.h"
#include "src/gui/use_guide/use_guide_form.h"

namespace zettrapad {
namespace {

constexpr char16_t kGuideGif[] =
    u"resources/themes/default/public/theme_free/use_guide/guide_imgs/guide1/guide1_1@200.gif";

struct Desktop {
  Desktop() { ok = bench::StartHeadlessDesktop(&loop); }
  nbase::MessageLoop loop;
  bool ok = false;
};

Desktop& GetDesktop() {
  static Desktop desktop;
  return desktop;
}

// The guide window at 200 %, shown.
UseGuideForm* OpenGuide() {
  auto* form = new UseGuideForm;
  form->Create(200, nullptr, u"zettrapad_window_class_name", 0x00CE0000, 0, true);
  form->ShowWindow(true, true);
  return form;
}

void BM_UseGuideDecode(benchmark::State& state) {
  if (!GetDesktop().ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    const auto bytes = ui::GlobalManager::ReadResource(kGuideGif);
    if (!bytes) return state.SkipWithError("the guide picture is missing");
    std::vector<ui::AnimationFrame> frames;
    if (!ui::DecodeAnimation(*bytes, &frames)) return state.SkipWithError("not a picture");
    benchmark::DoNotOptimize(frames.data());
    for (ui::AnimationFrame& frame : frames) cairo_surface_destroy(frame.surface);
  }
}
BENCHMARK(BM_UseGuideDecode)->Unit(benchmark::kMillisecond);

void BM_UseGuideFrame(benchmark::State& state) {
  if (!GetDesktop().ok) return state.SkipWithError("setup failed");
  UseGuideForm* form = OpenGuide();
  // Page 2 holds two pictures; both shown once before.
  form->OnGuideOptionSelected(1);
  form->OnGifIndexSwitchClicked();
  form->PaintNow();
  for (auto _ : state) {
    form->OnGifIndexSwitchClicked();
    form->PaintNow();
  }
  form->DestroyWindow();
}
BENCHMARK(BM_UseGuideFrame)->Unit(benchmark::kMillisecond);

void BM_UseGuideRepaint(benchmark::State& state) {
  if (!GetDesktop().ok) return state.SkipWithError("setup failed");
  UseGuideForm* form = OpenGuide();
  for (auto _ : state) {
    form->OnGuideOptionSelected(1);
    form->PaintNow();
  }
  form->DestroyWindow();
}
BENCHMARK(BM_UseGuideRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
