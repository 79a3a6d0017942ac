// When a to-do item occurs: the dates of a range it falls on, whether a date is
// one of its occurrences, its next and its last occurrence. constant_at holds
// the current occurrence; a finished item shows only that one. Pure
// computation on the item and the clock; any thread, the UI thread in practice.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "src/core/view_records.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

// Whose occurrences an assigned team item lists: every member (the one still
// furthest behind stands for the item), or one member's own.
struct TodoOccurrenceMember {
  bool all_members = true;
  std::u16string member_id;
};

// The dates of |range| the item falls on, ascending. The weekly, monthly and
// yearly walks start at the item's current occurrence, so they may also list
// dates before the range. False, |out| untouched, for an unusable range or
// pattern.
bool ListTodoItemOccurrenceDates(std::vector<DateIdInfo>* out,
                                 const TodoItemData::ItemCommonExData& item,
                                 const DateIdRange& range, const TodoOccurrenceMember& member);
// The occurrence text the listing starts from.
std::u16string GetTodoItemOccurrenceBase(const TodoItemData::ItemCommonExData& item,
                                         const TodoOccurrenceMember& member);

// The steps of the listing, one family per pattern. Texts name dates as
// constant_at does; an empty base starts at the first possible date.
bool ListSingleOccurrence(const DateIdRange& range, const std::u16string& base,
                          std::vector<DateIdInfo>* out);
bool ListDateListOccurrences(const DateIdRange& range, const std::vector<DateIdInfo>& dates,
                             const std::u16string& base, std::vector<DateIdInfo>* out);
bool GetEveryDayRepeatRange(const TodoItemData::TodoItemCommonData& item, DateIdRange* out);
// Weekdays 0 (Sunday) to 6; bit 0 of the item's set is Monday, bit 6 Sunday.
bool GetEveryWeekDays(const TodoItemData::TodoItemCommonData& item, std::set<int>* out);
// The last second of the repeat.
bool GetEveryWeekRepeatEnd(const TodoItemData::TodoItemCommonData& item, int64_t* end);
bool ListEveryWeekOccurrences(const DateIdRange& range, const std::set<int>& weekdays,
                              const std::u16string& base, int64_t end,
                              std::vector<DateIdInfo>* out);
bool GetEveryMonthSets(const TodoItemData::TodoItemCommonData& item, std::set<int>* months,
                       std::set<int>* days);
bool GetEveryMonthRepeatEnd(const TodoItemData::TodoItemCommonData& item, int64_t* end);
bool ListEveryMonthOccurrences(const DateIdRange& range, const std::set<int>& months,
                               const std::set<int>& days, const std::u16string& base, int64_t end,
                               std::vector<DateIdInfo>* out);
// "MM-DD" texts of the solar or lunar days of the year.
bool GetEverySolarYearDays(const TodoItemData::TodoItemCommonData& item,
                           std::set<std::u16string>* out);
bool GetEveryLunarYearDays(const TodoItemData::TodoItemCommonData& item,
                           std::set<std::u16string>* out);
bool ListEverySolarYearOccurrences(const DateIdRange& range, const std::set<std::u16string>& days,
                                   const std::u16string& base, std::vector<DateIdInfo>* out);
bool ListEveryLunarYearOccurrences(const DateIdRange& range, const std::set<std::u16string>& days,
                                   const std::u16string& base, std::vector<DateIdInfo>* out);

// A finished item has no occurrence; an item without pattern occurs any day.
bool IsTodoItemOccurrenceDate(const TodoItemData::TodoItemCommonData& item, const DateIdInfo& date);
// The date of the repeat's last occurrence (today for an item without
// pattern); a repeat that never ends stops at 2099-12-31.
bool GetTodoItemLastOccurrenceDate(const TodoItemData::TodoItemCommonData& item, DateIdInfo* out,
                                   const DateIdInfo& today = GetTodayDate());
// The occurrence after |current| in constant_at's form; false, |next| =
// |current|, when the repeat has none later.
bool NextTodoItemConstantAt(const TodoItemData::TodoItemCommonData& item,
                            const std::u16string& current, std::u16string* next);

}  // namespace zettrapad
