// Reading a change payload back from the operation log before it is sent. A
// payload that does not read completely is refused rather than sent with
// missing or default fields: one log line names the operation and the first
// flaw (key names only, never values), and the result is false.
#pragma once

#include <string>
#include <string_view>

#include "kit/base/log.h"
#include "src/module/db/records/json_fields.h"

namespace zettrapad {

template <class T>
bool ReadStoredPayload(std::u16string_view operation, const std::u16string& details, T& payload) {
  std::u16string problem;
  if (ReadJsonText(details, payload, &problem)) return true;
  ZLOG_ERR(u"操作记录内容不完整，不上传：{0}，{1}") << operation << problem;
  return false;
}

}  // namespace zettrapad
