// Notes read across the kinds, the lists of a collection and their order,
// and the theme rotation of new notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "src/config/global_config.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/remind_note_data/remind_note_data.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "tests/src/module/data/note_reads_fixture.h"

namespace zettrapad::test {
namespace {

// Whether the account has a note at all (a start makes the default notes when
// not): deleted notes do not count, team notes only when asked.
TEST_F(NoteReadsTest, AnyNoteExistsCountsLiveNotesOnly) {
  // One addition to the stored notes and the answers expected after it, without and with team
  // notes.
  struct Step {
    const char* what;
    std::function<void()> store;
    bool personal, with_team;  // what AnyNoteExists answers after it
  };
  // The steps build on each other: the deleted note is still stored when the team note arrives,
  // and both are there when the live note turns the personal answer to true.
  const Step steps[] = {
      {"nothing", [] {}, false, false},
      {"a deleted note",
       [this] {
         StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"deleted", u"", 1,
                                         [](auto& r) { r.delete_at = 9; });
       },
       false, false},
      {"a team note",
       [this] {
         StoreTeam(u"T1");
         ASSERT_TRUE(Db().InsertTeamNormalNote(TeamRow(TeamNormalNoteTable(), u"T1", u"team")));
       },
       false, true},
      {"a live note",
       [this] { StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), u"live", u"", 1); },
       true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.store();
    EXPECT_EQ(AnyNoteExists(false), step.personal);
    EXPECT_EQ(AnyNoteExists(true), step.with_team);
    // The existence check must agree with the full count at every step, whichever notes are
    // stored.
    EXPECT_EQ(AnyNoteExists(false), CountAllNotes(false) != 0);
    EXPECT_EQ(AnyNoteExists(true), CountAllNotes(true) != 0);
  }
}

// Reads through one interface what lies in a table for each kind, personal or team: titles,
// privacy, full content, counts and the lists of notes shown alone.
TEST_F(NoteReadsTest, RecordsOfEveryKind) {
  StoreTeam(u"T1");
  // All three personal kinds get an empty title, since only the normal note has a substitute for
  // it.
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n", u"", 1, [](auto& r) {
    r.title = u"";
    r.privacy = u"on";
  });
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"r", u"", 1,
                                  [](auto& r) { r.title = u""; });
  StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), u"t", u"", 1, [](auto& r) {
    r.title = u"";
    r.reversed = u"on";
  });
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"deleted", u"", 1,
                                  [](auto& r) { r.delete_at = 9; });
  TeamNormalNoteRecord team = TeamRow(TeamNormalNoteTable(), u"T1", u"tn");
  team.content = u"{\"content\":[]}";
  ASSERT_TRUE(Db().InsertTeamNormalNote(team));

  NoteDataRecord record;
  ASSERT_TRUE(GetNoteData(UserId(u"normal_note", u"n"), &record));
  EXPECT_EQ(record.title, u"未命名") << "an untitled normal note";
  ASSERT_TRUE(GetNoteData(UserId(u"remind_note", u"r"), &record));
  EXPECT_EQ(record.title, u"") << "an untitled remind note stays untitled";
  ASSERT_TRUE(GetNoteData(UserId(u"timeline_note", u"t"), &record));
  EXPECT_EQ(record.title, u"");
  std::u16string reversed;
  EXPECT_TRUE(GetTimeAxisNoteReversed(UserId(u"timeline_note", u"t"), &reversed));
  EXPECT_EQ(reversed, u"on");

  NoteViewRecord view;
  // The team id passed in is wrong on purpose: the row is found by its note id, and the returned
  // id has the right team.
  ASSERT_TRUE(GetNoteViewData(TeamId(u"normal_note", u"wrong team", u"tn"), &view));
  EXPECT_EQ(view.privacy, u"off") << "a team note is never private";
  EXPECT_EQ(view.note.team_id, u"T1") << "the id is built from the row";
  NoteDataRecordEx full;
  ASSERT_TRUE(GetNormalNoteFullData(view.note, &full));
  EXPECT_EQ(full.content, team.content);

  // Nothing is read for deleted rows, unknown kinds or type keys; the output stays.
  record.title = u"kept";
  EXPECT_FALSE(GetNoteData(UserId(u"normal_note", u"deleted"), &record));
  EXPECT_FALSE(GetNoteData(UserId(u"normal", u"n"), &record));
  // tn exists, but as a normal note; the kind key selects the table, so asking for a remind note
  // finds nothing.
  EXPECT_FALSE(GetNoteData(TeamId(u"remind_note", u"T1", u"tn"), &record));
  EXPECT_EQ(record.title, u"kept");

  std::vector<NoteIdInfoType> shown;
  // Marks the deleted note as well, so its absence from the list below is due to its deletion and
  // not to its single_show value.
  Exec("UPDATE user_normal_notes SET single_show='on'");
  Exec("UPDATE team_normal_notes SET single_show='on'");
  ASSERT_TRUE(CollectShownAloneNoteIds(true, &shown));
  ASSERT_EQ(shown.size(), 2u) << "the deleted note is in no list";
  // The live personal notes are n, r and t; the team note tn makes four.
  EXPECT_EQ(CountAllNotes(false), 3);
  EXPECT_EQ(CountAllNotes(true), 4);
  // Four live notes less n and tn, which are now shown alone, leave r and t for the combined
  // window.
  EXPECT_EQ(CountCombinedWindowNotesOfType(u"all", true), 2);
  EXPECT_EQ(CountCombinedWindowNotesOfType(u"normal_note", true), 0) << "a kind key is no type key";
  bool has = false;
  EXPECT_TRUE(HasPrivateItemNotes(&has));
  EXPECT_FALSE(has) << "private normal notes do not count";

  // A list whose team read fails fails as a whole, also after the personal rows.
  BreakTable("team_normal_notes");
  // The output starts with one entry. Its size staying at 1 shows that the personal note already
  // read was not handed out when the team read failed.
  shown = {UserId(u"normal_note", u"kept")};
  EXPECT_FALSE(CollectShownAloneNoteIds(true, &shown));
  EXPECT_EQ(shown.size(), 1u);
  // Without team notes the broken table is not needed, so the same call succeeds.
  EXPECT_TRUE(CollectShownAloneNoteIds(false, &shown));
}

// The batch read must give the same titles as single reads, at the same positions, whatever the
// request mixes: untitled, deleted, missing, wrongly owned, wrong kind or repeated notes.
TEST_F(NoteReadsTest, TitlesReadManyAtATimeAsOneByOne) {
  StoreTeam(u"T1");
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n", u"", 1,
                                  [](auto& r) { r.title = u""; });
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"r", u"", 1,
                                  [](auto& r) { r.title = u""; });
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"deleted", u"", 1,
                                  [](auto& r) { r.delete_at = 9; });
  ASSERT_TRUE(Db().InsertTeamNormalNote(TeamRow(TeamNormalNoteTable(), u"T1", u"tn")));
  std::vector<NoteIdInfoType> notes = {UserId(u"normal_note", u"n"),
                                       UserId(u"remind_note", u"r"),
                                       UserId(u"normal_note", u"deleted"),
                                       TeamId(u"normal_note", u"T1", u"tn"),
                                       UserId(u"normal_note", u"tn"),
                                       TeamId(u"remind_note", u"T1", u"tn"),
                                       UserId(u"normal", u"n"),
                                       UserId(u"normal_note", u"missing")};
  // More notes of one table than one statement binds.
  for (int i = 0; i < 1201; ++i) {
    const std::u16string id = u"t" + nbase::Utf8ToWide(std::to_string(i));
    StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), id, u"", 1,
                                      [&](auto& r) { r.title = u"标题" + id; });
    notes.push_back(UserId(u"timeline_note", id));
  }
  notes.push_back(UserId(u"normal_note", u"n"));  // asked twice

  // The reference: each note read on its own, with an empty string where the read fails, as the
  // batch is expected to give.
  const auto one_by_one = [](const std::vector<NoteIdInfoType>& asked) {
    std::vector<std::u16string> titles;
    for (const NoteIdInfoType& note : asked) {
      std::u16string one;
      if (!GetNoteTitle(note, &one)) one.clear();
      titles.push_back(one);
    }
    return titles;
  };
  // Most of a table is read in one pass, a part of it by ids, more ids than
  // one statement binds in several.
  std::vector<NoteIdInfoType> part(notes.begin() + 8, notes.begin() + 8 + 550);
  std::vector<NoteIdInfoType> few(notes.begin() + 8, notes.begin() + 11);
  std::vector<std::u16string> titles;
  for (const std::vector<NoteIdInfoType>* asked : {&notes, &part, &few}) {
    ASSERT_TRUE(GetNoteTitles(*asked, &titles)) << asked->size();
    EXPECT_EQ(titles, one_by_one(*asked)) << asked->size();
  }
  // Reads the full request again, because the loop ended with the short one and left three titles.
  ASSERT_TRUE(GetNoteTitles(notes, &titles));
  EXPECT_EQ(titles[0], u"未命名");
  EXPECT_EQ(titles[1], u"");
  EXPECT_EQ(titles[2], u"") << "deleted";
  // The team note's title. The next request asks for the same id as a personal note and finds
  // none, as the comparison with single reads covers.
  EXPECT_EQ(titles[3], TeamRow(TeamNormalNoteTable(), u"T1", u"tn").title);
  EXPECT_EQ(titles[8], u"标题t0");
  EXPECT_EQ(titles.back(), u"未命名");

  // An empty request succeeds and clears the titles left from the previous read.
  ASSERT_TRUE(GetNoteTitles({}, &titles));
  EXPECT_TRUE(titles.empty());
  // A failed read fails as a whole and leaves the output.
  titles = {u"kept"};
  // One unreadable table is enough to fail the request, although the normal and remind notes in it
  // could still be read.
  BreakTable("user_timeaxis_notes");
  EXPECT_FALSE(GetNoteTitles(notes, &titles));
  EXPECT_EQ(titles, std::vector<std::u16string>({u"kept"}));
}

// A note counts as empty when it has no live item. Before each successful check the flag holds the
// opposite of the expected answer, so the call must really have written it.
TEST_F(NoteReadsTest, AListNoteIsEmptyWithoutLiveItems) {
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"r", u"", 1);
  UserRemindItemRecord item;
  item.local_item_id = u"i";
  item.local_note_id = u"r";
  // The only item is stored as deleted, so the note has an item row but nothing to show.
  item.delete_at = 5;
  ASSERT_TRUE(Db().InsertUserRemindItem(item));
  bool empty = false;
  ASSERT_TRUE(IsRemindNoteEmpty(UserId(u"remind_note", u"r"), &empty));
  EXPECT_TRUE(empty) << "deleted items do not count";
  // Brings the same item back, which alone turns the answer from empty to not empty.
  Exec("UPDATE user_remind_items SET delete_at=0");
  ASSERT_TRUE(IsRemindNoteEmpty(UserId(u"remind_note", u"r"), &empty));
  EXPECT_FALSE(empty);
  StoreTeam(u"T1");
  // A time axis note of a team with no item rows at all: the same answer, reached through other
  // tables.
  TeamTimeAxisNoteRecord axis = TeamRow(TeamTimeAxisNoteTable(), u"T1", u"ta");
  ASSERT_TRUE(Db().InsertTeamTimeAxisNote(axis));
  ASSERT_TRUE(IsTimeAxisNoteEmpty(TeamId(u"timeline_note", u"T1", u"ta"), &empty));
  EXPECT_TRUE(empty);
  BreakTable("user_remind_items");
  // The flag is set to false first: a call that failed but still reported empty would be caught.
  empty = false;
  EXPECT_FALSE(IsRemindNoteEmpty(UserId(u"remind_note", u"r"), &empty));
  EXPECT_FALSE(empty) << "untouched when the items cannot be read";
}

// Each call takes the next theme for a kind and moves its counter on. The counter itself does not
// wrap, only the theme number does: after 17 calls it stands at 17, and the 17th call gave theme1
// again.
TEST_F(NoteReadsTest, TheThemeRotationGoesRoundSixteenThemes) {
  std::vector<std::u16string> themes;
  for (int i = 0; i < 17; ++i) themes.push_back(TakeNextNoteTheme(u"remind_note"));
  EXPECT_EQ(themes.front(), u"theme1");
  EXPECT_EQ(themes[15], u"theme16");
  EXPECT_EQ(themes[16], u"theme1");
  EXPECT_EQ(Raw("SELECT next_theme_idx FROM type_combined_v1 WHERE note_type='remind_note'"),
            std::vector<std::string>{"17"});
  // A kind without a counter still gets a usable theme, the first.
  EXPECT_EQ(TakeNextNoteTheme(u"no such kind"), u"theme1");
}

// Covers what the node of all notes contains and how it is ordered, then how the type filter, the
// manual order, the inbox switch and a single folder change that.
TEST_F(NoteReadsTest, TheContentOfTheAllNotesNode) {
  StoreUserFolder(u"A", u"", 3);
  StoreUserFolder(u"A1", u"A", 2);
  StoreUserFolder(u"A11", u"A1", 1);  // three levels deep: not shown
  // The numbers are the sort keys. They are spread over the folders, so the result shows one
  // common order and not one folder after another.
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"root-old", u"", 10);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"root-new", u"", 30);
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"in-A", u"A", 20);
  StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), u"in-A1", u"A1", 25);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"in-A11", u"A11", 5);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"pinned-early", u"A1", 40,
                                  [](auto& r) { r.top_at = 100; });
  // This note has the smallest sort key and the latest pin, while pinned-early has the largest
  // key. Pinned notes are thus seen to be ordered by top_at, latest first, not by their keys.
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"pinned-late", u"", 1,
                                  [](auto& r) { r.top_at = 200; });
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"hidden", u"", 15, [](auto& r) {
    r.visibility = u"off";
    r.privacy = u"on";
  });
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);

  // The pinned notes come first with 200 and 100, then the keys ascend: 10, 15, 20, 25, 30.
  // in-A11, with key 5, would lead the unpinned ones but lies too deep.
  CollectionContent content = Content(all, u"all");
  EXPECT_TRUE(content.inbox_shown);
  EXPECT_EQ(content.inbox_name, u"收集箱-个人");
  EXPECT_FALSE(content.todo_lists_shown);
  EXPECT_EQ(Titles(content.entries),
            (std::vector<std::string>{"pinned-late", "pinned-early", "root-old", "hidden", "in-A",
                                      "in-A1", "root-new"}));
  // Position 3 is the hidden note. It is listed here because the request does not ask for visible
  // notes only, and it is locked because it is private.
  EXPECT_TRUE(content.entries[3].is_locked);

  // New notes in front turns the keys round to 30, 25, 20, 15, 10 but leaves the pinned pair as it
  // was.
  Runtime::GetInstance().app_config().new_note_in_front = u"on";
  EXPECT_EQ(Titles(Content(all, u"all").entries),
            (std::vector<std::string>{"pinned-late", "pinned-early", "root-new", "in-A1", "in-A",
                                      "hidden", "root-old"}))
      << "pinned notes stay first";
  // In the manual order the key 40 of pinned-early wins over the later pin of the other note, so
  // pin times do not decide here.
  EXPECT_EQ(Titles(Content(all, u"all", true).entries).front(), "pinned-early")
      << "the manual order reversed: the largest key first";
  Runtime::GetInstance().app_config().new_note_in_front = u"off";
  // Only remind notes pass the filter, and with the switch off again their keys ascend: 1, then
  // 20.
  EXPECT_EQ(Titles(Content(all, u"remind", true).entries),
            (std::vector<std::string>{"pinned-late", "in-A"}));

  GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
  EXPECT_FALSE(Content(all, u"all").inbox_shown);

  CollectionIdInfoType folder;
  // For folder A the tree starts one level lower: A and A1 are covered, A11 is not. pinned-early
  // lies in A1 and still comes first.
  FolderIdToCollectionId(FolderIdInfoType{false, u"A", {}, {}}, &folder);
  EXPECT_EQ(Titles(Content(folder, u"all").entries),
            (std::vector<std::string>{"pinned-early", "in-A", "in-A1"}))
      << "a folder shows its direct sub-folders, not deeper ones";

  std::vector<NoteListEntry> hidden;
  // With the first argument true the whole account is searched, so the empty collection does not
  // narrow the result.
  ASSERT_TRUE(CollectHiddenNoteListEntries(true, {}, u"all", &hidden));
  EXPECT_EQ(Titles(hidden), std::vector<std::string>{"hidden"});

  // Membership follows the same rules as the list: A1 is a direct sub-folder of A, and the type
  // key timeaxis stands for the kind timeline_note.
  EXPECT_TRUE(IsNoteInCollection(UserId(u"timeline_note", u"in-A1"), folder, u"timeaxis"));
  EXPECT_FALSE(IsNoteInCollection(UserId(u"normal_note", u"in-A11"), folder, u"all"));
  EXPECT_FALSE(IsNoteInCollection(UserId(u"timeline_note", u"in-A1"), folder, u"normal"));
  std::vector<NoteListEntry> entries;
  // There is no list of private notes for this kind, so the request is refused instead of giving
  // an empty list.
  EXPECT_FALSE(BuildPrivateNoteListEntries(u"timeline_note", false, &entries));
}

// A reader that keeps its reads gets what a fresh read gives, for every kind
// and after notes changed since.
TEST_F(NoteReadsTest, KeptHiddenNoteReadsGiveWhatFreshReadsGive) {
  // Hidden notes of two kinds, in and outside a folder, plus a hidden team note and a visible one,
  // give each filter something to keep and something to drop.
  StoreTeam(u"T1");
  StoreUserFolder(u"A", u"", 1);
  const auto hidden = [](auto& r) { r.visibility = u"off"; };
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n1", u"", 10, hidden);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n2", u"A", 12, hidden);
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"r1", u"A", 20, hidden);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"shown", u"", 30);
  TeamNormalNoteRecord team = TeamRow(TeamNormalNoteTable(), u"T1", u"tn");
  team.visibility = u"off";
  ASSERT_TRUE(Db().InsertTeamNormalNote(team));

  // Lives through the whole test, so each later read with it can reuse what earlier ones left
  // there.
  HiddenNoteListReads kept;
  CollectionIdInfoType folder;
  FolderIdToCollectionId(FolderIdInfoType{false, u"A", {}, {}}, &folder);
  // Reads the same list twice, once from scratch and once with the kept reads, compares them, and
  // returns the kept one for further checks.
  const auto read = [&](bool all, const std::u16string& kind) {
    std::vector<NoteListEntry> fresh, again;
    EXPECT_TRUE(CollectHiddenNoteListEntries(all, folder, kind, &fresh));
    EXPECT_TRUE(CollectHiddenNoteListEntries(all, folder, kind, &again, &kept));
    EXPECT_EQ(Titles(again), Titles(fresh)) << Text(kind) << (all ? " of all" : " of A");
    return Titles(again);
  };
  // Starts and ends with all: the first read meets an empty store, the last one a store filled by
  // every other kind.
  for (const char16_t* kind : {u"all", u"normal", u"remind", u"todo", u"timeaxis", u"all"}) {
    read(true, kind);
  }
  // Restricted to folder A: n1 is hidden too but lies outside, and r1 is of another kind.
  EXPECT_EQ(read(false, u"normal"), std::vector<std::string>{"n2"});

  // From here the stored notes differ from what was kept: one hidden note is shown, one shown note
  // is hidden and a new hidden one is added. Reusing the old reads unchecked would fail each of
  // the counts below.
  Exec("UPDATE user_normal_notes SET visibility='on' WHERE local_note_id='n1'");
  Exec("UPDATE user_normal_notes SET visibility='off' WHERE local_note_id='shown'");
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"r2", u"", 5, hidden);
  const std::vector<std::string> normal = read(true, u"normal");
  EXPECT_EQ(std::count(normal.begin(), normal.end(), "n1"), 0) << "shown again";
  EXPECT_EQ(std::count(normal.begin(), normal.end(), "shown"), 1) << "hidden since";
  const std::vector<std::string> all = read(true, u"all");
  EXPECT_EQ(std::count(all.begin(), all.end(), "r2"), 1) << "new since";
}

// The entries of a list spanning folders come with their notes' colours and
// titles as a note's own read gives them, personal or team.
TEST_F(NoteReadsTest, ListEntriesCarryTheirNotesLook) {
  StoreUserFolder(u"A", u"", 1);
  // Every field of this look is set apart from the usual values, so an entry filled with defaults
  // could not pass.
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"untitled", u"A", 1, [](auto& r) {
    r.title = u"";
    r.theme = u"theme7";
    r.custom_theme = u"on";
    r.custom_bg_color = 0xFF112233;
    r.custom_style = u"black";
  });
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"remind", u"", 2,
                                  [](auto& r) { r.title = u""; });
  StoreTeam(u"T1");
  ASSERT_TRUE(Db().InsertTeamNormalNote(TeamRow(TeamNormalNoteTable(), u"T1", u"team")));
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  CollectionIdInfoType team;
  MakeTeamCollectionId(u"T1", &team);
  std::vector<NoteListEntry> entries = Content(all, u"all").entries;
  // Team entries are appended after the personal ones, so the checks below run over both kinds of
  // owner in one loop.
  for (const NoteListEntry& team_entry : Content(team, u"all").entries) {
    entries.push_back(team_entry);
  }
  ASSERT_EQ(entries.size(), 3u);
  for (const NoteListEntry& entry : entries) {
    // The note's own read is the reference; it also replaces an empty title, so title and look
    // must agree even for the untitled note.
    NoteViewRecord view;
    ASSERT_TRUE(GetNoteViewData(entry.note, &view)) << Text(entry.note.local_note_id);
    EXPECT_EQ(entry.title, view.title) << Text(entry.note.local_note_id);
    // Stops the test if there is no look, because the next line dereferences it.
    ASSERT_TRUE(entry.look);
    EXPECT_EQ(*entry.look, (NoteAppearanceInfo{view.custom_theme, view.custom_bg_color,
                                               view.custom_style, view.theme}));
  }
  // The sort keys 1 and 2 put the untitled note at position 0 and the remind note at position 1.
  EXPECT_EQ(entries[0].title, u"未命名") << "an empty normal-note title";
  EXPECT_EQ(entries[1].title, u"") << "other kinds keep theirs";
  EXPECT_EQ(entries[0].look->custom_bg_color, 0xFF112233);
}

// The team node spans the team's folders like the personal one, and its to-do lists come as tabs
// ahead of the notes.
TEST_F(NoteReadsTest, TheContentOfATeamAndItsToDoLists) {
  StoreTeam(u"T1");
  StoreTeamFolder(u"T1", u"F");
  StoreTeamFolder(u"T1", u"F1", u"F");
  // One note lies in F1, below F, and one in no folder; both must appear in the two entries of the
  // team node.
  TeamRemindNoteRecord in_sub = TeamRow(TeamRemindNoteTable(), u"T1", u"in-F1");
  in_sub.remote_folder_id = u"F1";
  ASSERT_TRUE(Db().InsertTeamRemindNote(in_sub));
  ASSERT_TRUE(Db().InsertTeamNormalNote(TeamRow(TeamNormalNoteTable(), u"T1", u"at-root")));
  CollectionIdInfoType team;
  MakeTeamCollectionId(u"T1", &team);

  CollectionContent content = Content(team, u"all");
  ASSERT_EQ(content.entries.size(), 2u);
  EXPECT_EQ(content.inbox_name, u"收集箱-团队T1");
  EXPECT_FALSE(content.entries[0].is_private);

  CollectionIdInfoType missing;
  MakeTeamCollectionId(u"gone", &missing);
  CollectionContent kept;
  // A team without a row makes the whole read fail, and content filled earlier must stay as it
  // was.
  kept.inbox_name = u"kept";
  EXPECT_FALSE(GetCollectionContent(Request(missing, u"all"), &kept));
  EXPECT_EQ(kept.inbox_name, u"kept");

  std::vector<NoteIdInfoExType> tabs;
  GlobalConfig::GetInstance().statistic_todo_note_show_onoff = u"on";
  ASSERT_TRUE(CollectSuperCombinedTabIds(team, u"all", false, true, &tabs));
  ASSERT_EQ(tabs.size(), 4u);
  EXPECT_EQ(tabs[0].virtual_note.virtual_key, u"today");
  EXPECT_EQ(tabs[1].virtual_note.virtual_key, u"todo_box");
  SetGuest(true);
  // After logout the call still succeeds, but it replaces the four tabs with an empty list instead
  // of leaving them.
  ASSERT_TRUE(CollectSuperCombinedTabIds(team, u"all", false, true, &tabs));
  EXPECT_TRUE(tabs.empty()) << "team tabs after logout";
}

// The tabs of a combined window are read without the notes' rows; they come
// in the order, and with the filters, of the whole list of the collection.
TEST_F(NoteReadsTest, CombinedTabsComeInTheOrderOfTheWholeList) {
  // Three nested folders, of which the deepest is out of reach for the node of all notes but not
  // for folder A1.
  StoreUserFolder(u"A", u"", 3);
  StoreUserFolder(u"A1", u"A", 2);
  StoreUserFolder(u"A11", u"A1", 1);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"root", u"", 10);
  // Three notes share the key 20. tie-b and tie-a also have the same create_at, tie-later a higher
  // one, so the tabs must break ties exactly as the whole list does.
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"tie-b", u"", 20);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"tie-a", u"", 20);
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"tie-later", u"", 20,
                                  [](auto& r) { r.create_at = 2; });
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"in-A", u"A", 5);
  StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), u"in-A1", u"A1", 7);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"in-A11", u"A11", 1);
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"hidden", u"A", 8,
                                  [](auto& r) { r.visibility = u"off"; });
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"alone", u"", 9,
                                  [](auto& r) { r.single_show = u"on"; });
  StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), u"pinned", u"", 30,
                                    [](auto& r) { r.top_at = 50; });
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"deleted", u"", 4,
                                  [](auto& r) { r.delete_at = 9; });
  StoreTeam(u"T1");
  ASSERT_TRUE(Db().InsertTeamNormalNote(TeamRow(TeamNormalNoteTable(), u"T1", u"team")));

  // Names a tab by its list key or by kind and note id, so lists and notes can be compared as
  // plain strings.
  const auto name = [](const NoteIdInfoExType& tab) {
    return tab.is_virtual ? Text(tab.virtual_note.virtual_key)
                          : Text(tab.note.note_type) + "/" + Text(tab.note.local_note_id);
  };
  // The reference: builds the full content in the manual order, puts the inbox first if it is
  // shown, and drops notes shown alone unless singles is set.
  const auto whole_list = [&](const CollectionIdInfoType& c, const std::u16string& type,
                              bool only_visible, bool singles) {
    CollectionContent content;
    EXPECT_TRUE(BuildCollectionContent(Request(c, type, true, only_visible), &content));
    std::vector<std::string> names;
    if (content.inbox_shown) names.push_back(name(content.inbox));
    for (const NoteListEntry& entry : content.entries) {
      if (singles || !entry.is_single_show) {
        NoteIdInfoExType real;
        real.note = entry.note;
        names.push_back(name(real));
      }
    }
    return names;
  };
  CollectionIdInfoType all, root, folder, team;
  MakeAllNotesCollectionId(&all);
  MakeUserRootCollectionId(&root);
  FolderIdToCollectionId(FolderIdInfoType{false, u"A", {}, {}}, &folder);
  MakeTeamCollectionId(u"T1", &team);
  const std::pair<const char*, const CollectionIdInfoType*> collections[] = {
      {"all notes", &all}, {"no folder", &root}, {"folder A", &folder}, {"team", &team}};
  // Remembers the longest list met, to prove at the end that the comparisons were not made between
  // empty lists.
  size_t longest = 0;
  // Runs every combination of direction, collection, type, visibility and singles: 2 x 4 x 5 x 2 x
  // 2, which makes 160 comparisons over the same stored notes.
  for (const char16_t* front : {u"off", u"on"}) {
    Runtime::GetInstance().app_config().new_note_in_front = front;
    for (const auto& [what, collection] : collections) {
      for (const char16_t* type : {u"all", u"normal", u"remind", u"timeaxis", u"todo"}) {
        for (const bool only_visible : {false, true}) {
          for (const bool singles : {false, true}) {
            std::vector<NoteIdInfoExType> tabs;
            // The output vector is fresh for each combination, so no tab can be left over from the
            // previous one.
            ASSERT_TRUE(CollectCombinedTabIds(*collection, type, only_visible, singles, &tabs));
            std::vector<std::string> names;
            for (const NoteIdInfoExType& tab : tabs) names.push_back(name(tab));
            EXPECT_EQ(names, whole_list(*collection, type, only_visible, singles))
                << what << " " << Text(type) << " visible " << only_visible << " singles "
                << singles << " new in front " << Text(front);
            longest = std::max(longest, names.size());
          }
        }
      }
    }
  }
  // The inbox plus nine notes: root, tie-b, tie-a, tie-later, in-A, in-A1, hidden, alone and
  // pinned. The deleted note and in-A11, three levels deep, are not counted.
  EXPECT_EQ(longest, 10u) << "the inbox and every live note of the node and its folders";
}

}  // namespace
}  // namespace zettrapad::test
