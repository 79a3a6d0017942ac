#include "kit/base/thread_manager.h"

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "kit/base/log.h"

namespace nbase {
namespace {

struct Entry {
  MessageLoop* loop;
  std::thread::id owner;
  int count;
};

struct Registry {
  std::mutex mutex;
  std::map<int, Entry> by_number;
  std::set<MessageLoop*> all_loops;  // registered loops, woken when a manual clock moves
};

Registry& GetRegistry() {
  static Registry* registry = new Registry;  // outlives every thread at exit
  return *registry;
}

thread_local int t_thread_number = -1;

}  // namespace

void WakeAllLoopsForClockChange() {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  for (MessageLoop* loop : r.all_loops) loop->pump()->ScheduleWork();
}

bool ThreadManager::RegisterThread(int number) {
  if (number < 0) return false;
  MessageLoop* loop = MessageLoop::current();
  if (!loop) return false;
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.by_number.find(number);
  if (it != r.by_number.end()) {
    if (it->second.owner != std::this_thread::get_id()) return false;
    ++it->second.count;
    return true;
  }
  r.by_number[number] = {loop, std::this_thread::get_id(), 1};
  r.all_loops.insert(loop);
  t_thread_number = number;
  return true;
}

void ThreadManager::UnregisterThread() {
  if (t_thread_number < 0) return;
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.by_number.find(t_thread_number);
  if (it == r.by_number.end()) return;
  if (--it->second.count > 0) return;
  r.all_loops.erase(it->second.loop);
  r.by_number.erase(it);
  t_thread_number = -1;
}

int ThreadManager::QueryThreadId() { return t_thread_number; }

MessageLoop* ThreadManager::GetLoop(int number) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.by_number.find(number);
  return it == r.by_number.end() ? nullptr : it->second.loop;
}

namespace {

// Posts under the registry lock, so a thread cannot unregister and destroy its
// loop between the lookup and the post.
template <typename PostFn>
bool PostToNumber(int number, PostFn post) {
  {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.by_number.find(number);
    if (it != r.by_number.end()) {
      post(it->second.loop);
      return true;
    }
  }
  ZLOG_WAR(u"投递任务失败，线程{0}不存在") << number;
  return false;
}

}  // namespace

bool PostTaskToThread(int thread_number, StdClosure task) {
  return PostToNumber(thread_number, [&](MessageLoop* loop) { loop->PostTask(std::move(task)); });
}

bool PostDelayedTaskToThread(int thread_number, StdClosure task, TimeDelta delay) {
  return PostToNumber(thread_number,
                      [&](MessageLoop* loop) { loop->PostDelayedTask(std::move(task), delay); });
}

bool PostRepeatedTaskToThread(int thread_number, StdClosure task, TimeDelta period, int times) {
  return PostToNumber(thread_number, [&](MessageLoop* loop) {
    loop->PostRepeatedTask(std::move(task), period, times);
  });
}

bool PostTaskToCurrentThread(StdClosure task) {
  MessageLoop* loop = MessageLoop::current();
  if (!loop) return false;
  loop->PostTask(std::move(task));
  return true;
}

bool PostDelayedTaskToCurrentThread(StdClosure task, TimeDelta delay) {
  MessageLoop* loop = MessageLoop::current();
  if (!loop) return false;
  loop->PostDelayedTask(std::move(task), delay);
  return true;
}

}  // namespace nbase
