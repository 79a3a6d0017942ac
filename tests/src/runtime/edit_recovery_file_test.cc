// The recovery file of typing a quit could not write: whole or not taken at
// all, sealed under the database's key, and written on a disk that filled
// after the session kept its room.
#include "src/runtime/edit_recovery_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "src/runtime/account_database_files.h"
#include "tests/kit/db/db_test_util.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

constexpr char kFullDiskChild[] = "ZP_RECOVERY_FULL_DISK";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class EditRecoveryFileTest : public ::testing::Test {
 protected:
  void SetUp() override { UseKey(std::string(64, 'a')); }
  void TearDown() override { SetAccountDatabaseOptionsForTesting(nullptr); }
  void UseKey(const std::string& key) {
    options_ = DefaultDataDBOptions();
    options_.cipher_key = key;
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Gcm());
    options_.cipher.raw_key = true;
    SetAccountDatabaseOptionsForTesting(&options_);
  }
  // Two notes and a to-do item; one text longer than a page.
  static std::vector<RecoveredEdit> Edits() {
    std::u16string long_text;
    for (int i = 0; i < 900; ++i) long_text += u"满盘时输入的文字 ";
    return {{u"note_edit_journal:normal_note:n1", u"{\"text\":\"Typed on a full disk\"}", u"会议"},
            {u"note_edit_journal:normal_note:n2", long_text, u"命名02"},
            {u"todo_item_edit_journal:i1", u"{}", u"待办事项"}};
  }
  std::string Database() const { return dir_.path() + "/guest.db"; }
  std::string File() const { return EditRecoveryPath(Database()); }
  void Write(const std::vector<RecoveredEdit>& edits) {
    std::string failure;
    ASSERT_TRUE(WriteEditRecovery(Database(), edits, &failure)) << failure;
  }
  EditRecoveryRead Read(std::vector<RecoveredEdit>* edits) {
    std::string failure;
    return ReadEditRecovery(Database(), edits, &failure);
  }

  DataDBOptions options_;
  ndb::test::ScratchDir dir_;
};

TEST_F(EditRecoveryFileTest, WrittenWholeItReadsBackUnderTheKeyAndOnlyTheOwnerReadsIt) {
  std::vector<RecoveredEdit> read;
  EXPECT_EQ(Read(&read), EditRecoveryRead::kNone);
  ASSERT_TRUE(ReserveEditRecoveryRoom(Database()));
  ASSERT_NO_FATAL_FAILURE(Write(Edits()));
  ASSERT_EQ(Read(&read), EditRecoveryRead::kRead);
  ASSERT_EQ(read.size(), 3u);
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].key, Edits()[i].key);
    EXPECT_EQ(read[i].json, Edits()[i].json);
    EXPECT_EQ(read[i].label, Edits()[i].label);
  }
  struct stat info = {};
  ASSERT_EQ(stat(File().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The room was renamed into the file; nothing of the text is in clear.
  EXPECT_FALSE(fs::exists(File() + ".tmp"));
  const std::string bytes = ReadAll(File());
  EXPECT_EQ(bytes.find("Typed on a full disk"), std::string::npos);
  // Long enough that random sealed bytes cannot hold it by chance.
  EXPECT_EQ(bytes.find("note_edit_journal"), std::string::npos);
  EXPECT_TRUE(RemoveEditRecovery(Database()));
  EXPECT_EQ(Read(&read), EditRecoveryRead::kNone);
}

// A write cut short leaves only the temporary name, which is never read;
// the room kept there is taken again by the next session.
TEST_F(EditRecoveryFileTest, TheTemporaryNameIsNeverTaken) {
  ASSERT_TRUE(ReserveEditRecoveryRoom(Database()));
  EXPECT_EQ(fs::file_size(File() + ".tmp"), static_cast<uintmax_t>(kEditRecoveryRoomBytes));
  ASSERT_NO_FATAL_FAILURE(Write(Edits()));
  fs::rename(File(), File() + ".tmp");
  std::vector<RecoveredEdit> read;
  EXPECT_EQ(Read(&read), EditRecoveryRead::kNone);
  EXPECT_TRUE(ReserveEditRecoveryRoom(Database()));
  ReleaseEditRecoveryRoom(Database());
  EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

TEST_F(EditRecoveryFileTest, AFileThatIsNotWholeOrNotThisKeysIsUnreadableAndSetAside) {
  const struct {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"cut inside a page", [this] { fs::resize_file(File(), 4096); }},
      {"cut after a page", [this] { fs::resize_file(File(), fs::file_size(File()) - 4096); }},
      {"a byte changed",
       [this] {
         std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(100);
         f.put('\x5a');
       }},
      {"another account's key", [this] { UseKey(std::string(64, 'b')); }},
      {"not a recovery file",
       [this] { ASSERT_TRUE(nbase::WriteFileAtomically(File(), "SQLite format 3", 0600)); }},
      {"larger than the bound", [this] { fs::resize_file(File(), kEditRecoveryMaxBytes + 1); }},
      {"a folder", [this] {
         fs::remove(File());
         fs::create_directory(File());
       }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseKey(std::string(64, 'a'));
    fs::remove_all(File());
    fs::remove_all(File() + ".unreadable");
    ASSERT_NO_FATAL_FAILURE(Write(Edits()));
    c.damage();
    std::vector<RecoveredEdit> read;
    std::string failure;
    EXPECT_EQ(ReadEditRecovery(Database(), &read, &failure), EditRecoveryRead::kUnreadable);
    EXPECT_TRUE(read.empty());
    EXPECT_NE(failure.find(File()), std::string::npos) << failure;
    EXPECT_TRUE(SetAsideEditRecovery(Database()));
    EXPECT_EQ(Read(&read), EditRecoveryRead::kNone);
  }
}

// A second quit on a full disk before any start took the first one's file:
// the earlier typing stays behind the newer, that of the same note too (a
// repeat of the same text once), and an unreadable file is set aside rather
// than written over.
TEST_F(EditRecoveryFileTest, ALaterQuitAddsToTheFileAnEarlierOneLeft) {
  ASSERT_NO_FATAL_FAILURE(Write(Edits()));
  std::string failure;
  ASSERT_TRUE(AddToEditRecovery(
      Database(),
      {{u"note_edit_journal:normal_note:n1", u"{\"text\":\"Typed again\"}", u"会议"},
       {u"note_edit_journal:normal_note:n3", u"{}", u"第三"},
       Edits()[2]},
      &failure))
      << failure;
  std::vector<RecoveredEdit> read;
  ASSERT_EQ(Read(&read), EditRecoveryRead::kRead);
  std::vector<std::u16string> keys;
  for (const RecoveredEdit& edit : read) keys.push_back(edit.key + u"=" + edit.json.substr(0, 30));
  EXPECT_EQ(keys, (std::vector<std::u16string>{
                      u"note_edit_journal:normal_note:n1={\"text\":\"Typed again\"}",
                      u"note_edit_journal:normal_note:n3={}", u"todo_item_edit_journal:i1={}",
                      u"note_edit_journal:normal_note:n1={\"text\":\"Typed on a full disk\"",
                      u"note_edit_journal:normal_note:n2=" + Edits()[1].json.substr(0, 30)}));

  ASSERT_TRUE(nbase::WriteFileAtomically(File(), "SQLite format 3", 0600));
  ASSERT_TRUE(AddToEditRecovery(Database(), {Edits()[0]}, &failure)) << failure;
  EXPECT_EQ(ReadAll(File() + ".unreadable"), "SQLite format 3");
  ASSERT_EQ(Read(&read), EditRecoveryRead::kRead);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].key, Edits()[0].key);
}

// A file system of 4 MB filled to its last block after the room was kept:
// the file still goes there, and without the room it cannot. Run in a mount
// namespace of its own, as the child of the case below.
TEST_F(EditRecoveryFileTest, AFullDiskTakesTheFileIntoTheRoomKeptForIt) {
  const char* folder = std::getenv(kFullDiskChild);
  if (!folder) {
    if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no mount namespace here";
    }
    std::string mount = dir_.path() + "/small";
    fs::create_directories(mount);
    std::string unshare = "/usr/bin/unshare", m = "-m", p = "--propagation", priv = "private",
                sh = "/bin/sh", c = "-c",
                script = "mount -t tmpfs -o size=4m tmpfs \"$1\" && " +
                         std::string(kFullDiskChild) + "=\"$1\" exec \"$0\" --gtest_filter=" +
                         "EditRecoveryFileTest.AFullDiskTakesTheFileIntoTheRoomKeptForIt",
                self = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {unshare.data(), m.data(),      p.data(),    priv.data(),  sh.data(),
                    c.data(),       script.data(), self.data(), mount.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
    return;
  }
  const std::string kept = std::string(folder) + "/kept.db";
  const std::string bare = std::string(folder) + "/bare.db";
  ASSERT_TRUE(ReserveEditRecoveryRoom(kept));
  {
    const int fd = open((std::string(folder) + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, '\0');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
  }
  std::string failure;
  EXPECT_FALSE(WriteEditRecovery(bare, Edits(), &failure));
  EXPECT_NE(failure.find(std::strerror(ENOSPC)), std::string::npos) << failure;
  EXPECT_FALSE(fs::exists(EditRecoveryPath(bare)));
  EXPECT_FALSE(fs::exists(EditRecoveryPath(bare) + ".tmp"));
  ASSERT_TRUE(WriteEditRecovery(kept, Edits(), &failure)) << failure;
  std::vector<RecoveredEdit> read;
  EXPECT_EQ(ReadEditRecovery(kept, &read, &failure), EditRecoveryRead::kRead) << failure;
  EXPECT_EQ(read.size(), 3u);
}

}  // namespace
}  // namespace zettrapad
