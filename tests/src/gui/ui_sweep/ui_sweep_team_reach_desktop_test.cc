// Two homes of one account at the stand-in, both running: a team made
// through the X server on home A shows in home B's collection tree, and a
// team note that A types into and makes personal shows among B's personal
// notes (by its title: a note taken out of a team is private), nobody asking
// for a sync on B.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/gui/team/team_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/two_homes_fixture.h"

namespace zettrapad {
namespace {

using signin_test::kCreateEntry;
using signin_test::kTeamButton;
using signin_test::kTeamName;
using signin_test::kTeamNode;

constexpr char kTeamReachMain[] = "zettrapad_main_window_id";
constexpr char kTeamReachConfirm[] = "zettrapad_common_reconfirm_window_id";
constexpr char kTeamReachMoved[] = "Taken out of the team";

class UiSweepTeamReachTest : public TwoHomesTest {
 protected:
  // B's screen shows |text| once B's database holds |query|'s rows; the
  // seconds from |since| to the screen's, said on standard output.
  void ExpectOnB(const std::string& what, const std::string& query, const std::string& text,
                 std::chrono::steady_clock::time_point since, const std::string& shot) {
    const bool held = WaitFor([&] { return !AccountRows(b_, query).empty(); });
    if (!held) Shot(b_, shot);
    ASSERT_TRUE(held) << what << ": B's database never held it\n" << b_.Log();
    const double stored =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    const bool shown = OnB([&] { return WaitFor([&] { return Shows(kTeamReachMain, text); }); });
    const double seen =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    Shot(b_, shot);
    std::printf("[ reach    ] %s: stored on B after %.2f s, on B's screen after %.2f s\n",
                what.c_str(), stored, seen);
    EXPECT_TRUE(shown) << what << ": B's screen does not show \"" << text << "\"\n" << b_.Log();
    EXPECT_EQ(CountOccurrences(b_.Log(), "立即同步"), 0) << b_.Log();
  }
};

TEST_F(UiSweepTeamReachTest, ATeamAndATeamNoteMadePersonalOnAShowOnB) {
  ASSERT_NO_FATAL_FAILURE(SignInBoth());
  // B looks at its normal notes.
  ASSERT_TRUE(OnB([&] {
    return Xdo({"mousemove", "--sync", "700", "400"}) &&
           ClickNamed(kTeamReachMain, "ob_note_type_normal");
  }));
  Shot(b_, "team_reach_0_b");

  // A makes a team in its "创建团队" dialog.
  ASSERT_TRUE(Rest(a_, kTeamButton));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point dialog;
  ASSERT_TRUE(WaitFor([&] {
    return Rest(a_, kCreateEntry) && On(a_, {"click", "1"}) && FindWindow(a_, 400, 220, &dialog);
  })) << a_.Log();
  ASSERT_TRUE(Type(a_, kTeamName));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  std::vector<std::string> team;
  ASSERT_TRUE(WaitFor([&] {
    team = AccountRows(a_, "SELECT team_id FROM teams");
    return !team.empty();
  })) << a_.Log();
  ExpectOnB("team made on A", "SELECT team_id FROM teams WHERE team_id='" + team[0] + "'",
            kTeamName, std::chrono::steady_clock::now(), "team_reach_1_team_on_b");
  // The note below is made whether or not B listed the team.
  std::string shown;
  if (FindWindow(a_, 400, 220, &dialog, &shown)) On(a_, {"windowunmap", shown});

  // A makes a normal note in the team, types into it, and makes it personal.
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
  }));
  ASSERT_TRUE(Rest(a_, kTeamNode));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(ClickNamed(kTeamReachMain, "ob_note_type_normal"));
  const std::string team_notes = "SELECT remote_note_id FROM team_normal_notes WHERE delete_at=0";
  ASSERT_TRUE(ClickNamed(kTeamReachMain, "bb_create_note"));
  std::vector<std::string> note;
  ASSERT_TRUE(WaitFor([&] {
    note = AccountRows(a_, team_notes);
    return note.size() == 1 && !note[0].empty();
  })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] { return WaitForWindow(kTeamReachMain).focus == "re_content"; }));
  ASSERT_TRUE(Type(a_, kTeamReachMoved));
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] {
    return !AccountRows(a_, "SELECT body FROM team_normal_notes WHERE instr(body, '" +
                                std::string(kTeamReachMoved) + "') > 0")
                .empty();
  })) << a_.Log();
  Shot(a_, "team_reach_2_team_note_on_a");
  ASSERT_TRUE(ClickNamed(kTeamReachMain, "bb_set_private"));
  ASSERT_TRUE(ClickNamed(kTeamReachConfirm, "btn_confirm")) << ReadText(probe_ + "/windows.txt");
  const std::string personal =
      "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 AND instr(body, '" +
      std::string(kTeamReachMoved) + "') > 0";
  ASSERT_TRUE(WaitFor([&] { return !AccountRows(a_, personal).empty(); })) << a_.Log();
  const auto moved = std::chrono::steady_clock::now();
  Shot(a_, "team_reach_3_personal_on_a");

  // B, on its personal notes, lists it by its title, locked as a private note is.
  const std::vector<std::string> title =
      AccountRows(a_, "SELECT title FROM user_normal_notes WHERE delete_at=0 AND instr(body, '" +
                          std::string(kTeamReachMoved) + "') > 0");
  ASSERT_EQ(title.size(), 1u);
  ASSERT_TRUE(OnB([&] {
    return Xdo({"mousemove", "--sync", "700", "400"}) &&
           ClickNamed(kTeamReachMain, "ob_note_type_normal");
  }));
  ExpectOnB("team note made personal on A", personal, title[0], moved,
            "team_reach_4_personal_on_b");
  EXPECT_TRUE(AccountRows(b_, team_notes).empty()) << b_.Log();
}

}  // namespace
}  // namespace zettrapad
