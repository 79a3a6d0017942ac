// Clearing the local data and reloading it from the stand-in, as a signed-in
// user starts it from the settings window: the sync tips window shows its
// four rows, each synced or, for a refused team list, failed, and closes by
// itself after the completion line.
#include <chrono>
#include <string>
#include <thread>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the user menu's "设置", two rows above "更多".
constexpr Point kMenuSetting{100, kUserMore.y - 68};
constexpr int kSettingsWidth = 760, kSettingsHeight = 560;
// Inside the settings window: the general page's option.
constexpr Point kGeneralOption{40, 113};
constexpr Point kClearAndReload{373, 464};
// The confirmation (400 x 210) and its "确定".
constexpr int kConfirmWidth = 400, kConfirmHeight = 210;
constexpr Point kConfirmOk{332, 173};
constexpr int kTipsWidth = 400, kTipsHeight = 300;
// Inside the sync tips window: its rows and completion line.
constexpr Point kRows{16, 84};

// Each case signs in, then clears and reloads; |refused| is a path the
// stand-in answers with 500 during the reload.
struct ReloadCase {
  const char* name;
  const char* refused;
  const char* rows;  // the reference picture of the rows and the completion line
};

class SyncTipsReloadTest : public SignInDesktopTest,
                           public ::testing::WithParamInterface<ReloadCase> {
 protected:
  void OpenSettings(Point* settings) {
    int tries = 0;
    ASSERT_TRUE(WaitFor([&] {
      // A menu slow to show is not clicked shut again: retries come 10 s apart.
      if (tries++ % 200 == 0) {
        Rest(a_, kUserButton);
        On(a_, {"click", "1"});
        Rest(a_, {100, kUserMore.y - 80});
        Rest(a_, kMenuSetting);
        On(a_, {"click", "1"});
      }
      return FindWindow(a_, kSettingsWidth, kSettingsHeight, settings);
    })) << a_.Log();
  }
};

TEST_P(SyncTipsReloadTest, ShowsTheFourRowsAndClosesAfterTheEnd) {
  const ReloadCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  if (*c.refused) {
    ASSERT_FALSE(Control("/_standin/faults", std::string("{\"kind\":\"status\",\"path\":\"") +
                                                 c.refused + "\",\"status\":500,\"count\":100}")
                     .empty());
  }
  Point settings;
  ASSERT_NO_FATAL_FAILURE(OpenSettings(&settings));
  ASSERT_TRUE(Rest(a_, {settings.x + kGeneralOption.x, settings.y + kGeneralOption.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Rest(a_, {settings.x + kClearAndReload.x, settings.y + kClearAndReload.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point confirm;
  ASSERT_TRUE(WaitForWindow(a_, kConfirmWidth, kConfirmHeight, &confirm)) << a_.Log();
  ASSERT_TRUE(Rest(a_, {confirm.x + kConfirmOk.x, confirm.y + kConfirmOk.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point tips;
  ASSERT_TRUE(WaitForWindow(a_, kTipsWidth, kTipsHeight, &tips)) << a_.Log();
  Shot(a_, std::string("sync_tips_syncing_") + c.name);
  // Above the windows that open again at the end: the rows and the
  // completion line.
  EXPECT_TRUE(WaitToMatch(c.rows, tips.x + kRows.x, tips.y + kRows.y, a_.display)) << a_.Log();
  Shot(a_, std::string("sync_tips_done_") + c.name);
  EXPECT_TRUE(WaitFor([&] { return !FindWindow(a_, kTipsWidth, kTipsHeight, &tips); }))
      << "closed by itself";
}

INSTANTIATE_TEST_SUITE_P(
    Reloads, SyncTipsReloadTest,
    ::testing::Values(ReloadCase{"all_synced", "", "sync_tips_all_synced"},
                      ReloadCase{"team_list_refused", "/api/v1/teams", "sync_tips_teams_failed"}),
    [](const ::testing::TestParamInfo<ReloadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
