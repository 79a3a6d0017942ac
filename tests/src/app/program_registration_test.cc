// The program's registration: every layer's tray notice reaches the tray once
// (the windows' notice entry and the business core's call each other's side
// without coming back), and the sync machinery talks to the windows.
#include "src/app/program_registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "platform/hotkey/hotkey_grabber.h"
#include "platform/tray/status_icon.h"
#include "src/config/config_window_hooks.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/decision/tray_icon.h"
#include "src/module/sync/sync_utils_base.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/hotkey_manager.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

struct RecordingBalloons : platform::BalloonNotifier {
  bool Show(const std::u16string&, const std::u16string& text) override {
    shown.push_back(text);
    return true;
  }
  std::vector<std::u16string> shown;
};

class ProgramRegistrationTest : public ::testing::Test {
 protected:
  // RegisterProgram fills the hook and opener tables first; the tray then gets a recording
  // notifier in place of the desktop's. The icon is added last because a notice only shows while
  // the icon is there.
  void SetUp() override {
    RegisterProgram();
    TrayIcon::GetInstance().SetPlatform(nullptr, &balloons_, "");
    TrayIcon::GetInstance().SetTrayIcon(u"ZettraPad", u"");
  }
  // The tray icon, the hooks and the openers are shared by the whole process and outlive the
  // fixture. The tray holds the address of balloons_, so it has to let go of it here, before the
  // member is destroyed.
  void TearDown() override {
    TrayIcon::GetInstance().DeleteTrayIcon();
    TrayIcon::GetInstance().SetPlatform(nullptr, nullptr, "");
    UninstallWindowHooks();
    SetWindowOpeners(WindowOpeners());
  }

  RecordingBalloons balloons_;
};

TEST_F(ProgramRegistrationTest, EveryLayersNoticeShowsOnTheTrayOnce) {
  const struct {
    const char* layer;
    // Each entry sends the notice in through a different layer, so a route that is cut or that
    // loops back is reported under its layer's name.
    std::function<void(const std::u16string&)> show;
  } layers[] = {
      {"windows", [](const std::u16string& t) { ZP_OPEN(ShowTrayBalloon, t); }},
      {"settings", [](const std::u16string& t) { GetConfigWindowHooks().ShowTrayBalloon(t); }},
      {"data", [](const std::u16string& t) { GetDataWindowHooks().ShowTrayBalloon(t); }},
      {"sync", [](const std::u16string& t) { GetSyncWindowHooks().ShowTrayBalloon(t); }},
      {"business core",
       [](const std::u16string& t) { DecisionManager::GetInstance().ShowTrayBalloon(t); }},
  };
  for (const auto& layer : layers) {
    // Cleared for each layer, so the comparison with a one-element list means exactly once: a lost
    // notice leaves the list empty, and one that comes back through another layer's hook leaves
    // two.
    balloons_.shown.clear();
    layer.show(u"修改失败");
    EXPECT_EQ(balloons_.shown, std::vector<std::u16string>{u"修改失败"}) << layer.layer;
  }
  // What the core asks of the windows after it has shown the notice itself.
  balloons_.shown.clear();
  GetDecisionWindowHooks().ShowTrayBalloon(u"修改失败");
  // If this hook showed a balloon, every notice from the core would appear twice, once from the
  // core itself and once from here.
  EXPECT_TRUE(balloons_.shown.empty());
}

TEST_F(ProgramRegistrationTest, NoNoticeShowsBeforeTheTrayIconIsAdded) {
  // The notifier set in SetUp stays in place, so the missing icon is all that holds the notice
  // back.
  TrayIcon::GetInstance().DeleteTrayIcon();
  ZP_OPEN(ShowTrayBalloon, std::u16string(u"同步数据失败"));
  EXPECT_TRUE(balloons_.shown.empty());
}

TEST_F(ProgramRegistrationTest, TheSyncRefreshesReachTheOpenWindows) {
  std::vector<std::string> refreshed;
  // Starts from a copy of the registered table, so that storing it again changes these three
  // entries and keeps the others.
  WindowOpeners openers = GetWindowOpeners();
  openers.RefreshContactsManageForm = [&] { refreshed.push_back("contacts"); };
  openers.RefreshNoteManageForm = [&] { refreshed.push_back("note manager"); };
  openers.RefreshNoteShareManageForm = [&] { refreshed.push_back("shares"); };
  // The hooks were installed in SetUp, before this table was stored. They reach the new functions
  // only if they look the opener up at the time of the call.
  SetWindowOpeners(openers);
  GetSyncWindowHooks().RefreshContacts();
  GetSyncWindowHooks().RefreshNoteManager();
  GetDecisionWindowHooks().RefreshNoteShareManageWindow();
  EXPECT_EQ(refreshed, (std::vector<std::string>{"contacts", "note manager", "shares"}));
}

TEST_F(ProgramRegistrationTest, TheEmptyEntriesAreNamedAndTheFilledOnesAreNot) {
  // Asks for the list anew on each call, so it follows the changes made to the openers further
  // down. The name must match in full.
  auto listed = [](const std::string& name) {
    const std::vector<std::string> empty = EmptyProgramEntries();
    return std::find(empty.begin(), empty.end(), name) != empty.end();
  };
  EXPECT_FALSE(listed("WindowOpeners.ShowTrayBalloon"));
  EXPECT_FALSE(listed("WindowOpeners.ShowAbortWindow"));
  EXPECT_FALSE(listed("WindowOpeners.ShowTrayMenu"));
  for (const char* name :
       {"WindowOpeners.ShowNoteManageForm", "WindowOpeners.RefreshNoteManageForm",
        "WindowOpeners.ShowNoticeCenterForm", "WindowOpeners.ShowNoteShareManageForm",
        "WindowOpeners.RefreshNoteShareManageForm"}) {
    EXPECT_FALSE(listed(name)) << name;
  }
  EXPECT_FALSE(listed("WindowOpeners.ShowImportForm"));
  EXPECT_FALSE(listed("ItemPanelMenus.MoveItems"));
  EXPECT_FALSE(listed("NoteContentMenus"));
  const WindowOpeners filled = GetWindowOpeners();
  WindowOpeners openers = filled;
  // The counter-check: a list that was always empty would pass the checks above, so one entry is
  // emptied and must be named, then restored and must vanish again.
  openers.ShowImportForm = nullptr;
  SetWindowOpeners(openers);
  EXPECT_TRUE(listed("WindowOpeners.ShowImportForm"));
  SetWindowOpeners(filled);
  EXPECT_FALSE(listed("WindowOpeners.ShowImportForm"));
}

TEST(FitRectIntoWorkAreaTest, AWindowNeverOpensLargerThanItsScreenNorOffEveryScreen) {
  // Rectangles are left, top, right, bottom, so the work area is 800 wide and 460 high.
  const ui::UiRect work(0, 0, 800, 460);
  const struct {
    const char* name;
    ui::UiRect rect;
    // Passed in, not worked out by the function. With true, a window that is small enough keeps
    // its place even past the edge: the second case ends at 1000 in an area 800 wide and stays.
    bool on_screen;
    // Too wide only: 1000 by 200 is cut to 800 wide and moved to left 0, while top 20 and height
    // 200 stay. Off every screen: 400 by 300 keeps its size and is centred at (800 - 400) / 2 =
    // 200 and (460 - 300) / 2 = 80.
    ui::UiRect fitted;
  } cases[] = {
      {"fits, stays", {100, 50, 500, 350}, true, {100, 50, 500, 350}},
      {"partly off a screen edge, stays", {600, 300, 1000, 600}, true, {600, 300, 1000, 600}},
      {"too large, shrinks into the area", {-50, 0, 1950, 1360}, true, {0, 0, 800, 460}},
      {"too wide only", {100, 20, 1100, 220}, true, {0, 20, 800, 220}},
      {"off every screen, comes back centred",
       {3000, -900, 3400, -600},
       false,
       {200, 80, 600, 380}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitRectIntoWorkArea(c.rect, work, c.on_screen), c.fitted) << c.name;
  }
}

// Holds the combinations it was given; |taken| ones belong to another program.
struct DesktopKeys : platform::HotkeyGrabber {
  bool Register(uint32_t modifiers, uint32_t key) override {
    // Modifiers in the upper 32 bits, the key in the lower. The widening must come before the
    // shift, as shifting a 32-bit value by 32 is undefined.
    const uint64_t combination = (uint64_t{modifiers} << 32) | key;
    if (taken->count(combination)) return false;
    held->insert(combination);
    return true;
  }
  void Unregister(uint32_t modifiers, uint32_t key) override {
    held->erase((uint64_t{modifiers} << 32) | key);
  }
  void SetHandler(Handler) override {}
  // Both sets belong to the test, which can still read them after the grabber has been moved into
  // the manager. They must be set before the first Register and outlive the grabber.
  std::set<uint64_t>* held;
  std::set<uint64_t>* taken;
};

// Packs like DesktopKeys, so that expected and held combinations compare as plain numbers.
uint64_t Combination(uint32_t modifiers, char key) { return (uint64_t{modifiers} << 32) | key; }

TEST(ConfiguredHotkeysTest, SettingsAreRegisteredAgainAndATakenKeyIsReported) {
  UseTestAppConstants();
  std::set<uint64_t> held;
  std::set<uint64_t> taken = {
      Combination(platform::kHotkeyModAlt | platform::kHotkeyModShift, 'Z')};
  auto keys = std::make_unique<DesktopKeys>();
  keys->held = &held;
  keys->taken = &taken;
  HotkeyManager& manager = HotkeyManager::GetInstance();
  manager.SetHotkeyGrabber(std::move(keys));
  std::vector<std::string> lines;
  nbase::Log::SetObserverForTesting([&](const std::string& line) { lines.push_back(line); });

  AppConfig& config = Runtime::GetInstance().app_config();
  config.hotkey1_part1 = u"ctrl+alt";
  config.hotkey1_part2 = u"N";
  config.hotkey1_enable = u"on";
  config.hotkey2_part1 = u"alt+shift";
  config.hotkey2_part2 = u"Z";
  config.hotkey2_enable = u"on";
  DecisionManagerForMisc::GetInstance().RegisterConfiguredHotkeys();
  const uint32_t ctrl_alt = platform::kHotkeyModControl | platform::kHotkeyModAlt;
  // Hot key 2 asked for the taken Alt+Shift+Z and was refused, so only hot key 1 is held.
  EXPECT_EQ(held, std::set<uint64_t>{Combination(ctrl_alt, 'N')});
  std::u16string text;
  int state = -1;
  manager.GetHotkeyText(2, &text, &state);
  EXPECT_EQ(state, kHotkeyRefused);
  std::string said;
  for (const std::string& line : lines) said += line + "\n";
  // The setting says "alt+shift", the message "Shift+Alt+Z": the text is built from the parsed
  // modifiers in an order of its own.
  EXPECT_NE(said.find("快捷键2已被其他程序占用: Shift+Alt+Z"), std::string::npos) << said;

  // A change of the settings: the old combination goes, the new one comes;
  // a disabled hot key holds nothing.
  config.hotkey1_part2 = u"M";
  config.hotkey2_enable = u"off";
  DecisionManagerForMisc::GetInstance().RegisterConfiguredHotkeys();
  // Equality shows both halves of the change: N was released and M taken. Hot key 2, now off, goes
  // from refused to not registered.
  EXPECT_EQ(held, std::set<uint64_t>{Combination(ctrl_alt, 'M')});
  manager.GetHotkeyText(2, &text, &state);
  EXPECT_EQ(state, kHotkeyNotRegistered);

  // The observer writes to lines and the grabber points at held and taken, all locals of this
  // test, so both are removed before it returns.
  nbase::Log::SetObserverForTesting(nullptr);
  manager.SetHotkeyGrabber(nullptr);
}

}  // namespace
}  // namespace zettrapad
