// Runtime: the process-wide state of the current session (guest or signed-in
// account), reached everywhere through Runtime::GetInstance.
//
// The account fields and paths are published as one immutable RuntimeSession:
// the UI thread builds a changed copy and swaps it in as a whole, so a worker
// that reads the account id, the session id or a path never sees a value half
// written, and two fields it reads from one snapshot always belong together.
// Countdowns, contact texts and the settings belong to the UI thread only; the
// account's database object serialises its callers with its own lock.
//
// Thread: session writes, countdowns and contact texts on the UI thread
// (thread 0); session reads from any thread. Lives until process exit; its
// countdown timer is bound weakly, so a tick queued after destruction is dropped.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "kit/base/callback.h"
#include "src/config/app_config.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

// One published state of the session; never changed after publication.
struct RuntimeSession {
  std::u16string account_name;
  std::u16string nickname;
  // The anonymous id (32 "0") while a guest uses the program; empty before the
  // business layer's first session switch.
  std::u16string account_id;
  std::u16string phone_number;
  std::u16string password_digest;
  std::u16string salt;
  std::u16string session_id;  // sent with every signed API request
  std::u16string avatar;
  int64_t login_at = 0;              // seconds; when the account's login completed
  std::string account_image_folder;  // image folder + account id + "/"
  std::string avatar_folder;         // account image folder + "avatar/"
  std::string database_path;         // data folder + account id + ".db"
  std::string ini_path;              // data folder + account id + ".ini"
  bool guest = true;                 // true while no account is signed in
};

// Texts of the contact window, named after the keys of the contact-us answer.
struct ContactInfo {
  std::u16string qrcode_url;
  std::u16string index_url;
  std::u16string weixin;
  std::u16string phonenumber;
  std::u16string qq;
  std::u16string weixin_app_link;
  // The downloaded QR image of qrcode_url; empty until a download succeeded.
  std::u16string qrcode_path;
};

class Runtime : public virtual nbase::SupportWeakCallback {
 public:
  static Runtime& GetInstance();

  // Public so that tests can own one; the program uses GetInstance.
  Runtime();
  ~Runtime() override;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The session now; keep the pointer to read several fields consistently.
  std::shared_ptr<const RuntimeSession> GetSession() const;
  bool IsGuest() const { return GetSession()->guest; }
  std::u16string GetAccountId() const { return GetSession()->account_id; }
  std::u16string GetSessionId() const { return GetSession()->session_id; }

  // UI thread: publishes a copy of the session changed by |change|.
  void UpdateSession(const std::function<void(RuntimeSession*)>& change);

  // UI thread, first steps of a session switch: creates the account's image and
  // avatar folders when missing (a failure is only logged), then publishes the
  // account id, the account name and the four paths at once. The business layer
  // opens the database at the database path afterwards. An id that is not a
  // valid account id names no folder or file: false with a log line, and the
  // session stays as it was. Settings loaded for another account count as not
  // loaded afterwards (see LoadAppConfig).
  bool SwitchAccount(const std::u16string& account_id, const std::u16string& account_name);

  // UI thread. Starts the 60-second countdown of |key| when it stands at 0; a
  // running countdown is kept and an unknown key changes nothing. The first
  // call starts the one-second timer on thread 0 for the rest of the process.
  void StartCodeCountdown(const std::u16string& key);
  // The timer's task: every countdown above 0 goes down by one.
  void TickCodeCountdowns();
  // Seconds left for |key|; 0 for an unknown key.
  int32_t GetCodeCountdown(const std::u16string& key) const;
  // Ends the countdown of |key| (a code that was not sent), so its button
  // comes back at once.
  void ResetCodeCountdown(const std::u16string& key);
  // Tests whose UI loop is new: the next start posts the timer again.
  void ForgetCodeCountdownTimerForTesting() { countdown_timer_started_ = false; }

  ContactInfo& contact_info() { return contact_info_; }

  // The account's database; built closed, opened by the business layer after a
  // session switch, closed at logout and at exit. Any thread; while it is lent
  // (LendDataDB), any thread but the database thread waits here for its return.
  DataDB& data_db() {
    if (data_db_lent_.load(std::memory_order_acquire)) WaitForDataDB();
    return data_db_;
  }

  // The database thread's use of the account's database for the calling
  // thread: until End (or the loan's destruction, as when its task is dropped)
  // nothing else reaches the database through data_db(), so what the calling
  // thread would have done there after this work sees it done. End hands the
  // connection to the lender's thread, as if it had opened it.
  class DataDBLoan {
   public:
    explicit DataDBLoan(Runtime& runtime);
    ~DataDBLoan() { End(); }
    DataDBLoan(const DataDBLoan&) = delete;
    DataDBLoan& operator=(const DataDBLoan&) = delete;
    void End();

   private:
    Runtime& runtime_;
    const int lender_;  // kernel thread id
    std::atomic<bool> ended_{false};
  };
  std::shared_ptr<DataDBLoan> LendDataDB() { return std::make_shared<DataDBLoan>(*this); }
  // Whether data_db() would wait for a loan now.
  bool IsDataDBLent() const { return data_db_lent_.load(std::memory_order_acquire); }
  // The account's settings. UI thread.
  AppConfig& app_config() { return app_config_; }
  // Loads the settings from the session's INI path; false when they did not load, and
  // then SaveAppConfig writes nothing.
  bool LoadAppConfig();
  // Whether the settings in memory are the session account's.
  bool IsAppConfigLoaded() const { return app_config_loaded_; }
  // Writes the settings to the session's INI path. False, writing nothing, when
  // they were never loaded: defaults must not replace an account's stored file.
  bool SaveAppConfig();

 private:
  mutable std::mutex session_mutex_;  // guards the pointer only, never a text
  std::shared_ptr<const RuntimeSession> session_;
  std::map<std::u16string, int32_t> countdowns_;
  bool countdown_timer_started_ = false;
  ContactInfo contact_info_;
  void WaitForDataDB();
  DataDB data_db_;
  std::atomic<bool> data_db_lent_{false};
  std::mutex loan_mutex_;
  std::condition_variable loan_returned_;
  AppConfig app_config_;
  bool app_config_loaded_ = false;
};

// The account's folder limit: the constants' default until a login answer
// replaces it. Any thread.
int64_t GetFolderLimit();
void SetFolderLimit(int64_t limit);

}  // namespace zettrapad
