// 5,000 personal items for the calendar and the quadrant: 2,000 daily to-do
// items, 1,500 daily remind items and 1,500 time-axis items of this month,
// in 201 notes, stored once in the benchmark account.
#pragma once

#include <string>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/string_util.h"
#include "src/module/db/table_layouts.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad::bench {

// Stores the notes first and then three runs of items, all within one write scope, and reports the
// outcome in ok. That flag ends up true only if the account opened, the inserts succeeded and the
// commit went through; the loops test it, so the first failure stops the rest. Items are dealt out
// by index: the remainder picks the note, the priority and the day, which makes the data the same
// on each run within a month.
inline constexpr int kTodoItems = 2000;
inline constexpr int kRemindItems = 1500;
inline constexpr int kTimeAxisItems = 1500;
inline constexpr int kNotesPerKind = 200 / 3 + 1;  // 67 of each kind: 201 notes
inline constexpr char16_t kContent[] =
    uR"({"version":"101","content":[{"type":0,"text":"日历里的文字 words"}]})";
inline const char16_t* const kPriorities[] = {u"ui", u"nui", u"uni", u"nuni"};

inline std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

template <class Note>
inline Note MakeNote(const std::u16string& id) {
  Note note;
  note.local_note_id = id;
  note.user_id = u"me";
  note.title = u"便签 " + id;
  note.visibility = u"on";
  note.privacy = u"off";
  note.single_show = u"off";
  note.create_at = note.update_at = note.fold_at = 1700000000000000;
  return note;
}

// Pads month and day to two digits, so 7 March 2025 becomes 2025-03-07.
inline std::u16string DateText(const DateIdInfo& d) {
  return nbase::Utf8ToWide(std::to_string(d.year) + "-" + (d.month < 10 ? "0" : "") +
                           std::to_string(d.month) + "-" + (d.day < 10 ? "0" : "") +
                           std::to_string(d.day));
}

struct FiveThousandCalendarItems {
  FiveThousandCalendarItems() {
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
    ok = account.opened;
    // The date is read once and the first of the month derived from it, so the items agree on one
    // month even if midnight passes during setup.
    const DateIdInfo today = GetTodayDate();
    const DateIdInfo first{today.year, today.month, 1};
    // One scope spans all 5,201 inserts, 201 notes and 5,000 items, so they are kept together or
    // not at all.
    DataDB::WriteScope scope(Db());
    for (int n = 0; n < kNotesPerKind && ok; ++n) {
      ok = Db().InsertUserTodoNote(MakeNote<UserTodoNoteRecord>(u"todo-" + Number(n))) &&
           Db().InsertUserRemindNote(MakeNote<UserRemindNoteRecord>(u"remind-" + Number(n))) &&
           Db().InsertUserTimeAxisNote(MakeNote<UserTimeAxisNoteRecord>(u"axis-" + Number(n)));
    }
    for (int i = 0; i < kTodoItems && ok; ++i) {
      UserTodoItemRecord item;
      item.local_item_id = u"t-" + Number(i);
      // The remainder must use kNotesPerKind, or items would name notes that the loop above did
      // not store. 2,000 items over 67 notes give notes 0 to 56 thirty items and the other ten
      // twenty-nine.
      item.local_note_id = u"todo-" + Number(i % kNotesPerKind);
      item.user_id = u"me";
      item.content = kContent;
      item.priority = kPriorities[i % 4];
      item.done = item.closed = u"off";
      item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
      item.constant_pattern = u"every_day";
      item.constant_year_from = first.year;
      item.constant_month_from = first.month;
      item.constant_day_from = 1;
      item.constant_over_pattern = u"never";
      // Offsets run from 0 to 27, so the date stays inside the month even in a 28-day February.
      // Item 30 has offset 2 and falls on the 3rd.
      item.constant_at = DateText(AddDaysToDate(first, i % 28));
      item.create_at = item.update_at = 1700000000000000 + i;
      item.sort = i;
      ok = Db().InsertUserTodoItem(item);
    }
    for (int i = 0; i < kRemindItems && ok; ++i) {
      UserRemindItemRecord item;
      item.local_item_id = u"r-" + Number(i);
      item.local_note_id = u"remind-" + Number(i % kNotesPerKind);
      item.user_id = u"me";
      item.content = kContent;
      item.remind_pattern = u"every_day";
      item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
      // Hour and minute wrap separately and stay in range: item 61 gets 13:01.
      item.remind_hour = i % 24;
      item.remind_minute = i % 60;
      item.create_at = item.update_at = 1700000000000000 + i;
      ok = Db().InsertUserRemindItem(item);
    }
    for (int i = 0; i < kTimeAxisItems && ok; ++i) {
      UserTimeAxisItemRecord item;
      item.local_item_id = u"a-" + Number(i);
      item.local_note_id = u"axis-" + Number(i % kNotesPerKind);
      item.user_id = u"me";
      item.content = kContent;
      item.priority = kPriorities[i % 4];
      // The day is stored as separate year, month and day numbers here. 1,500 items over 28 days
      // put 54 on each of the first sixteen days and 53 on the others.
      const DateIdInfo day = AddDaysToDate(first, i % 28);
      item.remind_year = day.year;
      item.remind_month = day.month;
      item.remind_day = day.day;
      item.remind_hour = i % 24;
      item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
      item.create_at = item.update_at = 1700000000000000 + i;
      ok = Db().InsertUserTimeAxisItem(item);
    }
    // The commit is tried only if nothing failed before it, and its own result becomes the final
    // ok.
    ok = ok && scope.Commit();
  }
  bench::BenchAccount account;
  bool ok = false;
};

}  // namespace zettrapad::bench
