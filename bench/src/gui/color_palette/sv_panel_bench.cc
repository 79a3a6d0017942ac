// The saturation-value square painted as a drag repaints it: 400 x 400 at
// 200 % (800 x 800 device pixels). Goal: at most 8 ms a paint.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "kit/ui/render/render_context.h"
#include "src/gui/color_palette/color_palette.h"

namespace zettrapad {
namespace {

void BM_SvPanelPaint(benchmark::State& state) {
  constexpr int kSide = 800;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  cairo_t* cr = cairo_create(surface);
  ColorPalette::SVPanel panel({8, 8, 8, 8}, nullptr);
  Color base;
  base.SetHsv(200, 1.0, 1.0);
  panel.SetBaseColor(base);
  panel.SetPos({0, 0, kSide, kSide});
  ui::RenderContext render(cr);
  for (auto _ : state) {
    panel.Paint(render, {0, 0, kSide, kSide});
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_SvPanelPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
