// The search tables' upkeep of a start (the index check after an unclean
// end), the hidden window and the reminders begin once the start windows
// have drawn their first pictures, not beside the windows' first reads and
// paints.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/remind/remind_manager.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

// Holds what waits for the first frames until the test draws them.
class FramesHeldBackend : public ui::HeadlessBackend {
 public:
  void RunAfterFirstFrames(std::function<void()> task) override {
    held_.push_back(std::move(task));
  }
  void DrawFirstFrames() {
    for (std::function<void()>& task : std::exchange(held_, {})) task();
  }
  bool holds_any() const { return !held_.empty(); }

 private:
  std::vector<std::function<void()>> held_;
};

class StartUpkeepTest : public BusinessCoreTest {
 protected:
  void SetUp() override {
    BusinessCoreTest::SetUp();
    PrepareStart();
    auto backend = std::make_unique<FramesHeldBackend>();
    frames_ = backend.get();
    ui::Backend::Install(std::move(backend));
  }
  void TearDown() override {
    EndSession(4, 600'000);
    ui::Backend::Install(nullptr);
    BusinessCoreTest::TearDown();
  }

  FramesHeldBackend* frames_ = nullptr;
};

TEST_F(StartUpkeepTest, TheSearchUpkeepWaitsForTheStartWindowsFirstFrames) {
  DataDB& db = Runtime::GetInstance().data_db();
  bool windows_shown = false;
  hooks_.on_start_windows = [&] { windows_shown = true; };
  DecisionManager::GetInstance().Start();
  RunRounds(4, 600'000);
  ASSERT_TRUE(windows_shown);
  ASSERT_TRUE(frames_->holds_any());
  EXPECT_TRUE(db.IsSearchUpkeepPending()) << "begun before the windows drew";

  frames_->DrawFirstFrames();
  RunRounds(4, 600'000);
  EXPECT_FALSE(db.IsSearchUpkeepPending());
  int64_t tables = 0;
  ASSERT_TRUE(db.ReadRow("SELECT count(*) FROM sqlite_master WHERE name LIKE 'search%'", {},
                         [&](const ndb::SQLiteStatement& row) { tables = row.GetInt64Field(0); },
                         {}));
  EXPECT_GT(tables, 0);
}

TEST_F(StartUpkeepTest, TheHiddenWindowAndTheRemindersWaitForTheStartWindowsFirstFrames) {
  DecisionManager::GetInstance().Start();
  RunRounds(4, 600'000);
  ASSERT_TRUE(Saw("start windows"));
  EXPECT_FALSE(Saw("background window")) << "made before the windows drew";
  EXPECT_FALSE(RemindManager::GetInstance().is_running()) << "started before the windows drew";

  frames_->DrawFirstFrames();
  RunRounds(2, 600'000);
  EXPECT_TRUE(Saw("background window"));
  EXPECT_TRUE(RemindManager::GetInstance().is_running());
}

TEST_F(StartUpkeepTest, ASessionEndedBeforeTheFirstFramesStartsNoReminders) {
  DecisionManager::GetInstance().Start();
  RunRounds(4, 600'000);
  ASSERT_TRUE(Saw("start windows"));
  DecisionManager::GetInstance().Logout({});
  RunRounds(4, 600'000);

  frames_->DrawFirstFrames();
  RunRounds(2, 600'000);
  EXPECT_FALSE(RemindManager::GetInstance().is_running()) << "reminders of a session that ended";
  EXPECT_FALSE(Saw("background window"));
}

}  // namespace
}  // namespace zettrapad::test
