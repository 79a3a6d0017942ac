// Every endpoint file of the stand-in, registered on each new server. A call
// issue adds its file's Register...Endpoints here.
#include "service/endpoints/account_endpoints.h"
#include "service/endpoints/client_log_endpoints.h"
#include "service/endpoints/common_note_endpoints.h"
#include "service/endpoints/core_endpoints.h"
#include "service/endpoints/folder_endpoints.h"
#include "service/endpoints/item_note_endpoints.h"
#include "service/endpoints/share_endpoints.h"
#include "service/endpoints/team_endpoints.h"
#include "service/standin_server.h"

namespace zettrapad::standin {

void RegisterEndpoints(StandInServer& server) {
  RegisterCoreEndpoints(server);
  RegisterAccountEndpoints(server);
  RegisterTeamEndpoints(server);
  RegisterShareEndpoints(server);
  RegisterFolderEndpoints(server);
  RegisterCommonNoteEndpoints(server);
  RegisterItemNoteEndpoints(server);
  RegisterClientLogEndpoints(server);
}

}  // namespace zettrapad::standin
