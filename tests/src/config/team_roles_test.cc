/*
 * Runs HasTeamRoleAtLeast over pairs of held and required role texts: all nine pairings of the
 * three roles, then texts that match no role.
 */
#include "src/config/team_roles.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

TEST(TeamRolesTest, CompareStrongestFirst) {
  UseTestAppConstants();
  struct Case {
    std::u16string held;
    std::u16string required;
    bool result;
  };
  const std::u16string creater = u"team_creater";
  const std::u16string manager = u"team_manager";
  const std::u16string member = u"team_member";
  // An unknown or empty text on either side gives false, even for the strongest holder: creater
  // against u"owner" fails. Matching is exact, so u"Team_Member" and u"team_members" count as
  // unknown.
  const Case cases[] = {
      {creater, creater, true}, {manager, creater, false},  {member, creater, false},
      {creater, manager, true}, {manager, manager, true},   {member, manager, false},
      {creater, member, true},  {manager, member, true},    {member, member, true},
      {u"", member, false},     {u"", creater, false},      {u"Team_Member", member, false},
      {creater, u"", false},    {creater, u"owner", false}, {member, u"team_members", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.held) + " / " + nbase::WideToUtf8(c.required));
    EXPECT_EQ(HasTeamRoleAtLeast(c.held, c.required), c.result);
  }
}

}  // namespace
}  // namespace zettrapad
