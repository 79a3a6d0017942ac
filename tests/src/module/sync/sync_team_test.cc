// The team list and crew downloads against the stand-in: which local teams are
// added, kept and removed, and the crew pages written once with the account's
// own role.
#include <string>
#include <string_view>
#include <vector>

#include "tests/src/module/db/teams/team_test_rows.h"
#include "tests/src/module/sync/sync_team_test_fixture.h"

namespace zettrapad::test {
namespace {

using Ids = Keys;

// Runs the team and crew downloads and checks the teams and crews tables after them. A test sets
// up teams on the service, stores differing local rows, starts a download and lets Serve answer,
// or hands crew pages in itself. The two downloads meet in the teams table: the crew one also
// updates the account's own role and the crew count there.
class SyncTeamListTest : public SyncTeamTest {
 protected:
  // A failed ASSERT leaves only this helper, and the test itself runs on.
  void Store(const TeamRecord& team) {
    ASSERT_EQ(StoreTeamRow(db.db().handle(), team), SQLITE_DONE);
  }
  std::string TeamRow(const std::u16string& id) {
    auto rows =
        Raw("SELECT team_name || '|' || my_team_role || '|' || crew_num || '|' || "
            "expand_onoff FROM teams WHERE team_id='" +
            nbase::WideToUtf8(id) + "'");
    // An absent team gives an empty string, so a removal can be checked with a plain comparison.
    return rows.empty() ? "" : rows[0];
  }
};

TEST_F(SyncTeamListTest, NewTeamsAreAddedKnownOnesKeepTheirFoldingRemovedOnesGo) {
  const std::u16string known = ServiceTeam(0, u"已知");
  // Account 1 owns this team and account 0 only joins it, hence the expected role team_member and
  // a crew count of 2.
  const std::u16string fresh = ServiceTeam(1, u"新的", {0});
  // The old name must give way to the service's, while the folding "off" is local and must stay.
  TeamRecord stale = MakeTeam(known, u"team_creater", 1);
  stale.team_name = u"旧名";
  stale.expand_onoff = u"off";
  Store(stale);
  Store(MakeTeam(u"gone", u"team_member", 2));
  Exec("INSERT INTO crews VALUES('c-gone', 'gone', 'team_member', 0, 'x', '', '', '', '')");

  manager->DownloadTeams(Recorder(), params);
  Serve();
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_TRUE(reports[0].ok);
  // The ids come as added, then updated, then removed. The removed team is reported too, though
  // its row is gone.
  EXPECT_EQ(reports[0].data.team_ids, (Ids{fresh, known, u"gone"}));
  ASSERT_EQ(reports[0].data.notes.size(), 6u) << "the known team's virtual lists";
  EXPECT_EQ(reports[0].data.notes[1].virtual_note.virtual_key, u"yestoday");
  EXPECT_EQ(reports[0].data.notes[5].virtual_note.team_id, known);
  EXPECT_EQ(TeamRow(known), "已知|team_creater|1|off");
  EXPECT_EQ(TeamRow(fresh), "新的|team_member|2|on");
  EXPECT_EQ(TeamRow(u"gone"), "");
  EXPECT_EQ(Count("crews"), "0") << "a removed team's data goes with it";
}

TEST_F(SyncTeamListTest, ACompleteAnswerWithNoTeamRemovesEveryLocalTeam) {
  // The service is given no team here, so its answer is a successful empty list and not a failure.
  Store(MakeTeam(u"a", u"team_member", 1));
  Store(MakeTeam(u"b", u"team_manager", 2));
  manager->DownloadTeams(Recorder(), params);
  Serve();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].ok);
  EXPECT_EQ(reports[0].data.team_ids, (Ids{u"b", u"a"}));
  EXPECT_EQ(Count("teams"), "0");
}

TEST_F(SyncTeamListTest, AFailedWriteLeavesTheTeamsAndStopsTheLoop) {
  ServiceTeam(0, u"新的");
  Store(MakeTeam(u"a", u"team_member", 1));
  FailOn("INSERT", "teams");
  manager->DownloadTeams(Recorder(), params);
  Serve();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].ok);
  // Team a is not on the service and would have been removed. It stays because the removal must
  // not go through when the insert fails.
  EXPECT_EQ(Count("teams"), "1");
  EXPECT_EQ(manager->loop_state(), SyncUtilsBase::LoopState::kStopped);
  EXPECT_NE(AllLines().find("同步团队数据：更新数据出现错误"), std::string::npos);
}

TEST_F(SyncTeamListTest, StartersWhileLoggedOutReportBeforeReturning) {
  logged_out = true;
  manager->DownloadTeams(Recorder(), params);
  manager->DownloadCrews(Recorder(), params, u"");
  // There is no Serve call, so both reports must have come from inside the starters.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FALSE(reports[0].ok || reports[1].ok);
  EXPECT_TRUE(manager->DownloadKeys(true).empty());
}

TEST_F(SyncTeamListTest, CrewsReplaceTheTableAndTheAccountsOwnRoleIsUpdated) {
  const std::u16string team = ServiceTeam(1, u"团队", {0, 2});
  // The local role and count are deliberately out of date. The download must turn team_manager
  // into team_member and 1 into 3.
  TeamRecord local = MakeTeam(team, u"team_member", 1);
  local.crew_num = 1;
  local.my_team_role = u"team_manager";
  Store(local);
  // This crew belongs to another team, and it must go too, because an empty team id replaces the
  // whole table.
  Exec("INSERT INTO crews VALUES('old', 'x', 'team_member', 0, 'x', '', '', '', '')");
  manager->DownloadCrews(Recorder(), params, u"");
  Serve();
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_TRUE(reports[0].ok);
  EXPECT_EQ(reports[0].data.crews.size(), 3u);
  EXPECT_EQ(Count("crews"), "3");
  // The name still has the id at its end, as MakeTeam wrote it: the crew download leaves the
  // team's name alone.
  EXPECT_EQ(TeamRow(team), "团队" + nbase::WideToUtf8(team) + "|team_member|3|on");
}

TEST_F(SyncTeamListTest, CrewPagesAreGatheredAndWrittenOnce) {
  Store(MakeTeam(u"t", u"team_member", 1));
  // Builds a request and its answer, with the next cursor made from the last id, so the id list
  // must not be empty. Only c3 belongs to the account itself.
  auto page = [](const std::u16string& cursor, std::vector<std::u16string> ids,
                 const std::u16string& more) {
    std::pair<GetCrewsRequest, GetCrewsResponse> p;
    p.first.cursor = cursor;
    p.second.code = u"OperationSuccess";
    p.second.more = more;
    p.second.next_cursor = u"after-" + ids.back();
    for (const auto& id : ids) {
      APICrewInfo crew;
      crew.crew_id = id;
      crew.team_id = u"t";
      crew.user_id = id == u"c3" ? u"u1" : u"other";
      crew.team_role = u"team_manager";
      p.second.crews.push_back(crew);
    }
    return p;
  };
  // Each request carries the cursor the page before it handed out: the first page ends at c2, so
  // the second asks from after-c2.
  const auto pages = {page(u"", {u"c1", u"c2"}, u"on"), page(u"after-c2", {u"c3"}, u"on"),
                      page(u"after-c3", {u"c4"}, u"off")};
  int n = 0;
  for (const auto& [request, response] : pages) {
    manager->HandleCrewsPage(request, response, Recorder(), params);
    if (++n < 3) {
      EXPECT_EQ(Count("crews"), "0") << "nothing is written before the last page";
      // The crew key is in the list again after each page but the last, so the next page has been
      // asked for.
      EXPECT_EQ(manager->DownloadKeys(true), Ids{u"crew_u1"});
    }
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].ok);
  EXPECT_EQ(Count("crews"), "4");
  // The role comes from c3 on the middle page, and the count of 4 spans all three pages, so
  // neither can be taken from the last page alone.
  EXPECT_EQ(TeamRow(u"t"), "团队t|team_manager|4|on");

  // A first page again starts a new gathering.
  manager->HandleCrewsPage(page(u"", {u"c9"}, u"").first, page(u"", {u"c9"}, u"").second,
                           Recorder(), params);
  EXPECT_EQ(Count("crews"), "1");
}

// A list that sends a record twice (the service's repeat) writes it once:
// a second insert of one id would fail the write and stop the loop.
TEST_F(SyncTeamListTest, ARecordTheListSendsTwiceIsWrittenOnce) {
  const std::u16string team = ServiceTeam(0, u"团队", {1});
  for (const char* path : {"/api/v1/teams", "/api/v1/crews"}) {
    SCOPED_TRACE(path);
    // Each round expects exactly one report, so those of the round before are dropped.
    reports.clear();
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::kRepeatRecord;
    fault.path = path;
    fault.after_handler = true;
    standin_.server().AddFault(fault);
    if (std::string_view(path) == "/api/v1/teams") {
      manager->DownloadTeams(Recorder(), params);
    } else {
      manager->DownloadCrews(Recorder(), params, u"");
    }
    Serve();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].ok);
    EXPECT_NE(manager->loop_state(), SyncUtilsBase::LoopState::kStopped);
  }
  EXPECT_EQ(Count("teams"), "1");
  EXPECT_EQ(Count("crews"), "2");
  // Both the owner and the joined account are counted once, giving 2, although a record was sent
  // twice.
  EXPECT_EQ(TeamRow(team), "团队|team_creater|2|on");
}

TEST_F(SyncTeamListTest, AFailedCrewWriteKeepsTheOldRows) {
  Exec("INSERT INTO crews VALUES('old', 'x', 'team_member', 0, 'x', '', '', '', '')");
  ServiceTeam(0, u"团队");
  FailOn("INSERT", "crews");
  manager->DownloadCrews(Recorder(), params, u"");
  Serve();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].ok);
  // The old row is checked by id, since a count of one could also come from a newly written crew.
  EXPECT_EQ(Raw("SELECT crew_id FROM crews"), std::vector<std::string>{"old"});
}

}  // namespace
}  // namespace zettrapad::test
