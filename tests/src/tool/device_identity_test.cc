/*
 * Checks how DeviceIdentity derives the device id, program UUID, device name and system name from
 * files and a host name source that the test controls. The fixture points IdentitySources at a
 * scratch folder, and the tests write the files before they build an identity, since an identity
 * caches what it has read. A new identity on the same sources therefore stands for a new run of
 * the program. The device id ties the pieces together: it is the MD5 of the machine id, an
 * underscore and the program UUID.
 */
#include "src/tool/device_identity.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/tool/md5_digest.h"

namespace zettrapad {
namespace {

class DeviceIdentityTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string root = (std::filesystem::temp_directory_path() / "zp_identity_XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so it needs the string's own
    // writable buffer.
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    root_ = root + "/";
    sources_.machine_id_path = root_ + "machine-id";
    sources_.os_release_path = root_ + "os-release";
    // The trailing slash matters: file names are appended directly to this folder, as UuidFile
    // does.
    sources_.data_folder = root_ + "data/";
    ASSERT_TRUE(nbase::CreateDirectoryRecursively(sources_.data_folder));
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    std::filesystem::remove_all(root_, ec);
  }
  // A failed ASSERT returns from this helper only; the test is marked as failed, but the caller
  // carries on.
  void Write(const std::string& path, const std::string& contents) {
    ASSERT_TRUE(nbase::WriteFileAtomically(path, contents));
  }
  std::string UuidFile() const { return sources_.data_folder + "program_uuid.txt"; }

  std::string root_;
  IdentitySources sources_;
};

struct DeviceIdCase {
  std::optional<std::string> machine_id_file;  // nullopt: no file
  // The part of the hashed text before "_fixed-uuid".
  std::string expected_base;
};

TEST_F(DeviceIdentityTest, DeviceIdMixesMachineIdAndProgramUuid) {
  // Only the first line counts, without its line ending. A missing file and an empty one differ:
  // the first hashes "unknown_device_id_fixed-uuid", the second just "_fixed-uuid".
  const DeviceIdCase cases[] = {
      {"0123456789abcdef0123456789abcdef\n", "0123456789abcdef0123456789abcdef"},
      {"5a5a\r\nsecond line\n", "5a5a"},
      {std::nullopt, "unknown_device_id"},
      {"", ""},
  };
  Write(UuidFile(), "fixed-uuid\n");
  for (const DeviceIdCase& c : cases) {
    SCOPED_TRACE(c.expected_base);
    // The previous round left "changed" in this file, which would spoil the case that expects no
    // file.
    nbase::DeleteFileIfExists(sources_.machine_id_path);
    if (c.machine_id_file) Write(sources_.machine_id_path, *c.machine_id_file);
    DeviceIdentity identity(sources_);
    std::string id = identity.GetDeviceId();
    EXPECT_EQ(id, Md5LowerHex(c.expected_base + "_fixed-uuid"));
    EXPECT_EQ(id.size(), 32u);
    // Cached: a changed source does not change the id within one run.
    Write(sources_.machine_id_path, "changed");
    EXPECT_EQ(identity.GetDeviceId(), id);
  }
}

TEST_F(DeviceIdentityTest, DeviceIdIsStableAcrossRuns) {
  Write(sources_.machine_id_path, "abc\n");
  std::string first = DeviceIdentity(sources_).GetDeviceId();
  EXPECT_EQ(DeviceIdentity(sources_).GetDeviceId(), first);
  // The first run wrote this file and the second read it back. With it gone a new UUID is made, so
  // the id changes although the machine id is the same.
  nbase::DeleteFileIfExists(UuidFile());
  EXPECT_NE(DeviceIdentity(sources_).GetDeviceId(), first);
}

TEST_F(DeviceIdentityTest, ConcurrentFirstCallsShareOneValue) {
  Write(sources_.machine_id_path, "abc\n");
  DeviceIdentity identity(sources_);
  std::string ids[4];
  std::u16string uuids[4];
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    // i is captured by value because the loop goes on changing it while threads start. Each thread
    // writes its own array slots, so the arrays need no lock, and they are read only after the
    // joins.
    threads.emplace_back([&, i] {
      ids[i] = identity.GetDeviceId();
      uuids[i] = identity.GetProgramUuid();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(ids[i], ids[0]);
    EXPECT_EQ(uuids[i], uuids[0]);
  }
  // The id was made from the same UUID file that every later run reads.
  EXPECT_EQ(ids[0], Md5LowerHex("abc_" + nbase::WideToUtf8(uuids[0])));
  // A second identity reads the UUID back from disk, so the value the threads shared must also be
  // the one that was stored.
  EXPECT_EQ(DeviceIdentity(sources_).GetProgramUuid(), uuids[0]);
}

struct UuidFileCase {
  std::optional<std::string> contents;
  std::optional<std::u16string> kept;  // nullopt: a new UUID is made and written
};

TEST_F(DeviceIdentityTest, ProgramUuidFile) {
  // The content is not checked for UUID form: any non-empty first line is kept, even "not a uuid
  // at all". An empty first line, as in "\nsecond", is replaced just like a missing file.
  const UuidFileCase cases[] = {
      {"11111111-2222-4333-8444-555555555555\n", u"11111111-2222-4333-8444-555555555555"},
      {"windows-line\r\nrest", u"windows-line"},
      {"not a uuid at all", u"not a uuid at all"},
      {"", std::nullopt},
      {"\nsecond", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const UuidFileCase& c : cases) {
    SCOPED_TRACE(c.contents.value_or("<none>"));
    nbase::DeleteFileIfExists(UuidFile());
    if (c.contents) Write(UuidFile(), *c.contents);
    DeviceIdentity identity(sources_);
    std::u16string uuid = identity.LoadOrCreateProgramUuid();
    if (c.kept) {
      EXPECT_EQ(uuid, *c.kept);
    } else {
      // The usual text form has 32 hex digits and 4 hyphens.
      EXPECT_EQ(uuid.size(), 36u);
      std::string stored;
      ASSERT_TRUE(nbase::ReadFileToString(UuidFile(), &stored));
      EXPECT_EQ(stored, nbase::WideToUtf8(uuid) + "\n");
    }
    EXPECT_EQ(identity.GetProgramUuid(), uuid);
    EXPECT_EQ(identity.LoadOrCreateProgramUuid(), uuid);
  }
}

TEST_F(DeviceIdentityTest, UnwritableUuidFileGivesAFreshUuidEachTime) {
  // This folder does not exist and is not created, so the UUID cannot be stored.
  // LoadOrCreateProgramUuid then makes a new one per call, while GetProgramUuid keeps its first
  // answer for the life of the object.
  sources_.data_folder = root_ + "missing/folder/";
  DeviceIdentity identity(sources_);
  std::u16string first = identity.LoadOrCreateProgramUuid();
  EXPECT_EQ(first.size(), 36u);
  EXPECT_NE(identity.LoadOrCreateProgramUuid(), first);
  EXPECT_EQ(identity.GetProgramUuid(), identity.GetProgramUuid());
}

TEST_F(DeviceIdentityTest, DeviceNameIsBase64OfTheHostName) {
  // The UTF-8 bytes are encoded: "a" is one byte and needs two padding signs, while "中" is three
  // bytes and fills four characters exactly.
  const struct {
    std::string host;
    std::string name;
  } cases[] = {{"", ""}, {"a", "YQ=="}, {"desk-01", "ZGVzay0wMQ=="}, {"中", "5Lit"}};
  for (const auto& c : cases) {
    sources_.host_name = [&c] { return c.host; };
    EXPECT_EQ(DeviceIdentity(sources_).GetDeviceName(), c.name) << c.host;
  }
  // With no source set, the machine's real host name is used, so the test can only ask that the
  // result is not empty.
  sources_.host_name = nullptr;
  EXPECT_FALSE(DeviceIdentity(sources_).GetDeviceName().empty());
}

TEST_F(DeviceIdentityTest, OsNameFromOsRelease) {
  // PRETTY_NAME wins over NAME. Single or double quotes around the value are removed and an
  // escaped quote inside becomes a plain one.
  const struct {
    std::string os_release;
    std::string name;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Quoted \\'Name\\''\n", "Quoted 'Name'"},
      {"PRETTY_NAME=Plain\n", "Plain"},
  };
  for (const auto& c : cases) {
    Write(sources_.os_release_path, c.os_release);
    DeviceIdentity identity(sources_);
    EXPECT_EQ(identity.GetOsName(), c.name);
    Write(sources_.os_release_path, "PRETTY_NAME=Changed\n");
    EXPECT_EQ(identity.GetOsName(), c.name);  // cached for the run
  }
  // Without a name in os-release, uname names the system.
  Write(sources_.os_release_path, "NAME=x\n");
  std::string name = DeviceIdentity(sources_).GetOsName();
  EXPECT_TRUE(name.starts_with("Linux ")) << name;
}

}  // namespace
}  // namespace zettrapad
