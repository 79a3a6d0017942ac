// DecisionManagerForMisc: small stores and watchers of the business core.
//
// - The slimmed-records file ("slimed_records.txt" in the data folder, one
//   account id a line) keeps the once-only compaction of an account's
//   database from running again.
// - The short-term prompt ignore: a prompt silenced for some days, per account
//   database (table prompt_short_term_ignore).
// - The auto-start entry: "$XDG_CONFIG_HOME/autostart/zettrapad.desktop",
//   whose Exec line is the quoted program path; "set" means that exact line.
// - The resume watcher: after the machine wakes, up to three probes of the
//   service (5 s after the resume, then 60 s after each failure); the first
//   that answers reconnects push and starts a full sync with its notices.
// - The hot keys, and the logic of the helpers that open the image viewer,
//   the contacts window and bring the program to the foreground.
//
// Thread: the UI thread. Completions are bound weakly. Lives until exit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "kit/base/callback.h"
#include "src/module/decision/decision_window_hooks.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {
namespace platform {
class PowerResumeWatcher;
}

class DataDB;

class DecisionManagerForMisc : public virtual nbase::SupportWeakCallback {
 public:
  static constexpr int kPowerBroadcastMessage = 536;
  static constexpr int kPowerSuspend = 4;
  static constexpr int kPowerResumeSuspend = 7;
  static constexpr int kPowerResumeAutomatic = 18;
  static constexpr int kResumeProbes = 3;
  static constexpr int64_t kFirstProbeDelayMicros = 5'000'000;
  static constexpr int64_t kProbeRetryDelayMicros = 60'000'000;

  static DecisionManagerForMisc& GetInstance();
  DecisionManagerForMisc();
  ~DecisionManagerForMisc() override;

  bool IsAccountSlimmed(const std::u16string& account_id) const;
  // Compacts the account's backups and file once; the id is recorded only
  // when the compaction succeeded (a missing database records nothing).
  void SlimAccountDatabaseOnce(const std::u16string& account_id);

  // Silences |type| until 23:59:59 of the day |days| − 1 after today.
  static void SetPromptIgnoreDays(const std::u16string& type, DataDB& db, uint32_t days);
  static bool IsPromptIgnored(DataDB& db, const std::u16string& type);
  // On the account's database: the open one when it is the current account's,
  // else a connection of their own, closed afterwards.
  void SetPromptIgnoreDaysForAccount(const std::u16string& account_id, const std::u16string& type,
                                     uint32_t days);
  bool IsPromptIgnoredForAccount(const std::u16string& account_id, const std::u16string& type);

  bool IsAutoRunSet() const;
  // True when the entry was written (on) or removed (off).
  bool SetAutoRun(bool on) const;
  // Tests: the autostart folder and the program path the entry names.
  void SetAutoRunPathsForTesting(std::string autostart_folder, std::string program_path);
  // Tests: the next WatchPowerResume makes the power window and watcher again.
  void ForgetPowerWatchForTesting();
  // Tests: hot key 1 as if never pressed, whatever clock an earlier test ran.
  void ForgetTogglePressesForTesting();

  // Power: slot 2 (automatic resume) is the only one set; the platform's
  // resume signal arrives as OnPowerMessage(536, 18, 0).
  void WatchPowerResume();
  void OnPowerMessage(int message, int64_t wparam, int64_t lparam);
  void OnResumeAutomatic();
  void ProbeConnectionAfterResume(const std::u16string& user_id, int attempts);
  void OnResumeProbeResult(bool ok, const std::u16string& user_id, int remaining);

  // Hot key 1 toggles the main window or the note windows, at most once in
  // 100 ms; hot key 2 opens the note manager. Both only while a session is up.
  // The 100 ms lie between the presses, by their |pressed_millis| on the
  // desktop's clock when both came with one, else between their handling.
  static constexpr int64_t kToggleHotkeyThrottleMillis = 100;
  void OnToggleWindowsHotkey(std::optional<uint32_t> pressed_millis = std::nullopt);
  void OnNoteManageHotkey();
  // Hot keys 1 and 2 from the account's settings ("alt", "shift", "ctrl" in
  // the first part, the key's letter in the second, on when enabled), each
  // releasing its old combination first. A combination another program holds
  // stays refused (state kHotkeyRefused) and is logged.
  void RegisterConfiguredHotkeys();
  // Slots 1 and 2 owned by |window| with their actions, as Alt+A and Alt+Z
  // until the settings are applied.
  void BindHotkeySlots(const void* window);

  // An image of a rich edit, in text order, with the picture it was made from
  // when the image table knows one.
  struct RichEditImage {
    std::u16string path;
    std::u16string source_path;  // empty: the thumbnail table's, else |path|
  };
  using ReplaceImageCallback = DecisionWindowHooks::ReplaceImageCallback;
  // The viewer on the pictures of |images| (emoji left out), starting at the
  // one clicked (|clicked| < 0: none, nothing opens).
  void ShowImageViewAt(HMONITOR monitor, const std::vector<RichEditImage>& images, int clicked,
                       ReplaceImageCallback save);
  // The same over the pictures of |edit|, starting at the one under (x, y) in
  // the edit's coordinates; nothing opens when no picture lies there.
  void ShowImageViewUnderPoint(HMONITOR monitor, ui::RichEdit* edit, int x, int y,
                               ReplaceImageCallback save);
  // Nothing for no paths; a start outside the list is 0. Opens after the
  // current task.
  void ShowImageViewWindow(HMONITOR monitor, const std::vector<std::u16string>& paths, int start,
                           ReplaceImageCallback save);
  // The contacts window with |team_id| selected when that team is here; the
  // tray notice "获取数据失败" instead when the contacts cannot be loaded.
  void ShowContactsManageWindow(HMONITOR monitor, const std::u16string& team_id);
  void ActivateBackgroundWindow();

 private:
  void StartPowerWatch();
  std::string SlimmedRecordsPath() const;
  std::string AutoRunFilePath() const;
  std::string AutoRunExecLine() const;
  // Runs |use| on the account's database; false when it could not be opened.
  bool WithAccountDatabase(const std::u16string& account_id,
                           const std::function<void(DataDB&)>& use);

  std::string autostart_folder_;          // empty: $XDG_CONFIG_HOME/autostart/
  std::string program_path_;              // empty: the running program
  std::function<void()> resume_handler_;  // slot 2; slots 0 and 1 stay empty
  std::unique_ptr<platform::PowerResumeWatcher> power_watcher_;
  bool power_watch_pending_ = false;
  int64_t last_toggle_millis_ = 0;                      // the last accepted press of hot key 1
  std::optional<uint32_t> last_toggle_pressed_millis_;  // its time on the desktop's clock
  bool hotkey_slots_bound_ = false;
};

}  // namespace zettrapad
