/*
 * Reads and writes the note transparency through a process-wide cache backed by the guest
 * database, and reads the sort window's size from the account database. ReadTransparencySetting
 * fills the cache on a miss, and SetTransparencySetting refreshes it after a successful write,
 * both through CacheTransparencySetting. Team notices check the account's settings before they
 * reach the tray hook.
 */
#include "src/runtime/shared_settings.h"

#include <algorithm>
#include <mutex>

#include "kit/base/thread_manager.h"
#include "kit/db/sqlite_statement.h"
#include "src/config/config_window_hooks.h"
#include "src/core/app_constants.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// The mutex covers all three values, so a reader never pairs the switch of one write with the
// percent of another. The initial texts are placeholders until must_read turns false.
struct TransparencyCache {
  std::mutex mutex;
  bool must_read = true;
  std::u16string switch_text = gAppConstants->default_transparent;
  int32_t percent = gAppConstants->default_transparence;
};

TransparencyCache& Cache() {
  static TransparencyCache cache;
  return cache;
}

}  // namespace

bool ReadTransparencySetting(bool* on, int32_t* percent) {
  TransparencyCache& cache = Cache();
  {
    std::lock_guard lock(cache.mutex);
    if (!cache.must_read) {
      *on = IsSettingOn(cache.switch_text);
      *percent = cache.percent;
      return true;
    }
  }
  // The cache lock is released by now: CacheTransparencySetting takes the same non-recursive mutex
  // and would otherwise deadlock. Two threads that both miss may each read the database.
  AnonymousDataDBGuard guard;
  if (!guard.Acquire()) return false;
  std::u16string switch_text;
  int32_t stored = 0;
  if (!guard.db()->GetTransparence(&switch_text, &stored)) return false;
  CacheTransparencySetting(switch_text, stored);
  *on = IsSettingOn(switch_text);
  *percent = stored;
  return true;
}

void GetTransparencySetting(std::u16string* switch_text, int32_t* percent) {
  bool on = false;
  int32_t read = 0;
  // Going through the bool means the caller gets exactly the on or off constant, whatever text was
  // stored.
  if (ReadTransparencySetting(&on, &read)) {
    *switch_text = on ? gAppConstants->setting_on : gAppConstants->setting_off;
    *percent = read;
  } else {
    *switch_text = gAppConstants->setting_off;
    *percent = gAppConstants->default_transparence;
  }
}

bool SetTransparencySetting(bool on, int32_t percent) {
  // With the 10 to 100 range, 5 is stored as 10 and 150 as 100. The cache receives the clamped
  // value too, so it matches the database.
  const int32_t clamped = std::clamp(percent, gAppConstants->min_transparence, 100);
  const std::u16string& switch_text = on ? gAppConstants->setting_on : gAppConstants->setting_off;
  AnonymousDataDBGuard guard;
  if (!guard.Acquire()) return false;
  // A failed write returns before the cache is touched, so the windows keep showing what is
  // stored.
  if (!guard.db()->SetTransparence(switch_text, clamped)) return false;
  CacheTransparencySetting(switch_text, clamped);
  // Repainting is the windows' work, which belongs to the UI thread.
  nbase::PostTaskToThread(kUiThreadNumber, [] { GetConfigWindowHooks().RefreshMainWindowNotes(); });
  return true;
}

void CacheTransparencySetting(const std::u16string& switch_text, int32_t percent) {
  TransparencyCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  cache.switch_text = switch_text;
  cache.percent = percent;
  cache.must_read = false;
}

void ResetTransparencyCacheForTesting() {
  TransparencyCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  cache.must_read = true;
  cache.switch_text = gAppConstants->default_transparent;
  cache.percent = gAppConstants->default_transparence;
}

bool ReadSortFormSize(Runtime& runtime, int32_t* width, int32_t* height) {
  int64_t stored_width = 0;
  int64_t stored_height = 0;
  DataDB& db = runtime.data_db();
  // Both values go into locals first, so a stored width without a height leaves the caller's
  // outputs alone.
  if (!db.GetMiscInt64(u"sort_form_width", &stored_width) ||
      !db.GetMiscInt64(u"sort_form_height", &stored_height)) {
    return false;
  }
  *width = static_cast<int32_t>(stored_width);
  *height = static_cast<int32_t>(stored_height);
  return true;
}

bool ReadSortFormSize(int32_t* width, int32_t* height) {
  return ReadSortFormSize(Runtime::GetInstance(), width, height);
}

// Reads the settings object, which belongs to the UI thread. Manager, transfer and no-sender
// notices have no switch and show regardless; the default kind of -1 and unknown numbers stay
// hidden.
bool TeamNoticeBalloon::ShouldShow(Runtime& runtime) const {
  const AppConfig& config = runtime.app_config();
  switch (kind) {
    case kNewCrewJoined:
      return IsSettingOn(config.remind_join_new_crew);
    case kRemovedFromTeam:
      return IsSettingOn(config.remind_removed_from_team_note);
    case kTeamDeleted:
      return IsSettingOn(config.remind_deleted_team_note);
    case kMadeManager:
    case kNoSender:
    case kTeamTransferred:
      return true;
    default:
      return false;
  }
}

void TeamNoticeBalloon::Show() const {
  if (ShouldShow(Runtime::GetInstance())) GetConfigWindowHooks().ShowTrayBalloon(text);
}

}  // namespace zettrapad
