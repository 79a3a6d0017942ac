/*
 * Holds the session, the code countdowns, the contact texts, the settings and the account database
 * in one object. Session changes go through UpdateSession, which replaces the published snapshot,
 * so readers keep whichever one they fetched. SwitchAccount derives an account's paths, and
 * LoadAppConfig and SaveAppConfig then work on the INI path it published. A DataDBLoan closes
 * data_db() to other threads until End reopens it and wakes those waiting in WaitForDataDB.
 */
#include "src/runtime/runtime.h"

#include <unistd.h>

#include <atomic>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "src/config/account_id.h"
#include "src/core/app_constants.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int32_t kCodeCountdownSeconds = 60;

// A function-local static, so gAppConstants is read at the first call and not during static
// initialisation.
std::atomic<int64_t>& FolderLimit() {
  static std::atomic<int64_t> limit{gAppConstants->default_max_folder_create_count};
  return limit;
}

// The opening goes on without the folder: a picture saved into it fails on its own.
void CreateFolderIfMissing(const std::string& folder, std::u16string_view failure,
                           const std::u16string& account_name) {
  if (nbase::FilePathIsExist(folder, true)) return;
  if (!nbase::CreateDirectoryRecursively(folder)) {
    ZLOG_ERR(failure) << account_name;
  }
}

// The session's file opens before the first window; its search tables are made
// and checked behind it (BringUpSession).
DataDBOptions SessionDatabaseOptions() {
  DataDBOptions options = AccountDatabaseOptions();
  options.search_upkeep_later = true;
  return options;
}

}  // namespace

Runtime& Runtime::GetInstance() {
  static Runtime runtime;
  return runtime;
}

// Publishes an empty session at once, so GetSession has a snapshot to return before the first
// SwitchAccount.
Runtime::Runtime()
    : session_(std::make_shared<const RuntimeSession>()), data_db_(SessionDatabaseOptions()) {
  // The countdown keys are fixed here. The other methods look keys up with find, so an unknown key
  // never adds an entry.
  for (const std::u16string* key :
       {&gAppConstants->countdown_login, &gAppConstants->countdown_password,
        &gAppConstants->countdown_register, &gAppConstants->countdown_remind_phone,
        &gAppConstants->countdown_username1, &gAppConstants->countdown_username2}) {
    countdowns_[*key] = 0;
  }
  contact_info_.index_url = gAppConstants->contact_website;
  contact_info_.weixin = gAppConstants->contact_service_account;
  contact_info_.phonenumber = gAppConstants->contact_service_phone;
  contact_info_.qq = gAppConstants->contact_service_account;
  contact_info_.weixin_app_link = gAppConstants->contact_service_chat_link;
}

Runtime::~Runtime() = default;

// Must run on the lending thread, because gettid records the thread that End gives the connection
// back to. The flag is already up when the constructor returns, before work can be handed to
// another thread.
Runtime::DataDBLoan::DataDBLoan(Runtime& runtime)
    : runtime_(runtime), lender_(static_cast<int>(gettid())) {
  runtime_.data_db_lent_.store(true, std::memory_order_release);
}

// The exchange lets only the first call through, so the destructor does nothing after an explicit
// End.
void Runtime::DataDBLoan::End() {
  if (ended_.exchange(true)) return;
  // The handover comes before the flag drops; otherwise a released waiter could reach the database
  // while it still belongs to the borrowing thread.
  runtime_.data_db_.HandOverTo(lender_);
  {
    // Cleared under the mutex so that a waiter that has just tested the flag, but is not yet
    // asleep, cannot miss the notification.
    std::lock_guard hold(runtime_.loan_mutex_);
    runtime_.data_db_lent_.store(false, std::memory_order_release);
  }
  runtime_.loan_returned_.notify_all();
}

void Runtime::WaitForDataDB() {
  // The database thread does the lent work itself, so waiting here would block the very thread
  // that has to end the loan.
  if (nbase::ThreadManager::QueryThreadId() == kDatabaseThreadNumber) return;
  std::unique_lock hold(loan_mutex_);
  loan_returned_.wait(hold, [this] { return !data_db_lent_.load(std::memory_order_acquire); });
}

std::shared_ptr<const RuntimeSession> Runtime::GetSession() const {
  std::lock_guard lock(session_mutex_);
  return session_;
}

// The copy and the change run outside the lock, so the callback may call GetSession. Two threads
// updating at once could lose one change, which is why writes stay on one thread.
void Runtime::UpdateSession(const std::function<void(RuntimeSession*)>& change) {
  auto next = std::make_shared<RuntimeSession>(*GetSession());
  change(next.get());
  std::lock_guard lock(session_mutex_);
  session_ = std::move(next);
}

bool Runtime::SwitchAccount(const std::u16string& account_id, const std::u16string& account_name) {
  if (!IsValidAccountId(account_id)) {
    ZLOG_ERR(u"切换账号失败：账号ID不是有效的账号ID");
    return false;
  }
  const AppInfo& app = GetAppInfo();
  const std::string id = nbase::WideToUtf8(account_id);
  const std::string image_folder = app.image_folder + id + "/";
  const std::string avatar_folder = image_folder + "avatar/";
  CreateFolderIfMissing(image_folder, u"创建账号的图像目录失败，账号名：{0}", account_name);
  CreateFolderIfMissing(avatar_folder, u"创建账号的头像目录失败，账号名：{0}", account_name);
  // Settings loaded for one account must never be saved into another's file.
  if (GetSession()->ini_path != app.data_folder + id + ".ini") app_config_loaded_ = false;
  // Only these six fields change; the guest flag, session id and the rest carry over from the
  // previous snapshot.
  UpdateSession([&](RuntimeSession* s) {
    s->account_id = account_id;
    s->account_name = account_name;
    s->database_path = app.data_folder + id + ".db";
    s->ini_path = app.data_folder + id + ".ini";
    s->account_image_folder = image_folder;
    s->avatar_folder = avatar_folder;
  });
  return true;
}

void Runtime::StartCodeCountdown(const std::u16string& key) {
  if (!countdown_timer_started_) {
    nbase::PostRepeatedTaskToThread(kUiThreadNumber,
                                    nbase::Bind(&Runtime::TickCodeCountdowns, this),
                                    nbase::TimeDelta::FromSeconds(1), -1);
    countdown_timer_started_ = true;
  }
  auto it = countdowns_.find(key);
  // A key at 0 is set to 60, while one at 45 stays at 45, so repeated starts cannot extend a wait.
  if (it != countdowns_.end() && it->second == 0) it->second = kCodeCountdownSeconds;
}

// One timer serves all keys, so the first tick may come less than a second after a start.
void Runtime::TickCodeCountdowns() {
  for (auto& [key, seconds] : countdowns_) {
    if (seconds > 0) --seconds;
  }
}

int32_t Runtime::GetCodeCountdown(const std::u16string& key) const {
  auto it = countdowns_.find(key);
  return it == countdowns_.end() ? 0 : it->second;
}

void Runtime::ResetCodeCountdown(const std::u16string& key) {
  auto it = countdowns_.find(key);
  if (it != countdowns_.end()) it->second = 0;
}

bool Runtime::LoadAppConfig() {
  // Settings that did not load must never be saved over the account's file.
  app_config_loaded_ = app_config_.Load(nbase::Utf8ToWide(GetSession()->ini_path));
  return app_config_loaded_;
}

bool Runtime::SaveAppConfig() {
  const std::string ini_path = GetSession()->ini_path;
  // The path is empty until SwitchAccount has published one.
  if (!app_config_loaded_ || ini_path.empty()) return false;
  return app_config_.Save(nbase::Utf8ToWide(ini_path));
}

int64_t GetFolderLimit() { return FolderLimit().load(); }
void SetFolderLimit(int64_t limit) { FolderLimit().store(limit); }

}  // namespace zettrapad
