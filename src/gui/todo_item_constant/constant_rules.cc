#include "src/gui/todo_item_constant/constant_rules.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/core/regex_util.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {

namespace {

using runtime_shortcuts::C;

bool IsSwitch(const std::u16string& value) { return value == C().setting_on || value == u"off"; }

bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// Logs |message| with |value| and answers false: the shape of every broken rule.
template <typename T>
bool Broken(std::u16string_view message, const T& value) {
  ZLOG_APP(message) << value;
  return false;
}

bool CheckNextOccurrence(const ConstantData& d) {
  if (!RegexFullMatch(C().regex_constant_at, d.constant_at)) {
    return Broken(u"出现不符合规则的重复日，constant_at：{0}", d.constant_at);
  }
  return true;
}

bool CheckStart(const ConstantData& d) {
  if (!InRange(d.constant_year_from, C().min_year, C().max_year)) {
    return Broken(u"出现不符合规则的开始重复日期，constant_year_from：{0}",
                  static_cast<int32_t>(d.constant_year_from));
  }
  if (!InRange(d.constant_month_from, 1, 12)) {
    return Broken(u"出现不符合规则的开始重复日期，constant_month_from：{0}",
                  static_cast<int32_t>(d.constant_month_from));
  }
  if (!InRange(d.constant_day_from, 1, 31)) {
    return Broken(u"出现不符合规则的开始重复日期，constant_day_from：{0}",
                  static_cast<int32_t>(d.constant_day_from));
  }
  return true;
}

bool CheckEnd(const ConstantData& d) {
  if (!IsValidOverPattern(d.constant_over_pattern)) {
    return Broken(u"出现不符合规则的结束重复模式，constant_over_pattern：{0}",
                  d.constant_over_pattern);
  }
  if (d.constant_over_pattern == C().over_pattern_date) {
    if (!InRange(d.constant_year_to, C().min_year, C().max_year)) {
      return Broken(u"出现不符合规则的结束重复日期，constant_year_to：{0}",
                    static_cast<int32_t>(d.constant_year_to));
    }
    if (!InRange(d.constant_month_to, 1, 12)) {
      return Broken(u"出现不符合规则的结束重复日期，constant_month_to：{0}",
                    static_cast<int32_t>(d.constant_month_to));
    }
    if (!InRange(d.constant_day_to, 1, 31)) {
      return Broken(u"出现不符合规则的结束重复日期，constant_day_to：{0}",
                    static_cast<int32_t>(d.constant_day_to));
    }
  }
  if (d.constant_times < 0) {
    return Broken(u"出现不符合规则的重复次数，constant_times：{0}",
                  static_cast<int32_t>(d.constant_times));
  }
  return true;
}

bool CheckDaysOfYear(const ConstantData& d) {
  if (!RegexFullMatch(C().regex_constant_days_of_year, d.constant_days_of_year)) {
    return Broken(u"出现不符合规则的日期，constant_days_of_year：{0}", d.constant_days_of_year);
  }
  return true;
}

}  // namespace

bool IsValidPredefinedAhead(const std::u16string& key) {
  const AppConstants& c = C();
  for (const std::u16string* k :
       {&c.ahead_right, &c.ahead_10m, &c.ahead_30m, &c.ahead_1h, &c.ahead_3h, &c.ahead_6h,
        &c.ahead_1d, &c.ahead_2d, &c.ahead_3d, &c.ahead_7d}) {
    if (key == *k) return true;
  }
  return false;
}

bool IsValidOverPattern(const std::u16string& key) {
  return key == C().over_pattern_date || key == C().over_pattern_never ||
         key == C().over_pattern_times;
}

bool CheckRemindRules(const ConstantData& d) {
  if (!IsSwitch(d.notify_sms)) {
    return Broken(u"出现不符合规则的提醒短信开关，notify_sms：{0}", d.notify_sms);
  }
  if (!IsSwitch(d.notify_desktop_popup)) {
    return Broken(u"出现不符合规则的提醒弹窗开关，notify_desktop_popup：{0}",
                  d.notify_desktop_popup);
  }
  if (!IsSwitch(d.notify_mobile_popup)) {
    return Broken(u"出现不符合规则的提醒弹窗开关，notify_mobile_popup：{0}", d.notify_mobile_popup);
  }
  if (!InRange(d.notify_hour, 0, 23)) {
    return Broken(u"出现不符合规则的提醒时间，notify_hour：{0}",
                  static_cast<int32_t>(d.notify_hour));
  }
  if (!InRange(d.notify_minute, 0, 59)) {
    return Broken(u"出现不符合规则的提醒时间，notify_minute：{0}",
                  static_cast<int32_t>(d.notify_minute));
  }
  if (!RegexFullMatch(C().regex_notify_user_ids, d.notify_user_ids)) {
    return Broken(u"出现不符合规则的提醒对象，notify_user_ids：{0}", d.notify_user_ids);
  }
  bool any = false;
  bool all_valid = true;
  std::u16string_view rest = d.notify_predefined_aheads;
  while (!rest.empty()) {
    size_t space = rest.find(u' ');
    std::u16string_view part = rest.substr(0, space);
    if (!part.empty()) {
      any = true;
      all_valid = all_valid && IsValidPredefinedAhead(std::u16string(part));
    }
    rest = space == std::u16string_view::npos ? std::u16string_view() : rest.substr(space + 1);
  }
  if (!any || !all_valid) {
    return Broken(u"出现不符合规则的提前提醒，notify_predefined_aheads：{0}",
                  d.notify_predefined_aheads);
  }
  return true;
}

bool CheckDatePatternRules(const ConstantData& d) {
  if (!CheckNextOccurrence(d)) return false;
  if (!RegexFullMatch(C().regex_constant_dates, d.constant_dates)) {
    return Broken(u"出现不符合规则的指定日期，constant_dates：{0}", d.constant_dates);
  }
  return true;
}

bool CheckEveryDayPatternRules(const ConstantData& d) {
  return CheckNextOccurrence(d) && CheckStart(d) && CheckEnd(d);
}

bool CheckEveryWeekPatternRules(const ConstantData& d) {
  if (!CheckNextOccurrence(d) || !CheckStart(d)) return false;
  if (d.constant_days_of_week <= 0) {
    return Broken(u"出现不符合规则的已选周的哪几天，constant_days_of_week：{0}",
                  static_cast<int32_t>(d.constant_days_of_week));
  }
  return CheckEnd(d);
}

bool CheckEveryMonthPatternRules(const ConstantData& d) {
  if (!CheckNextOccurrence(d) || !CheckStart(d)) return false;
  if (d.constant_months_of_year <= 0) {
    return Broken(u"出现不符合规则的已选月份，constant_months_of_year：{0}",
                  static_cast<int32_t>(d.constant_months_of_year));
  }
  if (d.constant_days_of_month <= 0) {
    return Broken(u"出现不符合规则的已选月的哪几天，constant_days_of_month：{0}",
                  static_cast<int32_t>(d.constant_days_of_month));
  }
  return CheckEnd(d);
}

bool CheckEverySolarYearPatternRules(const ConstantData& d) {
  return CheckNextOccurrence(d) && CheckDaysOfYear(d);
}

bool CheckEveryLunarYearPatternRules(const ConstantData& d) {
  return CheckNextOccurrence(d) && CheckDaysOfYear(d);
}

bool CheckOncePatternRules(const ConstantData& d) {
  if (!CheckNextOccurrence(d)) return false;
  if (!InRange(d.notify_year, C().min_year, C().max_year)) {
    return Broken(u"出现不符合规则的开始重复日期，notify_year：{0}",
                  static_cast<int32_t>(d.notify_year));
  }
  if (!InRange(d.notify_month, 1, 12)) {
    return Broken(u"出现不符合规则的开始重复日期，notify_month：{0}",
                  static_cast<int32_t>(d.notify_month));
  }
  if (!InRange(d.notify_day, 1, 31)) {
    return Broken(u"出现不符合规则的开始重复日期，notify_day：{0}",
                  static_cast<int32_t>(d.notify_day));
  }
  return true;
}

bool CheckPatternRules(const ConstantData& d) {
  const AppConstants& c = C();
  const std::u16string& p = d.constant_pattern;
  if (p == c.constant_pattern_date) return CheckDatePatternRules(d);
  if (p == c.constant_pattern_every_day) return CheckEveryDayPatternRules(d);
  if (p == c.constant_pattern_every_week) return CheckEveryWeekPatternRules(d);
  if (p == c.constant_pattern_every_month) return CheckEveryMonthPatternRules(d);
  if (p == c.constant_pattern_every_solar_year) return CheckEverySolarYearPatternRules(d);
  if (p == c.constant_pattern_every_lunar_year) return CheckEveryLunarYearPatternRules(d);
  if (p == c.constant_pattern_once) return CheckOncePatternRules(d);
  return true;
}

void DumpConstantData(const std::u16string& heading, const ConstantData& d) {
  ZLOG_PRO(heading);
  auto text = [](const char16_t* name, const std::u16string& value) {
    ZLOG_PRO(u"{0}={1}") << name << value;
  };
  auto number = [](const char16_t* name, int64_t value) { ZLOG_PRO(u"{0}={1}") << name << value; };
  text(u"notify_sms", d.notify_sms);
  text(u"notify_desktop_popup", d.notify_desktop_popup);
  text(u"notify_mobile_popup", d.notify_mobile_popup);
  number(u"notify_year", d.notify_year);
  number(u"notify_month", d.notify_month);
  number(u"notify_day", d.notify_day);
  number(u"notify_hour", d.notify_hour);
  number(u"notify_minute", d.notify_minute);
  text(u"notify_user_ids", d.notify_user_ids);
  text(u"notify_predefined_aheads", d.notify_predefined_aheads);
  text(u"notify_custom_aheads", d.notify_custom_aheads);
  text(u"constant_pattern", d.constant_pattern);
  number(u"constant_days_of_week", d.constant_days_of_week);
  number(u"constant_days_of_month", d.constant_days_of_month);
  number(u"constant_months_of_year", d.constant_months_of_year);
  text(u"constant_days_of_year", d.constant_days_of_year);
  text(u"constant_dates", d.constant_dates);
  number(u"constant_year_from", d.constant_year_from);
  number(u"constant_month_from", d.constant_month_from);
  number(u"constant_day_from", d.constant_day_from);
  number(u"constant_year_to", d.constant_year_to);
  number(u"constant_month_to", d.constant_month_to);
  number(u"constant_day_to", d.constant_day_to);
  text(u"constant_over_pattern", d.constant_over_pattern);
  number(u"constant_times", d.constant_times);
  text(u"constant_at", d.constant_at);
}

}  // namespace zettrapad
