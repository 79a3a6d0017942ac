// The start benchmark's rule for when a launch's screen settled, on the
// captures of the root window taken from the exec on. Apart from the
// benchmark so that a test can feed it recorded captures.
#ifndef BENCH_SRC_APP_START_SETTLE_H_
#define BENCH_SRC_APP_START_SETTLE_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace zp_bench {

using SettleClock = std::chrono::steady_clock;

// A screen settles once the last kLongSettle of captures show no look but
// the final ones (a blinking caret gives two).
constexpr std::chrono::milliseconds kFinalSpan{1000};
constexpr std::chrono::milliseconds kLongSettle{3000};
// No start any goal allows comes near it; one that ends past it failed.
constexpr std::chrono::milliseconds kStartBound{2000};

struct Capture {
  SettleClock::time_point at;
  uint64_t look = 0;  // the screen's pixels as one number
  double cpu_ms = 0;
};

struct Settle {
  enum class State { kWaiting, kSettled, kTooSlow };
  State state = State::kWaiting;
  size_t end = 0;  // the first capture from which only final looks follow
};

// Where |captures| (taken since |exec|, the first at it) stand: still
// waiting, settled at |end|, or settled later than |bound| after the exec.
// The final looks are the screen's last one and those that come between its
// showings over the last kFinalSpan: a black window that gave way to the
// drawn one at the span's start is no final look, a caret's blink is.
// The screen before the exec (|before|) is no look of the start: until a
// capture differs from it nothing was drawn, however long that takes, and a
// settle that still shows it has not settled.
inline Settle SettleOf(const std::vector<Capture>& captures, uint64_t before,
                       SettleClock::time_point exec,
                       std::chrono::milliseconds bound = kStartBound) {
  Settle settle;
  size_t first = 0;
  while (first < captures.size() && captures[first].look == before) ++first;
  if (first == captures.size()) return settle;
  const SettleClock::time_point last = captures.back().at;
  if (last - captures[first].at < kLongSettle) return settle;
  size_t i = captures.size();
  while (i > first && last - captures[i - 1].at <= kFinalSpan) --i;
  while (captures[i].look != captures.back().look) ++i;
  std::set<uint64_t> final;
  for (size_t j = i; j < captures.size(); ++j) final.insert(captures[j].look);
  if (final.count(before)) return settle;
  i = captures.size();
  while (i > first && last - captures[i - 1].at <= kLongSettle) {
    if (!final.count(captures[--i].look)) return settle;
  }
  while (i > first && final.count(captures[i - 1].look)) --i;
  settle.end = i;
  settle.state = captures[i].at - exec > bound ? Settle::State::kTooSlow : Settle::State::kSettled;
  return settle;
}

}  // namespace zp_bench

#endif  // BENCH_SRC_APP_START_SETTLE_H_
