/*
 * Serves the time from one process-wide clock pointer, the steady clock by default, which a test
 * can swap atomically; advancing a manual clock also wakes the registered loops.
 */
#include "kit/base/time.h"

#include <chrono>

#include "kit/base/thread_manager.h"

namespace nbase {
namespace {

class SteadyClock : public Clock {
 public:
  int64_t NowMicros() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

SteadyClock g_steady_clock;
std::atomic<Clock*> g_clock{&g_steady_clock};

}  // namespace

Clock& GetClock() { return *g_clock.load(std::memory_order_acquire); }
int64_t NowMicros() { return GetClock().NowMicros(); }

void SetClockForTesting(Clock* clock) {
  g_clock.store(clock ? clock : &g_steady_clock, std::memory_order_release);
}

void WakeAllLoopsForClockChange();  // thread_manager.cc

void ManualClock::Advance(TimeDelta delta) {
  // Time moves before the wake, so that a woken loop reads the new time.
  now_.fetch_add(delta.ToMicroseconds());
  WakeAllLoopsForClockChange();
}

}  // namespace nbase
