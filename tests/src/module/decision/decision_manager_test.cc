// The business layer's quit: it waits for the day-change manager's answer,
// then logs out and ends the UI loop.
#include "src/module/decision/decision_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "kit/base/message_loop.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "src/runtime/app_info.h"
#include "src/runtime/cross_day_manager.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

struct QuitCase {
  const char* name;
  bool started;            // Start ran before Quit
  bool guest_db_unusable;  // the guest database cannot be read to be set aside
};

class DecisionManagerQuitTest : public ::testing::TestWithParam<QuitCase> {
 protected:
  DecisionManagerQuitTest() : misc_(kGlobalMiscThreadNumber, "Global Misc Thread") {
    root_ = (fs::temp_directory_path() / ("zp_decision_" + std::to_string(getpid()))).string();
    SetAppInfo(MakeAppInfo(root_ + "/program/", root_ + "/"));
    fs::create_directories(GetAppInfo().data_folder);
    loop_.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    misc_.Start();
  }
  ~DecisionManagerQuitTest() override {
    misc_.Stop();
    nbase::ThreadManager::UnregisterThread();
    SetAppInfo(AppInfo{});
    fs::remove_all(root_);
  }

  std::string root_;
  nbase::MessageLoop loop_;
  nbase::NumberedThread misc_;
};

TEST_P(DecisionManagerQuitTest, StopsTheDayChangeManagerThenEndsTheLoop) {
  DecisionManager& decision = DecisionManager::GetInstance();
  CrossDayManager& cross_day = CrossDayManager::GetInstance();
  const QuitCase& c = GetParam();
  if (c.guest_db_unusable) {
    fs::create_directories(GetAppInfo().data_folder + std::string(32, '0') + ".db");
  }
  if (c.started) {
    decision.Start();
    const bool up = !c.guest_db_unusable;
    if (up) {
      // Start-up is a chain of tasks, some answered from worker threads: run it until the
      // session is up.
      std::function<void()> check = [&] {
        if (decision.IsSessionStarted()) return loop_.Quit();
        loop_.PostDelayedTask(check, nbase::TimeDelta::FromMilliseconds(10));
      };
      loop_.PostTask(check);
      loop_.Run();
    }
    EXPECT_EQ(decision.IsSessionStarted(), up);
    EXPECT_EQ(cross_day.GetState() != u"stop", up) << "the day-change manager was asked to run";
    EXPECT_EQ(Runtime::GetInstance().GetAccountId(), up ? std::u16string(32, u'0') : u"");
    // Let the manager's first check run, so it is running, not just asked to run, when the
    // quit comes (a stop while it is only asked to run is answered false and it runs on).
    std::promise<void> checked;
    nbase::PostTaskToThread(kGlobalMiscThreadNumber, [&] { checked.set_value(); });
    checked.get_future().wait();
  }
  loop_.PostTask([&] { decision.Quit(); });
  loop_.Run();  // returns once the business layer has asked the loop to quit

  EXPECT_EQ(cross_day.GetState(), u"stop");
  EXPECT_FALSE(decision.IsSessionStarted());
  EXPECT_TRUE(Runtime::GetInstance().IsGuest());
  EXPECT_TRUE(Runtime::GetInstance().GetAccountId().empty());
}

// Start runs its sequence once per process, so the case that runs it fully
// comes last: the singletons outlive a case.
INSTANTIATE_TEST_SUITE_P(Cases, DecisionManagerQuitTest,
                         ::testing::Values(QuitCase{"NeverStarted", false, false},
                                           QuitCase{"GuestDataNotSetAside", true, true},
                                           QuitCase{"Running", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zettrapad
