// Window state: the main window's panel, the calendar filter and the combined
// windows read and updated in place.
#include <functional>
#include <string>
#include <vector>

#include "bookkeeping_test.h"

namespace zettrapad {
namespace {

using DbWindowStateTest = BookkeepingTest;

// Builds a selection whose four tagged texts differ by tag, such as new-team and new-folder for
// "new", while the on and off switches stay the same. Values are given by position, so a field
// moved in the struct needs the same move here.
CombinedCollectionSelection Collection(const std::u16string& tag) {
  return {u"on",  tag + u"-team", u"off", u"on",           tag + u"-folder",
          u"off", u"on",          u"off", tag + u"-local", tag + u"-kind"};
}

// The same idea for the note side: five texts carry the tag, the two note types and the switches
// are fixed, and the order follows the struct's fields.
CombinedNoteSelection Note(const std::u16string& tag) {
  return {u"off", u"on",          u"todo_note",    tag + u"-list", u"off",          tag + u"-vteam",
          u"on",  u"remind_note", tag + u"-local", tag + u"-team", tag + u"-remote"};
}

TEST_F(DbWindowStateTest, MainFormFlagsOneByOne) {
  struct Case {
    const char* name;
    std::function<bool(const std::u16string&)> set;
    MainFormParamsRecord after;
  } cases[] = {
      {"collection",
       [&](auto& v) { return db.SetMainFormModuleCollectionExpand(v); },
       {1, u"on", u"on", u"off"}},
      {"function",
       [&](auto& v) { return db.SetMainFormModuleFunctionExpand(v); },
       {1, u"on", u"off", u"off"}},
      {"left modules",
       [&](auto& v) { return db.SetMainFormLeftModulesShow(v); },
       {1, u"off", u"off", u"off"}},
  };
  // The cases share one database and build on each other: every step turns one more flag off and
  // after lists all of them, so the third case expects three times off. Reordering the cases
  // breaks the expected records.
  for (const Case& c : cases) {
    EXPECT_TRUE(c.set(u"off")) << c.name;
    MainFormParamsRecord got;
    EXPECT_TRUE(db.GetMainFormParams(&got)) << c.name;
    EXPECT_EQ(got, c.after) << c.name;
  }
}

TEST_F(DbWindowStateTest, CalendarFilterAlwaysRowOne) {
  CalendarFilterRecord filter{7, u"off", u"off", u"team-9", u"week", u"on", u"off"};
  EXPECT_TRUE(db.SetCalendarFilter(filter));
  CalendarFilterRecord got;
  EXPECT_TRUE(db.GetCalendarFilter(&got));
  // The filter went in with id 7, but the stored row keeps id 1, so only the id is changed before
  // the whole record is compared.
  filter.id = 1;
  EXPECT_EQ(got, filter);
  // Id 7 did not become a second row.
  EXPECT_EQ(Count("calendar_filter"), "1");
}

TEST_F(DbWindowStateTest, SuperCombinedSettersWriteOnlyTheNewValue) {
  SuperCombinedRecord before;
  ASSERT_TRUE(db.GetSuperCombined(&before));
  const CombinedWindowRect rect{10, 20, 300, 400};
  // These changes carry an old and a new value. The old rectangle {1, 2, 3, 4} is not what the row
  // holds, yet the write succeeds, so a setter does not compare the old value with the row first.
  EXPECT_TRUE(db.SetSuperCombinedPosition({5, {1, 2, 3, 4}, rect}));
  EXPECT_TRUE(db.SetSuperCombinedEdgeHide({5, u"auto", u"never"}));
  EXPECT_TRUE(db.SetSuperCombinedFixed({5, u"off", u"on"}));
  EXPECT_TRUE(db.SetSuperCombinedSelectedCollection({5, Collection(u"old"), Collection(u"new")}));
  EXPECT_TRUE(db.SetSuperCombinedSelectedNote({5, Note(u"old"), Note(u"new")}));
  EXPECT_TRUE(db.SetSuperCombinedEnable(u"off"));

  SuperCombinedRecord got;
  EXPECT_TRUE(db.GetSuperCombined(&got));
  // Starting from the record read before the writes also checks that the fields no setter was
  // given, the id among them, stayed as they were.
  SuperCombinedRecord want = before;
  want.enable = u"off";
  want.rect = rect;
  want.edge_hide = u"never";
  want.fixed = u"on";
  want.collection = Collection(u"new");
  want.note = Note(u"new");
  EXPECT_EQ(got, want);
  // Read by plain SQL because a getter and setter that agreed on a wrong column would pass the
  // comparison above.
  EXPECT_EQ(Raw("SELECT selected_show_note_type FROM super_combined_v1")[0], "new-kind");
}

TEST_F(DbWindowStateTest, TypeCombinedSettersChangeOnlyTheirKind) {
  std::vector<TypeCombinedRecord> before(2);
  ASSERT_TRUE(db.GetTypeCombined(u"normal_note", &before[0]));
  ASSERT_TRUE(db.GetTypeCombined(u"todo_note", &before[1]));
  EXPECT_EQ(before[0].note_type, u"normal_note");

  const CombinedWindowRect rect{11, 22, 333, 444};
  EXPECT_TRUE(db.SetTypeCombinedPosition({u"todo_note", 5, {1, 2, 3, 4}, rect}));
  EXPECT_TRUE(db.SetTypeCombinedEdgeHide({u"todo_note", 5, u"auto", u"never"}));
  EXPECT_TRUE(db.SetTypeCombinedFixed({u"todo_note", 5, u"off", u"on"}));
  EXPECT_TRUE(
      db.SetTypeCombinedSelectedCollection({u"todo_note", 5, Collection(u"a"), Collection(u"b")}));
  EXPECT_TRUE(db.SetTypeCombinedSelectedNote({u"todo_note", 5, Note(u"a"), Note(u"b")}));
  EXPECT_TRUE(db.SetTypeCombinedNextThemeIdx({u"todo_note", 5, 0, 6}));

  TypeCombinedRecord got;
  EXPECT_TRUE(db.GetTypeCombined(u"normal_note", &got));
  // The whole record of the other kind is compared, so an update without its kind condition would
  // show in any field.
  EXPECT_EQ(got, before[0]);
  EXPECT_TRUE(db.GetTypeCombined(u"todo_note", &got));
  TypeCombinedRecord want = before[1];
  want.rect = rect;
  want.edge_hide = u"never";
  want.fixed = u"on";
  want.collection = Collection(u"b");
  want.collection.selected_show_note_type.clear();  // the per-kind windows have none
  want.note = Note(u"b");
  want.next_theme_idx = 6;
  EXPECT_EQ(got, want);

  TypeCombinedRecord untouched;
  untouched.note_type = u"mark";
  // A kind without a row gives false and leaves the caller's record as it was, which the mark in
  // note_type proves.
  EXPECT_FALSE(db.GetTypeCombined(u"picture_note", &untouched));
  EXPECT_EQ(untouched.note_type, u"mark");
  // The setter, unlike the getter, reports success for a missing kind: the update runs and matches
  // nothing. The count below shows that it did not add a fifth row.
  EXPECT_TRUE(db.SetTypeCombinedFixed({u"picture_note", 5, u"off", u"on"}));
  EXPECT_EQ(Count("type_combined_v1"), "4");
  // Neither the missing row nor the empty update counts as a database error, so nothing was
  // logged.
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(DbWindowStateTest, FailuresNameTheirWindow) {
  // With the database closed each call ends in code 21, SQLITE_MISUSE, so the default-constructed
  // arguments below are enough: no value reaches a table.
  CloseDb();
  ExpectFailures({
      {"main form get",
       [&] {
         MainFormParamsRecord r;
         return db.GetMainFormParams(&r);
       },
       "宽屏窗口属性：查询数据出现错误，错误码为21"},
      {"main form set", [&] { return db.SetMainFormLeftModulesShow(u"on"); },
       "宽屏窗口属性：更新数据出现错误，错误码为21"},
      {"calendar get",
       [&] {
         CalendarFilterRecord r;
         return db.GetCalendarFilter(&r);
       },
       "日历筛选条件属性：查询数据出现错误，错误码为21"},
      {"calendar set", [&] { return db.SetCalendarFilter({}); },
       "日历筛选条件属性：更新数据出现错误，错误码为21"},
      {"super get",
       [&] {
         SuperCombinedRecord r;
         return db.GetSuperCombined(&r);
       },
       "超级组合窗口属性：查询数据出现错误，错误码为21"},
      {"super set", [&] { return db.SetSuperCombinedFixed({}); },
       "超级组合窗口：更新数据出现错误，错误码为21"},
      {"type get",
       [&] {
         TypeCombinedRecord r;
         return db.GetTypeCombined(u"todo_note", &r);
       },
       "类型组合窗口属性：查询数据出现错误，错误码为21，便签类型为todo_note"},
      {"type set", [&] { return db.SetTypeCombinedNextThemeIdx({u"todo_note"}); },
       "类型组合窗口：更新数据出现错误，错误码为21"},
  });
}

}  // namespace
}  // namespace zettrapad
