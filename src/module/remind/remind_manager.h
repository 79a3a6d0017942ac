// The reminder manager: every ten seconds a tick on the UI thread snapshots the
// items that pop up on the desktop, the calculation threads pick the due ones,
// and their ids come back to the UI thread for the installed due handler. It
// keeps no memory of what it reported: an item is due again until the handler
// moves its next reminder time.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "kit/base/callback.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"

namespace zettrapad {

// What the decision layer does with due items; UI thread.
class RemindDueHandler {
 public:
  virtual ~RemindDueHandler() = default;
  virtual void HandleDueTodoItems(const std::vector<ItemIdInfoType>& items) = 0;
  virtual void HandleDueRemindItems(const std::vector<ItemIdInfoType>& items) = 0;
  virtual void HandleDueTimeAxisItems(const std::vector<ItemIdInfoType>& items) = 0;
};

// Not owned; nullptr uninstalls (due reports are then dropped with a log line).
void SetRemindDueHandler(RemindDueHandler* handler);

// Runs on the UI thread at every tick with the tick's wall seconds (the
// pop-ups' stored snoozes are checked there); nullptr uninstalls.
using RemindTickObserver = void (*)(int64_t now);
void SetRemindTickObserver(RemindTickObserver observer);

// Wall-clock seconds since 1970 that the due checks compare with; any thread.
using RemindWallSource = int64_t (*)();
// nullptr restores the system clock. Tests only.
void SetRemindWallSourceForTesting(RemindWallSource source);
// The wall seconds themselves: the due handler judges an item's time by them
// too, so that both agree on what is due.
int64_t RemindWallSeconds();

class RemindManager : public virtual nbase::SupportWeakCallback {
 public:
  static RemindManager& GetInstance();

  // Public so that tests can own one; the program uses GetInstance.
  RemindManager() = default;
  ~RemindManager() override = default;
  RemindManager(const RemindManager&) = delete;
  RemindManager& operator=(const RemindManager&) = delete;

  // UI thread. Start while running does nothing; a tick left over from before
  // a Stop ends its chain instead of running beside the new one.
  void Start();
  void Stop();
  bool is_running() const { return is_running_; }

  // One tick; the chain's own ticks carry their generation.
  void OnRemindTimer();

  // The ids of the items due at |now|: a time set and not later than |now|.
  template <class Item>
  static std::vector<ItemIdInfoType> DueItems(const std::vector<Item>& items, int64_t now) {
    std::vector<ItemIdInfoType> due;
    for (const Item& item : items) {
      if (item.next_remind_at != 0 && item.next_remind_at <= now) due.push_back(item.item);
    }
    return due;
  }

 private:
  void Tick(uint64_t generation);
  void OnDue(uint64_t generation, int kind, const std::vector<ItemIdInfoType>& items);

  bool is_running_ = false;
  uint64_t generation_ = 0;
};

}  // namespace zettrapad
