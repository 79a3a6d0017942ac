#include "src/module/remind/remind_manager.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "kit/base/log.h"
#include "kit/base/thread_manager.h"
#include "kit/db/row_change_listener.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

RemindDueHandler* g_handler = nullptr;
RemindTickObserver g_tick_observer = nullptr;
std::atomic<RemindWallSource> g_wall_source{nullptr};

// The tables whose rows carry next reminder times.
const char* const kItemTables[] = {"user_todo_items",     "team_todo_items",
                                   "user_remind_items",   "team_remind_items",
                                   "user_timeaxis_items", "team_timeaxis_items"};

int64_t WallMicros() {
  RemindWallSource source = g_wall_source.load();
  return source != nullptr ? source() * 1'000'000 : GetCurrentTimeMicros();
}

// The earlier of two times, 0 standing for none.
int64_t Earlier(int64_t a, int64_t b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

// The snapshot a check hands to a calculation thread, and the check it runs
// there.
using Check = std::function<std::vector<ItemIdInfoType>(int64_t now)>;

// Also lowers |next_at| to the earliest reminder after |now| among the items.
template <class Item>
Check SnapshotOf(bool (*collect)(std::vector<Item>*), int64_t now, int64_t* next_at) {
  std::vector<Item> items;
  collect(&items);
  for (const Item& item : items) {
    if (item.next_remind_at > now) *next_at = Earlier(*next_at, item.next_remind_at);
  }
  return [items = std::move(items)](int64_t at) { return RemindManager::DueItems(items, at); };
}

struct KindRow {
  const char* name;
  int thread;
  Check (*snapshot)(int64_t now, int64_t* next_at);
  void (RemindDueHandler::*handle)(const std::vector<ItemIdInfoType>&);
};

const KindRow kKinds[] = {
    {"todo", kRemindCalculate1ThreadNumber,
     [](int64_t now, int64_t* next_at) {
       return SnapshotOf(&CollectTodoItemsForReminder, now, next_at);
     },
     &RemindDueHandler::HandleDueTodoItems},
    {"remind", kRemindCalculate2ThreadNumber,
     [](int64_t now, int64_t* next_at) {
       return SnapshotOf(&CollectRemindItemsForReminder, now, next_at);
     },
     &RemindDueHandler::HandleDueRemindItems},
    {"timeaxis", kRemindCalculate3ThreadNumber,
     [](int64_t now, int64_t* next_at) {
       return SnapshotOf(&CollectTimeAxisItemsForReminder, now, next_at);
     },
     &RemindDueHandler::HandleDueTimeAxisItems},
};

const ndb::RowChangeJournal* SessionChanges() {
  return &Runtime::GetInstance().data_db().row_changes();
}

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

RemindManager::~RemindManager() {
  if (is_running_) Stop();
}

void RemindManager::Start() {
  if (is_running_) return;
  is_running_ = true;
  heard_ = SessionChanges();
  ndb::SetRowChangeListener(
      heard_, std::vector<std::string>(std::begin(kItemTables), std::end(kItemTables)),
      [this] { OnItemsChanged(); });
  // A check still queued from before a Stop belongs to an older generation
  // and ends there, so exactly one chain goes on.
  uint64_t generation = ++generation_;
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, generation] {
                            Tick(generation);
                            WatchClock(generation);
                          }));
}

void RemindManager::Stop() {
  is_running_ = false;
  if (heard_ != nullptr) ndb::SetRowChangeListener(heard_, {}, nullptr);
  heard_ = nullptr;
}

void RemindManager::OnRemindTimer() { Tick(generation_); }

void RemindManager::OnItemsChanged() {
  // One check for a burst of writes (a download of many items).
  if (change_posted_.exchange(true)) return;
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                            change_posted_ = false;
                            Tick(generation_);
                          }));
}

void RemindManager::Tick(uint64_t generation) {
  if (!is_running_ || generation != generation_) return;
  const int64_t now = RemindWallSeconds();
  int64_t next_at = g_tick_observer != nullptr ? g_tick_observer(now) : 0;
  for (const KindRow& row : kKinds) {
    const int kind = static_cast<int>(&row - kKinds);
    Check check = row.snapshot(now, &next_at);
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
  Arm(generation, next_at);
}

void RemindManager::Arm(uint64_t generation, int64_t next_at) {
  const uint64_t timer = ++armed_;
  const int64_t wall = WallMicros();
  armed_offset_ = wall - nbase::NowMicros();
  int64_t wait = kLongestWait.ToMicroseconds();
  // A timer that fires a little early finds nothing due and waits out the rest.
  if (next_at > 0) wait = std::clamp<int64_t>(next_at * 1'000'000 - wall, 0, wait);
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, generation, timer] {
                                   if (timer == armed_) Tick(generation);
                                 }),
                                 nbase::TimeDelta::FromMicroseconds(wait));
}

void RemindManager::WatchClock(uint64_t generation) {
  if (!is_running_ || generation != generation_) return;
  // The timer waits on the loop's clock: a wall clock set, or a machine that
  // slept (the loop's clock stood still), moves the due second against it.
  const int64_t offset = WallMicros() - nbase::NowMicros();
  if (std::abs(offset - armed_offset_) > kClockStepMicros) Tick(generation);
  nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                 ToWeakCallback([this, generation] { WatchClock(generation); }),
                                 kClockWatchPeriod);
}

void RemindManager::OnDue(uint64_t generation, int kind, const std::vector<ItemIdInfoType>& items) {
  // Reports of a stopped chain are stale; the next check reports what is still due.
  if (!is_running_ || generation != generation_) return;
  const KindRow& row = kKinds[kind];
  if (g_handler == nullptr) {
    ZLOG_ERR(u"提醒：未安装到期处理，丢弃{0}数据块{1}个") << row.name << items.size();
    return;
  }
  std::invoke(row.handle, g_handler, items);
}

}  // namespace zettrapad
