/*
 * Looks up zlib functions by name at run time and checks that they behave like the ones this test
 * is linked against. Lookups are chained on one binder, which gives a single answer for the
 * library and all its symbols together.
 */
#include "kit/base/shared_library.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace nbase {
namespace {

TEST(SymbolBinderTest, BindsEveryFunctionAskedForOrAnswersFalse) {
  struct Case {
    const char* library;
    const char* second_symbol;
    bool bound;
  };
  for (const Case& c :
       {Case{"libz.so.1", "crc32", true}, Case{"libz.so.1", "zp_no_such_function", false},
        Case{"libzp-no-such-library.so.9", "crc32", false}}) {
    SCOPED_TRACE(std::string(c.library) + " " + c.second_symbol);
    decltype(&::zlibVersion) version = nullptr;
    decltype(&::crc32) checksum = nullptr;
    SymbolBinder bind(c.library);
    bind("zlibVersion", &version)(c.second_symbol, &checksum);
    EXPECT_EQ(bind.Bound(), c.bound);
    // After a failed bind a pointer may still be null, so it must not be called.
    if (!c.bound) continue;
    EXPECT_STREQ(version(), zlibVersion()) << "the function the loader binds";
    const Bytef data[] = {'z', 'p'};
    EXPECT_EQ(checksum(0, data, 2), ::crc32(0, data, 2));
  }
}

}  // namespace
}  // namespace nbase
