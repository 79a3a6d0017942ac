#include "src/gui/base/reconfirm/reconfirm_openers.h"

#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"
#include "src/gui/base/edit_recovery_offer.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/prompt/prompt_forms.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/reconfirm/session_reconfirm_forms.h"
#include "src/gui/base/window_names.h"
#include "src/module/decision/decision_manager.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

void OpenCommonReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                         std::function<void()> on_confirmed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<CommonReconfirmForm>(nullptr, kCommonReconfirmWindowId);
  if (!form) return;
  form->ShowReconfirm(tips, confirm_text, true, nullptr, nullptr, std::move(on_confirmed));
}

bool OpenNotice(const std::u16string& window_id, const std::u16string& tips,
                std::function<void()> on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* open = FindForm<ReconfirmForm>(window_id)) {
    open->SetControlText(u"label_tips", tips);
    open->ActiveWindow();
    return true;
  }
  auto* form = ShowFormOnMonitor<ReconfirmForm>(nullptr, window_id, u"vqx_notice.xml", window_id,
                                                tips, u"确定", u"", nullptr, std::move(on_closed),
                                                nullptr, nullptr);
  if (!form) return false;
  if (ui::Control* cancel = form->FindControl(u"btn_cancel")) cancel->SetVisible(false);
  return true;
}

void OpenCommonNotice(const std::u16string& tips, std::function<void()> on_closed) {
  OpenNotice(kCommonNoticeWindowId, tips, std::move(on_closed));
}

void OpenNoteFormKilledReconfirm(std::function<void(bool, const std::u16string&)> done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string id = u"zettrapad_note_form_killed_reconfirm_window_id";
  if (auto* open = FindForm<NoteFormKilledReconfirmForm>(id)) return open->ActiveWindow();
  DecisionManager* decision = &DecisionManager::GetInstance();
  ShowFormOnMonitor<NoteFormKilledReconfirmForm>(
      nullptr, id,
      NeverShowConfirmed(
          decision->ToWeakCallback([done](bool never_show, const std::u16string& value) {
            if (done) done(never_show, value);
          })));
}

bool OpenAbortReconfirm(const std::u16string& briefs, const std::u16string& details,
                        std::function<void()> then) {
  return OpenAbortReconfirmWithOffer(briefs, details, std::move(then), {}, {});
}

bool OpenAbortReconfirmWithOffer(const std::u16string& briefs, const std::u16string& details,
                                 std::function<void()> then, const std::u16string& offer,
                                 std::function<void()> on_offer) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form =
      ShowFormOnMonitor<AbortReconfirmForm>(nullptr, u"zettrapad_abort_reconfirm_window_id");
  if (!form) return false;
  form->SetOffer(offer, std::move(on_offer));
  form->SetAbortInfo(briefs, details, std::move(then));
  return true;
}

void OpenAppStartFailedReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                                 std::function<void(bool download)> on_closed,
                                 std::function<void()> on_contact) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<AppStartFailedReconfirmForm>(
      nullptr, u"zettrapad_app_start_failed_reconfirm_window_id");
  if (!form) return;
  form->SetControlText(u"label_tips", tips);
  form->SetControlText(u"btn_confirm", confirm_text);
  form->on_contact_us = std::move(on_contact);
  form->on_closed = std::move(on_closed);
}

void OpenReloginReconfirm(const std::u16string& reason) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form =
      ShowFormOnMonitor<ReloginReconfirmForm>(nullptr, u"zettrapad_relogin_reconfirm_window_id");
  if (!form) return;
  form->SetReason(reason);
  DecisionManager* decision = &DecisionManager::GetInstance();
  form->SetOnClosed(decision->ToWeakCallback([decision] { decision->ReopenStartupAccount(); }));
}

void OpenClearAndReloadReconfirm(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<ClearAndReloadReconfirmForm>(
      monitor, u"zettrapad_clear_and_reload_reconfirm_window_id");
  if (!form) return;
  DecisionManager* decision = &DecisionManager::GetInstance();
  form->SetOnConfirmed(decision->ToWeakCallback([decision] { decision->ClearAndReload(); }));
  Runtime& runtime = Runtime::GetInstance();
  std::vector<OperationRecord> waiting;
  if (!runtime.IsGuest() &&
      runtime.data_db().GetWaitingOperations(runtime.GetAccountId(), &waiting)) {
    form->SetUnsyncedCount(waiting.size());
  }
}

void FillDialogOpeners(WindowOpeners* openers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  openers->ShowNoteFormKilledReconfirm = OpenNoteFormKilledReconfirm;
  openers->ShowClearAndReloadReconfirm = OpenClearAndReloadReconfirm;
  openers->ShowLoginPrompt = OpenLoginPrompt;
  openers->ShowTeamPrivilegePrompt = OpenTeamPrivilegePrompt;
  openers->ShowAppStartFailedWindow = OpenAppStartFailedReconfirm;
  openers->ShowReloginWindow = OpenReloginReconfirm;
  openers->ShowCommonReconfirm = OpenCommonReconfirm;
  openers->ShowCommonNotice = OpenCommonNotice;
  openers->ShowHeldEditsNotice = OpenHeldEditsNotice;
  openers->OfferEditRecovery = OfferEditRecovery;
  openers->ShowMaxDevicePrompt = [](const DecisionWindowHooks::MaxDevicePromptInfo& info) {
    OpenMaxDevicePrompt(info.previous_user_id, info.previous_username, info.username,
                        info.password_way, info.password_way ? info.password : info.code,
                        info.remember_password, info.device_count);
  };
}

}  // namespace zettrapad
