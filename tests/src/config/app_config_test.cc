#include "src/config/app_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "src/config/global_config.h"
#include "tests/src/config/config_test_fixture.h"

namespace zettrapad {
namespace {

struct KeyDefault {
  const char* section;
  const char* key;
  std::string value;  // as the file holds it
};

// Table order, which is also the order of a new file.
const std::vector<KeyDefault>& Defaults() {
  static const std::vector<KeyDefault> defaults = {
      {"app config", "never_show_guide", "off"},
      {"app config", "client_version", "8.0.5"},
      {"app config", "agent", "zettrapad-windows-8.0.5"},
      {"base config", "auto_name", "off"},
      {"base config", "new_note_in_front", "off"},
      {"base config", "display_note_delay", "off"},
      {"base config", "display_note_delay_option", "1"},
      {"base config", "hide_note_delay", "off"},
      {"base config", "hide_note_delay_option", "1"},
      {"base config", "show_note_tab_when_edge_adsorb", "on"},
      {"base config", "auto_hide_note_form_when_other_app_full_screen", "off"},
      {"base config", "sync_note_position_and_size", "off"},
      {"base config", "auto_arrange_todo_item", "on"},
      {"base config", "select_todo_item_with_sound", "on"},
      {"base config", "show_undone_todo_item_create_or_update_time", "off"},
      {"base config", "show_no_constant_undone_todo_item_create_time", "off"},
      {"base config", "show_undone_todo_item_creater", "on"},
      {"base config", "show_undone_todo_item_constant_info", "on"},
      {"base config", "show_undone_todo_item_notify_info", "on"},
      {"base config", "show_undone_todo_item_notify_user_info", "on"},
      {"base config", "show_done_todo_item_create_time", "off"},
      {"base config", "show_done_todo_item_done_time", "off"},
      {"base config", "can_select_todo_item_before_constant_day", "on"},
      {"base config", "show_todo_item_line_num", "off"},
      {"timeaxis config", "enter_key_option_for_timeaxis_item_editting", "2"},
      {"timeaxis config", "ctrl_enter_key_option_for_timeaxis_item_editting", "1"},
      {"ui config", "theme", "theme_default"},
      {"ui config", "tab_char_nums", "3"},
      {"import config", "merge_import", "on"},
      // Hot key 1 is Alt+Shift+Z and hot key 2 Alt+Shift+A.
      {"hotkey config", "hotkey1_part1", "alt+shift"},
      {"hotkey config", "hotkey1_part2", "Z"},
      {"hotkey config", "hotkey2_part1", "alt+shift"},
      {"hotkey config", "hotkey2_part2", "A"},
      {"hotkey config", "hotkey1_enable", "on"},
      {"hotkey config", "hotkey2_enable", "on"},
      {"remind config", "remind_sound_name", "jingdian.wav"},
      {"remind config", "remind_sound_volume", "60"},
      {"remind config", "remind_times", "1"},
      {"font config", "font_name", "微软雅黑"},
      {"font config", "font_size", "14"},
      {"team config", "remind_join_new_crew", "on"},
      {"team config", "remind_removed_from_team_note", "on"},
      {"team config", "remind_deleted_team_note", "on"},
      {"base config", "calendar_done_item_visibility_enable", "on"},
      {"base config", "calendar_show_weekdays", "127"},
      {"base config", "quadrant_done_item_visibility_enable", "on"},
  };
  return defaults;
}

// The "key = value" lines of one section of an INI text, in file order.
std::vector<std::string> SectionLines(const std::string& text, const std::string& section) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') {
      inside = line == "[" + section + "]";
    } else if (inside && !line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

std::vector<std::string> SectionOrder(const std::string& text) {
  std::vector<std::string> sections;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') sections.push_back(line.substr(1, line.size() - 2));
  }
  return sections;
}

class AppConfigTest : public ConfigFileTest {
 protected:
  void SetUp() override {
    ConfigFileTest::SetUp();
    path_ = DataPath(u"0123456789abcdefABCDEF0123456789.ini");
    saved_path_ = DataPath(u"saved.ini");
  }

  // The value |config| holds for |key|, read back through a save.
  std::string Stored(const AppConfig& config, const char* section, const char* key) {
    std::filesystem::remove(Utf8(saved_path_));
    EXPECT_TRUE(config.Save(saved_path_));
    std::string prefix = std::string(key) + " = ";
    for (const std::string& line : SectionLines(ReadText(saved_path_), section)) {
      if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    ADD_FAILURE() << "no " << key;
    return {};
  }

  std::u16string path_;
  std::u16string saved_path_;
};

TEST_F(AppConfigTest, StartsWithTheDefaults) {
  AppConfig config;
  for (const KeyDefault& d : Defaults()) {
    EXPECT_EQ(Stored(config, d.section, d.key), d.value) << d.key;
  }
  EXPECT_EQ(config.theme, DefaultThemeName());
  EXPECT_EQ(config.calendar_show_weekdays, 127);
  EXPECT_EQ(config.dialog_language, u"simplifiedchinese");

  config.font_size = u"20";
  config.remind_times = 9;
  config.dialog_language = u"english";
  config.SetDefaults();
  EXPECT_EQ(config.font_size, u"14");
  EXPECT_EQ(config.remind_times, 1);
  EXPECT_EQ(config.dialog_language, u"simplifiedchinese");
}

TEST_F(AppConfigTest, SaveWritesEveryKeyInTableOrder) {
  AppConfig config;
  ASSERT_TRUE(config.Save(path_));
  std::string text = ReadText(path_);
  EXPECT_EQ(SectionOrder(text),
            (std::vector<std::string>{"app config", "base config", "timeaxis config", "ui config",
                                      "import config", "hotkey config", "remind config",
                                      "font config", "team config"}));
  for (const std::string& section : SectionOrder(text)) {
    std::vector<std::string> expected;
    for (const KeyDefault& d : Defaults()) {
      if (d.section == section) expected.push_back(std::string(d.key) + " = " + d.value);
    }
    EXPECT_EQ(SectionLines(text, section), expected) << section;
  }
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(AppConfigTest, EveryOnOffKeyTakesOnlyOnOrOff) {
  for (const KeyDefault& d : Defaults()) {
    if (d.value != "on" && d.value != "off") continue;
    const std::string other = d.value == "on" ? "off" : "on";
    for (const std::string& stored : {other, std::string("ON"), std::string("1")}) {
      SCOPED_TRACE(std::string(d.key) + " = " + stored);
      WriteText(path_, "[" + std::string(d.section) + "]\n" + d.key + " = " + stored + "\n");
      AppConfig config;
      ASSERT_TRUE(config.Load(path_));
      EXPECT_EQ(Stored(config, d.section, d.key), stored == other ? other : d.value);
    }
  }
}

struct LoadCase {
  const char* section;
  const char* key;
  std::optional<std::string> stored;  // nothing: the key is missing
  std::string before;                 // set through a first file; empty: the default
  std::string after;
};

TEST_F(AppConfigTest, LoadChecksNumbersTabWidthsAndThemes) {
  const char* kBase = "base config";
  const char* kTime = "timeaxis config";
  const char* kUi = "ui config";
  const char* kRemind = "remind config";
  const LoadCase cases[] = {
      {kBase, "display_note_delay_option", "2", "", "2"},
      {kBase, "display_note_delay_option", "3", "2", "2"},
      {kBase, "display_note_delay_option", "0", "2", "2"},
      {kBase, "display_note_delay_option", "0x2", "", "2"},
      {kBase, "display_note_delay_option", "2x", "2", "1"},  // default 1, taken
      {kBase, "hide_note_delay_option", "-1", "2", "2"},
      {kTime, "enter_key_option_for_timeaxis_item_editting", "1", "", "1"},
      {kTime, "enter_key_option_for_timeaxis_item_editting", "12abc", "1", "2"},
      {kTime, "ctrl_enter_key_option_for_timeaxis_item_editting", "", "2", "1"},
      {kTime, "ctrl_enter_key_option_for_timeaxis_item_editting", std::nullopt, "2", "1"},
      {kBase, "calendar_show_weekdays", "0x7f", "", "127"},
      {kBase, "calendar_show_weekdays", "0X1F", "", "31"},
      {kBase, "calendar_show_weekdays", "12abc", "62", "127"},
      {kBase, "calendar_show_weekdays", "0x", "62", "127"},
      {kBase, "calendar_show_weekdays", "0xg", "62", "127"},
      {kBase, "calendar_show_weekdays", "-0x1", "62", "127"},
      {kBase, "calendar_show_weekdays", "0", "", "0"},
      {kBase, "calendar_show_weekdays", "-5", "", "-5"},
      {kBase, "calendar_show_weekdays", "+5", "", "5"},
      {kBase, "calendar_show_weekdays", "99999999999", "", "2147483647"},
      {kBase, "calendar_show_weekdays", "-99999999999", "", "-2147483648"},
      {kBase, "calendar_show_weekdays", "0xFFFFFFFF", "", "2147483647"},
      {kRemind, "remind_times", "3", "", "3"},
      {kRemind, "remind_times", "3.5", "3", "1"},
      {kRemind, "remind_times", "6", "", "6"},
      {kRemind, "remind_times", "1000", "", "1"},
      {kRemind, "remind_times", "0", "", "1"},
      {kRemind, "remind_times", "-2", "", "1"},
      {kRemind, "remind_times", "7", "3", "3"},
      {kUi, "tab_char_nums", "10", "", "10"},
      {kUi, "tab_char_nums", "2", "", "2"},
      {kUi, "tab_char_nums", "11", "4", "4"},
      {kUi, "tab_char_nums", "1", "4", "4"},
      {kUi, "tab_char_nums", "04", "4", "4"},
      {kUi, "theme", "theme_ruolv", "", "theme_ruolv"},
      {kUi, "theme", "theme_hui", "", "theme_hui"},
      {kUi, "theme", "theme_missing", "", "theme_default"},
      {kUi, "theme", "Theme_Qing", "theme_qing", "theme_qing"},
      {kRemind, "remind_sound_volume", "loud", "", "loud"},
      {"font config", "font_name", "文泉驿微米黑", "", "文泉驿微米黑"},
      {"app config", "client_version", "", "", ""},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.value_or("<missing>") + " over " + c.before);
    const std::string header = "[" + std::string(c.section) + "]\n";
    AppConfig config;
    if (!c.before.empty()) {
      WriteText(path_, header + c.key + " = " + c.before + "\n");
      ASSERT_TRUE(config.Load(path_));
      ASSERT_EQ(Stored(config, c.section, c.key), c.before);
    }
    WriteText(path_, header + (c.stored ? std::string(c.key) + " = " + *c.stored + "\n" : ""));
    ASSERT_TRUE(config.Load(path_));
    EXPECT_EQ(Stored(config, c.section, c.key), c.after);
  }
}

TEST_F(AppConfigTest, MissingSectionGivesItsDefaults) {
  WriteText(path_, "[hotkey config]\nhotkey1_part2 = Q\nhotkey2_enable = off\n");
  AppConfig config;
  ASSERT_TRUE(config.Load(path_));
  WriteText(path_, "[base config]\nauto_name = on\n");
  ASSERT_TRUE(config.Load(path_));
  EXPECT_EQ(config.hotkey1_part1, u"alt+shift");
  EXPECT_EQ(config.hotkey1_part2, u"Z");
  EXPECT_EQ(config.hotkey2_part1, u"alt+shift");
  EXPECT_EQ(config.hotkey2_part2, u"A");
  EXPECT_EQ(config.hotkey2_enable, u"on");
  EXPECT_EQ(config.auto_name, u"on");
}

TEST_F(AppConfigTest, ThemeFollowsTheRegisteredThemeTable) {
  class OneTheme : public ConfigWindowHooks {
    bool IsBuiltInTheme(std::u16string_view name) override { return name == u"theme_night"; }
  } hooks;
  SetConfigWindowHooks(&hooks);
  WriteText(path_, "[ui config]\ntheme = theme_night\n");
  AppConfig config;
  ASSERT_TRUE(config.Load(path_));
  EXPECT_EQ(config.theme, u"theme_night");
  WriteText(path_, "[ui config]\ntheme = theme_ruolv\n");
  ASSERT_TRUE(config.Load(path_));
  EXPECT_EQ(config.theme, u"theme_night");
}

TEST_F(AppConfigTest, LoadCreatesAMissingFileAndKeepsValuesWhenNoneCanBeMade) {
  AppConfig config;
  config.font_size = u"30";
  ASSERT_TRUE(config.Load(path_));
  EXPECT_EQ(ReadText(path_), "");
  EXPECT_EQ(config.font_size, u"14");

  config.font_size = u"30";
  EXPECT_FALSE(config.Load(DataPath(u"missing/account.ini")));
  EXPECT_EQ(config.font_size, u"30");
}

TEST_F(AppConfigTest, SaveKeepsKeysAndSectionsItDoesNotKnow) {
  WriteText(path_,
            "[ui config]\n"
            "theme = theme_qing\n"
            "toolbar = compact\n"
            "[sync config]\n"
            "last_full_sync = 1700000000\n");
  AppConfig config;
  ASSERT_TRUE(config.Load(path_));
  config.remind_times = 4;
  ASSERT_TRUE(config.Save(path_));
  std::string text = ReadText(path_);
  EXPECT_EQ(
      SectionLines(text, "ui config"),
      (std::vector<std::string>{"theme = theme_qing", "toolbar = compact", "tab_char_nums = 3"}));
  EXPECT_EQ(SectionLines(text, "sync config"),
            (std::vector<std::string>{"last_full_sync = 1700000000"}));
  AppConfig again;
  ASSERT_TRUE(again.Load(path_));
  EXPECT_EQ(again.remind_times, 4);
  EXPECT_EQ(again.theme, u"theme_qing");
}

TEST_F(AppConfigTest, FailedSaveReportsAndLeavesTheOldFile) {
  std::u16string long_path = DataPath(std::u16string(245, u'a') + u".ini");
  WriteText(long_path, "[font config]\nfont_size = 20\n");
  AppConfig config;
  EXPECT_FALSE(config.Save(long_path));
  EXPECT_EQ(ReadText(long_path), "[font config]\nfont_size = 20\n");
  EXPECT_TRUE(LogHas("保存配置文件失败"));
  EXPECT_FALSE(config.Save(DataPath(u"missing/x.ini")));
}

TEST_F(AppConfigTest, NewNoteInFrontRefreshesTheWindowsOfTheMode) {
  struct Case {
    const char* name;
    std::u16string mode;
    bool main_open;
    bool note_list_shown;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"pro, list shown", u"pro", true, true, {"ReloadMainFormNoteList"}},
      {"pro, quadrant shown", u"pro", true, false, {}},
      {"pro, main closed", u"pro", false, false, {}},
      {"classic", u"classic", true, true, {"ForEachNoteFormRefresh"}},
  };
  GlobalConfig& global = GlobalConfig::GetInstance();
  const std::u16string mode = global.note_form_mode;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingWindowHooks hooks;
    hooks.main_open = c.main_open;
    hooks.note_list_shown = c.note_list_shown;
    SetConfigWindowHooks(&hooks);
    global.note_form_mode = c.mode;
    AppConfig config;
    config.SetNewNoteInFront(true);
    EXPECT_EQ(config.new_note_in_front, u"on");
    EXPECT_EQ(hooks.calls, c.calls);
    SetConfigWindowHooks(nullptr);
  }
  global.note_form_mode = mode;
  EXPECT_FALSE(std::filesystem::exists(Utf8(path_)));  // in memory only
}

}  // namespace
}  // namespace zettrapad
