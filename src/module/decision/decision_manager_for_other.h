// DecisionManagerForOther: the service calls about the account and the
// installation rather than notes — holiday calendar, contact information,
// client version, ping, device check, sign-up, verification codes, password
// and user-name changes and the server-side logout.
//
// Each operation takes its callbacks first, returns at once and answers every
// callback once, in its own task on the UI thread. Nothing is kept between
// calls; the local effects are the holiday table of the guest database, the
// Runtime's contact texts and the QR-code image in the temporary folder.
//
// Thread: the UI thread, except LogoutSession (any thread; it blocks).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

class DecisionManagerForOther : public DecisionManagerForOtherPort,
                                public virtual nbase::SupportWeakCallback {
 public:
  struct UpdateInfo {
    std::u16string force;  // "on": the update is mandatory
    std::u16string version;
    std::vector<std::u16string> descriptions;
    std::u16string download_url;
    std::u16string header;
    std::u16string sha256;  // the installer's SHA-256 in hex; empty: none given
    bool operator==(const UpdateInfo&) const = default;
  };
  struct VerifyDeviceData {
    std::u16string code;
    std::u16string username;
    std::u16string user_id;
    std::u16string password_changed = u"off";
    int64_t last_login_at = 0;
    std::u16string trusted = u"off";
    bool operator==(const VerifyDeviceData&) const = default;
  };
  using SessionCallback =
      std::function<void(bool ok, const std::u16string& message, const std::u16string& session_id)>;
  using VersionCallback =
      std::function<void(bool ok, const std::u16string& message, const UpdateInfo& info)>;
  using DeviceCallback =
      std::function<void(bool ok, const std::u16string& message, const VerifyDeviceData& data)>;
  using CodeCallback =
      std::function<void(bool ok, const std::u16string& message, bool network_failed)>;

  static DecisionManagerForOther& GetInstance();
  DecisionManagerForOther() = default;
  ~DecisionManagerForOther() override = default;

  // The service's holidays replace the guest database's ("写入数据失败" when
  // they cannot be written).
  void GetCalendar(const ResultCallbackList& callbacks) override;
  // Stores the contact texts and reports at once; the QR image follows and
  // refreshes an open settings window's contact page when it arrives.
  void GetContactUs(std::vector<ResultCallback> callbacks);
  void GetClientVersion(std::vector<VersionCallback> callbacks);
  // Signed with the session while one is live, else with none. |reached|,
  // when given, hears whether the service answered at all.
  void Ping(std::function<void(bool reached)> reached = nullptr);
  // ok only for "OperationSuccess"; "DeviceOutdated" carries the service's
  // data too; any other code the asked user id and "off" switches.
  void VerifyDevice(std::vector<DeviceCallback> callbacks, const std::u16string& user_id);

  void CheckUsername(std::vector<ResultCallback> callbacks, const std::u16string& username);
  void SignupVerify(std::vector<SessionCallback> callbacks, const std::u16string& username,
                    const std::u16string& code);
  void SignupSetPassword(std::vector<ResultCallback> callbacks, const std::u16string& password,
                         const std::u16string& session_id);
  void PasswordModificationVerify(std::vector<SessionCallback> callbacks,
                                  const std::u16string& username, const std::u16string& code);
  void PasswordModificationSetPassword(std::vector<ResultCallback> callbacks,
                                       const std::u16string& session_id,
                                       const std::u16string& password);
  void UsernameModificationVerify(std::vector<SessionCallback> callbacks,
                                  const std::u16string& username, const std::u16string& code);
  void UsernameModificationSetUsername(std::vector<ResultCallback> callbacks,
                                       const std::u16string& username, const std::u16string& code,
                                       const std::u16string& session_id);
  void SendSmsCode(std::vector<CodeCallback> callbacks, const std::u16string& phonenumber);
  void SendEmailCode(std::vector<CodeCallback> callbacks, const std::u16string& email);
  // Digits only: an SMS code; anything else (also empty): an e-mail code.
  void SendCode(std::vector<CodeCallback> callbacks, const std::u16string& target);
  // The sign-out notice's whole transfer, every hop included.
  static constexpr int32_t kLogoutTimeoutSeconds = 5;
  // Tells the service the session ended; blocks the calling thread for the
  // exchange (at most |timeout_seconds|). Nobody is told the outcome.
  void LogoutSession(const std::u16string& session_id, const std::u16string& username,
                     int32_t timeout_seconds = kLogoutTimeoutSeconds);

 private:
  void OnContactQrCode(const std::u16string& file_path);
};

}  // namespace zettrapad
