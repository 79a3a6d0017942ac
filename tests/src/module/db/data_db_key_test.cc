// The program's account databases are always encrypted: without a key (the
// protected settings could not be read, or a new key could not be stored) the
// open fails before any file exists, never leaving a plain database on disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"

namespace zettrapad {
namespace {

TEST(DataDBKeyTest, TheProgramsOptionsRequireTheirKey) {
  const DataDBOptions options = DefaultDataDBOptions();
  EXPECT_TRUE(options.require_key);
  EXPECT_FALSE(options.cipher_key.empty());
}

TEST(DataDBKeyTest, AMissingRequiredKeyFailsTheOpenAndWritesNothing) {
  ndb::test::ScratchDir dir;
  DataDBOptions options;
  options.require_key = true;
  for (const std::string name : {"new.db", "existing.db"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    if (name == "existing.db") {
      // A file that exists is not touched either, whatever it holds.
      sqlite3* raw = ndb::test::OpenKeyed(path, "", ndb::CipherParams::Version4());
      ASSERT_NE(raw, nullptr);
      sqlite3_close(raw);
    }
    const bool existed = std::filesystem::exists(path);
    const auto size = existed ? std::filesystem::file_size(path) : 0;
    DataDB db(options);
    int32_t code = 0;
    std::u16string message;
    EXPECT_FALSE(db.Open(nbase::Utf8ToWide(path), &code, &message));
    EXPECT_EQ(code, SQLITE_CANTOPEN);
    EXPECT_NE(message.find(u"密钥"), std::u16string::npos) << nbase::WideToUtf8(message);
    EXPECT_FALSE(db.db().IsOpen());
    EXPECT_EQ(std::filesystem::exists(path), existed);
    if (existed) {
      EXPECT_EQ(std::filesystem::file_size(path), size);
    }
  }
}

}  // namespace
}  // namespace zettrapad
