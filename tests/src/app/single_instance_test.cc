// One program a data folder: what a user may delete beside the notes while the
// program runs does not let a second start in.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "src/app/instance_mapping.h"
#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

// Every file of a folder, not its folders, as a cleaning up of stray files.
void RemoveFilesOf(const std::string& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_directory()) fs::remove(entry.path());
  }
}

TEST_F(AppProcessTest, FilesDeletedBesideTheNotesLeaveTheSecondStartHandingOver) {
  const pid_t first = Start();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始"));
  EXPECT_EQ(FindInstanceHolder(data_home_), first);
  RemoveFilesOf(data_home_);
  RemoveFilesOf(data_root_);  // the log too: what a second program logs is seen

  const pid_t second = Start();
  EXPECT_EQ(WaitForExit(second), 0);
  EXPECT_EQ(CountOccurrences(Log(), "启动程序"), 0) << "the second start ran:\n" << Log();
  EXPECT_TRUE(WaitFor([&] { return BlockIsZero(); })) << "the first took the hand-over";
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "and still runs";
  EXPECT_EQ(FindInstanceHolder(data_home_), first);

  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(first), 0);
  EXPECT_EQ(FindInstanceHolder(data_home_), 0);
}

}  // namespace
}  // namespace zettrapad
