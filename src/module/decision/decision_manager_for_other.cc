/*
 * Sends the account, contact, calendar, version and ping requests to the service and turns their
 * answers into results for the callers. A typical method fills a request and hands it to
 * CallService with the manager's weak flag, the client method and a result step; that step passes
 * success, a text and any data to the waiting callbacks through PostToEach. The three Report
 * helpers build the result steps shared by the signup, password, username and code calls. The
 * verify calls hand out a session id that the matching set calls take as a parameter; nothing here
 * keeps it, so the caller carries it from one to the other. Contact details live in Runtime, and
 * the holidays go into the guest database.
 */
#include "src/module/decision/decision_manager_for_other.h"

#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/core/validation.h"
#include "src/module/client/account_clients.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/decision/service_calls.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/tool/password_cipher.h"

namespace zettrapad {
namespace {

// The name is the same for every download, so a later picture is requested under the same path in
// the temp folder as the earlier one.
constexpr char16_t kQrCodeFileName[] = u"contact_us_qr_code.png";

// Only the exact success code counts. An answer that carries data under another code, as
// VerifyDevice may get, is still a failure here.
bool Succeeded(const BaseResponse& answer) { return answer.code == kOperationSuccess; }

// The result step of calls whose answer is only their success.
template <class Request, class Response>
auto ReportPlain(std::vector<ResultCallback> callbacks, bool login_text) {
  // Request and Response can't be deduced from the arguments, so callers name both. With
  // login_text the failure text is built from code and message by MakeLoginErrorText; without it
  // the service's own message goes out unchanged. CheckUsername passes true, the password and
  // username changes pass false.
  return [callbacks = std::move(callbacks), login_text](const Request&, const Response& answer) {
    if (Succeeded(answer))
      return PostToEach(callbacks, true, std::u16string(kOperationSuccessText));
    PostToEach(callbacks, false,
               login_text ? MakeLoginErrorText(answer.code, answer.msg) : answer.msg);
  };
}

// Result step of the verify calls: success carries the answer's session id, failure an empty one,
// so a receiver should test the success flag before using the id.
auto ReportSession(std::vector<DecisionManagerForOther::SessionCallback> callbacks,
                   bool login_text) {
  // The parameters name the signup types, yet the password and username verifications use this
  // step too. Their requests and answers must therefore be the same types or convert to them;
  // giving one of them a separate type stops the build here.
  return [callbacks = std::move(callbacks), login_text](const PostSignupVerifyRequest&,
                                                        const PostSignupVerifyResponse& answer) {
    if (Succeeded(answer)) {
      return PostToEach(callbacks, true, std::u16string(kOperationSuccessText), answer.session_id);
    }
    PostToEach(callbacks, false,
               login_text ? MakeLoginErrorText(answer.code, answer.msg) : answer.msg,
               std::u16string());
  };
}

// Result step for sending a code. It takes the answer as BaseResponse because it reads just code
// and msg, which lets the SMS and e-mail answers share it.
template <class Request>
auto ReportCode(std::vector<DecisionManagerForOther::CodeCallback> callbacks) {
  return [callbacks = std::move(callbacks)](const Request&, const BaseResponse& answer) {
    if (Succeeded(answer))
      return PostToEach(callbacks, true, std::u16string(kOperationSuccessText), false);
    // The last value tells a network error from a refusal by the service, so the receiver can
    // treat the two differently. It is false on success.
    PostToEach(callbacks, false, MakeLoginErrorText(answer.code, answer.msg),
               IsNetworkErrorCode(answer.code));
  };
}

}  // namespace

// The one manager is built on the first call and lives until the program's static objects are
// destroyed.
DecisionManagerForOther& DecisionManagerForOther::GetInstance() {
  static DecisionManagerForOther manager;
  return manager;
}

// Fetches the calendar and replaces the stored holidays with it. The callbacks hear of success
// only after the write, so a receiver may read the new holidays at once.
void DecisionManagerForOther::GetCalendar(const ResultCallbackList& callbacks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CallService(
      GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::GetCalendar,
      GetCalendarRequest(),
      [callbacks](const GetCalendarRequest&, const GetCalendarResponse& answer) {
        // A failed answer leaves before the database is touched, so the holidays stored earlier
        // stay in place.
        if (!Succeeded(answer)) return PostToEach(callbacks, false, answer.msg);
        std::vector<HolidayRecord> holidays;
        for (const CalendarDayRecord& day : answer.days) {
          holidays.push_back({day.solar_date, day.holiday_name, day.term_name, day.day_type});
        }
        // Holidays are written through the anonymous database rather than an account's, so no
        // login is needed for them.
        AnonymousDataDBGuard guest;
        // The && keeps db() from being used when Acquire fails; a failed Acquire and a failed
        // write both end as written == false and give the same failure text.
        const bool written = guest.Acquire() && guest.db()->ReplaceHolidays(holidays);
        // Released before any callback is posted, so the guest database is not held while the
        // results go out.
        guest.Release();
        if (!written) return PostToEach(callbacks, false, std::u16string(u"写入数据失败"));
        PostToEach(callbacks, true, std::u16string(kOperationSuccessText));
      });
}

// Works in two stages: the answer's texts are stored and reported first, then the QR picture
// arrives on its own through OnContactQrCode.
void DecisionManagerForOther::GetContactUs(std::vector<ResultCallback> callbacks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::GetContactUs,
              GetContactUsRequest(),
              [this, weak = GetWeakFlag(), callbacks = std::move(callbacks)](
                  const GetContactUsRequest&, const GetContactUsResponse& answer) {
                if (!Succeeded(answer)) return PostToEach(callbacks, false, answer.msg);
                ContactInfo& contact = Runtime::GetInstance().contact_info();
                // The whole record is replaced, by position, so the values must follow the order
                // of ContactInfo's fields. A picture path from an earlier call is dropped with it
                // and comes back only when the new download succeeds.
                contact = {answer.qrcode_url,  answer.index_url, answer.weixin,
                           answer.phonenumber, answer.qq,        answer.weixin_app_link,
                           std::u16string()};
                DownloadFileRequest download;
                download.url = answer.qrcode_url;
                download.folder = nbase::Utf8ToWide(GetAppInfo().temp_folder);
                download.file_name = kQrCodeFileName;
                // The inner call reuses the captured weak flag, as its step also holds a raw this.
                CallService(weak, ApiClientForOther::GetInstance(),
                            &ApiClientForOther::DownloadFile, std::move(download),
                            [this](const DownloadFileRequest&, const DownloadFileResponse& file) {
                              // A failed download is silent: the callbacks still get their
                              // success, and the settings page is not refreshed.
                              if (Succeeded(file)) OnContactQrCode(file.file_path);
                            });
                // Does not wait for the picture. A receiver that reads the contact record now may
                // find no picture path yet and gets the picture by the later refresh.
                PostToEach(callbacks, true, std::u16string(kOperationSuccessText));
              });
}

// Stores the path before asking for the refresh, since the refreshed page would otherwise show the
// record without its picture.
void DecisionManagerForOther::OnContactQrCode(const std::u16string& file_path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Runtime::GetInstance().contact_info().qrcode_path = file_path;
  GetDecisionWindowHooks().RefreshSettingContactUs();
}

// Asks with this client's platform and version; on failure the callbacks get an empty UpdateInfo
// beside the service's message.
void DecisionManagerForOther::GetClientVersion(std::vector<VersionCallback> callbacks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetClientVersionRequest request;
  request.platform = gAppConstants->platform_name;
  request.version = gAppConstants->client_version;
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::GetClientVersion,
              std::move(request),
              [callbacks = std::move(callbacks)](const GetClientVersionRequest&,
                                                 const GetClientVersionResponse& answer) {
                if (!Succeeded(answer))
                  return PostToEach(callbacks, false, answer.msg, UpdateInfo());
                PostToEach(callbacks, true, std::u16string(kOperationSuccessText),
                           UpdateInfo{answer.force, answer.version, answer.descriptions,
                                      answer.download_url, answer.header, answer.sha256});
              });
}

// Tells whether the service can be reached, not whether it accepts the session: an answer with an
// error code still gives true unless IsNetworkFailureCode knows that code. The callback is called
// directly from the result step, not posted, and may be empty.
void DecisionManagerForOther::Ping(std::function<void(bool reached)> reached) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  PingRequest request;
  // A guest pings without a session id, leaving the request's default.
  if (!session->guest) request.session_id = session->session_id;
  // Besides |reached|, the sender's own session-expired reaction is the only effect.
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::Ping,
              std::move(request),
              [reached = std::move(reached)](const PingRequest&, const PingResponse& answer) {
                if (reached) reached(!IsNetworkFailureCode(answer.code));
              });
}

void DecisionManagerForOther::VerifyDevice(std::vector<DeviceCallback> callbacks,
                                           const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostVerifyDeviceRequest request;
  request.has_user_id = true;
  request.user_id = user_id;
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::PostVerifyDevice,
              std::move(request),
              [callbacks = std::move(callbacks)](const PostVerifyDeviceRequest& sent,
                                                 const PostVerifyDeviceResponse& answer) {
                // The code is set first so that the failure branch keeps it; the success branch
                // replaces the whole record, code included, in the order of its fields.
                VerifyDeviceData data;
                data.code = answer.code;
                // An outdated device also brings the account's details, so they are passed on
                // although the call is reported as failed below. Receivers must look at data.code
                // as well as the success flag: "DeviceOutdated" arrives as false with filled data.
                if (answer.code == kOperationSuccess || answer.code == u"DeviceOutdated") {
                  data = {answer.code,          answer.username,
                          answer.user_id,       answer.password_changed,
                          answer.last_login_at, answer.trusted};
                } else {
                  // Other failures take the user id from the request, so the receiver still knows
                  // which account the result belongs to.
                  data.user_id = sent.user_id;
                }
                PostToEach(callbacks, answer.code == kOperationSuccess, answer.msg, data);
              });
}

void DecisionManagerForOther::CheckUsername(std::vector<ResultCallback> callbacks,
                                            const std::u16string& username) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostCheckUsernameRequest request;
  request.username = username;
  CallService(
      GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::PostCheckUsername,
      std::move(request),
      ReportPlain<PostCheckUsernameRequest, PostCheckUsernameResponse>(std::move(callbacks), true));
}

// First step of a signup: the code is checked and the session id for SignupSetPassword comes back.
void DecisionManagerForOther::SignupVerify(std::vector<SessionCallback> callbacks,
                                           const std::u16string& username,
                                           const std::u16string& code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostSignupVerifyRequest request;
  request.username = username;
  request.code = code;
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::PostSignupVerify,
              std::move(request), ReportSession(std::move(callbacks), true));
}

void DecisionManagerForOther::SignupSetPassword(std::vector<ResultCallback> callbacks,
                                                const std::u16string& password,
                                                const std::u16string& session_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostSignupSetPasswordRequest request;
  // The password is put through EncryptPasswordDigest here, so callers pass it as typed; a value
  // already treated would be treated twice.
  request.password = EncryptPasswordDigest(password);
  request.session_id = session_id;
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(),
              &ApiClientForOther::PostSignupSetPassword, std::move(request),
              ReportPlain<PostSignupSetPasswordRequest, PostSignupSetPasswordResponse>(
                  std::move(callbacks), false));
}

// Same flow as the signup check, but failures show the service's message unchanged. Its session id
// is meant for PasswordModificationSetPassword.
void DecisionManagerForOther::PasswordModificationVerify(std::vector<SessionCallback> callbacks,
                                                         const std::u16string& username,
                                                         const std::u16string& code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostPasswordModificationVerifyRequest request;
  request.username = username;
  request.code = code;
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(),
              &ApiClientForOther::PostPasswordModificationVerify, std::move(request),
              ReportSession(std::move(callbacks), false));
}

// The parameter order differs from SignupSetPassword: the session id comes before the password.
// Both are strings, so a swapped call compiles without complaint.
void DecisionManagerForOther::PasswordModificationSetPassword(std::vector<ResultCallback> callbacks,
                                                              const std::u16string& session_id,
                                                              const std::u16string& password) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostPasswordModificationSetPasswordRequest request;
  request.password = EncryptPasswordDigest(password);
  request.session_id = session_id;
  CallService(
      GetWeakFlag(), ApiClientForOther::GetInstance(),
      &ApiClientForOther::PostPasswordModificationSetPassword, std::move(request),
      ReportPlain<PostPasswordModificationSetPasswordRequest,
                  PostPasswordModificationSetPasswordResponse>(std::move(callbacks), false));
}

void DecisionManagerForOther::UsernameModificationVerify(std::vector<SessionCallback> callbacks,
                                                         const std::u16string& username,
                                                         const std::u16string& code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostUsernameModificationVerifyRequest request;
  request.username = username;
  request.code = code;
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(),
              &ApiClientForOther::PostUsernameModificationVerify, std::move(request),
              ReportSession(std::move(callbacks), false));
}

// This step sends a code again besides the session id, unlike the password change, which sends
// only the session id and the password.
void DecisionManagerForOther::UsernameModificationSetUsername(std::vector<ResultCallback> callbacks,
                                                              const std::u16string& username,
                                                              const std::u16string& code,
                                                              const std::u16string& session_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostUsernameModificationSetUsernameRequest request;
  request.username = username;
  request.code = code;
  request.session_id = session_id;
  CallService(
      GetWeakFlag(), ApiClientForOther::GetInstance(),
      &ApiClientForOther::PostUsernameModificationSetUsername, std::move(request),
      ReportPlain<PostUsernameModificationSetUsernameRequest,
                  PostUsernameModificationSetUsernameResponse>(std::move(callbacks), false));
}

void DecisionManagerForOther::SendSmsCode(std::vector<CodeCallback> callbacks,
                                          const std::u16string& phonenumber) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostSendSmsCodeRequest request;
  request.phonenumber = phonenumber;
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::PostSendSmsCode,
              std::move(request), ReportCode<PostSendSmsCodeRequest>(std::move(callbacks)));
}

void DecisionManagerForOther::SendEmailCode(std::vector<CodeCallback> callbacks,
                                            const std::u16string& email) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostSendEmailCodeRequest request;
  request.email = email;
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(),
              &ApiClientForOther::PostSendEmailCode, std::move(request),
              ReportCode<PostSendEmailCodeRequest>(std::move(callbacks)));
}

// Picks the channel from the text alone: "12345" goes out as an SMS, "a@b" as an e-mail. Anything
// that isn't purely digits takes the e-mail way.
void DecisionManagerForOther::SendCode(std::vector<CodeCallback> callbacks,
                                       const std::u16string& target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsDigitsOnly(target)) return SendSmsCode(std::move(callbacks), target);
  SendEmailCode(std::move(callbacks), target);
}

// The session id comes from the caller rather than from Runtime, so the call does not depend on
// which session is current. It passes no callback and reports nothing back.
void DecisionManagerForOther::LogoutSession(const std::u16string& session_id,
                                            const std::u16string& username,
                                            int32_t timeout_seconds) {
  ZLOG_APP(u"************************账号退出：{0}，最多等待{1}秒") << username << timeout_seconds;
  PostLogoutRequest request;
  request.session_id = session_id;
  // Nothing reads the answer, while a quit and the next login wait for it.
  request.timeout = timeout_seconds;
  ApiClientForOther::SendLogout(std::move(request), nullptr);
}

}  // namespace zettrapad
