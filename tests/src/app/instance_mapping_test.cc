/*
 * Drives the shared memory block in which one process leaves a text command for the running
 * program, and the lock that keeps two holders apart. The block's name and the lock's path both
 * derive from a data home, so the fixture makes a temporary home with the process id in it. A
 * block must be created before WriteInstanceCommand can succeed; TakeCommand then reads what lies
 * there, while the fixture looks at the raw bytes by the block's name.
 */
#include "src/app/instance_mapping.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class InstanceMappingTest : public ::testing::Test {
 protected:
  InstanceMappingTest()
      : home_((fs::temp_directory_path() / ("zp_mapping_" + std::to_string(getpid()))).string() +
              "/"),
        name_(InstanceMappingName(home_)) {
    fs::create_directories(home_);
  }
  ~InstanceMappingTest() override {
    mapping_.Close();
    fs::remove_all(home_);
  }

  // Opens the block by name, past InstanceMapping. With no block, fd is -1, pread returns -1 and
  // the check fails.
  std::string Bytes() const {
    int fd = shm_open(name_.c_str(), O_RDONLY, 0);
    std::string bytes(kInstanceMappingBytes, '\0');
    EXPECT_EQ(pread(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    close(fd);
    return bytes;
  }
  void WriteRaw(const std::string& bytes) {
    int fd = shm_open(name_.c_str(), O_RDWR, 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    close(fd);
  }

  std::string home_;
  std::string name_;
  InstanceMapping mapping_;
};

TEST_F(InstanceMappingTest, WriterZeroesTheBlockAndCopiesTheTextWithoutTerminator) {
  ASSERT_TRUE(mapping_.Create(name_));
  // Makes stale bytes visible: a byte the writer did not zero would still be 'x'.
  WriteRaw(std::string(kInstanceMappingBytes, 'x'));
  ASSERT_TRUE(WriteInstanceCommand(name_, kCommandQuit));
  std::string expected(kInstanceMappingBytes, '\0');
  // Eight bytes are the four UTF-16 units of "Quit" at two bytes each; the rest of the block must
  // be zero.
  std::memcpy(expected.data(), kCommandQuit, 8);
  EXPECT_EQ(Bytes(), expected);
}

struct CommandCase {
  std::u16string text;
  InstanceMapping::Command command;
};

class InstanceCommandTest : public InstanceMappingTest,
                            public ::testing::WithParamInterface<CommandCase> {};

TEST_P(InstanceCommandTest, OnlyRecognisedCommandsAreTakenAndCleared) {
  const CommandCase& c = GetParam();
  ASSERT_TRUE(mapping_.Create(name_));
  ASSERT_TRUE(WriteInstanceCommand(name_, c.text));
  const std::string before = Bytes();
  EXPECT_EQ(mapping_.TakeCommand(), c.command);
  if (c.command == InstanceMapping::Command::kNone) {
    EXPECT_EQ(Bytes(), before) << "left untouched";
  } else {
    EXPECT_EQ(Bytes(), std::string(kInstanceMappingBytes, '\0'));
    EXPECT_EQ(mapping_.TakeCommand(), InstanceMapping::Command::kNone) << "acted on once";
  }
}

// The match is on the whole text and on case: "quit" and "Activated" give kNone. An empty text
// leaves an all-zero block.
INSTANTIATE_TEST_SUITE_P(
    Texts, InstanceCommandTest,
    ::testing::Values(CommandCase{u"Quit", InstanceMapping::Command::kQuit},
                      CommandCase{u"Activate", InstanceMapping::Command::kActivate},
                      CommandCase{u"quit", InstanceMapping::Command::kNone},
                      CommandCase{u"Activated", InstanceMapping::Command::kNone},
                      CommandCase{u"Hello", InstanceMapping::Command::kNone},
                      CommandCase{u"", InstanceMapping::Command::kNone},
                      CommandCase{std::u16string(128, u'A'), InstanceMapping::Command::kNone}));

// The block holds one command, not a queue. "Quit" is also shorter than "Activate": without
// zeroing before the copy the text would read "Quitvate" and be taken as nothing.
TEST_F(InstanceMappingTest, LaterCommandOverwritesAPendingOne) {
  ASSERT_TRUE(mapping_.Create(name_));
  ASSERT_TRUE(WriteInstanceCommand(name_, kCommandActivate));
  ASSERT_TRUE(WriteInstanceCommand(name_, kCommandQuit));
  EXPECT_EQ(mapping_.TakeCommand(), InstanceMapping::Command::kQuit);
}

TEST_F(InstanceMappingTest, WriterFailsWithoutARunningProgramOrForALongText) {
  EXPECT_FALSE(WriteInstanceCommand(name_, kCommandActivate));
  ASSERT_TRUE(mapping_.Create(name_));
  // One unit more than the 128 that the command cases write with success: a longer text is
  // refused, not cut.
  EXPECT_FALSE(WriteInstanceCommand(name_, std::u16string(129, u'A')));
  mapping_.Close();
  EXPECT_FALSE(WriteInstanceCommand(name_, kCommandActivate));
}

TEST_F(InstanceMappingTest, CreateTakesOverALeftBlockAndClearsIt) {
  {
    InstanceMapping crashed;
    ASSERT_TRUE(crashed.Create(name_));
  }
  ASSERT_TRUE(mapping_.Create(name_));
  ASSERT_TRUE(WriteInstanceCommand(name_, kCommandActivate));
  // Creates again without Close: the pending Activate belongs to the earlier run and must not
  // reach the new one.
  ASSERT_TRUE(mapping_.Create(name_));
  EXPECT_EQ(mapping_.TakeCommand(), InstanceMapping::Command::kNone);
}

// An installer writes as soon as the block can be opened: a command written
// while the block is being made must still be there for the first poll.
TEST_F(InstanceMappingTest, CommandWrittenWhileTheBlockIsMadeIsKept) {
  for (int round = 0; round < 200; ++round) {
    std::thread writer([&] {
      while (!WriteInstanceCommand(name_, kCommandQuit)) {
      }
    });
    ASSERT_TRUE(mapping_.Create(name_));
    writer.join();
    ASSERT_EQ(mapping_.TakeCommand(), InstanceMapping::Command::kQuit) << "round " << round;
    // Makes the next round's writer spin until Create makes a new block, instead of writing into
    // this one and having Create clear it.
    mapping_.Close();
  }
}

TEST_F(InstanceMappingTest, NamesDependOnTheDataHome) {
  EXPECT_NE(InstanceMappingName(home_), InstanceMappingName(home_ + "other/"));
  EXPECT_EQ(InstanceMappingName(home_), name_);
  EXPECT_EQ(InstanceLockPath(home_), home_ + "zettrapad/");
  // A HOME ending in '/' spells the same data home with "//".
  const std::string doubled = home_.substr(0, home_.size() - 1) + "//";
  EXPECT_EQ(InstanceMappingName(doubled), name_);
  EXPECT_EQ(InstanceLockPath(doubled), home_ + "zettrapad/");
}

TEST_F(InstanceMappingTest, LockIsHeldUntilReleased) {
  const std::string path = InstanceLockPath(home_);
  InstanceLock first;
  InstanceLock second;
  ASSERT_EQ(first.Acquire(path), InstanceLock::Result::kAcquired);
  // Both locks sit in one process, so exclusion has to work between objects; a POSIX record lock
  // from fcntl would let the second one through.
  EXPECT_EQ(second.Acquire(path), InstanceLock::Result::kHeldByOther);
  first.Release();
  EXPECT_EQ(second.Acquire(path), InstanceLock::Result::kAcquired);
  // Nothing creates missing/, and the result has to differ from kHeldByOther, since no one else
  // holds this lock.
  EXPECT_EQ(InstanceLock().Acquire(home_ + "missing/x.lock"), InstanceLock::Result::kFailed);
}

}  // namespace
}  // namespace zettrapad
