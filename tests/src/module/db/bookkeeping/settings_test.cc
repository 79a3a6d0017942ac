// Flags, small settings, holidays, note numbers and custom colours.
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bookkeeping_test.h"

namespace zettrapad {
namespace {

using DbSettingsTest = BookkeepingTest;

// Covers the small stores of the database: the last user, flags and numbers by key, typed strings,
// note numbers, holidays, colours and tab sorts. Most tests write through the setter, read back
// through the getter or raw SQL, and then repeat the call on a missing key, a closed database or a
// table whose trigger rejects the write. What a failure leaves in the caller's variable differs
// from getter to getter, so each one is pinned here. Replacing a list is expected to be whole or
// not at all.
TEST_F(DbSettingsTest, LastLoginedUserIdKeepsOneRow) {
  std::u16string id = u"untouched";
  EXPECT_TRUE(db.GetLastLoginedUserId(&id));
  // No user stored yet is a successful read that empties the value, unlike the failed read further
  // down, which leaves it alone.
  EXPECT_EQ(id, u"");
  for (const std::u16string user : {u"u1", u"u2"}) {
    EXPECT_TRUE(db.SetLastLoginedUserId(user));
    EXPECT_TRUE(db.GetLastLoginedUserId(&id));
    EXPECT_EQ(id, user);
  }
  // Both saves went to the row with id 1; the second did not add another.
  EXPECT_EQ(Raw("SELECT * FROM misc"), std::vector<std::string>{"1|u2"});

  CloseDb();
  EXPECT_FALSE(db.GetLastLoginedUserId(&id));
  EXPECT_EQ(id, u"u2") << "a failed read leaves the value";
  EXPECT_FALSE(db.SetLastLoginedUserId(u"u3"));
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(DbSettingsTest, FlagsAndNumbersByKey) {
  // Puts the getter and setter pairs behind one shape, so the same steps run for each store.
  struct Flag {
    const char* name;
    std::function<bool(const std::u16string&, std::u16string*)> get;
    std::function<bool(const std::u16string&, const std::u16string&)> set;
    std::u16string key;  // a key of the default rows, "off" at first
  } flags[] = {
      {"reconfirm", [&](auto& t, auto* v) { return db.GetReconfirmNeverShow(t, v); },
       [&](auto& t, auto& v) { return db.SetReconfirmNeverShow(t, v); }, u"hide_note"},
      {"trigger", [&](auto& t, auto* v) { return db.GetMiscTrigger(t, v); },
       [&](auto& t, auto& v) { return db.SetMiscTrigger(t, v); }, u"do_not_merge_default_notes"},
      {"trigger, unlocked", [&](auto& t, auto* v) { return db.GetMiscTrigger(t, v); },
       [&](auto& t, auto& v) { return db.SetMiscTriggerUnlocked(t, v); },
       u"do_not_merge_default_notes"},
  };
  for (const Flag& f : flags) {
    std::u16string value;
    EXPECT_TRUE(f.get(f.key, &value)) << f.name;
    EXPECT_EQ(value, u"off") << f.name;
    EXPECT_TRUE(f.set(f.key, u"on")) << f.name;
    EXPECT_TRUE(f.get(f.key, &value)) << f.name;
    EXPECT_EQ(value, u"on") << f.name;
    // A key without a row: nothing stored, and it reads "off".
    EXPECT_TRUE(f.set(u"no such key", u"on")) << f.name;
    // Starts from "on" so that the "off" below must come from the getter itself.
    value = u"on";
    EXPECT_FALSE(f.get(u"no such key", &value)) << f.name;
    EXPECT_EQ(value, u"off") << f.name;
    // The two trigger entries share one key and expect "off" at first, so each round has to put it
    // back.
    EXPECT_TRUE(f.set(f.key, u"off")) << f.name;
  }
  int64_t number = -1;
  EXPECT_TRUE(db.GetMiscInt64(u"sort_form_width", &number));
  // 400 comes from a default row of a new database, not from this test.
  EXPECT_EQ(number, 400);
  EXPECT_TRUE(db.SetMiscInt64(u"sort_form_width", 640));
  EXPECT_TRUE(db.GetMiscInt64(u"sort_form_width", &number));
  EXPECT_EQ(number, 640);
  EXPECT_TRUE(db.SetMiscInt64(u"no such key", 5));
  EXPECT_FALSE(db.GetMiscInt64(u"no such key", &number));
  EXPECT_EQ(number, 0);
  // The count equals that of the default rows: setting an unknown key added none.
  EXPECT_EQ(Count("misc_int64"), "4");
  EXPECT_EQ(Raw("SELECT count(*) FROM reconfirm_ignore WHERE type='no such key'")[0], "0");

  CloseDb();
  std::u16string value = u"on";
  EXPECT_FALSE(db.GetReconfirmNeverShow(u"hide_note", &value));
  // Callers may use the flag without looking at the result, as it reads "off" on failure.
  EXPECT_EQ(value, u"off") << "a failed read still leaves a usable value";
  EXPECT_FALSE(db.GetMiscInt64(u"sort_form_width", &number));
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(db.SetMiscTrigger(u"hide_note", u"on"));
  EXPECT_TRUE(lines.empty()) << AllLines();
}

// Types are matched as text: "%" and "_" in a prefix are no patterns, and a
// prefix longer than a type does not match it.
TEST_F(DbSettingsTest, MiscStringTypesByPrefix) {
  for (const char16_t* type : {u"j:a", u"j:b", u"j", u"jx:c", u"k:j:d", u"j%:e"}) {
    ASSERT_TRUE(db.PutMiscString(type, u"v"));
  }
  struct Case {
    const char16_t* prefix;
    std::set<std::u16string> types;
  };
  // As a LIKE pattern "j%" would match five of the six types, and "j_" would match several; taken
  // as text they match one and none. The type "k:j:d" shows that "j:" has to stand at the start.
  const Case cases[] = {
      {u"j:", {u"j:a", u"j:b"}}, {u"j%", {u"j%:e"}}, {u"j_", {}}, {u"j:a:longer", {}}};
  for (const Case& c : cases) {
    // The leftover must be gone afterwards: this list is replaced, whereas the holiday list is
    // appended to.
    std::vector<std::u16string> types{u"left over"};
    EXPECT_TRUE(db.GetMiscStringTypes(c.prefix, &types));
    EXPECT_EQ(std::set<std::u16string>(types.begin(), types.end()), c.types)
        << nbase::WideToUtf8(c.prefix);
  }
}

TEST_F(DbSettingsTest, NoteNumbersRunFromOneAndGoOnPastNinetyNine) {
  // Columns are the stored counter, the number handed out and the counter left behind. 42 gives 42
  // and leaves 43. Zero and negative values start again at 1, and so does 2147483647, whose
  // successor would not fit in 32 bits.
  struct Case {
    int stored;
    int32_t taken;
    std::string left;
  } cases[] = {{1, 1, "2"}, {42, 42, "43"}, {99, 99, "100"},     {150, 150, "151"},
               {0, 1, "2"}, {-5, 1, "2"},   {2147483647, 1, "2"}};
  for (const Case& c : cases) {
    Exec("UPDATE container_type_misc SET next_num=" + std::to_string(c.stored) +
         " WHERE container_type='todo_note'");
    int32_t number = -1;
    EXPECT_TRUE(db.TakeNextNoteNumber(u"todo_note", &number)) << c.stored;
    EXPECT_EQ(number, c.taken);
    EXPECT_EQ(Raw("SELECT next_num FROM container_type_misc WHERE container_type='todo_note'")[0],
              c.left);
  }
  EXPECT_EQ(Raw("SELECT next_num FROM container_type_misc WHERE container_type='normal_note'")[0],
            "1")
      << "other kinds keep their number";

  // 7 is a marker: a failed take must leave the caller's number as it was.
  int32_t number = 7;
  EXPECT_FALSE(db.TakeNextNoteNumber(u"picture_note", &number));
  EXPECT_EQ(number, 7);
  // 101 is SQLITE_DONE: the query ran but found no row for this kind.
  EXPECT_TRUE(
      LoggedOnly("便签类型属性：获取下一便签编号出现错误，错误码为101，便签类型为picture_note"))
      << AllLines();

  lines.clear();
  // Reading the counter still works here and storing the next one fails. The number must not be
  // handed out then, or the next take would give it again.
  FailOn("UPDATE", "container_type_misc");
  EXPECT_FALSE(db.TakeNextNoteNumber(u"todo_note", &number));
  EXPECT_EQ(number, 7);
  EXPECT_TRUE(LoggedOnly("便签类型属性：更新下一便签编号出现错误，错误码为19，便签类型为todo_note"))
      << AllLines();
}

TEST_F(DbSettingsTest, NoteNumbersGoOnFromTheHighestTheAccountsNotesCarry) {
  // Notes another home named arrived by the sync; this home's counter is at 1.
  for (const char* title : {"命名03", "命名07", "命名1x", "命名0123456789", "计划08"}) {
    // The title doubles as the local id, which keeps the notes apart.
    UserTodoNoteRecord note;
    note.local_note_id = nbase::Utf8ToWide(title);
    note.user_id = u"me";
    note.title = nbase::Utf8ToWide(title);
    note.privacy = u"off";
    ASSERT_TRUE(db.SaveUserTodoNotesFromServer({note}, {}, {}));
  }
  UserTodoNoteRecord gone;
  gone.local_note_id = gone.title = u"命名40";
  gone.user_id = u"me";
  gone.privacy = u"off";
  // A delete time other than 0 marks the note as deleted. Were it counted, its 40 would make the
  // next number 41.
  gone.delete_at = 9;
  ASSERT_TRUE(db.SaveUserTodoNotesFromServer({gone}, {}, {}));
  int32_t number = 0;
  ASSERT_TRUE(db.TakeNextNoteNumber(u"todo_note", &number));
  // Of the titles, 03 and 07 count, so the highest is 7 and the next number 8, although the
  // counter stood at 1.
  EXPECT_EQ(number, 8) << "a deleted note, other titles and numbers of ten digits do not count";
  ASSERT_TRUE(db.TakeNextNoteNumber(u"todo_note", &number));
  EXPECT_EQ(number, 9);
  ASSERT_TRUE(db.TakeNextNoteNumber(u"normal_note", &number));
  EXPECT_EQ(number, 1) << "each kind by its own notes";

  UserTodoNoteRecord last;
  last.local_note_id = last.title = u"命名99";
  last.user_id = u"me";
  last.privacy = u"off";
  ASSERT_TRUE(db.SaveUserTodoNotesFromServer({last}, {}, {}));
  ASSERT_TRUE(db.TakeNextNoteNumber(u"todo_note", &number));
  // The counter had reached 10 after giving out 9; the new note 99 outranks it, so the result is
  // 99 + 1.
  EXPECT_EQ(number, 100) << "the hundredth note repeats no live note's name";
  ASSERT_TRUE(db.TakeNextNoteNumber(u"todo_note", &number));
  EXPECT_EQ(number, 101);
}

TEST_F(DbSettingsTest, ATeamsNotesAreNumberedFromThatTeamsNotesAlone) {
  const struct {
    const char* team;
    const char* title;
  } notes[] = {{"T1", "命名03"}, {"T1", "命名05"}, {"T2", "命名09"}};
  for (const auto& n : notes) {
    TeamTodoNoteRecord note;
    // Team and title together make the id, so notes of different teams cannot collide.
    note.remote_note_id = nbase::Utf8ToWide(std::string(n.team) + n.title);
    note.team_id = nbase::Utf8ToWide(n.team);
    note.title = nbase::Utf8ToWide(n.title);
    ASSERT_TRUE(db.InsertTeamTodoNote(note));
  }
  // Answers the highest number in use, not the next free one: 3 and 5 give 5, and a team without
  // notes gives 0.
  EXPECT_EQ(db.HighestNoteNumber(u"todo_note", u"T1"), 5);
  EXPECT_EQ(db.HighestNoteNumber(u"todo_note", u"T2"), 9);
  EXPECT_EQ(db.HighestNoteNumber(u"todo_note", u"T3"), 0);
  EXPECT_EQ(db.HighestNoteNumber(u"normal_note", u"T1"), 0) << "each kind by its own notes";
  EXPECT_EQ(db.HighestNoteNumber(u"todo_note"), 0) << "the personal notes apart";
}

TEST_F(DbSettingsTest, ConcurrentTakersNeverShareANumber) {
  constexpr int kThreads = 4;
  constexpr int kTakes = 20;  // 80 numbers fit in 1..99 without wrapping
  // One list per thread, created before the threads start, so each thread appends to its own
  // without a lock and no list moves meanwhile.
  std::vector<std::vector<int32_t>> taken(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, because the loop variable changes while earlier
    // threads are running.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kTakes; ++i) {
        int32_t number = 0;
        if (db.TakeNextNoteNumber(u"normal_note", &number)) taken[t].push_back(number);
      }
    });
  }
  // The lists may be read only after all threads have ended.
  for (std::thread& thread : threads) thread.join();
  std::set<int32_t> all;
  for (const auto& numbers : taken) all.insert(numbers.begin(), numbers.end());
  // A set drops duplicates and a failed take is not recorded, so 80 entries from 1 to 80 mean no
  // number was shared, skipped or lost.
  EXPECT_EQ(all.size(), size_t{kThreads * kTakes});
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), kThreads * kTakes);
}

TEST_F(DbSettingsTest, HolidaysAreReplacedAsAWhole) {
  const std::vector<HolidayRecord> first = {{u"2026-01-01", u"元旦", u"", u"holiday"},
                                            {u"2026-01-04", u"", u"", u"workday"}};
  EXPECT_TRUE(db.ReplaceHolidays(first));
  std::vector<HolidayRecord> got(1);
  EXPECT_TRUE(db.GetHolidays(&got));
  ASSERT_EQ(got.size(), 3u) << "the list is appended to";
  EXPECT_EQ(std::vector<HolidayRecord>(got.begin() + 1, got.end()), first);

  // The same date twice breaks the table's uniqueness at the second row, after the old rows were
  // deleted and one new row written.
  EXPECT_FALSE(
      db.ReplaceHolidays({{u"2026-02-01", u"a", u"", u"x"}, {u"2026-02-01", u"b", u"", u"x"}}));
  EXPECT_TRUE(LoggedOnly("节假日：插入数据出现错误，错误码为19，ID为2026-02-01")) << AllLines();
  got.clear();
  db.GetHolidays(&got);
  EXPECT_EQ(got, first) << "a failed replacement keeps the previous rows";

  lines.clear();
  // The trigger fires for each deleted row, so this relies on the two holidays kept by the failed
  // replacement above.
  FailOn("DELETE", "holidays");
  EXPECT_FALSE(db.ReplaceHolidays({}));
  EXPECT_TRUE(LoggedOnly("节假日：清空数据出现错误，错误码为19")) << AllLines();
  Exec("DROP TRIGGER fail_holidays_DELETE");
  // With the trigger gone, an empty list is a valid replacement and simply clears the table.
  EXPECT_TRUE(db.ReplaceHolidays({}));
  EXPECT_EQ(Count("holidays"), "0");
}

TEST_F(DbSettingsTest, CustomizedColorsAreReplacedAsAWhole) {
  EXPECT_TRUE(db.SaveCustomizedColors({0xff0000, 0x00ff00, 0xff0000}));
  // 0xff0000 is 16711680 and 0x00ff00 is 65280. The repeated colour is stored twice, and rowid
  // order is the order of the list.
  EXPECT_EQ(Raw("SELECT color FROM custom_theme_customized_colors ORDER BY rowid"),
            (std::vector<std::string>{"16711680", "65280", "16711680"}));

  // Fails on the second colour, so the old rows are already deleted and 12 already inserted when
  // the error comes.
  FailOn("INSERT", "custom_theme_customized_colors", "NEW.color=13");
  EXPECT_FALSE(db.SaveCustomizedColors({12, 13, 14}));
  EXPECT_TRUE(LoggedOnly("自定义主题订制颜色：插入数据出现错误，错误码为19")) << AllLines();
  EXPECT_EQ(Count("custom_theme_customized_colors"), "3") << "the deleted rows came back";

  lines.clear();
  FailOn("DELETE", "custom_theme_customized_colors");
  EXPECT_FALSE(db.SaveCustomizedColors({1}));
  EXPECT_TRUE(LoggedOnly("自定义主题订制颜色：删除数据出现错误，错误码为19")) << AllLines();
  EXPECT_EQ(Count("custom_theme_customized_colors"), "3");

  Exec("DROP TRIGGER fail_custom_theme_customized_colors_DELETE");
  EXPECT_TRUE(db.SaveCustomizedColors({}));
  EXPECT_EQ(Count("custom_theme_customized_colors"), "0");
}

TEST_F(DbSettingsTest, FixedColorsBySlot) {
  const CustomThemeFixedColorRecord three{3, u"on", 0x123456, u"dark"};
  const CustomThemeFixedColorRecord one{1, u"off", 7, u"light"};
  EXPECT_TRUE(db.SaveFixedColor(three));
  EXPECT_TRUE(db.SaveFixedColor(one));
  // Slot 3 again with another colour: the save overwrites the slot and does not add a second row.
  EXPECT_TRUE(db.SaveFixedColor({3, u"on", 9, u"dark"}));
  std::vector<CustomThemeFixedColorRecord> got = {three, three};
  EXPECT_TRUE(db.GetFixedColors(&got));
  EXPECT_EQ(got, (std::vector<CustomThemeFixedColorRecord>{one, {3, u"on", 9, u"dark"}}))
      << "ascending slots, replacing the caller's list";

  CloseDb();
  got = {three};
  EXPECT_FALSE(db.GetFixedColors(&got));
  // Unlike the flag getters, a failed read here leaves the caller's list untouched.
  EXPECT_EQ(got, std::vector<CustomThemeFixedColorRecord>{three});
  EXPECT_FALSE(db.SaveFixedColor(three));
  // The line names the slot and the code. It is the only one, so the failed read before it logged
  // nothing.
  EXPECT_TRUE(LoggedOnly("自定义主题固定配色：插入数据出现错误，配色idx:3，错误码为:21"))
      << AllLines();
}

TEST_F(DbSettingsTest, TabSortRowsReadByPosition) {
  Exec("REPLACE INTO tab_sorts (data_version,sort_type,sort_ids) VALUES ('101','notes','a,b')");
  ndb::SQLiteStatement statement;
  ASSERT_EQ(db.db().Query(statement, "SELECT * FROM tab_sorts"), 0);
  ASSERT_EQ(statement.NextRow(), SQLITE_ROW);
  TabSortRecord record;
  // Fields are taken by column position from SELECT *, so the table must keep the order
  // data_version, sort_type, sort_ids. Three different values reveal any swap.
  ReadTabSortRow(statement, record);
  EXPECT_EQ(record.data_version, u"101");
  EXPECT_EQ(record.sort_type, u"notes");
  EXPECT_EQ(record.sort_ids, u"a,b");
}

}  // namespace
}  // namespace zettrapad
