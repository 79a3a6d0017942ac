/*
 * Pins the values and small helpers of AppConstants: setting and language predicates, fixed texts
 * and numbers, operation keys, the default note position and the validation patterns. Most tests
 * read gAppConstants, which the global test environment builds before the first test runs, for a
 * 1920 x 1080 screen and a protected settings file in a temporary folder. The note position test
 * builds instances of its own, since it needs other screen sizes. The last test shows that the
 * shared instance cannot be replaced once it exists.
 */
#include "src/core/app_constants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "src/core/regex_util.h"

namespace zettrapad {
namespace {

// On and off are separate tests, not opposites: u"ON", u" on" and the empty text are neither. A
// caller that treats "not on" as off would get these texts wrong.
TEST(AppConstantsTest, SwitchAndLanguageTestsAreExact) {
  struct Case {
    std::u16string text;
    bool on, off, chinese, english;
  } cases[] = {
      {u"on", true, false, false, false},
      {u"off", false, true, false, false},
      {u"ON", false, false, false, false},
      {u" on", false, false, false, false},
      {u"on ", false, false, false, false},
      {u"", false, false, false, false},
      {u"simplifiedchinese", false, false, true, false},
      {u"english", false, false, false, true},
      {u"English", false, false, false, false},
  };
  for (const Case& c : cases) {
    std::string name(c.text.begin(), c.text.end());
    EXPECT_EQ(IsSettingOn(c.text), c.on) << name;
    EXPECT_EQ(IsSettingOff(c.text), c.off) << name;
    EXPECT_EQ(IsLanguageSimplifiedChinese(c.text), c.chinese) << name;
    EXPECT_EQ(IsLanguageEnglish(c.text), c.english) << name;
  }
}

// The text is judged, not its numeric value: u"03" and u" 3" are refused although 3 is in range.
TEST(AppConstantsTest, TabCharCountAcceptsTwoToTen) {
  struct Case {
    std::u16string text;
    bool valid;
  } cases[] = {
      {u"1", false},  {u"2", true},   {u"3", true}, {u"9", true},   {u"10", true},
      {u"11", false}, {u"03", false}, {u"", false}, {u" 3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTabCharCountValid(c.text), c.valid) << std::string(c.text.begin(), c.text.end());
  }
  // The default has to be a text that the check above accepts.
  EXPECT_EQ(gAppConstants->default_tab_char_nums, u"3");
}

TEST(AppConstantsTest, WeekdayNamesStartOnSunday) {
  // Index 0 is Sunday and index 6 Saturday. The two arrays write Sunday differently, 日 in the
  // short form and 天 in the long one, so one cannot be derived from the other by swapping the
  // prefix.
  EXPECT_EQ(gAppConstants->weekday_short_names[0], u"周日");
  EXPECT_EQ(gAppConstants->weekday_short_names[6], u"周六");
  EXPECT_EQ(gAppConstants->weekday_names[0], u"星期天");
  EXPECT_EQ(gAppConstants->weekday_names[6], u"星期六");
  EXPECT_EQ(gAppConstants->days_of_week, 7);
}

TEST(AppConstantsTest, IdentityAndKeysHoldTheirTexts) {
  const AppConstants& c = *gAppConstants;
  // The same agent text is kept in two encodings, and a change to one has to be made in the other.
  EXPECT_EQ(c.client_agent_utf8, "zettrapad-windows-8.0.5");
  EXPECT_EQ(c.client_agent, u"zettrapad-windows-8.0.5");
  EXPECT_EQ(c.anonymous_account_id, std::u16string(32, u'0'));
  // One unit longer than the anonymous account id above, which has 32.
  EXPECT_EQ(c.legacy_personal_container_id.size(), 33u);
  EXPECT_EQ(c.legacy_personal_container_id.back(), u'1');
  EXPECT_EQ(c.virtual_key_expired, u"yestoday");
  EXPECT_EQ(c.note_type_timeaxis, u"timeline_note");
  EXPECT_EQ(c.default_item_quadrant, u"nuni");
  // As a positive number this is 4278190080, more than a signed 32-bit integer can hold.
  EXPECT_EQ(c.default_custom_bk_color, 0xFF000000LL);
  EXPECT_EQ(c.normal_note_limit_cutoff_micros, 1723564800000000LL);
  EXPECT_EQ(c.max_time_seconds, 4102415999LL);
}

// Eighty-one keys the log has always written, and one of this program's own: a
// field kept into a note another computer deleted.
TEST(AppConstantsTest, OperationKeysAreTheEightyOneInOrderAndTheKeptField) {
  std::vector<std::u16string> keys = {
#define ZP_KEY_TEXT(member, text) gAppConstants->member,
      ZP_OPERATION_KEYS(ZP_KEY_TEXT)
#undef ZP_KEY_TEXT
  };
  // std::erase answers how many elements it removed, so 1 proves the key was there exactly once.
  // It has to run before the checks below, whose count and positions apply to the list without
  // this key.
  ASSERT_EQ(std::erase(keys, u"user_note_keep_in_deleted"), 1u);
  ASSERT_EQ(keys.size(), 81u);
  EXPECT_EQ(keys.front(), u"user_modify_priority_name");
  EXPECT_EQ(keys[10], u"user_folders_recursive_new");
  EXPECT_EQ(keys.back(), u"user_timeaxis_item_modify_priority");
  // A set drops duplicates, so equal sizes mean that no two operations share a key.
  EXPECT_EQ(std::set<std::u16string>(keys.begin(), keys.end()).size(), keys.size());
}

TEST(AppConstantsTest, NoteWindowIsCentredOnThePrimaryScreen) {
  // The expected values follow (width - 470) / 2 and (height - 540) / 2 in integer arithmetic:
  // 1920 gives 1450 / 2 = 725, 1080 gives 540 / 2 = 270, and 471 gives 1 / 2 = 0.
  struct Case {
    int32_t width, height, x, y;
  } cases[] = {
      {1920, 1080, 725, 270}, {470, 540, 0, 0}, {471, 541, 0, 0},  // division truncates
      {400, 300, -35, -120},  // narrow screen: negative, truncated toward zero
      {0, 0, -235, -270},     // unknown screen
  };
  // The process id keeps test processes running at the same time out of each other's folder. The
  // folder is not created here; remove_all at the end accepts a missing one.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zp_constants_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    AppConstantsOptions options;
    options.protected_config_path = (dir / "protected.ini").string();
    options.protected_defaults = ProtectedConfig{};
    options.primary_screen_width = c.width;
    options.primary_screen_height = c.height;
    AppConstants constants(options);
    EXPECT_EQ(constants.note_form_default_x, c.x) << c.width;
    EXPECT_EQ(constants.note_form_default_y, c.y) << c.height;
  }
  std::filesystem::remove_all(dir);
  // The process's constants were built by the test environment for 1920 x 1080.
  EXPECT_EQ(gAppConstants->note_form_default_x, 725);
}

// The patterns check shape and digit ranges, not the calendar: solar u"02-31" matches, while lunar
// days stop at 30. The rows sit on the limits: a share password has exactly 4 characters, an
// account password is refused at 5 and at 21, and a date passes in 2099 but not in 2100. A list of
// dates takes a single space between two dates and none at the end.
TEST(AppConstantsTest, ValidationPatternsMatchWholeTexts) {
  const AppConstants& c = *gAppConstants;
  struct Case {
    const RegexPattern* pattern;
    const char* name;
    std::u16string text;
    bool matches;
  } cases[] = {
      {&c.regex_ascii_alnum, "alnum", u"abc123XYZ", true},
      {&c.regex_ascii_alnum, "alnum", u"abc 123", false},
      {&c.regex_ascii_alnum, "alnum", u"便签", false},
      {&c.regex_ascii_alnum, "alnum", u"", false},
      {&c.regex_share_password, "share", u"a1B2", true},
      {&c.regex_share_password, "share", u"a1B", false},
      {&c.regex_share_password, "share", u"a1B2c", false},
      {&c.regex_account_password, "password", u"abc!23", true},
      {&c.regex_account_password, "password", u"~~~~~~~~~~~~~~~~~~~~", true},
      {&c.regex_account_password, "password", u"abc12", false},
      {&c.regex_account_password, "password", u"abcdefghijklmnopqrstu", false},
      {&c.regex_account_password, "password", u"abc 123", false},
      {&c.regex_account_password, "password", u"密码密码密码", false},
      {&c.regex_proxy_port, "port", u"8080", true},
      {&c.regex_proxy_port, "port", u"123456", false},
      {&c.regex_proxy_port, "port", u"", false},
      {&c.regex_constant_at, "at", u"2024-02-29", true},
      {&c.regex_constant_at, "at", u"2024-02-29 23:59:59", true},
      {&c.regex_constant_at, "at", u"2024-02-29 24:00:00", false},
      {&c.regex_constant_at, "at", u"1999-12-31", false},
      {&c.regex_constant_at, "at", u"2024-13-01", false},
      {&c.regex_constant_dates, "dates", u"2024-01-01", true},
      {&c.regex_constant_dates, "dates", u"2024-01-01 2024-12-31", true},
      {&c.regex_constant_dates, "dates", u"2024-01-01  2024-12-31", false},
      {&c.regex_constant_dates, "dates", u"2024-01-01 ", false},
      {&c.regex_constant_days_of_year, "days of year", u"01-01 12-31", true},
      {&c.regex_constant_days_of_year, "days of year", u"00-01", false},
      {&c.regex_date, "date", u"2099-12-31", true},
      {&c.regex_date, "date", u"2100-01-01", false},
      {&c.regex_date, "date", u"2024-01-32", false},
      {&c.regex_solar_month_day, "solar", u"02-31", true},
      {&c.regex_solar_month_day, "solar", u"02-32", false},
      {&c.regex_lunar_month_day, "lunar", u"12-30", true},
      {&c.regex_lunar_month_day, "lunar", u"12-31", false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(RegexFullMatch(*test.pattern, test.text), test.matches)
        << test.name << ": " << std::string(test.text.begin(), test.text.end());
  }
}

TEST(AppConstantsTest, InitAfterFirstUseKeepsTheExistingConstants) {
  // &* gives the address of the object behind gAppConstants, so the comparison below is about
  // identity; an equal but rebuilt object would fail it.
  const AppConstants* before = &*gAppConstants;
  EXPECT_FALSE(InitAppConstants(AppConstantsOptions{}));
  EXPECT_EQ(&*gAppConstants, before);
}

}  // namespace
}  // namespace zettrapad
