// Team normal and remind notes and their items: download pages, creation,
// the setters of accepted changes and window state, a normal note's content,
// and the remind items' reads and pins.
#include <string>
#include <vector>

#include "tests/src/module/db/team_tables/team_table_test.h"

namespace zettrapad {
namespace {

// Checks the team note and item methods by storing known records, calling one method and comparing
// whole records with an expected copy, so an unwanted change in another column shows too. Normal
// and Remind read the current row back, also when it is marked deleted, and Ids reduces items to
// their ids in the order they were read. Changes to several rows are tried with one failing step
// to see that nothing of them remains. Tests that expect no log output check this before they
// provoke a failure.
class TeamNotesTest : public TeamTableTest {
 protected:
  TeamNormalNoteRecord Normal(const std::u16string& id) {
    TeamNormalNoteRecord note;
    // EXPECT instead of ASSERT, because a function that returns a value cannot use ASSERT. If the
    // row is missing, the default record is returned and the caller's comparison fails as well.
    EXPECT_TRUE(db.GetTeamNormalNote(id, &note, true)) << nbase::WideToUtf8(id);
    return note;
  }
  TeamRemindNoteRecord Remind(const std::u16string& id) {
    TeamRemindNoteRecord note;
    EXPECT_TRUE(db.GetTeamRemindNote(id, &note, true)) << nbase::WideToUtf8(id);
    return note;
  }
  static std::vector<std::u16string> Ids(const std::vector<TeamRemindItemRecord>& items) {
    std::vector<std::u16string> ids;
    for (const TeamRemindItemRecord& item : items) ids.push_back(item.remote_item_id);
    return ids;
  }
};

// Each setter writes its values into both tables, and update_at only where the
// change went through the service.
TEST_F(TeamNotesTest, SettersWriteTheirColumnsAndUpdateAtOnlyForAcceptedChanges) {
  const TeamNormalNoteRecord normal = NormalNote(u"n", u"t");
  const TeamRemindNoteRecord remind = RemindNote(u"r", u"t");
  // Too large for 32 bits, so a time cut down on its way to the table would be noticed.
  const int64_t at = 1700000000000001;
  struct Case {
    const char* name;
    // The flag picks the table: true calls the normal note setter, false the one for remind notes.
    // One entry thus covers both.
    std::function<bool(DataDB&, const std::u16string&, bool normal)> set;
    // What the change does to a record of either table.
    std::function<void(NoteLookData&, NoteTimesData&, NoteWindowData&, std::u16string& folder,
                       std::u16string& single_show)>
        expect;
    // False for the window state entries. Their change still carries a time, so a setter that
    // stored it would be caught by the record comparison.
    bool writes_update_at;
  };
  // The note id is left empty because it differs per table; the lambda below fills it into a copy
  // and leaves this shared value alone.
  const TeamNoteThemeChange theme{{u"t", u"", at}, {}, {u"th", u"cth", -5, u"st"}};
  const Case cases[] = {
      {"theme",
       [&](DataDB& d, const std::u16string& id, bool n) {
         TeamNoteThemeChange c = theme;
         c.remote_note_id = id;
         return n ? d.SetTeamNormalNoteTheme(c) : d.SetTeamRemindNoteTheme(c);
       },
       [](NoteLookData& l, NoteTimesData&, NoteWindowData&, std::u16string&, std::u16string&) {
         l.theme = u"th";
         l.custom_theme = u"cth";
         l.custom_bg_color = -5;
         l.custom_style = u"st";
       },
       true},
      {"title",
       [&](DataDB& d, const std::u16string& id, bool n) {
         // The old title given here is not the one in the row, and the new title is still written.
         // The old value is no condition for the update.
         TeamNoteTitleChange c{{u"t", id, at}, u"old", u"新标题"};
         return n ? d.SetTeamNormalNoteTitle(c) : d.SetTeamRemindNoteTitle(c);
       },
       [](NoteLookData& l, NoteTimesData&, NoteWindowData&, std::u16string&, std::u16string&) {
         l.title = u"新标题";
       },
       true},
      {"visibility",
       [&](DataDB& d, const std::u16string& id, bool n) {
         TeamNoteVisibilityChange c{{u"t", id, at}, u"on", u"off"};
         return n ? d.SetTeamNormalNoteVisibility(c) : d.SetTeamRemindNoteVisibility(c);
       },
       [](NoteLookData& l, NoteTimesData&, NoteWindowData&, std::u16string&, std::u16string&) {
         l.visibility = u"off";
       },
       true},
      {"top",
       [&](DataDB& d, const std::u16string& id, bool n) {
         TeamNoteTopChange c{{u"t", id, at}, 0, 77};
         return n ? d.SetTeamNormalNoteTopAt(c) : d.SetTeamRemindNoteTopAt(c);
       },
       [](NoteLookData&, NoteTimesData& t, NoteWindowData&, std::u16string&, std::u16string&) {
         t.top_at = 77;
       },
       true},
      {"move",
       [&](DataDB& d, const std::u16string& id, bool n) {
         // The empty braces stand for the old place, the last pair for the new folder and its
         // fold_at. Both must reach the row together.
         TeamNoteMoveChange c{{u"t", id, at}, {}, {u"folder-2", 88}};
         return n ? d.MoveTeamNormalNote(c) : d.MoveTeamRemindNote(c);
       },
       [](NoteLookData&, NoteTimesData& t, NoteWindowData&, std::u16string& folder,
          std::u16string&) {
         folder = u"folder-2";
         t.fold_at = 88;
       },
       true},
      {"single show",
       [&](DataDB& d, const std::u16string& id, bool n) {
         TeamNoteFlagChange c{{u"t", id, at}, u"off", u"on"};
         return n ? d.SetTeamNormalNoteSingleShow(c) : d.SetTeamRemindNoteSingleShow(c);
       },
       [](NoteLookData&, NoteTimesData&, NoteWindowData&, std::u16string&,
          std::u16string& single_show) { single_show = u"on"; },
       false},
      {"position",
       [&](DataDB& d, const std::u16string& id, bool n) {
         // A negative top edge is a valid position and must keep its sign.
         TeamNotePositionChange c{{u"t", id, at}, {}, {1, -2, 300, 400}};
         return n ? d.SetTeamNormalNotePosition(c) : d.SetTeamRemindNotePosition(c);
       },
       [](NoteLookData&, NoteTimesData&, NoteWindowData& w, std::u16string&, std::u16string&) {
         w.pos_left = 1;
         w.pos_top = -2;
         w.pos_width = 300;
         w.pos_height = 400;
       },
       false},
      {"edge hide",
       [&](DataDB& d, const std::u16string& id, bool n) {
         TeamNoteFlagChange c{{u"t", id, at}, u"", u"left"};
         return n ? d.SetTeamNormalNoteEdgeHide(c) : d.SetTeamRemindNoteEdgeHide(c);
       },
       [](NoteLookData&, NoteTimesData&, NoteWindowData& w, std::u16string&, std::u16string&) {
         w.edge_hide = u"left";
       },
       false},
      {"fixed",
       [&](DataDB& d, const std::u16string& id, bool n) {
         TeamNoteFlagChange c{{u"t", id, at}, u"off", u"on"};
         return n ? d.SetTeamNormalNoteFixed(c) : d.SetTeamRemindNoteFixed(c);
       },
       [](NoteLookData&, NoteTimesData&, NoteWindowData& w, std::u16string&, std::u16string&) {
         w.fixed = u"on";
       },
       false},
  };
  for (const Case& c : cases) {
    // Each entry starts from fresh rows, as the expected records are built from the untouched
    // originals and not from the result of the entry before.
    Exec("DELETE FROM team_normal_notes; DELETE FROM team_remind_notes");
    ASSERT_TRUE(db.InsertTeamNormalNote(normal));
    // A second row in the same table shows that the setter limits its update to the given id.
    ASSERT_TRUE(db.InsertTeamNormalNote(NormalNote(u"other", u"t")));
    ASSERT_TRUE(db.InsertTeamRemindNote(remind));

    TeamNormalNoteRecord want_normal = normal;
    // The same record is passed three times because it derives from all three data parts. Each
    // entry changes just the part it needs.
    c.expect(want_normal, want_normal, want_normal, want_normal.remote_folder_id,
             want_normal.single_show);
    TeamRemindNoteRecord want_remind = remind;
    c.expect(want_remind, want_remind, want_remind, want_remind.remote_folder_id,
             want_remind.single_show);
    // A single value serves both tables, since both setters get the same time.
    if (c.writes_update_at) want_normal.update_at = want_remind.update_at = at;

    EXPECT_TRUE(c.set(db, u"n", true)) << c.name;
    EXPECT_TRUE(c.set(db, u"r", false)) << c.name;
    EXPECT_EQ(Normal(u"n"), want_normal) << c.name;
    EXPECT_EQ(Remind(u"r"), want_remind) << c.name;
    EXPECT_EQ(Normal(u"other"), NormalNote(u"other", u"t")) << c.name;
    // A note without a row: nothing changes and nothing fails.
    EXPECT_TRUE(c.set(db, u"missing", true)) << c.name;
    EXPECT_TRUE(c.set(db, u"missing", false)) << c.name;
  }
  EXPECT_TRUE(lines.empty()) << AllLines();

  FailOn("UPDATE", "team_remind_notes");
  // Entry 1 is the title change. Its remind note update hits the trigger, and the logged line must
  // name the note kind, the error code and the note id.
  EXPECT_FALSE(cases[1].set(db, u"r", false));
  EXPECT_TRUE(LoggedOnly("团队提醒便签：更新数据出现错误，错误码为19，ID为r")) << AllLines();
}

// A page consists of inserts, updates and deletions that are applied as one unit.
TEST_F(TeamNotesTest, DownloadPageIsSavedWholeOrNotAtAll) {
  const TeamNormalNoteRecord kept = NormalNote(u"kept", u"t");
  ASSERT_TRUE(db.InsertTeamNormalNote(kept));
  ASSERT_TRUE(db.InsertTeamNormalNote(NormalNote(u"gone", u"t")));
  TeamNormalNoteRecord changed = kept;
  changed.title = u"changed";

  // An insert whose id already has a row discards the page.
  EXPECT_FALSE(
      db.SaveTeamNormalNotesFromServer({NormalNote(u"new", u"t"), NormalNote(u"gone", u"t")},
                                       {changed}, {NormalNote(u"gone", u"t")}));
  EXPECT_TRUE(LoggedOnly("团队普通便签：插入数据出现错误，错误码为19，ID为gone")) << AllLines();
  // "gone:title" and "kept:title" are the filled titles, so neither the update of "kept" nor the
  // deletion had an effect.
  EXPECT_EQ(Raw("SELECT remote_note_id || ':' || title FROM team_normal_notes ORDER BY 1"),
            (std::vector<std::string>{"gone:gone:title", "kept:kept:title"}));

  EXPECT_TRUE(db.SaveTeamNormalNotesFromServer({NormalNote(u"new", u"t")}, {changed},
                                               {NormalNote(u"gone", u"t")}));
  EXPECT_EQ(Raw("SELECT remote_note_id || ':' || title FROM team_normal_notes ORDER BY 1"),
            (std::vector<std::string>{"kept:changed", "new:new:title"}));
  // A page without any rows is a success and not an error.
  EXPECT_TRUE(db.SaveTeamNormalNotesFromServer({}, {}, {}));
}

TEST_F(TeamNotesTest, DownloadedDeletionsTakeTheItemsOfRemindAndTodoNotes) {
  ASSERT_TRUE(db.InsertTeamRemindNote(RemindNote(u"r", u"t")));
  ASSERT_TRUE(db.InsertTeamRemindItem(RemindItem(u"ri1", u"r", u"t")));
  ASSERT_TRUE(db.InsertTeamRemindItem(RemindItem(u"ri2", u"r", u"t")));
  // Hangs on another note, so it must survive the deletion of r. It is also the row that lets the
  // trigger fire later, when r2 is deleted.
  ASSERT_TRUE(db.InsertTeamRemindItem(RemindItem(u"keep-r", u"r2", u"t")));
  ASSERT_TRUE(db.InsertTeamTodoNote(TodoNote(u"d", u"t")));
  ASSERT_TRUE(db.InsertTeamTodoItem(TeamItem(TeamTodoItemTable(), u"di", u"d", u"t")));
  ASSERT_TRUE(db.InsertTeamTodoItem(TeamItem(TeamTodoItemTable(), u"keep-d", u"d2", u"t")));

  EXPECT_TRUE(db.SaveTeamRemindNotesFromServer({}, {}, {RemindNote(u"r", u"t")}));
  EXPECT_TRUE(db.SaveTeamTodoNotesFromServer({}, {}, {TodoNote(u"d", u"t")}));
  EXPECT_EQ(Count("team_remind_notes"), "0");
  EXPECT_EQ(Count("team_todo_notes"), "0");
  EXPECT_EQ(Raw("SELECT remote_item_id FROM team_remind_items"),
            std::vector<std::string>{"keep-r"});
  EXPECT_EQ(Raw("SELECT remote_item_id FROM team_todo_items"), std::vector<std::string>{"keep-d"});

  // A failing item delete keeps the note too.
  ASSERT_TRUE(db.InsertTeamRemindNote(RemindNote(u"r2", u"t")));
  FailOn("DELETE", "team_remind_items");
  EXPECT_FALSE(db.SaveTeamRemindNotesFromServer({}, {}, {RemindNote(u"r2", u"t")}));
  EXPECT_EQ(Count("team_remind_notes"), "1");

  // Deleting the note alone leaves its items to the caller.
  Exec("DROP TRIGGER fail_team_remind_items_DELETE");
  // The test opens the transaction itself because this method is used here as one step of a larger
  // change. In SQLite, END commits it.
  Exec("BEGIN");
  EXPECT_TRUE(db.DeleteTeamRemindNote(RemindNote(u"r2", u"t")));
  Exec("END");
  EXPECT_EQ(Count("team_remind_items"), "1");
}

TEST_F(TeamNotesTest, AddRemindNoteWithItemsTogetherOrNeither) {
  const TeamRemindItemRecord a = RemindItem(u"a", u"r", u"t");
  const TeamRemindItemRecord b = RemindItem(u"b", u"r", u"t");
  // The second copy of the item clashes with the first. By then the first copy is stored, so the
  // empty tables show that earlier inserts are undone.
  EXPECT_FALSE(db.AddTeamRemindNote(RemindNote(u"r", u"t"), {a, a}));
  EXPECT_EQ(Count("team_remind_notes"), "0");
  EXPECT_EQ(Count("team_remind_items"), "0");

  EXPECT_TRUE(db.AddTeamRemindNote(RemindNote(u"r", u"t"), {a, b}));
  EXPECT_EQ(Remind(u"r"), RemindNote(u"r", u"t"));
  TeamRemindItemRecord read;
  ASSERT_TRUE(db.GetTeamRemindItem(u"b", &read, false));
  EXPECT_EQ(read, b);
  EXPECT_TRUE(db.AddTeamNormalNote(NormalNote(u"n", u"t")));
  // Adding a note does not overwrite: an id that already has a row makes the call fail.
  EXPECT_FALSE(db.AddTeamNormalNote(NormalNote(u"n", u"t")));
}

// Each variant differs from "shown" in one property besides its id, so a wrong result points to
// one filter condition.
TEST_F(TeamNotesTest, ReadsSkipDeletedNotesUnlessAsked) {
  TeamNormalNoteRecord shown = NormalNote(u"shown", u"t");
  shown.single_show = u"off";
  shown.visibility = u"on";
  shown.remote_folder_id = u"f";
  TeamNormalNoteRecord single = shown;
  single.remote_note_id = u"single";
  single.single_show = u"on";
  TeamNormalNoteRecord hidden = shown;
  hidden.remote_note_id = u"hidden";
  hidden.visibility = u"off";
  TeamNormalNoteRecord deleted = shown;
  deleted.remote_note_id = u"deleted";
  deleted.delete_at = 5;
  TeamNormalNoteRecord elsewhere = shown;
  elsewhere.remote_note_id = u"elsewhere";
  elsewhere.team_id = u"u";
  for (const auto& note : {shown, single, hidden, deleted, elsewhere}) {
    ASSERT_TRUE(db.InsertTeamNormalNote(note));
  }
  auto ids = [](const std::vector<TeamNormalNoteRecord>& notes) {
    std::vector<std::u16string> out;
    for (const auto& n : notes) out.push_back(n.remote_note_id);
    // Sorted because these checks are about which notes are returned, not about their order.
    std::sort(out.begin(), out.end());
    return out;
  };
  std::vector<TeamNormalNoteRecord> notes;
  ASSERT_TRUE(db.GetTeamNormalNotesShown(false, &notes));
  // Left out are the note with single_show on, the invisible one and the deleted one. The note of
  // team u is included, as this read is not limited to one team.
  EXPECT_EQ(ids(notes), (std::vector<std::u16string>{u"elsewhere", u"shown"}));
  notes.clear();
  ASSERT_TRUE(db.GetTeamNormalNotesShown(true, &notes));
  EXPECT_EQ(ids(notes), std::vector<std::u16string>{u"single"});
  notes.clear();
  ASSERT_TRUE(db.GetTeamNormalNotesOfFolder(u"t", u"f", &notes));
  // The folder read is limited to the team and skips deleted notes, but ignores visibility and
  // single_show.
  EXPECT_EQ(ids(notes), (std::vector<std::u16string>{u"hidden", u"shown", u"single"}));

  TeamNormalNoteRecord read;
  EXPECT_FALSE(db.GetTeamNormalNote(u"deleted", &read, false));
  EXPECT_TRUE(db.GetTeamNormalNote(u"deleted", &read, true));
  EXPECT_EQ(read, deleted);
  // Not finding a note is a normal result and logs nothing, in contrast to the failed queries
  // below.
  EXPECT_TRUE(lines.empty()) << AllLines();

  Exec("ALTER TABLE team_remind_notes RENAME TO gone");
  std::vector<TeamRemindNoteRecord> reminds;
  TeamRemindNoteRecord remind;
  ExpectFailures({
      {"shown", [&] { return db.GetTeamRemindNotesShown(false, &reminds); },
       "团队提醒便签：获取数据失败"},
      {"folder", [&] { return db.GetTeamRemindNotesOfFolder(u"t", u"f", &reminds); },
       "团队提醒便签：获取数据失败"},
      {"one", [&] { return db.GetTeamRemindNote(u"r", &remind, true); },
       "团队提醒便签：获取数据失败"},
  });
}

// Follows the content, the kept version and the searchable text through edits, a restore and an
// accepted change. The text column follows accepted content only.
TEST_F(TeamNotesTest, NormalNoteContent) {
  TeamNormalNoteRecord note = NormalNote(u"n", u"t");
  note.content = TextContent(u"accepted");
  // Starts with nothing kept, so the first edit below is the one that creates a kept version.
  note.original_content.clear();
  note.original_content_save_at = 0;
  ASSERT_TRUE(db.InsertTeamNormalNote(note));
  auto text = [&] { return Raw("SELECT text FROM team_normal_notes WHERE remote_note_id='n'")[0]; };

  // Two edits the service did not take: the first kept version stays.
  const std::u16string edit1 = TextContent(u"edit1");
  const std::u16string edit2 = TextContent(u"edit2");
  EXPECT_TRUE(
      db.SaveTeamNormalNoteOriginalContent({{u"t", u"n", 1}, {}, {edit1, note.content, 100}}));
  TeamNormalNoteRecord kept = Normal(u"n");
  EXPECT_TRUE(db.SaveTeamNormalNoteOriginalContent(
      {{u"t", u"n", 2}, {}, {edit2, kept.original_content, 200}}));
  TeamNormalNoteRecord read = Normal(u"n");
  EXPECT_EQ(read.content, edit2);
  EXPECT_EQ(read.original_content, note.content);
  EXPECT_EQ(read.original_content_save_at, 200);
  EXPECT_EQ(read.update_at, note.update_at);
  // The content is already edit2, but the text and with it the search stay at the last accepted
  // version.
  EXPECT_EQ(text(), "accepted");

  // Back to the kept version.
  EXPECT_TRUE(db.RestoreTeamNormalNoteOriginalContent({u"t", u"n", 3}));
  read = Normal(u"n");
  EXPECT_EQ(read.content, note.content);
  EXPECT_EQ(read.original_content, u"");
  EXPECT_EQ(read.original_content_save_at, 0);
  // Neither the edits nor the restore touch update_at, although each change carries a time of its
  // own.
  EXPECT_EQ(read.update_at, note.update_at);

  // With nothing kept, a restore leaves the note as it is.
  EXPECT_TRUE(db.RestoreTeamNormalNoteOriginalContent({u"t", u"n", 4}));
  EXPECT_EQ(Normal(u"n"), read);

  // An accepted content drops a kept version and the index follows.
  EXPECT_TRUE(
      db.SaveTeamNormalNoteOriginalContent({{u"t", u"n", 5}, {}, {edit1, note.content, 300}}));
  // Here the time 999 belongs in update_at and the 42 in local_at. Both are checked, since they
  // could easily be swapped.
  EXPECT_TRUE(db.SetTeamNormalNoteContent({{u"t", u"n", 999}, {}, {TextContent(u"newer"), 42}}));
  read = Normal(u"n");
  EXPECT_EQ(read.content, TextContent(u"newer"));
  EXPECT_EQ(read.local_at, 42);
  EXPECT_EQ(read.update_at, 999);
  EXPECT_EQ(read.original_content, u"");
  EXPECT_EQ(read.original_content_save_at, 0);
  EXPECT_EQ(text(), "newer");
  EXPECT_EQ(Matches("search_team_normal_notes_fts", "newer"), "1");
  // The old word must be gone from the index too, or a search would still find the note by text it
  // no longer has.
  EXPECT_EQ(Matches("search_team_normal_notes_fts", "accepted"), "0");

  // Content that is not JSON is stored with an empty text.
  EXPECT_TRUE(db.SetTeamNormalNoteContent({{u"t", u"n", 1000}, {}, {u"not json", 1}}));
  EXPECT_EQ(Normal(u"n").content, u"not json");
  EXPECT_EQ(text(), "");

  // The scroll position is written inside a transaction that the test opens and ends.
  Exec("BEGIN");
  EXPECT_TRUE(db.SetTeamNormalNoteVscrollPos(u"n", 345));
  Exec("END");
  EXPECT_EQ(Normal(u"n").vscroll_pos, 345);
  EXPECT_TRUE(lines.empty()) << AllLines();
}

// Items are ordered by top_at, then sort, then create_at, each with the largest value first.
TEST_F(TeamNotesTest, RemindItemsInDisplayOrderOfTheirTeamOnly) {
  auto item = [&](const std::u16string& id, const std::u16string& note, const std::u16string& team,
                  int64_t top_at, int64_t sort, int64_t create_at) {
    TeamRemindItemRecord r = RemindItem(id, note, team);
    r.top_at = top_at;
    r.sort = sort;
    r.create_at = create_at;
    EXPECT_TRUE(db.InsertTeamRemindItem(r));
    return r;
  };
  item(u"sort1", u"r", u"t", 0, 1, 10);
  item(u"pin-old", u"r", u"t", 5, 0, 10);
  item(u"sort9", u"r", u"t", 0, 9, 10);
  item(u"pin-new", u"r", u"t", 8, 0, 10);
  item(u"sort9-later", u"r", u"t", 0, 9, 20);
  // Has the same note id but another team, and the largest top_at. If the team were not checked,
  // it would lead the list.
  item(u"same-note-other-team", u"r", u"u", 9, 9, 9);
  item(u"other-note", u"r2", u"t", 0, 100, 1);
  TeamRemindItemRecord gone = RemindItem(u"deleted", u"r", u"t");
  gone.delete_at = 1;
  ASSERT_TRUE(db.InsertTeamRemindItem(gone));

  // The vector starts with an unrelated item. Its absence below shows that the read replaces the
  // content instead of appending.
  std::vector<TeamRemindItemRecord> items = {RemindItem(u"replaced", u"x", u"t")};
  ASSERT_TRUE(db.GetTeamRemindItemsOfNote(u"t", u"r", &items));
  // The pins come first with top_at 8 and 5. Of the two items with sort 9 the one created at 20
  // precedes the one created at 10, and sort 1 is last.
  EXPECT_EQ(Ids(items), (std::vector<std::u16string>{u"pin-new", u"pin-old", u"sort9-later",
                                                     u"sort9", u"sort1"}));
  ASSERT_TRUE(db.GetTeamRemindItemsOfTeam(u"t", &items));
  // Even with sort 100, the item of the other note comes after both pins, because top_at is
  // compared first.
  EXPECT_EQ(Ids(items), (std::vector<std::u16string>{u"pin-new", u"pin-old", u"other-note",
                                                     u"sort9-later", u"sort9", u"sort1"}));
  TeamRemindItemRecord read;
  EXPECT_FALSE(db.GetTeamRemindItem(u"deleted", &read, false));
  EXPECT_TRUE(db.GetTeamRemindItem(u"deleted", &read, true));

  // Pins: empty lists write nothing; the entries go together or not at all.
  EXPECT_TRUE(db.SetTeamRemindItemTopAt({u"t", 1, {}}));
  EXPECT_TRUE(db.SetTeamRemindItemTopAtAndSort({u"t", 1, {}}));
  EXPECT_TRUE(db.SetTeamRemindItemTopAtAndSort(
      {u"t", 77, {{u"sort1", 0, 0, 50, 3}, {u"missing", 0, 0, 1, 1}}}));
  ASSERT_TRUE(db.GetTeamRemindItem(u"sort1", &read, false));
  EXPECT_EQ(read.top_at, 50);
  EXPECT_EQ(read.sort, 3);
  EXPECT_EQ(read.update_at, 77);
  EXPECT_TRUE(lines.empty()) << AllLines();
  // The condition limits the trigger to one row, so the first entry of the next call succeeds and
  // only the second fails.
  FailOn("UPDATE", "team_remind_items", "old.remote_item_id='sort9'");
  EXPECT_FALSE(db.SetTeamRemindItemTopAt({u"t", 78, {{u"sort1", 0, 0}, {u"sort9", 0, 60}}}));
  EXPECT_TRUE(LoggedOnly("团队提醒事项：更新数据出现错误，错误码为19，条目ID为sort9"))
      << AllLines();
  ASSERT_TRUE(db.GetTeamRemindItem(u"sort1", &read, false));
  // The call had set sort1 to 0 before it failed, so 50 means that this was taken back.
  EXPECT_EQ(read.top_at, 50);
}

TEST_F(TeamNotesTest, RemindItemChangesAndDownloads) {
  const TeamRemindItemRecord a = RemindItem(u"a", u"r", u"t");
  ASSERT_TRUE(db.InsertTeamRemindItem(a));
  TeamRemindItemContentAndRemind v;
  // The cast to the shared base copies only the reminder part of the item. Everything else in the
  // change is set by hand below.
  static_cast<RemindItemRemindData&>(v) = a;
  v.content = TextContent(u"remindword");
  v.remind_pattern = u"every_day";
  v.remind_interval = 30;
  v.remind_user_ids = u"[\"u1\"]";
  v.next_remind_at = 1234;
  EXPECT_TRUE(db.SetTeamRemindItemContentAndRemind({u"t", u"a", 555, {}, v}));
  TeamRemindItemRecord want = a;
  // Built the same way as the change, so the comparison covers the reminder columns together with
  // the ones that lie outside the base.
  static_cast<RemindItemRemindData&>(want) = v;
  want.content = v.content;
  want.remind_user_ids = v.remind_user_ids;
  want.next_remind_at = 1234;
  want.update_at = 555;
  TeamRemindItemRecord read;
  ASSERT_TRUE(db.GetTeamRemindItem(u"a", &read, false));
  EXPECT_EQ(read, want);
  EXPECT_EQ(Matches("search_team_remind_items_fts", "remindword"), "1");
  EXPECT_TRUE(db.SetTeamRemindItemNextRemindAt({u"t", u"a", 556, 0, 99}));
  // A missing item is no failure here either.
  EXPECT_TRUE(db.SetTeamRemindItemNextRemindAt({u"t", u"missing", 556, 0, 99}));
  ASSERT_TRUE(db.GetTeamRemindItem(u"a", &read, false));
  EXPECT_EQ(read.next_remind_at, 99);
  EXPECT_EQ(read.update_at, 556);

  // Desktop reminders of every team, whoever they name.
  TeamRemindItemRecord popup = RemindItem(u"p", u"r9", u"u");
  popup.remind_desktop_popup = u"on";
  popup.remind_user_ids = u"[\"someone-else\"]";
  // A download page: a failing update takes back the inserts before it.
  TeamRemindItemRecord changed = a;
  changed.content = u"changed";
  FailOn("UPDATE", "team_remind_items");
  // The insert of the popup item comes before the failing update, so a count of 1 shows that it
  // was undone.
  EXPECT_FALSE(db.SaveTeamRemindItemsFromServer({popup}, {changed}, {}));
  EXPECT_EQ(Count("team_remind_items"), "1");
  Exec("DROP TRIGGER fail_team_remind_items_UPDATE");
  EXPECT_TRUE(db.SaveTeamRemindItemsFromServer({popup}, {}, {a}));
  EXPECT_EQ(Raw("SELECT remote_item_id FROM team_remind_items"), std::vector<std::string>{"p"});
  std::vector<TeamRemindItemRecord> items;
  ASSERT_TRUE(db.GetTeamRemindItemsByDesktopPopup(&items));
  // The item names only "someone-else" and belongs to team u, and it is still returned.
  EXPECT_EQ(Ids(items), std::vector<std::u16string>{u"p"});
  items.clear();
  ASSERT_TRUE(db.GetTeamRemindItems(&items));
  EXPECT_EQ(items.size(), 1u);
  EXPECT_TRUE(db.SaveTeamRemindItemsFromServer({}, {}, {}));
}

}  // namespace
}  // namespace zettrapad
