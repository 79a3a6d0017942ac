/*
 * Copies the members of one archive element, key by key, into one record, in either of two
 * layouts. The public readers are thin shells over shared helpers: notes go through ReadNote or
 * ReadNoteV101, while remind and time-axis items share one routine whose v101 flag picks the
 * layout. Machine-specific values sit in a nested "windows_extras" object, and when it is absent
 * defaults take their place, many of them from gAppConstants, which must be set before a reader
 * runs. No reader reports failure; odd values pass through for the caller's normalising step.
 */
#include "src/module/compatible/import/archive_readers.h"

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/module/compatible/export/archive_format.h"
#include "src/module/compatible/import/import_normalize.h"

namespace zettrapad {
namespace {

// An absent key and a stored empty string look alike to callers, so a missing switch comes out as
// "", which is not the same as off.
std::u16string Text(const JsonValue& object, std::u16string_view key) {
  return GetJsonStringOrDefault(object, key, std::u16string());
}
// A stored 0 and an absent number cannot be told apart afterwards, and no range is checked here.
int64_t Number(const JsonValue& object, std::u16string_view key) {
  return GetJsonInt64Or(object, key, 0);
}
// Null when the member is missing or is no object, so callers must test it before use. The result
// points into |element| and is good only while that document lives.
const JsonValue* Extras(const JsonValue& element) {
  const JsonValue* extras = nullptr;
  return GetJsonObject(element, u"windows_extras", &extras) ? extras : nullptr;
}

// The window of a note the archive says nothing about.
template <class Note>
void DefaultWindow(Note* note) {
  const AppConstants& c = *gAppConstants;
  note->delete_at = 0;
  note->pos_left = c.note_form_default_x;
  note->pos_top = c.note_form_default_y;
  note->pos_width = c.note_form_default_width;
  note->pos_height = c.note_form_default_height;
  note->edge_hide = c.edge_hide_auto;
  note->fixed = c.setting_on;
  note->single_show = c.setting_off;
  // Import time stands in for the stored order. Both note readers leave local_sort alone after
  // this call.
  note->local_sort = ImportNowMicros();
}

// Leaves local_sort to the caller, because the two layouts take it from different places. Extras
// that are present but lack a key give 0 or "", not the values of DefaultWindow: an empty extras
// object yields a width of 0.
template <class Note>
void ReadWindow(const JsonValue& extras, Note* note) {
  note->delete_at = Number(extras, u"delete_at");
  note->pos_left = Number(extras, u"pos_left");
  note->pos_top = Number(extras, u"pos_top");
  note->pos_width = Number(extras, u"pos_width");
  note->pos_height = Number(extras, u"pos_height");
  note->edge_hide = Text(extras, u"edge_hide");
  note->fixed = Text(extras, u"fixed");
  note->single_show = Text(extras, u"single_show");
}

// The members that both layouts keep at the top level of a note. ReadNoteV101 needs this done
// first, as it derives other fields from create_at.
template <class Note>
void ReadLook(const JsonValue& element, Note* note) {
  note->title = Text(element, u"title");
  note->theme = Text(element, u"theme");
  note->custom_theme = Text(element, u"custom_theme");
  note->custom_bg_color = Number(element, u"custom_bg_color");
  note->custom_style = Text(element, u"custom_style");
  note->top_at = Number(element, u"top_at");
  note->create_at = Number(element, u"create_at");
  note->update_at = Number(element, u"update_at");
}

template <class Note>
void ReadNote(const JsonValue& element, Note* note) {
  ReadLook(element, note);
  note->display = Text(element, u"display");
  note->visibility = Text(element, u"visibility");
  note->fold_at = Number(element, u"fold_at");
  if (const JsonValue* extras = Extras(element)) {
    ReadWindow(*extras, note);
    // Must come from the extras here, since ReadWindow does not set it.
    note->local_sort = Number(*extras, u"local_sort");
    note->privacy = Text(*extras, u"privacy");
  } else {
    DefaultWindow(note);
    note->privacy = gAppConstants->setting_off;
  }
  // These are the archive's own ids, good only for matching records within one import;
  // RenewImportIds later swaps them for fresh ones and follows the links between them.
  note->local_note_id = Text(element, u"note_id");
  note->local_folder_id = Text(element, u"folder_id");
}

// Differs from ReadNote in where things are found: display and visibility come from the extras,
// privacy from the top level, and no folder id is read, so local_folder_id keeps what the record
// was constructed with.
template <class Note>
void ReadNoteV101(const JsonValue& element, Note* note) {
  ReadLook(element, note);
  // This layout's fold_at is not read but taken from create_at, so a create_at of 5000 gives a
  // fold_at of 5000.
  note->fold_at = note->create_at;
  if (const JsonValue* extras = Extras(element)) {
    note->display = Text(*extras, u"display");
    note->visibility = Text(*extras, u"visibility");
    ReadWindow(*extras, note);
    // With extras the order follows creation time; without them DefaultWindow sets the import time
    // instead.
    note->local_sort = note->create_at;
  } else {
    note->display = gAppConstants->display_solo;
    note->visibility = gAppConstants->setting_on;
    DefaultWindow(note);
  }
  note->local_note_id = Text(element, u"note_id");
  note->privacy = Text(element, u"privacy");
}

// The content is copied as it stands, without being parsed; the limit check in the importer is
// what looks inside it.
void ReadNormalBody(const JsonValue& element, UserNormalNoteRecord* note) {
  note->content = Text(element, u"content");
  note->local_at = Number(element, u"local_at");
  note->vscroll_pos = Number(element, u"vscroll_pos");
}

// A time-axis note keeps "off" only when the archive says so.
std::u16string ReversedOf(const JsonValue& element) {
  // Extras without the key give "", which ImportRecordReader turns into on after normalising.
  const JsonValue* extras = Extras(element);
  return extras ? Text(*extras, u"reversed") : gAppConstants->setting_on;
}

// An empty note id is allowed and marks an item outside any note. Any other must match a note of
// the item's kind, or RenewImportIds refuses the whole import.
template <class Item>
void ReadItemIds(const JsonValue& element, Item* item) {
  item->local_item_id = Text(element, u"chunk_id");
  item->local_note_id = Text(element, u"note_id");
}

// Some sets of days are integers, while constant_days_of_year and constant_dates are texts.
// Reading a key with the wrong helper gives the default without any error, so keep helper and
// field type in step.
void ReadTodoRepeat(const JsonValue& element, UserTodoItemRecord* item) {
  item->notify_year = Number(element, u"notify_year");
  item->notify_month = Number(element, u"notify_month");
  item->notify_day = Number(element, u"notify_day");
  item->notify_hour = Number(element, u"notify_hour");
  item->notify_minute = Number(element, u"notify_minute");
  item->notify_predefined_aheads = Text(element, u"notify_predefined_aheads");
  item->notify_custom_aheads = Text(element, u"notify_custom_aheads");
  item->constant_pattern = Text(element, u"constant_pattern");
  item->constant_days_of_week = Number(element, u"constant_days_of_week");
  item->constant_days_of_month = Number(element, u"constant_days_of_month");
  item->constant_months_of_year = Number(element, u"constant_months_of_year");
  item->constant_days_of_year = Text(element, u"constant_days_of_year");
  item->constant_dates = Text(element, u"constant_dates");
  item->constant_year_from = Number(element, u"constant_year_from");
  item->constant_month_from = Number(element, u"constant_month_from");
  item->constant_day_from = Number(element, u"constant_day_from");
  item->constant_year_to = Number(element, u"constant_year_to");
  item->constant_month_to = Number(element, u"constant_month_to");
  item->constant_day_to = Number(element, u"constant_day_to");
  item->constant_over_pattern = Text(element, u"constant_over_pattern");
  item->constant_times = Number(element, u"constant_times");
  item->constant_at = Text(element, u"constant_at");
}

// Holds what is read alike for both layouts. Switches, repeat, priority and the extras differ
// between them and stay with the callers.
void ReadTodoRest(const JsonValue& element, UserTodoItemRecord* item) {
  item->content = Text(element, u"content");
  item->sort = Number(element, u"sort");
  item->create_at = Number(element, u"create_at");
  item->top_at = Number(element, u"top_at");
  item->creater_id = Text(element, u"creater_id");
  item->creater_nickname = Text(element, u"creater_nickname");
  item->creater_username = Text(element, u"creater_username");
  item->done = Text(element, u"done");
  item->closed = Text(element, u"closed");
  item->done_at = Number(element, u"done_at");
  item->doer_id = Text(element, u"doer_id");
  item->doer_nickname = Text(element, u"doer_nickname");
  item->doer_username = Text(element, u"doer_username");
  item->update_at = Number(element, u"update_at");
  // No key is read for these two, so an imported item starts without a saved original.
  item->original_content.clear();
  item->original_content_save_at = 0;
  ReadItemIds(element, item);
}

// The reminder moment and channels of a remind or time-axis item; |v101|
// reads one pop-up switch for both.
template <class Item>
void ReadRemindMoment(const JsonValue& element, bool v101, Item* item) {
  item->remind_sms = Text(element, u"remind_sms");
  if (v101) {
    item->remind_desktop_popup = Text(element, u"remind_popup");
    // Copies the field filled just above, so the order of these two lines matters.
    item->remind_mobile_popup = item->remind_desktop_popup;
  } else {
    item->remind_desktop_popup = Text(element, u"remind_desktop_popup");
    item->remind_mobile_popup = Text(element, u"remind_mobile_popup");
  }
  item->remind_year = Number(element, u"remind_year");
  item->remind_month = Number(element, u"remind_month");
  item->remind_day = Number(element, u"remind_day");
  item->remind_hour = Number(element, u"remind_hour");
  item->remind_minute = Number(element, u"remind_minute");
}

void ReadRemindItemCommon(const JsonValue& element, bool v101, UserRemindItemRecord* item) {
  ReadRemindMoment(element, v101, item);
  item->remind_pattern = Text(element, u"remind_pattern");
  item->remind_days_of_month = Number(element, u"remind_days_of_month");
  item->remind_days_of_week = Number(element, u"remind_days_of_week");
  item->remind_hour_from = Number(element, u"remind_hour_from");
  item->remind_hour_to = Number(element, u"remind_hour_to");
  item->remind_minute_from = Number(element, u"remind_minute_from");
  item->remind_minute_to = Number(element, u"remind_minute_to");
  item->remind_interval = Number(element, u"remind_interval");
  item->content = Text(element, u"content");
  item->top_at = Number(element, u"top_at");
  item->sort = Number(element, u"sort");
  item->create_at = Number(element, u"create_at");
  item->update_at = Number(element, u"update_at");
  const JsonValue* extras = Extras(element);
  item->delete_at = extras ? Number(*extras, u"delete_at") : 0;
  // The condition groups as (extras && !v101), so the pointer is followed only when it is set. An
  // item of the older layout gets 0 even if its extras hold a next_remind_at, though its delete_at
  // is still read.
  item->next_remind_at = extras && !v101 ? Number(*extras, u"next_remind_at") : 0;
  ReadItemIds(element, item);
}

void ReadTimeAxisItemCommon(const JsonValue& element, bool v101, UserTimeAxisItemRecord* item) {
  item->content = Text(element, u"content");
  // The older layout's priority is not looked up; each such item gets the default quadrant.
  item->priority = v101 ? gAppConstants->default_item_quadrant : Text(element, u"priority");
  ReadRemindMoment(element, v101, item);
  item->create_at = Number(element, u"create_at");
  item->update_at = Number(element, u"update_at");
  const JsonValue* extras = Extras(element);
  item->delete_at = extras ? Number(*extras, u"delete_at") : 0;
  item->next_remind_at = extras && !v101 ? Number(*extras, u"next_remind_at") : 0;
  item->complete_at = extras && !v101 ? Number(*extras, u"complete_at") : 0;
  ReadItemIds(element, item);
}

}  // namespace

void ReadArchiveFolder(const JsonValue& element, UserFolderRecord* folder) {
  folder->folder_name = Text(element, u"folder_name");
  folder->folder_icon = Text(element, u"folder_icon");
  folder->create_at = Number(element, u"create_at");
  folder->fold_at = Number(element, u"fold_at");
  const JsonValue* extras = Extras(element);
  folder->delete_at = extras ? Number(*extras, u"delete_at") : 0;
  // Unlike the other switches, a missing key inside existing extras also gives on here, not "".
  folder->expand_onoff =
      extras ? GetJsonStringOrDefault(*extras, u"expand_onoff", gAppConstants->setting_on)
             : gAppConstants->setting_on;
  // An empty parent marks a top-level folder. The importer later requires a named parent to exist
  // and to be top-level itself, so folders nest two deep at most.
  folder->parent_local_folder_id = Text(element, u"parent_folder_id");
  folder->local_folder_id = Text(element, u"folder_id");
}

void ReadArchiveNormalNote(const JsonValue& element, UserNormalNoteRecord* note) {
  ReadNote(element, note);
  ReadNormalBody(element, note);
}

// The importer also reads "remind_notes" with this function, so a change here reaches both kinds
// of note.
void ReadArchiveTodoNote(const JsonValue& element, UserTodoNoteRecord* note) {
  ReadNote(element, note);
}

void ReadArchiveTimeAxisNote(const JsonValue& element, UserTimeAxisNoteRecord* note) {
  ReadNote(element, note);
  note->reversed = ReversedOf(element);
}

// The three switches are read separately here, whereas the older layout has one pop-up key for
// desktop and mobile.
void ReadArchiveTodoItem(const JsonValue& element, UserTodoItemRecord* item) {
  item->notify_sms = Text(element, u"notify_sms");
  item->notify_desktop_popup = Text(element, u"notify_desktop_popup");
  item->notify_mobile_popup = Text(element, u"notify_mobile_popup");
  ReadTodoRepeat(element, item);
  item->priority = Text(element, u"priority");
  ReadTodoRest(element, item);
  const JsonValue* extras = Extras(element);
  item->delete_at = extras ? Number(*extras, u"delete_at") : 0;
  item->next_remind_at = extras ? Number(*extras, u"next_remind_at") : 0;
}

void ReadArchiveRemindItem(const JsonValue& element, UserRemindItemRecord* item) {
  ReadRemindItemCommon(element, false, item);
}

void ReadArchiveTimeAxisItem(const JsonValue& element, UserTimeAxisItemRecord* item) {
  ReadTimeAxisItemCommon(element, false, item);
}

void ReadArchiveNormalNoteV101(const JsonValue& element, UserNormalNoteRecord* note) {
  ReadNoteV101(element, note);
  ReadNormalBody(element, note);
}

void ReadArchiveTodoNoteV101(const JsonValue& element, UserTodoNoteRecord* note) {
  ReadNoteV101(element, note);
}

void ReadArchiveTimeAxisNoteV101(const JsonValue& element, UserTimeAxisNoteRecord* note) {
  ReadNoteV101(element, note);
  // Set without looking at the extras, even when they are present.
  note->reversed = gAppConstants->setting_on;
}

void ReadArchiveTodoItemV101(const JsonValue& element, UserTodoItemRecord* item) {
  const AppConstants& c = *gAppConstants;
  // The presence of keys decides, not their values. Only an element with remind_sms and no
  // notify_sms takes the old branch; one with both keys, or with neither, is read by the new
  // names.
  const bool new_keys =
      FindJsonMember(element, u"notify_sms") || !FindJsonMember(element, u"remind_sms");
  if (new_keys) {
    item->notify_sms = Text(element, u"notify_sms");
    item->notify_desktop_popup = Text(element, u"notify_popup");
    item->notify_mobile_popup = item->notify_desktop_popup;
    ReadTodoRepeat(element, item);
  } else {
    // One reminder moment of the oldest items: a "once" repeat at that moment.
    item->notify_sms = Text(element, u"remind_sms");
    item->notify_desktop_popup = Text(element, u"remind_popup");
    item->notify_mobile_popup = item->notify_desktop_popup;
    item->notify_year = Number(element, u"remind_year");
    item->notify_month = Number(element, u"remind_month");
    item->notify_day = Number(element, u"remind_day");
    item->notify_hour = Number(element, u"remind_hour");
    item->notify_minute = Number(element, u"remind_minute");
    static_cast<TodoItemRepeatData&>(*item) = TodoItemRepeatData();
    // With both channels off no repeat is built. The mobile switch needs no test, being a copy of
    // the desktop one.
    if (IsSettingOn(item->notify_sms) || IsSettingOn(item->notify_desktop_popup)) {
      item->notify_predefined_aheads = c.ahead_right;
      item->constant_pattern = u"once";
      // Zero-padded, with seconds fixed at 00: year 2021, month 3, day 5, hour 8, minute 30 gives
      // "2021-03-05 08:30:00". Missing parts were read as 0 and show up as zeros, for example
      // "0000-00-00".
      item->constant_at = nbase::FormatWideString(
          u"%04lld-%02lld-%02lld %02lld:%02lld:%02lld", item->notify_year, item->notify_month,
          item->notify_day, item->notify_hour, item->notify_minute, 0);
    }
  }
  item->priority = c.default_item_quadrant;
  ReadTodoRest(element, item);
  const JsonValue* extras = Extras(element);
  item->delete_at = extras ? Number(*extras, u"delete_at") : 0;
  // Stays 0 whatever the extras say, as for the other items of this layout; only delete_at is
  // taken from them.
  item->next_remind_at = 0;
}

// Passing true makes one remind_popup key fill both pop-up switches and leaves next_remind_at at
// 0.
void ReadArchiveRemindItemV101(const JsonValue& element, UserRemindItemRecord* item) {
  ReadRemindItemCommon(element, true, item);
}

// As for remind items, and it also sets the default priority and a complete_at of 0.
void ReadArchiveTimeAxisItemV101(const JsonValue& element, UserTimeAxisItemRecord* item) {
  ReadTimeAxisItemCommon(element, true, item);
}

}  // namespace zettrapad
