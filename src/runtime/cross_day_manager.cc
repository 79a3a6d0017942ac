/*
 * Detects a change of local date with a chain of tasks on the misc thread, each of which posts at
 * most one successor. Start posts the first task, CheckDayChange moves the state and keeps the
 * chain going, and the chain ends once a stop is carried out. The state, the pending callbacks and
 * the last check time are shared under one lock, so requests from other threads take effect at the
 * next check.
 */
#include "src/runtime/cross_day_manager.h"

#include <chrono>

#include "kit/base/thread_manager.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

CrossDayManager& CrossDayManager::GetInstance() {
  static CrossDayManager manager;
  return manager;
}

CrossDayManager::CrossDayManager() = default;
CrossDayManager::~CrossDayManager() = default;

void CrossDayManager::Start(Callback callback) {
  std::lock_guard lock(lock_);
  // Only a full stop accepts a start, so a Start while a Stop is still pending is answered false.
  // This keeps a second chain of checks from running beside the first.
  if (state_ != State::kStop) return Answer(std::move(callback), false);
  state_ = State::kNeedRun;
  start_callback_ = std::move(callback);
  PostCheck(nbase::TimeDelta());
}

void CrossDayManager::Stop(Callback callback) {
  std::lock_guard lock(lock_);
  if (state_ != State::kRunning) return Answer(std::move(callback), false);
  // Posts nothing: the check already queued finds this state and finishes the stop, normally
  // within one 50 ms period.
  state_ = State::kNeedStop;
  stop_callback_ = std::move(callback);
}

void CrossDayManager::CheckDayChange() {
  std::lock_guard lock(lock_);
  switch (state_) {
    case State::kStop:
      return;
    case State::kNeedRun:
      state_ = State::kRunning;
      Answer(std::move(start_callback_), true);
      // A moved-from std::function has an unspecified value, so it is emptied explicitly.
      start_callback_ = nullptr;
      PostCheck(nbase::TimeDelta());
      return;
    case State::kRunning:
      CheckDateLocked();
      PostCheck(nbase::TimeDelta::FromMilliseconds(kCheckPeriodMillis));
      return;
    case State::kNeedStop:
      state_ = State::kStop;
      Answer(std::move(stop_callback_), true);
      stop_callback_ = nullptr;
      return;
  }
}

// The caller holds lock_. The first check only records the time. Stopping does not reset
// last_check_time_, so a restart on a later date notifies at its first check.
void CrossDayManager::CheckDateLocked() {
  const int64_t now = NowSeconds();
  if (last_check_time_ != 0) {
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    SplitSecondsToDate(last_check_time_, &y1, &m1, &d1);
    SplitSecondsToDate(now, &y2, &m2, &d2);
    // Comparing whole dates, not elapsed time, makes 23:59:59 to 00:00:00 count as a change, and a
    // clock set back to yesterday too.
    if (y1 != y2 || m1 != m2 || d1 != d2) {
      for (const auto& [key, listener] : listeners_) {
        nbase::PostTaskToThread(kGlobalMiscThreadNumber, listener);
      }
    }
  }
  last_check_time_ = now;
}

std::u16string CrossDayManager::AddListener(Listener listener) {
  std::u16string key = CreateUuidString();
  std::lock_guard lock(lock_);
  listeners_[key] = std::move(listener);
  return key;
}

std::u16string CrossDayManager::GetState() const {
  std::lock_guard lock(lock_);
  switch (state_) {
    case State::kStop:
      return u"stop";
    case State::kNeedRun:
      return u"need_run";
    case State::kRunning:
      return u"running";
    case State::kNeedStop:
      return u"need_stop";
  }
  return u"stop";
}

void CrossDayManager::SetWallClockForTesting(const nbase::Clock* clock) {
  std::lock_guard lock(lock_);
  wall_clock_ = clock;
}

int64_t CrossDayManager::NowSeconds() const {
  if (wall_clock_) return wall_clock_->NowMicros() / 1'000'000;
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void CrossDayManager::PostCheck(nbase::TimeDelta delay) {
  nbase::PostDelayedTaskToThread(kGlobalMiscThreadNumber,
                                 nbase::Bind(&CrossDayManager::CheckDayChange, this), delay);
}

void CrossDayManager::Answer(Callback callback, bool result) {
  if (!callback) return;
  nbase::PostTaskToThread(kGlobalMiscThreadNumber,
                          [callback = std::move(callback), result] { callback(result); });
}

}  // namespace zettrapad
