#include "kit/base/message_loop.h"

#include <cxxabi.h>
#include <pthread.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>

#include "kit/base/log.h"
#include "kit/base/nested_wait.h"

namespace nbase {
namespace {
thread_local MessageLoop* t_current_loop = nullptr;

std::string CurrentThreadName() {
  char name[32] = {};
  pthread_getname_np(pthread_self(), name, sizeof(name));
  return name;
}

// The closure's type: a lambda's names the function that made it.
std::string TaskName(const StdClosure& task) {
  const char* mangled = task.target_type().name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return name;
}

void LogFailedTask(const StdClosure& task, std::string_view what) {
  ZLOG_ERR(u"任务异常结束: 线程 {0}, 任务 {1}: {2}")
      << CurrentThreadName() << TaskName(task) << what;
}

}  // namespace

bool RunTaskCatching(const StdClosure& task) {
  if (!task) return true;
  try {
    task();
    return true;
  } catch (abi::__forced_unwind&) {
    throw;  // a cancelled thread must unwind
  } catch (const std::exception& e) {
    LogFailedTask(task, e.what());
  } catch (...) {
    LogFailedTask(task, "unknown exception");
  }
  return false;
}

MessageLoop::MessageLoop(std::unique_ptr<MessagePump> pump)
    : pump_(pump ? std::move(pump) : std::make_unique<DefaultMessagePump>()) {}

MessageLoop::~MessageLoop() {
  if (t_current_loop == this) t_current_loop = nullptr;
  ForgetStoppedNestedWaits(this);
}

MessageLoop* MessageLoop::current() { return t_current_loop; }

void MessageLoop::PostTask(StdClosure task) {
  {
    std::lock_guard lock(mutex_);
    immediate_.push_back(std::move(task));
  }
  pump_->ScheduleWork();
}

void MessageLoop::PostDelayedTask(StdClosure task, TimeDelta delay) {
  if (delay.ToMicroseconds() <= 0) return PostTask(std::move(task));
  {
    std::lock_guard lock(mutex_);
    delayed_.push({NowMicros() + delay.ToMicroseconds(), next_sequence_++, std::move(task)});
  }
  pump_->ScheduleWork();
}

void MessageLoop::PostRepeatedTask(StdClosure task, TimeDelta period, int times) {
  if (times == 0) return;
  ScheduleRepeat(std::make_shared<StdClosure>(std::move(task)), period, times);
}

void MessageLoop::ScheduleRepeat(std::shared_ptr<StdClosure> task, TimeDelta period,
                                 int times_left) {
  // Each run posts the next one, so a slow task delays the rest instead of piling up.
  PostDelayedTask(
      [this, task, period, times_left] {
        RunTaskCatching(*task);
        int next = times_left < 0 ? -1 : times_left - 1;
        if (next != 0) ScheduleRepeat(task, period, next);
      },
      period);
}

int64_t MessageLoop::DoWork() {
  // Take what is due now in one batch: tasks posted meanwhile wait for the next
  // turn, so a task that posts itself cannot starve the pump.
  std::deque<StdClosure> batch;
  {
    std::lock_guard lock(mutex_);
    int64_t now = NowMicros();
    while (!delayed_.empty() && delayed_.top().due <= now) {
      // Due delayed tasks join the queue behind the tasks already posted.
      immediate_.push_back(std::move(const_cast<DelayedTask&>(delayed_.top()).task));
      delayed_.pop();
    }
    batch.swap(immediate_);
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    if (quit_requested()) {
      // Keep the rest for a later run; nothing posted is silently lost.
      std::lock_guard lock(mutex_);
      immediate_.insert(immediate_.begin(), std::make_move_iterator(batch.begin() + i),
                        std::make_move_iterator(batch.end()));
      break;
    }
    RunTaskCatching(batch[i]);
  }
  std::lock_guard lock(mutex_);
  if (!immediate_.empty()) return 0;
  return delayed_.empty() ? -1 : delayed_.top().due;
}

bool MessageLoop::quit_requested() const {
  std::lock_guard lock(mutex_);
  return quit_;
}

void MessageLoop::BindToCurrentThread() { t_current_loop = this; }

void MessageLoop::Run() {
  BindToCurrentThread();
  pump_->Run(this);
  // A quit asked before Run started still ends this run; the next run starts afresh.
  std::lock_guard lock(mutex_);
  quit_ = false;
}

void MessageLoop::Quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  pump_->Quit();
}

void MessageLoop::RunUntilIdle() {
  MessageLoop* previous = t_current_loop;
  t_current_loop = this;
  for (;;) {
    int64_t next = DoWork();
    if (next != 0 || quit_requested()) break;
  }
  t_current_loop = previous;
}

void DefaultMessagePump::Run(MessageLoop* loop) {
  for (;;) {
    if (loop->quit_requested()) break;
    int64_t next_due = loop->DoWork();
    std::unique_lock lock(mutex_);
    if (quit_ || loop->quit_requested()) break;
    if (work_scheduled_ || next_due == 0) {
      work_scheduled_ = false;
      continue;
    }
    if (next_due < 0 || GetClock().IsManual()) {
      wake_.wait(lock, [this] { return work_scheduled_ || quit_; });
    } else {
      int64_t wait_us = next_due - NowMicros();
      if (wait_us > 0) {
        wake_.wait_for(lock, std::chrono::microseconds(wait_us),
                       [this] { return work_scheduled_ || quit_; });
      }
    }
    if (quit_) break;
    work_scheduled_ = false;
  }
  std::lock_guard lock(mutex_);
  quit_ = false;
}

void DefaultMessagePump::Quit() {
  std::lock_guard lock(mutex_);
  quit_ = true;
  wake_.notify_all();
}

void DefaultMessagePump::ScheduleWork() {
  std::lock_guard lock(mutex_);
  work_scheduled_ = true;
  wake_.notify_all();
}

}  // namespace nbase
