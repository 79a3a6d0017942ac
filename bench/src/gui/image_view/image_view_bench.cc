// The image viewer on a 20-megapixel JPEG: opened to its first paint
// (goal: at most 300 ms), and one turn repainted (goal: at most 50 ms).
#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/src/gui/headless_desktop.h"
#include "kit/base/string_util.h"
#include "src/gui/image_view/image_view_form.h"

namespace zettrapad {
namespace {

// Times the image viewer on a generated JPEG, once for opening up to the first paint and once for
// a turn with its repaint. The static Desktop starts the headless desktop and writes the picture
// to the temporary directory on first use, and removes it at exit. Both benchmarks open the viewer
// through OpenAndPaint, then destroy the window and drain the loop.
struct Desktop {
  Desktop() {
    ok = bench::StartHeadlessDesktop(&loop);
    path = std::filesystem::temp_directory_path() / "zp_bench_20mp.jpg";
    // 5472 x 3648 makes 19,961,856 pixels of three bytes each.
    FIBITMAP* bitmap = FreeImage_Allocate(5472, 3648, 24);
    for (unsigned y = 0; y < FreeImage_GetHeight(bitmap); ++y) {
      BYTE* line = FreeImage_GetScanLine(bitmap, static_cast<int>(y));
      for (unsigned x = 0; x < FreeImage_GetWidth(bitmap); ++x) {
        // The casts keep the low byte, so the pattern repeats every 256 pixels: x = 300, y = 5
        // stores 44, 5 and 41.
        line[x * 3] = static_cast<BYTE>(x);
        line[x * 3 + 1] = static_cast<BYTE>(y);
        line[x * 3 + 2] = static_cast<BYTE>(x ^ y);
      }
    }
    // Skipped if the desktop did not start; the bitmap is unloaded either way.
    ok = ok && FreeImage_Save(FIF_JPEG, bitmap, path.c_str(), JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
  }
  ~Desktop() { std::filesystem::remove(path); }
  nbase::MessageLoop loop;
  std::filesystem::path path;
  bool ok = false;
};

Desktop& GetDesktop() {
  static Desktop desktop;
  return desktop;
}

// The viewer made, shown and filled with |file|, painted once.
ImageViewForm* OpenAndPaint(const std::u16string& file) {
  // Not deleted here: the caller has to end the window with DestroyWindow and then run the loop.
  auto* form = new ImageViewForm;
  form->Create(100, nullptr, u"zettrapad_window_class_name", 0x00CE0000, 0, true);
  form->ShowWindow(true, true);
  form->SetEntries({{file, file, 0}}, nullptr);
  form->ShowImageAt(0);
  form->PaintNow();
  return form;
}

void BM_ImageViewOpen(benchmark::State& state) {
  Desktop& d = GetDesktop();
  if (!d.ok) return state.SkipWithError("setup failed");
  const std::u16string file = nbase::Utf8ToWide(d.path.string());
  for (auto _ : state) {
    ImageViewForm* form = OpenAndPaint(file);
    state.PauseTiming();
    form->DestroyWindow();
    d.loop.RunUntilIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImageViewOpen)->Unit(benchmark::kMillisecond);

void BM_ImageViewRotatePaint(benchmark::State& state) {
  Desktop& d = GetDesktop();
  if (!d.ok) return state.SkipWithError("setup failed");
  const std::u16string file = nbase::Utf8ToWide(d.path.string());
  ImageViewForm* form = OpenAndPaint(file);
  for (auto _ : state) {
    // Turns add up, so each pass starts from the orientation the previous one left.
    form->Rotate();
    form->PaintNow();
  }
  form->DestroyWindow();
  d.loop.RunUntilIdle();
}
BENCHMARK(BM_ImageViewRotatePaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
