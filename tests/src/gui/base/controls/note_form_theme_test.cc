/*
 * Drives a note form's theme code with the theme menu and the colour palette replaced by
 * recorders, which log an opening and keep the closures they were given. A test opens one of them
 * from the form, calls a kept closure as the user's choice would, runs the UI loop where something
 * is to be stored, and then reads the event log or the last ModifyTheme call. The form, the
 * recorders and the fixture share one event list, so the order of events across them can be
 * checked.
 */
#include <gtest/gtest.h>

#include "src/gui/base/note_form_business_base.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/db/records/user_note_define.h"
#include "src/runtime/shared_settings.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// A window that shows a look and records what it is asked to show.
class ThemeForm : public TestForm {
 public:
  explicit ThemeForm(std::vector<std::string>* events) : TestForm(events), events_(events) {}
  NoteThemeInput GetShownNoteTheme() override { return shown; }
  // The look is kept as well as logged, so GetShownNoteTheme hands a preview back to the form's
  // own code.
  void ShowNoteTheme(const NoteThemeInput& theme) override {
    shown = theme;
    events_->push_back("show " + Text(theme.custom_theme) + " " +
                       std::to_string(theme.custom_bg_color));
  }
  // Only logs: `shown` still holds the previewed look after a restore, so a test has to check the
  // event and not the field.
  void RestoreNoteTheme() override { events_->push_back("restore"); }

  NoteThemeInput shown;

 private:
  std::vector<std::string>* events_;
};

class RecordingThemeWindows : public NoteThemeWindows {
 public:
  explicit RecordingThemeWindows(std::vector<std::string>* events) : events_(events) {}
  // The point and the second flag are not logged, so no expectation here covers them.
  void OpenThemeMenu(ui::UiPoint, bool show_transparency, bool, const NoteThemeInput& theme,
                     const NoteThemeMenuClosures& c) override {
    events_->push_back("theme menu " + std::string(show_transparency ? "with" : "without") +
                       " transparency " + std::to_string(theme.custom_bg_color) + " " +
                       Text(theme.custom_style));
    menu = c;
  }
  void OpenColorPalette(HMONITOR, const std::u16string& style, int rgb,
                        const ColorPaletteClosures& c) override {
    events_->push_back("palette " + Text(style) + " " + std::to_string(rgb));
    palette = c;
  }
  // Static because the fixture gives the recorder away in SetNoteThemeWindows and keeps no pointer
  // to it. The values outlive a test, so a test must open the menu or the palette before it calls
  // a closure.
  static inline NoteThemeMenuClosures menu;
  static inline ColorPaletteClosures palette;

 private:
  std::vector<std::string>* events_;
};

class NoteThemeTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    GlobalConfig::GetInstance().note_form_mode = u"pro";
    SetNoteThemeWindows(std::make_unique<RecordingThemeWindows>(&events_));
    UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n1");
    normal.custom_theme = u"off";
    normal.custom_style = u"";
    normal.custom_bg_color = 0;
    normal.theme = u"theme3";
    ASSERT_TRUE(Db().InsertUserNormalNote(normal));
    note_.note = UserId(u"normal_note", u"n1");
    form_ = new ThemeForm(&events_);
    ASSERT_NE(form_->Create(100, nullptr, u"", 0x00CE0000, 0, true), nullptr);
    form_->current = NoteRefInfoType{false, note_};
    // The form starts out showing the stored look. The cancel test relies on this: with no
    // difference between the two, closing the palette must not restore.
    NoteWindowState stored;
    ASSERT_TRUE(GetNoteIdInfoExWindowState(note_, &stored));
    form_->shown.custom_theme = stored.custom_theme;
    form_->shown.custom_bg_color = stored.custom_bg_color;
    form_->shown.custom_style = stored.custom_style;
    form_->shown.theme = stored.theme;
    form_->shown.transparent = stored.transparent;
    form_->shown.transparence = stored.transparence;
    // Work left over from creating the window is run and its events dropped, so a test sees only
    // what it caused.
    RunUi();
    events_.clear();
  }
  void TearDown() override {
    // The recorder points at events_, so it is taken out before the base fixture is torn down.
    SetNoteThemeWindows(nullptr);
    GuiTest::TearDown();
  }
  // What the last theme change handed the note's manager.
  UserNoteModifyThemeDetails::Info Stored() {
    // With no call recorded an empty Info comes back, so the test fails on a comparison rather
    // than on looking up a missing call.
    if (!managers_.calls.Called("user normal ModifyTheme")) return {};
    return managers_.calls.Last<UserNoteModifyThemeDetails>("user normal ModifyTheme").modify_info;
  }
  std::vector<std::string> Without(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : events_) {
      // rfind with position 0 can match only at the start, so events that begin with the prefix
      // are dropped and the rest keep their order.
      if (e.rfind(prefix, 0) != 0) out.push_back(e);
    }
    return out;
  }

  ThemeForm* form_ = nullptr;
  NoteIdInfoExType note_;
};

TEST_F(NoteThemeTest, TheMenuOpensWithOpaqueBlackForALookWithoutStyle) {
  form_->ShowThemeMenu(note_, true, false, {10, 10});
  // The row was stored with an empty style, yet the menu is to be handed white.
  EXPECT_EQ(events_.back(), "theme menu with transparency 0 white");
  RecordingThemeWindows::menu.on_theme(false, 0, u"white", u"theme5");
  RunUi();
  EXPECT_EQ(Stored().theme, u"theme5");
  EXPECT_EQ(Stored().custom_theme, u"off");
}

TEST_F(NoteThemeTest, APickedColourIsStoredOpaque) {
  struct Case {
    int64_t picked;
    int64_t stored;
  };
  // Only bits 24 to 31 are forced to FF. The others stay, even those above the low 32: 0x100112233
  // becomes 0x1FF112233.
  const Case cases[] = {
      {0x00123456, 0xFF123456},
      {0x80ABCDEF, 0xFFABCDEF},
      {0x0000000100000000ll | 0x00112233, 0x00000001FF112233ll},
  };
  for (const Case& c : cases) {
    form_->ApplyNoteTheme(true, c.picked, u"black", u"theme3", note_);
    RunUi();
    EXPECT_EQ(Stored().custom_bg_color, c.stored);
    EXPECT_EQ(Stored().custom_theme, u"on");
  }
  // The log is not cleared between cases, so three applies must give three complete rounds of
  // loading on, store, loading off.
  EXPECT_EQ(Without("check"),
            (std::vector<std::string>{"loading on", "user normal ModifyTheme", "loading off",
                                      "loading on", "user normal ModifyTheme", "loading off",
                                      "loading on", "user normal ModifyTheme", "loading off"}));
}

TEST_F(NoteThemeTest, PreviewsShowAndACancelRestoresOnlyAChangedLook) {
  form_->OpenCustomColorPalette(0x112233, note_, u"white");
  EXPECT_EQ(events_.back(), "palette white " + std::to_string(0x112233));
  events_.clear();
  RecordingThemeWindows::palette.on_closed(false, 0, u"white");
  EXPECT_EQ(Without("dialog"), std::vector<std::string>{}) << "nothing previewed: no restore";

  RecordingThemeWindows::palette.on_preview(0xFF445566, u"black");
  EXPECT_EQ(form_->shown.custom_theme, u"on");
  EXPECT_EQ(form_->shown.custom_bg_color, 0xFF445566);
  EXPECT_FALSE(managers_.calls.Called("user normal ModifyTheme")) << "a preview stores nothing";
  events_.clear();
  RecordingThemeWindows::palette.on_closed(false, 0, u"black");
  EXPECT_EQ(events_, (std::vector<std::string>{"dialog closed", "restore"}));
}

TEST_F(NoteThemeTest, AnotherNoteShownMeanwhileIsLeftAloneButTheConfirmStillApplies) {
  form_->OpenCustomColorPalette(0x112233, note_, u"white");
  // Acts as a switch to another note while the palette is open. The preview and the restore are
  // then skipped, but a confirm is still stored, 0x00778899 as 0xFF778899.
  form_->current.note_ex.note.local_note_id = u"other";
  events_.clear();
  RecordingThemeWindows::palette.on_preview(0xFF445566, u"black");
  RecordingThemeWindows::palette.on_closed(false, 0, u"black");
  EXPECT_EQ(events_, std::vector<std::string>{"dialog closed"});
  RecordingThemeWindows::palette.on_closed(true, 0x00778899, u"black");
  RunUi();
  EXPECT_EQ(Stored().custom_bg_color, 0xFF778899);
  EXPECT_EQ(Stored().theme, u"theme3") << "the built-in theme stays as stored";
}

TEST_F(NoteThemeTest, TheTransparencyIsClampedInto10To100) {
  struct Case {
    int given;
    int stored;
  };
  for (const Case& c : {Case{150, 100}, Case{5, 10}, Case{55, 55}}) {
    form_->SetTransparency(true, c.given);
    std::u16string on;
    // Zero lies outside 10 to 100, so a read that left it untouched would fail.
    int32_t percent = 0;
    GetTransparencySetting(&on, &percent);
    EXPECT_EQ(percent, c.stored) << c.given;
    EXPECT_EQ(on, u"on");
  }
}

}  // namespace
}  // namespace zettrapad::test
