// CrossDayManager: notices when the local calendar date changes while the
// program runs (midnight, a clock or time-zone change, in either direction)
// and then posts every registered listener to thread 2.
//
// A check task runs on thread 2 ("Global Misc Thread") every 50 ms while the
// manager runs. Start and Stop are requests: the state moves
// stop -> need_run -> running -> need_stop -> stop, and a caller's callback is
// answered true only by the transition it asked for, once the check task has
// carried it out; a request that finds another state is answered false at once.
// Callbacks and listeners are always posted to thread 2, never called directly;
// an empty callback is never posted.
//
// Thread: Start, Stop and AddListener from any thread; the check on thread 2.
// One lock guards every field. No operation fails. Destroying the manager drops
// a queued check task.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "kit/base/callback.h"
#include "kit/base/time.h"

namespace zettrapad {

class CrossDayManager : public virtual nbase::SupportWeakCallback {
 public:
  using Callback = std::function<void(bool)>;
  using Listener = std::function<void()>;

  static constexpr int64_t kCheckPeriodMillis = 50;

  static CrossDayManager& GetInstance();

  // Public so that tests can own one; the program uses GetInstance.
  CrossDayManager();
  ~CrossDayManager() override;
  CrossDayManager(const CrossDayManager&) = delete;
  CrossDayManager& operator=(const CrossDayManager&) = delete;

  void Start(Callback callback);
  void Stop(Callback callback);
  // The check task; thread 2.
  void CheckDayChange();

  // Adds |listener| under a new UUID key, which it returns. Listeners are never
  // removed; they live as long as the manager.
  std::u16string AddListener(Listener listener);

  // "stop", "need_run", "running" or "need_stop".
  std::u16string GetState() const;

  // Reads "now" from |clock| (microseconds since 1970) instead of the system
  // clock; nullptr restores it. Tests only, before Start.
  void SetWallClockForTesting(const nbase::Clock* clock);

 private:
  enum class State { kStop, kNeedRun, kRunning, kNeedStop };

  int64_t NowSeconds() const;
  void PostCheck(nbase::TimeDelta delay);
  static void Answer(Callback callback, bool result);
  void CheckDateLocked();

  mutable std::mutex lock_;
  State state_ = State::kStop;
  Callback start_callback_;
  Callback stop_callback_;
  int64_t last_check_time_ = 0;
  std::map<std::u16string, Listener> listeners_;
  const nbase::Clock* wall_clock_ = nullptr;
};

}  // namespace zettrapad
