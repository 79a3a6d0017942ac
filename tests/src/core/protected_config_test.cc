/*
 * Checks how secrets and service settings are read from an ini file laid over built-in defaults,
 * and how a missing database cipher key is generated and stored. The fixture gives each test its
 * own temporary folder, defaults that lack that key, and a copy of the log lines, which are
 * searched for leaked values. ProtectedConfigFile::Load may write the file, while
 * ReadProtectedConfig only reads it. The last tests pass either the file's path or an already read
 * configuration to AppConstants and compare the members it exposes.
 */
#include "src/core/protected_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/core/protected_config_read.h"

namespace zettrapad {
namespace {

class ProtectedConfigTest : public ::testing::Test {
 protected:
  // The folder is named but not created, so a test starts with no file unless it writes one. The
  // process id and test name keep runs at the same time apart, and the removal clears what an
  // aborted run with the same name left.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zp_protected_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    path_ = (dir_ / "zettrapad" / "protected.ini").string();
    // The observer holds |this|, so TearDown has to replace it with an empty one; a later log line
    // would otherwise be added to a destroyed fixture.
    nbase::Log::SetObserverForTesting([this](const std::string& line) { log_.push_back(line); });
    // The "build-" texts show where a value came from. db_cipher_key is left empty, so a key seen
    // in a test came from the file, was generated, or was set by that test.
    defaults_.digest_key = "build-digest-key";
    defaults_.login_iv = "build-login-iv";
    defaults_.oss_access_key_secret = "build-oss-secret";
    defaults_.oss_endpoint = "storage.build.example";
  }
  void TearDown() override {
    nbase::Log::SetObserverForTesting({});
    std::filesystem::remove_all(dir_);
  }

  void WriteFile(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    ASSERT_TRUE(nbase::WriteFileAtomically(path_, text, 0600));
  }
  std::string ReadFile() {
    std::string text;
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(nbase::ReadFileToString(path_, &text));
    return text;
  }
  // No log line may carry any of |secrets|.
  void ExpectLogFreeOf(const std::vector<std::string>& secrets) {
    for (const std::string& line : log_) {
      for (const std::string& secret : secrets) {
        // Searching for an empty string succeeds at position 0 of any line, so an empty secret
        // would fail the check without a leak.
        if (secret.empty()) continue;
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
      }
    }
  }

  // The file lies two levels down, at zettrapad/protected.ini under this folder, so tests can see
  // whether Load makes the middle folder, or can block it.
  std::filesystem::path dir_;
  std::string path_;
  ProtectedConfig defaults_;
  std::vector<std::string> log_;
};

TEST_F(ProtectedConfigTest, MissingFileGivesDefaultsAndStoresGeneratedKey) {
  ProtectedConfig config = ProtectedConfigFile::Load(path_, defaults_);

  EXPECT_EQ(config.digest_key, "build-digest-key");
  EXPECT_EQ(config.login_iv, "build-login-iv");
  EXPECT_EQ(config.oss_access_key_secret, "build-oss-secret");
  EXPECT_EQ(config.oss_endpoint, "storage.build.example");
  // The defaults hold no key, so 64 characters here mean that Load generated one.
  EXPECT_EQ(config.db_cipher_key.size(), 64u);
  EXPECT_FALSE(log_.empty());

  struct stat file_stat {};
  ASSERT_EQ(::stat(path_.c_str(), &file_stat), 0);
  // The mask drops the file type bits. Only the owner may read or write the file; the folder also
  // needs the owner's execute bit, hence 0700, so that files in it can be reached.
  EXPECT_EQ(file_stat.st_mode & 0777, 0600u);
  struct stat folder_stat {};
  ASSERT_EQ(::stat(std::filesystem::path(path_).parent_path().c_str(), &folder_stat), 0);
  EXPECT_EQ(folder_stat.st_mode & 0777, 0700u);
  // Only the generated key goes into the file; the build's values stay the build's.
  std::string text = ReadFile();
  EXPECT_NE(text.find(config.db_cipher_key), std::string::npos);
  EXPECT_EQ(text.find("build-digest-key"), std::string::npos);
  ExpectLogFreeOf({config.db_cipher_key, "build-digest-key", "build-login-iv", "build-oss-secret"});
}

TEST_F(ProtectedConfigTest, GeneratedKeyPersistsAcrossStarts) {
  ProtectedConfig first = ProtectedConfigFile::Load(path_, defaults_);
  // The second call has to find the key the first one stored; generating again would give a
  // different key.
  ProtectedConfig second = ProtectedConfigFile::Load(path_, defaults_);
  ASSERT_FALSE(first.db_cipher_key.empty());
  EXPECT_EQ(first.db_cipher_key, second.db_cipher_key);
  ExpectLogFreeOf({first.db_cipher_key});
}

TEST_F(ProtectedConfigTest, StartsAtOnceAgreeOnOneKey) {
  constexpr int kStarts = 4;
  // Sized before the threads start, so no element moves while they run, and each thread writes
  // only its own element.
  std::vector<std::string> keys(kStarts);
  std::vector<std::thread> starts;
  for (int i = 0; i < kStarts; ++i) {
    // |i| is captured by value because the loop changes it before a thread may have read it.
    starts.emplace_back(
        [&, i] { keys[i] = ProtectedConfigFile::Load(path_, defaults_).db_cipher_key; });
  }
  for (std::thread& start : starts) start.join();
  ASSERT_FALSE(keys[0].empty());
  for (const std::string& key : keys) EXPECT_EQ(key, keys[0]);
  // One more load shows that the key the threads agreed on is also the one left in the file, not
  // just one they held in memory.
  EXPECT_EQ(ProtectedConfigFile::Load(path_, defaults_).db_cipher_key, keys[0]);
}

TEST_F(ProtectedConfigTest, PresentFileOverridesDefaults) {
  WriteFile(
      "[secrets]\n"
      "db_cipher_key = file-db-key\n"
      "digest_key = file-digest-key\n"
      "digest_iv = file-digest-iv\n"
      "login_key = file-login-key\n"
      "login_iv = file-login-iv\n"
      "reserved_secret = file-reserved\n"
      "skin_archive_password = file-skin\n"
      "export_archive_password = file-export\n"
      "oss_access_key_id = file-oss-id\n"
      "oss_access_key_secret = file-oss-secret\n"
      "[service]\n"
      "oss_endpoint = storage.file.example\n"
      "website_host = https://web.file.example\n"
      "contact_service_phone = 400-000\n");
  // Taken before Load, so that the comparison at the end covers the whole text and not just the
  // parsed values.
  std::string before = ReadFile();

  ProtectedConfig config = ProtectedConfigFile::Load(path_, defaults_);

  // Each row pairs one member with its own file text, so two members read from each other's keys
  // would fail. contact_website is in neither the file nor the defaults and stays empty.
  struct Case {
    const char* name;
    std::string value;
    const char* expected;
  } cases[] = {
      {"db_cipher_key", config.db_cipher_key, "file-db-key"},
      {"digest_key", config.digest_key, "file-digest-key"},
      {"digest_iv", config.digest_iv, "file-digest-iv"},
      {"login_key", config.login_key, "file-login-key"},
      {"login_iv", config.login_iv, "file-login-iv"},
      {"reserved_secret", config.reserved_secret, "file-reserved"},
      {"skin_archive_password", config.skin_archive_password, "file-skin"},
      {"export_archive_password", config.export_archive_password, "file-export"},
      {"oss_access_key_id", config.oss_access_key_id, "file-oss-id"},
      {"oss_access_key_secret", config.oss_access_key_secret, "file-oss-secret"},
      {"oss_endpoint", config.oss_endpoint, "storage.file.example"},
      {"website_host", config.website_host, "https://web.file.example"},
      {"contact_service_phone", config.contact_service_phone, "400-000"},
      {"contact_website (default kept)", config.contact_website, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_EQ(ReadFile(), before) << "a file with a key is never rewritten";
  ExpectLogFreeOf({"file-db-key", "file-digest-key", "file-login-key", "file-skin", "file-export",
                   "file-oss-secret"});
}

TEST_F(ProtectedConfigTest, FileWithoutKeyGetsOneAndKeepsItsValues) {
  // The file has the section but not the key, so Load must add to it. The second load below shows
  // that both the new key and the old password are on disk.
  WriteFile("[secrets]\nskin_archive_password = file-skin\n");
  ProtectedConfig config = ProtectedConfigFile::Load(path_, defaults_);
  ASSERT_EQ(config.db_cipher_key.size(), 64u);
  EXPECT_EQ(config.skin_archive_password, "file-skin");

  ProtectedConfig again = ProtectedConfigFile::Load(path_, defaults_);
  EXPECT_EQ(again.db_cipher_key, config.db_cipher_key);
  EXPECT_EQ(again.skin_archive_password, "file-skin");
  ExpectLogFreeOf({config.db_cipher_key, "file-skin"});
}

// A helper program's read: the file's values, nothing generated or written.
TEST_F(ProtectedConfigTest, ReadChangesNothing) {
  // With the same missing file Load would generate a key and create the folder. Here the key stays
  // empty and not even the outer folder appears.
  ProtectedConfig missing = ReadProtectedConfig(path_, defaults_);
  EXPECT_TRUE(missing.db_cipher_key.empty());
  EXPECT_EQ(missing.digest_key, "build-digest-key");
  EXPECT_FALSE(std::filesystem::exists(dir_));

  const std::string text = "[secrets]\nskin_archive_password = file-skin\n";
  WriteFile(text);
  ProtectedConfig config = ReadProtectedConfig(path_, defaults_);
  EXPECT_TRUE(config.db_cipher_key.empty());
  // Empty because neither the file nor the defaults set it; a read does not invent a value.
  EXPECT_TRUE(config.login_key.empty());
  EXPECT_EQ(config.skin_archive_password, "file-skin");
  EXPECT_EQ(ReadFile(), text);
}

// An unreadable file is not treated as a missing one: it may still hold the key, and writing a new
// one would destroy it. Callers get the defaults with an empty db_cipher_key and must be ready for
// that.
TEST_F(ProtectedConfigTest, UnreadableFileGivesDefaultsAndIsNeverOverwritten) {
  // The second row fails to decode because the bytes 0xFF and 0xFE never occur in UTF-8.
  struct Case {
    const char* name;
    bool as_folder;
    std::string contents;
  } cases[] = {
      {"a folder in the file's place", true, ""},
      {"not UTF-8", false, "[secrets]\ndb_cipher_key = \xff\xfe\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use the same path. The folder made by the first has to go before the second can
    // put a file there, and the log is cleared so that the line expected below belongs to this
    // case.
    std::filesystem::remove_all(dir_);
    log_.clear();
    if (c.as_folder) {
      std::filesystem::create_directories(path_);
    } else {
      WriteFile(c.contents);
    }
    ProtectedConfig config = ProtectedConfigFile::Load(path_, defaults_);
    EXPECT_EQ(config.digest_key, "build-digest-key");
    EXPECT_TRUE(config.db_cipher_key.empty());
    EXPECT_FALSE(log_.empty());
    if (!c.as_folder) {
      EXPECT_EQ(ReadFile(), c.contents);
    }
  }
}

TEST_F(ProtectedConfigTest, KeyThatCannotBeStoredIsNotUsed) {
  // A plain file where the configuration folder should be.
  std::filesystem::create_directories(dir_);
  // The plain file takes the name the folder needs, so the key cannot be written. Load then
  // returns an empty key, since one that lives only in memory would be lost at the next start.
  ASSERT_TRUE(nbase::WriteFileAtomically((dir_ / "zettrapad").string(), "x", 0600));
  ProtectedConfig config = ProtectedConfigFile::Load(path_, defaults_);
  EXPECT_TRUE(config.db_cipher_key.empty());
  EXPECT_EQ(config.digest_key, "build-digest-key");
  EXPECT_FALSE(log_.empty());
}

TEST_F(ProtectedConfigTest, DefaultPathFollowsXdgConfigHome) {
  // Copied into strings, because a later setenv may invalidate the pointer getenv returned. The
  // flag is kept as well, since an empty copy does not tell an unset variable from one set to
  // nothing.
  std::string saved_xdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  bool had_xdg = std::getenv("XDG_CONFIG_HOME") != nullptr;
  std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";

  ::setenv("HOME", "/home/someone", 1);
  // A relative XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME.
  struct Case {
    const char* xdg;  // null: unset
    const char* expected;
  } cases[] = {
      {"/tmp/cfg", "/tmp/cfg/zettrapad/protected.ini"},
      {nullptr, "/home/someone/.config/zettrapad/protected.ini"},
      {"relative/cfg", "/home/someone/.config/zettrapad/protected.ini"},
  };
  for (const Case& c : cases) {
    if (c.xdg) {
      ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(ProtectedConfigFile::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "unset");
  }

  // The environment belongs to the whole process, so the old values are put back for the tests
  // that run after this one.
  if (had_xdg) {
    ::setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  ::setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(ProtectedConfigTest, ConstantsTakeTheirProtectedMembersFromTheFileOrAReadConfiguration) {
  WriteFile(
      "[secrets]\ndb_cipher_key = k1\nexport_archive_password = p2\n"
      "[service]\nwebsite_host = https://web.file.example\n");
  // Differs from the file in the three members the table compares, so each result shows which
  // source was used. The rest equals the defaults, which is why digest_key and the endpoint are
  // expected to be the same in both cases.
  ProtectedConfig read = defaults_;
  read.db_cipher_key = "read-key";
  read.export_archive_password = "read-password";
  read.website_host = "https://web.read.example";
  struct Case {
    const char* what;
    // Without a value the constants load the file at the given path; with one they take it as it
    // is.
    std::optional<ProtectedConfig> given;
    const char *key, *password, *host;
  } cases[] = {
      {"file", std::nullopt, "k1", "p2", "https://web.file.example"},
      // The start-up's read: the file is not read again.
      {"read", read, "read-key", "read-password", "https://web.read.example"},
  };
  for (const Case& c : cases) {
    AppConstantsOptions options;
    options.protected_config_path = path_;
    options.protected_defaults = defaults_;
    options.protected_config = c.given;
    AppConstants constants(options);
    EXPECT_EQ(constants.db_cipher_key, c.key) << c.what;
    EXPECT_EQ(constants.export_archive_password, c.password) << c.what;
    EXPECT_EQ(constants.digest_key, "build-digest-key") << c.what;
    EXPECT_EQ(constants.oss_endpoint_utf8, "storage.build.example") << c.what;
    // The constants hold this member as wide text, so the expected host is converted first; the
    // endpoint above is compared as UTF-8.
    EXPECT_EQ(constants.website_host, nbase::Utf8ToWide(c.host)) << c.what;
  }
}

TEST_F(ProtectedConfigTest, ConstantsFromAReadConfigurationLeaveAMissingFileUnmade) {
  AppConstantsOptions options;
  options.protected_config_path = path_;
  // Giving a configuration skips the load altogether. With only the path, the missing file would
  // have been created with a new key.
  options.protected_config = defaults_;
  AppConstants constants(options);
  EXPECT_EQ(constants.digest_key, "build-digest-key");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace zettrapad
