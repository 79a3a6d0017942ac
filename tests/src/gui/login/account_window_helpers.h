// The six account windows opened as the program's openers open them, and
// their edits filled, for the headless tests of those windows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/login_device_rename/login_device_rename_form.h"
#include "src/gui/nickname/nickname_form.h"
#include "src/gui/password/password_form.h"
#include "src/gui/register/register_form.h"
#include "src/gui/remind_phone/remind_phone_form.h"
#include "src/gui/username/username_form.h"

namespace zettrapad::test {

using Edits = std::vector<std::pair<std::u16string, std::u16string>>;

enum class Win { kRegister, kPassword, kUsername, kNickname, kRename, kRemindPhone };

// |which| through its opener: the account-name window shows |account_name|,
// the rename window device "D1" named "old name" and reports to |renamed|.
inline AccountDialogBase* OpenAccountWindow(
    Win which, const std::u16string& account_name,
    std::function<void(const std::u16string&)> renamed = [](const std::u16string&) {}) {
  switch (which) {
    case Win::kRegister:
      ZP_OPEN(ShowRegisterForm, nullptr);
      return FindForm<RegisterForm>(kRegisterWindowId);
    case Win::kPassword:
      ZP_OPEN(ShowPasswordWindow, nullptr);
      return FindForm<PasswordForm>(kPasswordWindowId);
    case Win::kUsername:
      ZP_OPEN(ShowUsernameForm, nullptr, account_name);
      return FindForm<UsernameForm>(kUsernameWindowId);
    case Win::kNickname:
      ZP_OPEN(ShowNicknameForm, nullptr);
      return FindForm<NicknameForm>(kNicknameWindowId);
    case Win::kRename:
      ZP_OPEN(ShowLoginDeviceRenameForm, nullptr, u"D1", u"old name", std::move(renamed));
      return FindForm<LoginDeviceRenameForm>(kLoginDeviceRenameWindowId);
    case Win::kRemindPhone:
      ZP_OPEN(ShowRemindPhoneForm, nullptr);
      return FindForm<RemindPhoneForm>(kRemindPhoneWindowId);
  }
  return nullptr;
}

inline void FillEdits(AccountDialogBase* form, const Edits& edits) {
  for (const auto& [name, text] : edits) {
    ui::RichEdit* edit = form->FindEdit(name);
    ASSERT_NE(edit, nullptr) << nbase::WideToUtf8(name);
    edit->SetText(text);
  }
}

}  // namespace zettrapad::test
