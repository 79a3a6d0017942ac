// Teams and crews: create, join by code, the team and crew lists, management
// with role checks, and the team's view settings.
#pragma once

#include <string>

namespace zettrapad::standin {

class StandInServer;
class StandInState;

// The role of |user_id| in |team_id| ("team_creater", "team_manager",
// "team_member"), or "" for no member. The caller holds the state's lock.
std::string TeamRoleOf(StandInState& state, const std::string& team_id, const std::string& user_id);

// Team notes, items and folders are made (copies into the team too), changed,
// moved, made personal, shared and deleted by the team's creator and managers
// only; pinning, ordering, hiding and completing are for every member. Others
// are refused "OperationFailed" with kNoContentRight.
inline constexpr char16_t kNoContentRight[] = u"权限不足";
// What the team's own calls answer a role that may not make them.
inline constexpr char16_t kNoTeamRight[] = u"没有权限";
// Who of a team may make a call; personal calls are their owner's.
enum class ContentRight { kMember, kManager };
bool ManagesTeamContent(StandInState& state, const std::string& team_id,
                        const std::string& user_id);

// Roles, as the program's rights table has them: the creator may do all; a
// manager removes plain members and sets the team's to-do views and default
// folder, but leaves its name, join code, default role and members' roles to
// the creator; a member reads and leaves; the creator cannot leave. Others get
// "OperationFailed" with kNoTeamRight.
void RegisterTeamEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
