// The login step that carries the guest's data into the account: files,
// images, repeated logins and a write failing at any point.
#include "src/app/runtime/guest_data_login.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/app/runtime/account_database_files.h"
#include "src/app/runtime/app_info.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/kit/db/fault_vfs.h"
#include "tests/src/module/db/settings_merge/guest_rows.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;
using namespace guest_test;

// Every file below |folder| as "name:bytes", sorted.
std::vector<std::string> FolderFiles(const std::string& folder) {
  std::vector<std::string> files;
  // With the error code, a folder that does not exist gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    std::string bytes;
    // Asked first because is_regular_file follows links: a link to a file would otherwise be
    // listed with its target's bytes. A folder gets no bytes, as in "sub:".
    if (entry.is_symlink()) {
      bytes = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      nbase::ReadFileToString(entry.path().string(), &bytes);
    }
    files.push_back(entry.path().lexically_relative(folder).string() + ":" + bytes);
  }
  // Directory iteration has no fixed order, so the lists could not be compared without this.
  std::sort(files.begin(), files.end());
  return files;
}

// Replaces whatever the file held; the test with the damaged guest database depends on that.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the login step on real database files and image folders below a scratch folder. The
// settings it swaps are shared by the process, so TearDown puts them back for the next test.
class GuestDataLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
    saved_info_ = GetAppInfo();
    SetAppInfo(MakeAppInfo(dir_.path() + "/program/", dir_.path() + "/"));
    // Has to follow SetAppInfo, which is what moves the backup folder into the scratch folder.
    fs::create_directories(GetAppInfo().backup_folder);
    options_ = DefaultDataDBOptions();
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    // The login opens its databases with the same options as the test's own connections; with
    // another cipher setup neither could read what the other wrote.
    SetAccountDatabaseOptionsForTesting(&options_);
    nbase::Log::SetObserverForTesting([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    nbase::Log::SetObserverForTesting({});
    // Also covers a test that an ASSERT ended early, so that no planned write failure reaches the
    // next one.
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
    // A failed open marks the test as failed but still returns the object, so callers need no null
    // check.
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(MakeAccountDatabasePath(id)), &code, &message))
        << nbase::WideToUtf8(message);
    return db;
  }

  // A guest with every kind of row and images, and an account with its own.
  GuestRows MakeBoth() {
    auto guest = Open(kGuest);
    const GuestRows rows = FillGuest(*guest);
    // Each database is closed before the login opens it by itself.
    guest->db().Close();
    auto account = Open(kTo.user_id);
    FillAccount(*account);
    account->db().Close();
    fs::create_directories(ImageFolder(kGuest) + "sub");
    fs::create_directories(ImageFolder(kTo.user_id));
    WriteFile(ImageFolder(kGuest) + "a.png", "A");
    WriteFile(ImageFolder(kGuest) + "b.jpg", "B");
    WriteFile(ImageFolder(kGuest) + "c.png", "C");
    // The same name and bytes on both sides, for the case where an image is already in the
    // account; own.png is only the account's.
    WriteFile(ImageFolder(kTo.user_id) + "c.png", "C");
    WriteFile(ImageFolder(kTo.user_id) + "own.png", "O");
    // Lies outside both image folders. It shows whether the link is followed: its bytes must
    // neither be copied nor deleted.
    WriteFile(dir_.path() + "/outside.png", "X");
    fs::create_symlink(dir_.path() + "/outside.png", ImageFolder(kGuest) + "link.png");
    return rows;
  }

  // What the account holds of the guest's data, without the ids the merge made.
  std::vector<std::string> Summary(DataDB& db) {
    std::vector<std::string> all;
    // The merge makes new ids, so two correct runs differ in them. The queries therefore take
    // titles, bodies and owners, count the rows of the operation tables and take only the length
    // of the sort lists.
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

  // Searches everything logged since SetUp or since the test last cleared log_.
  bool Logged(std::string_view part) const {
    for (const std::string& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  ndb::test::ScratchDir dir_;
  AppInfo saved_info_;
  DataDBOptions options_;
  std::vector<std::string> log_;
};

TEST_F(GuestDataLoginTest, CarriesTheGuestOverOnceWithItsImages) {
  const GuestRows rows = MakeBoth();
  const GuestDataLoginOutcome first = CheckGuestDataAtLogin(kTo, DefaultsOf(rows));
  ASSERT_TRUE(first.ok) << nbase::WideToUtf8(first.message);
  EXPECT_TRUE(Logged("是否有匿名数据：有"));
  auto account = Open(kTo.user_id);
  // Kept to compare with the account after the second login: a row merged twice would make the two
  // differ.
  const std::vector<std::string> merged = Summary(*account);
  EXPECT_EQ(Raw(*account, "SELECT count(*) FROM user_folders")[0], "5");
  account->db().Close();

  // Images: copied, the account's own kept, the guest's removed; a link and a
  // folder are no images.
  EXPECT_EQ(FolderFiles(ImageFolder(kTo.user_id)),
            (std::vector<std::string>{"a.png:A", "b.jpg:B", "c.png:C", "own.png:O"}));
  EXPECT_EQ(FolderFiles(ImageFolder(kGuest)),
            (std::vector<std::string>{"link.png:-> " + dir_.path() + "/outside.png", "sub:"}));
  EXPECT_EQ(ndb::test::ReadFileBytes(dir_.path() + "/outside.png"), "X");

  // The next login finds nothing to merge.
  log_.clear();
  // The log was cleared just before, so the answer searched for can only come from this login.
  EXPECT_TRUE(CheckGuestDataAtLogin(kTo, DefaultsOf(rows)).ok);
  EXPECT_TRUE(Logged("是否有匿名数据：无"));
  account = Open(kTo.user_id);
  EXPECT_EQ(Summary(*account), merged);
}

TEST_F(GuestDataLoginTest, AGuestDatabaseThatDoesNotOpenStopsTheLogin) {
  MakeBoth();
  auto account = Open(kTo.user_id);
  // Dump rather than Summary: nothing was merged, so no ids are new and the contents must match
  // exactly.
  const std::vector<std::string> before = Dump(*account);
  account->db().Close();
  // The damage needs real bytes, because SQLite takes an empty file for a new database.
  WriteFile(MakeAccountDatabasePath(kGuest), std::string(8192, 'x'));
  const GuestDataLoginOutcome outcome = CheckGuestDataAtLogin(kTo);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, u"匿名数据加载失败");
  EXPECT_FALSE(outcome.detail.empty());
  // The failure is filed under the guest, whose database did not open, and not under the account
  // logging in.
  EXPECT_EQ(outcome.log_account_id, kGuest);
  account = Open(kTo.user_id);
  EXPECT_EQ(Dump(*account), before);
  EXPECT_EQ(FolderFiles(ImageFolder(kTo.user_id)),
            (std::vector<std::string>{"c.png:C", "own.png:O"}));
}

// A write to either database fails: until the account's commit nothing has
// changed; after it the next login finishes; either way every guest row ends
// in the account exactly once. The writes of one transaction fail alike, so a
// spread over all of them reaches every transaction and every phase of its
// commit while the run stays short.
TEST_F(GuestDataLoginTest, AWriteFailingAnywhereLosesAndDoublesNothing) {
  const GuestRows rows = MakeBoth();
  const std::string base = dir_.path() + "/base";
  // Keeps the guest's link a link. Copied as a file it would become an ordinary image, and each
  // restored run would start from other data.
  const auto copy = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
  fs::copy(GetAppInfo().data_root, base, copy);
  auto restore = [&] {
    // Removed first, both to drop what the last run added and because fs::copy without an
    // overwrite option fails on files that exist.
    fs::remove_all(GetAppInfo().data_root);
    fs::copy(base, GetAppInfo().data_root, copy);
  };
  // Both files through a plain connection (no layout steps), as the rows stand.
  auto dump = [&](const std::u16string& id, const std::set<std::string>& skip) {
    DataDB db(options_);
    EXPECT_TRUE(db.db().Open(MakeAccountDatabasePath(id), options_.cipher_key,
                             ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher));
    std::vector<std::string> rows = Dump(db, skip);
    db.db().Close();
    return rows;
  };
  // The two misc tables are left out for the guest, so a login that fails may have changed them;
  // all its other tables must be as before.
  const std::vector<std::string> guest_before = dump(kGuest, {"misc", "misc_string"});
  const std::vector<std::string> account_before = dump(kTo.user_id, {});
  const std::vector<std::string> images_before = FolderFiles(GetAppInfo().image_folder);

  options_.vfs = ndb::test::FaultVfs::Get().name();
  SetAccountDatabaseOptionsForTesting(&options_);
  // Writes are numbered from 1, so 0 fails none of them: this run only counts the writes and gives
  // the expected result.
  ndb::test::FaultVfs::Get().FailAt(0);
  ASSERT_TRUE(CheckGuestDataAtLogin(kTo, DefaultsOf(rows)).ok);
  // Read before the account is opened below, since that connection uses the same file layer and
  // could add to the count.
  const int writes = ndb::test::FaultVfs::Get().writes();
  auto account = Open(kTo.user_id);
  const std::vector<std::string> merged = Summary(*account);
  account->db().Close();
  const std::vector<std::string> images_after = FolderFiles(GetAppInfo().image_folder);

  constexpr int kRuns = 12;
  // The last write is put in by hand because the steps may miss it. With 100 writes the step is
  // 100 / 12 = 8, giving 1, 9, 17 up to 97, and then 100 as well. With 5 writes the division gives
  // 0, and max makes it 1 so that the loop moves on.
  std::vector<int> failing = {writes};
  for (int n = 1; n < writes; n += std::max(1, writes / kRuns)) failing.push_back(n);
  for (int n : failing) {
    SCOPED_TRACE("failing write " + std::to_string(n) + " of " + std::to_string(writes));
    restore();
    ndb::test::FaultVfs::Get().FailAt(n);
    const GuestDataLoginOutcome outcome = CheckGuestDataAtLogin(kTo, DefaultsOf(rows));
    // Only the login itself meets the failure; the dumps and the second login must work normally.
    ndb::test::FaultVfs::Get().Stop();
    const std::vector<std::string> account_now = dump(kTo.user_id, {});
    // An unchanged account means its commit never happened, so the guest's rows and images must
    // still be complete. If the account did change, the guest may be partly cleared already, and
    // only the end state below is checked.
    if (!outcome.ok && account_now == account_before) {
      EXPECT_EQ(dump(kGuest, {"misc", "misc_string"}), guest_before);
      EXPECT_EQ(FolderFiles(GetAppInfo().image_folder), images_before);
    }
    if (!outcome.ok) {
      // The user's next login, which must finish from wherever the first one stopped. A login that
      // succeeded despite the failed write is not repeated.
      ASSERT_TRUE(CheckGuestDataAtLogin(kTo, DefaultsOf(rows)).ok);
    }
    account = Open(kTo.user_id);
    EXPECT_EQ(Summary(*account), merged);
    account->db().Close();
    // The folder above both image folders, so this checks the account's copies and the guest's
    // removals together.
    EXPECT_EQ(FolderFiles(GetAppInfo().image_folder), images_after);
  }
}

}  // namespace
}  // namespace zettrapad
