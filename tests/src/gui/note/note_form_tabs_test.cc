// The tabs of a combined note window on the headless desktop: their widths,
// the two columns, reuse of spare tabs, the right column following the
// left, the statistic list's filter across a reload and scrolling a tab
// into view.
#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/core/scrollable_box.h"
#include "src/gui/base/controls/dclick_controls.h"
#include "src/gui/base/note_tabs.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/note/combined_tabs_fixture.h"

namespace zettrapad::test {
namespace {

TEST(NoteTabWidthTest, WidthsFollowTheCharacterSettingAndTheScale) {
  struct Case {
    const char16_t* chars;
    int scale;
    int selected;
    int unselected;
  } cases[] = {
      {u"5", 100, 80, 70},    {u"5", 200, 160, 140}, {u"3", 150, 84, 66}, {u"2", 100, 44, 32},
      {u"10", 100, 142, 132}, {u"1", 100, 0, 0},     {u"11", 100, 0, 0},  {u"abc", 100, 0, 0},
      {u"", 100, 0, 0},       {u"-5", 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.chars) + " at " + std::to_string(c.scale));
    EXPECT_EQ(GetTabWidthFor(c.chars, c.scale, true), c.selected);
    EXPECT_EQ(GetTabWidthFor(c.chars, c.scale, false), c.unselected);
  }
}

// A tab of three characters is 44 pixels wide unselected: the name cut to
// that width left two and an ellipsis.
TEST(NoteTabWidthTest, ATabShowsTheCharactersTheSettingNames) {
  struct Case {
    const char16_t* name;
    const char16_t* chars;
    const char16_t* shown;
    int beside = 0;
  } cases[] = {
      {u"普通便签windows端教程", u"3", u"普通便"},
      {u"收集箱-个人", u"3", u"收集箱"},
      {u"待办", u"3", u"待办"},
      {u"title n2", u"5", u"title n2"},
      {u"windows端教程", u"3", u"window"},
      {u"ab普通", u"2", u"ab普"},
      {u"a普通", u"2", u"a普"},
      {u"\U0001F600\U0001F601\U0001F602", u"2", u"\U0001F600\U0001F601"},
      {u"普通便签", u"10", u"普通便签"},
      {u"", u"3", u""},
      {u"普通便签", u"1", u"普通便签"},
      {u"普通便签", u"abc", u"普通便签"},
      // The inbox's filter button, a team's or a private note's mark.
      {u"收集箱-个人", u"3", u"收集", 1},
      {u"团队便签", u"2", u"团", 3},
      {u"团队便签", u"abc", u"团队便签", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.name) + " at " + Text(c.chars));
    EXPECT_EQ(GetTabNameFor(c.name, c.chars, c.beside), c.shown);
  }
}

NoteIdInfoExType List(const std::u16string& key, const std::u16string& team = u"") {
  NoteIdInfoExType entry;
  entry.is_virtual = true;
  entry.virtual_note.note_type = u"todo_note";
  entry.virtual_note.virtual_key = key;
  entry.virtual_note.is_team = !team.empty();
  entry.virtual_note.team_id = team;
  return entry;
}

NoteIdInfoExType Note(const std::u16string& id) {
  NoteIdInfoExType entry;
  entry.note.note_type = u"normal_note";
  entry.note.local_note_id = id;
  return entry;
}

TEST(NoteTabWidthTest, AStatisticListKeepsItsFilterAcrossAReload) {
  struct Case {
    const char* name;
    std::vector<NoteIdInfoExType> shown;
    std::vector<NoteIdInfoExType> collected;
    std::vector<std::u16string> keys;  // of the collected lists after
  } cases[] = {
      {"future kept", {List(u"future"), Note(u"a")}, {List(u"today"), Note(u"a")}, {u"future"}},
      {"inbox untouched",
       {List(u"done")},
       {List(u"today"), List(u"todo_box")},
       {u"done", u"todo_box"}},
      {"assigned to me only for a team",
       {List(u"assign_me", u"t1")},
       {List(u"today"), List(u"today", u"t1")},
       {u"today", u"assign_me"}},
      {"a note first keeps the new keys",
       {Note(u"a"), List(u"future")},
       {List(u"today")},
       {u"today"}},
      {"nothing shown", {}, {List(u"today")}, {u"today"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeepStatisticListKey(c.shown, &c.collected);
    std::vector<std::u16string> keys;
    for (const NoteIdInfoExType& e : c.collected) {
      if (e.is_virtual) keys.push_back(e.virtual_note.virtual_key);
    }
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(NoteTabWidthTest, StatisticChoices) {
  const struct {
    int choice;
    bool team;
    const char16_t* key;  // null: refused
  } cases[] = {{0, false, u"today"}, {1, false, u"yestoday"}, {2, false, u"future"},
               {3, false, nullptr},  {3, true, u"assign_me"}, {4, false, u"done"},
               {5, false, nullptr},  {-1, true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    std::u16string key = u"unchanged";
    EXPECT_EQ(GetStatisticChoiceKey(c.choice, c.team, &key), c.key != nullptr);
    EXPECT_EQ(key, c.key ? c.key : u"unchanged");
  }
}

class NoteFormTabsTest : public CombinedTabsTest {
 protected:
  void SetUp() override {
    CombinedTabsTest::SetUp();
    for (int i = 1; i <= 20; ++i) StoreNote(u"n" + nbase::Utf8ToWide(std::to_string(i)));
  }
  std::vector<NoteIdInfoExType> Notes(int n) {
    std::vector<NoteIdInfoExType> notes;
    for (int i = 1; i <= n; ++i) {
      NoteIdInfoExType entry;
      entry.note = UserId(u"normal_note", u"n" + nbase::Utf8ToWide(std::to_string(i)));
      notes.push_back(entry);
    }
    return notes;
  }
  NoteForm* Open(int n) { return OpenCombined(Notes(n)); }
  static ui::DClickOptionBox* Tab(NoteForm* form, bool left, int i) {
    return dynamic_cast<ui::DClickOptionBox*>(form->TabColumn(left)->GetItemAt(i));
  }
  // Which tabs of a column are visible, selected and bound: "vsb" per tab.
  static std::string Column(NoteForm* form, bool left) {
    std::string out;
    ui::ScrollableBox* column = form->TabColumn(left);
    for (int i = 0; i < column->GetCount(); ++i) {
      auto* tab = Tab(form, left, i);
      out += tab->IsVisibleFlag() ? "v" : "-";
      out += tab->IsSelected() ? "s" : "-";
      out += tab->GetUserDataBase() ? "b" : "-";
      out += " ";
    }
    return out;
  }
};

TEST_F(NoteFormTabsTest, BothColumnsHoldATabPerNoteWithTheShownOneSelected) {
  NoteForm* form = Open(3);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Column(form, true), "vsb v-b v-b ");
  EXPECT_EQ(Column(form, false), "vsb v-b v-b ");
  auto* name =
      dynamic_cast<ui::Label*>(form->FindSubControlByName(Tab(form, true, 1), u"label_name"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetText(), u"title n2");
  EXPECT_EQ(Tab(form, true, 1)->GetToolTipText(), u"title n2");
  for (bool left : {true, false}) {
    EXPECT_EQ(Tab(form, left, 0)->GetFixedWidth(), 80);
    EXPECT_EQ(Tab(form, left, 1)->GetFixedWidth(), 70);
  }
  EXPECT_EQ(Shown(form), u"n1");
  // A picture of the window to look at.
  WriteScreenshot(form, "note_window_tabs.png");
}

TEST_F(NoteFormTabsTest, SelectingARightTabSelectsAndShowsItsLeftTab) {
  NoteForm* form = Open(3);
  ASSERT_NE(form, nullptr);
  Tab(form, false, 2)->Selected(true, true);
  EXPECT_EQ(Shown(form), u"n3");
  EXPECT_EQ(Column(form, true), "v-b v-b vsb ");
  EXPECT_EQ(Column(form, false), "v-b v-b vsb ");
  EXPECT_EQ(Tab(form, true, 2)->GetFixedWidth(), 80);
  EXPECT_EQ(Tab(form, true, 0)->GetFixedWidth(), 70);
  EXPECT_EQ(Tab(form, false, 2)->GetFixedWidth(), 80);
  EXPECT_EQ(Tab(form, false, 0)->GetFixedWidth(), 70);
  // Selecting the left tab of the shown note shows it again and keeps it.
  Tab(form, true, 1)->Selected(true, true);
  EXPECT_EQ(Shown(form), u"n2");
  EXPECT_EQ(Column(form, false), "v-b vsb v-b ");
}

TEST_F(NoteFormTabsTest, SpareTabsHideAndComeBackBeforeNewOnesAreMade) {
  NoteForm* form = Open(3);
  ASSERT_NE(form, nullptr);
  ui::Control* third = Tab(form, true, 2);
  CollectionIdInfoType all;
  all.is_personal_node = true;
  form->SetNotes(all, u"all", Notes(1));
  EXPECT_EQ(Column(form, true), "vsb --- --- ");
  EXPECT_EQ(Tab(form, true, 2)->GetFixedWidth(), 70);
  form->SetNotes(all, u"all", Notes(4));
  EXPECT_EQ(Column(form, true), "vsb v-b v-b v-b ");
  EXPECT_EQ(Tab(form, true, 2), third);
  form->SetNotes(all, u"all", {});
  EXPECT_EQ(Column(form, true), "--- --- --- --- ");
  EXPECT_EQ(Shown(form), u"none");
}

TEST_F(NoteFormTabsTest, AnUnknownCharacterSettingLeavesTheAutomaticWidth) {
  Config().tab_char_nums = u"abc";
  NoteForm* form = Open(2);
  ASSERT_NE(form, nullptr);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Tab(form, true, i)->GetFixedWidth(), ui::DUI_LENGTH_STRETCH);
}

TEST_F(NoteFormTabsTest, ADoubleClickOnANoteTabAsksForItsNewName) {
  std::vector<std::string> renamed;
  WindowOpeners openers = RecordingOpeners();
  openers.ShowNoteRenameForm = [&](HMONITOR, const NoteIdInfoType& note, const std::u16string&) {
    renamed.push_back(Text(note.local_note_id));
  };
  SetWindowOpeners(openers);
  NoteForm* form = Open(2);
  ASSERT_NE(form, nullptr);
  form->SendNotify(Tab(form, true, 1), ui::kEventMouseDoubleClick);
  EXPECT_TRUE(renamed.empty());  // posted
  RunUi();
  EXPECT_EQ(renamed, std::vector<std::string>{"n2"});
}

TEST_F(NoteFormTabsTest, ScrollingATabIntoViewWaitsForTheLayoutThreeTimesAtMost) {
  NoteForm* form = Open(20);
  ASSERT_NE(form, nullptr);
  ui::ScrollableBox* column = form->TabColumn(true);
  const NoteIdInfoExType last = Notes(20).back();
  struct Case {
    const char* name;
    int laid_out_after_ms;  // the column gets its layout then
    bool scrolled;
  } cases[] = {{"laid out", 0, true},
               {"before the third retry", 500, true},
               {"after the third retry", 700, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    column->SetScrollPosY(0);
    // A column without a height is one the layout has not reached yet.
    const int height = column->GetFixedHeight();
    column->SetFixedHeight(0, false);
    form->PaintNow();
    if (c.laid_out_after_ms == 0) column->SetFixedHeight(height, false);
    form->PaintNow();
    form->ScrollTabIntoViewOn(last, true, 3);
    if (c.laid_out_after_ms > 0) {
      for (int ms = 0; ms < c.laid_out_after_ms; ms += 100) Advance(100);
      column->SetFixedHeight(height, false);
      form->PaintNow();
      for (int ms = 0; ms < 1000; ms += 100) Advance(100);
    }
    EXPECT_EQ(column->GetScrollPos().cy > 0, c.scrolled);
  }
}

}  // namespace
}  // namespace zettrapad::test
