// The text of a pasted HTML fragment of 1 MB whose every character starts a
// reference that never ends ("&"), whose elements are empty raw-text ones
// ("<style></style>"), or that is ordinary marked-up prose. A paste of this size
// is meant to take at most 100 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "src/utils/clipboard/html_text.h"

namespace {

constexpr size_t kBytes = 1 << 20;

std::string Fill(std::string_view piece) {
  std::string out;
  out.reserve(kBytes + piece.size());
  while (out.size() < kBytes) out += piece;
  return out;
}

void Run(benchmark::State& state, const std::string& html) {
  for (auto _ : state) benchmark::DoNotOptimize(zettrapad::HtmlToPlainText(html));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}

void BM_Ampersands(benchmark::State& state) { Run(state, Fill("&")); }
void BM_EntitiesWithoutEnd(benchmark::State& state) { Run(state, Fill("&amp &#x41 ")); }
void BM_EmptyStyleElements(benchmark::State& state) { Run(state, Fill("<style></style>")); }
void BM_EmptyScriptElementsInCapitals(benchmark::State& state) {
  Run(state, Fill("<SCRIPT></SCRIPT>"));
}
void BM_Prose(benchmark::State& state) {
  Run(state, Fill("<p>Some <b>bold</b> text &amp; a <a href=\"x\">link</a>.</p>\n"));
}

BENCHMARK(BM_Ampersands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntitiesWithoutEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyStyleElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyScriptElementsInCapitals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prose)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
