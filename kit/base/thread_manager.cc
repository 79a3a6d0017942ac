/*
 * Keeps a process-wide table from thread number to message loops and posts tasks through it.
 * Registration writes to two places: the shared table, guarded by one mutex, and a list private to
 * the calling thread, whose last element answers the query for its number. A post looks the number
 * up and hands the task over under that mutex; if no thread holds the number, it releases the
 * mutex, asks the starter for a thread and tries once more. Posts to the current thread bypass the
 * table.
 */
#include "kit/base/thread_manager.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "kit/base/log.h"

namespace nbase {
namespace {

struct Entry {
  // One per registration, nullptr for one without a loop; the last receives
  // the tasks, which are dropped while it has no loop.
  std::vector<MessageLoop*> loops;
  // Only this thread may add further registrations under the number.
  std::thread::id owner;
  // Needs a non-empty list: Register fills a new entry before it releases the lock, and
  // UnregisterThread erases an entry whose list runs empty.
  MessageLoop* loop() const { return loops.back(); }
};

struct Registry {
  std::mutex mutex;
  std::map<int, Entry> by_number;
  // Registered loops, once per registration, woken when a manual clock moves.
  std::multiset<MessageLoop*> all_loops;
  ThreadManager::Starter starter;
};

Registry& GetRegistry() {
  static Registry* registry = new Registry;  // outlives every thread at exit
  return *registry;
}

// The calling thread's numbers, one per registration; the last is its number.
thread_local std::vector<int> t_thread_numbers;

}  // namespace

void WakeAllLoopsForClockChange() {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  // Holding the lock keeps each loop registered while it is woken; a loop registered twice is
  // woken twice.
  for (MessageLoop* loop : r.all_loops) loop->pump()->ScheduleWork();
}

namespace {

bool Register(int number, MessageLoop* loop) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.by_number.find(number);
  if (it == r.by_number.end()) {
    it = r.by_number.emplace(number, Entry{{}, std::this_thread::get_id()}).first;
  } else if (it->second.owner != std::this_thread::get_id()) {
    return false;
  }
  // With loops A then B registered under 0 by one thread, tasks go to B; ending the latter
  // registration sends them to A again.
  it->second.loops.push_back(loop);
  if (loop) r.all_loops.insert(loop);
  t_thread_numbers.push_back(number);
  return true;
}

}  // namespace

bool ThreadManager::RegisterThread(int number) {
  if (number < 0) return false;
  MessageLoop* loop = MessageLoop::current();
  if (!loop) return false;
  return Register(number, loop);
}

bool ThreadManager::RegisterThreadWithoutLoop(int number) {
  if (number < 0) return false;
  return Register(number, nullptr);
}

void ThreadManager::UnregisterThread() {
  if (t_thread_numbers.empty()) return;
  const int number = t_thread_numbers.back();
  t_thread_numbers.pop_back();
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.by_number.find(number);
  if (it == r.by_number.end()) return;
  std::vector<MessageLoop*>& loops = it->second.loops;
  // Erases one copy through its iterator; erasing by value would also drop the copies of outer
  // registrations of the same loop.
  if (loops.back()) r.all_loops.erase(r.all_loops.find(loops.back()));
  loops.pop_back();
  if (loops.empty()) r.by_number.erase(it);
}

int ThreadManager::QueryThreadId() {
  return t_thread_numbers.empty() ? -1 : t_thread_numbers.back();
}

void ThreadManager::SetStarter(Starter starter) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  r.starter = std::move(starter);
}

MessageLoop* ThreadManager::GetOrStartLoop(int number) {
  if (MessageLoop* loop = GetLoop(number)) return loop;
  Starter starter;
  {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    // A number held without a loop yields nullptr here, and the starter is not asked for a second
    // thread.
    if (r.by_number.count(number)) return nullptr;
    starter = r.starter;
  }
  return starter && starter(number) ? GetLoop(number) : nullptr;
}

MessageLoop* ThreadManager::GetLoop(int number) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.by_number.find(number);
  return it == r.by_number.end() ? nullptr : it->second.loop();
}

namespace {

// Posts under the registry lock, so a thread cannot unregister and destroy its
// loop between the lookup and the post.
enum class Posted { kPosted, kNoLoop, kNoThread };

template <typename PostFn>
Posted TryPostToNumber(int number, PostFn& post, ThreadManager::Starter* starter) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.by_number.find(number);
  if (it == r.by_number.end()) {
    if (starter) *starter = r.starter;
    return Posted::kNoThread;
  }
  // Distinct from kNoThread so that the caller does not start a thread for a number already held.
  if (!it->second.loop()) return Posted::kNoLoop;
  post(it->second.loop());
  return Posted::kPosted;
}

template <typename PostFn>
bool PostToNumber(int number, PostFn post) {
  ThreadManager::Starter starter;
  // A failed try leaves the task untouched, because post runs only once a loop was found, so the
  // second try can still move it.
  Posted posted = TryPostToNumber(number, post, &starter);
  // Outside the lock: the thread started registers under it.
  if (posted == Posted::kNoThread && starter && starter(number)) {
    posted = TryPostToNumber(number, post, nullptr);
  }
  if (posted == Posted::kPosted) return true;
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
  // Goes by the thread's loop alone, so an unregistered thread can post to itself too.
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
