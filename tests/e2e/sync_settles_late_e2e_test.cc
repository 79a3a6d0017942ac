// Two computers of one account where something comes too late or not at all:
// a sign-in the service runs after its client gave up on it, a deletion
// whose push never reached the computer that was offline. Both settle within
// seconds, without anyone asking for a sync.
#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

using SyncSettlesLateTest = OneAccountEndToEndTest;

constexpr char kPasswordLoginPath[] = "/api/v1/password_login";

// The service holds 0's sign-in past the client's time-out; the user signs in
// again, and only then does the held one run. The session 0 holds stays:
// its next change goes up and reaches 1.
TEST_F(SyncSettlesLateTest, ASignInTheClientGaveUpOnLeavesTheSessionInUse) {
  std::string on0, on1;
  SharedNote("Base text", &on0, &on1);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(Ask(0, "logout"), "ok");
  standin_.server().ClearRequestLog();

  // Held until the test lets it go; the bound only guards a hang.
  AddFault(standin::Fault::Kind::kDelay, kPasswordLoginPath, false, 600'000);
  ASSERT_EQ(Ask(0, "request-timeout 3"), "ok");
  const std::string login = std::string("login ") + kNames[0] + " pw";
  // Tried again until a try reached the service, which holds it (on a loaded
  // machine one may spend the time-out before it is sent).
  for (int tries = 0; standin_.server().PendingFaults() > 0; ++tries) {
    ASSERT_LT(tries, 10) << "no sign-in reached the service";
    const std::string gave_up = Ask(0, login);
    ASSERT_EQ(gave_up.rfind("error", 0), 0u) << gave_up;
  }
  ASSERT_EQ(Ask(0, "request-timeout 30"), "ok");
  ASSERT_EQ(Ask(0, login).rfind("ok", 0), 0u);

  standin_.server().EndDelays();
  const auto logins = [&] {
    size_t count = 0;
    for (const auto& request : standin_.server().RequestLog()) {
      if (request.path == kPasswordLoginPath) ++count;
    }
    return count;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (logins() < 2) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << "the held sign-in never ended";
    ASSERT_EQ(Ask(0, "wait 50"), "ok");
  }

  ASSERT_EQ(Ask(0, "edit-content " + on0 + " After the late sign-in"), "ok");
  const std::string body1 = "SELECT body FROM user_normal_notes WHERE local_note_id='" + on1 + "'";
  EXPECT_TRUE(SettlesWithin(5,
                            [&] {
                              return ServiceNotesWith("After the late sign-in") == 1 &&
                                     AnyHas(Rows(1, body1), "After the late sign-in");
                            }))
      << Ask(0, "dump") << "\n"
      << LogOf(0);
  // Still signed in, its account open.
  EXPECT_EQ(LiveNotes(0, "Shared"), std::vector<std::string>{on0});
  EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
}

// 0 edits offline a note that 1 deletes, and the deletion's push is lost: once
// online, 0 has the note deleted and its text in the recycle bin.
TEST_F(SyncSettlesLateTest, AnOfflineEditWhoseDeletionsPushWasLostGoesIntoTheBin) {
  std::string on0, on1;
  EditOfflineWhileDeletedElsewhere("Edited offline", &on0, &on1);
  ASSERT_FALSE(HasFailure());

  EXPECT_TRUE(SettlesWithin(5, [&] {
    return LiveNotes(0, "Shared").empty() && AnyHas(BinnedNormalNotes(0), "Edited offline");
  })) << Ask(0, "dump");
  EXPECT_TRUE(LiveNotes(1, "Shared").empty()) << Ask(1, "dump");
  EXPECT_EQ(ServiceNotesWith("Shared"), 0);
  EXPECT_EQ(ServiceNotesWith("Edited offline"), 0);
}

}  // namespace
}  // namespace zettrapad::test
