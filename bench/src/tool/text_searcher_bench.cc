// Pinyin search over a member list of 10,000 names.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "src/tool/text_searcher.h"

namespace zettrapad {
namespace {

constexpr int kNameCount = 10000;

// Deterministic names: a common surname and one or two given-name characters,
// some followed by a Latin nickname.
std::vector<std::u16string> MakeNames(int count, uint32_t seed) {
  const std::u16string surnames = u"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐";
  const std::u16string given = u"伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰文国中三";
  std::vector<std::u16string> names;
  uint32_t state = seed;
  auto next = [&state](uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  for (int i = 0; i < count; ++i) {
    std::u16string name(1, surnames[next(surnames.size())]);
    int given_count = 1 + static_cast<int>(next(2));
    for (int k = 0; k < given_count; ++k) name += given[next(given.size())];
    if (next(4) == 0) name += u"Lee" + std::u16string(1, static_cast<char16_t>(u'a' + next(26)));
    names.push_back(name);
  }
  return names;
}

void FillSearcher(TextSearcher* searcher, const std::vector<std::u16string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    std::u16string key = u"user" + std::u16string(1, u'0' + i % 10) +
                         std::u16string(1, u'a' + i % 26) +
                         std::u16string(1, static_cast<char16_t>(0x4E00 + i));
    searcher->AddEntry(key, names[i], u"");
  }
}

void BM_SearchPinyin(benchmark::State& state, const std::u16string& query) {
  TextSearcher searcher;
  FillSearcher(&searcher, MakeNames(kNameCount, 7));
  TextSearcher::ResultMap out;
  for (auto _ : state) {
    searcher.Search(query, &out);
    benchmark::DoNotOptimize(out);
  }
  state.counters["matches"] = static_cast<double>(out.size());
}
BENCHMARK_CAPTURE(BM_SearchPinyin, initials, std::u16string(u"zs"));
BENCHMARK_CAPTURE(BM_SearchPinyin, syllables, std::u16string(u"zhangwei"));
BENCHMARK_CAPTURE(BM_SearchPinyin, mixed, std::u16string(u"zhangw"));
BENCHMARK_CAPTURE(BM_SearchPinyin, chinese, std::u16string(u"张"));

// Filling a picker: the first fill converts every distinct name, later fills hit
// the process-wide cache.
void BM_AddEntries(benchmark::State& state) {
  const std::vector<std::u16string> names = MakeNames(kNameCount, 11);
  for (auto _ : state) {
    TextSearcher searcher;
    FillSearcher(&searcher, names);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AddEntries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
