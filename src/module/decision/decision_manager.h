// DecisionManager: the business hub of the program, one per process.
//
// Start runs once on the UI thread when the main thread is up: it keeps a
// copy of a guest database of the old format (and stops there, logging
// "匿名数据备份失败", when that fails), loads the machine-wide settings
// ("global.ini" in the data folder), watches the local date (the day-change
// manager with the business layer's listener) and brings up the guest session.
// Quit ends the program in order: it stops the day-change manager and waits
// for its answer (whatever the answer), then logs the session out and, on the
// UI thread, clears the session-started flag and asks the UI loop to quit.
// (The tray icon joins this sequence with the session shell that creates it.)
//
// Thread: UI thread (thread 0). Completions come back bound weakly, so they
// are dropped if the manager is gone. Lives until process exit.
#pragma once

#include <functional>
#include <string>

#include "kit/base/callback.h"

namespace zettrapad {

class DecisionManager : public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManager& GetInstance();

  DecisionManager();
  ~DecisionManager() override;
  DecisionManager(const DecisionManager&) = delete;
  DecisionManager& operator=(const DecisionManager&) = delete;

  void Start();
  void Quit();

  // The title of a new note of the kind: with "auto_name" on the local time
  // ("3/7-09:05"), else the kind's next number ("命名05"); the time when the
  // number cannot be taken.
  static std::u16string MakeNewNoteTitle(const std::u16string& note_kind);

  // Set while a guest or user session is shown; the single-instance
  // "Activate" is acted on only then.
  bool IsSessionStarted() const { return session_started_; }

  // What refreshes the date-dependent views (the windows register it, since
  // they sit above this layer). Called on the UI thread after a day change.
  void SetDateViewsRefresher(std::function<void()> refresher);

 private:
  void WatchDayChange();
  void BringUpSession();
  void OnDayChangeStoppedForQuit();
  void Logout();

  bool session_started_ = false;
  bool day_change_watched_ = false;
  std::function<void()> date_views_refresher_;
};

}  // namespace zettrapad
