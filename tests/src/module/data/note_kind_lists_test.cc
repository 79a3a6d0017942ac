// The named lists, counts and smallest keys of each note kind, run against
// one set of rows per kind: a folder note, a private note shown alone, a
// hidden note, a deleted note and team notes in and out of a team folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/remind_note_data/remind_note_data.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

using Ids = std::vector<std::string>;

// Works for personal, team and combined records alike, because each of them carries its id in the
// field note.
template <class R>
Ids IdsOf(const std::vector<R>& records) {
  Ids ids;
  for (const R& r : records) ids.push_back(IdText(r.note));
  return ids;
}

// Turns a named list into the ids it gave; "failed" when it returned false
// (and then checks the output was left alone).
template <class R, class F>
std::function<Ids()> Listed(F list) {
  // The list function is captured by value, since the returned function is called long after
  // Listed has ended.
  return [list] {
    // One marked row is put in before the call. A list that fails must not clear or add to it, and
    // one that succeeds must replace it, or "untouched" would show up among the ids.
    std::vector<R> out(1);
    out[0].note.local_note_id = u"untouched";
    if (!list(&out)) {
      EXPECT_EQ(out.size(), 1u) << "a failed list leaves its output alone";
      // Real ids begin with "user:" or "team:", so this word cannot be mistaken for a row, nor a
      // failure for an empty list.
      return Ids{"failed"};
    }
    return IdsOf(out);
  };
}

// One object holds all that the common test needs for a kind. The record types differ between the
// kinds and are hidden behind functions that return ids; the counts and the smallest key have the
// same signature for each kind and are plain function pointers.
struct KindLists {
  std::string name;
  std::string user_table;
  std::string team_table;
  // True only for normal notes, whose view gives 未命名 for an empty title; the other kinds return
  // the title empty.
  bool names_untitled;
  std::function<void()> store;
  std::function<Ids()> of_user_folder;
  std::function<Ids()> of_team_folder;
  std::function<Ids()> private_notes;
  std::function<Ids()> shown_alone_with_team;
  std::function<Ids()> shown_alone_without_team;
  std::function<bool(bool, std::vector<NoteIdInfoType>*)> shown_alone_ids;
  std::function<std::u16string()> private_title;  // the view's title of "p"
  std::function<std::u16string()> team_privacy;   // the view's privacy of a team note
  int64_t (*count_in_combined_window)(bool);
  int64_t (*count)(bool);
  // Takes the team id, with an empty text for the personal space, and writes the key through the
  // pointer.
  bool (*min_local_sort)(const std::u16string&, int64_t*);
};

class NoteKindListsTest : public DataTest {
 protected:
  template <class UserR, class TeamR>
  static void StoreKindRows(const TableLayout<UserR>& user_layout,
                            const TableLayout<TeamR>& team_layout,
                            bool (DataDB::*insert_user)(const UserR&),
                            bool (DataDB::*insert_team)(const TeamR&));
  static std::vector<KindLists> AllKinds();
};

// Per kind: f in folder F (combined window, key 5), p private and shown
// alone with no title (key -3), h hidden, d deleted; team T1: tf in folder
// TF shown alone (key 2), tc in the combined window (key -7), td deleted.
template <class UserR, class TeamR>
void NoteKindListsTest::StoreKindRows(const TableLayout<UserR>& user_layout,
                                      const TableLayout<TeamR>& team_layout,
                                      bool (DataDB::*insert_user)(const UserR&),
                                      bool (DataDB::*insert_team)(const TeamR&)) {
  // The assertion in this lambda leaves only the lambda when it fails, so the remaining rows are
  // still stored and the test goes on with a row missing.
  auto user = [&](const std::u16string& id, std::function<void(UserR&)> change) {
    UserR row = UserRow(user_layout, id);
    // The change is applied to a row that is already complete, so each note below states only what
    // sets it apart.
    change(row);
    ASSERT_TRUE((Db().*insert_user)(row));
  };
  auto team = [&](const std::u16string& id, std::function<void(TeamR&)> change) {
    TeamR row = TeamRow(team_layout, u"T1", id);
    change(row);
    ASSERT_TRUE((Db().*insert_team)(row));
  };
  user(u"f", [](UserR& r) {
    r.local_folder_id = u"F";
    r.local_sort = 5;
  });
  user(u"p", [](UserR& r) {
    r.privacy = u"on";
    r.single_show = u"on";
    r.title = u"";
    r.local_sort = -3;
  });
  // Hidden but marked to stand alone, so it tests that visibility is looked at in that list too.
  // It still counts in the total and in the search for the smallest key, where its 0 lies between
  // the others.
  user(u"h", [](UserR& r) {
    r.visibility = u"off";
    r.single_show = u"on";
    r.local_sort = 0;
  });
  // The deleted note would fit the folder, the private list and the list of notes shown alone, and
  // it has the smallest key of them all. A query that forgets the deletion mark therefore gives a
  // wrong answer in each of those places.
  user(u"d", [](UserR& r) {
    r.delete_at = 9;
    r.local_folder_id = u"F";
    r.privacy = u"on";
    r.single_show = u"on";
    r.local_sort = -100;
  });
  team(u"tf", [](TeamR& r) {
    r.remote_folder_id = u"TF";
    r.single_show = u"on";
    r.local_sort = 2;
  });
  team(u"tc", [](TeamR& r) { r.local_sort = -7; });
  // The team's deleted note is set up in the same way: right folder, shown alone, key -100.
  team(u"td", [](TeamR& r) {
    r.delete_at = 9;
    r.remote_folder_id = u"TF";
    r.single_show = u"on";
    r.local_sort = -100;
  });
}

FolderIdInfoType UserFolder(const std::u16string& id) {
  FolderIdInfoType folder;
  folder.local_folder_id = id;
  return folder;
}

// A team folder needs the mark and the team id besides its own id; the personal builder leaves all
// three team fields at their defaults.
FolderIdInfoType TeamFolder(const std::u16string& team, const std::u16string& id) {
  FolderIdInfoType folder;
  folder.is_team = true;
  folder.team_id = team;
  folder.remote_folder_id = id;
  return folder;
}

// The entries are given by position, so their order has to follow the fields of KindLists. Several
// neighbours have the same type, the lists among themselves as well as the two counts, and
// swapping them would compile without complaint.
std::vector<KindLists> NoteKindListsTest::AllKinds() {
  using V = std::vector<NormalNoteViewRecord>;
  using RV = std::vector<RemindNoteViewRecord>;
  using TV = std::vector<TimeAxisNoteViewRecord>;
  return {
      {"normal", "user_normal_notes", "team_normal_notes", true,
       [] {
         StoreKindRows(UserNormalNoteTable(), TeamNormalNoteTable(), &DataDB::InsertUserNormalNote,
                       &DataDB::InsertTeamNormalNote);
       },
       Listed<NormalNoteViewRecord>(
           [](V* o) { return ListNormalNotesOfFolder(UserFolder(u"F"), o); }),
       Listed<NormalNoteViewRecord>(
           [](V* o) { return ListNormalNotesOfFolder(TeamFolder(u"T1", u"TF"), o); }),
       Listed<NormalNoteViewRecord>([](V* o) { return ListPrivateNormalNotes(o); }),
       Listed<NormalNoteViewRecord>([](V* o) { return ListNormalNotesShownAlone(true, o); }),
       Listed<NormalNoteViewRecord>([](V* o) { return ListNormalNotesShownAlone(false, o); }),
       &GetNormalNotesShownAloneIds,
       [] {
         NormalNoteViewRecord view;
         // Note p is stored without a title, so this shows what the view makes of an empty one.
         EXPECT_TRUE(GetNormalNoteViewData(UserId(u"normal_note", u"p"), &view));
         return view.title;
       },
       [] {
         NormalNoteViewRecord view;
         // No privacy is set on the team row; the view has to supply a value for it.
         EXPECT_TRUE(GetNormalNoteViewData(TeamId(u"normal_note", u"T1", u"tc"), &view));
         return view.privacy;
       },
       &CountNormalNotesInCombinedWindow, &CountNormalNotes, &GetNormalNoteMinLocalSort},
      {"remind", "user_remind_notes", "team_remind_notes", false,
       [] {
         StoreKindRows(UserRemindNoteTable(), TeamRemindNoteTable(), &DataDB::InsertUserRemindNote,
                       &DataDB::InsertTeamRemindNote);
       },
       Listed<RemindNoteViewRecord>(
           [](RV* o) { return ListRemindNotesOfFolder(UserFolder(u"F"), o); }),
       Listed<RemindNoteViewRecord>(
           [](RV* o) { return ListRemindNotesOfFolder(TeamFolder(u"T1", u"TF"), o); }),
       Listed<RemindNoteViewRecord>([](RV* o) { return ListPrivateRemindNotes(o); }),
       Listed<RemindNoteViewRecord>([](RV* o) { return ListRemindNotesShownAlone(true, o); }),
       Listed<RemindNoteViewRecord>([](RV* o) { return ListRemindNotesShownAlone(false, o); }),
       &GetRemindNotesShownAloneIds,
       [] {
         RemindNoteViewRecord view;
         EXPECT_TRUE(GetRemindNoteViewData(UserId(u"remind_note", u"p"), &view));
         return view.title;
       },
       [] {
         RemindNoteViewRecord view;
         EXPECT_TRUE(GetRemindNoteViewData(TeamId(u"remind_note", u"T1", u"tc"), &view));
         return view.privacy;
       },
       &CountRemindNotesInCombinedWindow, &CountRemindNotes, &GetRemindNoteMinLocalSort},
      {"time-axis", "user_timeaxis_notes", "team_timeaxis_notes", false,
       [] {
         // The tables of this kind say timeaxis, while its note ids use the kind "timeline_note".
         StoreKindRows(UserTimeAxisNoteTable(), TeamTimeAxisNoteTable(),
                       &DataDB::InsertUserTimeAxisNote, &DataDB::InsertTeamTimeAxisNote);
       },
       Listed<TimeAxisNoteViewRecord>(
           [](TV* o) { return ListTimeAxisNotesOfFolder(UserFolder(u"F"), o); }),
       Listed<TimeAxisNoteViewRecord>(
           [](TV* o) { return ListTimeAxisNotesOfFolder(TeamFolder(u"T1", u"TF"), o); }),
       Listed<TimeAxisNoteViewRecord>([](TV* o) { return ListPrivateTimeAxisNotes(o); }),
       Listed<TimeAxisNoteViewRecord>([](TV* o) { return ListTimeAxisNotesShownAlone(true, o); }),
       Listed<TimeAxisNoteViewRecord>([](TV* o) { return ListTimeAxisNotesShownAlone(false, o); }),
       &GetTimeAxisNotesShownAloneIds,
       [] {
         TimeAxisNoteViewRecord view;
         EXPECT_TRUE(GetTimeAxisNoteViewData(UserId(u"timeline_note", u"p"), &view));
         return view.title;
       },
       [] {
         TimeAxisNoteViewRecord view;
         EXPECT_TRUE(GetTimeAxisNoteViewData(TeamId(u"timeline_note", u"T1", u"tc"), &view));
         return view.privacy;
       },
       &CountTimeAxisNotesInCombinedWindow, &CountTimeAxisNotes, &GetTimeAxisNoteMinLocalSort},
  };
}

TEST_F(NoteKindListsTest, ListsCountsAndSmallestKeysOfEveryKind) {
  for (const KindLists& kind : AllKinds()) {
    // Adds the name of the kind to each failure message, as the same lines run for each of them.
    SCOPED_TRACE(kind.name);
    // The kinds share one test and one database, so each round starts from empty tables. The team
    // has to be stored again after that.
    ClearTables();
    StoreTeam(u"T1");
    kind.store();
    EXPECT_EQ(kind.of_user_folder(), Ids{"user:f"});
    EXPECT_EQ(kind.of_team_folder(), Ids{"team:T1/tf"});
    EXPECT_EQ(kind.private_notes(), Ids{"user:p"}) << "team notes are never private";
    // The hidden h and the deleted notes are marked to stand alone as well and must be missing
    // here. The personal note comes before the team's.
    EXPECT_EQ(kind.shown_alone_with_team(), (Ids{"user:p", "team:T1/tf"}));
    EXPECT_EQ(kind.shown_alone_without_team(), Ids{"user:p"});
    std::vector<NoteIdInfoType> ids;
    ASSERT_TRUE(kind.shown_alone_ids(true, &ids));
    Ids id_texts;
    for (const NoteIdInfoType& id : ids) id_texts.push_back(IdText(id));
    EXPECT_EQ(id_texts, (Ids{"user:p", "team:T1/tf"}));
    EXPECT_EQ(kind.private_title(), kind.names_untitled ? u"未命名" : u"");
    // Team rows were stored with no privacy, and the view reports "off" for them instead of an
    // empty text.
    EXPECT_EQ(kind.team_privacy(), u"off");

    EXPECT_EQ(kind.count_in_combined_window(false), 1) << "f; h is hidden, p alone";
    // The team adds tc; tf stands alone and does not count.
    EXPECT_EQ(kind.count_in_combined_window(true), 2);
    // The three are f, p and h, so hidden notes do count here. With the team, tf and tc make five.
    EXPECT_EQ(kind.count(false), 3) << "deleted notes do not count";
    EXPECT_EQ(kind.count(true), 5);
    // Starts at a value no row has, so that an untouched output would be noticed.
    int64_t min = 99;
    EXPECT_TRUE(kind.min_local_sort(u"", &min));
    // Of the keys 5, -3 and 0; the -100 of the deleted note is passed over.
    EXPECT_EQ(min, -3);
    EXPECT_TRUE(kind.min_local_sort(u"T1", &min));
    EXPECT_EQ(min, -7);
    EXPECT_TRUE(kind.min_local_sort(u"T9", &min));
    // A space without notes is no failure: the call returns true and overwrites the -7 of the call
    // before with 0.
    EXPECT_EQ(min, 0) << "no live note in the space";

    // A failed team read fails the list even after the personal rows came.
    BreakTable(kind.team_table);
    EXPECT_EQ(kind.shown_alone_with_team(), Ids{"failed"});
    EXPECT_EQ(kind.of_team_folder(), Ids{"failed"});
    EXPECT_EQ(kind.shown_alone_without_team(), Ids{"user:p"});
    // Lists and counts treat a failed read differently. The list fails as a whole, the count keeps
    // the three personal notes and still returns a number.
    EXPECT_EQ(kind.count(true), 3) << "a count that cannot be read adds 0";
    // Now both tables are unreadable, so even the personal list fails and the personal count drops
    // to 0.
    BreakTable(kind.user_table);
    EXPECT_EQ(kind.private_notes(), Ids{"failed"});
    EXPECT_EQ(kind.count_in_combined_window(false), 0);
    // The broken table lives in SQLite's temp schema, where a name is found before the same name
    // in the main database. Dropping it makes the real table visible again for what follows.
    Exec("DROP TABLE temp." + kind.team_table);
    Exec("DROP TABLE temp." + kind.user_table);
  }
}

TEST_F(NoteKindListsTest, KindOwnDataLists) {
  StoreTeam(u"T1");
  // Two kinds are stored side by side with the same ids, so f, p and the others exist in both and
  // a list must read only the table of its own kind.
  StoreKindRows(UserNormalNoteTable(), TeamNormalNoteTable(), &DataDB::InsertUserNormalNote,
                &DataDB::InsertTeamNormalNote);
  StoreKindRows(UserTimeAxisNoteTable(), TeamTimeAxisNoteTable(), &DataDB::InsertUserTimeAxisNote,
                &DataDB::InsertTeamTimeAxisNote);
  using U = std::vector<UserNormalNoteDataRecord>;
  using T = std::vector<TeamTimeAxisNoteDataRecord>;
  // Personal lists are tested on normal notes and team lists on time-axis notes. Together they
  // cover both spaces with only two tables to break at the end.
  struct Case {
    std::string name;
    std::function<Ids()> list;
    Ids expected;
  } cases[] = {
      {"personal normal of folder",
       Listed<UserNormalNoteDataRecord>([](U* o) { return ListUserNormalNotesOfFolder(u"F", o); }),
       {"user:f"}},
      {"personal normal private",
       Listed<UserNormalNoteDataRecord>([](U* o) { return ListPrivateUserNormalNotes(o); }),
       {"user:p"}},
      {"personal normal shown alone",
       Listed<UserNormalNoteDataRecord>([](U* o) { return ListUserNormalNotesShownAlone(o); }),
       {"user:p"}},
      {"team time-axis of folder",
       Listed<TeamTimeAxisNoteDataRecord>(
           [](T* o) { return ListTeamTimeAxisNotesOfFolder(u"T1", u"TF", o); }),
       {"team:T1/tf"}},
      {"team time-axis shown alone",
       Listed<TeamTimeAxisNoteDataRecord>([](T* o) { return ListTeamTimeAxisNotesShownAlone(o); }),
       {"team:T1/tf"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.list(), c.expected) << c.name;

  U personal;
  ASSERT_TRUE(ListPrivateUserNormalNotes(&personal));
  // The records of the kind itself name an untitled note just as the combined view does.
  EXPECT_EQ(personal[0].title, u"未命名");
  EXPECT_EQ(personal[0].privacy, u"on");

  // The first table serves the three personal cases, the second the two team cases, so after this
  // each case has to fail.
  BreakTable("user_normal_notes");
  BreakTable("team_timeaxis_notes");
  for (const Case& c : cases) EXPECT_EQ(c.list(), Ids{"failed"}) << c.name;
}

}  // namespace
}  // namespace zettrapad::test
