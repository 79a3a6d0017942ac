/*
 * Binds the members of the information records to their JSON keys, one table per record. Each
 * JsonFields builds its table on the first call, which C++ makes safe between threads, and returns
 * the same object from then on. A member without an entry in its table takes no part in the JSON.
 */
#include "src/module/client/info_records.h"

#include "src/module/client/api_fields.h"

namespace zettrapad {

const JsonTable<CalendarDayRecord>& CalendarDayRecord::JsonFields() {
  using D = CalendarDayRecord;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::solar_date>(u"solar_date"),
      jf::Text<&D::holiday_name>(u"holiday_name"),
      jf::Text<&D::term_name>(u"term_name"),
      jf::Text<&D::day_type>(u"day_type"),
  });
  return table;
}

const JsonTable<GetCalendarResponse>& GetCalendarResponse::JsonFields() {
  using D = GetCalendarResponse;
  // Elements go through CalendarDayRecord's own table; kStopAtBad ends the reading at the first
  // bad day and keeps those before it.
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::days>(u"days", JsonElements::kStopAtBad)});
  return table;
}

const JsonTable<GetContactUsResponse>& GetContactUsResponse::JsonFields() {
  using D = GetContactUsResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::qrcode_url>(u"qrcode_url"),
      jf::Text<&D::index_url>(u"index_url"),
      jf::Text<&D::weixin>(u"weixin"),
      jf::Text<&D::phonenumber>(u"phonenumber"),
      jf::Text<&D::qq>(u"qq"),
      jf::Text<&D::weixin_app_link>(u"weixin_app_link"),
  });
  return table;
}

const JsonTable<GetClientVersionRequest>& GetClientVersionRequest::JsonFields() {
  using D = GetClientVersionRequest;
  // The order here is that of the query text: platform, then version.
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::platform>(u"platform"),
      jf::Text<&D::version>(u"version"),
  });
  return table;
}

const JsonTable<GetClientVersionResponse>& GetClientVersionResponse::JsonFields() {
  using D = GetClientVersionResponse;
  // |sha256| alone has OrDefault, since an answer may come without it; the other keys have no such
  // allowance.
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::force>(u"force"),
      jf::Text<&D::version>(u"version"),
      jf::StringArray<&D::descriptions>(u"descriptions"),
      jf::Text<&D::download_url>(u"download_url"),
      jf::Text<&D::header>(u"header"),
      jf::Text<&D::sha256>(u"sha256").OrDefault(),
  });
  return table;
}

}  // namespace zettrapad
