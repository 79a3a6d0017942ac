/*
 * Checks which team role may carry out which operation and what a refusal reports. The fixture
 * stores one team per role, and the tests pass an operation number and a team id to
 * LimitData::HasTeamRight and CheckTeamRight. They then compare Reported() with the messages
 * expected from that call alone, so the list has to start empty again after it is read. Requests
 * made with Loud() report a refusal, those made with Quiet() do not.
 */
#include "src/module/data/limit_data/team_rights.h"

#include <gtest/gtest.h>

#include "tests/src/module/data/limit_test_fixture.h"

namespace zettrapad::test {
namespace {

class TeamRightsTest : public LimitTest {
 protected:
  void SetUp() override {
    LimitTest::SetUp();
    StoreTeamWithRole(u"tc", u"team_creater");
    StoreTeamWithRole(u"tm", u"team_manager");
    StoreTeamWithRole(u"tu", u"team_member");
  }
};

// The row is the operation number and the column the role, in the order of teams and roles, so the
// table needs exactly the 28 rows the loop visits. Row 12, "yy-", lets tc and tm pass and refuses
// tu.
TEST_F(TeamRightsTest, EveryOperationAnswersByRole) {
  // Per operation: may the creator, the manager, the member ('y' or '-').
  const char* const kTable[] = {
      "yyy",  // 0 create or join
      "y--", "y--", "y--",
      "yyy",  // 4 not in the table
      "y--", "y--", "y--", "y--", "y--", "y--", "y--",
      "yy-",  // 12 remove plain members
      "yy-", "yy-",
      "yyy",                                                          // 15 arrange
      "yy-", "yy-", "yy-", "yy-", "yy-", "yy-", "yy-", "yyy", "yyy",  // 23, 24 copy out
      "yy-", "yy-",
      "yyy",  // 27
  };
  const std::u16string teams[] = {u"tc", u"tm", u"tu"};
  const char* const roles[] = {"team_creater", "team_manager", "team_member"};
  for (int32_t operation = 0; operation < 28; ++operation) {
    for (int role = 0; role < 3; ++role) {
      SCOPED_TRACE(std::to_string(operation) + " " + roles[role]);
      const bool allowed = kTable[operation][role] == 'y';
      EXPECT_EQ(LimitData::HasTeamRight({operation, teams[role]}), allowed);
      EXPECT_EQ(LimitData::CheckTeamRight(operation, teams[role], Loud()), allowed);
      // The message names the lowest role that is allowed, found by trying the member column
      // first. Operation 12 refused to the member reports "privilege @monitor team_manager
      // team_member tu".
      const char* required = kTable[operation][2] == 'y'   ? "team_member"
                             : kTable[operation][1] == 'y' ? "team_manager"
                                                           : "team_creater";
      EXPECT_EQ(Reported(),
                allowed ? std::vector<std::string>{}
                        : std::vector<std::string>{std::string("privilege @monitor ") + required +
                                                   " " + roles[role] + " " + Text(teams[role])});
    }
  }
}

TEST_F(TeamRightsTest, RefusedRoleWithoutPromptsStaysSilent) {
  EXPECT_FALSE(LimitData::CheckTeamRight(kTeamOprCreateContent, u"tu", Quiet()));
  EXPECT_FALSE(LimitData::CheckTeamRight(kTeamOprRename, u"tm", Quiet()));
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

// The numbers 28 and -1 lie just outside the table. A team that was never stored gives a different
// text from a stored team with an unknown role.
TEST_F(TeamRightsTest, RequestsItCannotAnswerReportTheirText) {
  StoreTeamWithRole(u"odd", u"team_boss");
  const struct {
    int32_t operation;
    std::u16string team_id;
    std::string message;
  } cases[] = {
      {28, u"tc", "内部错误"},
      {-1, u"tc", "内部错误"},
      {kTeamOprCreateContent, u"", "内部错误"},
      {kTeamOprCreateContent, u"odd", "内部错误"},
      {kTeamOprCreateContent, u"gone", "获取数据失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    EXPECT_FALSE(LimitData::CheckTeamRight(c.operation, c.team_id, Loud()));
    EXPECT_EQ(Reported(), std::vector<std::string>{c.message});
  }
  // Operations 0 and 4 need no team at all.
  EXPECT_TRUE(LimitData::CheckTeamRight(kTeamOprCreateOrJoin, u"", Loud()));
  EXPECT_TRUE(LimitData::CheckTeamRight(kTeamOprUnused, u"gone", Loud()));
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

// Being logged out refuses even operation 0, which otherwise needs no team.
TEST_F(TeamRightsTest, LoggedOutFailsAtTheLoginRequirement) {
  SetGuest(true);
  EXPECT_FALSE(LimitData::HasTeamRight({kTeamOprArrangeContent, u"tc"}));
  EXPECT_FALSE(LimitData::CheckTeamRight(kTeamOprCreateOrJoin, u"", Quiet()));
  EXPECT_EQ(Reported(), std::vector<std::string>{});
  EXPECT_FALSE(LimitData::CheckTeamRight(kTeamOprArrangeContent, u"tc", Loud()));
  EXPECT_EQ(Reported(), std::vector<std::string>{"login @monitor 团队，需登录状态才可用"});
}

}  // namespace
}  // namespace zettrapad::test
