#include "src/gui/login_device_rename/login_device_rename_form.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {

void LoginDeviceRenameForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindFrame();
  BindReturnKeys({{u"re_name", u"btn_confirm"}});
  BindEdits({{u"re_name", u"btn_clear_name_text"}});
  OnClick(u"btn_confirm", [this] { OnConfirmClick(); });
  ApplyTheme();
}

void LoginDeviceRenameForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyAccountTheme({{u"re_name"}, {u"btn_clear_name_text"}, {}, {}, {u"btn_confirm"}});
}

void LoginDeviceRenameForm::SetDevice(const std::u16string& device_id, const std::u16string& name,
                                      Renamed renamed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  device_id_ = device_id;
  renamed_ = std::move(renamed);
  SetEditText(u"re_name", name);
}

void LoginDeviceRenameForm::OnConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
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
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<LoginDeviceRenameForm>(monitor, kLoginDeviceRenameWindowId);
  if (!form) return nullptr;
  MakeFormTopMost(form);
  form->SetDevice(device_id, name, std::move(renamed));
  return form;
}

}  // namespace zettrapad
