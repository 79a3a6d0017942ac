// The keys of the remind, time-axis and to-do records, written out by hand in
// the order the service expects them, for the record and call tests.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace zettrapad::testing {

using Keys = std::vector<std::u16string>;

// Takes the left list by value, so the named blocks stay unchanged, and keeps order and repeats.
// Keys is an alias of a std::vector, so argument lookup does not find this operator from other
// namespaces; they need a using-declaration for it.
inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

namespace item_keys {

// 16 keys. The order counts, because the tests compare whole lists.
inline const Keys kRemindBlock = {
    u"remind_sms",     u"remind_desktop_popup", u"remind_mobile_popup", u"remind_pattern",
    u"remind_year",    u"remind_month",         u"remind_day",          u"remind_hour",
    u"remind_minute",  u"remind_days_of_month", u"remind_days_of_week", u"remind_hour_from",
    u"remind_hour_to", u"remind_minute_from",   u"remind_minute_to",    u"remind_interval"};
// Eight keys: the single date and time of the block above, without pattern, days, ranges and
// interval.
inline const Keys kTimeAxisBlock = {u"remind_sms",  u"remind_desktop_popup", u"remind_mobile_popup",
                                    u"remind_year", u"remind_month",         u"remind_day",
                                    u"remind_hour", u"remind_minute"};
// Follows either reminder block in the team forms; the personal forms go without it.
inline const Keys kRemindUsers = {u"remind_user_ids"};
inline const Keys kTop = {u"top", u"top_at"};
// The same eight fields as kTimeAxisBlock, under the prefix "notify_".
inline const Keys kNotify = {u"notify_sms",  u"notify_desktop_popup", u"notify_mobile_popup",
                             u"notify_year", u"notify_month",         u"notify_day",
                             u"notify_hour", u"notify_minute"};
// Team to-dos only, between kNotify and kConstant.
inline const Keys kAssignees = {u"notify_user_ids", u"over_user_ids"};
// 17 keys, with "constant_at" at the end.
inline const Keys kConstant = {u"notify_predefined_aheads",
                               u"notify_custom_aheads",
                               u"constant_pattern",
                               u"constant_days_of_week",
                               u"constant_days_of_month",
                               u"constant_months_of_year",
                               u"constant_days_of_year",
                               u"constant_dates",
                               u"constant_year_from",
                               u"constant_month_from",
                               u"constant_day_from",
                               u"constant_year_to",
                               u"constant_month_to",
                               u"constant_day_to",
                               u"constant_over_pattern",
                               u"constant_times",
                               u"constant_at"};
// "creater" is the spelling of the keys themselves and has to stay.
inline const Keys kCreater = {u"creater_id", u"creater_nickname", u"creater_username"};
inline const Keys kDone = {u"done",    u"closed",        u"done_at",
                           u"doer_id", u"doer_nickname", u"doer_username"};
// 8 + 17 = 25 keys. The sums are built at start-up from the blocks above, so a block must be
// defined before the sums that use it.
inline const Keys kTodoBlock = kNotify + kConstant;
// 8 + 2 + 1 + 17 = 28 keys. In requests the assignment data stands before the constant keys; in
// the team's answer it is the last key.
inline const Keys kTeamTodoBlock =
    kNotify + kAssignees + Keys{u"assignment_extra_data"} + kConstant;
// 3 + 2 + 3 + 6 = 14 keys; with the personal block that makes the 39 of a whole to-do.
inline const Keys kTodoItem = Keys{u"content", u"sort", u"priority"} + kTop + kCreater + kDone;
// 15 keys: "create_at" sits in the middle here, while the personal create form has it at the end.
inline const Keys kTeamTodoItem =
    Keys{u"content", u"sort", u"priority", u"create_at"} + kTop + kCreater + kDone;
// "display" comes before "visibility" here, and the other way round in the answers below.
inline const Keys kNoteLook = {u"title",        u"theme",   u"custom_theme", u"custom_bg_color",
                               u"custom_style", u"display", u"visibility"};

// 12 keys that follow the owner's id. Personal notes put "privacy" between this head and the tail,
// team notes join the two directly: 1 + 12 + 1 + 4 = 18 keys against 17.
inline const Keys kNoteAnswerHead = {
    u"parent_folder_id", u"folder_id",    u"fold_at",    u"note_id",
    u"note_type",        u"title",        u"theme",      u"custom_theme",
    u"custom_bg_color",  u"custom_style", u"visibility", u"display"};
inline const Keys kNoteAnswerTail = {u"top", u"top_at", u"create_at", u"update_at"};
// Comes after the reminder block: 4 + 16 + 5 = 25 keys for a personal item.
inline const Keys kRemindAnswerTail = {u"sort", u"top", u"top_at", u"create_at", u"update_at"};
// Nine keys, the times and the pin before the notify block, unlike the reminder items.
inline const Keys kTodoAnswerHead = {u"note_id",   u"chunk_id",  u"content", u"sort",  u"priority",
                                     u"create_at", u"update_at", u"top",     u"top_at"};
// The masked names are not placed alike: the creater's follows the username, the doer's comes
// before it. A personal item has 1 + 9 + 8 + 17 + 11 = 46 keys.
inline const Keys kTodoAnswerTail = Keys{u"creater_id",
                                         u"creater_nickname",
                                         u"creater_username",
                                         u"creater_fuzzy_username",
                                         u"done",
                                         u"closed",
                                         u"done_at",
                                         u"doer_id",
                                         u"doer_nickname",
                                         u"doer_fuzzy_username",
                                         u"doer_username"};

// Keys whose values are integers; the others are texts, "assignment_extra_data" an object.
inline bool IsIntegerKey(const std::u16string& key) {
  // Built once, at the first call. Names alone don't tell the type: "constant_days_of_month" is an
  // integer, "constant_days_of_year" and "constant_dates" are texts. A key that is not listed
  // counts as text, so a new integer key must be added here, or the sample answers would carry a
  // string for it and be refused.
  static const std::set<std::u16string> kIntegers = {u"remind_year",
                                                     u"remind_month",
                                                     u"remind_day",
                                                     u"remind_hour",
                                                     u"remind_minute",
                                                     u"remind_days_of_month",
                                                     u"remind_days_of_week",
                                                     u"remind_hour_from",
                                                     u"remind_hour_to",
                                                     u"remind_minute_from",
                                                     u"remind_minute_to",
                                                     u"remind_interval",
                                                     u"sort",
                                                     u"top_at",
                                                     u"create_at",
                                                     u"update_at",
                                                     u"delete_at",
                                                     u"fold_at",
                                                     u"custom_bg_color",
                                                     u"notify_year",
                                                     u"notify_month",
                                                     u"notify_day",
                                                     u"notify_hour",
                                                     u"notify_minute",
                                                     u"constant_days_of_week",
                                                     u"constant_days_of_month",
                                                     u"constant_months_of_year",
                                                     u"constant_year_from",
                                                     u"constant_month_from",
                                                     u"constant_day_from",
                                                     u"constant_year_to",
                                                     u"constant_month_to",
                                                     u"constant_day_to",
                                                     u"constant_times",
                                                     u"done_at"};
  return kIntegers.count(key) > 0;
}

}  // namespace item_keys
}  // namespace zettrapad::testing
