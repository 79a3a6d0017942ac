// Item ids as keys and their owning notes, the notes items can move to, and
// the holidays of the calendar.
#include <gtest/gtest.h>

#include <map>

#include "src/module/data/calendar_data/holidays.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/note_data/move_targets.h"
#include "src/runtime/account_database_files.h"
#include "src/tool/time/date_ids.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// Checks how item ids compare and lead to their notes, which folders and notes are offered as move
// targets, and which stored holidays survive loading. The tests write rows through Db() or plain
// SQL and read them back through the data functions; Named gives rows a title and folder derived
// from their ids, and Tree flattens the offered folders into lines to compare. The holiday test
// also changes state outside the fixture, the loaded holidays and the registered port, and puts
// both back at its end.
class ItemTargetsTest : public TodoItemTest {
 protected:
  void SetUp() override {
    TodoItemTest::SetUp();
    // An UPDATE changes only rows that already exist, so this has to follow the base SetUp. The
    // name is what the root folder shows in MoveTargetsByFolder.
    Exec("UPDATE personal SET default_folder_name='我的文件夹'");
  }
  template <class Row>
  static Row Named(Row row, const std::u16string& folder, int64_t delete_at = 0) {
    row.delete_at = delete_at;
    // Chosen at compile time by whether the row has a local_folder_id. The branch not taken is
    // never instantiated, so user and team rows can share this helper although neither has the
    // other's fields.
    if constexpr (requires { row.local_folder_id; }) {
      row.title = u"便签" + row.local_note_id;
      row.local_folder_id = folder;
    } else {
      row.title = u"便签" + row.remote_note_id;
      row.remote_folder_id = folder;
    }
    return row;
  }
  static void StoreTodo(const std::u16string& id, const std::u16string& folder,
                        int64_t delete_at = 0) {
    ASSERT_TRUE(
        Db().InsertUserTodoNote(Named(UserRow(UserTodoNoteTable(), id), folder, delete_at)));
  }
  static void StoreTeamTodo(const std::u16string& team, const std::u16string& id,
                            const std::u16string& folder, int64_t delete_at = 0) {
    ASSERT_TRUE(
        Db().InsertTeamTodoNote(Named(TeamRow(TeamTodoNoteTable(), team, id), folder, delete_at)));
  }
  // "name: notes | sub: notes" per top node.
  static std::vector<std::string> Tree(const std::vector<MoveTargetFolderInfo>& folders) {
    std::vector<std::string> lines;
    for (const MoveTargetFolderInfo& folder : folders) {
      std::string line = Text(folder.folder_name) + ":";
      for (const MoveTargetNoteInfo& note : folder.notes) line += " " + Text(note.title);
      for (const MoveTargetFolderInfo& sub : folder.sub_folders) {
        line += " | " + Text(sub.folder_name) + ":";
        for (const MoveTargetNoteInfo& note : sub.notes) line += " " + Text(note.title);
      }
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(ItemTargetsTest, ItemKeysAreComparedFieldByField) {
  // Joined without a separator, T1 + 2 and T + 12 both read "T12". A key made that way would merge
  // two items of different teams.
  const ItemIdInfoExType a{u"todo_note", {true, {}, u"T1", u"2"}};
  const ItemIdInfoExType b{u"todo_note", {true, {}, u"T", u"12"}};
  std::map<ItemIdInfoExType, int, ItemIdInfoExOrder> popups;
  popups[a] = 1;
  popups[b] = 2;
  EXPECT_EQ(popups.size(), 2u) << "equal joined texts are still two items";
  EXPECT_TRUE(ItemIdInfoExLess(a, {u"todo_note", {false, u"0", {}, {}}}))
      << "team items come first";
  // std::map needs a strict order: if a key were less than itself, lookups and inserts would be
  // undefined.
  EXPECT_FALSE(ItemIdInfoExLess(a, a));

  // Looser than the map order above: team items match by remote id alone, so two separate keys in
  // a map can still be the same item here. The team flag has to agree even when all ids are equal.
  EXPECT_TRUE(IsSameItemId({true, {}, u"T1", u"x"}, {true, {}, u"T2", u"x"}))
      << "one remote id in two teams is one item";
  EXPECT_FALSE(IsSameItemId({true, u"x", {}, u"x"}, {false, u"x", {}, u"x"}));

  std::vector<ItemIdInfoType> ids;
  // Unlike the owner split, building a list does not remove repeats: two ids in, two entries out.
  MakeTeamItemIdList(u"T1", {u"a", u"a"}, &ids);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[1].team_id, u"T1");
  std::vector<ItemIdInfoExType> ex;
  MakeItemIdInfoExList(u"remind_note", ids, &ex);
  EXPECT_EQ(ex[0].note_type, u"remind_note");
  // ids still holds the two team entries, so an empty input has to clear the output.
  MakeUserItemIdList({}, &ids);
  EXPECT_TRUE(ids.empty());

  struct Case {
    ItemIdInfoExType item;
    const char16_t* text;
  };
  // The text ends in the remote id for team items and the local id for personal ones. A note type
  // without items gives an empty text.
  const Case cases[] = {
      {{u"remind_note", {false, u"abc", {}, {}}}, u"个人提醒事项-abc"},
      {{u"todo_note", {true, {}, u"T1", u"r"}}, u"团队待办事项-r"},
      {{u"timeline_note", {false, u"t", {}, {}}}, u"个人时间轴事项-t"},
      {{u"normal_note", {false, u"n", {}, {}}}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeItemIdForLog(c.item), c.text);
}

TEST_F(ItemTargetsTest, AnItemsNoteOrInbox) {
  StoreTodoNote(u"n");
  // An item with an empty note id belongs to the inbox, which is reported as a virtual note and
  // not as a stored one.
  Store(UserItem(u"boxed", u""));
  Store(UserItem(u"noted", u"n"));
  NoteIdInfoExType note;
  ASSERT_TRUE(GetItemNoteIdInfoEx({u"todo_note", User(u"boxed")}, &note));
  EXPECT_TRUE(note.is_virtual);
  EXPECT_EQ(note.virtual_note.virtual_key, u"todo_box");
  // note still describes the inbox from the call before, so the lookup must also clear is_virtual.
  ASSERT_TRUE(GetItemNoteIdInfoEx({u"todo_note", User(u"noted")}, &note));
  EXPECT_FALSE(note.is_virtual);
  EXPECT_EQ(note.note.local_note_id, u"n");
  EXPECT_TRUE(IsItemAvailable({u"todo_note", User(u"noted")}));

  UserRemindNoteRecord remind = UserRow(UserRemindNoteTable(), u"r");
  ASSERT_TRUE(Db().InsertUserRemindNote(remind));
  UserRemindItemRecord item;
  item.local_item_id = u"ri";
  item.local_note_id = u"r";
  ASSERT_TRUE(Db().InsertUserRemindItem(item));
  // Set by hand so that the remind lookup has to clear the flag as well.
  note.is_virtual = true;
  ASSERT_TRUE(GetItemNoteIdInfoEx({u"remind_note", User(u"ri")}, &note));
  EXPECT_FALSE(note.is_virtual);
  EXPECT_EQ(note.note.local_note_id, u"r");

  note.note.local_note_id = u"kept";
  // The item "noted" exists, but normal_note is no type that holds items, so the lookup fails and
  // note keeps its value.
  EXPECT_FALSE(GetItemNoteIdInfoEx({u"normal_note", User(u"noted")}, &note));
  EXPECT_FALSE(IsItemAvailable({u"normal_note", User(u"noted")}));
  EXPECT_EQ(note.note.local_note_id, u"kept");
}

TEST_F(ItemTargetsTest, MoveTargetsByFolder) {
  StoreTeam(u"T1");
  StoreTeam(u"T2");
  // Runs after both teams are stored, since the UPDATE reaches only existing rows.
  Exec("UPDATE teams SET my_team_role='team_member'");
  // A holds A1, which holds deep; B holds only B1; C stands alone. Notes then go to the root, A1,
  // C and deep, so A has no note of its own and B has none at any level.
  StoreUserFolder(u"A", u"", 3);
  StoreUserFolder(u"A1", u"A", 2);
  StoreUserFolder(u"B", u"", 1);
  StoreUserFolder(u"B1", u"B");
  StoreUserFolder(u"C");
  StoreUserFolder(u"deep", u"A1");
  StoreTodo(u"root", u"");
  StoreTodo(u"a1", u"A1");
  StoreTodo(u"c", u"C");
  StoreTodo(u"deep", u"deep");
  // Names a folder that was never stored, so the note has no place in the tree and is not offered.
  StoreTodo(u"gone", u"gone");
  StoreTodo(u"dead", u"C", 1);
  StoreTeamTodo(u"T1", u"t", u"");
  StoreTeamTodo(u"T1", u"tdead", u"", 1);

  MoveTargetNotesInfo targets;
  ASSERT_TRUE(GetMoveTargetNotes(u"todo_note", &targets));
  ASSERT_TRUE(targets.has_personal);
  EXPECT_TRUE(targets.personal.has_inbox);
  EXPECT_TRUE(targets.personal.inbox.is_virtual);
  // A is listed without notes because its sub-folder A1 has one, while B drops out because neither
  // it nor B1 has any.
  EXPECT_EQ(Tree(targets.personal.folders),
            (std::vector<std::string>{"我的文件夹: 便签root", "文件夹A: | 文件夹A1: 便签a1",
                                      "文件夹C: 便签c"}))
      << "no empty sub-folder, no third level, no missing or deleted folder or note";
  ASSERT_EQ(targets.teams.size(), 2u) << "every team has its inbox";
  EXPECT_EQ(Tree(targets.teams[0].folders), std::vector<std::string>{"默认T1: 便签t"})
      << "a deleted team note is not offered";
  EXPECT_TRUE(targets.teams[1].folders.empty());
  EXPECT_EQ(targets.teams[0].folders[0].notes[0].note.team_id, u"T1");

  // Remind notes: a team without notes of the kind is left out; none at all
  // offers nothing.
  targets = {};
  EXPECT_FALSE(GetMoveTargetNotes(u"remind_note", &targets));
  ASSERT_TRUE(Db().InsertTeamRemindNote(TeamRow(TeamRemindNoteTable(), u"T2", u"tr")));
  ASSERT_TRUE(GetMoveTargetNotes(u"remind_note", &targets));
  EXPECT_FALSE(targets.has_personal);
  ASSERT_EQ(targets.teams.size(), 1u);
  EXPECT_EQ(targets.teams[0].team_id, u"T2");
  EXPECT_FALSE(GetMoveTargetNotes(u"normal_note", &targets));

  // Being logged out is no failure: the call succeeds with the personal targets alone.
  SetGuest(true);
  ASSERT_TRUE(GetMoveTargetNotes(u"todo_note", &targets));
  EXPECT_TRUE(targets.teams.empty()) << "logged out";
  SetGuest(false);

  BreakTable("personal");
  EXPECT_FALSE(GetMoveTargetNotes(u"todo_note", &targets)) << "the root needs its name";
  Exec("DELETE FROM user_todo_notes WHERE local_note_id='root'");
  EXPECT_TRUE(GetMoveTargetNotes(u"todo_note", &targets)) << "not read without root notes";
}

// Stands in for the calendar download: it counts the requests and reports success without storing
// any rows. The result is posted, so the test has to call RunUi before it looks at the events.
class FakeOther : public DecisionManagerForOtherPort {
 public:
  void GetCalendar(const ResultCallbackList& callbacks) override {
    ++downloads;
    PostResultToList(callbacks, true, u"操作成功");
  }
  int downloads = 0;
};

TEST_F(ItemTargetsTest, HolidaysByDate) {
  // Month and day are not padded, as in "2021-2-3 00:00:00", so loading has to read this form as
  // well as "2021-02-11" with and without a time.
  const auto day = [](const DateIdInfo& date) {
    return nbase::Utf8ToWide(std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
                             std::to_string(date.day) + " 00:00:00");
  };
  const DateIdInfo today = GetClockDate();
  const auto store = [&](const DateIdInfo& latest) {
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    // Six rows give four days: the one without a date is dropped, and both forms of 2021-02-11 are
    // one day, of which the first row stays.
    ASSERT_TRUE(guard.db()->ReplaceHolidays({
        {u"2021-02-11", u"除夕,春节", u"", u"holiday"},
        {u"2021-02-11 00:00:00", u"重复", u"", u""},
        {u"", u"无日期", u"", u""},
        {u"2021-02-07", u"", u"", u"workday_shift"},
        {u"2021-02-03", u"", u"立春", u""},
        {day(latest), u"", u"", u""},
    }));
  };
  store(today);
  // Loaded holidays outlive a single test, so anything loaded earlier is cleared first.
  ResetLoadedHolidaysForTesting();
  LoadHolidays();
  EXPECT_EQ(GetLoadedHolidayDates().size(), 4u) << "no date and a second row of a date drop out";
  // The list is sorted by date; 2021-02-03 comes first although it was stored fifth.
  EXPECT_TRUE(IsSameDate(GetLoadedHolidayDates().front(), {2021, 2, 3}));

  struct Case {
    DateIdInfo date;
    HolidayInfo expected;
  };
  // Of "除夕,春节" only the part before the comma is shown. A solar term gives the text where no
  // festival is named, and a shifted workday has a flag but no text.
  const Case cases[] = {
      {{2021, 2, 11}, {true, u"除夕", true, false, false, true}},
      {{2021, 2, 3}, {true, u"立春", false, true, false, false}},
      {{2021, 2, 7}, {false, u"", false, false, true, false}},
  };
  for (const Case& c : cases) {
    HolidayRecord record;
    ASSERT_TRUE(FindHoliday(c.date, &record));
    HolidayInfo info;
    MakeHolidayInfo(record, &info);
    EXPECT_EQ(info.has_text, c.expected.has_text);
    EXPECT_EQ(info.text, c.expected.text);
    EXPECT_EQ(info.is_festival, c.expected.is_festival);
    EXPECT_EQ(info.is_solar_term, c.expected.is_solar_term);
    EXPECT_EQ(info.is_workday_shift, c.expected.is_workday_shift);
    EXPECT_EQ(info.is_holiday, c.expected.is_holiday);
  }

  FakeOther other;
  RegisterDecisionManagerPort(&other);
  // Holidays known only up to today trigger a download, since nothing is stored for the days
  // ahead.
  EnsureHolidays(Recorder());
  RunUi();
  EXPECT_EQ(other.downloads, 1) << "the latest stored day is today";
  EXPECT_EQ(events_, Events{"callback true 操作成功"});
  store(AddDaysToDate(today, 1));
  // Loading again without a reset has to pick up the new rows, otherwise tomorrow stays unknown
  // and a second download follows.
  LoadHolidays();
  EnsureHolidays(Recorder());
  RunUi();
  EXPECT_EQ(other.downloads, 1) << "tomorrow is known";
  // The port points to a local object, so it must be unregistered before the test returns. The
  // cast gives the null pointer the type that tells which port is meant.
  RegisterDecisionManagerPort(static_cast<DecisionManagerForOtherPort*>(nullptr));
  ResetLoadedHolidaysForTesting();
}

}  // namespace
}  // namespace zettrapad::test
