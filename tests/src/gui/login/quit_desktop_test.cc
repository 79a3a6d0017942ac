// The quit of a program signed in against the stand-in, through the signal a
// session's end sends: with nothing in flight it says it waits for nothing and
// tells the service (the loop's own pause is held by the sync loop's tests).
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kQuitEnd[] = "LV_APP 退出程序";

class QuitDesktopTest : public SignInDesktopTest {
 protected:
  // Nothing of the account waits to go up, and the downloads the sign-in
  // started are answered: the sign-in's round and the catch-up each accepted
  // push connection starts, which a busy machine may accept after the first
  // uploads. Each round ends with the teams' time-axis items.
  bool NothingInFlight() {
    if (AccountRows(a_, "SELECT count(*) FROM operations_v1") != std::vector<std::string>{"0"}) {
      return false;
    }
    const int catch_ups = CountOccurrences(a_.Log(), "推送连接已接受");
    return catch_ups > 0 && CountOccurrences(Control("/_standin/requests", "{}"),
                                             "\"/api/v1/team/timeline_chunks?") >= 1 + catch_ups;
  }
};

TEST_F(QuitDesktopTest, ASignedInQuitWithNothingInFlightEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  // The starter notes a new account gets went up.
  ASSERT_TRUE(WaitFor([&] { return NothingInFlight(); })) << a_.Log();
  const size_t said = a_.Log().size();
  // How long the quit takes is a goal for a benchmark, not a bound here: what
  // a loaded machine cannot change is that it waits for nothing.
  ASSERT_EQ(kill(a_.pid, SIGTERM), 0);
  ASSERT_TRUE(WaitFor([&] { return a_.Log().find(kQuitEnd, said) != std::string::npos; }))
      << a_.Log();
  Stop(&a_);
  const std::string log = a_.Log().substr(said);
  EXPECT_EQ(log.find("等待进行中的同步请求"), std::string::npos) << log;
  EXPECT_NE(log.find("账号退出：" + std::string(kAccount)), std::string::npos)
      << "the service hears of the quit\n"
      << log;
}

// A change on its way to the service when the quit comes: the quit says it
// waits, and the answer is handled before the database closes, so that change
// does not go again at the next start.
TEST_F(QuitDesktopTest, AQuitWithAChangeInFlightWaitsForItsAnswerAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_TRUE(WaitFor([&] { return NothingInFlight(); })) << a_.Log();
  // The next request (nothing else is asked while the loop is idle) is held
  // two seconds.
  ASSERT_FALSE(Control("/_standin/faults",
                       "{\"kind\":\"delay\",\"path\":\"*\","
                       "\"delay_ms\":2000,\"count\":1}")
                   .empty());
  ASSERT_TRUE(Rest(a_, kModuleNormal));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  std::vector<std::string> sent;
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 40 == 0) ClickAt(a_, {0, 0}, kCreateNote);
    sent = AccountRows(a_, "SELECT id FROM operations_v1 WHERE why_failed LIKE 'sent:%'");
    return sent.size() == 1;
  })) << a_.Log();
  const size_t said = a_.Log().size();
  ASSERT_EQ(kill(a_.pid, SIGTERM), 0);
  Stop(&a_);
  const std::string log = a_.Log().substr(said);
  EXPECT_NE(log.find("退出：等待进行中的同步请求返回，最多30秒"), std::string::npos) << log;
  EXPECT_NE(log.find(kQuitEnd), std::string::npos) << log;
  // The note's last save at the window's close may leave a change of its own
  // for the next start; the one in flight is gone.
  EXPECT_EQ(AccountRows(a_, "SELECT count(*) FROM operations_v1 WHERE id=" + sent.front()),
            std::vector<std::string>{"0"})
      << "the answer was handled before the database closed\n"
      << log;
}

// The service stops answering with a change on its way: the quit waits for
// that request's time-out, the bound its log names, and no longer; the
// sign-out notice gets what the wait left of it, here nothing.
TEST_F(QuitDesktopTest, AQuitWithTheServiceSilentEndsWithinTheBoundItsLogNames) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_TRUE(WaitFor([&] { return NothingInFlight(); })) << a_.Log();
  // Every request from now on is held past the program's time-out, the
  // sign-out notice's included.
  const int64_t timeout_ms = int64_t{gAppConstants->request_timeout_seconds} * 1000;
  ASSERT_FALSE(Control("/_standin/faults", "{\"kind\":\"delay\",\"path\":\"*\",\"delay_ms\":" +
                                               std::to_string(timeout_ms + 20'000) +
                                               ",\"count\":20}")
                   .empty());
  ASSERT_TRUE(Rest(a_, kModuleNormal));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 40 == 0) ClickAt(a_, {0, 0}, kCreateNote);
    return AccountRows(a_, "SELECT id FROM operations_v1 WHERE why_failed LIKE 'sent:%'").size() ==
           1;
  })) << a_.Log();
  const size_t said = a_.Log().size();
  const Clock::time_point start = Clock::now();
  ASSERT_EQ(kill(a_.pid, SIGTERM), 0);
  ASSERT_TRUE(WaitFor([&] { return a_.Log().find(kQuitEnd, said) != std::string::npos; }))
      << a_.Log().substr(said);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  Stop(&a_);
  const std::string log = a_.Log().substr(said);
  EXPECT_NE(log.find("退出：等待进行中的同步请求返回，最多" +
                     std::to_string(gAppConstants->request_timeout_seconds) + "秒"),
            std::string::npos)
      << log;
  // The request went before the quit, so its time-out ends inside the bound;
  // a notice after it would have added its own five seconds.
  EXPECT_NE(log.find("退出：等待时间已用完，不再通知服务账号退出"), std::string::npos) << log;
  EXPECT_EQ(log.find("*账号退出：" + std::string(kAccount)), std::string::npos) << log;
  EXPECT_LT(took.count(), timeout_ms + 2'000) << log;
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
