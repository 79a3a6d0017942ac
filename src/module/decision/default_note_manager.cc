/*
 * Builds the four built-in notes and decides whether a stored note still equals its template. A
 * check loads the row and any items from the database, copies them into the same struct the
 * template getter fills, and hashes a canonical JSON text of it. The digest is then looked up in a
 * set made once per kind from the template itself. Both sides pass through Fingerprint(), so
 * exactly the fields written there decide equality, and a change to their names, order or escaping
 * changes every digest.
 */
#include "src/module/decision/default_note_manager.h"

#include <algorithm>
#include <string_view>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/todo_item_data/todo_constant_notify.h"
#include "src/module/db/data_db.h"
#include "src/tool/md5_digest.h"
#include "src/utils/tutorial_notes.h"

namespace zettrapad {
namespace {

// Compact JSON as the fingerprints have always been written: only the quote,
// the backslash and the control characters are escaped, the short forms where
// there is one, else \u00XX with upper-case digits.
class FingerprintJson {
 public:
  // Separate() runs first, so a bracket opened after another value gets its comma; then first_ is
  // set again so that the first member inside gets none.
  void Begin(char16_t bracket) {
    Separate();
    text_ += bracket;
    first_ = true;
  }
  // Clears first_ even for an empty object or array, since the closed value itself now needs a
  // comma after it.
  void End(char16_t bracket) {
    text_ += bracket;
    first_ = false;
  }
  // A value of an array, already written.
  void Element(const std::u16string& json) {
    Separate();
    text_ += json;
  }
  void Field(std::u16string_view key, std::u16string_view value) {
    Key(key);
    Quote(value);
  }
  // Written without quotes, so the number 5 and the string "5" give different texts.
  void Field(std::u16string_view key, int64_t value) {
    Key(key);
    text_ += nbase::Utf8ToWide(std::to_string(value));
  }
  // A bare char16_t literal passed as the value would land here and not in the string overload,
  // because pointer to bool is a standard conversion. Pass a string or a view for text.
  void Field(std::u16string_view key, bool value) {
    Key(key);
    text_ += value ? u"true" : u"false";
  }
  // Appends the text as it stands, so it must already be complete JSON; Field() would quote and
  // escape it into a string.
  void RawField(std::u16string_view key, const std::u16string& json) {
    Key(key);
    text_ += json;
  }
  const std::u16string& text() const { return text_; }

 private:
  // Traced: Begin('{') leaves first_ true, the key "a" then gets no comma and clears it, and the
  // key "b" gets one, which gives {"a":1,"b":2}.
  void Separate() {
    if (!first_) text_ += u',';
    first_ = false;
  }
  void Key(std::u16string_view key) {
    Separate();
    Quote(key);
    text_ += u':';
  }
  // Goes by UTF-16 code units: surrogate pairs, the slash and all other characters from 0x20 up
  // pass through unescaped. Keys take the same path as values.
  void Quote(std::u16string_view value) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    text_ += u'"';
    for (char16_t c : value) {
      switch (c) {
        case u'"':
          text_ += u"\\\"";
          break;
        case u'\\':
          text_ += u"\\\\";
          break;
        case u'\b':
          text_ += u"\\b";
          break;
        case u'\t':
          text_ += u"\\t";
          break;
        case u'\n':
          text_ += u"\\n";
          break;
        case u'\f':
          text_ += u"\\f";
          break;
        case u'\r':
          text_ += u"\\r";
          break;
        default:
          if (c < 0x20) {
            text_ += u"\\u00";
            text_ += kHex[c >> 4];
            text_ += kHex[c & 0xF];
          } else {
            text_ += c;
          }
      }
    }
    text_ += u'"';
  }

  std::u16string text_;
  bool first_ = true;
};

// Shared by all four kinds and written ahead of the content or items. The order of the calls is
// part of the hashed text.
void WriteHeader(const DefaultNoteHeader& note, FingerprintJson* json) {
  json->Field(u"custom_theme", note.custom_theme);
  json->Field(u"custom_bg_color", note.custom_bg_color);
  json->Field(u"custom_style", note.custom_style);
  json->Field(u"theme", note.theme);
  json->Field(u"title", note.title);
}

// The overload is picked by the item type in Fingerprint(). Because sort and top_at are written
// too, a stored item whose position value changed no longer matches, even though Fingerprint()
// ignores the order of the vector.
void WriteItem(const DefaultTodoItem& item, FingerprintJson* json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  json->Field(u"content", item.content);
  json->Field(u"priority", item.priority);
  json->Field(u"done", item.done);
  json->Field(u"closed", item.closed);
  json->Field(u"done_at", item.done_at);
  json->Field(u"doer_id", item.doer_id);
  json->Field(u"doer_username", item.doer_username);
  json->Field(u"doer_nickname", item.doer_nickname);
  json->Field(u"creater_id", item.creater_id);
  json->Field(u"creater_username", item.creater_username);
  json->Field(u"creater_nickname", item.creater_nickname);
  json->Field(u"notify_sms", item.notify_sms);
  json->Field(u"notify_desktop_popup", item.notify_desktop_popup);
  json->Field(u"notify_mobile_popup", item.notify_mobile_popup);
  json->Field(u"notify_year", item.notify_year);
  json->Field(u"notify_month", item.notify_month);
  json->Field(u"notify_day", item.notify_day);
  json->Field(u"notify_hour", item.notify_hour);
  json->Field(u"notify_minute", item.notify_minute);
  json->Field(u"notify_predefined_aheads", item.notify_predefined_aheads);
  json->Field(u"notify_custom_aheads", item.notify_custom_aheads);
  json->Field(u"constant_pattern", item.constant_pattern);
  json->Field(u"constant_days_of_week", item.constant_days_of_week);
  json->Field(u"constant_days_of_month", item.constant_days_of_month);
  json->Field(u"constant_months_of_year", item.constant_months_of_year);
  json->Field(u"constant_days_of_year", item.constant_days_of_year);
  json->Field(u"constant_dates", item.constant_dates);
  json->Field(u"constant_year_from", item.constant_year_from);
  json->Field(u"constant_month_from", item.constant_month_from);
  json->Field(u"constant_day_from", item.constant_day_from);
  json->Field(u"constant_year_to", item.constant_year_to);
  json->Field(u"constant_month_to", item.constant_month_to);
  json->Field(u"constant_day_to", item.constant_day_to);
  json->Field(u"constant_over_pattern", item.constant_over_pattern);
  json->Field(u"constant_times", item.constant_times);
  json->Field(u"constant_at", item.constant_at);
  json->Field(u"top_at", item.top_at);
  json->Field(u"sort", item.sort);
  json->Field(u"deleted", item.deleted);
}

void WriteItem(const DefaultTimeAxisItem& item, FingerprintJson* json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  json->Field(u"content", item.content);
  json->Field(u"priority", item.priority);
  json->Field(u"remind_sms", item.remind_sms);
  json->Field(u"remind_desktop_popup", item.remind_desktop_popup);
  json->Field(u"remind_mobile_popup", item.remind_mobile_popup);
  json->Field(u"remind_year", item.remind_year);
  json->Field(u"remind_month", item.remind_month);
  json->Field(u"remind_day", item.remind_day);
  json->Field(u"remind_hour", item.remind_hour);
  json->Field(u"remind_minute", item.remind_minute);
  json->Field(u"deleted", item.deleted);
}

// For remind notes: iterating a const std::vector<bool> yields plain bool values, which select
// this overload.
void WriteItem(bool deleted, FingerprintJson* json) { json->Field(u"deleted", deleted); }

// Hashes the UTF-8 form, so the digest does not depend on the byte order of char16_t.
std::u16string Digest(const FingerprintJson& json) {
  return nbase::Utf8ToWide(Md5LowerHex(nbase::WideToUtf8(json.text())));
}

// The header, the content or the items, each item as an object, in the order
// of their JSON texts.
template <class Note>
std::u16string Fingerprint(const Note& note) {
  FingerprintJson json;
  json.Begin(u'{');
  WriteHeader(note, &json);
  // The member is tested at compile time and the branch that does not apply is discarded, so one
  // template serves notes with content and notes with items. A remind note without items still
  // ends in "items":[].
  if constexpr (requires { note.content; }) json.Field(u"content", note.content);
  if constexpr (requires { note.items; }) {
    std::vector<std::u16string> items;
    for (const auto& item : note.items) {
      // Each item needs a writer of its own: first_ tracks a single nesting level, and the
      // finished text is wanted separately as the sort key.
      FingerprintJson one;
      one.Begin(u'{');
      WriteItem(item, &one);
      one.End(u'}');
      items.push_back(one.text());
    }
    // Sorting makes the result independent of the order of the items. Duplicates stay, so two
    // equal items still differ from one.
    std::sort(items.begin(), items.end());
    FingerprintJson array;
    array.Begin(u'[');
    for (const std::u16string& item : items) array.Element(item);
    array.End(u']');
    json.RawField(u"items", array.text());
  }
  json.End(u'}');
  return Digest(json);
}

// Sets every header field, so a reused struct keeps nothing old. gAppConstants must be set up
// before this is called.
void FillHeader(const std::u16string& theme, const std::u16string& title, DefaultNoteHeader* note) {
  const AppConstants& c = *gAppConstants;
  note->custom_theme = c.default_custom_theme;
  note->custom_bg_color = c.default_custom_bk_color;
  note->custom_style = c.default_custom_style;
  note->theme = theme;
  note->title = title;
}

// The fingerprints of the built-in notes of earlier releases; there were none.
template <class Note>
std::set<std::u16string> KnownFingerprints(const Note& current) {
  // Callers test membership, so the set can hold several digests. If a template changes, notes
  // stored from its former text match only if their digest is in here as well.
  return {Fingerprint(current)};
}

// A stored item fingerprints as the built-in one whoever did or made it.
DefaultTodoItem TodoItemOfRow(const UserTodoItemRecord& row) {
  const std::u16string& guest = gAppConstants->anonymous_account_id;
  DefaultTodoItem item;
  // These copy whole base parts of the row, the real doer included, so they must come before the
  // doer fields are replaced below.
  static_cast<TodoItemDoneData&>(item) = row;
  static_cast<TodoItemNotifyData&>(item) = row;
  // Only the identity is evened out. An empty doer stays empty, so an item that has a doer still
  // differs from the template, where nobody did it.
  item.doer_id = row.doer_id.empty() ? u"" : guest;
  item.doer_username.clear();
  item.doer_nickname.clear();
  // The template names the guest account as creater, so a row made under another account would
  // otherwise never match. The creater's names are not copied and stay empty, as in the template.
  item.creater_id = guest;
  item.content = row.content;
  item.priority = row.priority;
  item.top_at = row.top_at;
  item.sort = row.sort;
  // Any nonzero delete_at counts as deleted, which the template's items never are.
  item.deleted = row.delete_at != 0;
  return item;
}

// No account ids need replacing here, since a time-axis item's fingerprint holds none.
DefaultTimeAxisItem TimeAxisItemOfRow(const UserTimeAxisItemRecord& row) {
  DefaultTimeAxisItem item;
  static_cast<TimeAxisItemRemindData&>(item) = row;
  item.content = row.content;
  item.priority = row.priority;
  item.deleted = row.delete_at != 0;
  return item;
}

}  // namespace

DecisionManagerForDefaultNote& DecisionManagerForDefaultNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForDefaultNote instance;
  return instance;
}

void DecisionManagerForDefaultNote::GetDefaultNormalNote(DefaultNormalNote* note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillHeader(u"theme2", kTutorialNormalNoteTitle, note);
  // The content is made for the font size at the time of the call, so two calls can give different
  // notes.
  note->content = MakeTutorialNormalNoteContent(GetContentFontSize());
}

void DecisionManagerForDefaultNote::GetDefaultTodoNote(DefaultTodoNote* note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillHeader(u"theme4", kTutorialTodoNoteTitle, note);
  // FillHeader() leaves the items alone; without this a reused struct would keep its old ones in
  // front.
  note->items.clear();
  int64_t sort = 0;
  for (const std::u16string& line : GetTutorialTodoNoteLines()) {
    DefaultTodoItem& item = note->items.emplace_back();
    item.content = MakeTutorialItemContent(line);
    item.priority = gAppConstants->default_item_quadrant;
    static_cast<TodoItemDoneData&>(item) = {OnOff(false), OnOff(false), 0, u"", u"", u""};
    item.creater_id = gAppConstants->anonymous_account_id;
    static_cast<TodoItemNotifyData&>(item) = DefaultTodoConstantAndNotifyInfo();
    // Incremented before use, so the items are numbered 1, 2, 3 in the order of the lines.
    item.sort = ++sort;
  }
}

void DecisionManagerForDefaultNote::GetDefaultRemindNote(DefaultRemindNote* note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillHeader(u"theme5", kTutorialRemindNoteTitle, note);
  note->items.clear();
}

void DecisionManagerForDefaultNote::GetDefaultTimeAxisNote(DefaultTimeAxisNote* note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillHeader(u"theme1", kTutorialTimeAxisNoteTitle, note);
  note->items.clear();
  for (const std::u16string& line : GetTutorialTimeAxisNoteLines()) {
    DefaultTimeAxisItem& item = note->items.emplace_back();
    item.content = MakeTutorialItemContent(line);
    item.priority = gAppConstants->default_item_quadrant;
    // All items share one moment, 2099-12-31 23:59, with the three reminders off. These fields are
    // all fingerprinted, so a stored item with another date or a reminder switched on counts as
    // changed.
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = OnOff(false);
    item.remind_year = 2099;
    item.remind_month = 12;
    item.remind_day = 31;
    item.remind_hour = 23;
    item.remind_minute = 59;
  }
}

std::u16string DecisionManagerForDefaultNote::MakeNormalNoteFingerprint(
    const DefaultNormalNote& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Fingerprint(note);
}
std::u16string DecisionManagerForDefaultNote::MakeTodoNoteFingerprint(const DefaultTodoNote& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Fingerprint(note);
}
std::u16string DecisionManagerForDefaultNote::MakeRemindNoteFingerprint(
    const DefaultRemindNote& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Fingerprint(note);
}
std::u16string DecisionManagerForDefaultNote::MakeTimeAxisNoteFingerprint(
    const DefaultTimeAxisNote& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Fingerprint(note);
}

// Made on first use (one set per kind): a later change of the font size does
// not change them.
namespace {
// The static belongs to the instantiation, so there is one set per Note type. Both arguments
// matter only on the first call for a type; two getters with the same Note type would share one
// set.
template <class Note>
const std::set<std::u16string>& FingerprintsOnce(
    DecisionManagerForDefaultNote& manager,
    void (DecisionManagerForDefaultNote::*get_default)(Note*)) {
  static const std::set<std::u16string> known = [&] {
    Note note;
    (manager.*get_default)(&note);
    return KnownFingerprints(note);
  }();
  return known;
}
}  // namespace

const std::set<std::u16string>& DecisionManagerForDefaultNote::GetNormalNoteFingerprints() {
  return FingerprintsOnce(*this, &DecisionManagerForDefaultNote::GetDefaultNormalNote);
}
const std::set<std::u16string>& DecisionManagerForDefaultNote::GetTodoNoteFingerprints() {
  return FingerprintsOnce(*this, &DecisionManagerForDefaultNote::GetDefaultTodoNote);
}
const std::set<std::u16string>& DecisionManagerForDefaultNote::GetRemindNoteFingerprints() {
  return FingerprintsOnce(*this, &DecisionManagerForDefaultNote::GetDefaultRemindNote);
}
const std::set<std::u16string>& DecisionManagerForDefaultNote::GetTimeAxisNoteFingerprints() {
  return FingerprintsOnce(*this, &DecisionManagerForDefaultNote::GetDefaultTimeAxisNote);
}

std::u16string DecisionManagerForDefaultNote::MakeCreateOperationId(
    const std::u16string& account_id, const std::u16string& note_type) {
  // The line breaks keep the parts apart: without them "ab" with "c" would hash like "a" with
  // "bc". This text must stay the same everywhere, or computers would derive different ids for one
  // account and kind.
  std::string hex =
      Md5LowerHex(nbase::WideToUtf8(u"built-in note\n" + account_id + u"\n" + note_type));
  // Also guards the inserts below, which throw when a position lies past the end of the string.
  if (hex.size() != 32) return {};
  // The positions count the hyphens already inserted, so they must run upwards:
  // 0123456789abcdef0123456789abcdef becomes 01234567-89ab-cdef-0123-456789abcdef. The digits stay
  // as MD5 gave them, with no UUID version or variant set.
  for (size_t at : {8, 13, 18, 23}) hex.insert(at, 1, '-');
  return nbase::Utf8ToWide(hex);
}

bool DecisionManagerForDefaultNote::IsDefaultNoteUnchanged(DataDB& db,
                                                           const std::u16string& note_type,
                                                           const std::u16string& local_note_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  if (note_type == c.note_type_normal) return IsDefaultNormalNoteUnchanged(db, local_note_id);
  if (note_type == c.note_type_todo) return IsDefaultTodoNoteUnchanged(db, local_note_id);
  if (note_type == c.note_type_remind) return IsDefaultRemindNoteUnchanged(db, local_note_id);
  if (note_type == c.note_type_timeaxis) return IsDefaultTimeAxisNoteUnchanged(db, local_note_id);
  return false;
}

bool DecisionManagerForDefaultNote::IsDefaultNormalNoteUnchanged(
    DataDB& db, const std::u16string& local_note_id) {
  UserNormalNoteRecord row;
  // A note that cannot be read is reported as changed, the same answer as for an edited one.
  if (!db.GetUserNormalNote(local_note_id, &row, false)) return false;
  DefaultNormalNote note;
  CopyNoteHeader(row, &note);
  note.content = row.content;
  return GetNormalNoteFingerprints().count(Fingerprint(note)) != 0;
}

bool DecisionManagerForDefaultNote::IsDefaultTodoNoteUnchanged(
    DataDB& db, const std::u16string& local_note_id) {
  UserTodoNoteRecord row;
  std::vector<UserTodoItemRecord> items;
  if (!db.GetUserTodoNote(local_note_id, &row, false) ||
      !db.GetUserTodoItemsOfNote(local_note_id, &items, true)) {
    return false;
  }
  DefaultTodoNote note;
  // The template serves first for its item count, which spares the hashing when the numbers
  // differ. The struct is then reused for the stored note: CopyNoteHeader() overwrites all five
  // header fields and the items are cleared, so nothing of the template gets into the digest.
  GetDefaultTodoNote(&note);
  if (items.size() != note.items.size()) return false;
  CopyNoteHeader(row, &note);
  note.items.clear();
  for (const UserTodoItemRecord& item : items) note.items.push_back(TodoItemOfRow(item));
  return GetTodoNoteFingerprints().count(Fingerprint(note)) != 0;
}

bool DecisionManagerForDefaultNote::IsDefaultRemindNoteUnchanged(
    DataDB& db, const std::u16string& local_note_id) {
  UserRemindNoteRecord row;
  std::vector<UserRemindItemRecord> items;
  // The template has no items, so a single row returned here already means the note was changed.
  // Past this point note.items stays empty and only the header decides.
  if (!db.GetUserRemindNote(local_note_id, &row, false) ||
      !db.GetUserRemindItemsOfNote(local_note_id, &items, true) || !items.empty()) {
    return false;
  }
  DefaultRemindNote note;
  CopyNoteHeader(row, &note);
  return GetRemindNoteFingerprints().count(Fingerprint(note)) != 0;
}

bool DecisionManagerForDefaultNote::IsDefaultTimeAxisNoteUnchanged(
    DataDB& db, const std::u16string& local_note_id) {
  UserTimeAxisNoteRecord row;
  std::vector<UserTimeAxisItemRecord> items;
  if (!db.GetUserTimeAxisNote(local_note_id, &row, false) ||
      !db.GetUserTimeAxisItemsOfNote(local_note_id, true, &items, true)) {
    return false;
  }
  DefaultTimeAxisNote note;
  GetDefaultTimeAxisNote(&note);
  // As with to-do notes, a differing count ends the check early; edits that keep the count are
  // found by the digest.
  if (items.size() != note.items.size()) return false;
  CopyNoteHeader(row, &note);
  note.items.clear();
  for (const UserTimeAxisItemRecord& item : items) note.items.push_back(TimeAxisItemOfRow(item));
  return GetTimeAxisNoteFingerprints().count(Fingerprint(note)) != 0;
}

}  // namespace zettrapad
