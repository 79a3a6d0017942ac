/*
 * Checks the name of a crash report against fixed texts and against the C library's own calendar,
 * for times around leap days, year ends and zone offsets.
 */
#include "src/app/crash_handler.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zettrapad {
namespace {

// The offset is added before gmtime_r, so the result does not depend on the time zone of the
// machine.
std::string Expected(int64_t seconds, long offset) {
  const time_t local = static_cast<time_t>(seconds + offset);
  std::tm fields = {};
  gmtime_r(&local, &fields);
  char name[32];
  strftime(name, sizeof(name), "%Y%m%d_%H%M%S.txt", &fields);
  return name;
}

TEST(CrashReportFileNameTest, IsTheLocalTimeOfTheCrash) {
  struct Case {
    int64_t seconds;
    long offset;
    const char* name;
  };
  for (const Case& c : {
           Case{0, 0, "19700101_000000.txt"},
           Case{1798732799, 8 * 3600, "20261231_235959.txt"},
           Case{951782400, 0, "20000229_000000.txt"},
           Case{951782399, -5 * 3600, "20000228_185959.txt"},
           Case{4102444800, 0, "21000101_000000.txt"},
       }) {
    EXPECT_EQ(CrashReportFileName(c.seconds, c.offset), c.name) << c.seconds;
    EXPECT_EQ(CrashReportFileName(c.seconds, c.offset), Expected(c.seconds, c.offset));
  }
}

}  // namespace
}  // namespace zettrapad
