/*
 * Supplies business windows with shared actions: opening other windows, confirmations, mode
 * switches, sync, avatar upload and the usual endings of a request. The owner window is asked for
 * at each use and may be missing, so scale, monitor and dialog parent have fallbacks. Answers that
 * arrive later are wrapped in weak callbacks, so they reach the object only while it lives, and
 * then end in ShowTip or ShowLoading. The team and all-business classes add result handlers, the
 * "do not ask again" choice and the tracking of one editor window on top of this.
 */
#include "src/gui/base/business_bases.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/dialog/file_dialog_ex.h"
#include "kit/ui/window/monitor.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/web_pages.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

// Messages of a check made with this context come back as tips of this window. StartManualSync and
// SelectImageFiles build their own context instead, with only the monitor set.
MessageContext AppFormBaseBusinessBase::MakeMessageContext() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MessageContext context;
  context.prompt = true;
  context.monitor = GetOwnerMonitor();
  context.show_message = ToWeakCallback([this](const std::u16string& text) { ShowTip(text); });
  return context;
}

int AppFormBaseBusinessBase::GetOwnerScale() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ScaleFormBase* owner = GetOwnerWindow();
  // Without an owner, 100 percent stands for no scaling.
  return owner ? owner->GetScalePercent() : 100;
}

HMONITOR AppFormBaseBusinessBase::GetOwnerMonitor() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ScaleFormBase* owner = GetOwnerWindow();
  // An owner whose window has not been created yet is treated like no owner; callers must accept a
  // null monitor.
  if (!owner || !owner->GetHWND()) return nullptr;
  return ui::MonitorFromWindow(owner->GetHWND(), MONITOR_DEFAULTTONEAREST);
}

void AppFormBaseBusinessBase::ShowOwnedDialog(ui::Window* dialog) {
  ScaleFormBase* owner = GetOwnerWindow();
  dialog->ShowModalFake(owner ? owner->GetHWND() : nullptr);
}

void AppFormBaseBusinessBase::ShowCommonReconfirm(const std::u16string& tips,
                                                  const std::u16string& confirm_text,
                                                  bool show_cancel,
                                                  nbase::StdClosure on_confirmed) {
  // The dialog is filled with its texts and callbacks before it is shown. If none could be
  // created, nothing is asked and |on_confirmed| does not run.
  CommonReconfirmForm* dialog = CreateOwnedDialog(new CommonReconfirmForm);
  if (!dialog) return;
  // An empty action is passed on as empty. A weak wrapper around it would look like a set
  // callback, and calling it would end in calling an empty function.
  dialog->ShowReconfirm(tips, confirm_text, show_cancel, WeakOpened(), WeakClosed(),
                        on_confirmed ? Weak(std::move(on_confirmed)) : nbase::StdClosure());
  ShowOwnedDialog(dialog);
}

nbase::StdClosure AppFormBaseBusinessBase::WeakOpened() {
  return ToWeakCallback([this] { OnChildDialogOpened(); });
}

nbase::StdClosure AppFormBaseBusinessBase::WeakClosed() {
  return ToWeakCallback([this] { OnChildDialogClosed(); });
}

nbase::StdClosure AppFormBaseBusinessBase::Weak(nbase::StdClosure action) {
  return ToWeakCallback(std::move(action));
}

// The action runs in a later turn of the UI thread, after the current handler has returned, and is
// dropped if this object is gone by then.
void AppFormBaseBusinessBase::PostWeak(nbase::StdClosure action) {
  nbase::PostTaskToThread(kUiThreadNumber, Weak(std::move(action)));
}

void AppFormBaseBusinessBase::SwitchToProModeAndOpenNote(const NoteRefInfoType& ref) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SwitchModeAndOpenNote(gAppConstants->note_form_mode_pro, ref);
}

void AppFormBaseBusinessBase::SwitchToClassicModeAndOpenNote(const NoteRefInfoType& ref) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SwitchModeAndOpenNote(gAppConstants->note_form_mode_classic, ref);
}

void AppFormBaseBusinessBase::SwitchModeAndOpenNote(const std::u16string& mode,
                                                    const NoteRefInfoType& ref) {
  // The mode is stored first, so the note opened by the later task finds the new one. It changes
  // even when |ref| names no usable note; the function then just stops after this line.
  GlobalConfig::GetInstance().SetNoteFormMode(mode);
  if (ref.is_none || !IsNoteIdInfoExAvailable(ref.note_ex)) return;
  // Copied because the task runs after this call, when |ref| may no longer exist.
  NoteIdInfoExType note = ref.note_ex;
  PostWeak([note] { OpenNote(note, true, ResultCallback()); });
}

void AppFormBaseBusinessBase::RequestLogout() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Posted so that the click handler that asked can return first. The task holds nothing of this
  // object and is not weak, so the logout goes ahead even if this window closes in between;
  // RequestQuit works the same way.
  nbase::PostTaskToThread(kUiThreadNumber, [] { DecisionManager::GetInstance().LogoutByUser(); });
}

void AppFormBaseBusinessBase::RequestQuit() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostTaskToThread(kUiThreadNumber, [] { DecisionManager::GetInstance().Quit(); });
}

void AppFormBaseBusinessBase::StartManualSync() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MessageContext context;
  context.monitor = GetOwnerMonitor();
  // The sync starts only if this check passes; a refusal ends here without a tip from this
  // function.
  if (!GetWindowLimitChecks().CheckFeatureNeedsLogin(gAppConstants->feature_manual_sync, context)) {
    return;
  }
  DecisionManager::GetInstance().StartFullSync(true);
}

void AppFormBaseBusinessBase::ShowNoteManageWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowNoteManageForm, GetOwnerMonitor());
}

void AppFormBaseBusinessBase::ShowNoteShareManageWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowNoteShareManageForm, GetOwnerMonitor());
}

void AppFormBaseBusinessBase::ShowContactsManageWindow(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowContactsManageForm, GetOwnerMonitor(), team_id);
}

void AppFormBaseBusinessBase::ShowRecycleWindow() { ZP_OPEN(ShowRecycleForm, GetOwnerMonitor()); }

void AppFormBaseBusinessBase::ShowContactUsSetting() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowContactUsSetting, GetOwnerMonitor());
}

void AppFormBaseBusinessBase::ShowNoticeCenterWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowNoticeCenterForm, GetOwnerMonitor());
}

void AppFormBaseBusinessBase::ShowUpdateWindow() { ZP_OPEN(ShowUpdateForm, GetOwnerMonitor()); }

void AppFormBaseBusinessBase::ShowAboutWindow() { ZP_OPEN(ShowAboutForm, GetOwnerMonitor()); }

void AppFormBaseBusinessBase::SelectImageFiles() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MessageContext context;
  context.monitor = GetOwnerMonitor();
  // Checked before the file dialog opens, so a user without access does not pick a picture in
  // vain.
  if (!GetWindowLimitChecks().CheckFeatureNeedsLogin(gAppConstants->feature_set_avatar, context)) {
    return;
  }
  nim_comp::CFileDialogEx dialog;
  ScaleFormBase* owner = GetOwnerWindow();
  if (owner) dialog.SetParentWnd(owner->GetHWND());
  const std::u16string& language = Runtime::GetInstance().app_config().dialog_language;
  const bool chinese = language == gAppConstants->language_simplified_chinese;
  // Other languages keep the dialog's own title and no filter.
  if (chinese || language == gAppConstants->language_english) {
    dialog.SetTitle(chinese ? u"选择图片" : u"Select Images");
    // The first entry combines all the picture types; the ones after it narrow the choice to a
    // single format.
    dialog.SetFilter({{chinese ? u"图片文件" : u"Images", u"*.png;*.jpg;*.jpeg;*.bmp"},
                      {chinese ? u"位图文件(*.bmp)" : u"Bitmap(*.bmp)", u"*.bmp"},
                      {u"PNG(*.png)", u"*.png"},
                      {u"JPEG(*.jpg;*.jpeg)", u"*.jpg;*.jpeg"}});
  }
  // The handler uses only the first file, so more than one choice would be lost.
  dialog.SetMultiSel(false);
  // Read now and carried in the callback, because the dialog can stay open across a change of
  // account. Picked under account A and answered under account B, the file is dropped without a
  // message.
  const std::u16string user_id = Runtime::GetInstance().GetAccountId();
  dialog.ShowOpenFileDlg(
      ToWeakCallback([this, user_id](bool ok, const std::vector<std::u16string>& files) {
        OnAvatarFilesSelected(ok, files, user_id);
      }));
}

void AppFormBaseBusinessBase::OnAvatarFilesSelected(bool ok,
                                                    const std::vector<std::u16string>& files,
                                                    const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A picture picked for an account that has since signed out is not used.
  if (!ok || files.empty() || Runtime::GetInstance().GetAccountId() != user_id) return;
  // The second callback is weak as well: if the window closes during the upload, only the tip
  // about the result is lost here.
  AvatarData::UploadAvatar(
      files.front(),
      ToWeakCallback([this](bool done, const std::u16string& message, const std::u16string&) {
        OnAvatarUploaded(done, message);
      }));
}

void AppFormBaseBusinessBase::OnAvatarUploaded(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowTip(ok ? std::u16string(u"修改成功") : message);
}

void AppFormBaseBusinessBase::ShowSettingWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowSettingForm, GetOwnerMonitor(), std::u16string());
}

void AppFormBaseBusinessBase::ShowTodoSetting() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowSettingForm, GetOwnerMonitor(), std::u16string(u"opt_todo"));
}

void AppFormBaseBusinessBase::ShowTextSetting() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ZP_OPEN(ShowSettingForm, GetOwnerMonitor(), std::u16string(u"opt_text"));
}

void AppFormBaseBusinessBase::ShowLoginDeviceSetting() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Only a signed-in user is sent to the device page; a guest still gets the settings window.
  const bool signed_in = !Runtime::GetInstance().IsGuest();
  ZP_OPEN(ShowSettingForm, GetOwnerMonitor(),
          std::u16string(signed_in ? u"opt_login_device_manage" : u""));
}

void AppFormBaseBusinessBase::OpenHelpPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The parts are joined without separators, so the host and page constants must bring their own
  // slashes.
  const std::string url = nbase::WideToUtf8(
      gAppConstants->website_host + gAppConstants->web_page_user_help_win1 + u"2023-08-30/48.html");
  OpenWebPageOrTell(url);
}

void AppFormTeamBusinessBase::ShowFailureTip(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ok) ShowTip(message);
}

// The overlay goes on success too; only the tip depends on the result. A caller that wants to
// confirm success has to do so itself or use EndLoadingShowResult.
void AppFormTeamBusinessBase::EndLoadingShowFailure(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  if (!ok) ShowTip(message);
}

std::function<void(bool, const std::u16string&)> AppFormTeamBusinessBase::WeakShowFailureTip() {
  return ToWeakCallback(
      [this](bool ok, const std::u16string& message) { ShowFailureTip(ok, message); });
}

std::function<void(bool, const std::u16string&)>
AppFormTeamBusinessBase::WeakEndLoadingShowFailure() {
  return ToWeakCallback(
      [this](bool ok, const std::u16string& message) { EndLoadingShowFailure(ok, message); });
}

void AppFormAllBusinessBase::EndLoadingShowResult(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  ShowTip(ok ? std::u16string(u"操作成功") : message);
}

// Adapts the plain result handler to callbacks that also carry a note; the note is not used.
NoteResultCallback AppFormAllBusinessBase::WeakEndLoadingShowFailureForNote() {
  return ToWeakCallback([this](bool ok, const std::u16string& message, const NoteIdInfoType&) {
    EndLoadingShowFailure(ok, message);
  });
}

// Ends in one of three ways: a failed read shows a tip and runs neither function, a stored "off"
// calls |ask|, and other values run |step| at once. |ask| gets |step| as a weak callback because
// its answer may come after this object is gone.
void AppFormTeamBusinessBase::RunUnlessNeverShow(const std::u16string& type_key,
                                                 const std::function<void(NeverShowConfirmed)>& ask,
                                                 const NeverShowConfirmed& step) {
  std::u16string value;
  if (!Runtime::GetInstance().data_db().GetReconfirmNeverShow(type_key, &value)) {
    // Posted, so the tip appears after the caller's handler has finished, unlike the direct call
    // of |step| below.
    PostWeak([this] { ShowTip(u"获取数据失败"); });
    return;
  }
  if (IsSettingOff(value)) {
    ask(ToWeakCallback(step));
    return;
  }
  // Runs inside this call, before it returns, so the caller must be ready for its effects at this
  // point.
  step(false, gAppConstants->setting_off);
}

ui::Window* AppFormAllBusinessBase::OpenTrackedEditor(const std::u16string& window_id,
                                                      const std::function<ui::Window*()>& open) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // With editor "A" tracked, opening "B" closes "A" first, while opening "A" again leaves it
  // alone. This must come before the tracked names change, since the closing looks the old window
  // up by them.
  if (close_previous_editor_ &&
      (tracked_editor_class_ != kWindowClassName || tracked_editor_id_ != window_id)) {
    CloseTrackedChildDialog();
  }
  ui::Window* window = open ? open() : nullptr;
  if (window) MakeFormTopMost(window);
  // Recorded even when no window was made; a later close then finds nothing under these names and
  // does nothing.
  tracked_editor_class_ = kWindowClassName;
  tracked_editor_id_ = window_id;
  return window;
}

void AppFormAllBusinessBase::CloseTrackedChildDialog() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (tracked_editor_class_.empty() || tracked_editor_id_.empty()) return;
  // Looked up by name each time instead of keeping a pointer, as the user may have closed the
  // editor already. The names stay recorded after the close, so calling this twice is harmless
  // once the window is gone.
  nim_comp::WindowEx* window =
      nim_comp::WindowsManager::GetInstance()->GetWindow(tracked_editor_class_, tracked_editor_id_);
  if (window) window->Close(1);
}

}  // namespace zettrapad
