/*
 * Checks how the program starts its companion that uploads the log: which executable is chosen,
 * which arguments it gets, and when nothing is started. Each case builds a small program and home
 * folder under the temporary directory and installs a launcher that records the command line
 * instead of running it. The test then compares the recorded arguments with those the case calls
 * for.
 */
#include "src/runtime/bug_reporter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "platform/process/process_launcher.h"
#include "src/core/app_constants.h"
#include "src/runtime/app_info.h"
#include "src/tool/device_identity.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

// Passes the arguments out through a promise, so the test can wait for them on whatever thread
// Run() is called. A promise takes one value and gives one future, so a launcher serves a single
// run.
class RecordingLauncher : public platform::ProcessLauncher {
 public:
  platform::ProcessResult Run(const std::vector<std::string>& argv,
                              const platform::ProcessLimits&) override {
    promise_.set_value(argv);
    return {true, true, 0};
  }
  std::future<std::vector<std::string>> Ran() { return promise_.get_future(); }

 private:
  std::promise<std::vector<std::string>> promise_;
};

struct UploadCase {
  const char* name;
  std::u16string account_id;
  bool log_exists;
  bool reporter_exists;
  bool started;
  std::string folder_word;        // "guest/" or "user/"
  bool installed_layout = false;  // the reporter in <prefix>/lib/zettrapad/, the program in bin/
};

class BugReporterTest : public ::testing::TestWithParam<UploadCase> {
 protected:
  BugReporterTest() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("zp_bugreport_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "lib/zettrapad");
    fs::create_directories(root_ / "home");
    info_ = MakeAppInfo((root_ / "bin").string() + "/", (root_ / "home").string() + "/");
    fs::create_directories(info_.data_root);
    SetAppInfo(info_);
    platform::SetProcessLauncherForTesting(&launcher_);
  }
  ~BugReporterTest() override {
    // The launcher is a member of this fixture, so the global pointer to it is cleared before the
    // member is destroyed.
    platform::SetProcessLauncherForTesting(nullptr);
    SetAppInfo(AppInfo{});
    fs::remove_all(root_);
  }

  fs::path root_;
  AppInfo info_;
  RecordingLauncher launcher_;
};

TEST_P(BugReporterTest, StartsTheReporterWithLogAndUploadName) {
  const UploadCase& c = GetParam();
  if (c.log_exists) {
    ASSERT_TRUE(nbase::WriteFileAtomically(info_.log_file, "log\n"));
  }
  const std::string reporter = c.installed_layout ? (root_ / "lib/zettrapad/bugreport").string()
                                                  : info_.program_folder + "bugreport";
  if (c.reporter_exists) {
    ASSERT_TRUE(nbase::WriteFileAtomically(reporter, "", 0755));
    // The installed companion wins over a stray file beside the program.
    if (c.installed_layout) {
      ASSERT_TRUE(nbase::WriteFileAtomically(info_.program_folder + "bugreport", "", 0755));
    }
  }

  auto ran = launcher_.Ran();
  EXPECT_EQ(UploadLogWithBugReporter(c.account_id), c.started);
  // Nothing was launched in these cases, so the promise stays empty and ran.get() below would wait
  // forever.
  if (!c.started) return;

  // A guest's log is named after the program's uuid, because the guest id is empty or all zeros
  // and would not tell one guest from another. An account's log is named after the account id.
  const bool guest = c.folder_word == "guest/";
  const std::string file =
      guest ? nbase::WideToUtf8(GetProgramUuid()) : nbase::WideToUtf8(c.account_id);
  const std::string name = "8.0.5/" + c.folder_word + file + ".log";
  EXPECT_EQ(ran.get(), (std::vector<std::string>{reporter, "-c", info_.log_file, name}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BugReporterTest,
    ::testing::Values(UploadCase{"EmptyIdIsGuest", u"", true, true, true, "guest/"},
                      UploadCase{"AnonymousIdIsGuest", std::u16string(32, u'0'), true, true, true,
                                 "guest/"},
                      UploadCase{"Account", u"4f2a", true, true, true, "user/"},
                      UploadCase{"NoLogFile", u"4f2a", false, true, false, ""},
                      UploadCase{"NoReporter", u"4f2a", true, false, false, ""},
                      UploadCase{"InstalledReporter", u"4f2a", true, true, true, "user/", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zettrapad
