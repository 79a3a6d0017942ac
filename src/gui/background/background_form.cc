#include "src/gui/background/background_form.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/note_form_base.h"
#include "src/gui/base/note_form_manager.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/hotkey_manager.h"

namespace zettrapad {

BackgroundForm::BackgroundForm() = default;
BackgroundForm::~BackgroundForm() = default;

void BackgroundForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HiddenFormBase::InitWindow();
  DecisionManagerForMisc& misc = DecisionManagerForMisc::GetInstance();
  misc.BindHotkeySlots(GetHWND());
  misc.RegisterConfiguredHotkeys();
  full_screen_watcher_ = platform::StartFullScreenWatcher(ToWeakCallback([this](bool full) {
    PostMessage(kAppBarCallbackMessage, kAppBarFullScreenApp, full ? 1 : 0);
  }));
}

LRESULT BackgroundForm::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (msg == WM_HOTKEY) {
    HotkeyManager::GetInstance().HandleHotkey(LOWORD(lparam), HIWORD(lparam));
    return 1;
  }
  if (msg == kAppBarCallbackMessage && wparam == kAppBarFullScreenApp) {
    OnFullScreen(lparam != 0);
  } else if (msg == WM_QUERYENDSESSION) {
    const auto session = Runtime::GetInstance().GetSession();
    if (!session->guest) {
      ZLOG_APP(u"************************账号退出：{0}") << session->account_name;
      DecisionManager::GetInstance().SendLogoutSession(session->account_name, session->session_id,
                                                       nullptr);
    }
  }
  return HiddenFormBase::HandleMessage(msg, wparam, lparam);
}

void BackgroundForm::OnFullScreen(bool full_screen) {
  ZLOG_PRO(full_screen ? u"******一个窗口全屏了******" : u"******一个窗口取消全屏了******");
  if (!IsSettingOn(
          Runtime::GetInstance().app_config().auto_hide_note_form_when_other_app_full_screen)) {
    return;
  }
  for (NoteFormBase* form : NoteFormManager::GetInstance().GetForms()) {
    if (form->hidden_by_toggle) continue;
    if (ui::Window* window = form->GetNoteWindow()) window->ShowWindow(!full_screen, true);
  }
}

LRESULT BackgroundForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  full_screen_watcher_.reset();
  handled = false;
  return 0;
}

// Each session start comes here: the window outlives a sign-out, and the next
// account's hot keys are registered again; a new window registers them itself.
void EnsureBackgroundForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (FindForm<BackgroundForm>(kBackgroundWindowId)) {
    DecisionManagerForMisc::GetInstance().RegisterConfiguredHotkeys();
    return;
  }
  CreateHiddenForm(new BackgroundForm());
}

bool ActivateBackgroundForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = FindForm<BackgroundForm>(kBackgroundWindowId);
  if (!form) return false;
  form->ShowWindow(true, false);
  form->ActiveWindow();
  form->ShowWindow(false, false);
  return true;
}

}  // namespace zettrapad
