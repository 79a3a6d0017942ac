// The start benchmark's settle rule on recorded captures: a start is timed
// from the exec to its settled screen, however late its first picture comes,
// and one past its bound fails.
#include "bench/src/app/start_settle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace zp_bench {
namespace {

using std::chrono::milliseconds;

constexpr uint64_t kBefore = 1;  // the empty root window
constexpr uint64_t kBlack = 2;   // a window mapped, nothing drawn in it yet
constexpr uint64_t kDrawn = 3;
constexpr uint64_t kCaretOff = 4;  // the same window, its caret blinked off

// One look held over a span of the launch.
struct Span {
  int until_ms;
  uint64_t look;
};

// Captures every 5 ms from the exec to |spans|' last end, as the benchmark
// takes them.
std::vector<Capture> Record(SettleClock::time_point exec, const std::vector<Span>& spans) {
  std::vector<Capture> captures;
  int at = 0;
  for (const Span& span : spans) {
    for (; at < span.until_ms; at += 5) captures.push_back({exec + milliseconds(at), span.look, 0});
  }
  return captures;
}

// The rule as the benchmark runs it: after each capture, until it decides.
Settle Watch(const std::vector<Capture>& all, SettleClock::time_point exec) {
  std::vector<Capture> seen;
  for (const Capture& capture : all) {
    seen.push_back(capture);
    const Settle settle = SettleOf(seen, kBefore, exec);
    if (settle.state != Settle::State::kWaiting) return settle;
  }
  return {};
}

TEST(StartSettleTest, TimesTheExecToTheSettledScreenAndFailsAStartPastItsBound) {
  struct Case {
    std::string name;
    std::vector<Span> spans;
    Settle::State state;
    int end_ms;  // the end's time after the exec
  };
  const std::vector<Case> cases = {
      {"a quick start",
       {{40, kBefore}, {300, kBlack}, {5000, kDrawn}},
       Settle::State::kSettled,
       300},
      // Its first picture 2.5 s after the exec: the old rule counted the
      // unchanged screen among the final looks and ended it at the exec.
      {"a start made 2.5 s slow",
       {{2500, kBefore}, {2600, kBlack}, {7000, kDrawn}},
       Settle::State::kTooSlow,
       2600},
      {"a window black until 2.1 s",
       {{50, kBefore}, {2100, kBlack}, {6000, kDrawn}},
       Settle::State::kTooSlow,
       2100},
      {"a blinking caret is one settled look",
       {{30, kBefore},
        {400, kBlack},
        {900, kDrawn},
        {1400, kCaretOff},
        {1900, kDrawn},
        {2400, kCaretOff},
        {2900, kDrawn},
        {3400, kCaretOff},
        {3900, kDrawn},
        {4400, kCaretOff},
        {4900, kDrawn}},
       Settle::State::kSettled,
       400},
      {"nothing drawn yet", {{6000, kBefore}}, Settle::State::kWaiting, 0},
      // A window that went away again has not settled.
      {"back to the empty screen",
       {{30, kBefore}, {500, kDrawn}, {6000, kBefore}},
       Settle::State::kWaiting,
       0},
  };
  const SettleClock::time_point exec = SettleClock::now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Capture> captures = Record(exec, c.spans);
    const Settle settle = Watch(captures, exec);
    EXPECT_EQ(settle.state, c.state);
    if (c.state == Settle::State::kWaiting) continue;
    EXPECT_EQ(std::chrono::duration_cast<milliseconds>(captures[settle.end].at - exec).count(),
              c.end_ms);
  }
}

}  // namespace
}  // namespace zp_bench
