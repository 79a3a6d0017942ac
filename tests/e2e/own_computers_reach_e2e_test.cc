// Two computers of one account, both online: what one changes of its teams
// and of the notes it takes out of them shows on the other by push alone,
// nobody asking for a sync. Each case says on standard output how long the
// other computer took.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char kOtherUser[] = "00112233445566778899aabbccddeeff";

class OwnComputersReachTest : public OneAccountEndToEndTest {
 protected:
  // Each computer's channel, once accepted, downloads what it may have missed
  // before: that download has run on both before a case changes anything, so
  // only a push brings the change.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OneAccountEndToEndTest::SetUp());
    ASSERT_TRUE(SettlesWithin(120,
                              [&] {
                                return LogOf(0).find(kCaughtUp) != std::string::npos &&
                                       LogOf(1).find(kCaughtUp) != std::string::npos;
                              }))
        << LogOf(0) << LogOf(1);
    for (int n = 0; n < 2; ++n) ASSERT_EQ(Ask(n, "sync"), "ok");
  }
  static constexpr char kCaughtUp[] = "推送连接已接受：下载接受之前可能错过的改动";

  // Lets 1 run until |seen| holds, and says how long that took.
  void ExpectReaches1(const std::string& what, const std::function<bool()>& seen) {
    const auto start = std::chrono::steady_clock::now();
    const bool reached = Await(1, seen);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ reach    ] %s: %.2f s\n", what.c_str(), seconds);
    EXPECT_TRUE(reached) << what << " never reached the other computer\n" << LogOf(1);
    EXPECT_EQ(CountOf(LogOf(1), "立即同步"), 0u);
  }
  static size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }
  std::string TeamOnBoth(const std::string& name) {
    const std::string created = Ask(0, "create-team " + name);
    EXPECT_EQ(created.rfind("ok ", 0), 0u) << created;
    EXPECT_EQ(Ask(1, "sync"), "ok");
    return created.size() > 3 ? created.substr(3, created.find(' ', 3) - 3) : "";
  }
  std::vector<std::string> TeamNames(int n, const std::string& team) {
    return Rows(n, "SELECT team_name FROM teams WHERE team_id='" + team + "'");
  }
};

// Each kind of team note, with its item for the list kinds, made personal on
// 0: 1 lists the personal note (and its item) as well as losing the team note.
TEST_F(OwnComputersReachTest, ATeamNoteMadePersonalShowsAsPersonalOnTheOtherComputer) {
  const struct {
    const char* kind;
    const char* items;  // the personal items' table; null for normal notes
  } kinds[] = {
      {"normal", nullptr},
      {"remind", "user_remind_items"},
      {"timeaxis", "user_timeaxis_items"},
      {"todo", "user_todo_items"},
  };
  const std::string team = TeamOnBoth("T");
  ASSERT_FALSE(HasFailure());
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    const std::string k = kind.kind;
    const std::string title = "Mine " + k, text = "Kept text of " + k;
    const std::string note = Made(0, "team-create-note " + k + " " + team + " - " + title);
    if (kind.items) {
      Made(0, "team-create-item " + k + " " + note + " " + text);
    } else {
      ASSERT_EQ(Ask(0, "team-edit-content normal " + note + " " + text), "ok");
    }
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    ASSERT_EQ(Rows(1, "SELECT title FROM team_" + k + "_notes WHERE remote_note_id='" + note +
                          "' AND delete_at=0"),
              std::vector<std::string>{title});

    const std::string moved = Ask(0, "team-to-private " + k + " " + note);
    ASSERT_EQ(moved.rfind("ok ", 0), 0u) << moved;
    const std::string notes = "user_" + k + "_notes";
    const std::string listed =
        kind.items ? std::string("SELECT i.body FROM ") + kind.items + " i JOIN " + notes +
                         " p ON p.local_note_id = i.local_note_id WHERE i.delete_at=0 AND "
                         "p.delete_at=0 AND p.title='" +
                         title + "'"
                   : "SELECT body FROM " + notes + " WHERE delete_at=0 AND title='" + title + "'";
    ExpectReaches1(k + " note made personal", [&] {
      return AnyHas(Rows(1, listed), text) &&
             Rows(1, "SELECT remote_note_id FROM team_" + k + "_notes WHERE remote_note_id='" +
                         note + "' AND delete_at=0")
                 .empty();
    });
    EXPECT_EQ(Rows(1, "SELECT local_note_id FROM " + notes + " WHERE delete_at=0 AND title='" +
                          title + "'")
                  .size(),
              1u);
  }
}

// A team made on 0 is listed on 1.
TEST_F(OwnComputersReachTest, ATeamMadeOnOneComputerShowsOnTheOther) {
  const std::string created = Ask(0, "create-team Made here");
  ASSERT_EQ(created.rfind("ok ", 0), 0u) << created;
  const std::string team = created.substr(3, created.find(' ', 3) - 3);
  ExpectReaches1("team made",
                 [&] { return TeamNames(1, team) == std::vector<std::string>{"Made here"}; });
  // With its members: the account as its creator.
  EXPECT_EQ(Rows(1, "SELECT team_role FROM crews WHERE team_id='" + team + "'"),
            std::vector<std::string>{"team_creater"});
}

// Another account's team, joined on 0 with its code, is listed on 1 with
// its members. Left on 0, it goes from 1 with its notes.
TEST_F(OwnComputersReachTest, ATeamJoinedOrLeftOnOneComputerShowsOnTheOther) {
  ASSERT_TRUE(standin_.server().SeedUser(kOtherUser, "13900000009", "pw", "other"));
  const std::string team = "aaaabbbbccccdddd0000111122223333";
  {
    auto lock = standin_.server().state().Lock();
    ASSERT_TRUE(standin_.server().state().Exec(
        "INSERT INTO teams(team_id, team_code, team_name, create_at, default_team_role) "
        "VALUES(?, 'JOINME', 'Theirs', 1, 'team_manager')",
        {team}));
    ASSERT_TRUE(standin_.server().state().Exec(
        "INSERT INTO crews(crew_id, team_id, user_id, team_role, create_at) "
        "VALUES('c0', ?, ?, 'team_creater', 1)",
        {team, std::string(kOtherUser)}));
  }
  ASSERT_EQ(Ask(0, "join-team JOINME"), "ok " + team);
  ExpectReaches1("team joined",
                 [&] { return TeamNames(1, team) == std::vector<std::string>{"Theirs"}; });
  EXPECT_EQ(Rows(1, "SELECT count(*) FROM crews WHERE team_id='" + team + "'"),
            std::vector<std::string>{"2"});

  const std::string note = Made(0, "team-create-note normal " + team + " - Theirs too");
  ASSERT_FALSE(note.empty());
  ASSERT_TRUE(Await(1, [&] {
    return !Rows(1,
                 "SELECT remote_note_id FROM team_normal_notes WHERE remote_note_id='" + note + "'")
                .empty();
  }));
  ASSERT_EQ(Ask(0, "team-leave " + team), "ok");
  ExpectReaches1("team left", [&] {
    return TeamNames(1, team).empty() &&
           Rows(1, "SELECT remote_note_id FROM team_normal_notes WHERE team_id='" + team + "'")
               .empty();
  });
}

// A team renamed on 0 takes its new name on 1.
TEST_F(OwnComputersReachTest, ATeamRenamedOnOneComputerIsRenamedOnTheOther) {
  const std::string team = TeamOnBoth("Old name");
  ASSERT_EQ(TeamNames(1, team), std::vector<std::string>{"Old name"});
  ASSERT_EQ(Ask(0, "team-rename " + team + " New name"), "ok");
  ExpectReaches1("team renamed",
                 [&] { return TeamNames(1, team) == std::vector<std::string>{"New name"}; });
}

// A team's default folder renamed on 0 (one of the team's settings) is
// renamed on 1.
TEST_F(OwnComputersReachTest, ATeamSettingChangedOnOneComputerChangesOnTheOther) {
  const std::string team = TeamOnBoth("Settled");
  const std::string folder = "SELECT default_folder_name FROM teams WHERE team_id='" + team + "'";
  ASSERT_EQ(Rows(1, folder).size(), 1u);
  ASSERT_EQ(Ask(0, "team-folder-name " + team + " Inbox of ours"), "ok");
  ExpectReaches1("team setting changed",
                 [&] { return Rows(1, folder) == std::vector<std::string>{"Inbox of ours"}; });
}

// The account's default folder renamed on 0 (one of the account's settings,
// sent by its sync) is renamed on 1.
TEST_F(OwnComputersReachTest, AnAccountSettingChangedOnOneComputerChangesOnTheOther) {
  const std::string folder = "SELECT default_folder_name FROM personal";
  ASSERT_EQ(Rows(1, folder).size(), 1u);
  ASSERT_EQ(Ask(0, "personal-folder-name Mine of both"), "ok");
  ASSERT_EQ(Ask(0, "sync"), "ok");
  ExpectReaches1("account setting changed",
                 [&] { return Rows(1, folder) == std::vector<std::string>{"Mine of both"}; });
}

// A member made a manager by the team's creator, both online: the member
// records the notice "我被设为管理员" and takes the role; made a plain member
// again, takes that too.
class RoleReachTest : public TeamEndToEndTest {
 protected:
  std::vector<std::string> Rows(int n, const std::string& sql) {
    return ParseRows(Ask(n, "rows " + sql));
  }
};

TEST_F(RoleReachTest, AMemberMadeAManagerHearsItAndTakesTheRole) {
  const std::string created = Ask(0, "create-team Roles");
  ASSERT_EQ(created.rfind("ok ", 0), 0u) << created;
  const std::string team = created.substr(3, created.find(' ', 3) - 3);
  ASSERT_EQ(Ask(1, "join-team " + created.substr(created.rfind(' ') + 1)), "ok " + team);
  ASSERT_EQ(Ask(0, "sync"), "ok");
  const std::string mine = std::string("SELECT team_role FROM crews WHERE user_id='") + kUsers[1] +
                           "' AND team_id='" + team + "'";
  const std::vector<std::string> crew =
      Rows(0, std::string("SELECT crew_id FROM crews WHERE user_id='") + kUsers[1] + "'");
  ASSERT_EQ(crew.size(), 1u);
  ASSERT_EQ(Rows(1, mine), std::vector<std::string>{"team_member"});

  ASSERT_EQ(Ask(0, "team-crew-role " + team + " " + crew[0] + " team_manager"), "ok");
  const std::string notice =
      "SELECT notice_briefs FROM notices_v1 WHERE notice_type='crew_to_manager'";
  EXPECT_TRUE(Await(1,
                    [&] {
                      return Rows(1, mine) == std::vector<std::string>{"team_manager"} &&
                             !Rows(1, notice).empty();
                    }))
      << ::testing::PrintToString(Rows(1, mine)) << ::testing::PrintToString(Rows(1, notice));

  ASSERT_EQ(Ask(0, "team-crew-role " + team + " " + crew[0] + " team_member"), "ok");
  EXPECT_TRUE(Await(1, [&] { return Rows(1, mine) == std::vector<std::string>{"team_member"}; }))
      << ::testing::PrintToString(Rows(1, mine));
  EXPECT_EQ(Rows(1, notice).size(), 1u);
}

}  // namespace
}  // namespace zettrapad::test
