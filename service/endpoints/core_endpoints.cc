#include "service/endpoints/core_endpoints.h"

#include "kit/base/string_util.h"
#include "service/standin_server.h"

namespace zettrapad::standin {

void RegisterCoreEndpoints(StandInServer& server) {
  server.Handle(u"/api/v1/ping", [](StandInRequest&, StandInAnswer&) {});

  StandInServer* self = &server;
  server.Handle(u"/api/v1/calendar", [self](StandInRequest&, StandInAnswer& answer) {
    StandInState& state = self->state();
    std::vector<SqlRow> rows;
    {
      auto lock = state.Lock();
      state.Exec(
          "CREATE TABLE IF NOT EXISTS calendar_days(solar_date TEXT PRIMARY KEY, "
          "holiday_name TEXT, term_name TEXT, day_type TEXT)");
      state.Select(
          "SELECT solar_date, holiday_name, term_name, day_type FROM calendar_days "
          "ORDER BY solar_date",
          {}, &rows);
    }
    JsonValue days(rapidjson::kArrayType);
    static constexpr std::u16string_view kKeys[] = {u"solar_date", u"holiday_name", u"term_name",
                                                    u"day_type"};
    for (const SqlRow& row : rows) {
      JsonValue day(rapidjson::kObjectType);
      for (size_t i = 0; i < row.size() && i < std::size(kKeys); ++i) {
        AddJsonString(day, kKeys[i], nbase::Utf8ToWide(row[i]), answer.document());
      }
      days.PushBack(day, answer.allocator());
    }
    answer.data().AddMember(u"days", days, answer.allocator());
  });
}

}  // namespace zettrapad::standin
