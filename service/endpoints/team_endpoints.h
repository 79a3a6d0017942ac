// Teams and crews: create, join by code, the team and crew lists, management
// with role checks, and the team's view settings.
#pragma once

namespace zettrapad::standin {

class StandInServer;

// Roles: the creator may do all; a manager all but transfer, break and delete
// and changes to the creator or other managers; a member reads and leaves; the
// creator cannot leave. Others get "OperationFailed".
void RegisterTeamEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
