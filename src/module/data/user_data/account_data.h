// The signed-in account's own data and the login data every account shares:
// nickname, SMS phone number, avatar and login devices (changed through the
// user manager, which calls the service), the account's user key, the last
// signed-in account and the saved login secrets, which live in the guest
// account's database. Answers for an account that is no longer signed in are
// dropped. Nothing here logs a password, digest, salt or session id.
//
// Thread: the UI thread. Results reach the callbacks in tasks of thread 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/bookkeeping_records.h"

namespace zettrapad {

// Clears the saved password and session id of the account's login history;
// nothing for an empty id.
void ClearSavedLoginSecrets(const std::u16string& user_id);
// The user_keys row of |user_id| in the guest database, secrets as stored.
bool GetUserKey(const std::u16string& user_id, UserKeyRecord* key);
// The last signed-in account; "" when none or unreadable.
std::u16string ReadLastLoginedUserId();

namespace UserData {

struct LoginDeviceData {
  std::u16string device_id;
  std::u16string device_name;
  int64_t login_at = 0;
  std::u16string device_type;
  bool is_host = false;

  bool operator==(const LoginDeviceData&) const = default;
};
struct LoginDeviceDeleteData {
  std::u16string device_id;
  std::u16string device_type;
};
using LoginDevicesResultCallback = std::function<void(bool ok, const std::u16string& message,
                                                      const std::vector<LoginDeviceData>& devices)>;

// On success the session takes the new value and the account displays
// refresh before |callback| runs.
void ModifyNickname(const std::u16string& nickname, ResultCallback callback);
void ModifySmsPhoneNumber(const std::u16string& phone_number,
                          const std::u16string& verification_code, ResultCallback callback);
void DeleteLoginDevices(const std::vector<LoginDeviceDeleteData>& devices, ResultCallback callback);
void GetLoginDevices(LoginDevicesResultCallback callback);

// |avatar| is the avatar's object key. The session's own when |user_id| is the
// signed-in account; the user's crew rows always. The crew write's result.
bool SetUserAvatar(const std::u16string& user_id, const std::u16string& avatar);
// The session's account data as the account's user key; nothing while logged out.
void SaveCurrentUserKey();
// Removes the account from the login history, and forgets it as the last
// signed-in account when it was that one.
void RemoveLoginHistoryUser(const std::u16string& user_id);
void ClearLastLoginedUserId();

}  // namespace UserData
}  // namespace zettrapad
