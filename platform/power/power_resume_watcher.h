// The machine's wake-up after sleep, as logind reports it: the signal
// PrepareForSleep(false) of org.freedesktop.login1.Manager on the system bus.
//
// The watcher owns a thread with a GLib context of its own, so the program's
// UI loop (GLib or headless) needs nothing from it. |on_resume| runs on that
// thread; callers post from there to where they work. |on_prepare| also
// hears the machine going to sleep (its argument true). Without a system bus
// (containers, tests) the thread logs and ends; nothing else changes.
//
// Thread: made, started and ended on the UI thread; HandlePrepareForSleep runs
// on the watcher's own.
#pragma once

#include <functional>
#include <memory>

namespace zettrapad::platform {

class PowerResumeWatcher {
 public:
  explicit PowerResumeWatcher(std::function<void(bool going_to_sleep)> on_prepare);
  ~PowerResumeWatcher();  // unsubscribes and joins the thread
  PowerResumeWatcher(const PowerResumeWatcher&) = delete;
  PowerResumeWatcher& operator=(const PowerResumeWatcher&) = delete;

  // Connects to the system bus and subscribes, on the watcher's thread:
  // returns at once. A failure is logged there.
  void Start();

  // One PrepareForSleep argument (false: woke up), handed on.
  void HandlePrepareForSleep(bool going_to_sleep);

 private:
  struct Impl;
  std::function<void(bool going_to_sleep)> on_prepare_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zettrapad::platform
