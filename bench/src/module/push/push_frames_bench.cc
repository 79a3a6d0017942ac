// Splitting and decoding push frames that arrive in reads of random sizes, as
// the connection sees them; reported as frames per second.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "src/module/push/push_codec.h"

namespace zettrapad {
namespace {

void BM_SplitAndDecodeFrames(benchmark::State& state) {
  constexpr int kFrames = 100000;
  std::mt19937 random(20531);
  std::string stream;
  for (int i = 0; i < kFrames; ++i) {
    PushMap map{{"cmd", uint64_t{1} << (4 + random() % 27)}};
    if (i % 3 == 0) map.emplace_back("id", "team-" + std::to_string(random() % 1000));
    if (i % 7 == 0) map.emplace_back("text", std::string("成员加入了团队"));
    stream += FramePushPayload(EncodePushMap(std::move(map)));
  }
  std::vector<size_t> reads;
  for (size_t at = 0; at < stream.size();) {
    const size_t n = std::min<size_t>(stream.size() - at, 1 + random() % 4096);
    reads.push_back(n);
    at += n;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    PushFrameReader reader;
    std::string reason;
    size_t at = 0;
    for (size_t n : reads) {
      reader.Take(
          std::string_view(stream).substr(at, n),
          [&](const PushMessage& message) {
            benchmark::DoNotOptimize(message.cmd);
            ++frames;
          },
          &reason);
      at += n;
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SplitAndDecodeFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
