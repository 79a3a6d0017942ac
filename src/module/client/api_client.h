// ApiClient: the one transport of the service's HTTPS JSON API.
//
// Five senders turn a request into one exchange and fill the response: `Get` and
// `Post` send the common headers; `GetSigned`, `PostSigned` and
// `GetSignedUnchecked` add the session, timestamp, nonce and signature headers.
// Every failure becomes a result code in the response (never an exception):
//
//   libcurl 6 / 7 / 28           "ResolveHostError" / "ConnectError" / "TimeoutError"
//   HTTP 200                     the envelope's code and msg, or "ParseError"
//   HTTP 404                     "404Error"
//   anything else                "RequestFailed", msg formatted with the number
//                                (libcurl's code below 100, else -1, or the status)
//
// A header value with a control character is never sent: "RequestFailed" with -1,
// logged by the header's name. "SessionExpired" through `GetSigned` or
// `PostSigned` also posts `HandleSessionExpired` to the UI thread.
//
// A signed request whose time the service refuses ("请求时间无效", kTimeRefused:
// this computer's clock is more than five minutes off) takes the service's time
// from the answer's "Date" header and goes once more, signed with it; later
// requests sign with the corrected time too. Refused again (or without a
// date), it answers "ClockError", which the sync loop sends again later.
//
// Thread: the senders run on the calling thread (the Service thread for call
// tasks) and share only the configuration snapshot and the proxy text, both
// read under a lock. `HandleSessionExpired` runs on the UI thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/module/client/base_api_define.h"
#include "src/module/client/https_transport.h"

namespace zettrapad {

class GetUserRequest;
class GetUserResponse;

struct ApiClientConfig {
  std::string base_address;  // "https://host[:port]", no trailing '/'
  std::string ca_file;       // trusted authorities (PEM); empty: the system's store
  // Object storage.
  std::string oss_endpoint;  // host name; objects live at https://<bucket>.<endpoint>/<key>
  std::string oss_bucket;
  std::string oss_access_key_id;
  std::string oss_access_key_secret;
  // "host:port" the storage host is reached at instead of its address (tests);
  // empty: name resolution. The certificate is still checked for the storage host.
  std::string oss_connect_to;
};

// The program's configuration: the base address of AppInfo, or the protected
// settings' `api_base_address` and `ca_file`; object storage from the constants.
ApiClientConfig DefaultApiClientConfig();

// Start-up (and tests): the configuration every later exchange uses.
void ConfigureApiClient(ApiClientConfig config);
std::shared_ptr<const ApiClientConfig> GetApiClientConfig();

// What the session-expired reaction asks of the layers above (registered by
// them at start-up; a missing one is logged and skipped).
struct SessionExpiryHooks {
  // Removes the saved password and session id of |user_id|'s login.
  std::function<void(const std::u16string& user_id)> clear_saved_login_secrets;
  // Logs out and, when that has finished, shows the re-login prompt with |message|.
  std::function<void(const std::u16string& message)> logout_then_prompt;
};
void SetSessionExpiryHooks(SessionExpiryHooks hooks);

// A signed time the service still refused after the client took the service's
// clock; sent again later, as the clock may be set right meanwhile.
inline constexpr std::u16string_view kCodeClockError = u"ClockError";
// What the user is told, once a run, when the clock is found off.
inline constexpr char16_t kClockOffBalloon[] =
    u"电脑时间与服务器时间相差较大，已按服务器时间同步，请校准电脑时间";
// The service's clock less this computer's, in seconds, as last learned from a
// refusal (0 until then); signed requests add it to the computer's time.
int64_t ServiceClockOffsetSeconds();
// Tests: signs as if this computer's clock were |seconds| off.
void SetClockSkewForTesting(int64_t seconds);
// Runs on the UI thread the first time a run finds the clock off; unset skips it.
void SetClockOffNotice(std::function<void()> notice);

class ApiClient {
 public:
  static ApiClient& GetInstance();

  ApiClient() = default;
  virtual ~ApiClient() = default;
  ApiClient(const ApiClient&) = delete;
  ApiClient& operator=(const ApiClient&) = delete;

  void Get(const std::u16string& path, const BaseRequest& request, BaseResponse& response);
  void Post(const std::u16string& path, const BaseRequest& request, BaseResponse& response);
  void GetSigned(const std::u16string& session_id, const std::u16string& path,
                 const BaseRequest& request, BaseResponse& response);
  void PostSigned(const std::u16string& session_id, const std::u16string& path,
                  const BaseRequest& request, BaseResponse& response);
  void GetSignedUnchecked(const std::u16string& session_id, const std::u16string& path,
                          const BaseRequest& request, BaseResponse& response);

  // The automatic login's user call (account_clients.cc): signed without the
  // session-expired reaction, its ids from LoginRequestIdCounter.
  int32_t GetUser(GetUserRequest request,
                  std::function<void(int64_t, GetUserRequest, GetUserResponse)> callback);

  // UI thread: for "SessionExpired", clears the saved login secrets unless the
  // session is invalid (kSessionInvalid, "您的登录已失效") or the user is logged
  // out already (a guest), then logs out and shows the re-login prompt.
  static void HandleSessionExpired(const BaseResponse& envelope);

  // Object storage (synchronous; each call makes its own connections). Note
  // images: the content's image names, kept in |image_folder| (ends with '/')
  // with a thumbnail "thumbnail_<name>". Avatars: keys "avatar/<name>", kept in
  // |avatar_folder| as <name>. A name that is not a plain file name is never
  // used as a key or a path: that image fails. True when every image is in
  // the bucket (uploads) or present locally (downloads) afterwards.
  bool UploadNoteImages(const std::u16string& content, const std::u16string& image_folder);
  bool DownloadNoteImages(const std::u16string& content, const std::u16string& image_folder);
  bool UploadAvatarImage(const std::u16string& key, const std::u16string& file_name,
                         const std::u16string& avatar_folder);
  bool DownloadAvatarImages(const std::vector<std::u16string>& keys,
                            const std::u16string& avatar_folder);

  // The HTTP proxy of every API exchange ("http://host:port"); empty: none.
  void SetProxyUri(std::string proxy_uri);
  std::string proxy_uri() const;

 private:
  enum class Signing { kNone, kChecked, kUnchecked };
  void Send(bool post, Signing signing, const std::u16string& session_id,
            const std::u16string& path, const BaseRequest& request, BaseResponse& response);
  // One exchange, signed with the time of the moment; none when a header
  // value is unsafe to send.
  std::optional<HttpsOutcome> Exchange(bool post, Signing signing, const std::u16string& session_id,
                                       const ApiClientConfig& config, const std::string& uri,
                                       const std::string& body, const BaseRequest& request);

  mutable std::mutex proxy_mutex_;
  std::string proxy_uri_;
};

}  // namespace zettrapad
