// Comparison of team roles, strongest first: "team_creater", "team_manager",
// "team_member". Exact, case-sensitive texts. Thread: any.
#pragma once

#include <string_view>

namespace zettrapad {

// True when |held| is |required| or stronger; false for any |required| that is
// not one of the three roles, and for an unknown |held|.
bool HasTeamRoleAtLeast(std::u16string_view held, std::u16string_view required);

}  // namespace zettrapad
