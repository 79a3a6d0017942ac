// The session half of the DecisionManager: opening an account, the session
// shell, and every end of a session.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/db/damage.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/default_notes.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/decision/decision_manager_for_other.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/push/push_manager.h"
#include "src/module/remind/remind_manager.h"
#include "src/module/sync/sync_manager.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/bug_reporter.h"
#include "src/runtime/damaged_account_file.h"
#include "src/runtime/edit_recovery_file.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/local_time.h"
#include "src/utils/rich/rich_content_writer.h"
#include "src/utils/rich/unnamed_pictures.h"

namespace zettrapad {
namespace {

constexpr char16_t kPowerNotifyWindowId[] = u"zettrapad_power_notify_window_id";
constexpr char16_t kBackgroundWindowId[] = u"zettrapad_background_window_id";
constexpr char16_t kSyncTipsWindowId[] = u"zettrapad_sync_tips_window_id";
constexpr int64_t kSyncTipsCloseDelayMicros = 3'000'000;
// Turns of the UI loop between the windows' closes and the file's: a close,
// the window's destruction and what those post.
constexpr int kSessionCloseTurns = 4;
// The abort's words for a disk without room, whichever step found it.
constexpr char16_t kDiskFullTips[] = u"磁盘已满，无法写入数据";
constexpr char16_t kDamagedFileTips[] = u"数据文件已损坏";
constexpr char16_t kUnreadLogTips[] = u"部分修改无法读取";
// A picture nothing names goes once it is this old: a store of this run's,
// or one an editor still shows unsaved, is younger.
constexpr auto kUnnamedPictureAge = std::chrono::hours(24);
// The work of one start: the pictures weighed, the bytes read for names
// (past them nothing goes).
constexpr size_t kMaxSweptPictures = 200'000;
constexpr uint64_t kMaxNamingBytes = 4ULL << 30;

// The session file's search tables, made and checked once its windows are up:
// on the database thread, so that they paint meanwhile.
void RunSearchUpkeepBehindWindows() {
  const auto upkeep = [] {
    if (Runtime::GetInstance().data_db().RunSearchUpkeep()) return;
    ZLOG_ERR(u"搜索表维护失败，搜索时再试");
  };
  if (!nbase::PostTaskToThread(kDatabaseThreadNumber, upkeep)) upkeep();
}

// Begun once the start windows have drawn: the check reads the whole file,
// on a core their first pictures would otherwise share with it. A search
// meanwhile reads the index as it is, as it does while the check runs.
void RunSearchUpkeepAfterFirstFrames() {
  ui::Backend::AfterFirstFrames(&RunSearchUpkeepBehindWindows);
}

// What the recovery files beside the account's database name. False, with
// why, when one is there and cannot be read: its typing may name a picture.
bool ReadEditRecoveryTexts(const std::string& database_path,
                           const std::function<void(std::string_view)>& read,
                           std::u16string* failure) {
  std::vector<RecoveredEdit> edits;
  std::string unread;
  if (ReadEditRecovery(database_path, &edits, &unread) == EditRecoveryRead::kUnreadable) {
    *failure = nbase::Utf8ToWide(unread);
    return false;
  }
  for (const RecoveredEdit& edit : edits) read(nbase::WideToUtf8(edit.json));
  std::error_code ec;
  const std::string aside = SetAsideEditRecoveryPath(database_path);
  if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) {
    *failure = nbase::Utf8ToWide(aside) + u": 无法读取";
    return false;
  }
  return true;
}

// Then the pictures nothing names, a day old: the names are read (every value
// of the account's file and its recovery file) on the misc thread, so that
// neither the database's nor the picture thread's work waits for the read,
// and the files go on the picture thread, where a store of the same picture
// writes it anew (and so keeps it).
void RemoveUnnamedPictures(const std::u16string& folder, const std::string& database_path,
                           std::filesystem::file_time_type before) {
  auto sweep =
      std::make_shared<UnnamedPictureSweep>(folder, before - kUnnamedPictureAge, kMaxSweptPictures);
  if (sweep->empty()) return;
  nbase::PostTaskToThread(kGlobalMiscThreadNumber, [sweep, database_path] {
    std::u16string failure;
    const auto read = [&sweep](std::string_view text) { sweep->Read(text); };
    bool whole = false;
    try {
      whole = Runtime::GetInstance().data_db().ReadEveryStoredValue(database_path, kMaxNamingBytes,
                                                                    read, &failure) &&
              ReadEditRecoveryTexts(database_path, read, &failure);
    } catch (const std::exception& e) {
      failure = nbase::Utf8ToWide(e.what());
    }
    if (!whole) {
      ZLOG_WAR(u"未移除无笔记引用的图片，名称未能读全: {0}") << failure;
      return;
    }
    nbase::PostTaskToThread(kThumbnailWorkerThreadNumber, [sweep] {
      try {
        sweep->RemoveUnnamed();
      } catch (const std::exception& e) {
        ZLOG_WAR(u"移除无笔记引用的图片中断: {0}") << nbase::Utf8ToWide(e.what());
      }
    });
  });
}

// What stores a kill ended left in the account's image folder goes once the
// start windows have drawn, on the picture thread, where this run's stores
// are made: whatever was written before the session came up is a store of
// an earlier run's.
void RemoveHalfDoneStoresAfterFirstFrames() {
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  const std::u16string folder = nbase::Utf8ToWide(session->account_image_folder);
  const std::string database_path = session->database_path;
  if (folder.empty() || database_path.empty()) return;
  const std::filesystem::file_time_type before = std::filesystem::file_time_type::clock::now();
  ui::Backend::AfterFirstFrames([folder, database_path, before] {
    nbase::PostTaskToThread(kThumbnailWorkerThreadNumber, [folder, database_path, before] {
      RemoveHalfDoneStores(folder, before);
      try {
        RemoveUnnamedPictures(folder, database_path, before);
      } catch (const std::exception& e) {
        ZLOG_WAR(u"未移除无笔记引用的图片: {0}") << nbase::Utf8ToWide(e.what());
      }
    });
  });
}

}  // namespace

bool DecisionManager::OpenAccountData(const std::u16string& user_id,
                                      const std::u16string& account_name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Runtime& runtime = Runtime::GetInstance();
  DataDB& db = runtime.data_db();
  // The guest file the start-up opened ahead is the guest's database as it is.
  const bool keep =
      TakeGuestDatabaseOpenedAhead(runtime) && user_id == gAppConstants->anonymous_account_id;
  if (db.IsOpen() && !keep) db.Close();
  // Alone on the file: its open may rewrite it (under the raw key).
  AnonymousDataDBGuard::CloseKeptDatabase();
  std::error_code ignored;  // a folder that cannot be made fails the open below
  std::filesystem::create_directories(GetAppInfo().data_folder, ignored);
  int32_t code = 0;
  std::u16string message = u"文件路径为空";
  const bool opened =
      runtime.SwitchAccount(user_id, account_name) &&
      !runtime.GetSession()->database_path.empty() &&
      (keep || db.Open(nbase::Utf8ToWide(runtime.GetSession()->database_path), &code, &message));
  if (!opened) {
    if (keep) db.Close();
    const auto go_on = [this, weak = GetWeakFlag(), user_id,
                        account_name](const std::string& aside) {
      if (!weak.expired()) OpenNewFileForDamagedAccount(user_id, account_name, aside);
    };
    if (OfferNewFileForDamagedAccount(u"数据加载失败", user_id, message,
                                      u"，登录后从服务器重新下载此账号的便签", go_on)) {
      return false;
    }
    ShowDatabaseFailure(u"数据加载失败", user_id, code, message);
    return false;
  }
  // Settings already in memory for this account may hold changes not yet saved.
  if (!runtime.IsAppConfigLoaded()) runtime.LoadAppConfig();
  UserKeyRecord key;
  const bool has_key = user_id != gAppConstants->anonymous_account_id && GetUserKey(user_id, &key);
  runtime.UpdateSession([&](RuntimeSession* s) {
    s->guest = true;
    s->session_id.clear();
    s->nickname = has_key ? key.nickname : u"";
    s->avatar = has_key ? key.avatar : u"";
    s->phone_number = has_key ? key.sms_phonenumber : u"";
    s->password_digest = has_key ? key.password : u"";
    s->salt = has_key ? key.salt : u"";
  });
  return true;
}

bool DecisionManager::CreateGuestAccount() {
  return OpenAccountData(gAppConstants->anonymous_account_id, std::u16string());
}

void DecisionManager::OpenGuestAccount() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool opened =
      std::filesystem::exists(MakeAccountDatabasePath(gAppConstants->anonymous_account_id))
          ? OpenAccountData(gAppConstants->anonymous_account_id, std::u16string())
          : CreateGuestAccount();
  if (!opened) return;
  BringUpSession();
  CheckUseGuideOnce();
  CheckClientVersion();
}

void DecisionManager::BringUpSession() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Runtime& runtime = Runtime::GetInstance();
  // A signed-in account gets them once its notes are known (AddStarterNotesIfNew).
  if (runtime.IsGuest() && !AnyNoteExists(false)) CreateDefaultNotes();
  ReconcileAutoRun();
  GetDecisionWindowHooks().RefreshSettingWindow();
  // Push is for a signed-in account only; Logout stops it.
  if (!runtime.IsGuest()) PushManager::GetInstance().Start();
  session_up_ = true;
  // Room for a recovery file, taken while the disk has it: a quit on a disk
  // that has filled since writes its file there.
  if (!ReserveEditRecoveryRoom(runtime.GetSession()->database_path)) {
    ZLOG_WAR(u"无法为恢复文件预留空间");
  }
  RemoveHalfDoneStoresAfterFirstFrames();
  nbase::PostTaskToThread(kUiThreadNumber, [this, weak = GetWeakFlag()] {
    if (weak.expired()) return RunSearchUpkeepBehindWindows();
    GetDecisionWindowHooks().ReplayEditJournals();
    GetDecisionWindowHooks().ShowStartWindows();
    GetDecisionWindowHooks().OfferEditRecovery();
    TellDatabaseDamage();
    RunSearchUpkeepAfterFirstFrames();
    // The requests no start window waits for; the first opens the library.
    DecisionManagerForOther::GetInstance().GetContactUs({});
    if (std::exchange(first_ping_pending_, false)) DecisionManagerForOther::GetInstance().Ping();
  });
  // After the windows' first pictures, which wait for none of it: a task
  // posted now would run before their drawing (the windows' paints are
  // posted as they show). The hidden window's hot keys and screen watch take
  // a round trip to the X server each, the reminders' first check reads
  // every pop-up item and starts three threads (1.2 ms of a 50 ms start
  // together), and making the icon costs 15-25 ms.
  nbase::PostTaskToThread(
      kUiThreadNumber, ToWeakCallback([this] {
        ui::Backend::AfterFirstFrames(ToWeakCallback([this] { StartBehindFirstFrames(); }));
      }));
}

void DecisionManager::StartBehindFirstFrames() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  AddTrayIcon();  // first, as when it went alone
  // A session ended meanwhile stopped its reminders; the next one, if up by
  // now, gets the start its own task gives it again.
  if (!quitting_ && session_up_) {
    GetDecisionWindowHooks().EnsureBackgroundWindow();
    RemindManager& reminders = RemindManager::GetInstance();
    if (!reminders.is_running()) reminders.Start();
  }
}

void DecisionManager::AddTrayIcon() {
  TrayIcon& tray = TrayIcon::GetInstance();
  if (tray.is_added()) return;
  tray.SetDelegate(this);
  tray.SetTrayIcon(u"ZettraPad", u"");
}

// The entry and the setting agree; the entry wins when it is there.
void DecisionManager::ReconcileAutoRun() {
  DecisionManagerForMisc& misc = DecisionManagerForMisc::GetInstance();
  GlobalConfig& config = GlobalConfig::GetInstance();
  const bool set = misc.IsAutoRunSet();
  if (set && !IsSettingOn(config.auto_run)) {
    config.SetAutoRunSwitch(true);
  } else if (!set && IsSettingOn(config.auto_run)) {
    misc.SetAutoRun(true);
  }
}

void DecisionManager::ShowAbortWindow(const std::u16string& tips, const std::u16string& detail) {
  ShowAbortWindowWithOffer(tips, detail, {}, {}, {});
}

void DecisionManager::ShowAbortWindowWithOffer(const std::u16string& tips,
                                               const std::u16string& detail,
                                               const std::u16string& offer_words,
                                               const std::u16string& offer,
                                               std::function<void()> on_offer) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string whole = detail;
  // A damaged file behind the failure is its cause: the detail names it, in
  // place of the bare reason the open gave for it.
  std::vector<ndb::DamageReport> seen;
  if (const std::u16string damage = TakeDamageToTell(&seen); !damage.empty()) {
    const bool about_it = detail.empty() || detail == tips ||
                          std::any_of(seen.begin(), seen.end(), [&](const ndb::DamageReport& r) {
                            return detail.rfind(nbase::Utf8ToWide(r.path) + u": ", 0) == 0;
                          });
    whole = about_it ? damage : detail + u"\n" + damage;
  }
  if (!on_offer) {
    return GetDecisionWindowHooks().ShowAbortWindow(tips + u"，请联系我们为您进行处理", whole);
  }
  GetDecisionWindowHooks().ShowAbortWindowWithOffer(
      tips + u"，请联系我们为您进行处理", whole + u"\n" + offer_words, offer, std::move(on_offer));
}

bool DecisionManager::OfferNewFileForDamagedAccount(
    const std::u16string& title, const std::u16string& user_id, const std::u16string& detail,
    const std::u16string& how, std::function<void(const std::string& aside)> go_on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (user_id == gAppConstants->anonymous_account_id || !IsAccountFileDamaged(user_id)) {
    return false;
  }
  const std::string aside = MakeDamagedFilePath(user_id, GetCurrentSeconds());
  if (aside.empty()) return false;
  UploadLogWithBugReporter(user_id);
  ShowAbortWindowWithOffer(title, detail,
                           u"可将损坏的文件整个另存为 " + nbase::Utf8ToWide(aside) + how +
                               u"；尚未上传的修改，能读出的会带回并上传。",
                           u"重新下载便签", [go_on = std::move(go_on), aside] { go_on(aside); });
  return true;
}

void DecisionManager::TellNotCarried(const std::vector<std::u16string>& unread) {
  if (unread.empty()) return;
  std::u16string told = u"以下尚未上传的修改未能从损坏的文件中带回：";
  for (const std::u16string& line : unread) told += u"\n" + line;
  GetDecisionWindowHooks().ShowCommonReconfirm(told, u"确定", {});
}

void DecisionManager::OpenNewFileForDamagedAccount(const std::u16string& user_id,
                                                   const std::u16string& account_name,
                                                   const std::string& aside) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::string problem;
  if (!SetAsideDamagedAccountFile(user_id, aside, &problem)) {
    return ShowAbortWindow(u"数据加载失败", ProblemOr(problem, u"损坏的文件未能另存"));
  }
  ForgetToldDamage();
  if (!OpenAccountData(user_id, account_name)) return;
  MarkMadeAnew(user_id);
  const CarriedChanges carried =
      CarryUnsentChanges(aside, user_id, Runtime::GetInstance().data_db());
  BringUpSession();
  CheckUseGuideOnce();
  TellNotCarried(carried.unread);
  GetDecisionWindowHooks().ShowLoginWindowOnPrimaryMonitor();
}

std::u16string DecisionManager::TakeDamageToTell(std::vector<ndb::DamageReport>* seen) {
  if (damage_told_) return {};
  *seen = ndb::DamageSeen();
  std::u16string told;
  for (const ndb::DamageReport& report : *seen) {
    told += (told.empty() ? u"" : u"\n") + DescribeDamage(report);
  }
  damage_told_ = !told.empty();
  return told;
}

void DecisionManager::WatchDatabaseDamage() {
  ndb::SetDamageListener([](const ndb::DamageReport&) {
    nbase::PostTaskToThread(kUiThreadNumber,
                            [] { DecisionManager::GetInstance().TellDatabaseDamage(); });
  });
}

void DecisionManager::TellDatabaseDamage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Before the session, the start's own failure window tells it.
  const std::vector<ndb::DamageReport> seen = ndb::DamageSeen();
  if (!session_up_ || damage_told_ || seen.empty()) return;
  ShowAbortWindow(seen.front().unread_log ? kUnreadLogTips : kDamagedFileTips, std::u16string());
}

void DecisionManager::ShowSetAsideFailure(const std::u16string& title, const std::string& problem) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowAbortWindow(IsNoRoomProblem(problem) ? kDiskFullTips : title, ProblemOr(problem, title));
}

void DecisionManager::ShowDatabaseFailure(const std::u16string& title, const std::u16string& log_id,
                                          int32_t code, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UploadLogWithBugReporter(log_id);
  // The open names the file and the system's reason for these two.
  if ((code & 0xff) == SQLITE_READONLY) {
    return ShowAbortWindow(u"写入权限限制，无法写入数据", message);
  }
  if ((code & 0xff) == SQLITE_FULL) return ShowAbortWindow(kDiskFullTips, message);
  ShowAbortWindow(title, message);
}

void DecisionManager::ShowTrayBalloon(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TrayIcon& tray = TrayIcon::GetInstance();
  if (!tray.is_added()) return;
  tray.SetTrayIcon(tray.tip(), text);
  GetDecisionWindowHooks().ShowTrayBalloon(text);
}

void DecisionManager::ShowUpdateWindow(const DecisionManagerForOther::UpdateInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetDecisionWindowHooks().ShowUpdateWindow(info, IsSettingOn(info.force));
}

void DecisionManager::ShowUpdateWindowAfterLogin(const DecisionManagerForOther::UpdateInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowUpdateWindow(info);
  newer_version_shown_ = true;
  last_version_check_at_ = GetCurrentSeconds();
  newer_version_found_ = true;
}

void DecisionManager::Logout(AppCleanParam param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PushManager::GetInstance().Stop();
  // A response in flight is handled before the loop counts as paused, so
  // nothing writes to the database after it closes; an idle loop pauses at once.
  SyncManager& sync = SyncManager::GetInstance();
  sync.PauseUploadLoop([this, weak = GetWeakFlag(), param = std::move(param)] {
    if (weak.expired()) return;
    SyncManager::GetInstance().ResetQueues();
    FinishLogout(param);
  });
  // The request's own time-out bounds the wait (the transfer's whole time).
  if (quitting_ && sync.loop_state() == SyncManager::LoopState::kPauseRequested) {
    ZLOG_APP(u"退出：等待进行中的同步请求返回，最多{0}秒")
        << gAppConstants->request_timeout_seconds;
  }
}

void DecisionManager::ClearAndReload() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PushManager::GetInstance().Stop();
  SyncManager::GetInstance().PauseUploadLoop([this, weak = GetWeakFlag()] {
    if (weak.expired()) return;
    SyncManager::GetInstance().ResetQueues();
    ReloadAfterClear();
  });
}

void DecisionManager::ReloadAfterClear() {
  RemindManager::GetInstance().Stop();
  CloseWindowsExcept({kSyncTipsWindowId});
  if (!Runtime::GetInstance().data_db().ClearAllNoteData()) {
    // Nothing was cleared (one transaction); the download below still runs.
    ZLOG_ERR(u"清空本地数据失败");
  }
  session_up_ = false;
  SyncManager& sync = SyncManager::GetInstance();
  sync.StartUploadLoop();
  DecisionWindowHooks& windows = GetDecisionWindowHooks();
  windows.ShowSyncTipsWindow();
  SyncManager::SyncTaskOptions options;
  options.step_callbacks.push_back([](bool ok, const SyncManager::eSyncStepName& kind) {
    GetDecisionWindowHooks().ShowSyncTipsStep(kind, ok);
  });
  options.done_callbacks.push_back([this, weak = GetWeakFlag()] {
    if (!weak.expired()) OnReloadSynced();
  });
  sync.StartFullSync(std::move(options));
}

void DecisionManager::OnReloadSynced() {
  BringUpSession();
  // After the normal windows have opened, so the completion shows above them.
  nbase::PostTaskToThread(kUiThreadNumber, [weak = GetWeakFlag()] {
    if (weak.expired() || !GetDecisionWindowHooks().FinishSyncTipsWindow()) return;
    nbase::PostDelayedTaskToThread(
        kUiThreadNumber, [] { GetDecisionWindowHooks().CloseSyncTipsWindow(); },
        nbase::TimeDelta::FromMicroseconds(kSyncTipsCloseDelayMicros));
  });
}

void DecisionManager::FinishLogout(const AppCleanParam& param) {
  RemindManager::GetInstance().Stop();
  CloseWindowsExcept(param.keep_window_ids);
  session_up_ = false;
  CloseSessionDataAfter(kSessionCloseTurns, param);
}

// Behind the windows' closes, their destruction and the saves their loss of
// focus posted: each turn of the loop runs the tasks the turn before posted,
// so all of it reaches the file before it closes.
void DecisionManager::CloseSessionDataAfter(int turns, const AppCleanParam& param) {
  if (turns > 0 && nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, turns, param] {
                                             CloseSessionDataAfter(turns - 1, param);
                                           }))) {
    return;
  }
  Runtime& runtime = Runtime::GetInstance();
  DecisionWindowHooks& windows = GetDecisionWindowHooks();
  // What was typed while writes failed gets a last try, then goes into the
  // recovery file, and the user hears of it before the program goes.
  if (!runtime.data_db().IsOpen() || windows.WriteHeldEdits()) return CloseSessionData(param);
  std::vector<std::u16string> labels;
  std::string failure;
  const bool kept = windows.KeepHeldEditsForRecovery(&labels, &failure);
  if (kept) {
    ZLOG_ERR(u"便签编辑日志在退出时仍无法写入，已存入恢复文件{0}")
        << nbase::Utf8ToWide(EditRecoveryPath(runtime.GetSession()->database_path));
  } else {
    ZLOG_ERR(u"便签编辑日志在退出时仍无法写入，恢复文件也无法写入：{0}")
        << nbase::Utf8ToWide(failure);
  }
  if (quit_by_signal_) return CloseSessionData(param);
  windows.ShowHeldEditsNotice(labels, kept ? std::string() : failure,
                              ToWeakCallback([this, param] { CloseSessionData(param); }));
}

void DecisionManager::CloseSessionData(const AppCleanParam& param) {
  Runtime& runtime = Runtime::GetInstance();
  // The room kept for a recovery file was not needed (a written file took it).
  ReleaseEditRecoveryRoom(runtime.GetSession()->database_path);
  // The account's settings changed in memory are kept before it is left.
  runtime.SaveAppConfig();
  if (runtime.data_db().IsOpen()) runtime.data_db().Close();
  runtime.UpdateSession([](RuntimeSession* s) {
    s->guest = true;
    s->account_id.clear();
    s->account_name.clear();
    s->session_id.clear();
  });
  if (param.done) nbase::PostTaskToThread(kUiThreadNumber, param.done);
}

void DecisionManager::CloseWindowsExcept(const std::vector<std::u16string>& keep_window_ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> keep = {kPowerNotifyWindowId, kBackgroundWindowId};
  keep.insert(keep.end(), keep_window_ids.begin(), keep_window_ids.end());
  GetDecisionWindowHooks().CloseWindowsExcept(keep);
  LockAllPrivateNotes();
}

void DecisionManager::LogoutByUser() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  if (session->account_id.empty() || session->account_id == gAppConstants->anonymous_account_id) {
    return;
  }
  ClearSavedLoginSecrets(session->account_id);
  UserData::ClearLastLoginedUserId();
  Logout(
      {{}, [this, weak = GetWeakFlag(), name = session->account_name, sid = session->session_id] {
         if (!weak.expired()) AfterUserLogout(name, sid);
       }});
}

void DecisionManager::AfterUserLogout(const std::u16string& username,
                                      const std::u16string& session_id) {
  SendLogoutSession(username, session_id, nullptr);
  nbase::PostTaskToThread(kUiThreadNumber, [this, weak = GetWeakFlag()] {
    if (!weak.expired()) ReopenStartupAccount();
  });
}

void DecisionManager::LogoutThenPrompt(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Logout({{}, [this, weak = GetWeakFlag(), text] {
            if (!weak.expired()) ShowReloginWindow(text);
          }});
}

void DecisionManager::ShowReloginWindow(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetDecisionWindowHooks().ShowReloginWindow(text);
}

void DecisionManager::StartFullSync(bool show_progress, bool then_starter_notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::SyncTaskOptions options{show_progress, show_progress, show_progress, {}, {}};
  if (then_starter_notes) {
    auto personal_ok = std::make_shared<bool>(true);
    options.step_callbacks.push_back(
        [personal_ok](bool ok, const SyncManager::eSyncStepName& kind) {
          if (!ok && (kind == SyncManager::SyncUserData || kind >= SyncManager::SyncUserFolders)) {
            *personal_ok = false;
          }
        });
    // Behind the step callbacks, which are posted too.
    options.done_callbacks.push_back([this, weak = GetWeakFlag(), personal_ok] {
      nbase::PostTaskToThread(kUiThreadNumber, [this, weak, personal_ok] {
        if (!weak.expired() && *personal_ok) AddStarterNotesIfNew();
      });
    });
  }
  SyncManager::GetInstance().StartFullSync(std::move(options));
}

void DecisionManager::AddStarterNotesIfNew() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An account that holds personal notes had its starter notes in its first
  // home already (or the user removed them): each home would add them again.
  if (Runtime::GetInstance().IsGuest() || AnyNoteExists(false)) return;
  ZLOG_APP(u"新账号：加入入门便签");
  CreateDefaultNotes();
  GetSyncWindowHooks().RefreshAllWindows();
}

void DecisionManager::PullUserData(std::function<void(bool ok)> callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  QueueUserDataPull(std::move(callback), true);
}

void DecisionManager::RequestUserDataPull(std::function<void(bool ok)> callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  QueueUserDataPull(std::move(callback), false);
}

void DecisionManager::QueueUserDataPull(std::function<void(bool ok)> callback, bool de_duplicate) {
  SyncManager::SyncTaskOptions options;
  options.toast_failure = true;
  options.step_callbacks.push_back(
      [callback = std::move(callback)](bool ok, const SyncManager::eSyncStepName& kind) {
        if (!callback || kind != SyncManager::SyncUserData) return;
        nbase::PostTaskToThread(kUiThreadNumber, [callback, ok] { callback(ok); });
      });
  SyncManager::GetInstance().AddPullStep({SyncManager::SyncUserData, false, {}}, std::move(options),
                                         de_duplicate);
}

void DecisionManager::OnDayChangeStoppedForQuit() {
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  const bool live = !session->guest;
  Logout(
      {{},
       [this, weak = GetWeakFlag(), live, name = session->account_name, sid = session->session_id] {
         if (!weak.expired()) FinishQuit(live, name, sid);
       }});
}

void DecisionManager::FinishQuit(bool was_live, const std::u16string& username,
                                 const std::u16string& session_id) {
  // The loop ends once the tasks queued before this one have run; the tray
  // icon goes first.
  const auto quit = [] {
    TrayIcon::GetInstance().DeleteTrayIcon();
    nbase::PostTaskToThread(kUiThreadNumber, [] { nbase::MessageLoop::current()->Quit(); });
  };
  if (!was_live) return quit();
  // Within the bound the quit's log named: a request in flight that used it
  // up leaves no time for a notice to a service that just did not answer.
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(
      quit_deadline_ - std::chrono::steady_clock::now());
  if (left.count() < 1) {
    ZLOG_APP(u"退出：等待时间已用完，不再通知服务账号退出：{0}") << username;
    return quit();
  }
  SendLogoutSession(username, session_id, quit,
                    std::min<int32_t>(static_cast<int32_t>(left.count()),
                                      DecisionManagerForOther::kLogoutTimeoutSeconds));
}

void DecisionManager::SendLogoutSession(const std::u16string& username,
                                        const std::u16string& session_id,
                                        std::function<void()> then, int32_t timeout_seconds) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool posted =
      nbase::PostTaskToThread(kServiceThreadNumber, [username, session_id, then, timeout_seconds] {
        DecisionManagerForOther::GetInstance().LogoutSession(session_id, username, timeout_seconds);
        if (then) nbase::PostTaskToThread(kUiThreadNumber, then);
      });
  if (!posted && then) then();
}

}  // namespace zettrapad
