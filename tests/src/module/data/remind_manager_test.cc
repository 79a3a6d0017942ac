// The reminder manager on a manual loop clock and a settable wall clock, with
// a due handler that reschedules the way the decision layer does.
#include "src/module/remind/remind_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/base/thread.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/remind_time.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

std::atomic<int64_t> g_wall{0};
int64_t Wall() { return g_wall.load(); }

// Rereads each item, shows it when its time has come, and moves that time to
// its next occurrence.
class ReschedulingHandler : public RemindDueHandler {
 public:
  explicit ReschedulingHandler(std::vector<std::string>* shown) : shown_(shown) {}
  void HandleDueTodoItems(const std::vector<ItemIdInfoType>&) override {}
  void HandleDueTimeAxisItems(const std::vector<ItemIdInfoType>&) override {}
  void HandleDueRemindItems(const std::vector<ItemIdInfoType>& items) override {
    const int64_t now = Wall();
    for (const ItemIdInfoType& id : items) {
      RemindItemData::ItemCommonData item;
      if (!GetRemindItemData(id, &item)) continue;
      // Given already (no time left), or moved on.
      if (item.next_remind_at == 0 || item.next_remind_at > now) continue;
      shown_->push_back(Text(id.local_item_id) + "@" + std::to_string(now - base));
      int64_t from = now - item.next_remind_at > 120 ? now : item.next_remind_at;
      int64_t next = IsSettingOn(item.remind_desktop_popup)
                         ? CalcNextRemindTime(item.remind_pattern, from, item.remind_year,
                                              item.remind_month, item.remind_day, item.remind_hour,
                                              item.remind_minute, item.remind_days_of_month,
                                              item.remind_days_of_week, item.remind_hour_from,
                                              item.remind_hour_to, item.remind_minute_from,
                                              item.remind_minute_to, item.remind_interval)
                         : 0;
      ndb::test::Exec(Runtime::GetInstance().data_db().db().handle(),
                      "UPDATE user_remind_items SET next_remind_at=" + std::to_string(next) +
                          " WHERE local_item_id='" + Text(id.local_item_id) + "'");
    }
  }
  int64_t base = 0;

 private:
  std::vector<std::string>* shown_;
};

class RemindManagerTest : public DataTest {
 protected:
  void SetUp() override {
    nbase::SetClockForTesting(&clock_);
    DataTest::SetUp();
    for (int number : {kRemindCalculate1ThreadNumber, kRemindCalculate2ThreadNumber,
                       kRemindCalculate3ThreadNumber}) {
      workers_.push_back(std::make_unique<nbase::NumberedThread>(number, "remind calc"));
      ASSERT_TRUE(workers_.back()->Start());
    }
    base_ = MakeSecondsFromLocalTime(2025, 6, 2, 8, 0, 0);
    handler_.base = base_;
    g_wall = base_;
    SetRemindWallSourceForTesting(&Wall);
    SetRemindDueHandler(&handler_);
  }
  void TearDown() override {
    manager_.reset();
    workers_.clear();
    SetRemindDueHandler(nullptr);
    SetRemindWallSourceForTesting(nullptr);
    DataTest::TearDown();
    nbase::SetClockForTesting(nullptr);
  }

  // A "once" item at base + |offset| seconds.
  void StoreOnce(const std::u16string& id, int64_t offset) {
    int64_t at = base_ + offset;
    UserRemindItemRecord item;
    item.local_item_id = id;
    item.local_note_id = u"n";
    item.user_id = kAccount;
    item.remind_desktop_popup = u"on";
    item.remind_pattern = u"once";
    SplitSecondsToDateTime(at, &year_, &month_, &day_, &hour_, &minute_, &second_);
    item.remind_year = year_, item.remind_month = month_, item.remind_day = day_;
    item.remind_hour = hour_, item.remind_minute = minute_;
    item.next_remind_at = at;
    ASSERT_TRUE(Db().InsertUserRemindItem(item));
  }
  void MoveItem(const std::u16string& id, int64_t offset) {
    Exec("UPDATE user_remind_items SET next_remind_at=" + std::to_string(base_ + offset) +
         " WHERE local_item_id='" + Text(id) + "'");
  }

  // Waits until every calculation thread ran what was posted to it, then runs
  // what they sent back to the UI thread.
  void Settle() {
    // A count of spins is no wait on a loaded machine: each thread answers when it gets there.
    std::vector<std::future<void>> answers;
    for (auto& worker : workers_) {
      auto reached = std::make_shared<std::promise<void>>();
      answers.push_back(reached->get_future());
      nbase::PostTaskToThread(worker->number(), [reached] { reached->set_value(); });
    }
    for (auto& answer : answers) {
      ASSERT_EQ(answer.wait_for(std::chrono::seconds(120)), std::future_status::ready);
    }
    RunUi();
  }
  // Holds the remind calculation thread until the returned gate opens, so
  // that a report stays on its way.
  std::shared_ptr<std::atomic<bool>> HoldRemindThread() {
    auto open = std::make_shared<std::atomic<bool>>(false);
    nbase::PostTaskToThread(kRemindCalculate2ThreadNumber, [open] {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
      while (!open->load() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    });
    return open;
  }
  // Ten seconds pass at once and what came due runs; its checks are queued
  // on their threads.
  void TickOnly(int64_t wall) {
    g_wall += wall;
    clock_.Advance(nbase::TimeDelta::FromSeconds(10));
    RunUi();
  }
  // Moves the loop clock by |seconds| and the wall clock by |wall|, running
  // the ticks that come due.
  void Pass(int64_t seconds, int64_t wall) {
    g_wall += wall;
    clock_.Advance(nbase::TimeDelta::FromSeconds(seconds));
    RunUi();
    Settle();
  }
  // Second by second.
  void PassTime(int64_t seconds) {
    for (int64_t s = 0; s < seconds; ++s) Pass(1, 1);
  }

  nbase::ManualClock clock_{1'000'000};
  std::vector<std::unique_ptr<nbase::NumberedThread>> workers_;
  std::unique_ptr<RemindManager> manager_ = std::make_unique<RemindManager>();
  std::vector<std::string> shown_;
  ReschedulingHandler handler_{&shown_};
  int64_t base_ = 0;
  int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, minute_ = 0, second_ = 0;
};

TEST_F(RemindManagerTest, DueItemsAreThoseAtOrBeforeNow) {
  std::vector<RemindItemData::ItemCommonData> items(3);
  items[0].item.local_item_id = u"now", items[0].next_remind_at = 50;
  items[1].item.local_item_id = u"later", items[1].next_remind_at = 51;
  items[2].item.local_item_id = u"never", items[2].next_remind_at = 0;
  std::vector<ItemIdInfoType> due = RemindManager::DueItems(items, 50);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(Text(due[0].local_item_id), "now");
}

// The check comes at the item's second, whatever second the manager started
// at, and for an item stored while it runs.
TEST_F(RemindManagerTest, AnItemIsReportedOnceAtItsSecond) {
  for (int64_t started : {0, 3, 7, 9, 59}) {
    SCOPED_TRACE(started);
    Exec("DELETE FROM user_remind_items");
    shown_.clear();
    g_wall = base_ + started;
    handler_.base = base_;
    StoreOnce(u"a", 60 + 45);
    manager_ = std::make_unique<RemindManager>();
    manager_->Start();
    RunUi();
    Settle();
    PassTime(60 + 120 - started);
    // Stored while it runs: due in 5 s, and due now.
    StoreOnce(u"b", 60 + 120 + 5);
    StoreOnce(u"c", 60 + 120);
    RunUi();
    Settle();
    PassTime(30);
    EXPECT_EQ(shown_, (std::vector<std::string>{"a@105", "c@180", "b@185"}));
    manager_->Stop();
  }
}

TEST_F(RemindManagerTest, WallJumpsKeepOneChainAndOneReport) {
  StoreOnce(u"a", 3600 + 45);
  manager_->Start();
  RunUi();
  Settle();
  Pass(10, 3600);  // the wall clock jumps an hour ahead: due before the next tick
  EXPECT_TRUE(shown_.empty());
  PassTime(60);
  EXPECT_EQ(shown_, (std::vector<std::string>{"a@3645"}));

  shown_.clear();
  StoreOnce(u"b", 3690);
  Pass(10, -3600);  // and back: b is an hour away again, and still comes
  PassTime(3640);
  EXPECT_EQ(shown_, (std::vector<std::string>{"b@3690"}));
}

TEST_F(RemindManagerTest, ASuspendReportsOnceOnWaking) {
  StoreOnce(u"a", 600);
  manager_->Start();
  RunUi();
  Settle();
  Pass(1, 3 * 3600);  // asleep three hours: the loop clock saw a second
  EXPECT_EQ(shown_, (std::vector<std::string>{"a@10800"})) << "reported on waking";
  PassTime(60);
  EXPECT_EQ(shown_.size(), 1u) << "and not again";
  EXPECT_EQ(Raw("SELECT next_remind_at FROM user_remind_items")[0], "0");
}

TEST_F(RemindManagerTest, EditedItemsAreReportedOnceAtTheirNewTime) {
  StoreOnce(u"a", 45);
  StoreOnce(u"b", 45);
  manager_->Start();
  RunUi();
  Settle();
  PassTime(40);
  MoveItem(u"a", 200);  // moved later before it was due
  Exec("UPDATE user_remind_items SET body='new' WHERE local_item_id='b'");
  // c's report is under way when it is moved later.
  StoreOnce(u"c", 50);
  auto gate = HoldRemindThread();
  TickOnly(10);
  MoveItem(u"c", 300);
  *gate = true;
  Settle();
  EXPECT_EQ(shown_, (std::vector<std::string>{"b@50"}));
  PassTime(300);
  EXPECT_EQ(shown_, (std::vector<std::string>{"b@50", "a@200", "c@300"}));
}

TEST_F(RemindManagerTest, StopDropsReportsAndStartsKeepOneChain) {
  StoreOnce(u"a", 5);
  manager_->Start();
  manager_->Start();
  RunUi();
  Settle();
  EXPECT_TRUE(shown_.empty());
  auto gate = HoldRemindThread();
  TickOnly(10);
  manager_->Stop();  // the report is on its way
  *gate = true;
  Settle();
  EXPECT_TRUE(shown_.empty());
  PassTime(30);
  EXPECT_TRUE(shown_.empty()) << "a stopped manager reads nothing";

  // Start, Stop and Start before the first tick ran: one chain.
  manager_->Start();
  manager_->Stop();
  manager_->Start();
  int reports = 0;
  struct Counting : RemindDueHandler {
    int* n;
    explicit Counting(int* count) : n(count) {}
    void HandleDueTodoItems(const std::vector<ItemIdInfoType>&) override {}
    void HandleDueTimeAxisItems(const std::vector<ItemIdInfoType>&) override {}
    void HandleDueRemindItems(const std::vector<ItemIdInfoType>&) override { ++*n; }
  } counting(&reports);
  SetRemindDueHandler(&counting);  // never reschedules: reported at each longest wait
  RunUi();
  Settle();
  EXPECT_EQ(reports, 1);
  const int64_t wait = RemindManager::kLongestWait.ToMicroseconds() / 1'000'000;
  Pass(wait - 1, wait - 1);
  EXPECT_EQ(reports, 1);
  Pass(1, 1);
  EXPECT_EQ(reports, 2);
  Pass(wait, wait);
  EXPECT_EQ(reports, 3);
  SetRemindDueHandler(&handler_);
}

TEST_F(RemindManagerTest, AnUninstalledHandlerDropsTheReportWithALogLine) {
  SetRemindDueHandler(nullptr);
  StoreOnce(u"a", 0);
  manager_->Start();
  RunUi();
  Settle();
  bool logged = false;
  for (const std::string& line : log_) logged = logged || line.find("到期") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(Raw("SELECT next_remind_at FROM user_remind_items")[0], std::to_string(base_));
}

// The start of the reminders takes the session's journal of changes while
// another thread holds the connection (the search tables' upkeep behind the
// first pictures), without using the connection beside it.
TEST_F(RemindManagerTest, StartsWhileAnotherThreadHoldsTheConnection) {
  std::promise<void> held;
  std::thread holder([&] {
    std::lock_guard<std::recursive_mutex> hold(Db().lock());
    held.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  });
  held.get_future().wait();
  manager_->Start();
  holder.join();
  EXPECT_TRUE(manager_->is_running());
}

}  // namespace
}  // namespace zettrapad::test
