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

#include "src/core/id_info.h"
#include "src/module/decision/decision_manager_for_other.h"

namespace zettrapad {

class DecisionWindowHooks {
 public:
  using UpdateInfo = DecisionManagerForOther::UpdateInfo;

  virtual ~DecisionWindowHooks() = default;

  // The abort window with |text| and |detail|; its confirmation ends the
  // program (it posts the quit to the UI loop).
  virtual void ShowAbortWindow(const std::u16string& /*text*/, const std::u16string& /*detail*/) {}
  // The relogin confirmation window, with |text| as its message.
  virtual void ShowReloginWindow(const std::u16string& /*text*/) {}
  virtual void ShowUpdateWindow(const UpdateInfo& /*info*/, bool /*forced*/) {}
  // Every window but the kept ones closes; note windows close as closed by the
  // program (an edit in progress is saved, no confirmation), reminder pop-ups too.
  virtual void CloseWindowsExcept(const std::vector<std::u16string>& /*keep_window_ids*/) {}
  // A notice on the tray icon; nothing while the icon is not shown.
  virtual void ShowTrayBalloon(const std::u16string& /*text*/) {}
  // The open settings window re-reads its contact page.
  virtual void RefreshSettingContactUs() {}
  // The first windows of the working mode (main window or note windows).
  virtual void ShowStartWindows() {}
  // The hidden background window, made once and kept hidden.
  virtual void EnsureBackgroundWindow() {}
  // The reminder pop-up of an item (an open one of the same item refreshed).
  virtual void ShowReminderPopup(const std::u16string& /*note_type*/,
                                 const ItemIdInfoType& /*item*/,
                                 const std::u16string& /*note_title*/,
                                 const std::u16string& /*content*/) {}
  // The open setting window re-reads what it shows.
  virtual void RefreshSettingWindow() {}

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
  virtual void ShowWindowById(const std::u16string& /*window_id*/,
                              const std::u16string& /*page*/) {}
};

// Installs |hooks| (not owned; it must outlive its registration). nullptr
// restores the base that does nothing.
void SetDecisionWindowHooks(DecisionWindowHooks* hooks);
DecisionWindowHooks& GetDecisionWindowHooks();

}  // namespace zettrapad
