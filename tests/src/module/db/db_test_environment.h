// What tests of whole account databases set up: throw-away constants and the
// stand-in tokenizer for every connection (once per suite), and a fixed
// screen behind the default window rectangles (per test, undone after it).
#pragma once

#include <sqlite3.h>

#include <utility>

#include "src/module/db/data_db.h"
#include "tests/src/utils/test_constants.h"

extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace zettrapad {

inline void SetUpDataDbTestSuite() {
  UseTestAppConstants();
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
}

inline void UseFixedTestScreen() {
  DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
}

}  // namespace zettrapad
