// The service information calls' records: the holiday calendar, the contact
// details and the newest client version.
//
// Thread: any; plain values.
#pragma once

#include <string>
#include <vector>

#include "src/module/client/base_api_define.h"

namespace zettrapad {

// One day of the service's calendar, as the service sends it.
struct CalendarDayRecord {
  std::u16string solar_date;
  std::u16string holiday_name;
  std::u16string term_name;
  std::u16string day_type;
  ZP_JSON_SHAPE(CalendarDayRecord);
};

using GetCalendarRequest = BaseRequest;
using GetContactUsRequest = BaseRequest;
using PingRequest = BaseAuthRequest;
using PingResponse = BaseResponse;

// The days read before a bad one stay in |days|; the answer is still a ParseError.
class GetCalendarResponse : public ApiDataResponse<GetCalendarResponse> {
 public:
  std::vector<CalendarDayRecord> days;
  ZP_JSON_SHAPE(GetCalendarResponse);
};

class GetContactUsResponse : public ApiDataResponse<GetContactUsResponse> {
 public:
  std::u16string qrcode_url;
  std::u16string index_url;
  std::u16string weixin;
  std::u16string phonenumber;
  std::u16string qq;
  std::u16string weixin_app_link;
  ZP_JSON_SHAPE(GetContactUsResponse);
};

// "?platform=...&version=...", values percent-encoded.
class GetClientVersionRequest : public ApiQueryRequest<GetClientVersionRequest, BaseRequest> {
 public:
  std::u16string platform;
  std::u16string version;
  ZP_JSON_SHAPE(GetClientVersionRequest);
};

class GetClientVersionResponse : public ApiDataResponse<GetClientVersionResponse> {
 public:
  std::u16string force;  // "on": the update is mandatory
  std::u16string version;
  std::vector<std::u16string> descriptions;
  std::u16string download_url;
  std::u16string header;
  std::u16string sha256;  // the installer's digest, hex; may be missing
  ZP_JSON_SHAPE(GetClientVersionResponse);
};

}  // namespace zettrapad
