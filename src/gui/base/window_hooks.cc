/*
 * Answers the lower layers' requests for window work through five hook objects, one each for
 * settings, data, business core, permission prompts and sync. A request arrives at an override and
 * may go on to the main form, to a manager or shared function of the window layer, or to an opener
 * through ZP_OPEN. The hook objects have no fields; what they act on lives in the form managers,
 * the window list and the opener table. InstallWindowHooks has to run before a request can reach
 * them, and UninstallWindowHooks takes them out again.
 */
#include "src/gui/base/window_hooks.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/windows_manager.h"
#include "src/config/config_window_hooks.h"
#include "src/gui/base/main_form_update_base.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/notify_dispatch.h"
#include "src/gui/base/remind_form_manager.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/theme/theme_colors.h"
#include "src/gui/base/web_pages.h"
#include "src/gui/base/window_names.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/sync/sync_utils_base.h"

namespace zettrapad {
namespace {

// Closes by window key through the manager instead of closing the windows directly. Used when the
// mode changes to pro and when CloseWindowsExcept clears the screen.
void CloseAllNoteForms() {
  NoteFormManager& manager = NoteFormManager::GetInstance();
  for (NoteFormBase* form : manager.GetForms()) manager.CloseNoteForm(form->GetWindowKey());
}

// Looks the main form up anew on each call and keeps no pointer to it, so a form closed between
// two calls is not touched. Without a main form the queries answer false and the actions do
// nothing.
class WindowConfigHooks : public ConfigWindowHooks {
 public:
  bool IsMainFormOpen() override { return FindMainFormWindow() != nullptr; }
  bool IsMainFormNoteListShown() override {
    MainFormUpdateBase* main_form = FindMainFormUpdate();
    return main_form && main_form->IsNoteListShown();
  }
  void ReloadMainFormNoteList() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->ReloadNoteList();
  }
  void ReloadMainFormCurrentNote() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->ReloadCurrentNote();
  }
  void FocusMainFormTitleLabel() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->FocusTitleLabel();
  }
  void CloseMainForm() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->CloseMainWindow();
  }
  // Called when the mode changed: the note windows of the mode left close.
  void ForEachNoteFormRefresh() override {
    // In pro mode the note windows are closed and the early return skips the refresh; in the other
    // mode they stay and are refreshed.
    if (IsProMode()) return CloseAllNoteForms();
    NoteFormManager::GetInstance().ForEachNoteFormRefresh();
  }
  // The zettrapad:: prefix is needed here and in the other overrides that share their name with a
  // free function: without it the name would resolve to the member itself and the call would
  // recurse without end.
  void ShowStartWindows() override { zettrapad::ShowStartWindows(); }
  void RefreshTodoStatisticNoteWindows() override { RefreshTodoStatisticNote(); }
  void RefreshMainWindowNotes() override { zettrapad::RefreshMainWindowNotes(); }
  void ShowTrayBalloon(std::u16string_view text) override {
    // The view is copied into a string of its own, so the opener does not depend on how long the
    // caller's text lives.
    ZP_OPEN(ShowTrayBalloon, std::u16string(text));
  }
  bool IsBuiltInTheme(std::u16string_view name) override {
    // A theme is built in exactly when its name is a key of the app theme table; the match is on
    // the whole name.
    return GetAppThemeTable().count(std::u16string(name)) != 0;
  }
};

// Passes change notices from the data layer on to the open windows. The overrides are thin on
// purpose of the split: which windows a note or item concerns is worked out in the functions
// called here.
class WindowDataHooks : public DataWindowHooks {
 public:
  void DispatchNotesChanged(const std::vector<NoteIdInfoExType>& notes) override {
    zettrapad::DispatchNotesChanged(notes);
  }
  void DispatchItemsChanged(const std::vector<ItemIdInfoExType>& items) override {
    zettrapad::DispatchItemsChanged(items);
  }
  void DispatchItemContentChanged(const NoteIdInfoExType& note,
                                  const ItemIdInfoExType& item) override {
    zettrapad::DispatchItemContentChanged(note, item);
  }
  void OpenNoteById(const NoteIdInfoType& note, bool reveal) override {
    // The callback is default-constructed, so this hook gets no result back and reports none to
    // the data layer.
    zettrapad::OpenNoteById(note, reveal, ResultCallback());
  }
  void RequestNoteWindowShake(const NoteIdInfoType& note) override { ShakeNoteFormOfNote(note); }
  void RebuildAllNoteWindows() override { RebuildCombinedNoteForms(); }
  void RebuildNoteWindowsOfNote(const NoteIdInfoExType& note) override {
    RebuildCombinedNoteFormsForNote(note);
  }
  void ShowTrayBalloon(std::u16string_view text) override {
    ZP_OPEN(ShowTrayBalloon, std::u16string(text));
  }
  void RefreshAllWindows() override { zettrapad::RefreshAllWindows(); }
  // Works as a refresh: first the windows in general, then the user header if a main form exists,
  // and last the account part of the settings through its opener.
  void ShowSettingForm() override {
    zettrapad::RefreshAllWindows();
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->RefreshUserHeader();
    ZP_OPEN(RefreshSettingAccount);
  }
  void SelectCollectionInWindows(const CollectionIdInfoType& collection) override {
    ShowCollectionInWindows(collection);
  }
};

// The foundation's own answers, and every other window by its opener of
// the same name (an empty one logs and opens nothing).
class WindowDecisionHooks : public DecisionWindowHooks {
 public:
  void ShowAbortWindow(const std::u16string& text, const std::u16string& detail) override {
    ZP_OPEN(ShowAbortWindow, text, detail);
  }
  void ShowAbortWindowWithOffer(const std::u16string& text, const std::u16string& detail,
                                const std::u16string& offer,
                                std::function<void()> on_offer) override {
    // The callback is a by-value parameter that is not used again here, so it is moved on instead
    // of copied. The other overrides that take a callback by value and only pass it along do the
    // same.
    ZP_OPEN(ShowAbortWindowWithOffer, text, detail, offer, std::move(on_offer));
  }
  void ShowReloginWindow(const std::u16string& text) override { ZP_OPEN(ShowReloginWindow, text); }
  void ShowUpdateWindow(const UpdateInfo& info, bool forced) override {
    ZP_OPEN(ShowUpdateWindow, info, forced);
  }
  // The result goes back unchanged, so the business core learns whether the held edits were
  // written and can choose KeepHeldEditsForRecovery or a notice.
  bool WriteHeldEdits() override { return WriteHeldEditJournals(); }
  bool KeepHeldEditsForRecovery(std::vector<std::u16string>* labels,
                                std::string* failure) override {
    return KeepHeldEditJournalsForRecovery(labels, failure);
  }
  void ShowHeldEditsNotice(const std::vector<std::u16string>& labels, const std::string& failure,
                           std::function<void()> then) override {
    // The continuation must run even when no notice can be shown, so it is called here if the
    // opener yields false. That is why it is passed as a copy and not moved: after a move there
    // might be nothing left to call. It must not be empty, as calling an empty std::function
    // throws.
    if (!ZP_OPEN(ShowHeldEditsNotice, labels, failure, then)) then();
  }
  // Counterpart of CloseWindowsExcept: the false takes back the true set there before the windows
  // closed. Journals of items that are gone are dropped ahead of the two replays, so the replays
  // do not meet them.
  void ReplayEditJournals() override {
    KeepItemEditJournalsAtClose(false);
    DropEditJournalsOfGoneItems();
    ReplayNoteEditJournals();
    ReplayNewTodoRowEditJournals();
  }
  void OfferEditRecovery() override { ZP_OPEN(OfferEditRecovery); }
  // Works in two passes over the window list, first taking the focus from every window, kept ones
  // included, and then closing those whose id is not in the keep list. With only
  // zettrapad_login_window_id in the list, the login window stays and a main window closes; an
  // empty list closes every window found.
  void CloseWindowsExcept(const std::vector<std::u16string>& keep) override {
    // The closes below run as posted messages, after the database has closed:
    // what is being typed is saved now, by the same loss of focus that saves
    // it while the program runs.
    for (nim_comp::WindowEx* window : nim_comp::WindowsManager::GetInstance()->GetAllWindows()) {
      window->KillFocus();
    }
    // Set after the focus pass and before the first close, so it is already in force when the
    // windows go. It stays set until ReplayEditJournals passes false.
    KeepItemEditJournalsAtClose(true);
    // Note windows close through their manager without a look at the keep list, so naming one
    // there does not hold it open.
    CloseAllNoteForms();
    // The list is asked for again because the note windows have been told to close since the first
    // pass.
    for (nim_comp::WindowEx* window : nim_comp::WindowsManager::GetInstance()->GetAllWindows()) {
      if (std::find(keep.begin(), keep.end(), window->GetWindowId()) == keep.end()) {
        window->Close(1);
      }
    }
  }
  // The business core has shown it on the tray already; the windows' own
  // balloon entry would come back here through the core.
  void ShowTrayBalloon(const std::u16string&) override {}
  void RefreshSettingContactUs() override { ZP_OPEN(RefreshSettingContactUs); }
  void ShowStartWindows() override { zettrapad::ShowStartWindows(); }
  void ShowStartWindowsWaiting() override { zettrapad::ShowStartWindowsWaiting(); }
  void CloseWaitingStartWindows() override { zettrapad::CloseWaitingStartWindows(); }
  void EnsureBackgroundWindow() override { ZP_OPEN(EnsureBackgroundWindow); }
  bool ShowReminderPopup(const std::u16string& note_type, const ItemIdInfoType& item,
                         int64_t next_remind_at) override {
    // The braces join note type and item into the one argument the manager takes, type first. The
    // manager's answer goes back to the caller.
    return RemindFormManager::GetInstance().ShowDueReminder({note_type, item}, next_remind_at);
  }
  void RefreshSettingWindow() override { ZP_OPEN(RefreshSettingWindow); }
  void RefreshCalendarDays() override { RefreshMainWindowCalendar(); }
  void ShowAppStartFailedWindow(const std::u16string& tips, const std::u16string& confirm_text,
                                std::function<void(bool download)> confirm,
                                std::function<void()> contact) override {
    ZP_OPEN(ShowAppStartFailedWindow, tips, confirm_text, std::move(confirm), std::move(contact));
  }
  void ShowOfflineWindow() override { ZP_OPEN(ShowOfflineWindow); }
  void ShowTryAutoLoginWindow() override { ZP_OPEN(ShowTryAutoLoginWindow); }
  void StartTryAutoLogin(const std::u16string& username, const std::u16string& user_id,
                         int attempts) override {
    ZP_OPEN(StartTryAutoLogin, username, user_id, attempts);
  }
  void ShowUseGuideWindow() override { ZP_OPEN(ShowUseGuideForm, ui::GetPrimaryMonitor()); }
  void ShowLoginWindowOnPrimaryMonitor() override {
    ZP_OPEN(ShowLoginForm, ui::GetPrimaryMonitor());
  }
  void ShowLoginWindowWithHistory(bool fill_account, bool fill_password) override {
    ZP_OPEN(ShowLoginWindowWithHistory, fill_account, fill_password);
  }
  void ShowPasswordLoginWindow(const std::u16string& account, bool remember,
                               const std::u16string& password,
                               const std::u16string& message) override {
    // Calls the override further down with the primary monitor, so both ways to the password login
    // share one opener. ShowCodeLoginWindow does the same for the code login.
    ShowPasswordLoginWindowOnMonitor(ui::GetPrimaryMonitor(), account, remember, password, message);
  }
  void ShowCodeLoginWindow(const std::u16string& account, const std::u16string& code,
                           const std::u16string& message) override {
    ShowCodeLoginWindowOnMonitor(ui::GetPrimaryMonitor(), account, code, message);
  }
  void SetLoginWindowOffline() override { ZP_OPEN(SetLoginWindowOffline); }
  void ShowMainWindowOrNotes() override { zettrapad::ShowMainWindowOrNotes(); }
  void OpenWebPage(const std::string& url) override { OpenWebPageOrTell(url); }
  void ShowTrayMenu(int x, int y, std::function<void(int choice)> choose) override {
    ZP_OPEN(ShowTrayMenu, x, y, std::move(choose));
  }
  void ShowWindowById(const std::u16string& window_id, const std::u16string& page) override {
    ZP_OPEN(ShowWindowById, window_id, page);
  }
  void ShowPasswordLoginWindowOnMonitor(HMONITOR monitor, const std::u16string& account,
                                        bool remember, const std::u16string& password,
                                        const std::u16string& message) override {
    ZP_OPEN(ShowPasswordLoginWindowOnMonitor, monitor, account, remember, password, message);
  }
  void ShowCodeLoginWindowOnMonitor(HMONITOR monitor, const std::u16string& account,
                                    const std::u16string& code,
                                    const std::u16string& message) override {
    ZP_OPEN(ShowCodeLoginWindowOnMonitor, monitor, account, code, message);
  }
  void ShowMaxDevicePrompt(const MaxDevicePromptInfo& info) override {
    ZP_OPEN(ShowMaxDevicePrompt, info);
  }
  void ShowCommonReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                           std::function<void()> on_confirmed) override {
    ZP_OPEN(ShowCommonReconfirm, tips, confirm_text, std::move(on_confirmed));
  }
  void ShowSyncTipsWindow() override { ZP_OPEN(ShowSyncTipsWindow); }
  void ShowSyncTipsStep(int step_kind, bool ok) override {
    ZP_OPEN(ShowSyncTipsStep, step_kind, ok);
  }
  // Unlike the overrides that drop it, this one returns what ZP_OPEN yields, as do the contacts,
  // background and power notify ones below; the caller can act on it.
  bool FinishSyncTipsWindow() override { return ZP_OPEN(FinishSyncTipsWindow); }
  void CloseSyncTipsWindow() override { ZP_OPEN(CloseSyncTipsWindow); }
  void ToggleMainWindowOrNotes() override { zettrapad::ToggleMainWindowOrNotes(); }
  // Goes through the toggle function, so the outcome depends on the state of the note manager
  // window and two calls in a row need not equal one.
  void ShowNoteManageWindow() override { ToggleNoteManageForm(); }
  void ShowImageViewWindow(HMONITOR monitor, const std::vector<ImageViewEntry>& entries,
                           size_t start, ReplaceImageCallback save) override {
    ZP_OPEN(ShowImageViewWindow, monitor, entries, start, std::move(save));
  }
  bool ShowContactsManageWindow(HMONITOR monitor, const std::u16string& team_id) override {
    return ZP_OPEN(ShowContactsManageWindow, monitor, team_id);
  }
  bool ActivateBackgroundWindow() override { return ZP_OPEN(ActivateBackgroundWindow); }
  bool CreatePowerNotifyWindow(PowerMessageCallback on_message) override {
    return ZP_OPEN(CreatePowerNotifyWindow, std::move(on_message));
  }
  bool SendPowerNotifyMessage(uint32_t message, uint32_t wparam, int32_t lparam) override {
    return ZP_OPEN(SendPowerNotifyMessage, message, wparam, lparam);
  }
  void ShowOpenProgress(OpenProgressStep step, int percent) override {
    ZP_OPEN(ShowOpenProgress, step, percent);
  }
  void CloseOpenProgress() override { ZP_OPEN(CloseOpenProgress); }
  void RefreshNoteShareManageWindow() override {
    // Tests the opener itself instead of using ZP_OPEN, which logs when the opener is empty:
    // having no share window to refresh is an ordinary case and stays silent.
    if (const auto& reload = GetWindowOpeners().RefreshNoteShareManageForm) reload();
  }
};

// What a download changed, shown by the open windows.
class WindowSyncHooks : public SyncWindowHooks {
 public:
  void ShowTrayBalloon(const std::u16string& text) override { ZP_OPEN(ShowTrayBalloon, text); }
  void NotifyUserDataChanged() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->RefreshUserHeader();
  }
  void RefreshAllWindows() override { zettrapad::RefreshAllWindows(); }
  void RefreshContacts() override { RefreshIfOpen(GetWindowOpeners().RefreshContactsManageForm); }
  // Both filters belong to the main form, so one lookup serves them and its absence ends the call.
  void RefreshMainFilters() override {
    MainFormUpdateBase* main_form = FindMainFormUpdate();
    if (!main_form) return;
    main_form->RefreshCalendarFilter();
    main_form->RefreshQuadrantFilter();
  }
  void RefreshNoteManager() override { RefreshIfOpen(GetWindowOpeners().RefreshNoteManageForm); }

 private:
  // A window that is not built yet has nothing open to refresh.
  static void RefreshIfOpen(const std::function<void()>& refresh) {
    if (refresh) refresh();
  }
};

// The prompt windows of the permission checks' refusals.
class WindowPromptHooks : public LimitPromptHooks {
 public:
  // The monitor comes from the check that refused, so the prompt opens where the user was working.
  void ShowLoginPrompt(HMONITOR monitor, const std::u16string& reason) override {
    ZP_OPEN(ShowLoginPrompt, monitor, reason);
  }
  void ShowTeamPrivilegePrompt(HMONITOR monitor, const std::u16string& required_role,
                               const std::u16string& user_role,
                               const std::u16string& team_id) override {
    ZP_OPEN(ShowTeamPrivilegePrompt, monitor, required_role, user_role, team_id);
  }
};

// A function-local static, built on first use and alive until the program ends. The lower layers
// are given its bare address, so the object has to outlive every request; the four functions below
// follow the same pattern.
WindowPromptHooks& PromptHooks() {
  static WindowPromptHooks hooks;
  return hooks;
}

WindowConfigHooks& ConfigHooks() {
  static WindowConfigHooks hooks;
  return hooks;
}

WindowDataHooks& DataHooks() {
  static WindowDataHooks hooks;
  return hooks;
}

WindowDecisionHooks& DecisionHooks() {
  static WindowDecisionHooks hooks;
  return hooks;
}

WindowSyncHooks& SyncHooks() {
  static WindowSyncHooks hooks;
  return hooks;
}

}  // namespace

// Hands each lower layer the address of its hook object. A second call passes the same five
// objects again, since the accessors return statics and create nothing new.
void InstallWindowHooks() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetConfigWindowHooks(&ConfigHooks());
  SetDataWindowHooks(&DataHooks());
  SetDecisionWindowHooks(&DecisionHooks());
  SetLimitPromptHooks(&PromptHooks());
  SetSyncWindowHooks(&SyncHooks());
  // The lambda collects the handles when it is called, not now, so it reflects the note windows
  // open at that moment and gives an empty list when there are none. Every form in the manager
  // must have a note window by then, as the pointer is used without a test.
  SetFocusReturnWindows([] {
    std::vector<HWND> windows;
    for (NoteFormBase* form : NoteFormManager::GetInstance().GetForms()) {
      windows.push_back(form->GetNoteWindow()->GetHWND());
    }
    return windows;
  });
}

// Clears the five hooks and the focus return windows, and also the form creator, which
// InstallWindowHooks does not set. After a new install the creator must therefore be registered
// separately before note windows can be made.
void UninstallWindowHooks() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetConfigWindowHooks(nullptr);
  SetDataWindowHooks(nullptr);
  SetDecisionWindowHooks(nullptr);
  SetLimitPromptHooks(nullptr);
  SetSyncWindowHooks(nullptr);
  NoteFormManager::GetInstance().SetFormCreator(nullptr);
  SetFocusReturnWindows(nullptr);
}

}  // namespace zettrapad
