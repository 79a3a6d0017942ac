#include "src/config/global_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/src/config/config_test_fixture.h"

namespace zettrapad {
namespace {

using Field = std::u16string GlobalConfig::*;

struct GlobalKeyDefault {
  const char* key;
  Field field;
  std::u16string value;
};

// Record order, which is also the order of a new file.
const std::vector<GlobalKeyDefault>& GlobalDefaults() {
  static const std::vector<GlobalKeyDefault> defaults = {
      {"proxy", &GlobalConfig::proxy, u"off"},
      {"proxy_ip", &GlobalConfig::proxy_ip, u""},
      {"proxy_port", &GlobalConfig::proxy_port, u""},
      {"auto_run", &GlobalConfig::auto_run, u"off"},
      {"auto_login", &GlobalConfig::auto_login, u"on"},
      {"note_form_mode", &GlobalConfig::note_form_mode, u"classic"},
      {"normal_note_quickly_menu_onoff", &GlobalConfig::normal_note_quickly_menu_onoff, u"on"},
      {"statistic_todo_note_show_onoff", &GlobalConfig::statistic_todo_note_show_onoff, u"off"},
      {"todo_box_show_onoff", &GlobalConfig::todo_box_show_onoff, u"on"},
      {"use_guide_client_version", &GlobalConfig::use_guide_client_version, u""},
      {"create_todo_item_in_front_onoff", &GlobalConfig::create_todo_item_in_front_onoff, u"off"},
      {"show_over_assign_todo_item_onoff", &GlobalConfig::show_over_assign_todo_item_onoff, u"off"},
  };
  return defaults;
}

std::string NewFileText() {
  std::string text = "[base config]\n";
  for (const GlobalKeyDefault& d : GlobalDefaults()) {
    text += std::string(d.key) + " = " + nbase::WideToUtf8(d.value) + "\n";
  }
  return text;
}

class GlobalConfigTest : public ConfigFileTest {
 protected:
  void SetUp() override {
    ConfigFileTest::SetUp();
    path_ = DataPath(u"global.ini");
  }

  std::u16string path_;
};

TEST_F(GlobalConfigTest, StartsWithTheDefaults) {
  GlobalConfig config;
  GlobalConfig& instance = GlobalConfig::GetInstance();
  for (const GlobalKeyDefault& d : GlobalDefaults()) {
    EXPECT_EQ(config.*d.field, d.value) << d.key;
    EXPECT_EQ(instance.*d.field, d.value) << d.key;
  }
  config.proxy = u"on";
  config.use_guide_client_version = u"8.0.5";
  GlobalConfig::ResetToDefaults(&config);
  EXPECT_EQ(config.proxy, u"off");
  EXPECT_EQ(config.use_guide_client_version, u"");
}

struct GlobalLoadCase {
  const char* key;
  std::optional<std::string> stored;  // nothing: the key is missing
  std::u16string before;
  std::u16string after;
};

TEST_F(GlobalConfigTest, LoadTakesOnlyAcceptedValues) {
  const GlobalLoadCase cases[] = {
      {"proxy", "on", u"off", u"on"},
      {"proxy", "ON", u"off", u"off"},
      {"proxy", "", u"on", u"on"},
      {"proxy", std::nullopt, u"on", u"off"},
      {"proxy_ip", "10.0.0.1", u"", u"10.0.0.1"},
      {"proxy_ip", std::nullopt, u"10.0.0.1", u""},
      {"proxy_port", "abc", u"", u"abc"},
      {"auto_run", "on", u"off", u"on"},
      {"auto_run", "1", u"off", u"off"},
      {"auto_login", "off", u"on", u"off"},
      {"auto_login", "Off", u"on", u"on"},
      {"note_form_mode", "pro", u"classic", u"pro"},
      {"note_form_mode", "Pro", u"classic", u"classic"},
      {"note_form_mode", "Pro", u"pro", u"pro"},
      {"note_form_mode", std::nullopt, u"pro", u"classic"},
      {"normal_note_quickly_menu_onoff", "off", u"on", u"off"},
      {"statistic_todo_note_show_onoff", "yes", u"off", u"off"},
      {"todo_box_show_onoff", "off", u"on", u"off"},
      {"use_guide_client_version", "8.0.5", u"", u"8.0.5"},
      {"use_guide_client_version", "", u"8.0.5", u""},
      {"create_todo_item_in_front_onoff", "on", u"off", u"on"},
      {"show_over_assign_todo_item_onoff", "on ", u"off", u"on"},  // the INI trims
      {"show_over_assign_todo_item_onoff", "o n", u"off", u"off"},
  };
  for (const GlobalLoadCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.value_or("<missing>"));
    WriteText(path_,
              "[base config]\n" + (c.stored ? std::string(c.key) + " = " + *c.stored + "\n" : ""));
    GlobalConfig config;
    Field field = nullptr;
    for (const GlobalKeyDefault& d : GlobalDefaults()) {
      if (std::string(d.key) == c.key) field = d.field;
    }
    ASSERT_NE(field, nullptr);
    config.*field = c.before;
    ASSERT_TRUE(config.Load(path_));
    EXPECT_EQ(config.*field, c.after);
  }
}

TEST_F(GlobalConfigTest, LoadReadsOnlyItsOwnSection) {
  WriteText(path_, "[app config]\nproxy = on\nnote_form_mode = pro\n");
  GlobalConfig config;
  ASSERT_TRUE(config.Load(path_));
  EXPECT_EQ(config.proxy, u"off");
  EXPECT_EQ(config.note_form_mode, u"classic");
}

TEST_F(GlobalConfigTest, LoadCreatesAMissingFileWithNothingInIt) {
  GlobalConfig config;
  config.proxy = u"on";
  ASSERT_TRUE(config.Load(path_));
  EXPECT_EQ(ReadText(path_), "");
  EXPECT_EQ(config.proxy, u"off");  // missing key: its default
}

// A file that is read but not loadable is set aside instead (settings durability tests).
TEST_F(GlobalConfigTest, FileThatCannotBeReadOrMadeKeepsEveryValue) {
  struct Case {
    const char* name;
    std::function<void(const std::u16string&)> make;
  };
  const Case cases[] = {
      {"a folder", [](const std::u16string& p) { std::filesystem::create_directory(Utf8(p)); }},
      {"in a missing folder", [](const std::u16string&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string path = c.name == std::string("in a missing folder")
                              ? DataPath(u"missing/global.ini")
                              : DataPath(nbase::Utf8ToWide(std::string(c.name) + ".ini"));
    c.make(path);
    GlobalConfig config;
    config.proxy = u"on";
    config.note_form_mode = u"pro";
    EXPECT_FALSE(config.Load(path));
    EXPECT_EQ(config.proxy, u"on");
    EXPECT_EQ(config.note_form_mode, u"pro");
  }
  EXPECT_TRUE(LogHas("global.ini"));
}

TEST_F(GlobalConfigTest, SaveWritesTheTwelveKeysInRecordOrder) {
  GlobalConfig config;
  ASSERT_TRUE(config.Save(path_));
  EXPECT_EQ(ReadText(path_), NewFileText());
  // No byte-order mark, and the file reads back the same.
  GlobalConfig again;
  again.proxy = u"on";
  ASSERT_TRUE(again.Load(path_));
  EXPECT_EQ(again.proxy, u"off");
}

TEST_F(GlobalConfigTest, SaveKeepsKeysAndSectionsItDoesNotKnow) {
  WriteText(path_,
            "; written by hand\n"
            "[base config]\n"
            "proxy = on\n"
            "window_scale = 150\n"
            "\n"
            "[plugins]\n"
            "; enabled ones\n"
            "spell = on\n");
  GlobalConfig config;
  ASSERT_TRUE(config.Load(path_));
  config.proxy_ip = u"代理.example";
  ASSERT_TRUE(config.Save(path_));

  std::string text = ReadText(path_);
  for (const char* kept : {"window_scale = 150", "[plugins]", "spell = on", "; enabled ones",
                           "proxy_ip = 代理.example", "proxy = on"}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
  }
  for (const GlobalKeyDefault& d : GlobalDefaults()) {
    EXPECT_NE(text.find(std::string("\n") + d.key + " = "), std::string::npos) << d.key;
  }
  GlobalConfig again;
  ASSERT_TRUE(again.Load(path_));
  EXPECT_EQ(again.proxy_ip, u"代理.example");
}

TEST_F(GlobalConfigTest, LineBreaksInAValueCannotAddKeys) {
  GlobalConfig config;
  config.proxy_ip = u"10.0.0.1\nauto_login = off";
  ASSERT_TRUE(config.Save(path_));
  GlobalConfig again;
  ASSERT_TRUE(again.Load(path_));
  EXPECT_EQ(again.auto_login, u"on");
  EXPECT_EQ(again.proxy_ip, u"10.0.0.1 auto_login = off");
}

TEST_F(GlobalConfigTest, FailedSaveReportsAndLeavesTheOldFile) {
  // A name so long that the temporary file beside it cannot be made, which
  // fails for every user, root included.
  std::u16string long_path = DataPath(std::u16string(245, u'g') + u".ini");
  WriteText(long_path, "[base config]\nproxy = on\n");
  GlobalConfig config;
  config.proxy = u"off";
  EXPECT_FALSE(config.Save(long_path));
  EXPECT_EQ(ReadText(long_path), "[base config]\nproxy = on\n");
  EXPECT_TRUE(LogHas("保存配置文件失败"));

  std::u16string folder_path = DataPath(u"folder.ini");
  std::filesystem::create_directory(Utf8(folder_path));
  WriteText(folder_path + u"/inside", "kept");
  EXPECT_FALSE(config.Save(folder_path));
  EXPECT_EQ(ReadText(folder_path + u"/inside"), "kept");

  EXPECT_FALSE(config.Save(DataPath(u"missing/global.ini")));
}

TEST_F(GlobalConfigTest, SetterThatCannotSaveSaysSoAndKeepsTheNewValue) {
  GlobalConfig never_loaded;
  EXPECT_FALSE(never_loaded.SetAutoLoginSwitch(false));
  EXPECT_EQ(never_loaded.auto_login, u"off");

  std::u16string long_path = DataPath(std::u16string(245, u'g') + u".ini");
  WriteText(long_path, NewFileText());
  GlobalConfig config;
  ASSERT_TRUE(config.Load(long_path));
  EXPECT_FALSE(config.SetAutoRunSwitch(true));
  EXPECT_EQ(config.auto_run, u"on");
  EXPECT_EQ(ReadText(long_path), NewFileText());
  EXPECT_TRUE(LogHas("保存配置文件失败"));
}

TEST_F(GlobalConfigTest, SwitchSettersStoreAndSave) {
  struct Case {
    const char* key;
    Field field;
    std::function<bool(GlobalConfig&, bool)> set;
  };
  const Case cases[] = {
      {"auto_run", &GlobalConfig::auto_run,
       [](GlobalConfig& c, bool on) { return c.SetAutoRunSwitch(on); }},
      {"auto_login", &GlobalConfig::auto_login,
       [](GlobalConfig& c, bool on) { return c.SetAutoLoginSwitch(on); }},
      {"statistic_todo_note_show_onoff", &GlobalConfig::statistic_todo_note_show_onoff,
       [](GlobalConfig& c, bool on) { return c.SetStatisticTodoNoteShow(on); }},
      {"todo_box_show_onoff", &GlobalConfig::todo_box_show_onoff,
       [](GlobalConfig& c, bool on) { return c.SetTodoBoxShow(on); }},
      {"normal_note_quickly_menu_onoff", &GlobalConfig::normal_note_quickly_menu_onoff,
       [](GlobalConfig& c, bool on) {
         bool saved = false;
         c.SetNormalNoteQuickMenu(on, &saved);
         return saved;
       }},
  };
  for (const Case& c : cases) {
    for (bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.key) + (on ? " on" : " off"));
      GlobalConfig config;
      ASSERT_TRUE(config.Load(path_));
      ASSERT_TRUE(c.set(config, on));
      EXPECT_EQ(config.*c.field, on ? u"on" : u"off");
      std::string line = std::string(c.key) + " = " + (on ? "on" : "off") + "\n";
      EXPECT_NE(ReadText(path_).find(line), std::string::npos);
    }
  }
}

TEST_F(GlobalConfigTest, QuickMenuIsArmedOnlyBySwitchingItOn) {
  GlobalConfig config;
  ASSERT_TRUE(config.Load(path_));
  SetQuickMenuArmed(false);
  EXPECT_FALSE(config.SetNormalNoteQuickMenu(false));
  EXPECT_FALSE(IsQuickMenuArmed());
  EXPECT_TRUE(config.SetNormalNoteQuickMenu(true));
  EXPECT_TRUE(config.SetNormalNoteQuickMenu(false));  // off leaves the flag
  EXPECT_TRUE(IsQuickMenuArmed());
}

TEST_F(GlobalConfigTest, SettersTellTheWindowsOfTheMode) {
  struct Case {
    const char* name;
    std::u16string mode;
    bool main_open;
    bool note_list_shown;
    std::function<void(GlobalConfig&)> set;
    std::vector<std::string> calls;
  };
  auto to_pro = [](GlobalConfig& c) { c.SetNoteFormMode(u"pro"); };
  auto to_classic = [](GlobalConfig& c) { c.SetNoteFormMode(u"classic"); };
  auto todo_box = [](GlobalConfig& c) { c.SetTodoBoxShow(false); };
  auto statistic = [](GlobalConfig& c) { c.SetStatisticTodoNoteShow(true); };
  const Case cases[] = {
      {"to pro", u"classic", false, false, to_pro, {"ForEachNoteFormRefresh", "ShowStartWindows"}},
      {"to classic, main open",
       u"pro",
       true,
       true,
       to_classic,
       {"FocusMainFormTitleLabel", "CloseMainForm", "ShowStartWindows"}},
      {"to classic, main closed", u"pro", false, false, to_classic, {"ShowStartWindows"}},
      {"todo box, pro, list shown",
       u"pro",
       true,
       true,
       todo_box,
       {"ReloadMainFormNoteList", "ReloadMainFormCurrentNote"}},
      {"todo box, pro, calendar shown", u"pro", true, false, todo_box, {}},
      {"todo box, pro, main closed", u"pro", false, false, todo_box, {}},
      {"todo box, classic", u"classic", true, true, todo_box, {"ForEachNoteFormRefresh"}},
      {"statistic", u"classic", false, false, statistic, {"RefreshTodoStatisticNoteWindows"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingWindowHooks hooks;
    hooks.main_open = c.main_open;
    hooks.note_list_shown = c.note_list_shown;
    SetConfigWindowHooks(&hooks);
    GlobalConfig config;
    ASSERT_TRUE(config.Load(path_));
    config.note_form_mode = c.mode;
    c.set(config);
    EXPECT_EQ(hooks.calls, c.calls);
    SetConfigWindowHooks(nullptr);
  }
  GlobalConfig config;
  ASSERT_TRUE(config.Load(path_));
  config.SetNoteFormMode(u"pro");
  GlobalConfig again;
  ASSERT_TRUE(again.Load(path_));
  EXPECT_EQ(again.note_form_mode, u"pro");
}

struct MigrationCase {
  const char* name;
  std::optional<std::string> global;   // nothing: no "global.ini"
  std::optional<std::string> account;  // nothing: no account file
  bool asks_for_account;
  bool migrated;
  std::u16string auto_run;
  std::u16string auto_login;
};

TEST_F(GlobalConfigTest, MigrationCopiesBothLoginSwitchesFromTheLastAccount) {
  const std::string account = "[base config]\nauto_run = on\nauto_login = off\n";
  const MigrationCase cases[] = {
      {"no global file", std::nullopt, account, false, false, u"off", u"on"},
      {"global has both", "[base config]\nauto_run = off\nauto_login = on\n", account, false, false,
       u"off", u"on"},
      {"global has auto_run only", "[base config]\nauto_run = off\nproxy = on\n", account, true,
       true, u"on", u"off"},
      {"global has neither", "", account, true, true, u"on", u"off"},
      {"account lacks them", "", "[base config]\n", true, true, u"off", u"on"},
      {"no account file", "[base config]\nauto_run = on\n", std::nullopt, true, false, u"on",
       u"on"},
  };
  for (const MigrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Utf8(path_));
    std::u16string account_path = DataPath(std::u16string(32, u'a') + u".ini");
    std::filesystem::remove(Utf8(account_path));
    if (c.global) WriteText(path_, *c.global);
    if (c.account) WriteText(account_path, *c.account);
    bool asked = false;
    bool migrated = MigrateLoginSwitchesToGlobalConfig(path_, [&] {
      asked = true;
      return account_path;
    });
    EXPECT_EQ(asked, c.asks_for_account);
    EXPECT_EQ(migrated, c.migrated);
    EXPECT_EQ(std::filesystem::exists(Utf8(path_)), c.global.has_value());
    GlobalConfig config;
    if (c.global) {
      ASSERT_TRUE(config.Load(path_));
    }
    EXPECT_EQ(config.auto_run, c.auto_run);
    EXPECT_EQ(config.auto_login, c.auto_login);
    if (c.account) {
      EXPECT_EQ(ReadText(account_path), *c.account);
    }
  }
  WriteText(path_, "[base config]\nproxy = on\n");
  EXPECT_FALSE(MigrateLoginSwitchesToGlobalConfig(path_, [] { return std::u16string(); }));
  EXPECT_EQ(ReadText(path_), "[base config]\nproxy = on\n");
}

TEST_F(GlobalConfigTest, MigrationKeepsTheRestOfGlobalIni) {
  WriteText(path_, "[base config]\nauto_run = off\nproxy = on\n[extra]\nk = v\n");
  std::u16string account_path = DataPath(std::u16string(32, u'0') + u".ini");
  WriteText(account_path, "[base config]\nauto_run = on\nauto_login = off\n");
  ASSERT_TRUE(MigrateLoginSwitchesToGlobalConfig(path_, [&] { return account_path; }));
  EXPECT_EQ(ReadText(path_),
            "[base config]\nauto_run = on\nproxy = on\nauto_login = off\n\n\n[extra]\nk = v\n");
}

}  // namespace
}  // namespace zettrapad
