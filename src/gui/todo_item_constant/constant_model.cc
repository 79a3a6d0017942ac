/*
 * Turns a stored repeat record into the state behind the editor and turns that state back into a
 * record, along with the calendar, label and input helpers the editor's pages use. Loading fills
 * presets for each pattern from a reference moment and then lays the record over the page of its
 * own pattern, so the other pages still open with usable values. Saving validates the state, looks
 * for the next occurrence and range-checks it before it hands anything out. Dates travel as
 * zero-padded text, so plain string comparison and std::set order are also calendar order; much of
 * the code rests on that.
 */
#include "src/gui/todo_item_constant/constant_model.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/core/regex_util.h"
#include "src/gui/todo_item_constant/constant_rules.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {

namespace {

using runtime_shortcuts::C;

// Takes 64 bits so that an oversized stored value is limited before it is narrowed; narrowing
// first could wrap it into the allowed range.
int Clamp(int64_t value, int low, int high) {
  return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

// The padding matters: these texts are compared with < and kept in sorted sets, and without it
// "2024-10-01" would sort before "2024-9-01".
std::u16string DateText(int year, int month, int day) {
  return nbase::FormatWideString(u"%d-%02d-%02d", year, month, day);
}

std::u16string MonthDayText(int month, int day) {
  return nbase::FormatWideString(u"%02d-%02d", month, day);
}

// Empty parts are dropped, so doubled, leading or trailing separators do no harm: "a  b " split at
// spaces gives "a" and "b". Empty text gives an empty list.
std::vector<std::u16string> SplitParts(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string> parts;
  while (!text.empty()) {
    size_t at = text.find(separator);
    std::u16string_view part = text.substr(0, at);
    if (!part.empty()) parts.emplace_back(part);
    text = at == std::u16string_view::npos ? std::u16string_view() : text.substr(at + 1);
  }
  return parts;
}

// "y-m-d" of three runs of ASCII digits.
bool ParseDate(std::u16string_view text, int* year, int* month, int* day) {
  std::vector<std::u16string> parts = SplitParts(text, u'-');
  if (parts.size() != 3) return false;
  return nbase::StringToInt(parts[0], year) && nbase::StringToInt(parts[1], month) &&
         nbase::StringToInt(parts[2], day);
}

// "m-d": exactly two integers.
bool ParseMonthDay(std::u16string_view text, int* month, int* day) {
  // Splits at the first dash, so any further dash stays in the day part and is left to StringToInt
  // to judge.
  size_t dash = text.find(u'-');
  if (dash == std::u16string_view::npos) return false;
  return nbase::StringToInt(text.substr(0, dash), month) &&
         nbase::StringToInt(text.substr(dash + 1), day);
}

// Counts days from 1970-01-01 as day 0, which lets callers measure distances and step over month
// ends by plain arithmetic.
int64_t DayNumber(int year, int month, int day) { return DaysFromCivil(year, month, day); }

// 0 Sunday ... 6 Saturday; day 0 (1970-01-01) was a Thursday.
int WeekdayOfDayNumber(int64_t days) { return static_cast<int>(((days + 4) % 7 + 7) % 7); }

// Turns a Sunday-first weekday into the Monday-first bit index of the weekday mask: Monday 1 gives
// 0, Saturday 6 gives 5, Sunday 0 gives 6.
int MondayBitOf(const DateTime& date) { return (date.day_of_week() + 6) % 7; }

DateTime DateOnly(int year, int month, int day) { return DateTime(year, month, day, 0, 0, 0); }

// The date part of a text that passes the next-occurrence pattern.
bool DateOfConstantAt(const std::u16string& constant_at, DateTime* out) {
  if (!RegexFullMatch(C().regex_constant_at, constant_at)) return false;
  int year = 0, month = 0, day = 0;
  // Just the first ten characters are the date, as in "2024-05-01"; a time behind them is ignored.
  if (!ParseDate(constant_at.substr(0, 10), &year, &month, &day)) return false;
  *out = DateOnly(year, month, day);
  return true;
}

// Expects the preset already in |end|: an invalid stored end pattern leaves it as it is. The
// numbers are limited to their ranges one by one, so a damaged record still yields values the
// controls can show.
void LoadEnd(const ConstantData& data, ConstantEndState* end) {
  if (IsValidOverPattern(data.constant_over_pattern))
    end->over_pattern = data.constant_over_pattern;
  if (end->over_pattern == C().over_pattern_times) {
    end->times = Clamp(data.constant_times, 1, C().max_repeat_number);
  } else if (end->over_pattern == C().over_pattern_date) {
    end->end_date = DateText(Clamp(data.constant_year_to, C().min_year, C().max_year),
                             Clamp(data.constant_month_to, 1, 12),
                             Clamp(data.constant_day_to, 1, C().max_days_of_month));
  }
}

// Overlays the one page that belongs to the record's pattern. It reads the presets for the
// reference, the shown month and the start day, so LoadConstantState must fill those first.
void LoadPattern(const ConstantData& data, ConstantEditState* s) {
  const AppConstants& c = C();
  const std::u16string& p = data.constant_pattern;
  DateTime at;
  bool has_at = DateOfConstantAt(data.constant_at, &at);
  if (p == c.constant_pattern_date) {
    if (has_at) s->date_month = at;
    // Dates before the next occurrence are already spent and are dropped. With a next occurrence
    // of 2024-05-10, "2024-05-01 2024-05-10 2024-06-01" keeps the last two. If constant_at could
    // not be read, the floor is the reference day preset in date_month.
    std::u16string floor = s->date_month.ToDateText();
    s->dates.clear();
    for (const std::u16string& part : SplitParts(data.constant_dates, u' ')) {
      if (RegexFullMatch(c.regex_date, part) && part >= floor) s->dates.insert(part);
    }
    // Keeps the page from opening without a date, which ComputeConstantResult would refuse.
    if (s->dates.empty()) s->dates.insert(floor);
  } else if (p == c.constant_pattern_every_day) {
    // The page shows the series as starting at its next occurrence, not at its original first day;
    // the remaining count below is adjusted to match.
    if (has_at) {
      s->every_day_month = at;
      s->every_day_start = at.ToDateText();
    }
    ConstantEndState& end = s->every_day_end;
    if (IsValidOverPattern(data.constant_over_pattern))
      end.over_pattern = data.constant_over_pattern;
    if (end.over_pattern == c.over_pattern_times) {
      int y = 0, m = 0, d = 0;
      ParseDate(s->every_day_start, &y, &m, &d);
      int64_t first = DayNumber(Clamp(data.constant_year_from, c.min_year, c.max_year),
                                Clamp(data.constant_month_from, 1, 12),
                                Clamp(data.constant_day_from, 1, c.max_days_of_month));
      // Days used up between the original start and the shown one come off the count. A series of
      // 10 from 2024-05-01 whose next occurrence is 2024-05-04 has 3 passed and shows 7 left; the
      // clamp keeps at least 1.
      int64_t passed = DayNumber(y, m, d) - first;
      if (passed < 0) passed = -passed;
      end.times = Clamp(data.constant_times - passed, 1, c.max_repeat_number);
    } else if (end.over_pattern == c.over_pattern_date) {
      end.end_date = DateText(Clamp(data.constant_year_to, c.min_year, c.max_year),
                              Clamp(data.constant_month_to, 1, 12),
                              Clamp(data.constant_day_to, 1, c.max_days_of_month));
      // EveryDayCellStyle and the end text expect the start not to lie after the end, so a
      // reversed pair is exchanged.
      if (end.end_date < s->every_day_start) std::swap(end.end_date, s->every_day_start);
    }
  } else if (p == c.constant_pattern_every_week) {
    // Bits 0 to 6 are Monday to Sunday. A negative value counts as nothing chosen, stray higher
    // bits are masked off, and an empty mask falls back to the reference weekday: for a Wednesday
    // that is 1 << 2, or 4.
    int bits =
        data.constant_days_of_week < 0 ? 0 : static_cast<int>(data.constant_days_of_week & 0x7f);
    s->weekdays = bits != 0 ? bits : 1 << MondayBitOf(s->reference);
    LoadEnd(data, &s->every_week_end);
  } else if (p == c.constant_pattern_every_month) {
    // Bits 0 to 11 are January to December. Unlike weekdays and month days, an empty month mask
    // means all twelve.
    int months = data.constant_months_of_year < 0
                     ? 0
                     : static_cast<int>(data.constant_months_of_year & 0xfff);
    s->months = months != 0 ? months : 0xfff;
    // Bit 0 is the 1st and bit 30 the 31st, so the mask stays within a positive int. With nothing
    // stored, the reference day is taken: the 15th gives 1 << 14.
    int days = data.constant_days_of_month < 0
                   ? 0
                   : static_cast<int>(data.constant_days_of_month & 0x7fffffff);
    s->month_days = days != 0 ? days : 1 << (s->reference.day() - 1);
    LoadEnd(data, &s->every_month_end);
  } else if (p == c.constant_pattern_every_solar_year || p == c.constant_pattern_every_lunar_year) {
    // Both yearly patterns store "mm-dd" entries in the same record field; the pattern decides
    // which expression checks them and which set receives them. If no entry passes, the preset day
    // stays.
    bool solar = p == c.constant_pattern_every_solar_year;
    const RegexPattern& one = solar ? c.regex_solar_month_day : c.regex_lunar_month_day;
    std::set<std::u16string> days;
    for (const std::u16string& part : SplitParts(data.constant_days_of_year, u' ')) {
      if (RegexFullMatch(one, part)) days.insert(part);
    }
    if (!days.empty()) (solar ? s->solar_days : s->lunar_days) = std::move(days);
  } else if (p == c.constant_pattern_once) {
    // A single repeat cannot be saved without a reminder, so it is switched on here whatever the
    // record's switches say. LoadReminder keeps this value, which is why it has to run afterwards.
    s->remind_on = true;
    DateTime once =
        DateOnly(Clamp(data.notify_year, c.min_year, c.max_year), Clamp(data.notify_month, 1, 12),
                 Clamp(data.notify_day, 1, c.max_days_of_month));
    s->once_date = once.ToDateText();
    s->once_month = once;
  } else {
    // An unknown pattern leaves by this path and keeps the preset one, since s->pattern is
    // assigned after the chain.
    return;
  }
  s->pattern = p;
}

// Runs after LoadPattern, because that may already have set remind_on. With the reminder off it
// returns early and leaves the preset time, advance and channel in place for the moment the user
// switches it on.
void LoadReminder(const ConstantData& data, ConstantEditState* s) {
  const AppConstants& c = C();
  const std::u16string& on = c.setting_on;
  s->remind_on = s->remind_on || data.notify_sms == on || data.notify_desktop_popup == on ||
                 data.notify_mobile_popup == on;
  if (!s->remind_on) return;
  CheckRemindRules(data);
  s->hour = Clamp(data.notify_hour, 0, c.max_hour);
  s->minute = Clamp(data.notify_minute, 0, c.max_minute);
  s->aheads.clear();
  for (const std::u16string& part : SplitParts(data.notify_predefined_aheads, u' ')) {
    if (IsValidPredefinedAhead(part)) s->aheads.insert(part);
  }
  // The set must not end up empty, as ComputeConstantResult refuses a reminder without an advance.
  if (s->aheads.empty()) s->aheads.insert(c.ahead_right);
  // The preset channel is cleared and the three switches decide alone. A "once" record with all of
  // them off therefore opens with no channel, and saving is refused until one is picked.
  s->channels.clear();
  if (data.notify_desktop_popup == on) s->channels.insert(c.remind_way_desktop_popup);
  if (data.notify_mobile_popup == on) s->channels.insert(c.remind_way_mobile_popup);
  if (data.notify_sms == on) s->channels.insert(c.remind_way_sms);
}

// Sets the flag of each candidate, replacing the preset that has everyone selected. Ids in the
// record that match no candidate are ignored, because the loop runs over the candidates.
void LoadRecipients(const ConstantData& data, ConstantEditState* s) {
  bool everyone = data.notify_user_ids == u"all";
  std::set<std::u16string> chosen;
  for (const std::u16string& id : SplitParts(data.notify_user_ids, u',')) chosen.insert(id);
  for (auto& [id, user] : s->candidates) user.selected = everyone || chosen.contains(id);
}

std::u16string RangeMessage(const std::u16string& pattern) {
  if (pattern == C().constant_pattern_date || pattern == C().constant_pattern_every_day) {
    return u"下一个重复日已超出最大日期范围（2000年~2099年），请重新编辑";
  }
  return u"下一个重复日期已超出范围(2000年~2099年)，请重新编辑";
}

constexpr char16_t kUnreadableDate[] = u"发现无法解析的日期，请删除后重新编辑";

// Fills just the fields that belong to the chosen end: "never" writes the pattern alone, a date
// adds the three date numbers, a count adds constant_times. The rest keep what |out| already held.
void WriteEnd(const ConstantEndState& end, ConstantData* out) {
  out->constant_over_pattern = end.over_pattern;
  if (end.over_pattern == C().over_pattern_date) {
    int y = 0, m = 0, d = 0;
    ParseDate(end.end_date, &y, &m, &d);
    out->constant_year_to = y;
    out->constant_month_to = m;
    out->constant_day_to = d;
  } else if (end.over_pattern == C().over_pattern_times) {
    out->constant_times = end.times;
  }
}

void WriteReferenceStart(const DateTime& reference, ConstantData* out) {
  out->constant_year_from = reference.year();
  out->constant_month_from = reference.month();
  out->constant_day_from = reference.day();
}

// Goes month by month from the reference month and takes the first chosen day not before the
// reference day, which itself counts. For all months, the 30th and a reference of 2024-01-31,
// January's 30th is past, February has none, and the result is 2024-03-30. Returns false once
// max_year is used up.
bool NextMonthlyDate(const ConstantEditState& s, std::u16string* date) {
  const DateTime& r = s.reference;
  int64_t floor = DayNumber(r.year(), r.month(), r.day());
  int year = r.year();
  int month = r.month();
  while (year <= C().max_year) {
    if (s.months & (1 << (month - 1))) {
      // Bounding by the real month length is what skips days such as the 31st of April.
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        if ((s.month_days & (1 << (day - 1))) && DayNumber(year, month, day) >= floor) {
          *date = DateText(year, month, day);
          return true;
        }
      }
    }
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return false;
}

// kNext is an answer of the |take| callback alone and means "try the following entry"; WalkYearly
// returns one of the others.
enum class Search { kFound, kOutOfRange, kUnreadable, kNoLunarDate, kNext };

// Walks |days| from the first entry after |key| in |year|, on to the first
// entry of the next year after the last, until |take| (year, month, day)
// answers other than kNext or the years run out.
Search WalkYearly(const std::set<std::u16string>& days, const std::u16string& key, int year,
                  const std::function<Search(int, int, int, const std::u16string&)>& take) {
  // Starts strictly after |key|, as both callers have already tested the reference day itself.
  // |days| must not be empty, because the wrap below dereferences begin(); ComputeConstantResult
  // refuses empty sets before it gets here.
  auto it = days.upper_bound(key);
  while (true) {
    if (it == days.end()) {
      it = days.begin();
      ++year;
    }
    // This check ends the walk when an entry fits no remaining year, so it has to stay ahead of
    // the |take| call.
    if (year > C().max_year) return Search::kOutOfRange;
    int month = 0, day = 0;
    if (!ParseMonthDay(*it, &month, &day)) {
      ZLOG_APP(u"发现无法解析的日期：{0}") << *it;
      return Search::kUnreadable;
    }
    Search found = take(year, month, day, *it);
    if (found != Search::kNext) return found;
    ++it;
  }
}

// Example: with just "02-29" chosen and a reference of 2025-03-01, the walk wraps to 2026, finds
// no such day there or in 2027, and returns 2028-02-29.
Search NextSolarDate(const ConstantEditState& s, std::u16string* date) {
  const DateTime& r = s.reference;
  std::u16string key = MonthDayText(r.month(), r.day());
  if (s.solar_days.contains(key)) {
    *date = r.ToDateText();
    return Search::kFound;
  }
  return WalkYearly(s.solar_days, key, r.year(),
                    [&](int year, int month, int day, const std::u16string&) {
                      // Skips 29 February in ordinary years instead of moving it to a neighbouring
                      // day.
                      if (!IsValidDate(year, month, day)) return Search::kNext;
                      *date = DateText(year, month, day);
                      return Search::kFound;
                    });
}

// Walks lunar years, starting from the lunar year of the reference day, which in January is still
// the previous one. The limit in WalkYearly therefore applies to the lunar year; the solar result
// can fall a year later and depends on the range check at the end of ComputeConstantResult.
Search NextLunarDate(const ConstantEditState& s, std::u16string* date) {
  const DateTime& r = s.reference;
  LunarDate today;
  SolarDateToLunarDate(r.year(), r.month(), r.day(), &today);
  std::u16string key = MonthDayText(today.month, today.day);
  if (s.lunar_days.contains(key)) {
    *date = r.ToDateText();
    return Search::kFound;
  }
  int64_t floor = DayNumber(r.year(), r.month(), r.day());
  return WalkYearly(s.lunar_days, key, today.year,
                    [&](int year, int month, int day, const std::u16string& entry) {
                      // A lunar month has 29 or 30 days depending on the year, so an entry for the
                      // 30th may have to wait for a later year.
                      if (!IsLunarDayInMonth(year, month, day)) return Search::kNext;
                      int64_t seconds = LunarToSolarSeconds(year, month, day, 0, 0, false);
                      // Zero is taken as no such date. The ordinary month is tried first and the
                      // leap month of the same number only as a second attempt.
                      if (seconds == 0) seconds = LunarToSolarSeconds(year, month, day, 0, 0, true);
                      if (seconds == 0) {
                        ZLOG_APP(u"无法找到下一个农历日期，日期：{0}，选择日期：{1}")
                            << DateText(r.year(), r.month(), r.day()) << entry;
                        return Search::kNoLunarDate;
                      }
                      DateTime found = DateTime::FromSeconds(seconds);
                      // Inside a leap month the ordinary month of the same number lies behind.
                      if (DayNumber(found.year(), found.month(), found.day()) < floor)
                        return Search::kNext;
                      *date = found.ToDateText();
                      return Search::kFound;
                    });
}

// Writes entries in set order, which is date order, separated by one space; LoadPattern splits the
// text the same way.
std::u16string Joined(const std::set<std::u16string>& items) {
  std::u16string text;
  for (const std::u16string& item : items) {
    if (!text.empty()) text += u' ';
    text += item;
  }
  return text;
}

}  // namespace

// A null |members| means a personal item, a null |data| a new one, and a null |reference_seconds|
// the current time. The order is fixed: presets, then pattern, then reminder, then recipients,
// since each step may read what an earlier one set. The state is built locally and handed over at
// the end.
void LoadConstantState(const std::vector<TeamCrewData>* members, const ConstantData* data,
                       const int64_t* reference_seconds, ConstantEditState* state) {
  const AppConstants& c = C();
  if (data) DumpConstantData(u"输入Data为", *data);
  ConstantEditState s;
  // The pointer decides, not the length: an empty member list is still a team item, with no
  // candidates.
  s.team = members != nullptr;
  s.pattern = c.constant_pattern_date;
  s.reference = reference_seconds ? DateTime::FromSeconds(*reference_seconds) : DateTime::Now();
  const DateTime& r = s.reference;
  DateTime day = DateOnly(r.year(), r.month(), r.day());
  std::u16string today = r.ToDateText();
  s.hour = r.hour();
  s.minute = r.minute();
  s.channels = {c.remind_way_desktop_popup};
  s.aheads = {c.ahead_right};
  if (members) {
    for (const TeamCrewData& member : *members) {
      ConstantRemindUser user;
      // Copies the member into the base part of the recipient; the selected flag belongs to the
      // derived type and is set separately.
      static_cast<TeamCrewData&>(user) = member;
      user.selected = true;
      if (IsCurrentUser(member.user_id)) s.my_team_role = member.team_role;
      s.candidates[member.user_id] = user;
    }
  }
  s.dates = {today};
  s.date_month = day;
  s.every_day_start = today;
  s.every_day_month = day;
  for (ConstantEndState* end : {&s.every_day_end, &s.every_week_end, &s.every_month_end}) {
    end->over_pattern = c.over_pattern_never;
  }
  s.weekdays = 1 << MondayBitOf(r);
  s.months = 0xfff;
  s.month_days = 1 << (r.day() - 1);
  s.solar_days = {MonthDayText(r.month(), r.day())};
  s.solar_month = r.month();
  LunarDate lunar;
  // If the reference day has no lunar counterpart, the lunar page's values are left untouched.
  if (SolarDateToLunarDate(r.year(), r.month(), r.day(), &lunar)) {
    s.lunar_days = {MonthDayText(lunar.month, lunar.day)};
    s.lunar_month = lunar.month;
  }
  s.once_date = today;
  s.once_month = day;
  if (data && !data->constant_pattern.empty()) {
    CheckPatternRules(*data);
    LoadPattern(*data, &s);
  }
  // The reminder is loaded even when the record has no pattern, so its settings show on top of the
  // preset pattern.
  if (data) {
    LoadReminder(*data, &s);
    if (s.team) LoadRecipients(*data, &s);
  }
  *state = std::move(s);
}

// Returns true with the finished record in |out|, or false with a text for the user in |message|;
// on refusal |out| is not touched. Choices are checked first, then the record is built in a local,
// and the next occurrence found on the way becomes constant_at.
bool ComputeConstantResult(const ConstantEditState& s, ConstantData* out, std::u16string* message) {
  const AppConstants& c = C();
  const std::u16string& p = s.pattern;
  auto refuse = [&](std::u16string text) {
    *message = std::move(text);
    return false;
  };
  if (p == c.constant_pattern_date && s.dates.empty()) return refuse(u"请选择重复日期");
  if (p == c.constant_pattern_every_week && (s.weekdays & 0x7f) == 0) {
    return refuse(u"请选择每周的哪几天重复");
  }
  if (p == c.constant_pattern_every_month) {
    if ((s.months & 0xfff) == 0) return refuse(u"请选择月份");
    if (s.month_days == 0) return refuse(u"请选择每月的哪几天重复");
  }
  if ((p == c.constant_pattern_every_solar_year && s.solar_days.empty()) ||
      (p == c.constant_pattern_every_lunar_year && s.lunar_days.empty())) {
    return refuse(u"请选择重复日期");
  }
  if (p == c.constant_pattern_once && !s.remind_on) return refuse(u"单次重复必须开启提醒");
  if (s.remind_on) {
    // The cast covers both ends with one comparison: -1 becomes a huge unsigned number and fails
    // just as 24 does.
    if (static_cast<unsigned>(s.hour) > static_cast<unsigned>(c.max_hour)) {
      return refuse(u"提醒时间只能设置为0点~23点");
    }
    if (static_cast<unsigned>(s.minute) > static_cast<unsigned>(c.max_minute)) {
      return refuse(u"提醒时间只能设置为0分~59分");
    }
    if (s.aheads.empty()) return refuse(u"请选择提前提醒的方式");
    if (s.channels.empty()) return refuse(u"请选择提醒的方式");
  }

  ConstantData r;
  std::u16string suffix;
  // Switches that are off are written as the text "off", also when the reminder as a whole is
  // disabled.
  r.notify_sms = r.notify_desktop_popup = r.notify_mobile_popup = u"off";
  if (s.remind_on) {
    auto sw = [&](const std::u16string& key) {
      return s.channels.contains(key) ? c.setting_on : std::u16string(u"off");
    };
    r.notify_sms = sw(c.remind_way_sms);
    r.notify_desktop_popup = sw(c.remind_way_desktop_popup);
    r.notify_mobile_popup = sw(c.remind_way_mobile_popup);
    r.notify_hour = s.hour;
    r.notify_minute = s.minute;
    // Runs over the fixed key list instead of the set, so the advances are stored in their menu
    // order and unknown keys drop out.
    for (const std::u16string& key : ConstantAheadKeys()) {
      if (!s.aheads.contains(key)) continue;
      if (!r.notify_predefined_aheads.empty()) r.notify_predefined_aheads += u' ';
      r.notify_predefined_aheads += key;
    }
    // Without a reminder the suffix stays empty and constant_at is a bare date; with one at 9:05
    // it becomes "2024-05-01 09:05:00".
    suffix = nbase::FormatWideString(u" %02d:%02d:00", s.hour, s.minute);
  }
  if (s.team) {
    for (const ConstantRemindUser& user : SortedRecipients(s.candidates)) {
      if (!user.selected) continue;
      if (!r.notify_user_ids.empty()) r.notify_user_ids += u',';
      r.notify_user_ids += user.user_id;
    }
  } else {
    r.notify_user_ids = Runtime::GetInstance().GetAccountId();
  }
  r.constant_pattern = p;

  std::u16string date;
  if (p == c.constant_pattern_date) {
    r.constant_dates = Joined(s.dates);
    // The set was checked above to hold an entry, and its first element is the earliest date.
    date = *s.dates.begin();
  } else if (p == c.constant_pattern_every_day) {
    int y = 0, m = 0, d = 0;
    ParseDate(s.every_day_start, &y, &m, &d);
    r.constant_year_from = y;
    r.constant_month_from = m;
    r.constant_day_from = d;
    WriteEnd(s.every_day_end, &r);
    date = DateText(y, m, d);
  } else if (p == c.constant_pattern_every_week) {
    r.constant_days_of_week = s.weekdays;
    WriteReferenceStart(s.reference, &r);
    WriteEnd(s.every_week_end, &r);
    const DateTime& ref = s.reference;
    int64_t first = DayNumber(ref.year(), ref.month(), ref.day());
    // Seven days from the reference cover each weekday once, and the mask was checked to be
    // non-empty, so a match is certain. From a Wednesday with just Monday chosen, the sixth day
    // tried, n = first + 5, matches.
    for (int64_t n = first; n < first + 7; ++n) {
      if (s.weekdays & (1 << ((WeekdayOfDayNumber(n) + 6) % 7))) {
        int y = 0, m = 0, d = 0;
        CivilFromDays(n, &y, &m, &d);
        date = DateText(y, m, d);
        break;
      }
    }
  } else if (p == c.constant_pattern_every_month) {
    // Bit positions are one below the month or day number: bit 1 is February, bits 29 and 30 are
    // the 30th and 31st, and bits 3, 5, 8 and 10 are April, June, September and November.
    constexpr int kFebruary = 1 << 1;
    constexpr int kDays30And31 = (1 << 29) | (1 << 30);
    constexpr int kShortMonths = (1 << 3) | (1 << 5) | (1 << 8) | (1 << 10);
    int months = s.months & 0xfff;
    if (months == kFebruary && (s.month_days & ~kDays30And31) == 0) {
      return refuse(u"只选择2月30号和31号，重复日期不存在，请重新编辑");
    }
    // Covers any selection within the four 30-day months. A mix such as February and April with
    // just the 31st passes both tests; NextMonthlyDate then finds nothing and the user gets the
    // range message.
    if ((months & ~kShortMonths) == 0 && s.month_days == (1 << 30)) {
      return refuse(u"只选择4月、6月、9月、11月的31号，重复日期不存在，请重新编辑");
    }
    r.constant_months_of_year = s.months;
    r.constant_days_of_month = s.month_days;
    WriteReferenceStart(s.reference, &r);
    WriteEnd(s.every_month_end, &r);
    if (!NextMonthlyDate(s, &date)) return refuse(RangeMessage(p));
  } else if (p == c.constant_pattern_every_solar_year || p == c.constant_pattern_every_lunar_year) {
    bool solar = p == c.constant_pattern_every_solar_year;
    r.constant_days_of_year = Joined(solar ? s.solar_days : s.lunar_days);
    switch (solar ? NextSolarDate(s, &date) : NextLunarDate(s, &date)) {
      case Search::kFound:
        break;
      case Search::kOutOfRange:
        return refuse(RangeMessage(p));
      case Search::kUnreadable:
      case Search::kNoLunarDate:
      // WalkYearly does not return kNext; the label completes the switch over the enum.
      case Search::kNext:
        return refuse(kUnreadableDate);
    }
  } else if (p == c.constant_pattern_once) {
    int y = 0, m = 0, d = 0;
    ParseDate(s.once_date, &y, &m, &d);
    r.notify_year = y;
    r.notify_month = m;
    r.notify_day = d;
    date = DateText(y, m, d);
  }
  r.constant_at = date + suffix;
  // Text comparison works for both forms, because a bare date is a prefix of the same date with a
  // time and sorts just before it. A pattern that matched no branch leaves the date empty, which
  // sorts below the lower bound and is refused here as well.
  if (r.constant_at > c.repeat_editor_max_datetime || r.constant_at < u"2000-01-01") {
    return refuse(RangeMessage(p));
  }
  DumpConstantData(u"输出Data为", r);
  *out = std::move(r);
  return true;
}

// Returns an empty text on success. The duplicate test comes first, so picking a date again in a
// full set is accepted silently. The message spells out the limit in words and has to change
// together with max_repeat_dates.
std::u16string AddSpecifiedDate(ConstantEditState* state, const std::u16string& date) {
  if (state->dates.contains(date)) return {};
  if (static_cast<int>(state->dates.size()) >= C().max_repeat_dates) {
    return u"指定日期重复的日期不能超过9个";
  }
  state->dates.insert(date);
  return {};
}

// Moving the start past the end date pulls the end along to the same day, which leaves a series of
// one. SetEndDate handles the opposite case by exchanging the two.
void SetEveryDayStart(ConstantEditState* state, const std::u16string& date) {
  state->every_day_start = date;
  ConstantEndState& end = state->every_day_end;
  if (end.over_pattern == C().over_pattern_date && end.end_date < date) end.end_date = date;
}

// Returns a pointer into |state|, valid as long as the state is, or null for a pattern that has no
// end setting. The setters below turn that null into no action.
ConstantEndState* EndStateOf(ConstantEditState* state, const std::u16string& kind) {
  if (kind == C().constant_pattern_every_day) return &state->every_day_end;
  if (kind == C().constant_pattern_every_week) return &state->every_week_end;
  if (kind == C().constant_pattern_every_month) return &state->every_month_end;
  return nullptr;
}

void SetEndNever(ConstantEditState* state, const std::u16string& kind) {
  if (ConstantEndState* end = EndStateOf(state, kind)) end->over_pattern = C().over_pattern_never;
}

// Stores the count unchecked; the limits are applied in CheckRepeatCountInput, and a caller with
// another source must apply them itself.
void SetEndTimes(ConstantEditState* state, const std::u16string& kind, int times) {
  if (ConstantEndState* end = EndStateOf(state, kind)) {
    end->over_pattern = C().over_pattern_times;
    end->times = times;
  }
}

void SetEndDate(ConstantEditState* state, const std::u16string& kind, const std::u16string& date) {
  ConstantEndState* end = EndStateOf(state, kind);
  if (!end) return;
  end->over_pattern = C().over_pattern_date;
  end->end_date = date;
  // Only the every-day page has a start of its own to compare with. Choosing the end 2024-05-03
  // for a start of 2024-05-10 gives a series from the 3rd to the 10th, and the shown month follows
  // the new start.
  if (end == &state->every_day_end && end->end_date < state->every_day_start) {
    std::swap(end->end_date, state->every_day_start);
    int y = 0, m = 0, d = 0;
    if (ParseDate(state->every_day_start, &y, &m, &d)) state->every_day_month = DateOnly(y, m, d);
  }
}

ConstantMonthGrid BuildConstantMonthGrid(int year, int month) {
  ConstantMonthGrid grid;
  grid.title = nbase::FormatWideString(u"%d年 %02d月", year, month);
  int64_t first = DayNumber(year, month, 1);
  int64_t last = DayNumber(year, month, DaysInMonth(year, month));
  // Goes back to the Sunday on or before the 1st. May 2024 begins on a Wednesday, so the grid
  // starts at 28 April and cells[3] is 1 May.
  int64_t start = first - WeekdayOfDayNumber(first);
  for (int n = 0; n < 42; ++n) {
    ConstantCalendarCell& cell = grid.cells[n];
    int64_t number = start + n;
    CivilFromDays(number, &cell.year, &cell.month, &cell.day);
    cell.date = DateText(cell.year, cell.month, cell.day);
    cell.enabled = number >= first && number <= last;
    // Cell 35 opens the sixth row. The days of a month are contiguous, so if this cell lies
    // outside the month, the rest of the row does too. June 2024 starts in cell 6 and its 30th
    // lands exactly here.
    if (n == 35 && cell.enabled) grid.show_sixth_row = true;
  }
  return grid;
}

// Wraps at the ends of the supported years: a step past December of max_year leads to January of
// min_year, and a step back from there to December of max_year. Only the sign of |delta| counts,
// and zero steps forward.
DateTime StepConstantMonth(const DateTime& shown, int delta) {
  DateTime next = delta < 0 ? shown.PreviousMonth() : shown.NextMonth();
  if (next.year() < C().min_year) return DateOnly(C().max_year, 12, std::min(shown.day(), 31));
  if (next.year() > C().max_year) return DateOnly(C().min_year, 1, std::min(shown.day(), 31));
  return next;
}

// The year pages show months without a year, so December and January simply follow each other.
int StepYearPageMonth(int month, int delta) {
  int next = month + (delta < 0 ? -1 : 1);
  if (next < 1) return 12;
  if (next > 12) return 1;
  return next;
}

// Returns 1 for the start day, 2 for days outside the series and 3 for the days it covers. The
// start is tested first, so it keeps its own style even when the series is a single day.
int EveryDayCellStyle(const std::u16string& date, const std::u16string& start,
                      const ConstantEndState& end) {
  if (date == start) return 1;
  std::u16string last;
  if (end.over_pattern == C().over_pattern_date) {
    last = end.end_date;
  } else if (end.over_pattern == C().over_pattern_times) {
    int y = 0, m = 0, d = 0;
    if (ParseDate(start, &y, &m, &d)) {
      int yy = 0, mm = 0, dd = 0;
      // The start day is the first occurrence, hence the minus one: 3 times from 2024-05-30 ends
      // on 2024-06-01.
      CivilFromDays(DayNumber(y, m, d) + std::max(end.times, 1) - 1, &yy, &mm, &dd);
      last = DateText(yy, mm, dd);
    }
  }
  // An empty |last| means there is no known end, and then just the days before the start are
  // outside.
  if (date < start || (!last.empty() && date > last)) return 2;
  return 3;
}

// Goes through numbers to lose the zero padding: "2024-05-01" is shown as "2024年 5月 1日 开始".
std::u16string EveryDayStartText(const std::u16string& start) {
  int y = 0, m = 0, d = 0;
  ParseDate(start, &y, &m, &d);
  return nbase::FormatWideString(u"%d年 %d月 %d日 开始", y, m, d);
}

std::u16string ConstantEndText(const std::u16string& kind, const ConstantEndState& end) {
  const AppConstants& c = C();
  if (end.over_pattern == c.over_pattern_never) return u"永不结束";
  if (end.over_pattern == c.over_pattern_date) {
    int y = 0, m = 0, d = 0;
    ParseDate(end.end_date, &y, &m, &d);
    return nbase::FormatWideString(u"%d年 %d月 %d日 结束", y, m, d);
  }
  // The unit of the count depends on the pattern: weeks for the weekly one, years for the monthly
  // one, occurrences for the daily one. RepeatCountPrompt and CheckRepeatCountInput use the same
  // units and must stay in step.
  if (end.over_pattern == c.over_pattern_times) {
    if (kind == c.constant_pattern_every_week)
      return nbase::FormatWideString(u"%d周后结束", end.times);
    if (kind == c.constant_pattern_every_month)
      return nbase::FormatWideString(u"%d年后结束", end.times);
    return nbase::FormatWideString(u"%d次后结束", end.times);
  }
  return {};
}

ConstantMonthLines BuildConstantMonthLines(int months) {
  std::vector<int> chosen;
  for (int k = 0; k < 12; ++k) {
    if (months & (1 << k)) chosen.push_back(k + 1);
  }
  int n = static_cast<int>(chosen.size());
  // Counts January to September, whose labels are one digit wide; the layout below depends on how
  // many of those there are.
  int one_digit = std::popcount(static_cast<unsigned>(months & 0x1ff));
  auto line = [&](size_t from, size_t to) {
    std::u16string text;
    for (size_t i = from; i < to; ++i) {
      text += nbase::FormatWideString(i == from ? u"%d月" : u"/%d月", chosen[i]);
    }
    return text;
  };
  ConstantMonthLines lines;
  // Six months fit on one line whatever their width, and seven if all are one-digit.
  if (n < 7 || (n == 7 && one_digit == 7)) {
    lines.line1 = line(0, chosen.size());
    return lines;
  }
  // The first line takes seven entries if they are all one-digit, otherwise six. All twelve months
  // split into 1 to 7 and 8 to 12; May to December split into 5 to 10 and 11 to 12.
  size_t split = one_digit >= 7 ? 7 : 6;
  lines.single_line = false;
  lines.line1 = line(0, split);
  lines.line2 = line(split, chosen.size());
  return lines;
}

// February offers 29 days because the page has no year; NextSolarDate passes over the years that
// lack the day. A month outside 1 to 12 gives 0.
int SolarPageMonthDays(int month) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

// Months 11 and 12 carry their traditional names instead of numerals. A number outside 1 to 12
// gives an empty text, which ConstantLunarRowText treats as unreadable.
std::u16string ConstantLunarMonthName(int month) {
  static const char16_t* const kNames[] = {u"正月", u"二月", u"三月", u"四月", u"五月", u"六月",
                                           u"七月", u"八月", u"九月", u"十月", u"冬月", u"腊月"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : u"";
}

std::u16string ConstantLunarDayName(int day) {
  static const char16_t* const kDigits[] = {u"一", u"二", u"三", u"四", u"五",
                                            u"六", u"七", u"八", u"九", u"十"};
  if (day < 1 || day > 30) return {};
  if (day <= 10) return std::u16string(u"初") + kDigits[day - 1];
  // Day 15 reads index 4 and becomes "十五"; the twenties work alike with an offset of 21, so 25
  // becomes "廿五".
  if (day < 20) return std::u16string(u"十") + kDigits[day - 11];
  if (day == 20) return u"廿十";
  if (day < 30) return std::u16string(u"廿") + kDigits[day - 21];
  return u"三十";
}

// Turns "08-15" into "八月十五". An entry that cannot be parsed or is out of range gives an empty
// text, never half a name.
std::u16string ConstantLunarRowText(const std::u16string& entry) {
  int month = 0, day = 0;
  if (!ParseMonthDay(entry, &month, &day)) {
    ZLOG_APP(u"无法解析日期：{0}") << entry;
    return {};
  }
  std::u16string month_name = ConstantLunarMonthName(month);
  std::u16string day_name = ConstantLunarDayName(day);
  if (month_name.empty() || day_name.empty()) return {};
  return month_name + day_name;
}

// This order is the one used for storing and for labels. The list is built on the first call and
// kept, so later changes to the constants would not reach it.
const std::vector<std::u16string>& ConstantAheadKeys() {
  static const std::vector<std::u16string> keys = [] {
    const AppConstants& c = C();
    return std::vector<std::u16string>{c.ahead_right, c.ahead_10m, c.ahead_30m, c.ahead_1h,
                                       c.ahead_3h,    c.ahead_6h,  c.ahead_1d,  c.ahead_2d,
                                       c.ahead_3d,    c.ahead_7d};
  }();
  return keys;
}

// Follows the fixed key order, since the set sorts the keys as text, which would put "10m"
// advances, days and hours out of sequence.
std::u16string JoinAheadLabels(
    const std::set<std::u16string>& aheads,
    const std::function<std::u16string(const std::u16string&)>& label_of) {
  std::u16string text;
  for (const std::u16string& key : ConstantAheadKeys()) {
    if (!aheads.contains(key)) continue;
    if (!text.empty()) text += u' ';
    text += label_of(key);
  }
  return text;
}

std::u16string JoinChannelLabels(
    const std::set<std::u16string>& channels,
    const std::function<std::u16string(const std::u16string&)>& label_of) {
  const AppConstants& c = C();
  std::u16string text;
  // The order desktop, mobile, SMS is set here and does not depend on how the keys sort.
  for (const std::u16string* key :
       {&c.remind_way_desktop_popup, &c.remind_way_mobile_popup, &c.remind_way_sms}) {
    if (!channels.contains(*key)) continue;
    if (!text.empty()) text += u"、";
    text += label_of(*key);
  }
  return text;
}

// Returns copies ordered by user id with the signed-in user moved to the front; changing them does
// not change |users|.
std::vector<ConstantRemindUser> SortedRecipients(const ConstantRemindUsers& users) {
  std::vector<ConstantRemindUser> list;
  list.reserve(users.size());
  for (const auto& [id, user] : users) list.push_back(user);
  std::sort(list.begin(), list.end(), [](const ConstantRemindUser& a, const ConstantRemindUser& b) {
    return a.user_id < b.user_id;
  });
  auto me = std::find_if(list.begin(), list.end(),
                         [](const ConstantRemindUser& u) { return IsCurrentUser(u.user_id); });
  // Rotating instead of swapping keeps the others in order: ids 1, 2, 3 with 3 signed in become 3,
  // 1, 2. If the signed-in user is not a candidate, the list stays sorted by id.
  if (me != list.end()) std::rotate(list.begin(), me, me + 1);
  return list;
}

std::vector<ConstantRemindUser> SortedSelectedRecipients(const ConstantRemindUsers& users) {
  std::vector<ConstantRemindUser> list = SortedRecipients(users);
  std::erase_if(list, [](const ConstantRemindUser& u) { return !u.selected; });
  return list;
}

std::u16string RecipientCountText(const ConstantRemindUsers& users) {
  size_t selected = static_cast<size_t>(std::count_if(
      users.begin(), users.end(), [](const auto& entry) { return entry.second.selected; }));
  return nbase::FormatWideString(u"已选%d人 / 全部%d人", static_cast<int>(selected),
                                 static_cast<int>(users.size()));
}

// Uses the last two characters, so a digit typed at the end pushes the oldest one out: "08"
// followed by 5 is "085" and reads as 85. The range is not checked here; ComputeConstantResult
// does that for the hour and minute.
int ParseConstantTimeField(const std::u16string& text) {
  std::u16string_view tail = text;
  if (tail.size() > 2) tail = tail.substr(tail.size() - 2);
  return static_cast<int>(nbase::ParseLeadingInt64(tail));
}

std::u16string FormatConstantTimeField(int value) {
  return nbase::FormatWideString(u"%02d", value);
}

std::u16string RepeatCountPrompt(const std::u16string& kind) {
  const AppConstants& c = C();
  if (kind == c.constant_pattern_every_day) return u"请输入次数";
  if (kind == c.constant_pattern_every_week) return u"请输入多少周";
  if (kind == c.constant_pattern_every_month) return u"请输入多少年";
  return {};
}

// Sets |count| on success and |message| on refusal, leaving the other untouched. Any kind other
// than weekly or monthly gets the wording for occurrences.
bool CheckRepeatCountInput(const std::u16string& kind, const std::u16string& text, int* count,
                           std::u16string* message) {
  const AppConstants& c = C();
  auto blank = [](char16_t ch) { return ch == 0x20 || ch <= 0x1d; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  std::u16string_view input = std::u16string_view(text).substr(begin, end - begin);
  bool week = kind == c.constant_pattern_every_week;
  bool month = kind == c.constant_pattern_every_month;
  if (input.empty()) {
    *message = RepeatCountPrompt(kind);
    return false;
  }
  // Runs before the conversion, so a sign, a decimal point or an inner space is answered with
  // "digits only": "-5" gets that message, not the one about the minimum.
  if (!std::all_of(input.begin(), input.end(),
                   [](char16_t ch) { return ch >= u'0' && ch <= u'9'; })) {
    *message = u"请输入数字";
    return false;
  }
  int value = 0;
  if (!nbase::StringToInt(input, &value)) {
    *message = u"无法识别为数字，请重新输入";
    return false;
  }
  // The texts name the limit as 100, so they have to change together with max_repeat_number.
  if (value > c.max_repeat_number) {
    *message = week ? u"最多100周" : month ? u"最多100年" : u"最多100次数";
    return false;
  }
  // "After 0 times" has no occurrence at all; the item would silently stop.
  if (value < 1) {
    *message = week ? u"最少1周" : month ? u"最少1年" : u"最少1次";
    return false;
  }
  *count = value;
  return true;
}

}  // namespace zettrapad
