#include "kit/base/nested_wait.h"

#include <utility>
#include <vector>

#include "kit/base/message_loop.h"

namespace nbase {
namespace {

thread_local int t_depth = 0;
// The loop whose waits were stopped.
thread_local const MessageLoop* t_stopped_loop = nullptr;
thread_local std::vector<StdClosure>* t_after = nullptr;

}  // namespace

NestedWait::NestedWait() { ++t_depth; }

NestedWait::~NestedWait() {
  if (--t_depth > 0 || t_after == nullptr) return;
  std::vector<StdClosure> tasks = std::move(*t_after);
  delete t_after;
  t_after = nullptr;
  MessageLoop* loop = MessageLoop::current();
  for (StdClosure& task : tasks) {
    if (loop) loop->PostTask(std::move(task));
  }
}

bool NestedWait::stopped() const {
  const MessageLoop* loop = MessageLoop::current();
  return loop != nullptr && (loop == t_stopped_loop || loop->quit_requested());
}

void StopNestedWaits() { t_stopped_loop = MessageLoop::current(); }

void ForgetStoppedNestedWaits(const MessageLoop* loop) {
  if (t_stopped_loop == loop) t_stopped_loop = nullptr;
}

void PostTaskAfterNestedWaits(StdClosure task) {
  MessageLoop* loop = MessageLoop::current();
  if (t_depth == 0 && loop) return loop->PostTask(std::move(task));
  if (t_depth == 0) return task();
  if (t_after == nullptr) t_after = new std::vector<StdClosure>();
  t_after->push_back(std::move(task));
}

}  // namespace nbase
