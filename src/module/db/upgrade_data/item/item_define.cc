/*
 * Reads the JSON payloads of the older version's offline item changes, for to-do, remind and
 * time-axis items, into plain records. A FromJson builds the defaults, parses the text once, fills
 * the plain fields from the type's own key table and, where the payload carries a reminder, reads
 * that from the same top-level object through a second table. To-do reminders come in two layouts;
 * the earlier one is rewritten into the later one while reading, so callers see a single form.
 * Defaults take their switch and pattern values from gAppConstants at call time, so it must be set
 * before such a payload is read.
 */
#include "src/module/db/upgrade_data/item/item_define.h"

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/core/validation.h"
#include "src/module/db/upgrade_data/legacy_payload.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

// The keys a copy of a reminder is read by: its form, whether it is the
// previous copy, and whether its numbers may be texts.
enum ReminderKeys {
  // The values serve only as template arguments: each one makes ReminderView a separate type with
  // a key table of its own, so one reminder struct can be read by several sets of keys.
  kNotifyStrict,
  kRemindStrict,
  kNotifyLenient,
  kRemindLenient,
  kNotifyTexts,
  kRemindTexts,
  kPreNotifyTexts,
  kPreRemindTexts,
  kPlainStrict,
  kPlainLenient,
  kPreLenient,
};

// A reminder read from the payload's top level by the keys K.
template <class B, int K>
struct ReminderView : B {
  ZP_JSON_SHAPE(ReminderView);
};

// The defaults go in before the fields are read, so a key missing from the payload keeps its
// default. The view adds no data to B, and returning it as B drops just the wrapper type.
template <class B, int K>
B ReadReminder(const JsonValue& root, const B& defaults) {
  ReminderView<B, K> view;
  static_cast<B&>(view) = defaults;
  return ReadLegacyFields(root, std::move(view));
}

// B is not a parameter of these three macros; it is the alias that ZP_REMINDER_VIEW declares
// around their expansion. One of them is handed on as NUM and so decides how the number fields of
// a view are read: as text, by the plain integer reader or by LenientInt64Codec.
#define ZP_TEXT(field, key) jf::Text<&B::field>(key)
#define ZP_STRICT(field, key) jf::Int<&B::field>(key)
#define ZP_LENIENT(field, key) jf::Scalar<&B::field, LenientInt64Codec>(key)

// The 25 fields of a to-do reminder; P is "" or "pre_", F the form's
// beginning of the switch, date, time and user keys.
#define ZP_TODO_REMINDER_KEYS(NUM, P, F)                                                           \
  ZP_TEXT(notify_sms, P F u"sms"), ZP_TEXT(notify_popup, P F u"popup"),                            \
      NUM(notify_year, P F u"year"), NUM(notify_month, P F u"month"), NUM(notify_day, P F u"day"), \
      NUM(notify_hour, P F u"hour"), NUM(notify_minute, P F u"minute"),                            \
      ZP_TEXT(notify_user_ids, P F u"user_ids"),                                                   \
      ZP_TEXT(notify_predefined_aheads, P u"notify_predefined_aheads"),                            \
      ZP_TEXT(notify_custom_aheads, P u"notify_custom_aheads"),                                    \
      ZP_TEXT(constant_pattern, P u"constant_pattern"),                                            \
      NUM(constant_days_of_week, P u"constant_days_of_week"),                                      \
      NUM(constant_days_of_month, P u"constant_days_of_month"),                                    \
      NUM(constant_months_of_year, P u"constant_months_of_year"),                                  \
      ZP_TEXT(constant_days_of_year, P u"constant_days_of_year"),                                  \
      ZP_TEXT(constant_dates, P u"constant_dates"),                                                \
      NUM(constant_year_from, P u"constant_year_from"),                                            \
      NUM(constant_month_from, P u"constant_month_from"),                                          \
      NUM(constant_day_from, P u"constant_day_from"),                                              \
      NUM(constant_year_to, P u"constant_year_to"),                                                \
      NUM(constant_month_to, P u"constant_month_to"), NUM(constant_day_to, P u"constant_day_to"),  \
      ZP_TEXT(constant_over_pattern, P u"constant_over_pattern"),                                  \
      NUM(constant_times, P u"constant_times"), ZP_TEXT(constant_at, P u"constant_at")

// Remind items have one layout, so P alone varies the keys. With P as "pre_" the member
// remind_hour_from is read from "pre_remind_hour_from", while the member filled stays the same.
#define ZP_REMIND_REMINDER_KEYS(NUM, P)                                                         \
  ZP_TEXT(remind_sms, P u"remind_sms"), ZP_TEXT(remind_popup, P u"remind_popup"),               \
      ZP_TEXT(remind_pattern, P u"remind_pattern"), NUM(remind_year, P u"remind_year"),         \
      NUM(remind_month, P u"remind_month"), NUM(remind_day, P u"remind_day"),                   \
      NUM(remind_hour, P u"remind_hour"), NUM(remind_minute, P u"remind_minute"),               \
      NUM(remind_days_of_month, P u"remind_days_of_month"),                                     \
      NUM(remind_days_of_week, P u"remind_days_of_week"),                                       \
      NUM(remind_hour_from, P u"remind_hour_from"), NUM(remind_hour_to, P u"remind_hour_to"),   \
      NUM(remind_minute_from, P u"remind_minute_from"),                                         \
      NUM(remind_minute_to, P u"remind_minute_to"), NUM(remind_interval, P u"remind_interval"), \
      ZP_TEXT(remind_user_ids, P u"remind_user_ids")

// A time-axis reminder is a single date and time with its switches and users; it has no pattern,
// day sets, hour range or interval.
#define ZP_TIMEAXIS_REMINDER_KEYS(NUM, P)                                         \
  ZP_TEXT(remind_sms, P u"remind_sms"), ZP_TEXT(remind_popup, P u"remind_popup"), \
      NUM(remind_year, P u"remind_year"), NUM(remind_month, P u"remind_month"),   \
      NUM(remind_day, P u"remind_day"), NUM(remind_hour, P u"remind_hour"),       \
      NUM(remind_minute, P u"remind_minute"), ZP_TEXT(remind_user_ids, P u"remind_user_ids")

// Defines the key table of one view. The fields are written against the base struct B and then
// lifted to the view V by BaseFields, which lets one key list serve several views. As explicit
// specializations they have to stand before the code that first uses them, so the readers follow
// below.
#define ZP_REMINDER_VIEW(BASE, KEYS, ...)                                             \
  template <>                                                                         \
  const JsonTable<ReminderView<BASE, KEYS>>& ReminderView<BASE, KEYS>::JsonFields() { \
    using V = ReminderView<BASE, KEYS>;                                               \
    using B = BASE;                                                                   \
    static const JsonTable<V> table =                                                 \
        JsonTable<V>::Lenient({jf::BaseFields<V, B>(jf::Splice<B>({__VA_ARGS__}))});  \
    return table;                                                                     \
  }

// In the to-do views the literals join into the full key: u"pre_", u"notify_" and u"sms" give
// "pre_notify_sms". The form's beginning touches only the switch, date, time and user keys; the
// ahead and constant keys are spelled alike in both layouts. A new pairing of struct and key set
// needs a line of its own here, since a view has no key table otherwise.
ZP_REMINDER_VIEW(LegacyTodoReminder, kNotifyStrict,
                 ZP_TODO_REMINDER_KEYS(ZP_STRICT, u"", u"notify_"))
ZP_REMINDER_VIEW(LegacyTodoReminder, kRemindStrict,
                 ZP_TODO_REMINDER_KEYS(ZP_STRICT, u"", u"remind_"))
ZP_REMINDER_VIEW(LegacyTodoReminder, kNotifyLenient,
                 ZP_TODO_REMINDER_KEYS(ZP_LENIENT, u"", u"notify_"))
ZP_REMINDER_VIEW(LegacyTodoReminder, kRemindLenient,
                 ZP_TODO_REMINDER_KEYS(ZP_LENIENT, u"", u"remind_"))
ZP_REMINDER_VIEW(LegacyTodoReminderTexts, kNotifyTexts,
                 ZP_TODO_REMINDER_KEYS(ZP_TEXT, u"", u"notify_"))
ZP_REMINDER_VIEW(LegacyTodoReminderTexts, kRemindTexts,
                 ZP_TODO_REMINDER_KEYS(ZP_TEXT, u"", u"remind_"))
ZP_REMINDER_VIEW(LegacyTodoReminderTexts, kPreNotifyTexts,
                 ZP_TODO_REMINDER_KEYS(ZP_TEXT, u"pre_", u"notify_"))
ZP_REMINDER_VIEW(LegacyTodoReminderTexts, kPreRemindTexts,
                 ZP_TODO_REMINDER_KEYS(ZP_TEXT, u"pre_", u"remind_"))
ZP_REMINDER_VIEW(LegacyRemindReminder, kPlainStrict, ZP_REMIND_REMINDER_KEYS(ZP_STRICT, u""))
ZP_REMINDER_VIEW(LegacyRemindReminder, kPlainLenient, ZP_REMIND_REMINDER_KEYS(ZP_LENIENT, u""))
ZP_REMINDER_VIEW(LegacyRemindReminder, kPreLenient, ZP_REMIND_REMINDER_KEYS(ZP_LENIENT, u"pre_"))
ZP_REMINDER_VIEW(LegacyTimeAxisReminder, kPlainLenient, ZP_TIMEAXIS_REMINDER_KEYS(ZP_LENIENT, u""))
ZP_REMINDER_VIEW(LegacyTimeAxisReminder, kPreLenient,
                 ZP_TIMEAXIS_REMINDER_KEYS(ZP_LENIENT, u"pre_"))

#undef ZP_REMINDER_VIEW
#undef ZP_TIMEAXIS_REMINDER_KEYS
#undef ZP_REMIND_REMINDER_KEYS
#undef ZP_TODO_REMINDER_KEYS
#undef ZP_LENIENT
#undef ZP_STRICT
#undef ZP_TEXT

int32_t DatePart(int64_t value) { return static_cast<int32_t>(value); }
// Overloaded with the integer version above so that ConvertRemindForm can format a date whether
// the reminder holds numbers or texts.
int32_t DatePart(const std::u16string& text) { return ParseInt(text); }

// Defaults for both number types of the to-do reminder: midnight on 2000-01-01 with both switches
// off. Fields not named here keep the defaults of the struct itself.
template <class N>
LegacyTodoReminderOf<N> TodoReminderDefaults() {
  // Gives the default in the type of the field: 2000 stays a number for int64_t and becomes the
  // text "2000" otherwise.
  auto number = [](int64_t value) {
    if constexpr (std::is_same_v<N, int64_t>) {
      return value;
    } else {
      return nbase::Utf8ToWide(std::to_string(value));
    }
  };
  LegacyTodoReminderOf<N> r;
  r.notify_sms = r.notify_popup = gAppConstants->setting_off;
  r.notify_year = number(2000);
  r.notify_month = r.notify_day = number(1);
  r.notify_hour = r.notify_minute = number(0);
  // Matters for the text variant, where an untouched field would be an empty string and not "0". A
  // number field added to the reminder has to join this list to get the same default.
  for (N LegacyTodoReminderOf<N>::*field :
       {&LegacyTodoReminderOf<N>::constant_days_of_week,
        &LegacyTodoReminderOf<N>::constant_days_of_month,
        &LegacyTodoReminderOf<N>::constant_months_of_year,
        &LegacyTodoReminderOf<N>::constant_year_from, &LegacyTodoReminderOf<N>::constant_month_from,
        &LegacyTodoReminderOf<N>::constant_day_from, &LegacyTodoReminderOf<N>::constant_year_to,
        &LegacyTodoReminderOf<N>::constant_month_to, &LegacyTodoReminderOf<N>::constant_day_to,
        &LegacyTodoReminderOf<N>::constant_times}) {
    r.*field = number(0);
  }
  return r;
}

// The earlier layout meant a one-time reminder at its date and time.
template <class N>
void ConvertRemindForm(LegacyTodoReminderOf<N>& r) {
  // Replaces whatever constant_at the payload gave. The date is set even with both switches off:
  // year 2021, month 3, day 5 give "2021-03-05".
  r.constant_at = nbase::FormatWideString(u"%04d-%02d-%02d", DatePart(r.notify_year),
                                          DatePart(r.notify_month), DatePart(r.notify_day));
  // Without a switch there is nothing to notify of, so the item keeps a bare date, and its pattern
  // and aheads stay as they were read.
  if (!IsSettingOn(r.notify_sms) && !IsSettingOn(r.notify_popup)) return;
  r.constant_pattern = gAppConstants->constant_pattern_once;
  r.notify_predefined_aheads = gAppConstants->ahead_right;
  // Appends the time to the date made above; hour 9 and minute 5 give "2021-03-05 09:05:00". The
  // earlier layout has no seconds, hence the fixed 0.
  r.constant_at += nbase::FormatWideString(u" %02d:%02d:%02d", DatePart(r.notify_hour),
                                           DatePart(r.notify_minute), 0);
}

// One copy, in the form the member |marker| tells.
template <class N, int NotifyKeys, int RemindKeys>
LegacyTodoReminderOf<N> ReadTodoReminder(const JsonValue& root, std::u16string_view marker) {
  using B = LegacyTodoReminderOf<N>;
  // The presence of the key decides, not its value: a notify_sms that is switched off still marks
  // the later layout, which is returned as read.
  if (FindJsonMember(root, marker) != nullptr) {
    return ReadReminder<B, NotifyKeys>(root, TodoReminderDefaults<N>());
  }
  // A payload with neither layout's keys also comes this way; it leaves with the switches off and,
  // from the default date, a constant_at of "2000-01-01".
  B r = ReadReminder<B, RemindKeys>(root, TodoReminderDefaults<N>());
  ConvertRemindForm(r);
  return r;
}

// A one-time reminder on 2000-01-01, switched off, whose range ends at 23:59. The start of the
// range and the time of day are not set here and keep the struct's own defaults. Built anew on
// each call, so callers may change their copy.
LegacyRemindReminder RemindDefaults() {
  const AppConstants& c = *gAppConstants;
  LegacyRemindReminder r;
  r.remind_sms = r.remind_popup = c.setting_off;
  r.remind_pattern = c.remind_pattern_once;
  r.remind_year = 2000;
  r.remind_month = r.remind_day = 1;
  r.remind_hour_to = 23;
  r.remind_minute_to = 59;
  r.remind_interval = 30;
  return r;
}

// The same default date and switches as for remind items, without a pattern or a range.
LegacyTimeAxisReminder TimeAxisDefaults() {
  LegacyTimeAxisReminder r;
  r.remind_sms = r.remind_popup = gAppConstants->setting_off;
  r.remind_year = 2000;
  r.remind_month = r.remind_day = 1;
  return r;
}

// Parses |text| and fills |record| from |defaults|; |more| reads the copies
// of a reminder from the top level.
template <class T, class More>
void ReadPayload(const std::u16string& text, T defaults, T& record, More more) {
  // The document lives until the end of this function, so |more| can read the reminder from it
  // without a second parse.
  JsonDocument document;
  ParseLegacyPayload(text, document);
  T read = ReadLegacyFields(document, std::move(defaults));
  // Runs after the plain fields are filled, because a callback may derive one field from another,
  // as the done payload does with pre_done_at.
  more(document, read);
  // |record| is assigned once, as a whole, so nothing it held before mixes with the new values.
  record = std::move(read);
}

// For payloads without a reminder or derived fields: the same path with a callback that does
// nothing.
template <class T>
void ReadPayload(const std::u16string& text, T defaults, T& record) {
  ReadPayload(text, std::move(defaults), record, [](const JsonValue&, T&) {});
}

// Both copies of a reminder, each in the form its own keys tell.
template <class D>
void ReadTodoTextCopies(const JsonValue& root, D& read) {
  // The previous copy is tested by its own marker, so a payload may hold the earlier layout in one
  // copy and the later one in the other. Numbers stay texts in both copies.
  read.pre_reminder =
      ReadTodoReminder<std::u16string, kPreNotifyTexts, kPreRemindTexts>(root, u"pre_notify_sms");
  read.reminder = ReadTodoReminder<std::u16string, kNotifyTexts, kRemindTexts>(root, u"notify_sms");
}

// Each copy starts from new defaults, so a key missing from the previous copy is not filled from
// the current one, nor the other way round.
template <class D>
void ReadTimeAxisCopies(const JsonValue& root, D& read) {
  read.pre_reminder = ReadReminder<LegacyTimeAxisReminder, kPreLenient>(root, TimeAxisDefaults());
  read.reminder = ReadReminder<LegacyTimeAxisReminder, kPlainLenient>(root, TimeAxisDefaults());
}

// Makes a record whose listed switches are off, for payloads in which a missing switch has to read
// as off and not as the struct's own default. The other fields are left as T initializes them.
template <class T>
T Switched(std::initializer_list<std::u16string T::*> fields) {
  T record;
  for (std::u16string T::*field : fields) record.*field = gAppConstants->setting_off;
  return record;
}

}  // namespace

// ---- To-do ----

const JsonTable<LegacyTodoItemNewDetails>& LegacyTodoItemNewDetails::JsonFields() {
  using D = LegacyTodoItemNewDetails;
  // The reminder's keys lie beside these in the payload but are absent from this table; FromJson
  // reads them separately, since their names depend on the layout.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::owner_id>(u"owner_id"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::Text<&D::done>(u"done"),
      jf::Int<&D::done_at>(u"done_at"),
      jf::Int<&D::sort>(u"sort"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Text<&D::doer_id>(u"doer_id"),
      jf::Text<&D::doer_username>(u"doer_username"),
      jf::Text<&D::doer_nickname>(u"doer_nickname"),
      jf::Text<&D::closed>(u"closed"),
      jf::Text<&D::creater_id>(u"creater_id"),
      jf::Text<&D::creater_username>(u"creater_username"),
      jf::Text<&D::creater_nickname>(u"creater_nickname"),
  });
  return table;
}
void LegacyTodoItemNewDetails::FromJson(const std::u16string& text) {
  LegacyTodoItemNewDetails defaults;
  // An item without times counts as created and updated now. One clock reading fills both, so the
  // two are equal when both keys are missing; a time present in the payload replaces its default.
  defaults.create_at = defaults.update_at = GetCurrentTimeMicros();
  ReadPayload(text, std::move(defaults), *this, [](const JsonValue& root, auto& read) {
    read.reminder = ReadTodoReminder<int64_t, kNotifyLenient, kRemindLenient>(root, u"notify_sms");
  });
}

const JsonTable<LegacyTodoItemModifyAllDetails>& LegacyTodoItemModifyAllDetails::JsonFields() {
  using D = LegacyTodoItemModifyAllDetails;
  // Unlike the payload of a new item, this one has no owner and no creation or update time, so the
  // record cannot tell a caller those.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::sort>(u"sort"),
      jf::Text<&D::top>(u"top"),
      jf::Text<&D::done>(u"done"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::Int<&D::done_at>(u"done_at"),
      jf::Text<&D::doer_id>(u"doer_id"),
      jf::Text<&D::doer_username>(u"doer_username"),
      jf::Text<&D::doer_nickname>(u"doer_nickname"),
      jf::Text<&D::closed>(u"closed"),
      jf::Text<&D::creater_id>(u"creater_id"),
      jf::Text<&D::creater_username>(u"creater_username"),
      jf::Text<&D::creater_nickname>(u"creater_nickname"),
  });
  return table;
}
void LegacyTodoItemModifyAllDetails::FromJson(const std::u16string& text) {
  using D = LegacyTodoItemModifyAllDetails;
  // A payload without top, done or closed reads as not on top, not done and not closed.
  ReadPayload(text, Switched<D>({&D::top, &D::done, &D::closed}), *this,
              [](const JsonValue& root, D& read) {
                // Uses the plain integer reader for the reminder's numbers, where the payload of a
                // new item uses the lenient one.
                read.reminder =
                    ReadTodoReminder<int64_t, kNotifyStrict, kRemindStrict>(root, u"notify_sms");
              });
}

const JsonTable<LegacyTodoItemModifyContentAndConstantAndNotifyDetails>&
LegacyTodoItemModifyContentAndConstantAndNotifyDetails::JsonFields() {
  using D = LegacyTodoItemModifyContentAndConstantAndNotifyDetails;
  // Only the content has its previous value listed here; the previous and current reminders come
  // from ReadTodoTextCopies.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::pre_content>(u"pre_content"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
  });
  return table;
}
void LegacyTodoItemModifyContentAndConstantAndNotifyDetails::FromJson(const std::u16string& text) {
  // The reminders of this payload are LegacyTodoReminderTexts, so their dates and counts reach the
  // caller as texts and have to be parsed there before any arithmetic.
  ReadPayload(text, LegacyTodoItemModifyContentAndConstantAndNotifyDetails{}, *this,
              ReadTodoTextCopies<LegacyTodoItemModifyContentAndConstantAndNotifyDetails>);
}

const JsonTable<LegacyTodoItemModifyConstantAndNotifyDetails>&
LegacyTodoItemModifyConstantAndNotifyDetails::JsonFields() {
  using D = LegacyTodoItemModifyConstantAndNotifyDetails;
  // The item's identity is all the table holds; the change itself is in the two reminder copies
  // that FromJson adds.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
  });
  return table;
}
void LegacyTodoItemModifyConstantAndNotifyDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyTodoItemModifyConstantAndNotifyDetails{}, *this,
              ReadTodoTextCopies<LegacyTodoItemModifyConstantAndNotifyDetails>);
}

const JsonTable<LegacyTodoItemModifyContentOnlyDetails>&
LegacyTodoItemModifyContentOnlyDetails::JsonFields() {
  using D = LegacyTodoItemModifyContentOnlyDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::pre_content>(u"pre_content"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
  });
  return table;
}
void LegacyTodoItemModifyContentOnlyDetails::FromJson(const std::u16string& text) {
  // No reminder is read, so a record of this type says nothing about one, whatever other keys the
  // text has.
  ReadPayload(text, LegacyTodoItemModifyContentOnlyDetails{}, *this);
}

const JsonTable<LegacyTodoItemModifyConstantAtDetails>&
LegacyTodoItemModifyConstantAtDetails::JsonFields() {
  using D = LegacyTodoItemModifyConstantAtDetails;
  // constant_at is a plain field here, read as it stands; the conversion from the earlier layout
  // does not run for this payload.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::pre_constant_at>(u"pre_constant_at"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::constant_at>(u"constant_at"),
  });
  return table;
}
void LegacyTodoItemModifyConstantAtDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyTodoItemModifyConstantAtDetails{}, *this);
}

// One element of the item_sorts array below. It has no FromJson here, because the array field
// reads it through this table.
const JsonTable<LegacyItemSortEntry>& LegacyItemSortEntry::JsonFields() {
  using D = LegacyItemSortEntry;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Int<&D::pre_sort>(u"pre_sort"),
      jf::Int<&D::sort>(u"sort"),
  });
  return table;
}

const JsonTable<LegacyItemModifySortsDetails>& LegacyItemModifySortsDetails::JsonFields() {
  using D = LegacyItemModifySortsDetails;
  // The container is named once for the whole list, so the entries carry item ids only.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::item_sorts>(u"item_sorts", JsonElements::kKeepObjects),
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
  });
  return table;
}
void LegacyItemModifySortsDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyItemModifySortsDetails{}, *this);
}

const JsonTable<LegacyTodoItemTsortEntry>& LegacyTodoItemTsortEntry::JsonFields() {
  using D = LegacyTodoItemTsortEntry;
  // Extends the plain sort entry by the top switch and its time, so one payload can move items and
  // pin them. Only the sort has a previous value.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Int<&D::pre_sort>(u"pre_sort"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::Int<&D::sort>(u"sort"),
  });
  return table;
}

const JsonTable<LegacyTodoItemModifyTsortsDetails>&
LegacyTodoItemModifyTsortsDetails::JsonFields() {
  using D = LegacyTodoItemModifyTsortsDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::item_tsorts>(u"item_tsorts", JsonElements::kKeepObjects),
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
  });
  return table;
}
void LegacyTodoItemModifyTsortsDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyTodoItemModifyTsortsDetails{}, *this);
}

const JsonTable<LegacyItemModifyTopDetails>& LegacyItemModifyTopDetails::JsonFields() {
  using D = LegacyItemModifyTopDetails;
  // Both sides of the change are kept, each switch with its time. The defaults are the struct's
  // own, as FromJson does not go through Switched.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::pre_top>(u"pre_top"),
      jf::Int<&D::pre_top_at>(u"pre_top_at"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
  });
  return table;
}
void LegacyItemModifyTopDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyItemModifyTopDetails{}, *this);
}

const JsonTable<LegacyTodoItemModifyDoneDetails>& LegacyTodoItemModifyDoneDetails::JsonFields() {
  using D = LegacyTodoItemModifyDoneDetails;
  // There is no key for pre_done_at, though the record has that member; FromJson derives it from
  // pre_done.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::pre_done>(u"pre_done"),
      jf::Int<&D::pre_create_at>(u"pre_create_at"),
      jf::Text<&D::pre_doer_id>(u"pre_doer_id"),
      jf::Text<&D::pre_doer_username>(u"pre_doer_username"),
      jf::Text<&D::pre_doer_nickname>(u"pre_doer_nickname"),
      jf::Text<&D::pre_closed>(u"pre_closed"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::done>(u"done"),
      jf::Int<&D::done_at>(u"done_at"),
      jf::Text<&D::has_create_at>(u"has_create_at"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Text<&D::doer_id>(u"doer_id"),
      jf::Text<&D::doer_username>(u"doer_username"),
      jf::Text<&D::doer_nickname>(u"doer_nickname"),
      jf::Text<&D::closed>(u"closed"),
  });
  return table;
}
void LegacyTodoItemModifyDoneDetails::FromJson(const std::u16string& text) {
  using D = LegacyTodoItemModifyDoneDetails;
  // Read once and used twice, so that a missing pre_create_at and a derived pre_done_at hold the
  // same moment.
  const int64_t now = GetCurrentTimeMicros();
  // has_create_at is among the switches set off, so a payload without that key reads as one that
  // brings no creation time.
  D defaults = Switched<D>({&D::pre_done, &D::pre_closed, &D::done, &D::has_create_at, &D::closed});
  defaults.pre_create_at = now;
  ReadPayload(text, std::move(defaults), *this, [now](const JsonValue&, D& read) {
    // An item that was already done gets the time of reading as its previous done time; one that
    // was not gets 0. This has to wait until pre_done is read, which is why it sits in the
    // callback and not in the defaults.
    read.pre_done_at = IsSettingOn(read.pre_done) ? now : 0;
  });
}

const JsonTable<LegacyTodoItemModifyUndoneDetails>&
LegacyTodoItemModifyUndoneDetails::JsonFields() {
  using D = LegacyTodoItemModifyUndoneDetails;
  // Here pre_done_at does come from the payload, and the sort before and after is listed as well;
  // the payload of a done item has neither.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::pre_done>(u"pre_done"),
      jf::Int<&D::pre_done_at>(u"pre_done_at"),
      jf::Int<&D::pre_sort>(u"pre_sort"),
      jf::Text<&D::pre_doer_id>(u"pre_doer_id"),
      jf::Text<&D::pre_doer_username>(u"pre_doer_username"),
      jf::Text<&D::pre_doer_nickname>(u"pre_doer_nickname"),
      jf::Text<&D::pre_closed>(u"pre_closed"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::done>(u"done"),
      jf::Int<&D::done_at>(u"done_at"),
      jf::Int<&D::sort>(u"sort"),
      jf::Text<&D::doer_id>(u"doer_id"),
      jf::Text<&D::doer_username>(u"doer_username"),
      jf::Text<&D::doer_nickname>(u"doer_nickname"),
      jf::Text<&D::closed>(u"closed"),
  });
  return table;
}
void LegacyTodoItemModifyUndoneDetails::FromJson(const std::u16string& text) {
  using D = LegacyTodoItemModifyUndoneDetails;
  // The switches default to off on both sides, but no time comes from the clock: a missing
  // pre_done_at keeps the struct's own default.
  ReadPayload(text, Switched<D>({&D::pre_done, &D::pre_closed, &D::done, &D::closed}), *this);
}

const JsonTable<LegacyItemDeleteDetails>& LegacyItemDeleteDetails::JsonFields() {
  using D = LegacyItemDeleteDetails;
  // The deletion time is not part of this payload; the batch form below has one.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
  });
  return table;
}
void LegacyItemDeleteDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyItemDeleteDetails{}, *this);
}

const JsonTable<LegacyItemBatchDeleteDetails>& LegacyItemBatchDeleteDetails::JsonFields() {
  using D = LegacyItemBatchDeleteDetails;
  // One delete_at covers the whole batch. The ids are read by TextListCodec into a single member,
  // not as an array of objects like the sort entries.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Scalar<&D::local_item_ids, TextListCodec>(u"local_item_ids"),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}
void LegacyItemBatchDeleteDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyItemBatchDeleteDetails{}, *this);
}

// ---- Remind and time-axis ----

const JsonTable<LegacyRemindItemNewDetails>& LegacyRemindItemNewDetails::JsonFields() {
  using D = LegacyRemindItemNewDetails;
  // Remind items have no done state or doer, so the table is the to-do one cut down to content,
  // top and sort, with the reminder again read apart.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::owner_id>(u"owner_id"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::Int<&D::sort>(u"sort"),
  });
  return table;
}
void LegacyRemindItemNewDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyRemindItemNewDetails{}, *this, [](const JsonValue& root, auto& read) {
    // No layout test is needed as for to-do items: one set of keys exists, and missing ones fall
    // back to RemindDefaults.
    read.reminder = ReadReminder<LegacyRemindReminder, kPlainLenient>(root, RemindDefaults());
  });
}

const JsonTable<LegacyRemindItemModifyAllDetails>& LegacyRemindItemModifyAllDetails::JsonFields() {
  using D = LegacyRemindItemModifyAllDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::Int<&D::sort>(u"sort"),
  });
  return table;
}
void LegacyRemindItemModifyAllDetails::FromJson(const std::u16string& text) {
  ReadPayload(
      text, LegacyRemindItemModifyAllDetails{}, *this, [](const JsonValue& root, auto& read) {
        // The plain integer reader again, as in the to-do payload that modifies a whole item.
        read.reminder = ReadReminder<LegacyRemindReminder, kPlainStrict>(root, RemindDefaults());
      });
}

const JsonTable<LegacyRemindItemModifyContentDetails>&
LegacyRemindItemModifyContentDetails::JsonFields() {
  using D = LegacyRemindItemModifyContentDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::pre_content>(u"pre_content"),
      jf::Text<&D::content>(u"content"),
  });
  return table;
}
void LegacyRemindItemModifyContentDetails::FromJson(const std::u16string& text) {
  ReadPayload(
      text, LegacyRemindItemModifyContentDetails{}, *this, [](const JsonValue& root, auto& read) {
        // The same struct is read twice from one object; only the "pre_" in front of the keys
        // keeps the copies apart. Each gets its own defaults, so a payload without any "pre_"
        // reminder keys yields a switched-off previous reminder.
        read.pre_reminder = ReadReminder<LegacyRemindReminder, kPreLenient>(root, RemindDefaults());
        read.reminder = ReadReminder<LegacyRemindReminder, kPlainLenient>(root, RemindDefaults());
      });
}

const JsonTable<LegacyTimeAxisItemNewDetails>& LegacyTimeAxisItemNewDetails::JsonFields() {
  using D = LegacyTimeAxisItemNewDetails;
  // Time-axis items carry neither top nor sort in their payloads, so nothing about their order can
  // be taken from these records.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::owner_id>(u"owner_id"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
  });
  return table;
}
void LegacyTimeAxisItemNewDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyTimeAxisItemNewDetails{}, *this, [](const JsonValue& root, auto& read) {
    // A missing reminder reads as switched off on 2000-01-01, not as an error.
    read.reminder = ReadReminder<LegacyTimeAxisReminder, kPlainLenient>(root, TimeAxisDefaults());
  });
}

const JsonTable<LegacyTimeAxisItemModifyAllDetails>&
LegacyTimeAxisItemModifyAllDetails::JsonFields() {
  using D = LegacyTimeAxisItemModifyAllDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
  });
  return table;
}
void LegacyTimeAxisItemModifyAllDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyTimeAxisItemModifyAllDetails{}, *this,
              [](const JsonValue& root, auto& read) {
                // Lenient also for a whole-item change, unlike to-do and remind items; no strict
                // key table is defined for the time-axis reminder.
                read.reminder =
                    ReadReminder<LegacyTimeAxisReminder, kPlainLenient>(root, TimeAxisDefaults());
              });
}

const JsonTable<LegacyTimeAxisItemModifyContentDetails>&
LegacyTimeAxisItemModifyContentDetails::JsonFields() {
  using D = LegacyTimeAxisItemModifyContentDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::pre_content>(u"pre_content"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::content>(u"content"),
  });
  return table;
}
void LegacyTimeAxisItemModifyContentDetails::FromJson(const std::u16string& text) {
  // The previous content comes from the table above and the previous reminder from
  // ReadTimeAxisCopies, so the record holds both sides of the change.
  ReadPayload(text, LegacyTimeAxisItemModifyContentDetails{}, *this,
              ReadTimeAxisCopies<LegacyTimeAxisItemModifyContentDetails>);
}

const JsonTable<LegacyTimeAxisItemModifyRemindDetails>&
LegacyTimeAxisItemModifyRemindDetails::JsonFields() {
  using D = LegacyTimeAxisItemModifyRemindDetails;
  // Without content keys, a record of this type describes a change of the reminder alone; the
  // caller finds it by comparing pre_reminder with reminder.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
  });
  return table;
}
void LegacyTimeAxisItemModifyRemindDetails::FromJson(const std::u16string& text) {
  ReadPayload(text, LegacyTimeAxisItemModifyRemindDetails{}, *this,
              ReadTimeAxisCopies<LegacyTimeAxisItemModifyRemindDetails>);
}

}  // namespace zettrapad
