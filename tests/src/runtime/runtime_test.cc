/*
 * Checks Runtime's code countdowns, its published session with the settings saved per account, and
 * the process-wide folder limit. The countdown tests move a manual clock and drain the test
 * thread's loop, so no real time passes. The session tests point the application info at a scratch
 * folder, switch accounts or edit the session, then compare snapshots from GetSession with what
 * lies on disk. Application info, log observer and folder limit outlive a test, so whoever sets
 * one puts it back.
 */
#include "src/runtime/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/runtime/app_info.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/runtime/loop_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class RuntimeCountdownTest : public ::testing::Test {
 protected:
  // The clock must be declared before the loop, which takes its address here. Runtime comes after
  // both, so it is destroyed first, while the loop is still registered and the clock still
  // installed.
  RuntimeCountdownTest() : loop_(kUiThreadNumber, &clock_) {}

  // Steps one second at a time and drains the loop after each step, so a task that one tick posts
  // for the next second still gets its turn. One jump of n seconds would not give that.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(nbase::TimeDelta::FromSeconds(1));
      loop_.RunUntilIdle();
    }
  }

  nbase::ManualClock clock_;
  ScopedTestLoop loop_;
  Runtime runtime_;
  const std::u16string& login_ = gAppConstants->countdown_login;
  const std::u16string& password_ = gAppConstants->countdown_password;
};

// The second request at 50 does not restart the count: 60 - 10 = 50, and 50 more seconds reach 0.
// Only then does a new request start again at 60.
TEST_F(RuntimeCountdownTest, SecondRequestKeepsTheRunningCountdownAndZeroAllowsANewOne) {
  runtime_.StartCodeCountdown(login_);
  EXPECT_EQ(runtime_.GetCodeCountdown(login_), 60);
  Seconds(10);
  runtime_.StartCodeCountdown(login_);
  EXPECT_EQ(runtime_.GetCodeCountdown(login_), 50);
  Seconds(50);
  EXPECT_EQ(runtime_.GetCodeCountdown(login_), 0);
  Seconds(3);  // stays at 0
  EXPECT_EQ(runtime_.GetCodeCountdown(login_), 0);
  runtime_.StartCodeCountdown(login_);
  EXPECT_EQ(runtime_.GetCodeCountdown(login_), 60);
}

// Each key counts from its own start: after 20 + 5 seconds login shows 60 - 25 = 35, and password,
// started 20 seconds later, shows 60 - 5 = 55.
TEST_F(RuntimeCountdownTest, KeysRunIndependentlyOnOneTimer) {
  runtime_.StartCodeCountdown(login_);
  Seconds(20);
  runtime_.StartCodeCountdown(password_);
  Seconds(5);
  EXPECT_EQ(runtime_.GetCodeCountdown(login_), 35);
  EXPECT_EQ(runtime_.GetCodeCountdown(password_), 55);
}

TEST_F(RuntimeCountdownTest, UnknownKeyIsIgnored) {
  runtime_.StartCodeCountdown(u"get_code_countdown_timer_unknown");
  Seconds(1);
  EXPECT_EQ(runtime_.GetCodeCountdown(u"get_code_countdown_timer_unknown"), 0);
  // The known keys must stay at 0 too, so an unknown key does not fall through to one of them.
  for (const std::u16string* key : {&login_, &password_}) {
    EXPECT_EQ(runtime_.GetCodeCountdown(*key), 0);
  }
}

class RuntimeSessionTest : public ::testing::Test {
 protected:
  RuntimeSessionTest() {
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // within one process share the name, so the destructor has to empty it between them.
    root_ = fs::temp_directory_path() / ("zp_runtime_" + std::to_string(::getpid()));
    fs::create_directories(root_);
    // runtime_ is already constructed when this runs, so the tests need Runtime to look up the
    // folders when an account is switched, not when it is built.
    SetAppInfo(MakeAppInfo("/opt/zettrapad/", root_.string() + "/"));
  }
  ~RuntimeSessionTest() override {
    SetAppInfo(AppInfo{});
    fs::remove_all(root_);
  }

  fs::path root_;
  Runtime runtime_;
};

TEST_F(RuntimeSessionTest, StartsAsGuestWithoutAccount) {
  auto session = runtime_.GetSession();
  EXPECT_TRUE(session->guest);
  EXPECT_TRUE(runtime_.IsGuest());
  EXPECT_TRUE(session->account_id.empty());
  EXPECT_TRUE(session->database_path.empty());
}

TEST_F(RuntimeSessionTest, SwitchAccountPublishesPathsAndCreatesFolders) {
  const std::string id = "0123456789abcdefABCDEF0123456789";
  ASSERT_TRUE(runtime_.SwitchAccount(nbase::Utf8ToWide(id), u"alice"));
  auto s = runtime_.GetSession();
  const std::string data_root = root_.string() + "/zettrapad/";
  EXPECT_EQ(s->account_id, nbase::Utf8ToWide(id));
  EXPECT_EQ(s->account_name, u"alice");
  EXPECT_EQ(s->database_path, data_root + "data/" + id + ".db");
  EXPECT_EQ(s->ini_path, data_root + "data/" + id + ".ini");
  EXPECT_EQ(s->account_image_folder, data_root + "image/" + id + "/");
  EXPECT_EQ(s->avatar_folder, data_root + "image/" + id + "/avatar/");
  EXPECT_TRUE(nbase::FilePathIsExist(s->avatar_folder, true));
  EXPECT_TRUE(s->guest);  // only a successful login clears it

  ASSERT_TRUE(runtime_.SwitchAccount(gAppConstants->anonymous_account_id, u""));
  EXPECT_EQ(runtime_.GetSession()->database_path,
            data_root + "data/" + std::string(32, '0') + ".db");
}

// An id from the service becomes folder and file names: anything but 32 ASCII
// letters and digits is refused before a folder is made or a path published.
TEST_F(RuntimeSessionTest, SwitchAccountRefusesIdsThatAreNoFileNames) {
  const std::u16string valid = u"0123456789abcdefABCDEF0123456789";
  ASSERT_TRUE(runtime_.SwitchAccount(valid, u"alice"));
  // Held to compare the snapshot itself later, not its fields: a refused switch must not even
  // publish an equal copy.
  const auto before = runtime_.GetSession();
  std::vector<std::string> log;
  nbase::Log::SetObserverForTesting([&](const std::string& line) { log.push_back(line); });
  // Several of these are exactly 32 characters long, such as the path with eight "../" (24) and
  // "etc/pass" (8), so a length check alone would let them through.
  const std::u16string bad_ids[] = {
      u"",
      std::u16string(31, u'0'),
      valid + u"0",
      u"../../../../../../../../etc/pass",
      u"0123456789abcdef0123456789abcd/.",
      u"0123456789abcdef0123456789abcd\0",
      u"0123456789abcdef０123456789abcdef",  // a full-width digit
  };
  for (const std::u16string& bad : bad_ids) {
    SCOPED_TRACE(nbase::WideToUtf8(bad));
    // Emptied each round so the count below proves one log line per refused id.
    log.clear();
    EXPECT_FALSE(runtime_.SwitchAccount(bad, u"mallory"));
    EXPECT_EQ(runtime_.GetSession(), before) << "the session stays as it was";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("切换账号失败"), std::string::npos) << log[0];
  }
  // The observer holds a reference to the local log, so it must go before the test returns.
  nbase::Log::SetObserverForTesting(nullptr);
  EXPECT_FALSE(fs::exists(root_ / "etc"));
  std::vector<std::string> image_folders;
  // Only the folder of the valid id may be here; an extra entry would mean a refused id got as far
  // as creating its folder.
  for (const auto& entry : fs::directory_iterator(root_ / "zettrapad" / "image")) {
    image_folders.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(image_folders, std::vector<std::string>{nbase::WideToUtf8(valid)});
}

// Readers may keep a snapshot for as long as they like, so an update has to publish a new session
// and leave the one already handed out alone.
TEST_F(RuntimeSessionTest, AHeldSnapshotNeverChanges) {
  runtime_.UpdateSession([](RuntimeSession* s) { s->session_id = u"first"; });
  auto held = runtime_.GetSession();
  runtime_.UpdateSession([](RuntimeSession* s) {
    s->session_id.clear();
    s->guest = false;
  });
  EXPECT_EQ(held->session_id, u"first");
  EXPECT_TRUE(held->guest);
  EXPECT_TRUE(runtime_.GetSessionId().empty());
  EXPECT_FALSE(runtime_.IsGuest());
}

// A worker reading while the UI thread switches accounts must always see an id
// and a path that belong together.
TEST_F(RuntimeSessionTest, ReadersSeeWholeSessionsWhileTheUiThreadSwitches) {
  std::atomic<bool> done{false};
  std::atomic<int> mismatches{0};
  std::thread reader([&] {
    while (!done.load()) {
      auto s = runtime_.GetSession();
      // The first session has no account and no path yet, so there is no pair to compare.
      if (s->account_id.empty()) continue;
      const std::string id = nbase::WideToUtf8(s->account_id);
      if (s->database_path.find("/" + id + ".db") == std::string::npos) ++mismatches;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // The ids alternate between 5 and 65 characters, so an id paired with the other one's path
    // fails the search. SwitchAccount would refuse both, which is why UpdateSession sets them.
    const std::u16string id =
        i % 2 ? u"short" : u"a-much-longer-account-id-" + std::u16string(40, u'x');
    // Both fields change inside one call. Two calls would publish a session with the new id and
    // the old path in between.
    runtime_.UpdateSession([&](RuntimeSession* s) {
      s->account_id = id;
      s->database_path = "/data/" + nbase::WideToUtf8(id) + ".db";
    });
  }
  // The reader loops until this is set, so joining first would never return.
  done = true;
  reader.join();
  EXPECT_EQ(mismatches.load(), 0);
}

TEST_F(RuntimeSessionTest, SettingsAreSavedOnlyOnceLoaded) {
  ASSERT_TRUE(runtime_.SwitchAccount(u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", u"bob"));
  const std::string ini = runtime_.GetSession()->ini_path;
  EXPECT_FALSE(runtime_.SaveAppConfig());
  EXPECT_FALSE(nbase::FilePathIsExist(ini, false)) << "defaults never replace a stored file";
  // SwitchAccount makes the image folders but not the data folder that holds the ini file, so
  // loading fails until the test creates it.
  EXPECT_FALSE(runtime_.LoadAppConfig()) << "its folder is missing";
  EXPECT_FALSE(runtime_.SaveAppConfig());
  fs::create_directories(fs::path(ini).parent_path());
  // The folder now exists but the ini file does not: that counts as a successful load, and saving
  // is allowed from here on.
  EXPECT_TRUE(runtime_.LoadAppConfig());
  EXPECT_TRUE(runtime_.SaveAppConfig());
  EXPECT_TRUE(nbase::FilePathIsExist(ini, false));

  // Another account's file never gets these settings; the same account keeps them.
  ASSERT_TRUE(runtime_.SwitchAccount(u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", u"bob"));
  EXPECT_TRUE(runtime_.SaveAppConfig());
  ASSERT_TRUE(runtime_.SwitchAccount(u"cccccccccccccccccccccccccccccccc", u"carol"));
  EXPECT_FALSE(runtime_.SaveAppConfig());
  EXPECT_FALSE(nbase::FilePathIsExist(runtime_.GetSession()->ini_path, false));
}

TEST(RuntimeFolderLimitTest, StartsAtTheDefaultAndTakesTheLoginValue) {
  EXPECT_EQ(GetFolderLimit(), 300);
  SetFolderLimit(1000);
  EXPECT_EQ(GetFolderLimit(), 1000);
  // The limit is global to the process, so the default goes back for whatever test runs next.
  SetFolderLimit(300);
}

}  // namespace
}  // namespace zettrapad
