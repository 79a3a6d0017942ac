#include "src/module/decision/decision_manager_for_misc.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "kit/backend/backend.h"
#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "platform/power/power_resume_watcher.h"
#include "src/core/app_constants.h"
#include "src/core/desktop_entry.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_other.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/push/push_manager.h"
#include "src/module/remind/remind_manager.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/bug_reporter.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/emoji_registry.h"
#include "src/tool/media/hotkey_manager.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/time_ranges.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/rich_edit_elements.h"

namespace zettrapad {
namespace {

constexpr char kSlimmedRecordsFile[] = "slimed_records.txt";

std::string RunningProgramPath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace

DecisionManagerForMisc& DecisionManagerForMisc::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForMisc manager;
  return manager;
}

DecisionManagerForMisc::DecisionManagerForMisc() = default;
DecisionManagerForMisc::~DecisionManagerForMisc() = default;

std::string DecisionManagerForMisc::SlimmedRecordsPath() const {
  return GetAppInfo().data_folder + kSlimmedRecordsFile;
}

bool DecisionManagerForMisc::IsAccountSlimmed(const std::u16string& account_id) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::ifstream file(SlimmedRecordsPath());
  if (!file) return false;
  std::set<std::string> ids;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
    ids.insert(line);
  }
  return ids.count(nbase::WideToUtf8(account_id)) != 0;
}

void DecisionManagerForMisc::SlimAccountDatabaseOnce(const std::u16string& account_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsAccountSlimmed(account_id)) return;
  Runtime& runtime = Runtime::GetInstance();
  bool compacted = false;
  if (account_id == runtime.GetAccountId() && runtime.data_db().IsOpen()) {
    compacted = runtime.data_db().CompactBackupRecords();
  } else {
    const std::string path = MakeAccountDatabasePath(account_id);
    if (path.empty() || !std::filesystem::is_regular_file(path)) return;
    DataDB db(AccountDatabaseOptions());
    int32_t code = 0;
    std::u16string message;
    if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) {
      UploadLogWithBugReporter(account_id);
      return;
    }
    compacted = db.CompactBackupRecords();
    db.db().Close();
  }
  if (!compacted) return;  // the next start-up tries again
  std::ofstream(SlimmedRecordsPath(), std::ios::app) << nbase::WideToUtf8(account_id) << '\n';
}

void DecisionManagerForMisc::SetPromptIgnoreDays(const std::u16string& type, DataDB& db,
                                                 uint32_t days) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int64_t ignore_at = GetTodayStartSeconds() + int64_t{days} * 86'400 - 1;
  db.SetPromptIgnoreAt(type, ignore_at);
}

bool DecisionManagerForMisc::IsPromptIgnored(DataDB& db, const std::u16string& type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int64_t ignore_at = 0;
  const bool found = db.GetPromptIgnoreAt(type, &ignore_at);
  return found && GetCurrentSeconds() <= ignore_at;
}

bool DecisionManagerForMisc::WithAccountDatabase(const std::u16string& account_id,
                                                 const std::function<void(DataDB&)>& use) {
  Runtime& runtime = Runtime::GetInstance();
  if (runtime.data_db().IsOpen() && account_id == runtime.GetAccountId()) {
    use(runtime.data_db());
    return true;
  }
  const std::string path = MakeAccountDatabasePath(account_id);
  DataDB db(AccountDatabaseOptions());
  int32_t code = 0;
  std::u16string message;
  if (path.empty() || !db.Open(nbase::Utf8ToWide(path), &code, &message)) return false;
  use(db);
  db.db().Close();
  return true;
}

void DecisionManagerForMisc::SetPromptIgnoreDaysForAccount(const std::u16string& account_id,
                                                           const std::u16string& type,
                                                           uint32_t days) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!WithAccountDatabase(account_id, [&](DataDB& db) { SetPromptIgnoreDays(type, db, days); })) {
    UploadLogWithBugReporter(account_id);
  }
}

bool DecisionManagerForMisc::IsPromptIgnoredForAccount(const std::u16string& account_id,
                                                       const std::u16string& type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool ignored = false;
  WithAccountDatabase(account_id, [&](DataDB& db) { ignored = IsPromptIgnored(db, type); });
  return ignored;
}

void DecisionManagerForMisc::SetAutoRunPathsForTesting(std::string autostart_folder,
                                                       std::string program_path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  autostart_folder_ = std::move(autostart_folder);
  program_path_ = std::move(program_path);
}

std::string DecisionManagerForMisc::AutoRunFilePath() const {
  if (!autostart_folder_.empty()) return autostart_folder_ + kAutostartEntryName;
  return DefaultAutostartEntryPath();
}

std::string DecisionManagerForMisc::AutoRunExecLine() const {
  return DesktopExecLine(program_path_.empty() ? RunningProgramPath() : program_path_);
}

bool DecisionManagerForMisc::IsAutoRunSet() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::string path = AutoRunFilePath();
  std::ifstream file(path);
  if (path.empty() || !file) return false;
  const std::string expected = AutoRunExecLine();
  for (std::string line; std::getline(file, line);) {
    if (line == expected) return true;
  }
  return false;
}

bool DecisionManagerForMisc::SetAutoRun(bool on) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::string path = AutoRunFilePath();
  if (path.empty()) return false;
  if (!on) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return !error;
  }
  return WriteAutostartEntry(path, program_path_.empty() ? RunningProgramPath() : program_path_);
}

void DecisionManagerForMisc::ForgetPowerWatchForTesting() {
  power_watcher_.reset();
  power_watch_pending_ = false;
}

void DecisionManagerForMisc::ForgetTogglePressesForTesting() {
  last_toggle_millis_ = 0;
  last_toggle_pressed_millis_.reset();
}

void DecisionManagerForMisc::WatchPowerResume() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  resume_handler_ = ToWeakCallback([this] { OnResumeAutomatic(); });
  if (power_watcher_ || power_watch_pending_) return;
  // Behind the start windows' first pictures: a hidden window and a bus
  // connection that a first picture does not need.
  power_watch_pending_ = true;
  ui::Backend::AfterFirstFrames(ToWeakCallback([this] {
    if (!std::exchange(power_watch_pending_, false) || power_watcher_) return;
    StartPowerWatch();
  }));
}

void DecisionManagerForMisc::StartPowerWatch() {
  GetDecisionWindowHooks().CreatePowerNotifyWindow(
      ToWeakCallback([this](uint32_t message, uint32_t wparam, int32_t lparam) {
        OnPowerMessage(static_cast<int>(message), wparam, lparam);
      }));
  power_watcher_ = std::make_unique<platform::PowerResumeWatcher>(
      [weak = GetWeakFlag(), this](bool going_to_sleep) {
        nbase::PostTaskToThread(kUiThreadNumber, [weak, this, going_to_sleep] {
          if (weak.expired()) return;
          const int event = going_to_sleep ? kPowerSuspend : kPowerResumeAutomatic;
          if (!GetDecisionWindowHooks().SendPowerNotifyMessage(kPowerBroadcastMessage, event, 0)) {
            OnPowerMessage(kPowerBroadcastMessage, event, 0);
          }
        });
      });
  power_watcher_->Start();
}

void DecisionManagerForMisc::OnPowerMessage(int message, int64_t wparam, int64_t) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (message != kPowerBroadcastMessage) return;
  if (wparam == kPowerResumeAutomatic && resume_handler_) resume_handler_();
}

void DecisionManagerForMisc::OnResumeAutomatic() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // What fell due in the sleep pops up now, and the timer counts again from here.
  RemindManager::GetInstance().OnRemindTimer();
  const auto session = Runtime::GetInstance().GetSession();
  if (session->guest) return;
  nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                 ToWeakCallback([this, user_id = session->account_id] {
                                   ProbeConnectionAfterResume(user_id, kResumeProbes);
                                 }),
                                 nbase::TimeDelta::FromMicroseconds(kFirstProbeDelayMicros));
}

void DecisionManagerForMisc::ProbeConnectionAfterResume(const std::u16string& user_id,
                                                        int attempts) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DecisionManagerForOther::GetInstance().GetContactUs(
      {ToWeakCallback([this, user_id, attempts](bool ok, const std::u16string&) {
        OnResumeProbeResult(ok, user_id, attempts - 1);
      })});
}

void DecisionManagerForMisc::OnResumeProbeResult(bool ok, const std::u16string& user_id,
                                                 int remaining) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const auto session = Runtime::GetInstance().GetSession();
  if (session->guest || session->account_id != user_id) return;
  if (!ok) {
    if (remaining < 1) return;
    nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, user_id, remaining] {
                                     ProbeConnectionAfterResume(user_id, remaining);
                                   }),
                                   nbase::TimeDelta::FromMicroseconds(kProbeRetryDelayMicros));
    return;
  }
  PushManager::GetInstance().Stop();
  PushManager::GetInstance().Start();
  if (!Runtime::GetInstance().IsGuest()) DecisionManager::GetInstance().StartFullSync(true);
}

void DecisionManagerForMisc::OnToggleWindowsHotkey(std::optional<uint32_t> pressed_millis) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!DecisionManager::GetInstance().IsSessionStarted()) return;
  // The monotonic clock: a change of the wall clock cannot swallow presses.
  const int64_t now = nbase::NowMicros() / 1000;
  if (pressed_millis && last_toggle_pressed_millis_) {
    // By the presses' own times: a first press heard late on a busy machine
    // does not swallow a second one the user made well after it. Unsigned,
    // as the desktop's clock wraps.
    const uint32_t apart = *pressed_millis - *last_toggle_pressed_millis_;
    if (apart <= kToggleHotkeyThrottleMillis) return;
  } else if (now - last_toggle_millis_ <= kToggleHotkeyThrottleMillis) {
    return;
  }
  GetDecisionWindowHooks().ToggleMainWindowOrNotes();
  last_toggle_millis_ = now;
  last_toggle_pressed_millis_ = pressed_millis;
}

void DecisionManagerForMisc::OnNoteManageHotkey() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (DecisionManager::GetInstance().IsSessionStarted()) {
    GetDecisionWindowHooks().ShowNoteManageWindow();
  }
}

void DecisionManagerForMisc::BindHotkeySlots(const void* window) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HotkeyManager& manager = HotkeyManager::GetInstance();
  manager.InitHotkeySlot(
      1, kHotkeySlot1DefaultKey, window, ToWeakCallback([this] {
        OnToggleWindowsHotkey(HotkeyManager::GetInstance().handled_press_millis());
      }));
  manager.InitHotkeySlot(2, kHotkeySlot2DefaultKey, window,
                         ToWeakCallback([this] { OnNoteManageHotkey(); }));
  hotkey_slots_bound_ = true;
}

void DecisionManagerForMisc::RegisterConfiguredHotkeys() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  struct Configured {
    const std::u16string& modifiers;
    const std::u16string& letter;
    const std::u16string& enable;
    // An empty key text takes the hot key's own default letter (Z for 1, A
    // for 2), never the other's, whose default combination it would take.
    const std::u16string& default_letter;
  };
  const AppConfig& config = Runtime::GetInstance().app_config();
  const Configured hotkeys[] = {
      {config.hotkey1_part1, config.hotkey1_part2, config.hotkey1_enable,
       gAppConstants->default_hotkey1_part2},
      {config.hotkey2_part1, config.hotkey2_part2, config.hotkey2_enable,
       gAppConstants->default_hotkey2_part2},
  };
  HotkeyManager& manager = HotkeyManager::GetInstance();
  // Before the background window binds them, the manager itself stands for the grabs.
  if (!hotkey_slots_bound_) BindHotkeySlots(this);
  for (int slot = 1; slot <= 2; ++slot) {
    const Configured& hotkey = hotkeys[slot - 1];
    const auto has = [&](std::u16string_view part) {
      return hotkey.modifiers.find(part) != std::u16string::npos;
    };
    // The first byte of the key text's UTF-8 form.
    const std::u16string& letter = hotkey.letter.empty() ? hotkey.default_letter : hotkey.letter;
    const uint32_t key = static_cast<uint8_t>(nbase::WideToUtf8(letter).front());
    manager.SetHotkey(slot, has(u"ctrl"), has(u"shift"), has(u"alt"), key,
                      IsSettingOn(hotkey.enable));
    std::u16string text;
    int state = kHotkeyNotRegistered;
    manager.GetHotkeyText(slot, &text, &state);
    // Start-up named the cause once where the desktop allows none.
    if (state == kHotkeyRefused && manager.desktop_allows_hotkeys()) {
      ZLOG_APP(u"快捷键{0}已被其他程序占用: {1}") << slot << text;
    }
    // Said as well when it is taken: a key pressed before its grab reaches no one.
    if (state == kHotkeyRegistered) ZLOG_APP(u"快捷键{0}已注册: {1}") << slot << text;
  }
}

void DecisionManagerForMisc::ShowImageViewAt(HMONITOR monitor,
                                             const std::vector<RichEditImage>& images, int clicked,
                                             ReplaceImageCallback save) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (clicked < 0 || clicked >= static_cast<int>(images.size())) return;
  const EmojiRegistry& emoji = EmojiRegistry::GetInstance();
  std::vector<std::u16string> paths;
  int emoji_before = 0;  // emoji at or before the clicked position
  for (int i = 0; i < static_cast<int>(images.size()); ++i) {
    const RichEditImage& image = images[i];
    // A note shows thumbnails: the viewer shows, and a stored turn names,
    // the picture itself.
    std::u16string path = image.source_path;
    if (path.empty() && !ThumbnailSourceMap::GetInstance().Find(image.path, &path)) {
      path = image.path;
    }
    if (emoji.IsEmojiFile(path)) {
      if (i <= clicked) ++emoji_before;
      continue;
    }
    paths.push_back(path);
  }
  if (paths.empty()) return;
  ShowImageViewWindow(monitor, paths, std::max(clicked - emoji_before, 0), std::move(save));
}

void DecisionManagerForMisc::ShowImageViewUnderPoint(HMONITOR monitor, ui::RichEdit* edit, int x,
                                                     int y, ReplaceImageCallback save) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<RichEditElement> images;
  const int clicked = FindRichEditImageAtPoint(edit, &images, x, y);
  if (clicked < 0) return;
  std::vector<RichEditImage> shown;
  for (const RichEditElement& image : images) shown.push_back({image.image_file, u""});
  ShowImageViewAt(monitor, shown, clicked, std::move(save));
}

void DecisionManagerForMisc::ShowImageViewWindow(HMONITOR monitor,
                                                 const std::vector<std::u16string>& paths,
                                                 int start, ReplaceImageCallback save) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (paths.empty()) return;
  if (start < 0 || start >= static_cast<int>(paths.size())) start = 0;
  std::vector<DecisionWindowHooks::ImageViewEntry> entries;
  for (const std::u16string& path : paths) entries.push_back({path, path, 0});
  nbase::PostTaskToThread(
      kUiThreadNumber, [weak = GetWeakFlag(), monitor, entries, start, save = std::move(save)] {
        if (!weak.expired()) {
          GetDecisionWindowHooks().ShowImageViewWindow(monitor, entries, start, save);
        }
      });
}

void DecisionManagerForMisc::ShowContactsManageWindow(HMONITOR monitor,
                                                      const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The guest has no contacts to load.
  const bool shown = !Runtime::GetInstance().IsGuest() &&
                     GetDecisionWindowHooks().ShowContactsManageWindow(
                         monitor, !team_id.empty() && TeamExists(team_id) ? team_id : u"");
  if (!shown) DecisionManager::GetInstance().ShowTrayBalloon(u"获取数据失败");
}

void DecisionManagerForMisc::ActivateBackgroundWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!GetDecisionWindowHooks().ActivateBackgroundWindow()) ZLOG_ERR(u"内部错误");
}

}  // namespace zettrapad
