/*
 * Sends the password, code and session logins to the service and turns each answer into one
 * outcome for the caller's callbacks. PasswordLogin and CodeLogin fill a request of their own and
 * share FillLoginSwitches, while SessionLogin reads the user record and builds the login's user
 * from it. All three end in ReportLogin, so the rules for accepting an answer stand in one place.
 * MakeLoginErrorText later picks the text for a failed result by its code.
 */
#include "src/module/decision/decision_manager_for_login.h"

#include <array>
#include <string_view>
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/language_table.h"
#include "src/config/account_id.h"
#include "src/module/client/account_clients.h"
#include "src/module/decision/service_calls.h"
#include "src/tool/password_cipher.h"

namespace zettrapad {
namespace {

using Result = DecisionManagerForLogin::LoginNetworkResultInfoType;
using Callbacks = std::vector<DecisionManagerForLogin::LoginResultCallback>;

// A success code alone does not make a login: a session login sent with an empty session id fails
// here even if the service answers with success.
bool NamesUsableAccount(const LoginUserInfo& user) {
  return !user.user_id.empty() && !user.session_id.empty() && IsValidAccountId(user.user_id);
}

// The outcome of a login answer whose user record is |user| on success.
void ReportLogin(const Callbacks& callbacks, const BaseResponse& answer, const LoginUserInfo& user,
                 bool device_limit_possible) {
  // The user record is checked only after a success code; a refused answer keeps the service's own
  // code and message.
  if (answer.code == kOperationSuccess) {
    if (NamesUsableAccount(user)) {
      // Callbacks hear the fixed success text as the message, while the service's own text stays
      // in the result's msg.
      return PostToEach(callbacks, true, std::u16string(kOperationSuccessText),
                        Result{answer.code, answer.msg, user});
    }
    const std::u16string msg = ui::LanguageTable::GetText(u"STRID_REQUEST_PARSE_ERROR");
    // The result carries an empty user, so no part of the refused record reaches the callbacks.
    // "ParseError" is no network code, so MakeLoginErrorText shows this message as it is.
    return PostToEach(callbacks, false, msg, Result{u"ParseError", msg, LoginUserInfo()});
  }
  // The one failure that keeps the user record. It has not passed NamesUsableAccount, so a
  // receiver must not take its ids as checked.
  if (device_limit_possible && answer.code == u"LoginOtherDevice") {
    return PostToEach(callbacks, false, answer.msg, Result{answer.code, answer.msg, user});
  }
  PostToEach(callbacks, false, answer.msg, Result{answer.code, answer.msg, LoginUserInfo()});
}

template <class Request>
void FillLoginSwitches(Request& request, bool kickout, bool trusted) {
  request.kickout = kickout ? u"on" : u"off";
  request.has_trusted = trusted;
  // Unlike kickout, a false value is sent as an empty text and not as "off"; has_trusted is false
  // along with it.
  request.trusted = trusted ? u"on" : u"";
}

}  // namespace

bool IsNetworkErrorCode(const std::u16string& code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static constexpr std::array<std::u16string_view, 5> kCodes = {
      u"TimeoutError", u"ConnectError", u"ResolveHostError", u"404Error", u"RequestFailed"};
  // The whole code must match, case included: "404Error" is found, "404" is not.
  for (std::u16string_view c : kCodes) {
    if (code == c) return true;
  }
  return false;
}

std::u16string MakeLoginErrorText(const std::u16string& code, const std::u16string& msg) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return IsNetworkErrorCode(code) ? u"网络可能存在问题，请检查网络" : msg;
}

DecisionManagerForLogin& DecisionManagerForLogin::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForLogin manager;
  return manager;
}

void DecisionManagerForLogin::PasswordLogin(Callbacks callbacks,
                                            const PasswordLoginInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostPasswordLoginRequest request;
  request.username = info.username;
  request.password = EncryptPasswordDigest(info.password);
  FillLoginSwitches(request, info.kickout, info.trusted);
  // The request holds copies of the fields and the lambda owns the callbacks, so |info| need not
  // outlive this call.
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(),
              &ApiClientForOther::PostPasswordLogin, std::move(request),
              [callbacks = std::move(callbacks)](const PostPasswordLoginRequest&,
                                                 const PostPasswordLoginResponse& answer) {
                ReportLogin(callbacks, answer, answer.user_info, true);
              });
}

void DecisionManagerForLogin::CodeLogin(Callbacks callbacks, const CodeLoginInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostCodeLoginRequest request;
  request.username = info.username;
  request.code = info.code;
  FillLoginSwitches(request, info.kickout, info.trusted);
  CallService(GetWeakFlag(), ApiClientForOther::GetInstance(), &ApiClientForOther::PostCodeLogin,
              std::move(request),
              [callbacks = std::move(callbacks)](const PostCodeLoginRequest&,
                                                 const PostCodeLoginResponse& answer) {
                ReportLogin(callbacks, answer, answer.user_info, true);
              });
}

void DecisionManagerForLogin::SessionLogin(Callbacks callbacks, const SessionLoginInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetUserRequest request;
  request.session_id = info.session_id;
  CallService(GetWeakFlag(), ApiClient::GetInstance(), &ApiClient::GetUser, std::move(request),
              [callbacks = std::move(callbacks)](const GetUserRequest& sent,
                                                 const GetUserResponse& answer) {
                const APIUserInfo& u = answer.user_info;
                // The two records are separate types, so a new account field reaches the login
                // only once it is copied here as well.
                LoginUserInfo user;
                user.user_id = u.user_id;
                user.username = u.username;
                user.nickname = u.nickname;
                user.avatar = u.avatar;
                user.salt = u.salt;
                user.password = u.password;
                user.sms_phonenumber = u.sms_phonenumber;
                user.create_at = u.create_at;
                user.session_id = sent.session_id;
                user.max_device_num = u.max_device_num;
                user.max_folder_num = u.max_folder_num;
                user.today_todo_setting = u.today_todo_setting;
                user.done_todo_setting = u.done_todo_setting;
                user.expired_todo_setting = u.expired_todo_setting;
                user.coming_todo_setting = u.coming_todo_setting;
                user.default_todo_setting = u.default_todo_setting;
                user.default_folder_setting = u.default_folder_setting;
                user.priority_setting = u.priority_setting;
                // With false, "LoginOtherDevice" is an ordinary refusal here and its result has an
                // empty user.
                ReportLogin(callbacks, answer, user, false);
              });
}

}  // namespace zettrapad
