// The rename dialog of one login device. The name is sent as typed; once the
// service took it the dialog closes and hands the name to its opener.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>

#include "src/gui/base/account_dialog_base.h"

namespace zettrapad {

inline constexpr char16_t kLoginDeviceRenameWindowId[] = u"zettrapad_login_device_rename_window_id";

class LoginDeviceRenameForm : public AccountDialogBase {
 public:
  using Renamed = std::function<void(const std::u16string& name)>;

  std::u16string GetSkinFolder() override { return u"login_device_rename"; }
  std::u16string GetSkinFile() override { return u"vqx_login_device_rename.xml"; }
  std::u16string GetWindowId() const override { return kLoginDeviceRenameWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void SetDevice(const std::u16string& device_id, const std::u16string& name, Renamed renamed);
  void OnConfirmClick();

 private:
  void OnRenameResult(bool ok, const std::u16string& message, const std::u16string& name);

  std::u16string device_id_;
  Renamed renamed_;
};

LoginDeviceRenameForm* ShowLoginDeviceRenameForm(HMONITOR monitor, const std::u16string& device_id,
                                                 const std::u16string& name,
                                                 LoginDeviceRenameForm::Renamed renamed);

}  // namespace zettrapad
