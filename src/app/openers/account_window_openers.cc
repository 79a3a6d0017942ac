/*
 * Connects the account windows to the program's table of window openers. FillAccountWindowOpeners
 * stores one small lambda per entry, and each hands its monitor and arguments to the function that
 * shows the window. No window opens while the table is filled, and no lambda captures anything.
 * Just one entry looks something up when it is called: the password window for the current
 * session.
 */
#include "src/app/openers/account_window_openers.h"

#include "src/gui/base/window_openers.h"
#include "src/gui/login_device_rename/login_device_rename_form.h"
#include "src/gui/nickname/nickname_form.h"
#include "src/gui/password/password_form.h"
#include "src/gui/register/register_form.h"
#include "src/gui/remind_phone/remind_phone_form.h"
#include "src/gui/username/username_form.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

void FillAccountWindowOpeners(WindowOpeners* o) {
  o->ShowRegisterForm = [](HMONITOR monitor) { ShowRegisterWindow(monitor); };
  o->OpenPasswordForm = [](HMONITOR monitor, const std::u16string& account) {
    OpenPasswordWindow(monitor, account);
  };
  // The signed-in account's name; empty for the guest.
  o->ShowPasswordWindow = [](HMONITOR monitor) {
    // The local shared_ptr holds one session for the whole call, so the guest flag and the name
    // come from the same object.
    const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
    OpenPasswordWindow(monitor, session->guest ? std::u16string() : session->account_name);
  };
  o->ShowUsernameForm = [](HMONITOR monitor, const std::u16string& username) {
    ShowUsernameFormOnMonitor(monitor, username);
  };
  o->ShowNicknameForm = [](HMONITOR monitor) { ShowNicknameFormOnMonitor(monitor); };
  o->ShowRemindPhoneForm = [](HMONITOR monitor) { ShowRemindPhoneFormOnMonitor(monitor); };
  o->ShowLoginDeviceRenameForm = [](HMONITOR monitor, const std::u16string& device_id,
                                    const std::u16string& name,
                                    std::function<void(const std::u16string&)> renamed) {
    ShowLoginDeviceRenameForm(monitor, device_id, name, std::move(renamed));
  };
}

}  // namespace zettrapad
