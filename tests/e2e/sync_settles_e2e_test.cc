// Two computers of one account whose changes meet a refusal, a conflict or a
// wrong clock: both settle within seconds of reconnecting, without anyone
// asking for a sync, and both keep what lost.
#include <algorithm>
#include <string>
#include <vector>

#include "src/module/client/api_client.h"
#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

using SyncSettlesTest = OneAccountEndToEndTest;

// The clock a day behind, then a day ahead, then right again: each edit
// reaches the service and the other computer, none is given up, and the user
// is told once.
TEST_F(SyncSettlesTest, EditsWithTheClockADayOffReachTheServiceAndTheOtherComputer) {
  std::string on0, on1;
  SharedNote("Base text", &on0, &on1);
  ASSERT_FALSE(HasFailure());

  const struct {
    const char* skew;
    const char* text;
  } steps[] = {{"-86400", "A day behind"}, {"86400", "A day ahead"}, {"0", "Clock right"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    ASSERT_EQ(Ask(0, std::string("clock-skew ") + step.skew), "ok");
    ASSERT_EQ(Ask(0, "edit-content " + on0 + " " + step.text), "ok");
    const std::string body1 =
        "SELECT body FROM user_normal_notes WHERE local_note_id='" + on1 + "'";
    EXPECT_TRUE(SettlesWithin(5, [&] {
      return ServiceNotesWith(step.text) == 1 && AnyHas(Rows(1, body1), step.text);
    })) << Ask(0, "dump") << "\n"
        << Ask(1, "dump");
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
  std::vector<std::string> told;
  for (const std::string& balloon : Balloons(0)) {
    if (balloon == nbase::WideToUtf8(kClockOffBalloon)) told.push_back(balloon);
  }
  EXPECT_EQ(told.size(), 1u) << Ask(0, "balloons");
}

}  // namespace
}  // namespace zettrapad::test
