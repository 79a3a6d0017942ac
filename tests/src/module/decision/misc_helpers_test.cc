// The hot keys and the logic behind the image viewer, the contacts window and
// the background window; a binary of its own so the emoji catalogue is built
// from the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "src/module/db/team_record.h"
#include "src/module/decision/account_managers.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/tool/media/emoji_registry.h"
#include "src/utils/note_content.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

using Misc = DecisionManagerForMisc;

class MiscHelpersTest : public BusinessCoreTest {
 protected:
  void SetUp() override {
    BusinessCoreTest::SetUp();
    RegisterAccountManagers();
  }
  void TearDown() override {
    ForgetSession();
    BusinessCoreTest::TearDown();
  }
  Misc& misc() { return Misc::GetInstance(); }

  void OpenGuestSession() {
    DecisionManager::GetInstance().OpenGuestAccount();
    Settle();
    ASSERT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
    events_.clear();
  }
  static void WriteFile(const std::string& path, const std::string& body) {
    std::ofstream(path, std::ios::binary) << body;
  }
  void Advance(int64_t millis) {
    clock_.Advance(nbase::TimeDelta::FromMicroseconds(millis * 1000));
  }
};

TEST_F(MiscHelpersTest, HotKeysWaitForTheSessionAndTheToggleForAHundredMilliseconds) {
  UseManualClock();
  Advance(10'000);  // clear of any earlier press
  DecisionManager::GetInstance().Logout({});
  Settle();
  events_.clear();
  misc().OnToggleWindowsHotkey();
  misc().OnNoteManageHotkey();
  EXPECT_TRUE(events_.empty()) << "no session yet";

  OpenGuestSession();
  misc().OnToggleWindowsHotkey();
  Advance(100);
  misc().OnToggleWindowsHotkey();  // 100 ms after the last accepted: ignored
  Advance(1);
  misc().OnToggleWindowsHotkey();
  Advance(50);
  misc().OnToggleWindowsHotkey();  // measured from the accepted press, not this one
  Advance(51);
  misc().OnToggleWindowsHotkey();
  misc().OnNoteManageHotkey();
  EXPECT_EQ(events_, (std::vector<std::string>{"toggle", "toggle", "toggle", "note manager"}));
}

// A busy program hears presses late and close together; the desktop's own
// times of the presses tell how far apart the user made them.
TEST_F(MiscHelpersTest, TheToggleGuardMeasuresPressesByTheirTimesOnTheDesktopWhenGiven) {
  UseManualClock();
  OpenGuestSession();
  misc().ForgetTogglePressesForTesting();
  struct Press {
    int64_t heard_after;  // ms on the program's clock since the row before
    std::optional<uint32_t> pressed;
    bool toggles;
    const char* why;
  };
  const Press presses[] = {
      {10'000, std::nullopt, true, "the first press"},
      {200, 5000, true, "the last accepted press came without a time: by hearing"},
      {10, 5150, true, "heard 10 ms after the last, pressed 150 ms after"},
      {500, 5200, false, "heard 500 ms after the last, pressed 50 ms after"},
      {0, 5250, false, "100 ms after the last accepted press"},
      {0, 5251, true, "101 ms after the last accepted press"},
      {0, std::nullopt, false, "no time: heard at once"},
      {101, std::nullopt, true, "no time: heard 101 ms after"},
      {0, 0xFFFFFFF0u, false, "a time after a press without one: by hearing"},
      {150, 0xFFFFFFF0u, true, "heard 150 ms after"},
      {0, 0x50u, false, "96 ms after, the desktop's clock wrapped between"},
      {0, 0x60u, true, "112 ms after, the desktop's clock wrapped between"},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.why);
    Advance(press.heard_after);
    events_.clear();
    misc().OnToggleWindowsHotkey(press.pressed);
    EXPECT_EQ(events_,
              press.toggles ? std::vector<std::string>{"toggle"} : std::vector<std::string>{});
  }
}

TEST_F(MiscHelpersTest, TheImageViewerLeavesEmojiOutAndStartsAtTheClickedPicture) {
  const std::string emoji = dir_.path() + "/emoji/";
  std::filesystem::create_directories(emoji);
  // The catalogue takes pictures only: a PNG signature is enough.
  const std::string smile = std::string("\x89PNG\r\n\x1a\n", 8) + "smile";
  WriteFile(emoji + "smile.png", smile);
  EmojiRegistry::SetEmojiFolder(nbase::Utf8ToWide(emoji));
  const std::string pics = dir_.path() + "/pics/";
  std::filesystem::create_directories(pics);
  for (const char* name : {"e.png", "a.png", "b.png", "b_src.png", "c.png"}) {
    WriteFile(pics + name, std::string(name) + "-bytes");
  }
  WriteFile(pics + "e.png", smile);  // a copy of the emoji
  auto pic = [&](const char* name) { return nbase::Utf8ToWide(pics + name); };
  const std::vector<Misc::RichEditImage> images = {{pic("e.png"), u""},
                                                   {pic("a.png"), u""},
                                                   {pic("b.png"), pic("b_src.png")},
                                                   {pic("c.png"), u""}};
  const std::string list = " " + pics + "a.png " + pics + "b_src.png " + pics + "c.png";
  const HMONITOR monitor = RecordingDecisionHooks::Monitor(2);

  struct Case {
    const char* name;
    std::vector<Misc::RichEditImage> images;
    int clicked;
    bool save;
    std::string expected;  // empty: nothing opens
  };
  const Case cases[] = {
      {"the third of four, the first an emoji", images, 2, true,
       "image view on monitor2" + list + " at 1 with save"},
      {"without a save callback", images, 3, false, "image view on monitor2" + list + " at 2"},
      {"the emoji itself clicked", images, 0, false, "image view on monitor2" + list + " at 0"},
      {"nothing under the point", images, -1, true, ""},
      {"only emoji", {{pic("e.png"), u""}}, 0, true, ""},
      {"a thumbnail the table knows, and one it does not",
       {{pic("thumbnail_a.png"), u""}, {pic("thumbnail_c.png"), u""}},
       1,
       true,
       "image view on monitor2 " + pics + "a.png " + pics + "thumbnail_c.png at 1 with save"},
  };
  ThumbnailSourceMap::GetInstance().Set(pic("thumbnail_a.png"), pic("a.png"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    Misc::ReplaceImageCallback save;
    if (c.save) save = [](const std::u16string&, int, const std::u16string&) {};
    misc().ShowImageViewAt(monitor, c.images, c.clicked, save);
    EXPECT_TRUE(events_.empty()) << "the viewer opens after the current task";
    Settle();
    EXPECT_EQ(events_, c.expected.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{c.expected});
  }

  events_.clear();
  misc().ShowImageViewWindow(monitor, {pic("a.png"), pic("c.png")}, 5, nullptr);
  misc().ShowImageViewWindow(monitor, {}, 0, nullptr);
  Settle();
  EXPECT_EQ(events_, std::vector<std::string>{"image view on monitor2 " + pics + "a.png " + pics +
                                              "c.png at 0"});
}

TEST_F(MiscHelpersTest, TheContactsWindowNeedsAnAccountAndItsTeam) {
  OpenGuestSession();
  misc().ShowContactsManageWindow(RecordingDecisionHooks::Monitor(1), u"t1");
  EXPECT_EQ(events_, std::vector<std::string>{"balloon 获取数据失败"}) << "the guest has none";

  ASSERT_TRUE(DecisionManager::GetInstance().OpenAccountData(kUser16, u"13900000001"));
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
  TeamRecord team;
  team.team_id = u"t1";
  team.team_name = u"team";
  team.my_team_role = u"team_creater";
  ASSERT_TRUE(Runtime::GetInstance().data_db().ReplaceTeamAndCrews(team, {}));
  events_.clear();
  misc().ShowContactsManageWindow(RecordingDecisionHooks::Monitor(1), u"t1");
  misc().ShowContactsManageWindow(RecordingDecisionHooks::Monitor(1), u"gone");
  misc().ShowContactsManageWindow(RecordingDecisionHooks::Monitor(1), u"");
  hooks_.contacts_load = false;
  misc().ShowContactsManageWindow(RecordingDecisionHooks::Monitor(1), u"t1");
  EXPECT_EQ(events_,
            (std::vector<std::string>{
                "contacts on monitor1 [t1]", "contacts on monitor1 []", "contacts on monitor1 []",
                "contacts on monitor1 [t1] not loaded", "balloon 获取数据失败"}));
}

TEST_F(MiscHelpersTest, NoBackgroundWindowIsLogged) {
  std::vector<std::string> log;
  nbase::Log::SetObserverForTesting([&](const std::string& line) { log.push_back(line); });
  misc().ActivateBackgroundWindow();
  hooks_.background_exists = false;
  misc().ActivateBackgroundWindow();
  nbase::Log::SetObserverForTesting({});
  EXPECT_EQ(events_, (std::vector<std::string>{"activate background", "activate background"}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("内部错误"), std::string::npos);
}

}  // namespace
}  // namespace zettrapad::test
