// Inserting at the top of a long list: the multi-select list keeps 1,000
// selected elements selected under their new indexes; the kit list only
// moves its one selected index. Both renumber every element after the new one.
#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

#include "kit/backend/headless/headless_backend.h"
#include "src/gui/base/controls/multi_select_list_box.h"

namespace {

constexpr int kElements = 10000;
constexpr int kSelected = 1000;

template <typename List, typename Element>
void BM_AddAtTop(benchmark::State& state) {
  auto list = std::make_unique<List>();
  for (int i = 0; i < kElements; ++i) list->Add(new Element);
  if constexpr (std::is_same_v<List, ui::MultiSelectListBox>) {
    // Every tenth element, added to the set with Ctrl held.
    auto backend = std::make_unique<ui::HeadlessBackend>();
    backend->SetKeyDown(VK_CONTROL, true);
    ui::Backend::Install(std::move(backend));
    for (int i = 0; i < kSelected; ++i) {
      list->SelectItem(i * (kElements / kSelected), false, false);
    }
    ui::Backend::Install(nullptr);
  } else {
    list->SelectItem(kElements / 2, false, false);
  }
  for (auto _ : state) {
    list->AddAt(new Element, 0);
    state.PauseTiming();
    list->RemoveAt(0);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_AddAtTop<ui::ListBox, ui::ListContainerElement>);
BENCHMARK(BM_AddAtTop<ui::MultiSelectListBox, ui::MultiSelectListContainerElement>);

}  // namespace

BENCHMARK_MAIN();
