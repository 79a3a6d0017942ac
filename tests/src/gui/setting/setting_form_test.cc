// The settings window on the headless desktop with the program's skin: the
// frame and its pages, every check box against the file it is written to,
// the hot keys on a fake desktop, the reminder counter, the text and weekday
// choices, the login devices against a recording user manager and the
// contact page.
#include "src/gui/setting/setting_form/setting_form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "platform/hotkey/hotkey_grabber.h"
#include "platform/launch/default_app_launcher.h"
#include "src/config/app_config.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_names.h"
#include "src/gui/setting/setting_form/setting_form_openers.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/hotkey_manager.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/module/data/account_fakes.h"

namespace zettrapad::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "key = value" under "[section]" of an INI text; "<none>" when missing.
std::string IniValue(const std::string& text, const std::string& section, const std::string& key) {
  // One pass from top to bottom; the first matching key wins. For "[base config]" followed by
  // "auto_run = yes", section "base config" and key "auto_run" give "yes".
  std::stringstream lines(text);
  std::string current;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() == '[') {
      // "[base config]" has its bracket at index 12, so 11 characters are taken from index 1:
      // "base config".
      current = line.substr(1, line.find(']') - 1);
      continue;
    }
    const size_t eq = line.find('=');
    // The same key may stand under two sections, so lines outside the wanted one are passed over.
    // Before the first header the current section is empty.
    if (current != section || eq == std::string::npos) continue;
    // Spaces between the key and "=" are dropped, so "auto_run = on" and "auto_run=on" read alike.
    // Only blanks are dropped, not tabs.
    std::string name = line.substr(0, eq);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name != key) continue;
    // Only the first "=" splits the line; later ones stay in the value.
    std::string value = line.substr(eq + 1);
    while (!value.empty() && value.front() == ' ') value.erase(value.begin());
    return value;
  }
  // Differs from both "on" and "off", so a missing key cannot pass for a written one.
  return "<none>";
}

// A desktop whose combinations another program may hold.
class FakeKeys : public platform::HotkeyGrabber {
 public:
  // Refuses a combination in either set: |taken| stands for other programs, |held| for what this
  // program registered before. The second case is what makes two hot keys on the same keys
  // conflict.
  bool Register(uint32_t modifiers, uint32_t key) override {
    const uint64_t combination = (uint64_t{modifiers} << 32) | key;
    if (taken->count(combination) || held->count(combination)) return false;
    held->insert(combination);
    return true;
  }
  // Erasing a combination that is not held does nothing, so releasing a refused hot key does no
  // harm.
  void Unregister(uint32_t modifiers, uint32_t key) override {
    held->erase((uint64_t{modifiers} << 32) | key);
  }
  // The handler is dropped: the fake covers registration only, and no key press reaches the
  // program through it.
  void SetHandler(Handler) override {}
  // Pointers to sets the test owns, because the grabber itself is moved into HotkeyManager. Both
  // must be set before the first Register and must outlive the grabber.
  std::set<uint64_t>* held = nullptr;
  std::set<uint64_t>* taken = nullptr;
};

// The pages the desktop was asked to open.
class RecordingOpener : public platform::UriOpener {
 public:
  // Called from the thread that does the opening, hence the lock. It reports success without
  // opening anything.
  bool Open(const std::string& uri) override {
    std::lock_guard<std::mutex> lock(mutex);
    uris.push_back(uri);
    return true;
  }
  std::mutex mutex;
  std::vector<std::string> uris;
};

// Runs every task posted to |thread| before this call; false after 20 s.
bool DrainThread(int thread) {
  // Shared between this function and the task: after a timeout the function returns while the task
  // may still be queued, and the promise must live until it runs.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> future = done->get_future();
  // The task goes behind those already queued, so its turn means they have finished. A thread that
  // takes no task gives false at once rather than after the wait.
  if (!nbase::PostTaskToThread(thread, [done] { done->set_value(); })) return false;
  return future.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

// Packs the two values as FakeKeys does, modifiers in the upper 32 bits and key in the lower, so
// expected sets compare directly with |held|.
uint64_t Combination(uint32_t modifiers, uint32_t key) { return (uint64_t{modifiers} << 32) | key; }
constexpr uint32_t kAltShift = platform::kHotkeyModAlt | platform::kHotkeyModShift;

// Opens the real settings window with its surroundings replaced: the account's file and the
// autostart folder are temporary, other windows only leave a line in |events_|, and the user
// manager is a fake whose answers the test releases itself.
class SettingFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    // The process number in the name keeps test processes running at the same time off each
    // other's file.
    account_ini_ =
        fs::temp_directory_path() / ("zp_setting_account_" + std::to_string(::getpid()) + ".ini");
    // A file left by an earlier process with the same number would otherwise supply settings to
    // this test.
    fs::remove(account_ini_);
    // Set before LoadAppConfig below, so that the account's settings come from the temporary file.
    // The name, nickname and phone number are the ones the account page is checked against.
    Runtime::GetInstance().UpdateSession([this](RuntimeSession* s) {
      s->ini_path = account_ini_.string();
      s->account_name = u"zhang@example.com";
      s->nickname = u"小张";
      s->phone_number = u"13800000000";
    });
    // The config lives in the Runtime singleton and would carry one test's values into the next,
    // so it starts from the defaults before loading.
    Runtime::GetInstance().app_config().SetDefaults();
    ASSERT_TRUE(Runtime::GetInstance().LoadAppConfig());
    autostart_ = fs::temp_directory_path() / ("zp_setting_autostart_" + std::to_string(::getpid()));
    // Keeps the auto-start box away from the real desktop: its entry lands in the temporary
    // folder, where the check box test looks for it.
    DecisionManagerForMisc::GetInstance().SetAutoRunPathsForTesting(autostart_.string() + "/",
                                                                    "/opt/zettrapad/zettrapad");
    // The order matters: recording openers first, then the settings window's real ones over them,
    // then the three replacements below. Filling later would be able to overwrite the
    // replacements.
    WindowOpeners openers = RecordingOpeners();
    FillSettingFormOpeners(&openers);
    // Shows no window. It notes the id and name it was given and keeps the callback, so the test
    // decides when the user confirms and with which name.
    openers.ShowLoginDeviceRenameForm = [this](HMONITOR, const std::u16string& id,
                                               const std::u16string& name,
                                               std::function<void(const std::u16string&)> done) {
      events_.push_back("rename " + Text(id) + " " + Text(name));
      rename_done_ = std::move(done);
    };
    // The same for the weekday menu: the mask is noted, and calling the kept callback plays the
    // user's choice.
    openers.ShowCalendarShowWeekdaysMenu = [this](ui::UiPoint, int, int32_t mask,
                                                  std::function<void(int32_t)> changed) {
      events_.push_back("weekdays menu " + std::to_string(mask));
      weekdays_changed_ = std::move(changed);
    };
    openers.ShowNicknameForm = [this](HMONITOR) { events_.push_back("open nickname"); };
    SetWindowOpeners(std::move(openers));
    // Registers a plain pointer to a member, so TearDown has to take it back before the fixture is
    // destroyed.
    RegisterDecisionManagerPort(&user_);
  }
  void TearDown() override {
    // The cast says which port is cleared; a bare nullptr carries no port type.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserPort*>(nullptr));
    // The manager is a singleton, so this test's temporary paths must not stay behind for the next
    // one.
    DecisionManagerForMisc::GetInstance().SetAutoRunPathsForTesting("", "");
    GuiTest::TearDown();
    // Removed after the base class has torn down, so that anything written during that step goes
    // too.
    fs::remove(account_ini_);
    fs::remove_all(autostart_);
  }

  // Goes through the opener as the program does, so with a window already open it switches that
  // window's page instead of making a second one. The result must be checked for null before use.
  SettingForm* Open(const std::u16string& page = u"") {
    ZP_OPEN(ShowSettingForm, nullptr, page);
    RunUi();
    return FindSettingForm();
  }
  // Its own flag: a control of a page not selected counts too.
  static bool Visible(ui::Window* form, const std::u16string& name) {
    // A control that is not found counts as hidden, so a false result covers both cases.
    ui::Control* control = form->FindControl(name);
    return control && control->IsVisibleFlag();
  }
  static std::string LabelText(ui::Window* form, const std::u16string& name) {
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(form->FindControl(name));
    return label ? Text(label->GetText()) : "<none>";
  }
  static ui::CheckBox* Check(ui::Window* form, const std::u16string& name) {
    // Null when the control is missing or of another type. Its page is built on the first select,
    // so select the page before asking.
    return dynamic_cast<ui::CheckBox*>(form->FindControl(name));
  }
  static ui::Combo* ComboOf(ui::Window* form, const std::u16string& name) {
    return dynamic_cast<ui::Combo*>(form->FindControl(name));
  }
  static ui::ListBox* Devices(ui::Window* form) {
    return dynamic_cast<ui::ListBox*>(form->FindControl(u"lb_login_device"));
  }
  // The index counts the list's items, not the devices: item 0 is not a device row, and the first
  // device is at 1.
  static ui::Control* Row(ui::Window* form, int index) { return Devices(form)->GetItemAt(index); }
  static std::string RowText(ui::Control* row, const std::u16string& name) {
    // |row| must be a box from the device list. The lookup is inside that row, since each row has
    // controls of the same names.
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(
        dynamic_cast<ui::Box*>(row)->FindSubControl(name));
    return label ? Text(label->GetText()) : "<none>";
  }
  static bool RowShows(ui::Control* row, const std::u16string& name) {
    ui::Control* control = dynamic_cast<ui::Box*>(row)->FindSubControl(name);
    return control && control->IsVisibleFlag();
  }
  void CloseSettings(SettingForm* form) {
    // RunUi lets the close finish, so the account's file can be read as soon as this returns.
    form->Close(1);
    RunUi();
  }

  fs::path account_ini_;
  fs::path autostart_;
  // Writes its calls into the same |events_| list as the window openers, so one list holds both in
  // order.
  FakeAccountUserManager user_{&events_};
  // Empty until the matching window has been asked for; tests assert that before calling it.
  std::function<void(const std::u16string&)> rename_done_;
  std::function<void(int32_t)> weekdays_changed_;
};

TEST_F(SettingFormTest, TheFrameBuildsEachPageOnceAndOpenersSwitchPages) {
  SetGuest(true);
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->GetSelectedPage()), "opt_account");
  EXPECT_TRUE(Visible(form, u"vbox_unlogin"));
  EXPECT_FALSE(Visible(form, u"vbox_logined"));
  EXPECT_FALSE(Visible(form, u"opt_login_device_manage"));
  // Opening the window builds the shown page only; the base page waits for its select in the loop
  // below.
  EXPECT_FALSE(form->IsPageBuilt(u"vbox_base"));
  // Asking for a page the guest does not have leaves the selection where it was.
  form->SelectLoginDevicePage();
  EXPECT_EQ(Text(form->GetSelectedPage()), "opt_account") << "the guest has no device page";

  // Every option builds its page on its first select.
  const char16_t* pages[][2] = {
      {u"opt_base", u"vbox_base"},         {u"opt_todo", u"vbox_todo"},
      {u"opt_hotkey", u"vbox_hotkey"},     {u"opt_remind", u"vbox_remind"},
      {u"opt_text", u"vbox_text"},         {u"opt_team", u"vbox_team"},
      {u"opt_calendar", u"vbox_calendar"}, {u"opt_quadrant", u"vbox_quadrant"},
      {u"opt_about", u"vbox_about"},       {u"opt_contact_us", u"vbox_contact_us"},
  };
  // The built flag and the selection are both checked, as a page could be built without becoming
  // the selected one.
  for (const auto& page : pages) {
    ASSERT_TRUE(form->SelectPage(page[0])) << Text(page[0]);
    EXPECT_TRUE(form->IsPageBuilt(page[1])) << Text(page[1]);
    EXPECT_EQ(Text(form->GetSelectedPage()), Text(page[0]));
  }
  EXPECT_EQ(LabelText(form, u"label_version"), Text(gAppConstants->client_version));

  // An edit survives leaving the page and coming back (no reload).
  form->SelectPage(u"opt_text");
  ui::Combo* size = ComboOf(form, u"combo_default_font_size");
  ASSERT_NE(size, nullptr);
  ASSERT_TRUE(size->SelectItem(2, true));  // shown "14", as the note's own size menu says
  // The select reaches the config in memory at once, without waiting for the window to close.
  EXPECT_EQ(Text(Runtime::GetInstance().app_config().font_size), "14");
  // Changed behind the page's back: had the page reloaded on return, the box would show "20"
  // instead of "14".
  Runtime::GetInstance().app_config().font_size = u"20";
  form->SelectPage(u"opt_base");
  form->SelectPage(u"opt_text");
  EXPECT_EQ(Text(size->GetText()), "14");

  // The opener: a page switches the open window, an empty one keeps it.
  ZP_OPEN(ShowSettingForm, nullptr, std::u16string(u"opt_remind"));
  // The same pointer proves that the open window was reused.
  EXPECT_EQ(FindSettingForm(), form);
  EXPECT_EQ(Text(form->GetSelectedPage()), "opt_remind");
  ZP_OPEN(ShowSettingForm, nullptr, std::u16string());
  EXPECT_EQ(Text(form->GetSelectedPage()), "opt_remind");
  ZP_OPEN(ShowContactUsSetting, nullptr);
  EXPECT_EQ(Text(form->GetSelectedPage()), "opt_contact_us");
  // With the guest's window still open, the next Open would only switch its page, and the
  // logged-in state would not be seen on a new window.
  CloseSettings(form);

  SetGuest(false);
  form = Open(u"opt_login_device_manage");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Visible(form, u"vbox_logined"));
  EXPECT_EQ(LabelText(form, u"label_nickname_logined"), "小张");
  EXPECT_EQ(LabelText(form, u"label_username_logined"), "zhang@example.com");
  EXPECT_EQ(LabelText(form, u"label_remind_phonenumber_logined"), "13800000000");
  EXPECT_TRUE(Visible(form, u"opt_login_device_manage"));
  EXPECT_EQ(Text(form->GetSelectedPage()), "opt_login_device_manage");

  // The account refresh shows a changed nickname without a select.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->nickname = u"老张"; });
  ZP_OPEN(RefreshSettingAccount);
  EXPECT_EQ(LabelText(form, u"label_nickname_logined"), "老张");
  form->SelectPage(u"opt_account");
  Click(form, u"btn_modify_nickname_logined");
  // The button goes through the opener, which the fixture replaced, so a line in |events_| stands
  // for the nickname window.
  EXPECT_NE(std::find(events_.begin(), events_.end(), "open nickname"), events_.end());
}

TEST_F(SettingFormTest, TheCaptionButtonsStandOutFromTheWhiteCaption) {
  SetGuest(true);
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  for (const char16_t* button : {u"btn_min", u"btn_max", u"btn_close"}) {
    EXPECT_TRUE(StandsOut(form, button));
  }
}

TEST_F(SettingFormTest, EveryCheckBoxWritesItsKeyAtOnceOrAtClose) {
  // One check box: the page to select first, the control, the file, section and key it is written
  // to, and what it shows when the file has no usable value.
  struct Row {
    const char16_t* page;
    const char16_t* control;
    bool machine;  // "global.ini", else the account's file
    const char* section;
    const char* key;
    bool default_on;
  };
  const char* base = "base config";
  const Row rows[] = {
      {u"opt_base", u"cb_auto_run", true, base, "auto_run", false},
      {u"opt_base", u"cb_auto_login", true, base, "auto_login", true},
      {u"opt_base", u"cb_auto_name_note", false, base, "auto_name", false},
      {u"opt_base", u"cb_new_note_in_front", false, base, "new_note_in_front", false},
      {u"opt_base", u"cb_display_note_delay", false, base, "display_note_delay", false},
      {u"opt_base", u"cb_hide_note_delay", false, base, "hide_note_delay", false},
      {u"opt_base", u"cb_auto_hide_note_form_when_other_app_full_screen", false, base,
       "auto_hide_note_form_when_other_app_full_screen", false},
      {u"opt_base", u"cb_sync_note_position_and_size", false, base, "sync_note_position_and_size",
       false},
      {u"opt_base", u"cb_show_normal_note_quick_menu", true, base, "normal_note_quickly_menu_onoff",
       true},
      {u"opt_todo", u"cb_show_todo_box", true, base, "todo_box_show_onoff", true},
      {u"opt_todo", u"cb_select_todo_item_with_sound", false, base, "select_todo_item_with_sound",
       true},
      {u"opt_todo", u"cb_auto_arrange_todo_item", false, base, "auto_arrange_todo_item", true},
      {u"opt_todo", u"cb_show_undone_todo_item_create_or_update_time", false, base,
       "show_undone_todo_item_create_or_update_time", false},
      {u"opt_todo", u"cb_show_no_constant_undone_todo_item_create_time", false, base,
       "show_no_constant_undone_todo_item_create_time", false},
      {u"opt_todo", u"cb_show_undone_todo_item_creater", false, base,
       "show_undone_todo_item_creater", true},
      {u"opt_todo", u"cb_show_done_todo_item_create_time", false, base,
       "show_done_todo_item_create_time", false},
      {u"opt_todo", u"cb_show_done_todo_item_done_time", false, base,
       "show_done_todo_item_done_time", false},
      {u"opt_todo", u"cb_can_select_todo_item_before_constant_day", false, base,
       "can_select_todo_item_before_constant_day", true},
      {u"opt_todo", u"cb_show_statistic_todo_note", true, base, "statistic_todo_note_show_onoff",
       false},
      {u"opt_todo", u"cb_show_todo_item_line_num", false, base, "show_todo_item_line_num", false},
      {u"opt_todo", u"cb_create_todo_item_in_front", true, base, "create_todo_item_in_front_onoff",
       false},
      {u"opt_todo", u"cb_show_over_assign_todo_item", true, base,
       "show_over_assign_todo_item_onoff", false},
      {u"opt_text", u"cb_show_note_tab_when_edge_adsorb", false, base,
       "show_note_tab_when_edge_adsorb", true},
      {u"opt_team", u"cb_remind_join_new_crew", false, "team config", "remind_join_new_crew", true},
      {u"opt_team", u"cb_remind_removed_from_team_note", false, "team config",
       "remind_removed_from_team_note", true},
      {u"opt_team", u"cb_remind_deleted_team_note", false, "team config",
       "remind_deleted_team_note", true},
  };
  // A switch added to the program without a row in the table fails here, so new boxes cannot go
  // untested unnoticed.
  EXPECT_EQ(std::size(rows), SettingSwitches().size()) << "a check box without its row here";
  // "yes" in both files: every box shows its default.
  std::string machine_text = "[base config]\n";
  // The machine's text needs just the one header above, because the table's machine rows are all
  // in "base config". A machine row of another section would need its own header.
  std::string account_text;
  for (const Row& row : rows) {
    if (row.machine) machine_text += std::string(row.key) + " = yes\n";
  }
  // The account's rows are grouped by section, as each key must follow its own header. A new
  // section in the table has to be added to this list too.
  for (const char* section : {base, "team config"}) {
    account_text += "[" + std::string(section) + "]\n";
    for (const Row& row : rows) {
      if (!row.machine && std::string(row.section) == section) {
        account_text += std::string(row.key) + " = yes\n";
      }
    }
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the load below.
  std::ofstream(ini_path_) << machine_text;
  std::ofstream(account_ini_) << account_text;
  // Both files are loaded before the window opens, since the boxes take their state from the
  // loaded config.
  ASSERT_TRUE(GlobalConfig::GetInstance().Load(nbase::Utf8ToWide(ini_path_.string())));
  ASSERT_TRUE(Runtime::GetInstance().LoadAppConfig());
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    form->SelectPage(row.page);
    ui::CheckBox* box = Check(form, row.control);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsSelected(), row.default_on);
    // The opposite of the default, through the box's own event.
    box->Selected(!row.default_on, true);
    // For "auto_name", off by default, the box is switched on and "on" is expected. Until the
    // close its file still says "yes"; a machine key such as "auto_login" already reads "off"
    // here.
    const std::string want = row.default_on ? "off" : "on";
    if (row.machine) {
      EXPECT_EQ(IniValue(ReadFile(ini_path_), row.section, row.key), want) << "written at once";
    } else {
      EXPECT_NE(IniValue(ReadFile(account_ini_), row.section, row.key), want)
          << "written only when the window closes";
    }
  }
  // The loop switched "auto_run" on, which also writes the desktop entry, not just the key.
  EXPECT_TRUE(fs::exists(autostart_ / "zettrapad.desktop")) << "auto-start entry written";
  CloseSettings(form);
  // Read once after the close, which is when the account's switches reach the file.
  const std::string account = ReadFile(account_ini_);
  for (const Row& row : rows) {
    if (!row.machine) {
      EXPECT_EQ(IniValue(account, row.section, row.key), row.default_on ? "off" : "on") << row.key;
    }
  }
  // A new window on the state just saved, with auto-run on, so that switching it off has an entry
  // to remove.
  form = Open(u"opt_base");
  Check(form, u"cb_auto_run")->Selected(false, true);
  EXPECT_FALSE(fs::exists(autostart_ / "zettrapad.desktop")) << "auto-start entry removed";
  EXPECT_EQ(IniValue(ReadFile(ini_path_), base, "auto_run"), "off");
}

TEST_F(SettingFormTest, HotKeysShowTheirConflictsAndAnEmptyKeyTakesItsOwnDefault) {
  // Declared in the test so that they stay readable after the grabber has been handed over, and so
  // that |taken| can change halfway through.
  std::set<uint64_t> held;
  std::set<uint64_t> taken;
  auto keys = std::make_unique<FakeKeys>();
  keys->held = &held;
  keys->taken = &taken;
  HotkeyManager::GetInstance().SetHotkeyGrabber(std::move(keys));
  // The new grabber holds nothing until the configured hot keys are registered with it.
  DecisionManagerForMisc::GetInstance().RegisterConfiguredHotkeys();
  EXPECT_EQ(held, (std::set<uint64_t>{Combination(kAltShift, 'Z'), Combination(kAltShift, 'A')}))
      << "defaults: Alt+Shift+Z and Alt+Shift+A";

  SettingForm* form = Open(u"opt_hotkey");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(ComboOf(form, u"combo_hotkey1_part1")->GetText()), "Alt+Shift");
  EXPECT_EQ(Text(ComboOf(form, u"combo_hotkey1_part2")->GetText()), "Z");
  EXPECT_FALSE(Visible(form, u"label_hotkey1_conflict"));
  // Hot key 2 onto hot key 1's keys: hot key 2 is the one refused.
  ComboOf(form, u"combo_hotkey2_part2")->SelectItem('Z' - 'A', true);
  // Item 25, 'Z' - 'A', is the letter Z. Both hot keys now ask for Alt+Shift+Z, and the grabber
  // grants a combination once.
  EXPECT_TRUE(Visible(form, u"label_hotkey2_conflict"));
  EXPECT_FALSE(Visible(form, u"label_hotkey1_conflict"));
  // Hot key choices reach the account's file at once, unlike the account's check boxes, which wait
  // for the close.
  EXPECT_EQ(IniValue(ReadFile(account_ini_), "hotkey config", "hotkey2_part2"), "Z")
      << "written before the handler returns";
  // Hot key 1 off: both registered again, hot key 2 now holds Alt+Shift+Z.
  Click(form, u"btn_hotkey1_open");
  // The button's name tells the present state: a click on the "open" one switches the hot key off
  // and shows the "close" one in its place.
  EXPECT_TRUE(Visible(form, u"btn_hotkey1_close"));
  EXPECT_FALSE(Visible(form, u"label_hotkey2_conflict"));
  // One combination only: hot key 1 is off, and hot key 2 let go of Alt+Shift+A when its letter
  // changed.
  EXPECT_EQ(held, std::set<uint64_t>{Combination(kAltShift, 'Z')});
  // A combination another program holds.
  Click(form, u"btn_hotkey1_close");
  // Hot key 1 is on again and is moved to Alt+Q, which is already in |taken| when the letter is
  // picked, so the refusal comes from another program and not from hot key 2.
  taken.insert(Combination(platform::kHotkeyModAlt, 'Q'));
  ComboOf(form, u"combo_hotkey1_part1")->SelectItem(0, true);  // Alt
  ComboOf(form, u"combo_hotkey1_part2")->SelectItem('Q' - 'A', true);
  EXPECT_TRUE(Visible(form, u"label_hotkey1_conflict"));

  // An empty key falls back to the hot key's own default letter, Z for hot
  // key 1 and A for hot key 2 (both released first: a hot key refused now
  // would be refused by the other).
  AppConfig& config = Runtime::GetInstance().app_config();
  // The config is changed directly, so no control's event runs and RegisterConfiguredHotkeys has
  // to be called by hand.
  config.hotkey1_enable = u"off";
  config.hotkey2_enable = u"off";
  DecisionManagerForMisc::GetInstance().RegisterConfiguredHotkeys();
  // Must be empty, or combinations left from the steps above could pass for the defaults checked
  // below.
  ASSERT_TRUE(held.empty());
  config.hotkey1_enable = u"on";
  config.hotkey2_enable = u"on";
  config.hotkey1_part1 = u"alt+shift";
  config.hotkey1_part2 = u"";
  config.hotkey2_part1 = u"alt+shift";
  config.hotkey2_part2 = u"";
  DecisionManagerForMisc::GetInstance().RegisterConfiguredHotkeys();
  EXPECT_EQ(held, (std::set<uint64_t>{Combination(kAltShift, 'Z'), Combination(kAltShift, 'A')}));
  // Slots count from 1. This text puts Shift before Alt, while the page's box shows "Alt+Shift"
  // for the same keys.
  for (const auto& [slot, shown] : {std::pair{1, "Shift+Alt+Z"}, std::pair{2, "Shift+Alt+A"}}) {
    std::u16string text;
    int state = -1;
    HotkeyManager::GetInstance().GetHotkeyText(slot, &text, &state);
    EXPECT_EQ(Text(text), shown) << "hot key " << slot;
    EXPECT_EQ(state, kHotkeyRegistered) << "hot key " << slot;
  }
  // Drops the fake from the singleton while the two sets it points to still exist.
  HotkeyManager::GetInstance().SetHotkeyGrabber(nullptr);
}

// A desktop that lets no program claim keys (Wayland alone): every hot key
// is refused, and the page names that cause once instead of a conflict.
TEST_F(SettingFormTest, OnADesktopWithoutGlobalHotKeysThePageSaysSoInPlaceOfConflicts) {
  HotkeyManager& manager = HotkeyManager::GetInstance();
  // Without a grabber nothing can be registered; the flag below is what tells this cause from an
  // ordinary conflict.
  manager.SetHotkeyGrabber(nullptr);
  manager.SetDesktopAllowsHotkeys(false);
  DecisionManagerForMisc::GetInstance().RegisterConfiguredHotkeys();
  SettingForm* form = Open(u"opt_hotkey");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Visible(form, u"label_hotkey_unsupported"));
  EXPECT_EQ(LabelText(form, u"label_hotkey_unsupported"),
            "此桌面（仅 Wayland）不允许程序使用全局快捷键，快捷键在这里不起作用");
  EXPECT_FALSE(Visible(form, u"label_hotkey1_conflict"));
  EXPECT_FALSE(Visible(form, u"label_hotkey2_conflict"));
  // A change of keys is refused the same way, and still names no conflict.
  ComboOf(form, u"combo_hotkey1_part2")->SelectItem('Q' - 'A', true);
  EXPECT_FALSE(Visible(form, u"label_hotkey1_conflict"));
  // The flag is kept in a singleton and would make the hot keys of later tests fail.
  manager.SetDesktopAllowsHotkeys(true);
  CloseSettings(form);
}

TEST_F(SettingFormTest, TheReminderCounterStaysWithinOneToSixAndBadChoicesLog) {
  AppConfig& config = Runtime::GetInstance().app_config();
  // Set before the window opens, so the page starts at the upper limit and the first click up
  // already tries to pass it.
  config.remind_times = 6;
  config.remind_sound_name = u"unknown.wav";
  SettingForm* form = Open(u"opt_remind");
  ASSERT_NE(form, nullptr);
  auto* times = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_remind_times"));
  ASSERT_NE(times, nullptr);
  EXPECT_EQ(Text(times->GetText()), "6");
  Click(form, u"btn_remind_times_up");
  EXPECT_EQ(Text(times->GetText()), "6");
  EXPECT_EQ(config.remind_times, 6);
  // From 6, five clicks reach 1; the other two must leave it there.
  for (int i = 0; i < 7; ++i) Click(form, u"btn_remind_times_down");
  EXPECT_EQ(Text(times->GetText()), "1");
  EXPECT_EQ(config.remind_times, 1);
  EXPECT_EQ(ComboOf(form, u"combo_remind_sound_name")->GetCurSel(), -1)
      << "an unknown sound selects nothing";
  // The unknown sound does not disturb its neighbour: the volume box still shows its own choice.
  EXPECT_EQ(Text(ComboOf(form, u"combo_remind_sound_volume")->GetText()), "正常");
  // Emptied so that only a line logged by the click below can satisfy the search.
  log_.clear();
  Click(form, u"bb_try_sound");
  bool logged = false;
  for (const std::string& line : log_)
    logged = logged || line.find("内部错误") != std::string::npos;
  EXPECT_TRUE(logged);
  // A valid pick replaces the unknown name in the config, which holds the sound's file name.
  ComboOf(form, u"combo_remind_sound_name")->SelectItem(1, true);
  EXPECT_EQ(Text(config.remind_sound_name), "xiaoxi.wav");
}

TEST_F(SettingFormTest, TheWeekdayLabelCountsFromMondayAndTheMenuStoresItsMask) {
  const struct {
    // One bit a day, Monday the lowest and Sunday the highest: 31 is 1+2+4+8+16, Monday to Friday,
    // and 65 is 1+64, Monday and Sunday.
    int32_t mask;
    const char* label;
  } cases[] = {
      {127, "周一、周二、周三、周四、周五、周六、周日"},
      {31, "周一、周二、周三、周四、周五"},
      {65, "周一、周日"},
      {64, "周日"},
  };
  // The text function is checked on its own first, so a failure here is not the window's.
  for (const auto& c : cases) EXPECT_EQ(Text(WeekdayLabelText(c.mask)), c.label) << c.mask;

  Runtime::GetInstance().app_config().calendar_show_weekdays = 31;
  SettingForm* form = Open(u"opt_calendar");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(LabelText(form, u"label_weekdays"), "周一、周二、周三、周四、周五");
  Click(form, u"bb_calendar_show_weekdays");
  ASSERT_TRUE(weekdays_changed_);
  // The menu is given the mask in force, 31, so that it can start from the present choice.
  EXPECT_NE(std::find(events_.begin(), events_.end(), "weekdays menu 31"), events_.end());
  // Plays the user's pick of Monday and Sunday; the config and the label must both follow without
  // reopening the page.
  weekdays_changed_(65);
  EXPECT_EQ(Runtime::GetInstance().app_config().calendar_show_weekdays, 65);
  EXPECT_EQ(LabelText(form, u"label_weekdays"), "周一、周日");
  // The done-items switch.
  EXPECT_TRUE(Visible(form, u"btn_calendar_done_item_show"));
  Click(form, u"btn_calendar_done_item_show");
  EXPECT_EQ(Text(Runtime::GetInstance().app_config().calendar_done_item_visibility_enable), "off");
  // The two buttons take turns: the one shown tells the present state, and a click puts the other
  // in its place.
  EXPECT_TRUE(Visible(form, u"btn_calendar_done_item_hide"));
}

TEST_F(SettingFormTest, LoginDeviceRowsAreReusedRenamedAndRemovedAsTheServiceSays) {
  using Info = LoginDeviceInfo;
  // d1 is the device with "on", and its row is expected to show btn_self and no delete button. The
  // other two vary the time and the type.
  user_.devices = {
      Info{u"d1", u"我的电脑", 1'700'000'000, u"windows", u"on"},
      Info{u"d2", u"平板", 0, u"aPad", u"off"},
      Info{u"d3", u"手机", 1'700'000'000, u"ios", u"off"},
  };
  SettingForm* form = Open(u"opt_login_device_manage");
  ASSERT_NE(form, nullptr);
  // The fake holds its answer until AnswerAll, so the state between the request and the reply can
  // be seen.
  EXPECT_TRUE(Visible(form, u"vbox_loading"));
  user_.calls_.AnswerAll(true, u"操作成功");
  RunUi();
  EXPECT_FALSE(Visible(form, u"vbox_loading"));
  // Three devices and the item at index 0 make four.
  ASSERT_EQ(Devices(form)->GetCount(), 4);
  ui::Control* first = Row(form, 1);
  EXPECT_EQ(RowText(first, u"label_device_name"), "我的电脑");
  EXPECT_TRUE(RowShows(first, u"control_icon_windows"));
  EXPECT_TRUE(RowShows(first, u"btn_self"));
  EXPECT_FALSE(RowShows(first, u"btn_delete"));
  ui::Control* second = Row(form, 2);
  EXPECT_TRUE(RowShows(second, u"control_icon_android")) << "aPad";
  // A login time of zero is shown as zeros, not turned into a real date.
  EXPECT_EQ(RowText(second, u"label_login_at"), "0000.00.00 00:00");
  EXPECT_TRUE(RowShows(second, u"btn_delete"));
  ui::Control* third = Row(form, 3);
  // The four icons are checked one by one, as a type the page does not know must show none of
  // them.
  for (const char16_t* icon : {u"control_icon_windows", u"control_icon_android",
                               u"control_icon_ios", u"control_icon_mac"}) {
    EXPECT_FALSE(RowShows(third, icon)) << "\"ios\" is no key";
  }

  // Two devices: the third row is hidden and kept, then shown again.
  user_.devices.pop_back();
  // Type "iPad" is what brings up the ios icon, where the plain "ios" above did not.
  user_.devices[1].device_type = u"iPad";
  // Leaving and returning asks the service for the devices again, unlike the text page, which
  // keeps what it shows.
  form->SelectPage(u"opt_base");
  form->SelectPage(u"opt_login_device_manage");
  user_.calls_.AnswerAll(true, u"操作成功");
  RunUi();
  // Still four items although one device is gone: the spare row is hidden and its id emptied, so
  // it cannot be taken for d3.
  ASSERT_EQ(Devices(form)->GetCount(), 4);
  EXPECT_FALSE(Row(form, 3)->IsVisible());
  EXPECT_EQ(Text(Row(form, 3)->GetDataID()), "");
  EXPECT_TRUE(RowShows(Row(form, 2), u"control_icon_ios")) << "iPad";

  // A failed load keeps the rows and says why.
  form->SelectPage(u"opt_base");
  form->SelectPage(u"opt_login_device_manage");
  user_.calls_.AnswerAll(false, u"网络可能存在问题，请检查网络");
  RunUi();
  // The service's own message is passed on to the user as the tip.
  EXPECT_EQ(Text(form->GetTipText()), "网络可能存在问题，请检查网络");
  EXPECT_TRUE(Row(form, 2)->IsVisible());

  // Two renames in a row: the second starts from the first's name.
  dynamic_cast<ui::Box*>(Row(form, 2))->FindSubControl(u"btn_rename")->SendEvent(ui::kEventClick);
  ASSERT_TRUE(rename_done_);
  // Plays the user's confirmation; the row takes the new name at once, without another load.
  rename_done_(u"新平板");
  EXPECT_EQ(RowText(Row(form, 2), u"label_device_name"), "新平板");
  dynamic_cast<ui::Box*>(Row(form, 2))->FindSubControl(u"btn_rename")->SendEvent(ui::kEventClick);
  // The opener is given the id and the name now shown, so the second rename does not start from
  // the old one.
  EXPECT_EQ(events_.back(), "rename d2 新平板");

  // Cancel sends nothing; confirm removes exactly the confirmed row.
  ui::Control* remove = dynamic_cast<ui::Box*>(Row(form, 2))->FindSubControl(u"btn_delete");
  remove->SendEvent(ui::kEventClick);
  RunUi();
  auto* dialog = FindForm<nim_comp::WindowEx>(kCommonReconfirmWindowId);
  ASSERT_NE(dialog, nullptr);
  Click(dialog, u"btn_cancel");
  RunUi();
  // Checked before the second try, since the fake remembers calls and a later look could not tell
  // the two apart.
  EXPECT_FALSE(user_.calls_.Called("user DeleteLoginDevices"));
  remove->SendEvent(ui::kEventClick);
  RunUi();
  // Looked up again, because the cancelled dialog is closed and its pointer must not be used.
  dialog = FindForm<nim_comp::WindowEx>(kCommonReconfirmWindowId);
  ASSERT_NE(dialog, nullptr);
  Click(dialog, u"btn_confirm");
  RunUi();
  EXPECT_TRUE(user_.calls_.Called("user DeleteLoginDevices"));
  user_.calls_.AnswerAll(true, u"操作成功");
  RunUi();
  // From four items to three: item 0, d1 and the hidden spare, which moves up from index 3 to 2 as
  // d2's row goes.
  ASSERT_EQ(Devices(form)->GetCount(), 3);
  EXPECT_EQ(Text(Row(form, 1)->GetDataID()), "d1");
  EXPECT_EQ(Text(Row(form, 2)->GetDataID()), "") << "the hidden spare row stays";
}

TEST_F(SettingFormTest, TheContactPageShowsTheDefaultQrCodeUntilTheServiceSendsOne) {
  ContactInfo& contact = Runtime::GetInstance().contact_info();
  // The contact data lives in the Runtime singleton; resetting it removes a picture path an
  // earlier test may have left.
  contact = ContactInfo{};
  contact.phonenumber = u"";
  SettingForm* form = Open(u"opt_contact_us");
  ASSERT_NE(form, nullptr);
  ui::Control* qrcode = form->FindControl(u"control_qrcode");
  ASSERT_NE(qrcode, nullptr);
  EXPECT_NE(Text(qrcode->GetBkImage()).find("contact_us_qrcode_128_128.png"), std::string::npos);
  Click(form, u"btn_telephone");
  EXPECT_EQ(Text(form->GetTipText()), "") << "an empty number copies nothing";
  contact.qrcode_path = u"/tmp/qr.png";
  contact.phonenumber = u"400-000-0000";
  contact.weixin_app_link = u"file:///etc/passwd";
  // Changing the data alone does not touch the open page; the refresh brings the new values into
  // it.
  ZP_OPEN(RefreshSettingContactUs);
  EXPECT_EQ(Text(qrcode->GetBkImage()), "file='/tmp/qr.png'");
  EXPECT_EQ(LabelText(form, u"label_telephone"), "400-000-0000");
  // The address is still shown as text, even though a click on it must not open it.
  EXPECT_EQ(LabelText(form, u"label_wechat_app_link"), "file:///etc/passwd");

  // The service's links go to the desktop only as web pages.
  RecordingOpener opener;
  platform::SetUriOpenerForTesting(&opener);
  // Links are opened on this numbered thread, so it has to run before the clicks for their tasks
  // to be taken.
  nbase::NumberedThread misc(kGlobalMiscThreadNumber, "misc");
  misc.Start();
  contact.index_url = u"https://www.example.com/help";
  ZP_OPEN(RefreshSettingContactUs);
  Click(form, u"btn_wechat_app_link");
  Click(form, u"btn_website");
  // Waits for the opens the clicks posted; without it the list could be read too early, and an
  // unwanted open would be missed.
  ASSERT_TRUE(DrainThread(kGlobalMiscThreadNumber));
  // Once the thread has stopped nobody else writes to the list, so it is read below without the
  // lock.
  misc.Stop();
  // The opener is a local variable, so the platform must let go of its pointer before the test
  // returns.
  platform::SetUriOpenerForTesting(nullptr);
  // Two clicks, one address: the "file:" link was dropped and the "https:" one went through.
  EXPECT_EQ(opener.uris, std::vector<std::string>{"https://www.example.com/help"});
}

}  // namespace
}  // namespace zettrapad::test
