#include "src/module/data/calendar_data/holidays.h"

#include <algorithm>
#include <tuple>

#include "src/module/data/note_data/decision_ports.h"
#include "src/module/db/data_db.h"
#include "src/runtime/account_database_files.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {
namespace {

struct LoadedHolidays {
  HolidayMap days;
  std::vector<DateIdInfo> dates;
};

LoadedHolidays& Loaded() {
  static LoadedHolidays* loaded = new LoadedHolidays;
  return *loaded;
}

std::vector<std::u16string> SplitNames(const std::u16string& text) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(u',', start), text.size());
    if (comma > start) parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

}  // namespace

bool DateIdLess::operator()(const DateIdInfo& a, const DateIdInfo& b) const {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

void LoadHolidays() {
  std::vector<HolidayRecord> rows;
  {
    AnonymousDataDBGuard guard;
    if (!guard.Acquire() || !guard.db()->GetHolidays(&rows)) return;
  }
  LoadedHolidays loaded;
  for (HolidayRecord& row : rows) {
    DateIdInfo date;
    if (!ParseDateText(row.solar_date, &date)) continue;
    if (loaded.days.emplace(date, std::move(row)).second) loaded.dates.push_back(date);
  }
  std::sort(loaded.dates.begin(), loaded.dates.end(), DateIdLess());
  Loaded() = std::move(loaded);
}

const std::vector<DateIdInfo>& GetLoadedHolidayDates() { return Loaded().dates; }

bool FindHoliday(const DateIdInfo& date, HolidayRecord* out) {
  const auto it = Loaded().days.find(date);
  if (it == Loaded().days.end()) return false;
  *out = it->second;
  return true;
}

void MakeHolidayInfo(const HolidayRecord& record, HolidayInfo* out) {
  HolidayInfo info;
  const std::vector<std::u16string> names = SplitNames(record.holiday_name);
  if (!names.empty()) {
    info.has_text = true;
    info.text = names.front();
    info.is_festival = true;
  } else if (!record.term_name.empty()) {
    info.has_text = true;
    info.text = record.term_name;
    info.is_solar_term = true;
  }
  info.is_workday_shift = record.day_type == u"workday_shift";
  info.is_holiday = record.day_type == u"holiday";
  *out = std::move(info);
}

void EnsureHolidays(const ResultCallback& callback) {
  if (Loaded().dates.empty()) LoadHolidays();
  if (!Loaded().dates.empty() && IsDateLater(Loaded().dates.back(), GetClockDate())) {
    PostResultToUi(callback, true, u"操作成功");
    return;
  }
  OtherManager().GetCalendar({[callback](bool ok, const std::u16string& message) {
    if (ok) LoadHolidays();
    PostResultToUi(callback, ok, message);
  }});
}

void ResetLoadedHolidaysForTesting() { Loaded() = LoadedHolidays(); }

}  // namespace zettrapad
