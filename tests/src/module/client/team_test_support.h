// A team on the stand-in for tests that use the real managers: the stand-in's
// account "u1" becomes the Runtime's session and makes a team.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "src/module/client/team_client.h"
#include "src/runtime/runtime.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::testing {

struct StandInTeam {
  RuntimeSession kept;  // the Runtime's session before, to put back
  std::u16string session;
  APITeamInfo team;
};

// Account "u1" seeded on |standin| and signed in as the Runtime's session
// (pictures in the stand-in's folder); a team "团队" made by it, new members
// joining as "team_member".
inline ::testing::AssertionResult SignInAndMakeTeam(StandInFixture& standin, StandInTeam* out) {
  if (!standin.server().SeedUser("u1", "13900000001", "pw", "u1")) {
    return ::testing::AssertionFailure() << "u1 not seeded";
  }
  out->session = nbase::Utf8ToWide(standin.server().SeedSession("u1"));
  out->kept = *Runtime::GetInstance().GetSession();
  Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
    s->session_id = out->session;
    s->account_image_folder = standin.folder() + "/";
  });
  PostTeamCreateRequest create;
  create.session_id = out->session;
  create.team_name = u"团队";
  create.default_team_role = u"team_member";
  out->team = Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamCreate, create).team;
  if (out->team.team_id.empty()) return ::testing::AssertionFailure() << "no team made";
  return ::testing::AssertionSuccess();
}

}  // namespace zettrapad::testing
