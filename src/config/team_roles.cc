#include "src/config/team_roles.h"

#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

// 0 is the strongest; -1 for a text that is no role.
int RoleRank(std::u16string_view role) {
  if (role == gAppConstants->team_role_creater) return 0;
  if (role == gAppConstants->team_role_manager) return 1;
  if (role == gAppConstants->team_role_member) return 2;
  return -1;
}

}  // namespace

bool HasTeamRoleAtLeast(std::u16string_view held, std::u16string_view required) {
  int held_rank = RoleRank(held);
  int required_rank = RoleRank(required);
  return held_rank >= 0 && required_rank >= 0 && held_rank <= required_rank;
}

}  // namespace zettrapad
