// The business layer's quit: it waits for the day-change manager's answer,
// then logs out and ends the UI loop.
#include "src/module/decision/decision_manager.h"

#include <gtest/gtest.h>

#include "kit/base/message_loop.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "src/app/runtime/cross_day_manager.h"
#include "src/app/runtime/runtime.h"
#include "src/app/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

struct QuitCase {
  const char* name;
  bool started;  // Start ran before Quit
};

class DecisionManagerQuitTest : public ::testing::TestWithParam<QuitCase> {
 protected:
  DecisionManagerQuitTest() : misc_(kGlobalMiscThreadNumber, "Global Misc Thread") {
    loop_.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    misc_.Start();
  }
  ~DecisionManagerQuitTest() override {
    misc_.Stop();
    nbase::ThreadManager::UnregisterThread();
  }

  nbase::MessageLoop loop_;
  nbase::NumberedThread misc_;
};

TEST_P(DecisionManagerQuitTest, StopsTheDayChangeManagerThenEndsTheLoop) {
  DecisionManager& decision = DecisionManager::GetInstance();
  CrossDayManager& cross_day = CrossDayManager::GetInstance();
  if (GetParam().started) {
    decision.Start();
    EXPECT_TRUE(decision.IsSessionStarted());
    EXPECT_EQ(Runtime::GetInstance().GetAccountId(), std::u16string(32, u'0'));
  }
  loop_.PostTask([&] { decision.Quit(); });
  loop_.Run();  // returns once the business layer has asked the loop to quit

  EXPECT_EQ(cross_day.GetState(), u"stop");
  EXPECT_FALSE(decision.IsSessionStarted());
  EXPECT_TRUE(Runtime::GetInstance().IsGuest());
  EXPECT_TRUE(Runtime::GetInstance().GetAccountId().empty());
}

// The case without Start comes first: the singletons outlive a case.
INSTANTIATE_TEST_SUITE_P(Cases, DecisionManagerQuitTest,
                         ::testing::Values(QuitCase{"NeverStarted", false},
                                           QuitCase{"Running", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zettrapad
