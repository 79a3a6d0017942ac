#include "src/module/client/api_call_task.h"

#include "kit/base/log.h"

namespace zettrapad {

std::atomic<int32_t>& ApiRequestIdCounter() {
  static std::atomic<int32_t> counter{0};
  return counter;
}

std::atomic<int32_t>& LoginRequestIdCounter() {
  static std::atomic<int32_t> counter{0};
  return counter;
}

void SendApiRequest(const std::u16string& path, ApiSender sender, const std::u16string& session_id,
                    const BaseRequest& request, BaseResponse& response) {
  ApiClient& client = ApiClient::GetInstance();
  if (sender == ApiSender::kSignedUnchecked) {
    client.GetSignedUnchecked(session_id, path, request, response);
    return;
  }
  const ApiPathEntry* entry = FindApiPath(path);
  if (entry == nullptr) {
    // Only a programming error gets here: every call names a member of the table.
    ZLOG_ERR(u"接口路径不在路径表中：{0}") << path;
    response.code = std::u16string(kCodeRequestFailed);
    return;
  }
  const bool post = entry->method == HttpMethod::kPost;
  if (entry->sign == SignMode::kSigned) {
    if (post) {
      client.PostSigned(session_id, path, request, response);
    } else {
      client.GetSigned(session_id, path, request, response);
    }
  } else if (post) {
    client.Post(path, request, response);
  } else {
    client.Get(path, request, response);
  }
}

}  // namespace zettrapad
