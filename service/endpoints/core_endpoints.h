// Ping and calendar: the endpoints every client call test starts from.
#pragma once

namespace zettrapad::standin {

class StandInServer;

// Ping answers an open session; the calendar answers the days of the
// "calendar_days" table, in the order of their dates.
void RegisterCoreEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
