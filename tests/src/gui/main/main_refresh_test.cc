// What a change reloads in the main window: the verdicts on notes, items and
// collections, the pending reloads held back while the user edits the shown
// note, and the calendar and quadrant filters.
#include <gtest/gtest.h>

#include "kit/ui/controls/list_box.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "tests/src/gui/main/main_frame_fixture.h"

namespace zettrapad::test {
namespace {

// Opens the main window on stored notes, feeds it changes and checks how much of it reloads. The
// outcome is read in three ways: as the verdict a check fills in, as entries that reloads leave in
// events_, and as counters or filter fields that a refresh changes. The notes are stored before
// the window opens, so its first list already holds them. Where an earlier step may have logged
// something, events_ is emptied first, because Count adds up whatever the log still holds.
class MainRefreshTest : public MainFrameTest {
 protected:
  // Two notes, the window open on the first, the recording panel and areas.
  MainForm* OpenOnTwoNotes() {
    GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
    StoreNormalNote(u"n1", 20);
    StoreNormalNote(u"n2", 10);
    MainForm* form = OpenRecordingMainForm();
    if (form) shown_ = form->GetCurrentNoteSelection().note_ex;
    return form;
  }
  // A search with rfind limited to position 0 can match only at the start, so an entry such as
  // "restore 42" counts for "restore" but not for "42".
  int Count(const std::string& prefix) {
    int n = 0;
    for (const std::string& e : events_) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  // A copy of the selection taken at opening: it does not follow a later selection, and stays
  // default when the window failed to open.
  NoteIdInfoExType shown_;
};

TEST_F(MainRefreshTest, NoteVerdicts) {
  MainForm* form = OpenOnTwoNotes();
  ASSERT_NE(form, nullptr);
  // Worked out from the selection, so the rows hold whichever of the two notes the window opened
  // on.
  const std::u16string other = shown_.note.local_note_id == u"n1" ? u"n2" : u"n1";
  struct Case {
    const char* what;
    std::vector<NoteIdInfoExType> notes;
    const char* verdict;
  };
  // The last row puts the unlisted note first: a check that stopped at a note it does not hold
  // would miss the shown one and give "---" instead of "-LN".
  const Case cases[] = {{"the shown note", {shown_}, "-LN"},
                        {"another listed note", {NormalNote(other)}, "-L-"},
                        {"a note of no list", {NormalNote(u"elsewhere")}, "---"},
                        {"unlisted, then shown", {NormalNote(u"elsewhere"), shown_}, "-LN"}};
  for (const Case& c : cases) {
    // Built anew for each row, so one row's result cannot leak into the next.
    ReloadVerdict verdict{false, false, true};
    ASSERT_TRUE(form->CheckNotesChange(c.notes, &verdict)) << c.what;
    EXPECT_EQ(Verdict(verdict), c.verdict) << c.what;
  }
  ReloadVerdict verdict{false, false, true};
  ASSERT_TRUE(form->CheckCollectionChange(form->GetCurrentCollectionId(), &verdict));
  EXPECT_EQ(Verdict(verdict), "T--");
  // Written after the window read its list, so the same collection check that gave "T--" now also
  // finds the list changed.
  StoreNormalNote(u"n3", 30);
  ASSERT_TRUE(form->CheckCollectionChange(form->GetCurrentCollectionId(), &verdict));
  EXPECT_EQ(Verdict(verdict), "TL-");  // the shown note is still listed
  // Nothing shown and nothing to show after all: the items verdict is empty.
  verdict = {false, false, true};
  ItemIdInfoExType item;
  item.note_type = gAppConstants->note_type_todo;
  ASSERT_TRUE(form->CheckItemsChange({item}, &verdict));
  EXPECT_EQ(Verdict(verdict), "---");
}

TEST_F(MainRefreshTest, AChangeElsewhereReloadsNothing) {
  MainForm* form = OpenOnTwoNotes();
  ASSERT_NE(form, nullptr);
  NotifyMainFormNotesChanged({NormalNote(u"elsewhere")});
  // Runs whatever the notification posted; without it the log could be empty merely because a
  // reload had not run yet.
  RunUi();
  EXPECT_TRUE(events_.empty());
}

TEST_F(MainRefreshTest, ReloadsWaitWhileTheShownNoteIsEditedAndRunOnceAfter) {
  MainForm* form = OpenOnTwoNotes();
  ASSERT_NE(form, nullptr);
  // While busy, the pending reload is tried every 500 ms. The tries at 500 and 1000 are held back;
  // busy ends at 1000, so nothing happens at 1499 and the reload runs at 1500. The two
  // notifications share that one run, hence a count of 1 for each step.
  busy = true;
  NotifyMainFormNotesChanged({shown_});
  NotifyMainFormNotesChanged({shown_});
  Advance(500);
  Advance(500);
  EXPECT_TRUE(events_.empty());
  busy = false;
  Advance(499);
  EXPECT_TRUE(events_.empty());
  Advance(1);
  EXPECT_EQ(Count("tree"), 1);
  EXPECT_EQ(Count("list"), 1);
  EXPECT_EQ(Count("capture"), 1);
  EXPECT_EQ(Count("restore 42"), 1);
  events_.clear();
  // Ten more intervals pass without an entry, so the retry has ended with the reload.
  Advance(5000);
  EXPECT_TRUE(events_.empty());
}

TEST_F(MainRefreshTest, ALaterNarrowerVerdictKeepsTheReloadsOwed) {
  MainForm* form = OpenOnTwoNotes();
  ASSERT_NE(form, nullptr);
  busy = true;
  form->ApplyVerdict({true, true, false});
  // The first two flags are false here. If this verdict replaced the waiting one, the tree and
  // list reloads would be lost; the counts of 1 below show that the two are merged.
  form->ApplyVerdict({false, false, true});  // arrives while the retry waits
  busy = false;
  Advance(500);
  EXPECT_EQ(Count("tree"), 1);
  EXPECT_EQ(Count("list"), 1);
  EXPECT_EQ(Count("capture"), 1);
}

TEST_F(MainRefreshTest, TheCalendarAndQuadrantFiltersDecideTheirReloads) {
  MainForm* form = OpenOnTwoNotes();
  ASSERT_NE(form, nullptr);
  int calendar = 0;
  int quadrant = 0;
  MainFormAreaHooks hooks;
  // The hooks count through references to the two locals, so they must not be called after this
  // test body has ended.
  hooks.reload_calendar = [&calendar](MainForm*) { ++calendar; };
  hooks.reload_quadrant = [&quadrant](MainForm*) { ++quadrant; };
  hooks.collect_calendar_item_lists = [](MainForm*, std::vector<ui::ListBox*>*) { return true; };
  SetMainFormAreaHooks(std::move(hooks));

  NoteIdInfoExType personal_todo;
  MakeUserNoteIdInfo(gAppConstants->note_type_todo, u"t1", &personal_todo.note);
  NoteIdInfoExType team_todo;
  MakeTeamNoteIdInfo(gAppConstants->note_type_todo, u"team1", u"r1", &team_todo.note);
  ItemIdInfoExType remind_item;
  remind_item.note_type = gAppConstants->note_type_remind;
  ItemIdInfoExType todo_item;
  todo_item.note_type = gAppConstants->note_type_todo;
  struct Case {
    const char* what;
    bool all, user;
    std::vector<NoteIdInfoExType> notes;
    std::vector<ItemIdInfoExType> items;
    int calendar, quadrant;
  };
  // With is_all set, even an empty list of notes reloads both areas. With is_user set, a team's
  // to-do note reloads neither, and a personal normal note reloads the quadrant but not the
  // calendar.
  const Case cases[] = {
      {"all, a normal note", true, false, {NormalNote(u"n1")}, {}, 1, 1},
      {"all, nothing", true, false, {}, {}, 1, 1},
      {"user, a normal note", false, true, {NormalNote(u"n1")}, {}, 0, 1},
      {"user, a to-do note", false, true, {personal_todo}, {}, 1, 1},
      {"user, a team note", false, true, {team_todo}, {}, 0, 0},
      {"all, a remind item", true, false, {}, {remind_item}, 0, 1},
      {"user, a remind item", false, true, {}, {remind_item}, 0, 0},
      {"user, a to-do item", false, true, {}, {todo_item}, 0, 1},
  };
  for (const Case& c : cases) {
    calendar = quadrant = 0;
    // The casts give both addresses one pointer type, which the braced list needs to be looped
    // over.
    for (ItemSettingMemberFilter* f :
         {static_cast<ItemSettingMemberFilter*>(&form->GetCalendarState()),
          static_cast<ItemSettingMemberFilter*>(&form->GetQuadrantState())}) {
      f->is_all = c.all;
      f->is_user = c.user;
    }
    // A row with neither notes nor items takes this branch too, as a change of no notes. Item rows
    // call only the quadrant's refresh, so their calendar count is 0 whatever the filter.
    if (!c.notes.empty() || c.items.empty()) {
      form->RefreshCalendarForNotes(c.notes);
      form->RefreshQuadrantForNotes(c.notes);
    } else {
      form->RefreshQuadrantForItems(c.items);
    }
    EXPECT_EQ(calendar, c.calendar) << c.what;
    EXPECT_EQ(quadrant, c.quadrant) << c.what;
  }
}

TEST_F(MainRefreshTest, WithTheCalendarShownAChangeWaitsForTheReturnToTheNotes) {
  MainForm* form = OpenOnTwoNotes();
  ASSERT_NE(form, nullptr);
  Select(form, u"ob_note_type_calendar");
  // Drops what switching to the calendar logged, so the next check sees the notification alone.
  events_.clear();
  NotifyMainFormNotesChanged({shown_});
  EXPECT_TRUE(events_.empty());
  Select(form, u"ob_note_type_all");
  EXPECT_EQ(Count("tree"), 1);  // all three reloads, not only the list
  EXPECT_EQ(Count("capture"), 1);
}

}  // namespace
}  // namespace zettrapad::test

namespace zettrapad::test {
namespace {

TEST_F(MainRefreshTest, TheCalendarFilterTakesTheTeamsNameAndTheMembersNameAgain) {
  TeamRecord team;
  team.team_id = u"team1";
  team.team_name = u"new name";
  team.my_team_role = u"team_creater";
  CrewRecord nick;
  nick.crew_id = u"c1";
  nick.team_id = u"team1";
  nick.user_id = u"u1";
  nick.username = u"user one";
  nick.nickname = u"Nick";
  nick.avatar = u"avatar/a.png";
  // Keeps the team and avatar of the first member; the empty nickname makes the filter fall back
  // to the username, "user two".
  CrewRecord plain = nick;
  plain.crew_id = u"c2";
  plain.user_id = u"u2";
  plain.username = u"user two";
  plain.nickname = u"";
  ASSERT_TRUE(Db().ReplaceTeamAndCrews(team, {nick, plain}));
  MainForm* form = OpenOnTwoNotes();
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* what;
    std::u16string team_id;
    bool all_crews;
    std::u16string member;
    std::u16string team_name, member_name;
    bool reset;
  };
  // The reset rows leave their expected names empty because those are not compared. No member u9
  // and no team team9 is stored.
  const Case cases[] = {
      {"member with a nickname", u"team1", false, u"u1", u"new name", u"Nick", false},
      {"member without one", u"team1", false, u"u2", u"new name", u"user two", false},
      {"all members", u"team1", true, u"", u"new name", u"全部成员", false},
      {"a member who left", u"team1", false, u"u9", u"", u"", true},
      {"a team that is gone", u"team9", true, u"", u"", u"", true},
  };
  for (const Case& c : cases) {
    // A reference, so what the refresh writes into the form's filter is seen in the checks below.
    CalendarFilterState& filter = form->GetCalendarState();
    // Both flags are cleared in each row, since a row that ended in a reset leaves one of them set
    // for the next.
    filter.is_all = false;
    filter.is_user = false;
    filter.team_id = c.team_id;
    // A stale name, so the comparison passes only if the refresh wrote the stored one.
    filter.team_name = u"old name";
    filter.all_crews = c.all_crews;
    filter.not_assigned = false;
    filter.crew_user_id = c.member;
    filter.crew_display_name = c.all_crews ? u"全部成员" : u"old member";
    form->RefreshCalendarFilter();
    if (c.reset) {
      // Either fallback is accepted, as long as the filter that results is valid.
      EXPECT_TRUE(filter.is_all || filter.is_user) << c.what;
      EXPECT_TRUE(IsCalendarFilterValid(filter)) << c.what;
      continue;
    }
    EXPECT_EQ(filter.team_name, c.team_name) << c.what;
    EXPECT_EQ(filter.crew_display_name, c.member_name) << c.what;
  }
}

}  // namespace
}  // namespace zettrapad::test
