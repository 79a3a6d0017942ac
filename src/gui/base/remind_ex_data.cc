/*
 * Gathers what a reminder pop-up shows for a due item: the date line, the text and the privacy
 * state of its note. BuildRemindExFormData picks the moment to tell, reads the item by its kind,
 * then reads the note, and gives up at the first read that fails. RemindDateLine and ClockHandsAt
 * are plain arithmetic and formatting on their arguments.
 */
#include "src/gui/base/remind_ex_data.h"

#include <cstdio>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/remind/remind_manager.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {

std::u16string RemindDateLine(int64_t seconds, bool lunar) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!SplitSecondsToDateTime(seconds, &year, &month, &day, &hour, &minute, &second)) return {};
  char clock[16];
  std::snprintf(clock, sizeof(clock), "%02d:%02d", hour, minute);
  // The lunar form replaces the month and day only; the clock part is the same in both.
  if (lunar) {
    int lunar_month = 0, lunar_day = 0;
    SolarDateToLunar(year, month, day, &lunar_month, &lunar_day);
    return u"农历  " + GetLunarMonthDayText(lunar_month, lunar_day) + u"  " +
           nbase::Utf8ToWide(clock);
  }
  char date[32];
  std::snprintf(date, sizeof(date), "%02d月%02d日  ", month, day);
  return u"阳历  " + nbase::Utf8ToWide(date) + nbase::Utf8ToWide(clock);
}

// The dial has 60 pictures, so an hour is 5 steps and the hour hand moves one step every 12
// minutes. At 15:40 it is 3 * 5 + 200 / 60 = 18. The minute must be below 60 to keep the hour hand
// at 59 or less.
ClockHands ClockHandsAt(int hour, int minute, int second) {
  return {(hour % 12) * 5 + minute * 5 / 60, minute % 60, second % 60};
}

bool BuildRemindExFormData(const ItemIdInfoExType& item, RemindExFormData* out, int64_t due_at) {
  if (item.item.is_team && Runtime::GetInstance().IsGuest()) return false;
  const AppConstants& c = *gAppConstants;
  const int64_t wall = RemindWallSeconds();
  // A reminder 59 seconds late still shows the current time; from 60 seconds on it shows due_at.
  // Both values must be on the scale of RemindWallSeconds.
  const int64_t now = due_at > 0 && wall - due_at >= 60 ? due_at : wall;
  // Filled locally and moved out at the end, so a failed read leaves |out| untouched.
  RemindExFormData data;
  data.item = item;
  NoteIdInfoExType note;
  if (item.note_type == c.note_type_todo) {
    TodoItemData::ItemCommonExData todo;
    if (!GetTodoItemDataAndNote(item.item, &todo, &note)) return false;
    data.datetime_info =
        RemindDateLine(now, todo.constant_pattern == c.remind_pattern_every_lunar_year);
    data.content = todo.content;
    data.constant_at = todo.constant_at;
  } else if (item.note_type == c.note_type_remind) {
    RemindItemData::ItemCommonData remind;
    if (!GetRemindItemData(item.item, &remind, &note.note)) return false;
    data.datetime_info =
        RemindDateLine(now, remind.remind_pattern == c.remind_pattern_every_lunar_year);
    data.content = remind.body;
  } else if (item.note_type == c.note_type_timeaxis) {
    TimeAxisItemData::ItemCommonData axis;
    if (!GetTimeAxisItemData(item.item, &axis, &note.note)) return false;
    data.datetime_info = RemindDateLine(now, false);
    data.content = axis.body;
  } else {
    return false;
  }
  // A virtual note skips the view read and keeps the default privacy flags. The lock is asked
  // about only for a private note.
  if (!note.is_virtual) {
    NoteViewRecord view;
    if (!GetNoteViewData(note.note, &view)) return false;
    data.is_private = IsSettingOn(view.privacy);
    data.is_locked = data.is_private && IsNoteLocked(note.note);
  }
  *out = std::move(data);
  return true;
}

}  // namespace zettrapad
