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
//
// Thread: the UI thread. Completions are bound weakly. Lives until exit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/base/callback.h"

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

  // Power: slot 2 (automatic resume) is the only one set; the platform's
  // resume signal arrives as OnPowerMessage(536, 18, 0).
  void WatchPowerResume();
  void OnPowerMessage(int message, int64_t wparam, int64_t lparam);
  void OnResumeAutomatic();
  void ProbeConnectionAfterResume(const std::u16string& user_id, int attempts);
  void OnResumeProbeResult(bool ok, const std::u16string& user_id, int remaining);

 private:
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
};

}  // namespace zettrapad
