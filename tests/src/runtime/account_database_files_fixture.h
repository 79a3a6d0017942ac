// The fixture of the account database files' tests: the program's folders in
// a scratch data home and the process's Runtime in the guest's session.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/db/sqlite_db.h"
#include "src/config/app_config.h"
#include "src/config/config_window_hooks.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/shared_settings.h"
#include "src/runtime/thread_numbers.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/runtime/loop_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace account_files_test {

namespace fs = std::filesystem;
using ndb::test::Rows;

inline const std::u16string kGuestId(32, u'0');
inline const std::u16string kAccountId = u"0123456789abcdefABCDEF0123456789";

class RecordingHooks : public ConfigWindowHooks {
 public:
  void RefreshMainWindowNotes() override { calls.push_back("RefreshMainWindowNotes"); }
  void ShowTrayBalloon(std::u16string_view text) override {
    calls.push_back("ShowTrayBalloon " + nbase::WideToUtf8(text));
  }
  std::vector<std::string> calls;
};

// The program's folders in a scratch data home, the databases opened here with
// the program's options but a quick key derivation (the tokenizer stand-in
// lies beside the test program), and the process's Runtime in the guest's
// session with its database closed.
class AccountDatabaseFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
    saved_info_ = GetAppInfo();
    SetAppInfo(MakeAppInfo(dir_.path() + "/program/", dir_.path() + "/"));
    fs::create_directories(GetAppInfo().backup_folder);
    fs::create_directories(GetAppInfo().image_folder);
    options_ = DefaultDataDBOptions();
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    SetAccountDatabaseOptionsForTesting(&options_);
    ResetTransparencyCacheForTesting();
    SetConfigWindowHooks(&hooks_);
    nbase::Log::SetObserverForTesting([this](const std::string& line) { log_.push_back(line); });
    runtime().SwitchAccount(kGuestId, u"");
  }

  void TearDown() override {
    nbase::Log::SetObserverForTesting({});
    runtime().data_db().db().Close();
    SetConfigWindowHooks(nullptr);
    SetAccountDatabaseOptionsForTesting(nullptr);
    ResetTransparencyCacheForTesting();
    SetAppInfo(saved_info_);
    DataDB::SetScreenSizeSource(nullptr);
  }

  static Runtime& runtime() { return Runtime::GetInstance(); }

  std::string DatabasePath(const std::u16string& id) {
    return GetAppInfo().data_folder + nbase::WideToUtf8(id) + ".db";
  }

  // Opens the session's database at the guest's file.
  void OpenGuestSession() {
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(
        runtime().data_db().Open(nbase::Utf8ToWide(DatabasePath(kGuestId)), &code, &message))
        << nbase::WideToUtf8(message);
  }

  // Makes the account's database file in the current format.
  void MakeCurrentDatabase(const std::u16string& id) {
    DataDB db(options_);
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db.Open(nbase::Utf8ToWide(DatabasePath(id)), &code, &message));
    db.db().Close();
  }

  // Rows of |sql| on the file at |path|, opened with the test key.
  std::vector<std::string> FileRows(const std::string& path, const std::string& sql) {
    ndb::SQLiteDB db;
    EXPECT_TRUE(
        db.Open(path, options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher));
    return Rows(db.handle(), sql);
  }

  // The files of the backup folder whose names match |pattern|.
  std::vector<std::string> BackupFiles(const std::string& pattern) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(GetAppInfo().backup_folder)) {
      std::string name = entry.path().filename().string();
      if (std::regex_match(name, std::regex(pattern))) names.push_back(name);
    }
    return names;
  }

  static std::string ReadBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(nbase::ReadFileToString(path, &bytes));
    return bytes;
  }

  bool LogHas(std::string_view part) const {
    for (const std::string& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  ndb::test::ScratchDir dir_;
  AppInfo saved_info_;
  DataDBOptions options_;
  RecordingHooks hooks_;
  std::vector<std::string> log_;
};

}  // namespace account_files_test
}  // namespace zettrapad
