/*
 * Drives CrossDayManager through its four states and checks when it reports a new date. Start()
 * and Stop() only file a request; the check that runs on the loop carries it out, answers the
 * caller and compares dates. The fixture plays that thread itself, so nothing moves until a test
 * runs the loop or calls the check. Two manual clocks keep the timing of the checks apart from the
 * date they see.
 */
#include "src/runtime/cross_day_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/runtime/thread_numbers.h"
#include "tests/src/runtime/loop_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr auto kPeriod = nbase::TimeDelta::FromMilliseconds(CrossDayManager::kCheckPeriodMillis);

// Thread 2 is the test's thread; the loop clock drives the 50 ms re-posting and
// a second manual clock stands for the wall clock, so it can also go back.
class CrossDayManagerTest : public ::testing::Test {
 protected:
  // The wall clock starts one second before midnight, so twenty periods of 50 ms reach the next
  // day.
  CrossDayManagerTest()
      : zone_(kZoneShanghai),
        wall_(T(2026, 12, 17, 23, 59, 59) * kMicrosPerSecond),
        loop_(kGlobalMiscThreadNumber, &loop_clock_) {
    manager_.SetWallClockForTesting(&wall_);
    manager_.AddListener([this] { ++day_changes_; });
  }

  CrossDayManager::Callback Record() {
    return [this](bool result) { answers_.push_back(result); };
  }
  // One period of both clocks and whatever became due.
  void Tick(nbase::TimeDelta wall_step = kPeriod) {
    // The wall clock moves first, so a check that becomes due in this step already sees the new
    // time.
    wall_.Advance(wall_step);
    loop_clock_.Advance(kPeriod);
    loop_.RunUntilIdle();
  }
  // Each state is reached by going through the ones before it, stopping at the one asked for; what
  // is left at the end is "need_stop". The null callbacks keep answers_ empty for the call under
  // test.
  void BringTo(const std::u16string& state) {
    if (state == u"stop") return;
    manager_.Start(nullptr);
    if (state == u"need_run") return;
    loop_.RunUntilIdle();
    if (state == u"running") return;
    manager_.Stop(nullptr);
  }

  // Order matters: loop_ is given the address of loop_clock_, and manager_ comes after both, so it
  // is destroyed before the loop and the clocks it uses.
  ScopedTimeZone zone_;
  nbase::ManualClock loop_clock_;
  nbase::ManualClock wall_;
  ScopedTestLoop loop_;
  CrossDayManager manager_;
  std::vector<bool> answers_;
  int day_changes_ = 0;
};

enum class Op { kStart, kStop, kCheck };

struct TransitionCase {
  const char16_t* from;
  Op op;
  const char16_t* right_after;  // state when the call returns
  std::vector<bool> answers;    // what the caller hears once thread 2 ran
  const char16_t* settled;      // state after one more period
};

class CrossDayTransitionTest : public CrossDayManagerTest,
                               public ::testing::WithParamInterface<TransitionCase> {};

// Start is accepted only in "stop" and Stop only in "running"; elsewhere the answer is false and
// the state goes on as it would have. An accepted Stop, for example, shows "need_stop" at once,
// and the next check a period later turns it into "stop" and answers true.
TEST_P(CrossDayTransitionTest, FollowsTheStateTable) {
  const TransitionCase& c = GetParam();
  BringTo(c.from);
  ASSERT_EQ(manager_.GetState(), c.from);
  switch (c.op) {
    case Op::kStart:
      manager_.Start(Record());
      break;
    case Op::kStop:
      manager_.Stop(Record());
      break;
    case Op::kCheck:
      manager_.CheckDayChange();
      break;
  }
  EXPECT_EQ(manager_.GetState(), c.right_after);
  loop_.RunUntilIdle();
  Tick();
  EXPECT_EQ(answers_, c.answers);
  EXPECT_EQ(manager_.GetState(), c.settled);
}

INSTANTIATE_TEST_SUITE_P(
    AllStates, CrossDayTransitionTest,
    ::testing::Values(TransitionCase{u"stop", Op::kStart, u"need_run", {true}, u"running"},
                      TransitionCase{u"stop", Op::kStop, u"stop", {false}, u"stop"},
                      TransitionCase{u"stop", Op::kCheck, u"stop", {}, u"stop"},
                      TransitionCase{u"need_run", Op::kStart, u"need_run", {false}, u"running"},
                      TransitionCase{u"need_run", Op::kStop, u"need_run", {false}, u"running"},
                      TransitionCase{u"need_run", Op::kCheck, u"running", {}, u"running"},
                      TransitionCase{u"running", Op::kStart, u"running", {false}, u"running"},
                      TransitionCase{u"running", Op::kStop, u"need_stop", {true}, u"stop"},
                      TransitionCase{u"running", Op::kCheck, u"running", {}, u"running"},
                      TransitionCase{u"need_stop", Op::kStart, u"need_stop", {false}, u"stop"},
                      TransitionCase{u"need_stop", Op::kStop, u"need_stop", {false}, u"stop"},
                      TransitionCase{u"need_stop", Op::kCheck, u"stop", {}, u"stop"}));

// The refusal comes first although Stop was called second: Start is not answered true until its
// first check has run.
TEST_F(CrossDayManagerTest, StopAfterStartIsRefusedThenALaterStopSucceeds) {
  manager_.Start(Record());
  manager_.Stop(Record());
  loop_.RunUntilIdle();
  EXPECT_EQ(answers_, (std::vector<bool>{false, true}));
  manager_.Stop(Record());
  Tick();
  EXPECT_EQ(answers_, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(manager_.GetState(), u"stop");
  Tick();  // a stopped manager has no task left
  EXPECT_EQ(answers_.size(), 3u);
}

TEST_F(CrossDayManagerTest, MidnightCallsEveryListenerOnceAndTheFirstCheckOnlyRecords) {
  int second_listener = 0;
  manager_.AddListener([&] { ++second_listener; });
  manager_.Start(nullptr);
  loop_.RunUntilIdle();  // first check: no earlier time to compare with
  EXPECT_EQ(day_changes_, 0);
  // Nineteen steps of 50 ms make 950 ms, still short of midnight; the twentieth completes the
  // second.
  for (int i = 0; i < 19; ++i) Tick();  // 23:59:59.95, still the 17th
  EXPECT_EQ(day_changes_, 0);
  Tick();  // 00:00:00
  EXPECT_EQ(day_changes_, 1);
  EXPECT_EQ(second_listener, 1);
  Tick();
  Tick();
  EXPECT_EQ(day_changes_, 1);
}

TEST_F(CrossDayManagerTest, ClockSetBackADayCountsAsAChange) {
  manager_.Start(nullptr);
  loop_.RunUntilIdle();
  // The wall clock goes back to 23:59:59 of the 16th while the loop clock goes forward as usual. A
  // different date counts, not only a later one, and the next tick on that same date reports
  // nothing.
  Tick(nbase::TimeDelta::FromSeconds(-24 * 3600));
  EXPECT_EQ(day_changes_, 1);
  Tick();
  EXPECT_EQ(day_changes_, 1);
}

// The time of the last check outlives Stop(). The first check after the restart therefore has the
// 17th to compare with and reports the 18th, unlike the very first check, which only records.
TEST_F(CrossDayManagerTest, DateChangedWhileStoppedIsReportedAfterRestart) {
  manager_.Start(nullptr);
  loop_.RunUntilIdle();  // records 23:59:59 of the 17th
  manager_.Stop(Record());
  Tick();
  ASSERT_EQ(manager_.GetState(), u"stop");
  Tick(nbase::TimeDelta::FromSeconds(120));  // midnight passes while stopped
  EXPECT_EQ(day_changes_, 0);

  manager_.Start(Record());
  loop_.RunUntilIdle();
  EXPECT_EQ(answers_, (std::vector<bool>{true, true}));
  EXPECT_EQ(day_changes_, 1);
}

TEST_F(CrossDayManagerTest, ListenerKeysAreNewUuids) {
  const std::u16string a = manager_.AddListener([] {});
  const std::u16string b = manager_.AddListener([] {});
  // A uuid in text form has 32 hex digits and four hyphens.
  EXPECT_EQ(a.size(), 36u);
  EXPECT_NE(a, b);
}

// The check queued by Start() is still in the loop when the manager is destroyed. It must neither
// touch the dead object nor call the callback.
TEST(CrossDayManagerLifetimeTest, QueuedCheckIsDroppedWithTheManager) {
  nbase::ManualClock clock;
  ScopedTestLoop loop(kGlobalMiscThreadNumber, &clock);
  bool started = false;
  {
    CrossDayManager manager;
    manager.Start([&](bool) { started = true; });
  }
  loop.RunUntilIdle();
  EXPECT_FALSE(started);
}

}  // namespace
}  // namespace zettrapad
