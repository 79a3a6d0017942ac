// StartupWork in this process: the configuration it hands over is the file's,
// the database thread runs once it is taken and every worker once they are
// asked for, and every way out stops them.
#include "src/app/startup_work.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>

#include "kit/base/file_util.h"
#include "kit/base/thread_manager.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class StartupWorkTest : public ::testing::Test {
 protected:
  StartupWorkTest() {
    dir_ = fs::temp_directory_path() / ("zp_startup_work_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    path_ = (dir_ / "zettrapad" / "protected.ini").string();
  }
  ~StartupWorkTest() override { fs::remove_all(dir_); }

  static bool AnyWorkerRegistered() {
    for (const WorkerThreadSpec& spec : WorkerThreads::Table()) {
      if (nbase::ThreadManager::GetLoop(spec.number)) return true;
    }
    return false;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(StartupWorkTest, HandsOverTheFilesConfigurationThenEveryWorkerRunning) {
  struct Case {
    const char* what;
    const char* file;  // nullptr: a fresh home, no file yet
  } cases[] = {
      {"fresh home", nullptr},
      {"used home", "[secrets]\ndb_cipher_key = used-key\n[service]\npush_port = 4433\n"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_);
    if (c.file) {
      fs::create_directories(fs::path(path_).parent_path());
      ASSERT_TRUE(nbase::WriteFileAtomically(path_, c.file, 0600)) << c.what;
    }
    {
      StartupWork work(path_);
      const ProtectedConfig config = work.TakeProtectedConfig();
      // The file holds what was handed over (a fresh home's made keys too).
      const ProtectedConfig stored =
          ProtectedConfigFile::Load(path_, ProtectedConfigFile::BuildDefaults());
      EXPECT_FALSE(config.db_cipher_key.empty()) << c.what;
      EXPECT_EQ(config.db_cipher_key, stored.db_cipher_key) << c.what;
      EXPECT_EQ(config.login_key, stored.login_key) << c.what;
      EXPECT_EQ(config.push_port, stored.push_port) << c.what;
      if (c.file) {
        EXPECT_EQ(config.db_cipher_key, "used-key");
        EXPECT_EQ(config.push_port, "4433");
      }
      // The guest file's opens are posted here, with the other workers
      // still starting.
      std::promise<void> opened;
      ASSERT_TRUE(nbase::PostTaskToThread(kDatabaseThreadNumber, [&] { opened.set_value(); }))
          << c.what;
      opened.get_future().wait();
      ASSERT_NE(work.workers(), nullptr);
      for (const WorkerThreadSpec& spec : WorkerThreads::Table()) {
        std::promise<void> ran;
        ASSERT_TRUE(nbase::PostTaskToThread(spec.number, [&ran] { ran.set_value(); }))
            << c.what << ": " << spec.name;
        ran.get_future().wait();
      }
    }
    EXPECT_FALSE(AnyWorkerRegistered()) << c.what << ": a worker outlived the work";
  }
}

// A start that fails before the constants (the folders, the display) never
// takes the work: the end still waits for it and stops the workers.
TEST_F(StartupWorkTest, EndingUntakenWaitsForTheWorkAndStopsTheWorkers) {
  { StartupWork work(path_); }
  EXPECT_FALSE(AnyWorkerRegistered());
  EXPECT_TRUE(fs::exists(path_)) << "the work was cut short";
}

}  // namespace
}  // namespace zettrapad
