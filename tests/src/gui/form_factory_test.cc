/*
 * Opens windows through ShowFormOnMonitor on made-up monitors and reads back their scale, size and
 * place, then checks the tables behind the settings' choices. The window id ties the calls
 * together: a new id makes a window, while a known id brings back the one already open and moves
 * it to the monitor given. Monitors must therefore be set before the first call, and a case that
 * wants a fresh window needs an id of its own.
 */
#include "src/gui/base/form_factory.h"

#include <gtest/gtest.h>

#include "kit/ui/window/monitor.h"
#include "src/gui/base/window_constant_tables.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

class FormFactoryTest : public GuiTest {};

TEST_F(FormFactoryTest, NewWindowsTakeThePrimaryMonitorsScale) {
  // The scale is the dpi over 96 in percent: 110 gives 114.6 and is expected as 115, 168 gives
  // 175. 240 would give 250 but is expected to stop at 200.
  const std::pair<int, int> cases[] = {{96, 100},  {110, 115}, {120, 125},
                                       {144, 150}, {168, 175}, {240, 200}};
  for (const auto& [dpi, scale] : cases) {
    backend_->SetMonitors({TestMonitor(0, dpi, true)});
    // The dpi goes into the id so that each round makes a new window; a repeated id would return
    // the first one with its old scale.
    const std::u16string id = u"zettrapad_scale_" + nbase::Utf8ToWide(std::to_string(dpi));
    TestForm* form = ShowFormOnMonitor<TestForm>(nullptr, id, &events_, id);
    ASSERT_NE(form, nullptr) << dpi;
    EXPECT_EQ(form->GetScalePercent(), scale) << dpi;
  }
}

TEST_F(FormFactoryTest, OneWindowForTwoCallsMovedToTheOpenersMonitor) {
  // Two monitors side by side, covering x from 0 to 1920 and from 1920 to 3840, so a left edge of
  // 1920 or more means the right one.
  backend_->SetMonitors({TestMonitor(0, 96, true), TestMonitor(1920, 96, false)});
  const std::u16string id = u"zettrapad_export_window_id";
  TestForm* first = ShowFormOnMonitor<TestForm>(nullptr, id, &events_, id);
  ASSERT_NE(first, nullptr);
  const ui::UiRect centred = first->GetPos();
  EXPECT_LT(centred.right, 1920);  // no monitor: where CenterWindow put it

  HMONITOR right = ui::MonitorFromPoint(ui::UiPoint{2500, 500}, MONITOR_DEFAULTTONEAREST);
  HMONITOR left = ui::MonitorFromPoint(ui::UiPoint{500, 500}, MONITOR_DEFAULTTONEAREST);
  ASSERT_NE(right, left);
  // Minimized on purpose: the second call has to restore the window as well as move it.
  first->Minimize();
  TestForm* again = ShowFormOnMonitor<TestForm>(right, id, &events_, id);
  EXPECT_EQ(again, first);
  EXPECT_FALSE(first->IsMinimized());
  EXPECT_EQ(WindowsWithId(id).size(), 1u);
  const ui::UiRect moved = first->GetPos();
  EXPECT_GE(moved.left, 1920);
  // Both monitors have 96 dpi, so the move must leave the width alone.
  EXPECT_EQ(moved.GetWidth(), centred.GetWidth());
  EXPECT_EQ(ui::MonitorFromWindow(first->GetHWND(), MONITOR_DEFAULTTONEAREST), right);

  // The same monitor again: nothing moves.
  ShowFormOnMonitor<TestForm>(right, id, &events_, id);
  EXPECT_EQ(first->GetPos().left, moved.left);
}

TEST_F(FormFactoryTest, AWindowOnAMonitorOfAnotherScaleIsSizedForIt) {
  // 192 dpi is 200 percent, twice the primary monitor's scale, so a move to the right has to
  // double the window.
  backend_->SetMonitors({TestMonitor(0, 96, true), TestMonitor(1920, 192, false)});
  const std::u16string id = u"zettrapad_import_window_id";
  TestForm* form = ShowFormOnMonitor<TestForm>(nullptr, id, &events_, id);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetScalePercent(), 100);  // the scale comes from the primary monitor
  const int width = form->GetPos().GetWidth();
  HMONITOR right = ui::MonitorFromPoint(ui::UiPoint{2500, 500}, MONITOR_DEFAULTTONEAREST);
  ShowFormOnMonitor<TestForm>(right, id, &events_, id);
  RunUi();
  EXPECT_GE(form->GetPos().left, 1920);
  EXPECT_EQ(form->GetScalePercent(), 200);
  // A second rescale would give about four times the width; the tolerance of 2 only leaves room
  // for rounding.
  EXPECT_NEAR(form->GetPos().GetWidth(), 2 * width, 2);  // rescaled once, not twice
}

TEST(WindowConstantTablesTest, ValueListsAndLabels) {
  struct Case {
    const ChoiceTable& table;
    size_t size;
    const char16_t* value;
    const char16_t* label;
  } cases[] = {
      {RemindSnoozeChoices(), 7, u"1440", u"明天此时 再次提醒"},
      {RemindPatternChoices(), 7, u"every_lunar_year", u"提醒模式：每年农历"},
      {HotkeyModifierChoices(), 3, u"alt+shift", u"Alt+Shift"},
      {HotkeyLetterChoices(), 26, u"Z", u"Z"},
      {RemindSoundChoices(), 7, u"jingdian.wav", u"默认"},
      {RemindSoundVolumeChoices(), 6, u"60", u"正常"},
      {DefaultFontNameChoices(), 4, u"微软雅黑", u"微软雅黑"},
      {DefaultFontSizeChoices(), 8, u"14", u"14"},
      {TabCharNumChoices(), 9, u"3", u"3"},
  };
  // Each row goes from value to position and back through FindChoice and ChoiceAt, which fails if
  // the two disagree on the order of the values.
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.values.size(), c.size) << Text(c.value);
    EXPECT_EQ(c.table.labels.size(), c.size) << Text(c.value);
    EXPECT_EQ(Text(c.table.labels.at(c.value)), Text(c.label));
    std::u16string picked;
    ASSERT_TRUE(ChoiceAt(c.table, FindChoice(c.table, c.value), &picked));
    EXPECT_EQ(picked, c.value);
  }
  // A hand-edited font size selects nothing; a position outside stores nothing.
  EXPECT_EQ(FindChoice(DefaultFontSizeChoices(), u"15"), -1);
  std::u16string untouched = u"keep";
  // The table has 8 sizes, so 8 is the first position past its end. -1 is what FindChoice gives
  // for an unknown value, so its result can be passed on directly and leaves the output as it was.
  EXPECT_FALSE(ChoiceAt(DefaultFontSizeChoices(), 8, &untouched));
  EXPECT_FALSE(ChoiceAt(DefaultFontSizeChoices(), -1, &untouched));
  EXPECT_EQ(untouched, u"keep");
  EXPECT_EQ(HotkeyLetterChoices().values.front(), u"A");
  EXPECT_EQ(NoteEdgeHideStates().front(), u"none");
  EXPECT_EQ(NoteEdgeHideStates().size(), 7u);
  ASSERT_EQ(NoteShakeStates().size(), 14u);
  EXPECT_EQ(NoteShakeStates()[1], u"required");
  EXPECT_EQ(NoteShakeStates().back(), u"shake_12");
  EXPECT_EQ(NoteDockSides().size(), 3u);
  EXPECT_EQ(NoteFormCaptionExcludedControls().back(), u"hbox_header_buttons");
}

}  // namespace
}  // namespace zettrapad::test
