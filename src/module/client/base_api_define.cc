#include "src/module/client/base_api_define.h"

#include <array>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"

namespace zettrapad {

BaseRequest::BaseRequest() : timeout(gAppConstants->request_timeout_seconds) {}

bool BaseResponse::FromJson(const std::u16string& body) {
  JsonDocument document;
  if (!ParseJsonWhole(body, document)) return false;
  std::u16string code_text;
  std::u16string msg_text;
  if (!GetJsonString(document, u"code", &code_text)) return false;
  code = std::move(code_text);
  if (!GetJsonString(document, u"msg", &msg_text)) return false;
  msg = std::move(msg_text);
  if (!ReadsDataUnder(code)) return true;
  const JsonValue* data = nullptr;
  if (!GetJsonObject(document, u"data", &data)) return false;
  return ReadData(*data);
}

bool BaseResponse::ReadsDataUnder(std::u16string_view) const { return false; }

bool BaseResponse::ReadData(const JsonValue&) { return true; }

Status BaseResponse::status() const { return ReplyStatus(code, msg); }

bool IsNetworkFailureCode(std::u16string_view code) {
  return code == kCodeTimeoutError || code == kCodeConnectError || code == kCodeResolveHostError ||
         code == kCode404Error || code == kCodeRequestFailed || code == kCodeCertificateRefused;
}

Status ReplyStatus(std::u16string_view code, std::u16string_view msg) {
  // The service says these only in its message; nothing else reads the text.
  constexpr std::u16string_view kTimeRefused = u"请求时间无效";
  constexpr std::u16string_view kSessionInvalid = u"您的登录已失效";
  constexpr std::u16string_view kNoteMissing = u"便签不存在";
  constexpr std::u16string_view kItemMissing = u"事项不存在";
  constexpr std::u16string_view kNoRight = u"没有权限";
  constexpr std::u16string_view kFolderMissing = u"文件夹不存在";
  StatusCode status = StatusCode::kFailed;
  if (code == kCodeOperationSuccess) {
    status = StatusCode::kOk;
  } else if (IsNetworkFailureCode(code)) {
    status = StatusCode::kNetwork;
  } else if (code == kCodeOperationFailed && msg == kTimeRefused) {
    status = StatusCode::kTimeRefused;
  } else if (code == kCodeSessionExpired && msg == kSessionInvalid) {
    status = StatusCode::kSessionInvalid;
  } else if (msg.find(kNoteMissing) != std::u16string_view::npos ||
             msg.find(kItemMissing) != std::u16string_view::npos) {
    status = StatusCode::kNotFound;
  } else if (msg == kNoRight) {
    status = StatusCode::kNoRight;
  } else if (msg == kFolderMissing) {
    status = StatusCode::kFolderGone;
  }
  return {status, std::u16string(msg)};
}

std::u16string PercentEncode(std::u16string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = nbase::WideToUtf8(std::u16string(value));
  std::u16string out;
  out.reserve(utf8.size());
  for (unsigned char c : utf8) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      out.push_back(u'%');
      out.push_back(static_cast<char16_t>(kHex[c >> 4]));
      out.push_back(static_cast<char16_t>(kHex[c & 15]));
    }
  }
  return out;
}

ApiQuery& ApiQuery::Add(std::u16string_view key, std::u16string_view value) {
  text_.push_back(text_.empty() ? u'?' : u'&');
  text_.append(key);
  text_.push_back(u'=');
  text_.append(PercentEncode(value));
  return *this;
}

ApiQuery& ApiQuery::Add(std::u16string_view key, int64_t value) {
  const std::string digits = std::to_string(value);
  return Add(key, std::u16string(digits.begin(), digits.end()));
}

std::u16string ApiQuery::Build() const { return text_; }

std::u16string BuildQueryFromFields(const std::vector<json_internal::FieldSpec>& fields,
                                    const void* owner) {
  // The members the table writes, in its order, become the parameters.
  JsonDocument document;
  document.SetObject();
  json_internal::WriteFields(fields, owner, document, document.GetAllocator());
  ApiQuery query;
  for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
    const std::u16string_view key(it->name.GetString(), it->name.GetStringLength());
    // A list of every team names none: no query carries an empty team id.
    if (key == u"team_id" && it->value.IsString() && it->value.GetStringLength() == 0) continue;
    if (it->value.IsString()) {
      query.Add(key, std::u16string_view(it->value.GetString(), it->value.GetStringLength()));
    } else if (it->value.IsInt64()) {
      query.Add(key, it->value.GetInt64());
    }
  }
  return query.Build();
}

}  // namespace zettrapad
