// The fixture of the business-core tests: the UI loop on the test's thread,
// a Service thread (4) and the stand-in service, a scratch data home whose
// account databases open with fast key derivation, and window hooks that
// record what the windows were asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/core/language_table.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/client/client_test_support.h"
#include "tests/support/secret_constants.h"

namespace zettrapad::test {

inline std::string Text(const std::u16string& text) { return nbase::WideToUtf8(text); }

// The account the tests sign in with, and the guest.
inline const std::string kUser = "0123456789abcdef0123456789abcdef";
inline const std::u16string kUser16 = u"0123456789abcdef0123456789abcdef";
inline const std::u16string kGuest(32, u'0');

class RecordingDecisionHooks : public DecisionWindowHooks {
 public:
  explicit RecordingDecisionHooks(std::vector<std::string>* events) : events_(events) {}
  void ShowAbortWindow(const std::u16string& tips, const std::u16string& detail) override {
    events_->push_back("abort " + Text(tips) + "|" + Text(detail));
  }
  void ShowReloginWindow(const std::u16string& text) override {
    events_->push_back("relogin " + Text(text));
  }
  void ShowUpdateWindow(const UpdateInfo& info, bool forced) override {
    events_->push_back("update " + Text(info.version) + (forced ? " forced" : ""));
  }
  void CloseWindowsExcept(const std::vector<std::u16string>& keep) override {
    std::string text = "close windows except";
    for (const std::u16string& id : keep) text += " " + Text(id);
    events_->push_back(text);
  }
  void RefreshSettingContactUs() override { events_->push_back("refresh contact"); }
  void RefreshNoteShareManageWindow() override { events_->push_back("refresh shares"); }
  void ShowTrayBalloon(const std::u16string& text) override {
    events_->push_back("balloon " + Text(text));
  }
  void ShowStartWindows() override {
    events_->push_back("start windows");
    if (on_start_windows) on_start_windows();
  }
  void EnsureBackgroundWindow() override { events_->push_back("background window"); }
  void RefreshCalendarDays() override { events_->push_back("calendar days"); }
  void CloseOpenProgress() override { events_->push_back("open progress closed"); }
  void ShowAppStartFailedWindow(const std::u16string& tips, const std::u16string& confirm_text,
                                std::function<void(bool)> confirm, std::function<void()>) override {
    events_->push_back("start failed " + Text(tips) + "|" + Text(confirm_text));
    start_failed_confirm = std::move(confirm);
  }
  void ShowOfflineWindow() override { events_->push_back("offline"); }
  void ShowTryAutoLoginWindow() override { events_->push_back("try auto login"); }
  void StartTryAutoLogin(const std::u16string& username, const std::u16string& user_id,
                         int attempts) override {
    events_->push_back("auto login " + Text(username) + " " + Text(user_id) + " " +
                       std::to_string(attempts));
  }
  void ShowUseGuideWindow() override { events_->push_back("use guide"); }
  void ShowLoginWindowOnPrimaryMonitor() override { events_->push_back("login window"); }
  void ShowLoginWindowWithHistory(bool account, bool password) override {
    events_->push_back(std::string("login window history ") + (account ? "1" : "0") +
                       (password ? "1" : "0"));
  }
  void ShowPasswordLoginWindow(const std::u16string& account, bool remember,
                               const std::u16string& password,
                               const std::u16string& message) override {
    events_->push_back("password login " + Text(account) + (remember ? " remembered " : " ") +
                       Text(password) + "|" + Text(message));
  }
  void ShowCodeLoginWindow(const std::u16string& account, const std::u16string& code,
                           const std::u16string& message) override {
    events_->push_back("code login " + Text(account) + " " + Text(code) + "|" + Text(message));
  }
  void SetLoginWindowOffline() override { events_->push_back("login offline"); }
  void ShowMainWindowOrNotes() override { events_->push_back("main or notes"); }
  void ShowTrayMenu(int x, int y, std::function<void(int)> choose) override {
    events_->push_back("tray menu " + std::to_string(x) + "," + std::to_string(y));
    tray_choice = std::move(choose);
  }
  void ShowWindowById(const std::u16string& id, const std::u16string& page) override {
    events_->push_back("window " + Text(id) + (page.empty() ? "" : " " + Text(page)));
  }

  void ShowPasswordLoginWindowOnMonitor(HMONITOR monitor, const std::u16string& account,
                                        bool remember, const std::u16string& password,
                                        const std::u16string& message) override {
    events_->push_back("password login on " + MonitorName(monitor) + " " + Text(account) +
                       (remember ? " remembered " : " ") + Text(password) + "|" + Text(message));
  }
  void ShowCodeLoginWindowOnMonitor(HMONITOR monitor, const std::u16string& account,
                                    const std::u16string& code,
                                    const std::u16string& message) override {
    events_->push_back("code login on " + MonitorName(monitor) + " " + Text(account) + " " +
                       Text(code) + "|" + Text(message));
  }
  void ShowMaxDevicePrompt(const MaxDevicePromptInfo& info) override {
    events_->push_back("max device " + Text(info.previous_user_id) + "|" +
                       Text(info.previous_username) + "|" + Text(info.username) + "|" +
                       (info.password_way ? "password " + Text(info.password) +
                                                (info.remember_password ? " remembered" : "")
                                          : "code " + Text(info.code)) +
                       "|" + std::to_string(info.device_count));
  }
  void ShowCommonReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                           std::function<void()> on_confirmed) override {
    events_->push_back("reconfirm " + Text(tips) + "|" + Text(confirm_text));
    reconfirmed = std::move(on_confirmed);
  }
  void ShowSyncTipsWindow() override {
    events_->push_back("sync tips");
    sync_tips_open = true;
  }
  void ShowSyncTipsStep(int kind, bool ok) override {
    if (sync_tips_open) ++sync_tips_steps;
    if (!ok) events_->push_back("sync tips failed step " + std::to_string(kind));
  }
  bool FinishSyncTipsWindow() override {
    events_->push_back("sync tips finished");
    return sync_tips_open;
  }
  void CloseSyncTipsWindow() override {
    events_->push_back("sync tips closed");
    sync_tips_open = false;
  }
  void ToggleMainWindowOrNotes() override { events_->push_back("toggle"); }
  void ShowNoteManageWindow() override { events_->push_back("note manager"); }
  void ShowImageViewWindow(HMONITOR monitor, const std::vector<ImageViewEntry>& entries,
                           size_t start, ReplaceImageCallback save) override {
    std::string text = "image view on " + MonitorName(monitor);
    for (const ImageViewEntry& e : entries) {
      text += " " + Text(e.shown_path) + (e.note_path == e.shown_path ? "" : "!=note") +
              (e.saved_rotation == 0 ? "" : "!rotation");
    }
    events_->push_back(text + " at " + std::to_string(start) + (save ? " with save" : ""));
  }
  bool ShowContactsManageWindow(HMONITOR monitor, const std::u16string& team_id) override {
    events_->push_back("contacts on " + MonitorName(monitor) + " [" + Text(team_id) + "]" +
                       (contacts_load ? "" : " not loaded"));
    return contacts_load;
  }
  bool ActivateBackgroundWindow() override {
    events_->push_back("activate background");
    return background_exists;
  }

  // A fake monitor handle the recordings name.
  static HMONITOR Monitor(int n) { return reinterpret_cast<HMONITOR>(static_cast<intptr_t>(n)); }
  static std::string MonitorName(HMONITOR monitor) {
    return "monitor" + std::to_string(reinterpret_cast<intptr_t>(monitor));
  }

  std::function<void(bool)> start_failed_confirm;
  std::function<void(int)> tray_choice;
  std::function<void()> reconfirmed;
  std::function<void()> on_start_windows;
  bool sync_tips_open = false;
  int sync_tips_steps = 0;
  bool contacts_load = true;
  bool background_exists = true;

 private:
  std::vector<std::string>* events_;
};

class BusinessCoreTest : public ::testing::Test {
 protected:
  // The constants with the ciphers' keys, so passwords and sessions encipher.
  static void SetUpTestSuite() {
    static const ndb::test::ScratchDir* dir = &ndb::test::NewProgramScratchDir();
    static const bool built = InitConstantsWithSecrets(dir->path());
    ASSERT_TRUE(built);
  }

  void SetUp() override {
    ui::LanguageTable::LoadFromText(
        "STRID_REQUEST_PARSE_ERROR=parse\n"
        "STRID_REQUEST_404_ERROR=missing\n");
    SetAppInfo(MakeAppInfo(dir_.path() + "/program/", dir_.path() + "/"));
    std::filesystem::create_directories(GetAppInfo().data_folder);
    std::filesystem::create_directories(GetAppInfo().temp_folder);
    std::filesystem::create_directories(GetAppInfo().backup_folder);
    options_ = DefaultDataDBOptions();
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    SetAccountDatabaseOptionsForTesting(&options_);
    loop_.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    service_thread_.Start();
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    SetDecisionWindowHooks(&hooks_);
    DecisionManagerForMisc::GetInstance().SetAutoRunPathsForTesting(dir_.path() + "/autostart/",
                                                                    "/opt/zettrapad/bin/zettrapad");
  }
  void TearDown() override {
    if (clock_used_) nbase::SetClockForTesting(nullptr);
    SetDecisionWindowHooks(nullptr);
    service_thread_.Stop();
    loop_.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
    standin_.Stop();
    SetAccountDatabaseOptionsForTesting(nullptr);
    SetAppInfo(AppInfo{});
  }

  // Runs the exchanges started so far to their callbacks: each round lets the
  // Service thread finish what it was given, then the UI loop what came back.
  void Settle(int rounds = 4) {
    for (int i = 0; i < rounds; ++i) {
      ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
      loop_.RunUntilIdle();
    }
  }

  // Request by request, as many as a sign-in's full sync makes of an account
  // with a few notes (it runs its steps back to back), then what they left due.
  void FinishSync() {
    Settle(60);
    RunRounds(2, 1'000'000);
  }

  standin::StandInServer& server() { return standin_.server(); }
  // A 200 answer of |path| with |code| and |msg| and no data.
  static standin::Fault Envelope(const std::string& path, const std::u16string& code,
                                 const std::u16string& msg) {
    standin::Fault f;
    f.kind = standin::Fault::Kind::kEnvelope;
    f.path = path;
    f.code = code;
    f.msg = msg;
    return f;
  }

  // As a start sees it: the kit's clock manual, the companion files there.
  void PrepareStart() {
    UseManualClock();
    const std::string companion = dir_.path() + "/companion";
    std::ofstream(companion) << "x";
    DecisionManager::GetInstance().SetCompanionFilesForTesting({companion});
  }
  // The kit's clock becomes |clock_| until TearDown.
  void UseManualClock() {
    nbase::SetClockForTesting(&clock_);
    clock_used_ = true;
  }
  // Whether the window hooks recorded |event|.
  bool Saw(const std::string& event) const {
    return std::find(events_.begin(), events_.end(), event) != events_.end();
  }
  // |rounds| times: the exchanges settled, then the clock moved by |step_micros|.
  void RunRounds(int rounds, int64_t step_micros) {
    for (int i = 0; i < rounds; ++i) {
      Settle(2);
      clock_.Advance(nbase::TimeDelta::FromMicroseconds(step_micros));
    }
    Settle(2);
  }
  // Ends the test's session so the next test starts clean: the upload loop of
  // the process's sync manager is left paused, the database closed and the
  // Runtime's session reset.
  void EndSession(int rounds, int64_t step_micros) {
    DecisionManager::GetInstance().Logout({});
    RunRounds(rounds, step_micros);
    ForgetSession();
  }
  static void ForgetSession() {
    DataDB& db = Runtime::GetInstance().data_db();
    if (db.IsOpen()) db.db().Close();
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { *s = RuntimeSession(); });
  }

  // The guest database through the test's options, for setting up and reading.
  std::unique_ptr<DataDB> OpenGuest() {
    auto db = std::make_unique<DataDB>(options_);
    int32_t code = 0;
    std::u16string message;
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(MakeAccountDatabasePath(std::u16string(32, u'0'))),
                         &code, &message))
        << Text(message);
    return db;
  }

  ndb::test::ScratchDir dir_;
  DataDBOptions options_;
  nbase::MessageLoop loop_;
  nbase::NumberedThread service_thread_{kServiceThreadNumber, "service"};
  testing::StandInFixture standin_;
  std::vector<std::string> events_;
  RecordingDecisionHooks hooks_{&events_};
  nbase::ManualClock clock_;
  bool clock_used_ = false;
};

}  // namespace zettrapad::test
