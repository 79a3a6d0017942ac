// The login step that carries the guest's data into the account: files,
// images, repeated logins and a write failing at any point.
#include "src/runtime/guest_data_login.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/kit/db/fault_vfs.h"
#include "tests/src/runtime/guest_login_fixture.h"

namespace zettrapad {
namespace {

TEST_F(GuestDataLoginTest, CarriesTheGuestOverOnceWithItsImages) {
  const GuestRows rows = MakeBoth();
  const GuestDataLoginOutcome first = CheckGuestDataAtLogin(kTo, DefaultsOf(rows));
  ASSERT_TRUE(first.ok) << nbase::WideToUtf8(first.message);
  EXPECT_TRUE(Logged("是否有匿名数据：有"));
  auto account = Open(kTo.user_id);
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
  EXPECT_TRUE(CheckGuestDataAtLogin(kTo, DefaultsOf(rows)).ok);
  EXPECT_TRUE(Logged("是否有匿名数据：无"));
  account = Open(kTo.user_id);
  EXPECT_EQ(Summary(*account), merged);
}

TEST_F(GuestDataLoginTest, AGuestDatabaseThatDoesNotOpenStopsTheLogin) {
  MakeBoth();
  auto account = Open(kTo.user_id);
  const std::vector<std::string> before = Dump(*account);
  account->db().Close();
  WriteFile(MakeAccountDatabasePath(kGuest), std::string(8192, 'x'));
  const GuestDataLoginOutcome outcome = CheckGuestDataAtLogin(kTo);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, u"匿名数据加载失败");
  EXPECT_FALSE(outcome.detail.empty());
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
  const auto copy = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
  fs::copy(GetAppInfo().data_root, base, copy);
  auto restore = [&] {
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
  const std::vector<std::string> guest_before = dump(kGuest, {"misc", "misc_string"});
  const std::vector<std::string> account_before = dump(kTo.user_id, {});
  const std::vector<std::string> images_before = FolderFiles(GetAppInfo().image_folder);

  options_.vfs = ndb::test::FaultVfs::Get().name();
  SetAccountDatabaseOptionsForTesting(&options_);
  ndb::test::FaultVfs::Get().FailAt(0);
  ASSERT_TRUE(CheckGuestDataAtLogin(kTo, DefaultsOf(rows)).ok);
  const int writes = ndb::test::FaultVfs::Get().writes();
  auto account = Open(kTo.user_id);
  const std::vector<std::string> merged = Summary(*account);
  account->db().Close();
  const std::vector<std::string> images_after = FolderFiles(GetAppInfo().image_folder);

  constexpr int kRuns = 12;
  std::vector<int> failing = {writes};
  for (int n = 1; n < writes; n += std::max(1, writes / kRuns)) failing.push_back(n);
  for (int n : failing) {
    SCOPED_TRACE("failing write " + std::to_string(n) + " of " + std::to_string(writes));
    restore();
    ndb::test::FaultVfs::Get().FailAt(n);
    const GuestDataLoginOutcome outcome = CheckGuestDataAtLogin(kTo, DefaultsOf(rows));
    ndb::test::FaultVfs::Get().Stop();
    const std::vector<std::string> account_now = dump(kTo.user_id, {});
    if (!outcome.ok && account_now == account_before) {
      EXPECT_EQ(dump(kGuest, {"misc", "misc_string"}), guest_before);
      EXPECT_EQ(FolderFiles(GetAppInfo().image_folder), images_before);
    }
    if (!outcome.ok) {
      ASSERT_TRUE(CheckGuestDataAtLogin(kTo, DefaultsOf(rows)).ok);
    }
    account = Open(kTo.user_id);
    EXPECT_EQ(Summary(*account), merged);
    account->db().Close();
    EXPECT_EQ(FolderFiles(GetAppInfo().image_folder), images_after);
  }
}

}  // namespace
}  // namespace zettrapad
