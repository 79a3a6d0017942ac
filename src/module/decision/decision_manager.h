// DecisionManager: the business hub of the program, one per process.
//
// Start runs once on the UI thread when the main thread is up: it keeps a
// copy of a guest database of the old format (and stops there, logging
// "匿名数据备份失败", when that fails), loads the machine-wide settings
// ("global.ini" in the data folder), watches the local date (the day-change
// manager with the business layer's listener) and brings up the guest session.
//
// An account's session: OpenAccountData points the Runtime at the account and
// opens its database (a failure ends the program through the abort window);
// BringUpSession starts what runs while any account is open. Every end of a
// session (the user's logout, an expired session, a new login, the quit) goes
// through Logout: push stops, the upload loop pauses and drops its queues,
// the windows close but the kept ones, the database closes, the Runtime is
// logged out, then the caller's continuation runs. The service is told of a
// logout on the Service thread, so the UI never waits for its answer.
//
// Thread: UI thread (thread 0). Completions come back bound weakly, so they
// are dropped if the manager is gone. Lives until process exit.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "kit/db/damage.h"
#include "src/module/decision/decision_manager_for_other.h"
#include "src/module/decision/tray_icon.h"
#include "src/module/remind/remind_manager.h"

namespace zettrapad {

struct AppCleanParam {
  std::vector<std::u16string> keep_window_ids;
  std::function<void()> done;  // may be empty
};

class DecisionManager : public ITrayIconDelegate,
                        public RemindDueHandler,
                        public virtual nbase::SupportWeakCallback {
 public:
  using ResultCallback = std::function<void(bool ok, const std::u16string& message)>;
  static constexpr int64_t kPingPeriodMicros = 3'600'000'000;
  static constexpr int64_t kAutoLoginDelayMicros = 1'000'000;

  static DecisionManager& GetInstance();

  DecisionManager();
  ~DecisionManager() override;
  DecisionManager(const DecisionManager&) = delete;
  DecisionManager& operator=(const DecisionManager&) = delete;

  // The start-up chain, once: the guest's old data kept, global.ini (with the
  // migrated login switches), the ping now and hourly, the companion files,
  // the proxy, a forced update, the holidays, then the account to open: the
  // guest, or the last account after the service checked this device.
  void Start();
  // The guest file's keyed opens of Start, begun on the database thread as
  // soon as the constants and folders are there, before the window kit
  // starts: Start takes what they found. Without it Start begins them itself.
  void BeginGuestOpensAhead();
  // The try-auto-login window's way back: the account offline and the login
  // window (offline state and a watch for the network when it failed).
  void FallBackToLoginWindow(const std::u16string& user_id, const std::u16string& username,
                             bool network_failed);
  // False when the account's data did not open: its abort window is up, and
  // a login window over it would hide it.
  bool OpenAccountOffline(const std::u16string& user_id, const std::u16string& username);
  void OpenGuestWithLoginWindow(const std::u16string& username);
  void CheckClientVersion();
  // The menus' check: a newer version only sets the flag that their red
  // points read, nothing is shown; one request at a time.
  void CheckVersionForWindow();
  void CheckUseGuide();

  // Tests: the companion files start-up requires (the image tools and the
  // tokenizer library unless set).
  void SetCompanionFilesForTesting(std::vector<std::string> paths);
  // Ends the program: the session is logged out (the service told when one
  // was live), then the UI loop is asked to quit.
  void Quit();
  // The same for a quit signal: nobody may be at the screen, so nothing waits
  // for an answer on the way out.
  void QuitOnSignal();
  // The same after a failure the program cannot go on from: the process
  // then ends with |exit_status| (not 0).
  void QuitAfterFailure(int exit_status);
  int exit_status() const { return exit_status_; }

  // The title of a new note of the kind: with "auto_name" on the local time
  // ("3/7-09:05"), else the kind's next number ("命名05"); the time when the
  // number cannot be taken. A team's note (|team_id|) takes the number after
  // the highest its team's notes of the kind carry, whoever made them.
  static std::u16string MakeNewNoteTitle(const std::u16string& note_kind,
                                         const std::u16string& team_id = u"");

  // Set while a guest or user session is up; the single-instance "Activate"
  // is acted on only then.
  bool IsSessionStarted() const { return session_up_; }

  // What refreshes the date-dependent views (the windows register it, since
  // they sit above this layer). Called on the UI thread after a day change.
  void SetDateViewsRefresher(std::function<void()> refresher);

  // The account's paths, database and settings, logged out until a login
  // completes. False after the abort window was shown.
  bool OpenAccountData(const std::u16string& user_id, const std::u16string& account_name);
  // The guest account (made on first run), then its session.
  void OpenGuestAccount();
  void BringUpSession();
  // |tips| and |detail| in the abort window; confirming it ends the program.
  void ShowAbortWindow(const std::u16string& tips, const std::u16string& detail);
  // The same with a way on: |offer_words| follow the detail, and the button
  // |offer| runs |on_offer| in place of the end.
  void ShowAbortWindowWithOffer(const std::u16string& tips, const std::u16string& detail,
                                const std::u16string& offer_words, const std::u16string& offer,
                                std::function<void()> on_offer);
  // Damage met from now on is told again: the file it was told of was set
  // aside, and a new one took its place.
  void ForgetToldDamage() { damage_told_ = false; }
  // When |user_id| is a signed-in account whose file is damaged: the abort
  // window (|title|, |detail|, after the log went to the bug reporter) says
  // the name the file would be kept under and |how| its notes come back, and
  // its button "重新下载便签" runs |go_on| with that name. False, with
  // nothing shown, otherwise.
  bool OfferNewFileForDamagedAccount(const std::u16string& title, const std::u16string& user_id,
                                     const std::u16string& detail, const std::u16string& how,
                                     std::function<void(const std::string& aside)> go_on);
  // The changes a damaged file's set-aside could not carry over, in a notice.
  void TellNotCarried(const std::vector<std::u16string>& unread);
  // The account's file was made anew in a damaged one's place; true once
  // after, for the sign-in whose rebuild of the waiting changes would copy
  // it (and remove the account's older copies, which the window named).
  void MarkMadeAnew(const std::u16string& user_id) { made_anew_.insert(user_id); }
  bool TakeMadeAnew(const std::u16string& user_id) { return made_anew_.erase(user_id) > 0; }
  // The abort window for an old database that could not be set aside, with
  // |problem| as its detail: a full disk says so, else |title|.
  void ShowSetAsideFailure(const std::u16string& title, const std::string& problem);
  // The abort window for a database that did not open (|code| and |message| of
  // the open), after the log went to the bug reporter under |log_id|.
  void ShowDatabaseFailure(const std::u16string& title, const std::u16string& log_id, int32_t code,
                           const std::u16string& message);
  // Damage found in a database file (kit/db/damage.h) is told in the abort
  // window once the session is up, or in the detail of the start's own
  // failure window before; once a process.
  void WatchDatabaseDamage();
  void TellDatabaseDamage();
  // A short notice on the tray icon; nothing while there is none.
  void ShowTrayBalloon(const std::u16string& text);

  // Validates the proxy and proves it with one request; a proxy that fails
  // the test is taken back to the one in force before. Every callback gets
  // (ok, message) on the UI thread.
  void SetProxy(bool on, const std::u16string& address, const std::u16string& port,
                std::vector<ResultCallback> callbacks);

  // The tray icon's slots; the menu's choices (TrayMenuItemOpr numbers).
  void OnTrayLButtonUp() override;
  void OnTrayLButtonDblClk() override;
  void OnTrayRButtonUp() override;
  void OnTrayRButtonDblClk() override;
  void ShowTrayMenu(int x, int y);
  void OnTrayMenuItem(int choice);

  // Due reminders of one kind (the reminder manager's rounds): a pop-up and a
  // notice for each item due at most 60 s ago that the user may see, the next
  // time from the due time (from now past 120 s late) stored for every item
  // read, and the sound once when anything popped up.
  void HandleDueTodoItems(const std::vector<ItemIdInfoType>& items) override;
  void HandleDueRemindItems(const std::vector<ItemIdInfoType>& items) override;
  void HandleDueTimeAxisItems(const std::vector<ItemIdInfoType>& items) override;
  // "remind_times" plays of the account's sound at its "remind_sound_volume",
  // each a job of the reminder-sound thread.
  void PlayRemindSound();

  void ShowUpdateWindow(const DecisionManagerForOther::UpdateInfo& info);
  // The update window, remembered as shown now so a login within a day does
  // not ask the service again.
  void ShowUpdateWindowAfterLogin(const DecisionManagerForOther::UpdateInfo& info);
  bool IsVersionCheckDone() const { return newer_version_found_; }
  bool IsUpdateAvailable() const { return newer_version_found_; }
  bool newer_version_shown() const { return newer_version_shown_; }
  int64_t last_version_check_at() const { return last_version_check_at_; }
  // Tests: as if a quiet check had found a newer version, or not.
  void SetUpdateAvailableForTesting(bool found) { newer_version_found_ = found; }
  // Tests: forget the version check, as at start-up.
  void ResetVersionCheckForTesting() {
    newer_version_shown_ = false;
    last_version_check_at_ = 0;
  }

  void Logout(AppCleanParam param);
  // Nothing for the guest or without an account; else the saved secrets and
  // the last account are forgotten, the session ends and the guest opens.
  void LogoutByUser();
  // Logout, then the relogin prompt with |text| (expired session, push notices).
  void LogoutThenPrompt(const std::u16string& text);
  void ShowReloginWindow(const std::u16string& text);
  // The power-notification and background windows always stay.
  void CloseWindowsExcept(const std::vector<std::u16string>& keep_window_ids);
  // With |then_starter_notes| (the sign-in's), a new account whose personal
  // steps all went well gets the starter notes afterwards.
  void StartFullSync(bool show_progress, bool then_starter_notes = false);
  // The starter notes, for a signed-in account without personal notes.
  void AddStarterNotesIfNew();
  // One pull of the user's data; |callback| (ok, may be empty) on the UI thread
  // when it ended. PullUserData leaves out a pull equal to one already queued;
  // RequestUserDataPull (a push notice) always queues one.
  void PullUserData(std::function<void(bool ok)> callback);
  void RequestUserDataPull(std::function<void(bool ok)> callback);
  // Tells the service the session ended, on the Service thread; |then| runs on
  // the UI thread afterwards (at once when that thread does not run).
  void SendLogoutSession(const std::u16string& username, const std::u16string& session_id,
                         std::function<void()> then,
                         int32_t timeout_seconds = DecisionManagerForOther::kLogoutTimeoutSeconds);
  // The account's notes, items and pending changes are cleared and downloaded
  // again, with the sync tips window showing the steps; the session comes up
  // once the download ended.
  void ClearAndReload();
  // Back to the account start-up chooses (the login flow), as after a logout;
  // the forced sign-out notice runs it when it closes.
  void ReopenStartupAccount();

 private:
  void WatchDayChange();
  // Start-up steps, in their order.
  void ReadStartupSettings();
  void CheckCompanionFiles();
  void OnCompanionFilesChecked(bool all_present);
  void ApplyStartupProxy();
  void CheckForcedUpdate();
  void OnForcedUpdateVersion(bool ok, const DecisionManagerForOther::UpdateInfo& info);
  void PrepareHolidays();
  using GuestStart = std::function<void(bool had_guest_data)>;
  using AccountVerified = std::function<void(const std::u16string& user_id,
                                             const std::u16string& username, bool auto_login)>;
  using AccountRejected =
      std::function<void(const std::u16string& username, const std::u16string& user_id)>;
  void SelectStartupAccount(GuestStart on_guest, AccountVerified on_verified,
                            AccountRejected on_rejected);
  // With the guest and rejected completions of start-up.
  void SelectStartupAccountThen(void (DecisionManager::*on_verified)(const std::u16string&,
                                                                     const std::u16string&, bool));
  void VerifyStartupAccount(const std::u16string& user_id, const AccountVerified& on_verified,
                            const AccountRejected& on_rejected);
  void OnVerifyDevice(bool ok, const DecisionManagerForOther::VerifyDeviceData& data,
                      const AccountVerified& on_verified, const AccountRejected& on_rejected);
  void AcceptStartupAccount(const std::u16string& user_id, const std::u16string& username,
                            const AccountVerified& on_verified);
  void RejectStartupAccount(const std::u16string& username, const std::u16string& user_id,
                            const AccountRejected& on_rejected);
  void OnGuestStart(bool had_guest_data);
  void OnStartupAccountVerified(const std::u16string& user_id, const std::u16string& username,
                                bool auto_login);
  void OnStartupAccountRejected(const std::u16string& username, const std::u16string& user_id);
  void OnAccountVerifiedAfterLogout(const std::u16string& user_id, const std::u16string& username,
                                    bool auto_login);
  bool CreateGuestAccount();
  void CheckUseGuideOnce();
  void OnClientVersion(bool ok, const DecisionManagerForOther::UpdateInfo& info);
  void ReconcileAutoRun();
  // The hidden window, the reminders and the tray icon, behind the start windows' first pictures.
  void StartBehindFirstFrames();
  void AddTrayIcon();
  void OnProxyTested(bool ok, const std::u16string& message, const std::string& previous_proxy,
                     const std::vector<ResultCallback>& callbacks);
  void QueueUserDataPull(std::function<void(bool ok)> callback, bool de_duplicate);
  void FinishLogout(const AppCleanParam& param);
  void CloseSessionDataAfter(int turns, const AppCleanParam& param);
  void CloseSessionData(const AppCleanParam& param);
  void ReloadAfterClear();
  void OnReloadSynced();
  // The offer of OpenAccountData taken: the damaged file set aside as
  // |aside|, the account opened on a new file with the changes carried over,
  // and the login window, whose sign-in fills it from the service.
  void OpenNewFileForDamagedAccount(const std::u16string& user_id,
                                    const std::u16string& account_name, const std::string& aside);
  void AfterUserLogout(const std::u16string& username, const std::u16string& session_id);
  void OnDayChangeStoppedForQuit();
  void FinishQuit(bool was_live, const std::u16string& username, const std::u16string& session_id);

  bool session_up_ = false;
  bool damage_told_ = false;
  std::set<std::u16string> made_anew_;
  // The damage seen (into |seen|) and not told yet, in words; marks it told.
  std::u16string TakeDamageToTell(std::vector<ndb::DamageReport>* seen);
  bool guide_checked_ = false;
  bool first_run_ = false;  // no guest database when Start began
  struct GuestOpens;
  std::shared_ptr<GuestOpens> opens_ahead_;  // BeginGuestOpensAhead's, until Start
  bool first_ping_pending_ = false;          // sent behind the start windows
  bool quitting_ = false;                    // the start-up chain goes no further
  bool quit_by_signal_ = false;
  // The whole quit's bound, the one its log names: the request in flight's
  // time-out from the quit on, the sign-out notice within what it left.
  std::chrono::steady_clock::time_point quit_deadline_;
  int exit_status_ = 0;                       // the process's, once the loop ends
  std::vector<std::string> companion_files_;  // empty: the program's own
  bool newer_version_found_ = false;
  bool newer_version_shown_ = false;
  bool quiet_version_check_running_ = false;
  int64_t last_version_check_at_ = 0;  // seconds
  bool day_change_watched_ = false;
  std::function<void()> date_views_refresher_;
};

}  // namespace zettrapad
