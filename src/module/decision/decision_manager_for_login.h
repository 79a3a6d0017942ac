// DecisionManagerForLogin: logs a user in. The three login calls (password,
// verification code, stored session) reach the service and hand every outcome
// to their callbacks on the UI thread as (ok, message, result); a success is
// always reported as "操作成功". An answer that names no usable account (no
// user id, no session, or an id that is not an account id) is refused as
// "ParseError" before anything else happens.
//
// Thread: the UI thread; the calls run on the Service thread (4).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/module/client/account_records.h"

namespace zettrapad {

// True exactly for the transport failures "TimeoutError", "ConnectError",
// "ResolveHostError", "404Error" and "RequestFailed". Any thread.
bool IsNetworkErrorCode(const std::u16string& code);
// The text a window shows for a failed result: the fixed network text for a
// transport failure, else |msg| unchanged (even empty). Any thread.
std::u16string MakeLoginErrorText(const std::u16string& code, const std::u16string& msg);

class DecisionManagerForLogin : public virtual nbase::SupportWeakCallback {
 public:
  struct PasswordLoginInfoType {
    std::u16string username;
    std::u16string password;  // as typed; enciphered only in the request
    bool remember_password = false;
    bool kickout = false;
    bool trusted = false;
  };
  struct CodeLoginInfoType {
    std::u16string username;
    std::u16string code;
    bool kickout = false;
    bool trusted = false;
  };
  struct SessionLoginInfoType {
    std::u16string session_id;
    int64_t login_at = 0;
  };
  struct LoginNetworkResultInfoType {
    std::u16string code;
    std::u16string msg;
    LoginUserInfo user;
  };
  using LoginResultCallback = std::function<void(bool ok, const std::u16string& msg,
                                                 const LoginNetworkResultInfoType& result)>;

  static DecisionManagerForLogin& GetInstance();
  DecisionManagerForLogin() = default;
  ~DecisionManagerForLogin() override = default;

  void PasswordLogin(std::vector<LoginResultCallback> callbacks,
                     const PasswordLoginInfoType& info);
  void CodeLogin(std::vector<LoginResultCallback> callbacks, const CodeLoginInfoType& info);
  // Checks the session by reading the user with it; the result's user carries
  // that session id (the user record has none of its own).
  void SessionLogin(std::vector<LoginResultCallback> callbacks,
                    const SessionLoginInfoType& info);
};

}  // namespace zettrapad
