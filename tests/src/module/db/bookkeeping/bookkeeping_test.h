// The fixture of the bookkeeping-table tests: a fresh keyed database per test
// with the stand-in tokenizer, throw-away constants, the log lines caught, and
// raw access to the same connection for checks and injected faults.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/db/db_test_environment.h"

namespace zettrapad {

class BookkeepingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetUpDataDbTestSuite(); }

  void SetUp() override {
    UseFixedTestScreen();
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db.Open(nbase::Utf8ToWide(dir.File("book.db")), &code, &message))
        << nbase::WideToUtf8(message);
    // Durability is not under test; syncing every commit only makes the tests slow.
    Exec("PRAGMA synchronous=OFF");
    nbase::Log::SetObserverForTesting([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    nbase::Log::SetObserverForTesting(nullptr);
    DataDB::SetScreenSizeSource(nullptr);
  }

  static DataDBOptions Options() {
    DataDBOptions options;
    options.cipher_key = "bookkeeping key";
    options.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    return options;
  }

  // Every row of |sql| on the object's own connection, as "a|b|c".
  std::vector<std::string> Raw(const std::string& sql) {
    return ndb::test::Rows(db.db().handle(), sql);
  }
  std::string Count(const std::string& table) { return Raw("SELECT count(*) FROM " + table)[0]; }
  void Exec(const std::string& sql) { ASSERT_EQ(ndb::test::Exec(db.db().handle(), sql), 0) << sql; }
  // Makes every |event| ("INSERT", "DELETE", ...) on |table| that matches
  // |when| fail with a constraint error (19), for this connection only.
  void FailOn(const std::string& event, const std::string& table, const std::string& when = "1") {
    Exec("CREATE TEMP TRIGGER fail_" + table + "_" + event + " BEFORE " + event + " ON " + table +
         " WHEN " + when + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
  }
  void CloseDb() { ASSERT_TRUE(db.db().Close()); }

  // True when exactly one line was logged and it holds |text|.
  bool LoggedOnly(const std::string& text) const {
    return lines.size() == 1 && lines[0].find(text) != std::string::npos;
  }
  // Each call fails and logs exactly its one line.
  struct FailureCase {
    const char* name;
    std::function<bool()> call;
    const char* line;
  };
  void ExpectFailures(const std::vector<FailureCase>& cases) {
    for (const FailureCase& c : cases) {
      lines.clear();
      EXPECT_FALSE(c.call()) << c.name;
      EXPECT_TRUE(LoggedOnly(c.line)) << c.name << "\n" << AllLines();
    }
  }
  std::string AllLines() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }

  ndb::test::ScratchDir dir;
  DataDB db{Options()};
  std::vector<std::string> lines;
};

}  // namespace zettrapad
