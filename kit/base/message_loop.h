// A task loop: immediate tasks in posting order, delayed tasks in due order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <queue>
#include <vector>

#include "kit/base/callback.h"
#include "kit/base/time.h"

namespace nbase {

class MessageLoop;

// Runs |task|; an exception it lets out is logged with the thread's and the
// task's names and goes no further, so one failed task never ends the program.
// A job whose caller waits for an answer catches first and answers a failure.
// False when it threw. Every loop runs its tasks this way.
bool RunTaskCatching(const StdClosure& task);

// What drives a loop: waits for work and runs it. The default pump waits on a
// condition variable; the window kit supplies one that lives inside the GLib
// main loop, so thread 0 can be either without its posters knowing.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Runs |loop|'s work until Quit. Called on the loop's thread.
  virtual void Run(MessageLoop* loop) = 0;
  // Makes Run return once the task that is running now (if any) is done.
  virtual void Quit() = 0;
  // Work was posted or time moved; safe from any thread.
  virtual void ScheduleWork() = 0;
};

// One thread's queue of tasks. Posting is safe from any thread; running happens
// on the owning thread only. Tasks of one loop never run concurrently.
class MessageLoop {
 public:
  explicit MessageLoop(std::unique_ptr<MessagePump> pump = nullptr);
  ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  // The loop that runs on the calling thread, or nullptr.
  static MessageLoop* current();

  void PostTask(StdClosure task);
  void PostDelayedTask(StdClosure task, TimeDelta delay);
  // Runs |task| every |period|, |times| times in all (-1: until the loop ends).
  void PostRepeatedTask(StdClosure task, TimeDelta period, int times);

  // Makes this the calling thread's current loop (Run does it too).
  void BindToCurrentThread();
  // Runs until Quit, on the calling thread, which becomes the loop's thread.
  void Run();
  // Asks Run to return after the task in progress. Safe from any thread.
  void Quit();
  // Runs every task that is due now, including tasks those tasks post with no
  // delay, then returns. For tests that drive a loop by hand.
  void RunUntilIdle();

  // Runs the tasks that are due now, once each; returns the time in microseconds
  // of the next delayed task, or -1 when none is waiting. For pumps.
  int64_t DoWork();
  bool quit_requested() const;

  MessagePump* pump() { return pump_.get(); }

 private:
  struct DelayedTask {
    int64_t due;
    uint64_t sequence;
    StdClosure task;
    bool operator>(const DelayedTask& o) const {
      return due != o.due ? due > o.due : sequence > o.sequence;
    }
  };
  void ScheduleRepeat(std::shared_ptr<StdClosure> task, TimeDelta period, int times_left);

  std::unique_ptr<MessagePump> pump_;
  mutable std::mutex mutex_;
  std::deque<StdClosure> immediate_;
  std::priority_queue<DelayedTask, std::vector<DelayedTask>, std::greater<>> delayed_;
  uint64_t next_sequence_ = 0;
  bool quit_ = false;
};

// The pump of ordinary worker threads.
class DefaultMessagePump : public MessagePump {
 public:
  void Run(MessageLoop* loop) override;
  void Quit() override;
  void ScheduleWork() override;

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool work_scheduled_ = false;
  bool quit_ = false;
};

}  // namespace nbase
