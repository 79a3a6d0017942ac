/*
 * Changes the signed-in account's data through the user manager and keeps the login data shared by
 * all accounts in the guest database. Changes to the nickname and phone number pass through
 * ForThisAccount, which ties the answer to the account that asked and updates the session before
 * the caller hears of it. Access to the guest database goes through WithGuestDatabase, which opens
 * it for one piece of work. SaveCurrentUserKey remembers its last write to spare that opening when
 * neither the key nor the file has changed.
 */
#include "src/module/data/user_data/account_data.h"

#include <sys/stat.h>

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/db/data_db.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

namespace {

// Runs |use| on the guest database when it opens.
template <class Use>
void WithGuestDatabase(Use&& use) {
  // When Acquire fails |use| is skipped without any report, so callers preset the answer for that
  // case, such as found = false or an empty id.
  AnonymousDataDBGuard guard;
  if (guard.Acquire()) use(*guard.db());
}

std::u16string CurrentUserId() { return Runtime::GetInstance().GetAccountId(); }

// The key last written to the guest file, and which file that was (its path,
// device and inode): each sync's user data saves the key again, mostly
// unchanged, and an open of the guest file costs more than the write.
struct GuestFile {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const GuestFile&) const = default;
};
struct WrittenKey {
  std::mutex mutex;
  // Empty means that no write is known to have succeeded, which makes the next save write. Read
  // and changed under |mutex|.
  std::optional<std::pair<UserKeyRecord, GuestFile>> last;
};
WrittenKey& LastWrittenKey() {
  // Allocated once and not deleted, so no destructor runs at exit while something might still use
  // it.
  static WrittenKey* written = new WrittenKey;
  return *written;
}
std::optional<GuestFile> CurrentGuestFile() {
  GuestFile file{MakeAccountDatabasePath(gAppConstants->anonymous_account_id)};
  struct stat st {};
  // Without a path or a readable file there is no identity to compare, and SaveCurrentUserKey then
  // takes the writing path.
  if (file.path.empty() || stat(file.path.c_str(), &st) != 0) return std::nullopt;
  file.device = st.st_dev;
  file.inode = st.st_ino;
  return file;
}

// The manager's answer, for the account that asked only: |apply| stores the
// new value in the session on success, then the displays refresh.
ResultCallback ForThisAccount(ResultCallback callback, std::function<void(RuntimeSession*)> apply) {
  // The account id is taken now, while the request is made, and compared when the answer arrives.
  // If A asks and B is signed in by then, neither B's session nor the callback sees A's answer.
  return [callback = std::move(callback), apply = std::move(apply), asked_by = CurrentUserId()](
             bool ok, const std::u16string& message) {
    if (CurrentUserId() != asked_by) return;
    if (ok) {
      // The session is updated first so that the refreshed form can show the new value.
      Runtime::GetInstance().UpdateSession(apply);
      GetDataWindowHooks().ShowSettingForm();
    }
    PostResultToUi(callback, ok, message);
  };
}

}  // namespace

void ClearSavedLoginSecrets(const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (user_id.empty()) return;
  WithGuestDatabase([&](DataDB& db) { db.ClearLoginHistoryPasswordAndSession(user_id); });
}

bool GetUserKey(const std::u16string& user_id, UserKeyRecord* key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool found = false;
  WithGuestDatabase([&](DataDB& db) { found = db.GetUserKey(user_id, key); });
  return found;
}

std::u16string ReadLastLoginedUserId() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string user_id;
  WithGuestDatabase([&](DataDB& db) {
    // A failed read counts as no account, whatever it may have left in the string.
    if (!db.GetLastLoginedUserId(&user_id)) user_id.clear();
  });
  return user_id;
}

namespace UserData {

void ModifyNickname(const std::u16string& nickname, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserManager().ModifyNickname(
      {ForThisAccount(std::move(callback),
                      [nickname](RuntimeSession* s) { s->nickname = nickname; })},
      nickname);
}

void ModifySmsPhoneNumber(const std::u16string& phone_number,
                          const std::u16string& verification_code, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserManager().ModifySmsPhoneNumber(
      {ForThisAccount(std::move(callback),
                      [phone_number](RuntimeSession* s) { s->phone_number = phone_number; })},
      phone_number, verification_code);
}

void DeleteLoginDevices(const std::vector<LoginDeviceDeleteData>& devices,
                        ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<LoginDeviceDeleteInfo> list;
  for (const LoginDeviceDeleteData& device : devices) {
    list.push_back({device.device_id, device.device_type});
  }
  UserManager().DeleteLoginDevices({std::move(callback)}, list);
}

void GetLoginDevices(LoginDevicesResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // PostResultToUi carries only a flag and a message, so the devices travel inside the posted
  // function. The empty callback is caught here because the wrapper around it would not be empty,
  // and calling it would throw.
  const auto post = [](LoginDevicesResultCallback callback, bool ok, std::u16string message,
                       std::vector<LoginDeviceData> devices) {
    if (!callback) return;
    PostResultToUi([callback, devices = std::move(devices)](
                       bool ok, const std::u16string& message) { callback(ok, message, devices); },
                   ok, message);
  };
  // A guest is refused before the manager is asked; the answer is still posted, not given inside
  // the call.
  if (Runtime::GetInstance().IsGuest()) return post(std::move(callback), false, u"内部错误", {});
  UserManager().GetLoginDevices([callback = std::move(callback), post, asked_by = CurrentUserId()](
                                    bool ok, const std::u16string& message,
                                    const std::vector<LoginDeviceInfo>& found) {
    if (CurrentUserId() != asked_by) return;
    std::vector<LoginDeviceData> devices;
    if (ok) {
      for (const LoginDeviceInfo& d : found) {
        devices.push_back({d.device_id, d.device_name, d.login_at, d.device_type, d.host == u"on"});
      }
    }
    // A failure keeps the manager's message and an empty device list; a success gets the fixed
    // text instead.
    post(callback, ok, ok ? u"操作成功" : message, std::move(devices));
  });
}

bool SetUserAvatar(const std::u16string& user_id, const std::u16string& avatar) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The empty test keeps an empty id from matching an empty current id. The session changes before
  // the crew rows are written, and the result speaks only of the crew write.
  if (!user_id.empty() && user_id == CurrentUserId()) {
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) { s->avatar = avatar; });
  }
  return Runtime::GetInstance().data_db().SetCrewAvatar(user_id, avatar);
}

void SaveCurrentUserKey() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // One snapshot supplies all fields, so the key cannot mix values from two states of the session.
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  if (session->guest) return;
  UserKeyRecord key;
  key.user_id = session->account_id;
  key.username = session->account_name;
  key.password = session->password_digest;
  key.salt = session->salt;
  key.login_at = session->login_at;
  key.nickname = session->nickname;
  key.avatar = session->avatar;
  key.sms_phonenumber = session->phone_number;
  WrittenKey& written = LastWrittenKey();
  std::lock_guard hold(written.mutex);
  const std::optional<GuestFile> file = CurrentGuestFile();
  // Skips the guest database only if both key and file match the last successful write. A new
  // nickname forces a write, and so does a file recreated under the same path with another inode.
  if (file && written.last && *written.last == std::pair{key, *file}) return;
  // Forgotten before the attempt, so a failed open or save leaves nothing remembered and the next
  // call tries again.
  written.last.reset();
  WithGuestDatabase([&](DataDB& db) {
    // The guard may have made the file just now.
    if (!db.SaveUserKey(key)) return;
    // The file is looked up again because its identity before the open may be missing or outdated.
    if (std::optional<GuestFile> saved = CurrentGuestFile()) written.last.emplace(key, *saved);
  });
}

void RemoveLoginHistoryUser(const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // ReadLastLoginedUserId answers "" when there is no last account, so an empty id would otherwise
  // match it below.
  if (user_id.empty()) return;
  PublicDataManager().DeleteLoginHistory(user_id);
  if (ReadLastLoginedUserId() == user_id) ClearLastLoginedUserId();
}

void ClearLastLoginedUserId() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Stores an empty id, which ReadLastLoginedUserId returns just as it does when no account is
  // known.
  WithGuestDatabase([](DataDB& db) { db.SetLastLoginedUserId(u""); });
}

}  // namespace UserData
}  // namespace zettrapad
