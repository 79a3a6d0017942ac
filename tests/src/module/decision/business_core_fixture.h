// The fixture of the business-core tests: the UI loop on the test's thread,
// a Service thread (4) and the stand-in service, a scratch data home whose
// account databases open with fast key derivation, and window hooks that
// record what the windows were asked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/language_table.h"
#include "src/app/runtime/account_database_files.h"
#include "src/app/runtime/app_info.h"
#include "src/app/runtime/runtime.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_window_hooks.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/client/client_test_support.h"
#include "src/core/app_constants.h"

namespace zettrapad::test {

inline std::string Text(const std::u16string& text) { return nbase::WideToUtf8(text); }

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
  void ShowTrayBalloon(const std::u16string& text) override {
    events_->push_back("balloon " + Text(text));
  }
  void ShowStartWindows() override { events_->push_back("start windows"); }

 private:
  std::vector<std::string>* events_;
};

class BusinessCoreTest : public ::testing::Test {
 protected:
  // The constants with the ciphers' keys, so passwords and sessions encipher.
  static void SetUpTestSuite() {
    static ndb::test::ScratchDir* dir = new ndb::test::ScratchDir;
    static const bool built = [] {
      const std::string path = dir->path() + "/protected.ini";
      std::ofstream(path) << "[secrets]\ndigest_key = digest-k\ndigest_iv = digestiv\n"
                             "login_key = login-key-123456\nlogin_iv = login-iv-1234567\n";
      std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
      AppConstantsOptions options;
      options.protected_config_path = path;
      return InitAppConstants(options);
    }();
    ASSERT_TRUE(built);
  }

  void SetUp() override {
    ui::LanguageTable::LoadFromText("STRID_REQUEST_PARSE_ERROR=parse\n"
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
  }
  void TearDown() override {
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

  standin::StandInServer& server() { return standin_.server(); }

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
};

}  // namespace zettrapad::test
