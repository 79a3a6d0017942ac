// The reminder manager: a check on the UI thread snapshots the items that pop
// up on the desktop, the calculation threads pick the due ones, and their ids
// come back to the UI thread for the installed due handler. Checks come at
// the next due second: a timer to the earliest reminder ahead (items and
// stored snoozes), armed again when an item table changes, when the wall
// clock moves against the loop's (set, or the machine slept) and when a check
// is asked for (a resume). It keeps no memory of what it reported: an item is
// due again until the handler moves its next reminder time.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "kit/base/callback.h"
#include "kit/base/time.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"

namespace ndb {
class RowChangeJournal;
}  // namespace ndb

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

// Runs on the UI thread at every check with the check's wall seconds (the
// pop-ups' stored snoozes are checked there) and answers the earliest time
// ahead it waits for, 0 for none; nullptr uninstalls.
using RemindTickObserver = int64_t (*)(int64_t now);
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
  // The longest wait between checks: for a change no table reports (another
  // connection's write).
  static constexpr nbase::TimeDelta kLongestWait = nbase::TimeDelta::FromSeconds(60);
  // How often the wall clock is compared with the loop's, and by how much
  // they may part before the timer is armed again.
  static constexpr nbase::TimeDelta kClockWatchPeriod = nbase::TimeDelta::FromSeconds(1);
  static constexpr int64_t kClockStepMicros = 500'000;

  static RemindManager& GetInstance();

  // Public so that tests can own one; the program uses GetInstance.
  RemindManager() = default;
  ~RemindManager() override;
  RemindManager(const RemindManager&) = delete;
  RemindManager& operator=(const RemindManager&) = delete;

  // UI thread. Start while running does nothing; a check left over from
  // before a Stop ends there instead of running beside the new chain. Start
  // listens to the session database's item tables, Stop no longer.
  void Start();
  void Stop();
  bool is_running() const { return is_running_; }

  // One check now, and the timer armed again from it (after a resume).
  void OnRemindTimer();
  // Any thread: an item changed; one check follows on the UI thread.
  void OnItemsChanged();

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
  void Arm(uint64_t generation, int64_t next_at);
  void WatchClock(uint64_t generation);
  void OnDue(uint64_t generation, int kind, const std::vector<ItemIdInfoType>& items);

  bool is_running_ = false;
  uint64_t generation_ = 0;
  uint64_t armed_ = 0;        // the timer in force; older ones end when they fire
  int64_t armed_offset_ = 0;  // wall minus loop clock when it was armed, microseconds
  std::atomic<bool> change_posted_{false};
  const ndb::RowChangeJournal* heard_ = nullptr;  // the journal listened to while running
};

}  // namespace zettrapad
