#include "src/gui/login_device_rename/login_device_rename_form.h"

#include "src/gui/base/form_factory.h"
#include "src/gui/login/sign_in_calls.h"
#include "src/gui/reconfirm/reconfirm_base.h"
#include "src/gui/theme/theme_image.h"

namespace zettrapad {

void LoginDeviceRenameForm::InitWindow() {
  BindFrame();
  BindReturnKeys({{u"re_name", u"btn_confirm"}});
  BindClearButton(u"re_name", u"btn_clear_name_text");
  BindEditLooks(u"re_name");
  OnClick(u"btn_confirm", [this] { OnConfirmClick(); });
  ApplyTheme();
}

void LoginDeviceRenameForm::ApplyTheme() {
  ApplyFrameTheme();
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const ui::UiRect corner{8, 8, 8, 8};
  SetWindowControlBkImage(this, u"re_name", scale, common, u"re_content_default", corner);
  SetWindowButtonStateImages(this, u"btn_clear_name_text", scale, common, u"btn_clear_text_");
  SetWindowButtonStateImages(this, u"btn_confirm", scale, common, u"btn_confirm_", false, corner);
}

void LoginDeviceRenameForm::SetDevice(const std::u16string& device_id, const std::u16string& name,
                                      Renamed renamed) {
  device_id_ = device_id;
  renamed_ = std::move(renamed);
  SetEditText(u"re_name", name);
}

void LoginDeviceRenameForm::OnConfirmClick() {
  if (!TakeConfirmLock(u"btn_confirm")) return;
  const std::u16string name = GetEditText(u"re_name");
  const std::u16string tip = CheckDeviceNameText(name);
  if (!tip.empty()) return ShowTip(tip);
  ShowLoadingWithRandomTip(true);
  GetSignInCalls().rename_device(
      device_id_, name, ToWeakCallback([this, name](bool ok, const std::u16string& message) {
        OnRenameResult(ok, message, name);
      }));
}

void LoginDeviceRenameForm::OnRenameResult(bool ok, const std::u16string& message,
                                           const std::u16string& name) {
  ShowLoadingWithRandomTip(false);
  if (!ok) return ShowTip(message);
  if (renamed_) PostToUi([renamed = renamed_, name] { renamed(name); });
  Close(1);
}

LoginDeviceRenameForm* ShowLoginDeviceRenameForm(HMONITOR monitor, const std::u16string& device_id,
                                                 const std::u16string& name,
                                                 LoginDeviceRenameForm::Renamed renamed) {
  auto* form = ShowFormOnMonitor<LoginDeviceRenameForm>(monitor, kLoginDeviceRenameWindowId);
  if (!form) return nullptr;
  MakeFormTopMost(form);
  form->SetDevice(device_id, name, std::move(renamed));
  return form;
}

}  // namespace zettrapad
