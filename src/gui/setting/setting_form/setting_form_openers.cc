#include "src/gui/setting/setting_form/setting_form_openers.h"

#include "src/gui/base/window_openers.h"
#include "src/gui/setting/setting_form/setting_form.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

void OpenSettingPage(HMONITOR monitor, const std::u16string& page) {
  SettingForm* form = ShowSettingFormOnMonitor(monitor);
  if (!form || page.empty()) return;
  if (page == u"opt_login_device_manage") return form->SelectLoginDevicePage();
  form->SelectPage(page);
  // These pages read their values again: the caller may have just changed them.
  if (page == u"opt_todo") form->LoadTodoPage();
  if (page == u"opt_calendar") form->LoadCalendarPage();
  if (page == u"opt_quadrant") form->LoadQuadrantPage();
}

}  // namespace

void FillSettingFormOpeners(WindowOpeners* o) {
  o->ShowSettingForm = OpenSettingPage;
  o->ShowContactUsSetting = [](HMONITOR monitor) { OpenSettingPage(monitor, u"opt_contact_us"); };
  o->RefreshSettingWindow = [] {
    if (SettingForm* form = FindSettingForm()) form->ReloadSessionPages();
  };
  o->RefreshSettingContactUs = [] {
    if (SettingForm* form = FindSettingForm()) form->LoadContactUsPage();
  };
  o->RefreshSettingAccount = [] {
    SettingForm* form = FindSettingForm();
    if (!form) return;
    form->RefreshAccountPage();
    const auto session = Runtime::GetInstance().GetSession();
    form->SetNicknameLabel(session->nickname);
    form->SetRemindPhoneLabel(session->phone_number);
  };
}

}  // namespace zettrapad
