/*
 * Compares formatted results with expected text, for wide output from a table and for narrow
 * output directly. Strings of either width are accepted by %s in both directions.
 */
#include "kit/base/format.h"

#include <gtest/gtest.h>

namespace nbase {
namespace {

TEST(FormatTest, ConversionsFromATable) {
  std::string s_narrow = "窄";
  // The table also fixes the odd cases: a conversion without an argument yields nothing, so "%d
  // %d" with 1 gives "1 ", and a lone % at the end is kept.
  struct Case {
    std::u16string got;
    std::u16string expected;
  } cases[] = {
      {FormatWideString(u"%s共%d条", u"便签", 3), u"便签共3条"},
      {FormatWideString(u"%04d%02d%02d_%02d%02d%02d", 2026, 1, 2, 3, 4, 5), u"20260102_030405"},
      {FormatWideString(u"%I64d|%lld|%lu", int64_t(-5), 6LL, 7UL), u"-5|6|7"},
      {FormatWideString(u"%x %X %08u", 255, 255, 42u), u"ff FF 00000042"},
      {FormatWideString(u"%.2f", 3.14159), u"3.14"},
      {FormatWideString(u"[%-4s][%4s]", u"ab", u"cd"), u"[ab  ][  cd]"},
      {FormatWideString(u"%.1s", u"便签"), u"便"},
      {FormatWideString(u"%s", s_narrow), u"窄"},
      {FormatWideString(u"%c", u'签'), u"签"},
      {FormatWideString(u"100%%"), u"100%"},
      {FormatWideString(u"%d %d", 1), u"1 "},
      {FormatWideString(u"tail %"), u"tail %"},
      {FormatWideString(u"#%02X%02X%02X", 0x12, 0xAB, 0), u"#12AB00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FormatTest, NarrowFormatting) {
  EXPECT_EQ(StringPrintf("%s/%d", "guest", 8), "guest/8");
  EXPECT_EQ(StringPrintf("%s", std::u16string(u"便签")), "便签");
}

}  // namespace
}  // namespace nbase
