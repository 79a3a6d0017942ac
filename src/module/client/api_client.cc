/*
 * Turns one API call into one or two HTTPS exchanges and reduces what comes back to a code and a
 * message in the caller's response. The five public senders differ only in the method and signing
 * mode they hand to Send, which builds the query and body once, lets Exchange add headers and
 * signature, and passes the outcome to MapOutcome. A refused timestamp updates a process-wide
 * clock offset that later signatures add. Configuration, hooks and clock state are globals shared
 * between threads, behind mutexes or atomics. The app constants must be loaded before the first
 * exchange, since the headers and the default configuration read them.
 */
#include "src/module/client/api_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/language_table.h"
#include "src/core/app_constants.h"
#include "src/core/status.h"
#include "src/module/client/api_signature.h"
#include "src/module/client/https_transport.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/device_identity.h"
#include "src/tool/random_ids.h"

namespace zettrapad {
namespace {

// Guards only the pointer. The configuration behind it is const and is replaced whole, so an
// exchange in progress keeps the snapshot it took.
std::mutex g_config_mutex;
std::shared_ptr<const ApiClientConfig> g_config;

// Guards both the hooks and the clock notice. Readers copy them out under the lock and run the
// copy after releasing it, so a hook may call the setters without deadlocking.
std::mutex g_hooks_mutex;
SessionExpiryHooks g_hooks;
std::function<void()> g_clock_off_notice;

std::atomic<int64_t> g_clock_offset{0};
std::atomic<int64_t> g_clock_skew_for_testing{0};
std::atomic<bool> g_clock_off_told{false};

// Gives the computer's time plus the test skew but without the learned offset. Both learning and
// signing start from this value; adding the offset here would count it twice.
int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
             .count() +
         g_clock_skew_for_testing.load();
}

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") in seconds since the epoch.
// Read by hand: strptime's names follow the program's locale.
bool ParseHttpDate(const std::string& text, int64_t* seconds) {
  // Three letters a month, so the position found divided by 3 is the zero-based month: "Nov" is at
  // 30, giving 10. A position that is not a multiple of 3 straddles two months and is refused.
  static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  char month[4] = {};
  int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  // %n is not counted in sscanf's result, hence 6 for seven arguments. It is stored only once "
  // GMT" has matched, so comparing it with the text's length refuses both a missing zone and
  // trailing characters.
  if (std::sscanf(text.c_str(), "%*3[A-Za-z], %2d %3s %4d %2d:%2d:%2d GMT%n", &day, month, &year,
                  &hour, &minute, &second, &used) != 6 ||
      static_cast<size_t>(used) != text.size()) {
    return false;
  }
  const size_t at = kMonths.find(month);
  if (at == std::string_view::npos || at % 3 != 0 || day < 1 || day > 31 || year < 1970 ||
      hour > 23 || minute > 59 || second > 60) {
    return false;
  }
  // tm counts years from 1900 and months from 0. timegm reads the fields as UTC, so the computer's
  // time zone does not shift the result, and it carries a leap second of 60 into the next minute.
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = static_cast<int>(at / 3);
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  *seconds = static_cast<int64_t>(timegm(&parts));
  return true;
}

// After a refusal of the signed time: takes the service's clock from |date|;
// false when the answer carries none (nothing learned, no point in a retry).
bool LearnServiceClock(const std::string& date) {
  int64_t service = 0;
  if (!ParseHttpDate(date, &service)) return false;
  // Replaces the old offset instead of adding to it, because SystemSeconds leaves the offset out.
  // With the computer at 1000 and the service at 1600 the offset is 600, and a request signed one
  // second later carries 1601.
  const int64_t offset = service - SystemSeconds();
  g_clock_offset.store(offset);
  ZLOG_APP(u"请求时间被服务拒绝：电脑时间与服务器相差{0}秒，按服务器时间重新签名") << offset;
  // exchange returns the previous value, so of several threads finding the clock off only the
  // first posts the notice. The flag is set even when no notice is registered; one registered
  // later is then not run.
  if (!g_clock_off_told.exchange(true)) {
    std::function<void()> notice;
    {
      std::lock_guard<std::mutex> lock(g_hooks_mutex);
      notice = g_clock_off_notice;
    }
    if (notice) nbase::PostTaskToThread(kUiThreadNumber, notice);
  }
  return true;
}

void SetFailure(BaseResponse& response, std::u16string_view code, const char16_t* text_id) {
  response.code = std::u16string(code);
  response.msg = ui::LanguageTable::GetText(text_id);
}

// The number is either a libcurl code, an HTTP status, or -1 when there is no number to show.
void SetRequestFailed(BaseResponse& response, long number) {
  response.code = std::u16string(kCodeRequestFailed);
  response.msg = nbase::FormatWideString(
      ui::LanguageTable::GetText(u"STRID_REQUEST_REQUEST_FAILED"), static_cast<int64_t>(number));
}

std::vector<HttpHeader> CommonHeaders() {
  return {
      {"OS", GetOsName()},
      {"Content-Type", "application/json"},
      {"UserAgent", gAppConstants->client_agent_utf8},
      {"DeviceId", GetDeviceId()},
      {"DeviceName", GetDeviceName()},
  };
}

// A certificate the check refused, in words, with the address it was refused
// for; the check itself always stays on.
// A refusal for the connection to |address|, said in |text_id|'s words.
void SetRefused(BaseResponse& response, const char16_t* text_id, const std::string& address) {
  response.code = std::u16string(kCodeCertificateRefused);
  response.msg =
      nbase::FormatWideString(ui::LanguageTable::GetText(text_id), nbase::Utf8ToWide(address));
}

// Picks the wording by searching libcurl's error text, which depends on the TLS library behind it.
// Text that matches nothing gets the "untrusted" message. The result code is the same in all three
// cases, so callers should not depend on the distinction.
void SetCertificateRefused(BaseResponse& response, const std::string& error,
                           const std::string& address) {
  const char16_t* text_id = u"STRID_REQUEST_CERT_UNTRUSTED";
  if (error.find("expired") != std::string::npos) {
    text_id = u"STRID_REQUEST_CERT_EXPIRED";
  } else if (error.find("subject name") != std::string::npos ||
             error.find("does not match") != std::string::npos) {
    text_id = u"STRID_REQUEST_CERT_NAME_MISMATCH";
  }
  SetRefused(response, text_id, address);
}

// |address| is the service's, |ca_file| the authority it is checked against.
void MapOutcome(const HttpsOutcome& outcome, BaseResponse& response, const std::string& address,
                const std::string& ca_file) {
  if (outcome.curl_code == CURLE_FILESIZE_EXCEEDED) {
    // Not a passing failure of the network: the same answer would come again.
    ZLOG_WAR(u"服务器的回答过大，已拒收：{0}") << outcome.error;
    SetFailure(response, kCodeParseError, u"STRID_REQUEST_PARSE_ERROR");
    return;
  }
  if (outcome.curl_code != CURLE_OK) {
    ZLOG_WAR(u"网络请求失败（{0}）: {1}") << outcome.curl_code << outcome.error;
  }
  switch (outcome.curl_code) {
    // Each refusal of the certificate or of the handshake is final: asking
    // again meets the same answer, so it is said at once, never retried as a
    // passing network failure.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      SetCertificateRefused(response, outcome.error, address);
      return;
    // libcurl gives one code for a broken connection and for a refusal by the server, so only the
    // error text tells them apart. Without " alert " in it the answer is the general request
    // failure, carrying libcurl's number.
    case CURLE_SSL_CONNECT_ERROR:
      // A reset in the middle of the handshake may pass; the server's alert does not.
      if (outcome.error.find(" alert ") == std::string::npos) {
        SetRequestFailed(response, outcome.curl_code);
        return;
      }
      SetRefused(response, u"STRID_REQUEST_HANDSHAKE_REFUSED", address);
      return;
    case CURLE_SSL_CACERT_BADFILE:
      response.code = std::u16string(kCodeCertificateRefused);
      response.msg =
          nbase::FormatWideString(ui::LanguageTable::GetText(u"STRID_REQUEST_CA_FILE_UNREADABLE"),
                                  nbase::Utf8ToWide(ca_file), nbase::Utf8ToWide(address));
      return;
    // Only a completed transfer leaves the switch and reaches the status checks below; the other
    // cases return with the response already filled.
    case CURLE_OK:
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
      SetFailure(response, kCodeResolveHostError, u"STRID_REQUEST_RESOLVE_HOST_ERROR");
      return;
    case CURLE_COULDNT_CONNECT:
      SetFailure(response, kCodeConnectError, u"STRID_REQUEST_CONNECT_ERROR");
      return;
    case CURLE_OPERATION_TIMEDOUT:
      SetFailure(response, kCodeTimeoutError, u"STRID_REQUEST_TIMEOUT_ERROR");
      return;
    // Codes from 100 up are shown as -1, so that they cannot be mistaken for an HTTP status in the
    // same message: 56 stays 56, 101 becomes -1.
    default:
      SetRequestFailed(response, outcome.curl_code < 100 ? outcome.curl_code : -1);
      return;
  }
  // FromJson takes code and message from the envelope, so a 200 can still carry a refusal by the
  // service. When parsing fails, both are overwritten with the parse error.
  if (outcome.status == 200) {
    if (!response.FromJson(nbase::Utf8ToWide(outcome.body))) {
      SetFailure(response, kCodeParseError, u"STRID_REQUEST_PARSE_ERROR");
    }
  } else if (outcome.status == 404) {
    SetFailure(response, kCode404Error, u"STRID_REQUEST_404_ERROR");
  } else {
    SetRequestFailed(response, outcome.status);
  }
}

}  // namespace

// A non-empty override replaces the built-in base address as a whole.
ApiClientConfig DefaultApiClientConfig() {
  ApiClientConfig config;
  config.base_address = gAppConstants->api_base_address_override_utf8.empty()
                            ? GetAppInfo().api_base_address
                            : gAppConstants->api_base_address_override_utf8;
  config.ca_file = gAppConstants->api_ca_file_utf8;
  config.oss_endpoint = gAppConstants->oss_endpoint_utf8;
  config.oss_bucket = gAppConstants->oss_bucket_utf8;
  config.oss_access_key_id = gAppConstants->oss_access_key_id;
  config.oss_access_key_secret = gAppConstants->oss_access_key_secret;
  return config;
}

// The snapshot is built before the lock is taken, so readers wait only for the pointer to be
// swapped. Exchanges already running finish with the old one.
void ConfigureApiClient(ApiClientConfig config) {
  auto snapshot = std::make_shared<const ApiClientConfig>(std::move(config));
  std::lock_guard<std::mutex> lock(g_config_mutex);
  g_config = std::move(snapshot);
}

// Installs the defaults on first use when nothing was configured. The inner block must release the
// mutex first, because ConfigureApiClient locks the same non-recursive one.
std::shared_ptr<const ApiClientConfig> GetApiClientConfig() {
  {
    std::lock_guard<std::mutex> lock(g_config_mutex);
    if (g_config) return g_config;
  }
  ConfigureApiClient(DefaultApiClientConfig());
  std::lock_guard<std::mutex> lock(g_config_mutex);
  return g_config;
}

void SetSessionExpiryHooks(SessionExpiryHooks hooks) {
  std::lock_guard<std::mutex> lock(g_hooks_mutex);
  g_hooks = std::move(hooks);
}

int64_t ServiceClockOffsetSeconds() { return g_clock_offset.load(); }

void SetClockSkewForTesting(int64_t seconds) { g_clock_skew_for_testing.store(seconds); }

void SetClockOffNotice(std::function<void()> notice) {
  std::lock_guard<std::mutex> lock(g_hooks_mutex);
  g_clock_off_notice = std::move(notice);
}

ApiClient& ApiClient::GetInstance() {
  static ApiClient* instance = new ApiClient();  // lives until process exit
  return *instance;
}

// Exchange reads the proxy each time, so a change applies from the next exchange on, including the
// second attempt of a request already in Send.
void ApiClient::SetProxyUri(std::string proxy_uri) {
  std::lock_guard<std::mutex> lock(proxy_mutex_);
  proxy_uri_ = std::move(proxy_uri);
}

std::string ApiClient::proxy_uri() const {
  std::lock_guard<std::mutex> lock(proxy_mutex_);
  return proxy_uri_;
}

void ApiClient::Get(const std::u16string& path, const BaseRequest& request,
                    BaseResponse& response) {
  Send(false, Signing::kNone, {}, path, request, response);
}

void ApiClient::Post(const std::u16string& path, const BaseRequest& request,
                     BaseResponse& response) {
  Send(true, Signing::kNone, {}, path, request, response);
}

void ApiClient::GetSigned(const std::u16string& session_id, const std::u16string& path,
                          const BaseRequest& request, BaseResponse& response) {
  Send(false, Signing::kChecked, session_id, path, request, response);
}

void ApiClient::PostSigned(const std::u16string& session_id, const std::u16string& path,
                           const BaseRequest& request, BaseResponse& response) {
  Send(true, Signing::kChecked, session_id, path, request, response);
}

// Unchecked drops only the session-expired reaction. The request is still signed, and a refused
// time is still learned and retried.
void ApiClient::GetSignedUnchecked(const std::u16string& session_id, const std::u16string& path,
                                   const BaseRequest& request, BaseResponse& response) {
  Send(false, Signing::kUnchecked, session_id, path, request, response);
}

std::optional<HttpsOutcome> ApiClient::Exchange(bool post, Signing signing,
                                                const std::u16string& session_id,
                                                const ApiClientConfig& config,
                                                const std::string& uri, const std::string& body,
                                                const BaseRequest& request) {
  HttpsExchange exchange;
  exchange.method = post ? "POST" : "GET";
  exchange.url = config.base_address + uri;
  exchange.headers = CommonHeaders();
  // Time, nonce and signature are made here and not in Send, so a second attempt gets fresh ones.
  // The values signed must be the very ones put in the headers, or the service computes a
  // different signature. The body is passed to the signature for a GET too, though only a POST
  // sends it.
  if (signing != Signing::kNone) {
    const std::string sid = nbase::WideToUtf8(session_id);
    const std::string timestamp = std::to_string(SystemSeconds() + g_clock_offset.load());
    const std::string nonce = MakeRandomString();
    std::string signature = MakeApiSignature(config.base_address, uri, sid, timestamp, nonce, body);
    exchange.headers.push_back({"SessionId", sid});
    exchange.headers.push_back({"Timestamp", timestamp});
    exchange.headers.push_back({"Nonce", nonce});
    exchange.headers.push_back({"Signature", std::move(signature)});
  }
  if (!request.operation_id.empty()) {
    exchange.headers.push_back({"Operation-Id", nbase::WideToUtf8(request.operation_id)});
  }
  std::sort(exchange.headers.begin(), exchange.headers.end(),
            [](const HttpHeader& a, const HttpHeader& b) { return a.name < b.name; });
  // Runs after the last header is added, so the session id and operation id are covered as well.
  // An empty result means no returned outcome, which Send reports as a failure with -1.
  if (std::string name = FindUnsafeHeader(exchange.headers); !name.empty()) {
    ZLOG_APP(u"请求头{0}含有控制字符，请求未发送") << nbase::Utf8ToWide(name);
    return std::nullopt;
  }
  if (post) exchange.body = body;
  exchange.timeout_seconds = request.timeout;
  exchange.user_agent = gAppConstants->client_agent_utf8;
  exchange.proxy = NormalizeProxyUri(proxy_uri());
  exchange.ca_file = config.ca_file;

  return PerformHttpsExchange(exchange);
}

void ApiClient::Send(bool post, Signing signing, const std::u16string& session_id,
                     const std::u16string& path, const BaseRequest& request,
                     BaseResponse& response) {
  // Both attempts share this snapshot, query and body, so a reconfiguration in between cannot send
  // the retry to another address.
  const std::shared_ptr<const ApiClientConfig> config = GetApiClientConfig();
  const std::string uri = nbase::WideToUtf8(path + request.BuildQueryString());
  const std::string body = nbase::WideToUtf8(request.BuildJsonBody());

  // A refused time is learned from the answer and the request signed anew once.
  for (int attempt = 0;; ++attempt) {
    const std::optional<HttpsOutcome> outcome =
        Exchange(post, signing, session_id, *config, uri, body, request);
    if (!outcome) {
      response.duration = 0;
      SetRequestFailed(response, -1);
      return;
    }
    // Whole seconds, rounded down: 1999999 microseconds give 1. A retry overwrites the first
    // attempt's duration and does not add to it.
    response.duration = outcome->total_micros / 1000000;
    MapOutcome(*outcome, response, config->base_address, config->ca_file);
    const bool time_refused =
        signing != Signing::kNone && response.status().code() == StatusCode::kTimeRefused;
    if (!time_refused) break;
    // At most two exchanges. On the second refusal attempt is 1, so the clock is not learned again
    // and the code below becomes the clock error, while the message stays the service's own.
    if (attempt == 0 && LearnServiceClock(outcome->date)) continue;
    ZLOG_WAR(u"请求时间仍被服务拒绝，稍后再试：{0}") << path;
    response.code = std::u16string(kCodeClockError);
    break;
  }

  // The response belongs to the caller and may be gone when the UI thread runs the task, so the
  // needed fields are copied into a plain envelope. Send does not wait for the task; its caller
  // may go on before the logout starts.
  if (signing == Signing::kChecked && response.code == kCodeSessionExpired) {
    BaseResponse envelope;
    envelope.code = response.code;
    envelope.msg = response.msg;
    envelope.duration = response.duration;
    nbase::PostTaskToThread(kUiThreadNumber,
                            [envelope] { ApiClient::HandleSessionExpired(envelope); });
  }
}

void ApiClient::HandleSessionExpired(const BaseResponse& envelope) {
  if (envelope.code != kCodeSessionExpired) return;
  SessionExpiryHooks hooks;
  {
    std::lock_guard<std::mutex> lock(g_hooks_mutex);
    hooks = g_hooks;
  }
  // This is the session at the time the task runs, not the one that sent the request. It is read,
  // and its secrets are cleared, before the logout hook is called, while it still names the
  // account.
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  if (envelope.status().code() != StatusCode::kSessionInvalid && !session->guest) {
    if (hooks.clear_saved_login_secrets) {
      hooks.clear_saved_login_secrets(session->account_id);
    } else {
      ZLOG_WAR(u"会话过期：没有清除登录信息的处理，跳过");
    }
  }
  // Runs whichever way the secrets were decided, for a guest too.
  if (hooks.logout_then_prompt) {
    hooks.logout_then_prompt(envelope.msg);
  } else {
    ZLOG_WAR(u"会话过期：没有退出登录的处理，跳过");
  }
}

}  // namespace zettrapad
