// Small helpers the endpoint files share.
#pragma once

#include <cstdint>
#include <string>

#include "kit/base/string_util.h"
#include "service/standin_server.h"
#include "src/tool/random_ids.h"

namespace zettrapad::standin {

inline std::u16string W(const std::string& text) { return nbase::Utf8ToWide(text); }
inline std::string U(const std::u16string& text) { return nbase::WideToUtf8(text); }

inline std::string NewId() { return nbase::WideToUtf8(CreateUuidString()); }
// A user id as the program takes one: 32 letters and digits.
inline std::string NewUserId() {
  std::string id;
  for (char c : NewId()) {
    if (c != '-') id += c;
  }
  return id;
}

// A stored decimal; 0 for anything else, one too large included.
inline int64_t ToInt(const std::string& text) {
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    if (value > (INT64_MAX - (c - '0')) / 10) return 0;  // too large
    value = value * 10 + (c - '0');
  }
  return value;
}

// Reads the body into |record| by its table; "OperationFailed" when it is not complete.
template <class Request>
bool ReadBody(const StandInRequest& request, Request& record, StandInAnswer& answer) {
  if (request.json_ok && ReadJsonFields(request.json, record)) return true;
  answer.Fail(u"OperationFailed", u"参数错误");
  return false;
}

}  // namespace zettrapad::standin
