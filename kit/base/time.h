// Monotonic time for the task loops, with a clock that tests can drive.
#pragma once

#include <atomic>
#include <cstdint>

namespace nbase {

// A span of time in microseconds, the unit every delay of the program is given in.
class TimeDelta {
 public:
  constexpr TimeDelta() = default;
  static constexpr TimeDelta FromMicroseconds(int64_t us) { return TimeDelta(us); }
  static constexpr TimeDelta FromMilliseconds(int64_t ms) { return TimeDelta(ms * 1000); }
  static constexpr TimeDelta FromSeconds(int64_t s) { return TimeDelta(s * 1000000); }
  constexpr int64_t ToMicroseconds() const { return us_; }
  constexpr auto operator<=>(const TimeDelta&) const = default;

 private:
  constexpr explicit TimeDelta(int64_t us) : us_(us) {}
  int64_t us_ = 0;
};

// The source of "now" for task loops, in microseconds of a monotonic clock.
// The process uses the steady clock unless a test installs another one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMicros() const = 0;
  // True when time only moves when a test says so; loops then wait for work
  // instead of waiting on the wall clock.
  virtual bool IsManual() const { return false; }
};

// The clock in force. Thread-safe.
Clock& GetClock();
int64_t NowMicros();

// Installs |clock| (not owned; nullptr restores the steady clock). Tests only,
// before the loops that should see it are running.
void SetClockForTesting(Clock* clock);

// A clock that stands still until Advance is called; advancing wakes every loop
// so that delayed tasks that became due run. Thread-safe.
class ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t start_micros = 1'000'000) : now_(start_micros) {}
  int64_t NowMicros() const override { return now_.load(); }
  bool IsManual() const override { return true; }
  void Advance(TimeDelta delta);

 private:
  std::atomic<int64_t> now_;
};

}  // namespace nbase
