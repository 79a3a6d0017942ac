// scripts/run asked to change the service while a copy of the program runs
// on the data home (the program holds its data folder locked with flock):
// the settings change for the next start, and it says that the running copy
// must be restarted, starting nothing and ending non-zero.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/kit/db/db_test_util.h"
#include "tests/service/command_output.h"

namespace zettrapad {
namespace {

TEST(RunScriptTest, AServiceChangeWhileACopyRunsSaysItMustBeRestarted) {
  const std::string root = ndb::test::NewProgramScratchDir().path();
  const std::string service = root + "/service";
  std::filesystem::create_directories(service + "/tls");
  // What scripts/service start leaves in its home.
  std::ofstream(service + "/tls/ca.pem") << "ca\n";
  std::ofstream(service + "/digest") << "key\niv\n";
  std::ofstream(service + "/oss_key") << "id\nsecret\n";
  const std::string data_folder = root + "/data/zettrapad";
  std::filesystem::create_directories(data_folder);
  const int held = ::open(data_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  for (const char* option : {"--local-service", "--default-service"}) {
    SCOPED_TRACE(option);
    const std::string command = "env ZP_SERVICE_HOME=" + service + " XDG_CONFIG_HOME=" + root +
                                "/config XDG_DATA_HOME=" + root + "/data ZP_RUN_BUILD_DIR=" + root +
                                "/build " + ZP_SCRIPTS_DIR + "/run " + option + " 2>&1";
    const test::CommandOutput run = test::RunCommand(command);
    ASSERT_TRUE(run.started);
    const std::string& text = run.text;
    const int status = run.status;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text;
    EXPECT_NE(text.find("ZettraPad is running on " + data_folder +
                        " and keeps the service it started with"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("quit it"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(root + "/build")) << "it built and started";
  }
  // The change stays for the next start.
  EXPECT_TRUE(std::filesystem::exists(root + "/config/zettrapad/protected.ini"));
  ::close(held);
}

}  // namespace
}  // namespace zettrapad
