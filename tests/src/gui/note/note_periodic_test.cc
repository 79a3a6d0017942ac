/*
 * Checks when saving a note window's frame writes to the database, and when a reminder or
 * time-axis item counts as past. The placement tests share one note row, inserted before each
 * test, and reach windows by key: a single note, the super combined window or a type's combined
 * window. The due test uses no fixture and passes in a fixed local time as now.
 */
#include <gtest/gtest.h>

#include "src/core/app_constants.h"
#include "src/gui/base/note_form_periodic.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

class NotePlacementTest : public TodoItemTest {
 protected:
  void SetUp() override {
    TodoItemTest::SetUp();
    // This frame differs from the one saved in the test, so the single note's first save has a
    // change to write.
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), u"n1");
    row.pos_left = 100;
    row.pos_top = 100;
    row.pos_width = 340;
    row.pos_height = 400;
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
  }
  static NoteWindowKey Single() {
    NoteWindowKey key;
    key.note = UserId(u"normal_note", u"n1");
    return key;
  }
  static NoteWindowKey Super() {
    NoteWindowKey key;
    MakeSuperCombinedWindowKey(&key);
    return key;
  }
  static NoteWindowKey Type() {
    NoteWindowKey key;
    MakeTypeCombinedWindowKey(u"todo_note", &key);
    return key;
  }
};

TEST_F(NotePlacementTest, TheFrameIsStoredAtFullScaleOnlyWhenItChanged) {
  struct Case {
    const char* name;
    NoteWindowKey key;
  };
  const Case cases[] = {{"single", Single()}, {"super", Super()}, {"type", Type()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the frame is saved, so the read below proves that saving a frame keeps both
    // settings.
    ASSERT_TRUE(SetNoteWindowEdgeHide(c.key, u"left"));
    ASSERT_TRUE(SetNoteWindowFixed(c.key, true));
    // 450 x 600 at (1200, 300) on a 150 % screen.
    const ui::UiRect frame(1200, 300, 1650, 900);
    EXPECT_EQ(SaveNoteWindowPlacement(c.key, frame, 150), PlacementSave::kWritten);
    NoteWindowPlacement stored;
    ASSERT_TRUE(GetNoteWindowPlacement(c.key, &stored));
    // The corner is stored as given, and only the size is scaled back: 450 * 100 / 150 = 300 and
    // 600 * 100 / 150 = 400.
    EXPECT_EQ(stored.position, (NotePosition{1200, 300, 300, 400}));
    EXPECT_EQ(stored.edge_hide, u"left");
    EXPECT_EQ(stored.fixed, gAppConstants->setting_on);
    // The same frame again writes nothing; a moved one writes.
    EXPECT_EQ(SaveNoteWindowPlacement(c.key, frame, 150), PlacementSave::kUnchanged);
    EXPECT_EQ(SaveNoteWindowPlacement(c.key, {1210, 300, 1660, 900}, 150), PlacementSave::kWritten);
  }
}

TEST_F(NotePlacementTest, AWindowWithoutStoredPlacementWritesNothing) {
  NoteWindowKey gone;
  gone.note = UserId(u"normal_note", u"missing");
  EXPECT_EQ(SaveNoteWindowPlacement(gone, {0, 0, 300, 300}, 100), PlacementSave::kNotRead);
}

TEST(NoteDueTest, OnlyAPassedOnceReminderOrTimeAxisItemIsDue) {
  const int64_t now = MakeSecondsFromLocalTime(2026, 5, 10, 9, 30, 0);
  struct Case {
    const char* name;
    const char16_t* pattern;
    int hour;
    int minute;
    bool remind_due;
    bool timeaxis_due;
  };
  // Now is 9:30:00, and the bound is inclusive: 9:30 is due, 9:31 is not. A repeating reminder is
  // not past even at 9:00, while hour 24 makes neither item due.
  const Case cases[] = {
      {"once, passed", u"once", 9, 29, true, true},
      {"once, exactly now", u"once", 9, 30, true, true},
      {"once, ahead", u"once", 9, 31, false, false},
      {"repeating, passed", u"day", 9, 0, false, true},
      {"no valid time", u"once", 24, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Generic because the two item types are separate structs that share these field names.
    const auto at = [&c](auto* item) {
      item->remind_year = 2026;
      item->remind_month = 5;
      item->remind_day = 10;
      item->remind_hour = c.hour;
      item->remind_minute = c.minute;
    };
    RemindItemData::ItemCommonData remind;
    remind.remind_pattern = c.pattern;
    at(&remind);
    TimeAxisItemData::ItemCommonData timeaxis;
    at(&timeaxis);
    EXPECT_EQ(IsRemindItemPast(remind, now), c.remind_due);
    EXPECT_EQ(IsTimeAxisItemPast(timeaxis, now), c.timeaxis_due);
  }
}

}  // namespace
}  // namespace zettrapad::test
