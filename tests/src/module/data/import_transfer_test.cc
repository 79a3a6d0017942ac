#include "src/module/data/import_data/import_transfer.h"

#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "src/tool/time/local_time.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

// The tag goes into all six texts, so Look(u"n") gives "title n", "theme n" and so on, and a
// mix-up of fields or records is visible. The values are positional and must follow the field
// order of NoteLookData.
NoteLookData Look(const std::u16string& tag) {
  return {u"title " + tag, u"theme " + tag,   u"custom " + tag, 11,
          u"style " + tag, u"display " + tag, u"visible " + tag};
}

// The numbers run from 1 to 14 without 11, which Look already uses, so no two numeric fields of
// the record agree.
UserNormalNoteRecord NormalNote() {
  UserNormalNoteRecord r;
  // Assigning through the base reference sets only the NoteLookData part and leaves the other
  // fields alone.
  static_cast<NoteLookData&>(r) = Look(u"n");
  r.local_note_id = u"l1";
  r.remote_note_id = u"r1";
  r.local_folder_id = u"f1";
  r.top_at = 1;
  r.create_at = 2;
  r.update_at = 3;
  r.fold_at = 4;
  r.pos_left = 5;
  r.pos_top = 6;
  r.pos_width = 7;
  r.pos_height = 8;
  r.edge_hide = u"on";
  r.fixed = u"off";
  r.content = u"draft";
  r.local_at = 9;
  r.original_content = u"kept";
  r.original_content_save_at = 10;
  r.privacy = u"on";
  r.delete_at = 12;
  r.single_show = u"on";
  r.local_sort = 13;
  r.vscroll_pos = 14;
  return r;
}

TEST(ImportTransferTest, NormalNoteEntryTakesTheNoteAndItsKeptVersion) {
  const UserNormalNoteRecord record = NormalNote();
  TeamNormalNoteImportEntry entry;
  // Presets that tell kept fields from written ones: the id and update_at must survive both calls,
  // while delete_at must drop from 99 to 0 even though the record holds 12.
  entry.local_note_id = u"set by the import";
  entry.update_at = 99;
  entry.delete_at = 99;
  MakeTeamNormalNoteImportInfo(record, &entry);
  FillTeamNormalNoteImportRecord(record, &entry);

  TeamNormalNoteImportEntry expected;
  static_cast<NoteLookData&>(expected) = Look(u"n");
  // Slices the record: only its NoteWindowData part is taken over, so the fields outside that base
  // have to be listed one by one below.
  static_cast<NoteWindowData&>(expected) = record;
  expected.local_note_id = u"set by the import";
  expected.top_at = 1;
  expected.create_at = 2;
  expected.update_at = 99;  // not the record's
  expected.fold_at = 4;
  expected.content = u"draft";
  expected.local_at = 9;
  expected.original_content = u"kept";
  expected.original_content_save_at = 10;
  expected.delete_at = 0;
  expected.single_show = u"on";
  expected.local_sort = 13;
  expected.vscroll_pos = 14;
  EXPECT_EQ(entry, expected);
}

TEST(ImportTransferTest, WithoutAKeptVersionTheEntryHasNone) {
  UserNormalNoteRecord record = NormalNote();
  // Only the text is cleared and the record keeps its save time of 10. The entry must still end
  // with time 0, so the text decides whether there is a kept version, and the stale "old" and 5
  // have to be overwritten rather than skipped.
  record.original_content.clear();
  TeamNormalNoteImportEntry entry;
  entry.original_content = u"old";
  entry.original_content_save_at = 5;
  FillTeamNormalNoteImportRecord(record, &entry);
  EXPECT_EQ(entry.content, u"draft");
  EXPECT_EQ(entry.original_content, u"");
  EXPECT_EQ(entry.original_content_save_at, 0);

  // A kept version without its time gets the time of the import.
  record.original_content = u"kept";
  record.original_content_save_at = 0;
  // Read before the call, so the time the call fills in cannot be smaller; it may be equal if both
  // fall in the same microsecond.
  const int64_t before = GetCurrentTimeMicros();
  FillTeamNormalNoteImportRecord(record, &entry);
  EXPECT_EQ(entry.original_content, u"kept");
  EXPECT_GE(entry.original_content_save_at, before);
}

TEST(ImportTransferTest, ListNoteEntriesCarryIdsAndLookButNoPrivacy) {
  UserRemindNoteRecord todo;
  static_cast<NoteLookData&>(todo) = Look(u"t");
  // update_at, privacy and pos_left are set here but missing from the expected entry, so carrying
  // one of them into the entry would break the comparison.
  todo.top_at = 1;
  todo.create_at = 2;
  todo.update_at = 3;
  todo.fold_at = 4;
  todo.privacy = u"on";
  todo.pos_left = 5;
  UserTimeAxisNoteRecord timeline;
  static_cast<NoteLookData&>(timeline) = Look(u"a");
  timeline.create_at = 6;
  timeline.reversed = u"on";

  TeamNoteImportEntry todo_entry, timeline_entry;
  MakeTeamNoteImportEntry(todo, u"local-t", u"folder-t", &todo_entry);
  // An empty folder id is accepted, and the same function name serves both kinds of list note.
  MakeTeamNoteImportEntry(timeline, u"local-a", u"", &timeline_entry);
  TeamNoteImportEntry expected;
  static_cast<NoteLookData&>(expected) = Look(u"t");
  expected.local_note_id = u"local-t";
  expected.remote_folder_id = u"folder-t";
  expected.top_at = 1;
  expected.create_at = 2;
  expected.fold_at = 4;
  EXPECT_EQ(todo_entry, expected);
  EXPECT_EQ(timeline_entry.title, u"title a");
  EXPECT_EQ(timeline_entry.create_at, 6);
  EXPECT_EQ(timeline_entry.local_note_id, u"local-a");
}

// The three notify channels are off although a date in 2090 and a stored next reminder of 28 are
// present. A test that wants a reminder has to switch a channel on itself.
UserTodoItemRecord TodoItem() {
  UserTodoItemRecord r;
  r.local_item_id = u"i1";
  r.local_note_id = u"n1";
  r.content = u"draft";
  r.original_content = u"kept";
  r.original_content_save_at = 21;
  r.priority = u"ui";
  r.done = u"on";
  r.closed = u"off";
  r.done_at = 22;
  r.doer_id = u"d";
  r.doer_username = u"du";
  r.doer_nickname = u"dn";
  r.creater_id = u"c";
  r.creater_username = u"cu";
  r.creater_nickname = u"cn";
  r.notify_sms = u"off";
  r.notify_desktop_popup = u"off";
  r.notify_mobile_popup = u"off";
  r.notify_year = 2090;
  r.notify_month = 5;
  r.notify_day = 1;
  r.notify_hour = 10;
  r.notify_minute = 0;
  r.notify_predefined_aheads = u"right";
  r.notify_custom_aheads = u"ca";
  r.constant_pattern = u"once";
  r.constant_days_of_week = 1;
  r.constant_days_of_month = 2;
  r.constant_months_of_year = 3;
  r.constant_days_of_year = u"dy";
  r.constant_dates = u"ds";
  r.constant_year_from = 4;
  r.constant_month_from = 5;
  r.constant_day_from = 6;
  r.constant_year_to = 7;
  r.constant_month_to = 8;
  r.constant_day_to = 9;
  r.constant_over_pattern = u"never";
  r.constant_times = 10;
  r.constant_at = u"2090-05-01 10:00:00";
  r.top_at = 23;
  r.sort = 24;
  r.create_at = 25;
  r.update_at = 26;
  r.delete_at = 27;
  r.next_remind_at = 28;
  return r;
}

TEST(ImportTransferTest, TodoItemEntryCopiesStatePeopleAndRepeat) {
  UseTestAppConstants();
  const UserTodoItemRecord record = TodoItem();
  TeamTodoItemImportEntry entry;
  entry.local_item_id = u"set by the import";
  // Must be replaced by 0; neither this 5 nor the record's 28 may remain.
  entry.next_remind_at = 5;
  CopyTodoItemToTeamImportEntry(record, &entry);
  FinishTeamTodoItemImportEntry(record, &entry);

  TeamTodoItemImportEntry expected;
  static_cast<TodoItemNotifyData&>(expected) = record;
  static_cast<TodoItemDoneData&>(expected) = record;
  static_cast<TodoItemCreaterData&>(expected) = record;
  expected.local_item_id = u"set by the import";
  expected.content = u"draft";
  expected.original_content = u"kept";
  expected.original_content_save_at = 21;
  expected.priority = u"ui";
  expected.top_at = 23;
  expected.sort = 24;
  expected.next_remind_at = 0;  // no way on
  EXPECT_EQ(entry, expected);
}

TEST(ImportTransferTest, NextReminderInSecondsOnlyWithAWayOn) {
  UseTestAppConstants();
  // Computed from local time like the expected result, so the test holds in whatever time zone it
  // runs. The value is in seconds, unlike the microseconds used for the kept version's time.
  const int64_t at = MakeSecondsFromLocalTime(2090, 5, 1, 10, 0, 0);
  const struct {
    const char* way;
    int64_t next;
  } cases[] = {{"none", 0}, {"sms", at}, {"desktop", at}, {"mobile", at}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    // A fresh record per round keeps a channel switched on in one case from leaking into the next;
    // "none" matches no branch and leaves all three off.
    UserTodoItemRecord record = TodoItem();
    if (std::string(c.way) == "sms") record.notify_sms = u"on";
    if (std::string(c.way) == "desktop") record.notify_desktop_popup = u"on";
    if (std::string(c.way) == "mobile") record.notify_mobile_popup = u"on";
    TeamTodoItemImportEntry entry;
    CopyTodoItemToTeamImportEntry(record, &entry);
    FinishTeamTodoItemImportEntry(record, &entry);
    EXPECT_EQ(entry.next_remind_at, c.next);
  }
}

TEST(ImportTransferTest, RemindAndTimeAxisItemEntries) {
  UserRemindItemRecord remind;
  remind.content = u"r";
  remind.remind_sms = u"on";
  remind.remind_pattern = u"every_day";
  remind.remind_year = 2030;
  remind.remind_interval = 15;
  remind.top_at = 1;
  remind.sort = 2;
  remind.create_at = 3;
  remind.update_at = 4;
  TeamRemindItemImportEntry remind_entry;
  // The three ids are plain strings of one type, so different values show that they land in local
  // item id, remote note id and reminded members in that order.
  MakeTeamRemindItemImportEntry(remind, u"li", u"rn", u"me", &remind_entry);
  TeamRemindItemImportEntry remind_expected;
  static_cast<RemindItemRemindData&>(remind_expected) = remind;
  remind_expected.local_item_id = u"li";
  remind_expected.remote_note_id = u"rn";
  remind_expected.remind_user_ids = u"me";
  remind_expected.content = u"r";
  remind_expected.top_at = 1;
  remind_expected.sort = 2;
  remind_expected.create_at = 3;
  EXPECT_EQ(remind_entry, remind_expected);

  UserTimeAxisItemRecord timeline;
  timeline.content = u"t";
  timeline.priority = u"nui";
  timeline.remind_mobile_popup = u"on";
  timeline.remind_hour = 8;
  timeline.create_at = 5;
  // Left out of the expected entry below, as update_at is for the remind item above.
  timeline.complete_at = 6;
  TeamTimeAxisItemImportEntry timeline_entry;
  MakeTeamTimeAxisItemImportEntry(timeline, u"lt", u"", u"", &timeline_entry);
  TeamTimeAxisItemImportEntry timeline_expected;
  static_cast<TimeAxisItemRemindData&>(timeline_expected) = timeline;
  timeline_expected.local_item_id = u"lt";
  timeline_expected.content = u"t";
  timeline_expected.priority = u"nui";
  timeline_expected.create_at = 5;
  EXPECT_EQ(timeline_entry, timeline_expected);
}

TEST(ImportTransferTest, ImportedNotesGoIntoTheChosenFolder) {
  std::vector<UserNormalNoteRecord> none;
  // An empty list must pass through without gaining a note.
  SetImportedNotesFolder(&none, u"f");
  EXPECT_TRUE(none.empty());
  std::vector<UserRemindNoteRecord> notes(2);
  // A folder the note already had is replaced, not kept.
  notes[0].local_folder_id = u"had one";
  SetImportedNotesFolder(&notes, u"f");
  EXPECT_EQ(notes[0].local_folder_id, u"f");
  EXPECT_EQ(notes[1].local_folder_id, u"f");
  std::vector<UserTimeAxisNoteRecord> timelines(1);
  SetImportedNotesFolder(&timelines, u"g");
  EXPECT_EQ(timelines[0].local_folder_id, u"g");
}

TEST(ImportTransferTest, ClosuresReportTheirOutcomeWhenRun) {
  std::vector<std::string> reports;
  const ResultCallback callback = [&](bool ok, const std::u16string& message) {
    reports.push_back((ok ? "true " : "false ") + nbase::WideToUtf8(message));
  };
  CollectionIdInfoType collection;
  MakeAllNotesCollectionId(&collection);
  // Building the closure must not report anything; the callback runs only when the closure is
  // called, which the empty check before done() pins down.
  const ImportResultClosure done(callback, true, u"ok", collection);
  EXPECT_TRUE(reports.empty());
  done();
  EXPECT_TRUE(IsSameCollectionId(done.collection(), collection));
  // Built and run in one expression; it supplies the failure flag and the message itself.
  MakeImportInternalErrorClosure(callback)();
  EXPECT_EQ(reports, (std::vector<std::string>{"true ok", "false 内部错误"}));
}

}  // namespace
}  // namespace zettrapad
