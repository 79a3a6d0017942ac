// What the tests of account database files share: the test constants, the
// stand-in tokenizer, a fixed screen, a scratch folder and keyed options with
// a quick key derivation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/db/db_test_environment.h"

namespace zettrapad {

class DataDbFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetUpDataDbTestSuite(); }
  void SetUp() override {
    UseFixedTestScreen();
    options_.cipher_key = "file key";
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
  }
  void TearDown() override { DataDB::SetScreenSizeSource(nullptr); }

  std::unique_ptr<DataDB> Open(const std::string& path) {
    auto db = std::make_unique<DataDB>(options_);
    // However slow the machine, a second opener waits for the first.
    db->db().SetBusyTimeout(120'000);
    int32_t code = 0;
    std::u16string message;
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(path), &code, &message))
        << code << " " << nbase::WideToUtf8(message);
    return db;
  }

  ndb::test::ScratchDir dir_;
  DataDBOptions options_;
};

}  // namespace zettrapad
