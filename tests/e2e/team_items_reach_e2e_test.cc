// Two members of one team, each a headless client against the stand-in: a
// team note another member made with its items shows them here, whichever
// change of the team's brought the note.
#include <string>

#include "tests/e2e/team_e2e_fixture.h"

namespace zettrapad::test {
namespace {

class TeamItemsReachTest : public TeamEndToEndTest {
 protected:
  // Member |n|'s live items of |kind| holding |text|.
  size_t LiveItemsWith(int n, const std::string& kind, const std::string& text) {
    size_t count = 0;
    for (const TeamRow& row : Live(Items(n))) {
      if (row.kind == kind && row.body.find(text) != std::string::npos) ++count;
    }
    return count;
  }
  bool HasNote(int n, const std::string& remote) {
    for (const TeamRow& row : Live(Notes(n))) {
      if (row.remote == remote) return true;
    }
    return false;
  }
};

// 0 makes a team note with two items while the pushes are lost; its rename of
// another note of that kind then reaches 1, whose download of the team's
// notes brings the new note: its items follow within 3 s.
TEST_F(TeamItemsReachTest, ANoteDownloadedWithoutItsItemsFetchesThem) {
  const std::string team = TeamWithManager();
  ASSERT_FALSE(HasFailure());
  int round = 0;
  // The kinds the client makes team items of, and how it makes one.
  const struct {
    const char* kind;
    std::string make_item;
  } kinds[] = {
      {"remind", "team-create-item remind "},
      {"todo", "team-create-daily-item "},
  };
  for (const auto& [kind, make_item] : kinds) {
    SCOPED_TRACE(kind);
    const std::string n = std::to_string(++round);
    const std::string mine =
        Made(0, std::string("team-create-note ") + kind + " " + team + " - Mine" + n);
    ASSERT_TRUE(SettlesWithin(10, [&] { return HasNote(1, mine); })) << Ask(1, "team-dump");

    standin_.server().push().SetNoticesLost(true);
    const std::string note =
        Made(0, std::string("team-create-note ") + kind + " " + team + " - List" + n);
    // A to-do item goes to a member: 1.
    const std::string to = std::string(kind) == "todo" ? std::string(kUsers[1]) + " " : "";
    Made(0, make_item + note + " " + to + "First of " + n);
    Made(0, make_item + note + " " + to + "Second of " + n);
    standin_.server().push().SetNoticesLost(false);
    ASSERT_FALSE(HasNote(1, note)) << "reached 1 before the rename";
    ASSERT_EQ(Ask(0, std::string("team-rename-note ") + kind + " " + mine + " Renamed" + n), "ok");

    EXPECT_TRUE(SettlesWithin(3, [&] {
      return HasNote(1, note) && LiveItemsWith(1, kind, "First of " + n) == 1 &&
             LiveItemsWith(1, kind, "Second of " + n) == 1;
    })) << Ask(1, "team-dump");
  }
}

}  // namespace
}  // namespace zettrapad::test
