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

#include <string>
#include <vector>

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
};

// Installs |hooks| (not owned; it must outlive its registration). nullptr
// restores the base that does nothing.
void SetDecisionWindowHooks(DecisionWindowHooks* hooks);
DecisionWindowHooks& GetDecisionWindowHooks();

}  // namespace zettrapad
