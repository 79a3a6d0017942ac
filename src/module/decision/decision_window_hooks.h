// What the business core asks of the windows, which sit above it: its own
// windows by name (abort, relogin, update, offline, try-auto-login…), the
// login window variants and the closing of windows at a tear-down.
//
// The window layer registers an implementation at start-up
// (`SetDecisionWindowHooks`); the base does nothing, which is also what runs
// before registration, in tests and in programs without windows.
//
// Thread: the UI thread (thread 0) only, for registration and for every call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "src/core/id_info.h"
#include "src/module/db/open_progress_pace.h"
#include "src/module/decision/decision_manager_for_other.h"

namespace zettrapad {

class DecisionWindowHooks {
 public:
  using UpdateInfo = DecisionManagerForOther::UpdateInfo;

  virtual ~DecisionWindowHooks() = default;

  // The abort window with |text| and |detail|; its confirmation ends the
  // program (it posts the quit to the UI loop).
  virtual void ShowAbortWindow(const std::u16string& /*text*/, const std::u16string& /*detail*/) {}
  // The same with a way on: the button |offer| closes the window and runs
  // |on_offer| (posted) in place of the end.
  virtual void ShowAbortWindowWithOffer(const std::u16string& text, const std::u16string& detail,
                                        const std::u16string& /*offer*/,
                                        std::function<void()> /*on_offer*/) {
    ShowAbortWindow(text, detail);
  }
  // The relogin confirmation window, with |text| as its message.
  virtual void ShowReloginWindow(const std::u16string& /*text*/) {}
  virtual void ShowUpdateWindow(const UpdateInfo& /*info*/, bool /*forced*/) {}
  // Every window but the kept ones closes; note windows close as closed by the
  // program (an edit in progress is saved, no confirmation), reminder pop-ups too.
  virtual void CloseWindowsExcept(const std::vector<std::u16string>& /*keep_window_ids*/) {}
  // Before the session's database closes: the typing held in memory (its
  // writes failed, a full disk) is written now; false when some is still held.
  virtual bool WriteHeldEdits() { return true; }
  // When even that fails: the held typing goes into the recovery file beside
  // the database, |labels| naming its notes; false with the system's reason
  // in |failure| when that file cannot be written either.
  virtual bool KeepHeldEditsForRecovery(std::vector<std::u16string>* /*labels*/,
                                        std::string* /*failure*/) {
    return true;
  }
  // The notice of that, naming the notes, and |failure| when the file could
  // not be written either; the close goes on (|then|) once the user closed
  // it, at once when none can show.
  virtual void ShowHeldEditsNotice(const std::vector<std::u16string>& /*labels*/,
                                   const std::string& /*failure*/, std::function<void()> then) {
    then();
  }
  // Before the start windows: the typing of new rows a killed program left
  // in the edit journal becomes their items.
  virtual void ReplayEditJournals() {}
  // After the start windows: typing an earlier quit kept in the recovery file
  // is offered back.
  virtual void OfferEditRecovery() {}
  // A notice on the tray icon; nothing while the icon is not shown.
  virtual void ShowTrayBalloon(const std::u16string& /*text*/) {}
  // |url| (an http or https address) in the desktop's browser, off the UI
  // thread; the windows tell the user when none takes it. The base opens it
  // with nobody to tell.
  virtual void OpenWebPage(const std::string& url);
  // The open settings window re-reads its contact page.
  virtual void RefreshSettingContactUs() {}
  // The first windows of the working mode (main window or note windows).
  virtual void ShowStartWindows() {}
  // While a signed-in account's data is made ready: in main-window mode the
  // main window at once, in its loading state (ShowStartWindows fills it);
  // the close takes it away again when no account was opened.
  virtual void ShowStartWindowsWaiting() {}
  virtual void CloseWaitingStartWindows() {}
  // The hidden background window, made once and kept hidden.
  virtual void EnsureBackgroundWindow() {}
  // The reminder pop-up of an item due at |next_remind_at| (an open one of the
  // same item refreshed); false when nothing was shown, as for an item shown
  // for that time already.
  virtual bool ShowReminderPopup(const std::u16string& /*note_type*/,
                                 const ItemIdInfoType& /*item*/, int64_t /*next_remind_at*/) {
    return false;
  }
  // The open setting window re-reads what it shows.
  virtual void RefreshSettingWindow() {}
  // The shown calendar re-reads its days' holidays.
  virtual void RefreshCalendarDays() {}

  // Start-up. The app-start-failed window: |confirm| (download) when its
  // confirm button is used, |contact| for its contact link.
  virtual void ShowAppStartFailedWindow(const std::u16string& /*tips*/,
                                        const std::u16string& /*confirm_text*/,
                                        std::function<void(bool download)> /*confirm*/,
                                        std::function<void()> /*contact*/) {}
  // The offline-use prompt, top-most.
  virtual void ShowOfflineWindow() {}
  virtual void ShowTryAutoLoginWindow() {}
  // The try-auto-login window's routine: up to |attempts| logins of the account.
  virtual void StartTryAutoLogin(const std::u16string& /*username*/,
                                 const std::u16string& /*user_id*/, int /*attempts*/) {}
  virtual void ShowUseGuideWindow() {}

  // The login window and its variants.
  virtual void ShowLoginWindowOnPrimaryMonitor() {}
  virtual void ShowLoginWindowWithHistory(bool /*fill_account*/, bool /*fill_password*/) {}
  virtual void ShowPasswordLoginWindow(const std::u16string& /*account*/, bool /*remember*/,
                                       const std::u16string& /*password*/,
                                       const std::u16string& /*message*/) {}
  virtual void ShowCodeLoginWindow(const std::u16string& /*account*/,
                                   const std::u16string& /*code*/,
                                   const std::u16string& /*message*/) {}
  // The open login window switches to its offline state.
  virtual void SetLoginWindowOffline() {}

  // The tray: the main window or the note windows; the tray menu at a screen
  // point, whose choice comes back through |choose|.
  virtual void ShowMainWindowOrNotes() {}
  virtual void ShowTrayMenu(int /*x*/, int /*y*/, std::function<void(int choice)> /*choose*/) {}
  // A window the tray menu opens, by its window id; |page| names the setting
  // window's page ("opt_account", "opt_contact_us", "login_devices") or is empty.
  virtual void ShowWindowById(const std::u16string& /*window_id*/, const std::u16string& /*page*/) {
  }

  // The login window back on |monitor| with the typed account, prefilled for
  // a password or a code login and showing |message|.
  virtual void ShowPasswordLoginWindowOnMonitor(HMONITOR /*monitor*/,
                                                const std::u16string& /*account*/,
                                                bool /*remember*/,
                                                const std::u16string& /*password*/,
                                                const std::u16string& /*message*/) {}
  virtual void ShowCodeLoginWindowOnMonitor(HMONITOR /*monitor*/, const std::u16string& /*account*/,
                                            const std::u16string& /*code*/,
                                            const std::u16string& /*message*/) {}
  // The login a max-device prompt continues, with kickout, when the user goes on.
  struct MaxDevicePromptInfo {
    std::u16string previous_user_id;
    std::u16string previous_username;
    std::u16string username;
    bool password_way = true;
    std::u16string password;  // password logins
    bool remember_password = false;
    std::u16string code;  // code logins
    int64_t device_count = 0;
  };
  // The max-device prompt, one at most (an open one is given the new login),
  // top-most.
  virtual void ShowMaxDevicePrompt(const MaxDevicePromptInfo& /*info*/) {}
  // The common confirmation window, one at most, top-most, with |tips| and
  // |confirm_text| on its confirm button; |on_confirmed| runs when confirmed.
  virtual void ShowCommonReconfirm(const std::u16string& /*tips*/,
                                   const std::u16string& /*confirm_text*/,
                                   std::function<void()> /*on_confirmed*/) {}

  // The sync tips window of a clear-and-reload: opened, told each finished
  // step, switched to its finished state (false when it is not open) and closed.
  virtual void ShowSyncTipsWindow() {}
  virtual void ShowSyncTipsStep(int /*step_kind*/, bool /*ok*/) {}
  virtual bool FinishSyncTipsWindow() { return false; }
  virtual void CloseSyncTipsWindow() {}

  // Hot keys: the main window or the note windows toggled; the note manager.
  virtual void ToggleMainWindowOrNotes() {}
  virtual void ShowNoteManageWindow() {}
  // One picture: the file shown, the file the note refers to for it (a
  // stored rotation's copy) and the rotation that copy carries.
  struct ImageViewEntry {
    std::u16string shown_path;
    std::u16string note_path;
    int saved_rotation = 0;
  };
  // The note's occurrence |occurrence| (0-based, among its pictures of
  // |old_path|) is to refer to |new_path|.
  using ReplaceImageCallback = std::function<void(const std::u16string& old_path, int occurrence,
                                                  const std::u16string& new_path)>;
  // The image viewer on |monitor| at |start|; its save button shows only with
  // a |save| callback.
  virtual void ShowImageViewWindow(HMONITOR /*monitor*/,
                                   const std::vector<ImageViewEntry>& /*entries*/, size_t /*start*/,
                                   ReplaceImageCallback /*save*/) {}
  // The contacts window brought to the front with |team_id| selected (may be
  // empty); false when the contacts could not be loaded, and no window opens.
  virtual bool ShowContactsManageWindow(HMONITOR /*monitor*/, const std::u16string& /*team_id*/) {
    return false;
  }
  // The hidden background window shown without focus, activated and hidden
  // again, so the program owns the foreground; false when there is none.
  virtual bool ActivateBackgroundWindow() { return false; }
  // An open share-management window reloads the page it shows; nothing when none is open.
  virtual void RefreshNoteShareManageWindow() {}
  // The hidden window that hears the power messages, made once and never
  // shown; every message it handles reaches |on_message| afterwards, posted.
  using PowerMessageCallback =
      std::function<void(uint32_t message, uint32_t wparam, int32_t lparam)>;
  virtual bool CreatePowerNotifyWindow(PowerMessageCallback /*on_message*/) { return false; }
  // A power message delivered to that window; false when there is none.
  virtual bool SendPowerNotifyMessage(uint32_t /*message*/, uint32_t /*wparam*/,
                                      int32_t /*lparam*/) {
    return false;
  }
  // The window of a slow open of an account's file (a search index filled
  // again, an older version's data converted): shown (or told) with the step
  // and how far it has come, and closed.
  virtual void ShowOpenProgress(OpenProgressStep /*step*/, int /*percent*/) {}
  virtual void CloseOpenProgress() {}
};

// Installs |hooks| (not owned; it must outlive its registration). nullptr
// restores the base that does nothing.
void SetDecisionWindowHooks(DecisionWindowHooks* hooks);
DecisionWindowHooks& GetDecisionWindowHooks();

}  // namespace zettrapad
