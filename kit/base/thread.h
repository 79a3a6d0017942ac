// Named threads with their own task loop, registered by number.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kit/base/callback.h"
#include "kit/base/message_loop.h"

namespace nbase {

// A named thread that owns a MessageLoop. Subclasses override Init (runs on the
// new thread before its loop) and Cleanup (after the loop has ended).
//
// Start runs the loop on a new thread and returns once the loop runs.
// RunOnCurrentThreadWithLoop runs it on the caller's thread (the UI thread) and
// returns when the loop has ended and Cleanup has run. Stop asks the loop to quit
// and joins the thread; the destructor stops a thread that still runs.
class FrameworkThread : public virtual SupportWeakCallback {
 public:
  explicit FrameworkThread(std::string name);
  ~FrameworkThread() override;

  bool Start();
  // |pump| replaces the default pump, e.g. the GLib main loop of the UI thread.
  void RunOnCurrentThreadWithLoop(std::unique_ptr<MessagePump> pump = nullptr);
  void Stop();

  bool IsRunning() const;
  // The loop, once it exists; nullptr before Start and after the thread ended.
  MessageLoop* message_loop() const;

 protected:
  virtual void Init() {}
  virtual void Cleanup() {}

 private:
  void ThreadMain(std::unique_ptr<MessagePump> pump, bool signal_start);

  std::string name_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable started_cv_;
  bool started_ = false;
  MessageLoop* loop_ = nullptr;
};

// A worker that registers itself under a number for its whole loop.
class NumberedThread : public FrameworkThread {
 public:
  NumberedThread(int number, std::string name)
      : FrameworkThread(std::move(name)), number_(number) {}
  ~NumberedThread() override { Stop(); }
  int number() const { return number_; }

 protected:
  void Init() override;
  void Cleanup() override;

 private:
  int number_;
};

}  // namespace nbase
