// The client log: a log the bug reporter sends, kept under its upload name.
#pragma once

namespace zettrapad::standin {

class StandInServer;

// "/api/v1/client_log" takes {"name", "log"}: a name of the reporter's form
// ("<version>/guest|user/<id>.log"), a body of at most 8 MiB (HTTP 413 past
// it). Kept in the table "client_logs" (name, log, received_at), the last
// log of a name replacing the one before.
void RegisterClientLogEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
