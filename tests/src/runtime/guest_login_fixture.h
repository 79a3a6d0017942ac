// The guest-data login step's fixture: a data root of its own, the account
// databases through fast cipher options, the log lines, and a guest and an
// account filled with rows and images.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/guest_data_login.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/kit/db/fault_vfs.h"
#include "tests/src/module/db/settings_merge/guest_rows.h"

namespace zettrapad {

namespace fs = std::filesystem;
using namespace guest_test;

// Every file below |folder| as "name:bytes", sorted.
inline std::vector<std::string> FolderFiles(const std::string& folder) {
  std::vector<std::string> files;
  // Passing the error code makes a folder that cannot be opened list as empty instead of throwing.
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    std::string bytes;
    // The link is asked about first because is_regular_file follows links: link.png would
    // otherwise list as "link.png:X", the bytes of its target. A directory takes neither branch
    // and lists with nothing after the colon, as "sub:".
    if (entry.is_symlink()) {
      bytes = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      nbase::ReadFileToString(entry.path().string(), &bytes);
    }
    files.push_back(entry.path().lexically_relative(folder).string() + ":" + bytes);
  }
  // Directory iteration has no set order, so the sort is what lets tests compare against a fixed
  // list.
  std::sort(files.begin(), files.end());
  return files;
}

// Replaces what the file held. The parent folder must exist already, as a stream that fails to
// open writes nothing and reports nothing here.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// SetUp replaces process-wide settings (app info, database options, log observer, screen size) and
// TearDown puts them back, so a derived fixture that overrides either must call this one too.
class GuestDataLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
    // Taken before SetAppInfo replaces it; the folder made below comes from the new info, so it
    // must follow.
    saved_info_ = GetAppInfo();
    SetAppInfo(MakeAppInfo(dir_.path() + "/program/", dir_.path() + "/"));
    fs::create_directories(GetAppInfo().backup_folder);
    options_ = DefaultDataDBOptions();
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    SetAccountDatabaseOptionsForTesting(&options_);
    nbase::Log::SetObserverForTesting([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    // The observer holds this fixture's pointer, so it has to be gone before the fixture is.
    nbase::Log::SetObserverForTesting({});
    // A test that leaves early on a failed ASSERT may still have a write set to fail; stopping
    // here keeps that from the next test.
    ndb::test::FaultVfs::Get().Stop();
    SetAccountDatabaseOptionsForTesting(nullptr);
    SetAppInfo(saved_info_);
    DataDB::SetScreenSizeSource(nullptr);
  }

  std::string ImageFolder(const std::u16string& id) {
    return GetAppInfo().image_folder + nbase::WideToUtf8(id) + "/";
  }

  // The database of |id| through the test's options, kept open by the caller.
  std::unique_ptr<DataDB> Open(const std::u16string& id) {
    auto db = std::make_unique<DataDB>(options_);
    int32_t code = 0;
    std::u16string message;
    // EXPECT, since ASSERT cannot be used in a function returning a value. The pointer is never
    // null, even when the open failed.
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(MakeAccountDatabasePath(id)), &code, &message))
        << nbase::WideToUtf8(message);
    return db;
  }

  // A guest with every kind of row and images, and an account with its own.
  GuestRows MakeBoth() {
    auto guest = Open(kGuest);
    const GuestRows rows = FillGuest(*guest);
    guest->db().Close();
    auto account = Open(kTo.user_id);
    FillAccount(*account);
    account->db().Close();
    // Makes the guest's image folder as well, as the parent of "sub".
    fs::create_directories(ImageFolder(kGuest) + "sub");
    fs::create_directories(ImageFolder(kTo.user_id));
    WriteFile(ImageFolder(kGuest) + "a.png", "A");
    WriteFile(ImageFolder(kGuest) + "b.jpg", "B");
    WriteFile(ImageFolder(kGuest) + "c.png", "C");
    // The same name and bytes on both sides: three guest images and two of the account's merge
    // into four files, not five.
    WriteFile(ImageFolder(kTo.user_id) + "c.png", "C");
    WriteFile(ImageFolder(kTo.user_id) + "own.png", "O");
    WriteFile(dir_.path() + "/outside.png", "X");
    // Throws if the link exists, so a second call within a test needs the image folder cleared
    // first.
    fs::create_symlink(dir_.path() + "/outside.png", ImageFolder(kGuest) + "link.png");
    return rows;
  }

  // What the account holds of the guest's data, without the ids the merge made.
  std::vector<std::string> Summary(DataDB& db) {
    std::vector<std::string> all;
    // UNION ALL and the counts keep repeats, so a row merged twice shows: its operation's count
    // goes from 1 to 2. Of sort_ids only the length is taken, as the text itself would differ with
    // the ids.
    for (const char* sql : {
             "SELECT folder_name, user_id FROM user_folders ORDER BY 1",
             "SELECT title, user_id FROM user_normal_notes UNION ALL SELECT title, user_id FROM "
             "user_todo_notes UNION ALL SELECT title, user_id FROM user_remind_notes UNION ALL "
             "SELECT title, user_id FROM user_timeaxis_notes ORDER BY 1",
             "SELECT body FROM user_todo_items UNION ALL SELECT body FROM user_remind_items "
             "UNION ALL SELECT body FROM user_timeaxis_items ORDER BY 1",
             "SELECT operation, count(*) FROM operations_v1 GROUP BY 1 ORDER BY 1",
             "SELECT operation, count(*) FROM recycles_v1 GROUP BY 1 ORDER BY 1",
             "SELECT operation, count(*) FROM backups_v1 GROUP BY 1 ORDER BY 1",
             "SELECT sort_type, length(sort_ids) FROM tab_sorts ORDER BY 1",
             "SELECT * FROM custom_theme_customized_colors",
             "SELECT * FROM custom_theme_fixed_colors ORDER BY idx",
         }) {
      for (std::string& row : Raw(db, sql)) all.push_back(std::move(row));
    }
    return all;
  }

  bool Logged(std::string_view part) const {
    for (const std::string& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  ndb::test::ScratchDir dir_;
  AppInfo saved_info_;
  DataDBOptions options_;
  // Grows over the whole test; clear it before a second login, or Logged also matches lines of the
  // first.
  std::vector<std::string> log_;
};

}  // namespace zettrapad
