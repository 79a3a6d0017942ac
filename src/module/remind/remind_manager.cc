#include "src/module/remind/remind_manager.h"

#include <functional>

#include "kit/base/log.h"
#include "kit/base/thread_manager.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

constexpr nbase::TimeDelta kTickPeriod = nbase::TimeDelta::FromSeconds(10);

RemindDueHandler* g_handler = nullptr;
RemindTickObserver g_tick_observer = nullptr;
std::atomic<RemindWallSource> g_wall_source{nullptr};

// The snapshot a tick hands to a calculation thread, and the check it runs
// there.
using Check = std::function<std::vector<ItemIdInfoType>(int64_t now)>;

template <class Item>
Check SnapshotOf(bool (*collect)(std::vector<Item>*)) {
  std::vector<Item> items;
  collect(&items);
  return [items = std::move(items)](int64_t now) { return RemindManager::DueItems(items, now); };
}

struct KindRow {
  const char* name;
  int thread;
  Check (*snapshot)();
  void (RemindDueHandler::*handle)(const std::vector<ItemIdInfoType>&);
};

const KindRow kKinds[] = {
    {"todo", kRemindCalculate1ThreadNumber, [] { return SnapshotOf(&CollectTodoItemsForReminder); },
     &RemindDueHandler::HandleDueTodoItems},
    {"remind", kRemindCalculate2ThreadNumber,
     [] { return SnapshotOf(&CollectRemindItemsForReminder); },
     &RemindDueHandler::HandleDueRemindItems},
    {"timeaxis", kRemindCalculate3ThreadNumber,
     [] { return SnapshotOf(&CollectTimeAxisItemsForReminder); },
     &RemindDueHandler::HandleDueTimeAxisItems},
};

}  // namespace

void SetRemindDueHandler(RemindDueHandler* handler) { g_handler = handler; }

void SetRemindTickObserver(RemindTickObserver observer) { g_tick_observer = observer; }

void SetRemindWallSourceForTesting(RemindWallSource source) { g_wall_source.store(source); }

int64_t RemindWallSeconds() {
  RemindWallSource source = g_wall_source.load();
  return source != nullptr ? source() : GetCurrentSeconds();
}

RemindManager& RemindManager::GetInstance() {
  static RemindManager manager;
  return manager;
}

void RemindManager::Start() {
  if (is_running_) return;
  is_running_ = true;
  // A tick still queued from before a Stop belongs to an older generation
  // and ends there, so exactly one chain goes on.
  uint64_t generation = ++generation_;
  nbase::PostTaskToThread(kUiThreadNumber,
                          ToWeakCallback([this, generation] { Tick(generation); }));
}

void RemindManager::Stop() { is_running_ = false; }

void RemindManager::OnRemindTimer() { Tick(generation_); }

void RemindManager::Tick(uint64_t generation) {
  if (!is_running_ || generation != generation_) return;
  if (g_tick_observer != nullptr) g_tick_observer(RemindWallSeconds());
  for (const KindRow& row : kKinds) {
    const int kind = static_cast<int>(&row - kKinds);
    Check check = row.snapshot();
    nbase::PostTaskToThread(
        row.thread, ToWeakCallback([this, generation, kind, check = std::move(check)] {
          std::vector<ItemIdInfoType> due = check(RemindWallSeconds());
          if (due.empty()) return;
          nbase::PostTaskToThread(kUiThreadNumber,
                                  ToWeakCallback([this, generation, kind, due = std::move(due)] {
                                    OnDue(generation, kind, due);
                                  }));
        }));
  }
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, ToWeakCallback([this, generation] { Tick(generation); }), kTickPeriod);
}

void RemindManager::OnDue(uint64_t generation, int kind, const std::vector<ItemIdInfoType>& items) {
  // Reports of a stopped chain are stale; the next tick reports what is still due.
  if (!is_running_ || generation != generation_) return;
  const KindRow& row = kKinds[kind];
  if (g_handler == nullptr) {
    ZLOG_ERR(u"提醒：未安装到期处理，丢弃{0}数据块{1}个") << row.name << items.size();
    return;
  }
  std::invoke(row.handle, g_handler, items);
}

}  // namespace zettrapad
