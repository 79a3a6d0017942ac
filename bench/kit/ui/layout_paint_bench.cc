// Layout and paint of a window of 2,000 controls: a scrolling list of 400
// rows, each an HBox with an icon, two labels and a button.
#include <benchmark/benchmark.h>

#include <string>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/window/window.h"

namespace {

// Times one window's layout alone, then layout with paint, over a tree built from generated XML.
// Both benchmarks build a Fixture before their timed loop, so parsing the XML and creating the
// window stay out of the figures. The passes of one run share that window and its tree.
std::string BigLayout() {
  std::string xml = R"(<VBox bkcolor="#FFF7F8FA">
  <VScrollableBox name="list" vscrollbar="true" padding="8,8,8,8" childmargin="4">)";
  // Each row adds five controls, the HBox and its four children, so 400 rows give 2,000; the VBox
  // and the list come on top.
  for (int i = 0; i < 400; ++i) {
    std::string n = std::to_string(i);
    xml += R"(<HBox height="36" bkcolor="#FFFFFFFF" padding="8,4,8,4" childmargin="8"
      borderround="6,6" bordersize="1" bordercolor="#FFE5E6EB">
      <Control width="24" height="24" valign="center" bkcolor="#FF3B7CFF" borderround="24,24"/>
      <Label text="第)" +
           n + R"(条笔记的标题" width="stretch" normaltextcolor="#FF333333"/>
      <Label text="2026-12-17" width="auto" normaltextcolor="#FF999999"/>
      <Button text="删除" width="48" normalcolor="#FFEDEEF2"/>
    </HBox>)";
  }
  xml += "</VScrollableBox></VBox>";
  return xml;
}

class BenchWindow : public ui::Window {};

struct Fixture {
  Fixture() {
    ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
    loop.BindToCurrentThread();
    ui::WindowBuilder builder;
    window.Create(100, nullptr, u"bench", WS_POPUP, 0, true, ui::UiRect(0, 0, 800, 1000));
    window.AttachDialog(builder.CreateFromText(BigLayout()));
  }
  ~Fixture() { ui::Backend::Install(nullptr); }
  // Declared before the window, so it is destroyed after it.
  nbase::MessageLoop loop;
  BenchWindow window;
};

void BM_LayoutTwoThousandControls(benchmark::State& state) {
  Fixture f;
  // Keeps the cost of the first paint out of the timed passes.
  f.window.PaintNow();
  for (auto _ : state) {
    // The rectangle equals the window's own 800 by 1000, so the passes all place the tree at one
    // size.
    f.window.GetRoot()->SetPos(ui::UiRect(0, 0, 800, 1000));
  }
}
BENCHMARK(BM_LayoutTwoThousandControls)->Unit(benchmark::kMillisecond);

void BM_LayoutAndPaintTwoThousandControls(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    // Asked for anew in each pass, so that the paint after it has a layout to do. With no paint
    // before the loop, the first pass also bears the window's first paint.
    f.window.NeedLayout();
    f.window.PaintNow();
  }
}
BENCHMARK(BM_LayoutAndPaintTwoThousandControls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
