#include "src/app/openers/system_window_openers.h"

#include "src/gui/aboutme/aboutme_form.h"
#include "src/gui/agreement/agreement_form.h"
#include "src/gui/background/background_form.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/open_progress/open_progress_form.h"
#include "src/gui/power_notify/power_notify_form.h"
#include "src/gui/sync_tips/sync_tips_form.h"
#include "src/gui/update/update_form.h"
#include "src/gui/use_guide/use_guide_form.h"

namespace zettrapad {

void FillSystemWindowOpeners(WindowOpeners* o) {
  o->EnsureBackgroundWindow = EnsureBackgroundForm;
  o->ActivateBackgroundWindow = ActivateBackgroundForm;
  o->CreatePowerNotifyWindow = CreatePowerNotifyForm;
  o->SendPowerNotifyMessage = SendPowerNotifyMessage;
  o->ShowSyncTipsWindow = [] { ShowSyncTipsForm(); };
  o->ShowSyncTipsStep = [](int step, bool ok) {
    if (SyncTipsForm* form = FindSyncTipsForm()) form->OnSyncStepDone(step, ok);
  };
  o->FinishSyncTipsWindow = [] {
    SyncTipsForm* form = FindSyncTipsForm();
    if (form) {
      form->ShowCompletion();
      form->ActiveWindow();
    }
    return form != nullptr;
  };
  o->CloseSyncTipsWindow = [] {
    if (SyncTipsForm* form = FindSyncTipsForm()) form->Close(1);
  };
  o->ShowUpdateWindow = [](const UpdateInfo& info, bool forced) {
    ShowUpdateFormWithInfo(info, forced);
  };
  o->ShowUpdateForm = [](HMONITOR monitor) { ShowUpdateFormOnMonitor(monitor); };
  o->ShowAboutForm = [](HMONITOR monitor) { ShowAboutmeFormOnMonitor(monitor); };
  o->ShowUseGuideForm = [](HMONITOR) { ShowUseGuideForm(); };
  o->ShowAgreementForm = [](HMONITOR monitor, int tab) {
    if (AgreementForm* form = ShowAgreementFormOnMonitor(monitor, tab)) {
      MakeFormTopMost(form);
    }
  };
  o->ShowOpenProgress = ShowOpenProgress;
  o->CloseOpenProgress = CloseOpenProgress;
  o->ShowAccountLoading = ShowAccountLoading;
}

}  // namespace zettrapad
