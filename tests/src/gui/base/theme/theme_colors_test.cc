// Custom colour names and registration, the application theme table behind
// the "theme" setting, and the palette's colour value.
#include "src/gui/base/theme/theme_colors.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/config/app_config.h"
#include "src/config/config_window_hooks.h"
#include "src/gui/base/window_hooks.h"
#include "tests/src/gui/base/theme/theme_test_env.h"

namespace zettrapad::test {
namespace {

// The name carries the whole signed 64-bit value in decimal, while the text carries only the low
// 32 bits in hex. So 0xFF336699 and 0x1FF336699 have different names but the same text, and a
// negative value keeps its minus sign in the name.
TEST(ThemeColorNameTest, NamesAndTextsOfCustomAndTransparencyColours) {
  EXPECT_EQ(CustomThemeColorName(0xFF336699LL), u"custom_theme_bg_color_4281558681");
  EXPECT_EQ(ColorToHexString(0xFF336699LL), u"#ff336699");
  // The high 32 bits are named but never coloured.
  EXPECT_EQ(CustomThemeColorName(0x1FF336699LL), u"custom_theme_bg_color_8576525977");
  EXPECT_EQ(ColorToHexString(0x1FF336699LL), u"#ff336699");
  EXPECT_EQ(CustomThemeColorName(-5), u"custom_theme_bg_color_-5");

  struct Case {
    int percent;
    const char16_t* name_end;
    const char16_t* text;
  };
  // The percentage is clamped to 0..100, scaled to 255, truncated and placed in the alpha byte: 10
  // gives 25.5, so 25 or 0x19, and 51 gives 130.05, so 130 or 0x82. The name shows the result as a
  // signed 32-bit number, which turns negative from alpha 0x80 up: 0x82000000 reads -2113929216.
  // Zero is written without padding, as "#0".
  const Case cases[] = {{10, u"_419430400", u"#19000000"},
                        {100, u"_-16777216", u"#ff000000"},
                        {0, u"_0", u"#0"},
                        {150, u"_-16777216", u"#ff000000"},
                        {-5, u"_0", u"#0"},
                        {50, u"_2130706432", u"#7f000000"},
                        {51, u"_-2113929216", u"#82000000"}};
  for (const Case& c : cases) {
    const std::u16string name = TransparencyColorName(c.percent);
    EXPECT_TRUE(name.starts_with(u"custom_theme_bg_color"));
    EXPECT_TRUE(name.ends_with(c.name_end)) << c.percent << " " << nbase::WideToUtf8(name);
    EXPECT_EQ(ColorToHexString(TransparencyColorValue(c.percent)), c.text) << c.percent;
  }
}

// These tests register into and read the kit's global colour table, so they run on the kit
// fixture; the plain TEST cases below do without it.
class ThemeColorTableTest : public ThemeKitTest {};

TEST_F(ThemeColorTableTest, RegisteringKeepsTheFirstTextAndMakesAlphaZeroOpaque) {
  RegisterCustomThemeColor(0xFF336699LL);
  EXPECT_EQ(ui::GlobalManager::GetTextColor(CustomThemeColorName(0xFF336699LL)), 0xFF336699u);
  // An old record without alpha: the same name, painted opaque.
  RegisterCustomThemeColor(0x00001234LL);
  // 4660 is 0x1234 in decimal: the name keeps the stored value, and only the registered colour
  // gains the alpha of 0xFF.
  EXPECT_EQ(ui::GlobalManager::GetTextColor(u"custom_theme_bg_color_4660"), 0xFF001234u);

  RegisterSkinColorIfAbsent(u"zp_test_colour", u"#ff010203");
  // The second text for the same name is ignored, so the lookup still gives the first.
  RegisterSkinColorIfAbsent(u"zp_test_colour", u"#ff040506");
  EXPECT_EQ(ui::GlobalManager::GetTextColor(u"zp_test_colour"), 0xFF010203u);
  // A skin colour is never replaced.
  const uint32_t white = ui::GlobalManager::GetTextColor(u"white");
  RegisterSkinColorIfAbsent(u"white", u"#ff000000");
  EXPECT_EQ(ui::GlobalManager::GetTextColor(u"white"), white);

  RegisterTransparencyColor(10);
  EXPECT_EQ(ui::GlobalManager::GetTextColor(TransparencyColorName(10)), 0x19000000u);
  RegisterTransparencyColor(0);
  // Unlike a custom colour, a transparency colour keeps alpha zero. The lookup by name shows that
  // an entry exists, which the value 0 checked next does not show by itself.
  EXPECT_TRUE(ui::GlobalManager::FindTextColor(TransparencyColorName(0)));
  EXPECT_EQ(ui::GlobalManager::GetTextColor(TransparencyColorName(0)), 0u);
}

// The transparency switch is looked at first, then the custom colour switch. Each step uses a
// percentage or colour not registered before it, so an entry left by an earlier step cannot
// satisfy a later check.
TEST_F(ThemeColorTableTest, TheNotesLookDecidesWhichBackgroundIsRegistered) {
  // Both switches are on: transparency wins and the custom colour is left out.
  RegisterNoteBackgroundColor(u"on", 30, u"on", 0xFF445566LL);
  EXPECT_TRUE(ui::GlobalManager::FindTextColor(TransparencyColorName(30)));
  EXPECT_FALSE(ui::GlobalManager::FindTextColor(CustomThemeColorName(0xFF445566LL)));
  RegisterNoteBackgroundColor(u"off", 40, u"on", 0xFF445566LL);
  EXPECT_FALSE(ui::GlobalManager::FindTextColor(TransparencyColorName(40)));
  EXPECT_TRUE(ui::GlobalManager::FindTextColor(CustomThemeColorName(0xFF445566LL)));
  // With both switches off the colour passed in is not registered.
  RegisterNoteBackgroundColor(u"off", 40, u"off", 0xFF778899LL);
  EXPECT_FALSE(ui::GlobalManager::FindTextColor(CustomThemeColorName(0xFF778899LL)));
}

TEST(AppThemeTableTest, NineThemesAndRuolvBorrowsTheDefaultTab) {
  const AppThemeTable& table = GetAppThemeTable();
  // Repeated calls must return the same object, not an equal copy.
  EXPECT_EQ(&table, &GetAppThemeTable());
  ASSERT_EQ(table.size(), 9u);
  for (const char16_t* name :
       {u"theme_default", u"theme_ruolv", u"theme_shenhuang", u"theme_fen", u"theme_qianhuang",
        u"theme_qianzi", u"theme_lv", u"theme_qing", u"theme_hui"}) {
    auto it = table.find(name);
    ASSERT_NE(it, table.end()) << nbase::WideToUtf8(name);
    // A string object is needed here: with the raw pointer, the comparison with "theme_ruolv"
    // below would compare addresses, and the suffixes could not be appended with +.
    const std::u16string n = name;
    EXPECT_EQ(it->second.name, n);
    EXPECT_EQ(it->second.header_color, n + u"_header_color");
    EXPECT_EQ(it->second.body_color, n + u"_body_color");
    EXPECT_EQ(it->second.tail_color, n + u"_tail_color");
    EXPECT_EQ(it->second.tab_color,
              n == u"theme_ruolv" ? u"theme_default_tab_color" : n + u"_tab_color");
  }
}

// The hooks are installed before any load and removed at the end. The folder is built from
// XDG_DATA_HOME, so that variable must be set. Each case rewrites the same file and loads it into
// a new AppConfig, so no value carries over from the case before.
TEST(AppThemeTableTest, TheThemeSettingKeepsOnlyThemesOfTheTable) {
  InstallWindowHooks();
  const std::filesystem::path dir =
      std::filesystem::path(getenv("XDG_DATA_HOME")) / "theme_setting";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "account.ini").string();
  struct Case {
    const char* stored;
    const char16_t* kept;
  };
  // Names in the table survive loading; an empty or unknown one, such as "theme3", becomes
  // "theme_default".
  for (const Case& c : {Case{"theme_ruolv", u"theme_ruolv"}, Case{"", u"theme_default"},
                        Case{"theme3", u"theme_default"}, Case{"theme_hui", u"theme_hui"}}) {
    ASSERT_TRUE(
        nbase::WriteFileAtomically(path, std::string("[ui config]\ntheme = ") + c.stored + "\n"));
    AppConfig config;
    ASSERT_TRUE(config.Load(nbase::Utf8ToWide(path)));
    EXPECT_EQ(config.theme, c.kept) << c.stored;
  }
  EXPECT_FALSE(GetConfigWindowHooks().IsBuiltInTheme(u"theme1"));
  UninstallWindowHooks();
}

// The packed value has red in the low byte, then green, then blue, so (255, 0, 128) is passed as
// 0x8000FF.
TEST(ColorTest, RgbGivesHueSaturationValue) {
  struct Case {
    uint8_t r, g, b;
    int hue;
    double saturation, value;
  };
  // Hues are cut to whole degrees, not rounded. (0, 128, 255) is 240 - 30.12 = 209.88 and gives
  // 209. For (255, 0, 128) the offset -30.12 is cut to -30 before the full circle is added, which
  // gives 330. Greys and black have no hue and report 0.
  const Case cases[] = {{255, 0, 0, 0, 1, 1},
                        {255, 0, 128, 330, 1, 1},
                        {0, 255, 0, 120, 1, 1},
                        {0, 0, 255, 240, 1, 1},
                        {128, 128, 128, 0, 0, 128 / 255.0f},
                        {0, 0, 0, 0, 0, 0},
                        {255, 255, 0, 60, 1, 1},
                        {0, 128, 255, 209, 1, 1}};
  for (const Case& c : cases) {
    Color color;
    color.SetRgb(c.r | (c.g << 8) | (c.b << 16));
    EXPECT_EQ(color.red(), c.r);
    EXPECT_EQ(color.green(), c.g);
    EXPECT_EQ(color.blue(), c.b);
    EXPECT_EQ(color.hue(), c.hue) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_DOUBLE_EQ(color.saturation(), c.saturation);
    // The expected value goes through float because 128/255 differs between float and double by
    // more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(color.value(), static_cast<double>(static_cast<float>(c.value)));
  }
}

TEST(ColorTest, HsvGivesRgbAndHuesOutsideTheCircleAreBlack) {
  struct Case {
    int hue;
    double saturation, value;
    uint8_t r, g, b;
  };
  // Channels are truncated: saturation 0 at value 0.5 gives 127.5, so 127, and hue 30 at
  // saturation 0.5 gives 255, 191.25 and 127.5, so 255, 191, 127. Hue 360 counts as outside the
  // circle and is not treated as 0.
  const Case cases[] = {
      {360, 1, 1, 0, 0, 0},        {-30, 1, 1, 0, 0, 0},     {0, 1, 1, 255, 0, 0},
      {120, 1, 1, 0, 255, 0},      {240, 1, 1, 0, 0, 255},   {300, 1, 1, 255, 0, 255},
      {77, 0, 0.5, 127, 127, 127}, {330, 1, 1, 255, 0, 127}, {30, 0.5, 1, 255, 191, 127}};
  for (const Case& c : cases) {
    Color color;
    color.SetHsv(c.hue, c.saturation, c.value);
    // The hue is kept as it was set, even when it is out of range and the colour comes out black.
    EXPECT_EQ(color.hue(), c.hue);
    EXPECT_EQ(std::vector<int>({color.red(), color.green(), color.blue()}),
              std::vector<int>({c.r, c.g, c.b}))
        << c.hue << " " << c.saturation << " " << c.value;
  }
}

}  // namespace
}  // namespace zettrapad::test
