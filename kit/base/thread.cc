#include "kit/base/thread.h"

#include <pthread.h>

#include "kit/base/thread_manager.h"

namespace nbase {

FrameworkThread::FrameworkThread(std::string name) : name_(std::move(name)) {}

FrameworkThread::~FrameworkThread() { Stop(); }

bool FrameworkThread::Start() {
  std::unique_lock lock(mutex_);
  if (thread_.joinable()) return false;
  started_ = false;
  thread_ = std::thread(&FrameworkThread::ThreadMain, this, nullptr, true);
  started_cv_.wait(lock, [this] { return started_; });
  return true;
}

void FrameworkThread::RunOnCurrentThreadWithLoop(std::unique_ptr<MessagePump> pump) {
  ThreadMain(std::move(pump), false);
}

void FrameworkThread::ThreadMain(std::unique_ptr<MessagePump> pump, bool signal_start) {
  if (signal_start) pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
  MessageLoop loop(std::move(pump));
  {
    std::lock_guard lock(mutex_);
    loop_ = &loop;
  }
  // Current before Init, so Init can register the thread and post to it.
  loop.BindToCurrentThread();
  Init();
  if (signal_start) {
    std::lock_guard lock(mutex_);
    started_ = true;
    started_cv_.notify_all();
  }
  loop.Run();
  Cleanup();
  std::lock_guard lock(mutex_);
  loop_ = nullptr;
}

void FrameworkThread::Stop() {
  std::thread to_join;
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    if (loop_) loop_->Quit();
    to_join = std::move(thread_);
  }
  if (to_join.get_id() == std::this_thread::get_id()) {
    to_join.detach();  // a thread cannot join itself
    return;
  }
  to_join.join();
}

bool FrameworkThread::IsRunning() const {
  std::lock_guard lock(mutex_);
  return loop_ != nullptr;
}

MessageLoop* FrameworkThread::message_loop() const {
  std::lock_guard lock(mutex_);
  return loop_;
}

void NumberedThread::Init() { ThreadManager::RegisterThread(number_); }
void NumberedThread::Cleanup() { ThreadManager::UnregisterThread(); }

}  // namespace nbase
