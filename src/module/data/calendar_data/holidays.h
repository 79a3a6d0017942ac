// Holidays, festival and solar-term names and shifted working days for the
// calendar: an in-memory copy of the guest database's holidays table, by
// date, refreshed from the service when it does not reach past today. UI
// thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/bookkeeping_records.h"

namespace zettrapad {

// What a day box shows of a stored day.
struct HolidayInfo {
  bool has_text = false;
  std::u16string text;
  bool is_festival = false;
  bool is_solar_term = false;
  bool is_workday_shift = false;
  bool is_holiday = false;
};

struct DateIdLess {
  bool operator()(const DateIdInfo& a, const DateIdInfo& b) const;
};
using HolidayMap = std::map<DateIdInfo, HolidayRecord, DateIdLess>;

// Rebuilds the copy from the guest database; an unreadable database or table
// keeps what was loaded. Rows without a readable date are skipped; of two
// rows of one date the first stays.
void LoadHolidays();
// The loaded dates, ascending.
const std::vector<DateIdInfo>& GetLoadedHolidayDates();
// The stored day of |date|; false when there is none.
bool FindHoliday(const DateIdInfo& date, HolidayRecord* out);

// The first of the holiday names (split at ","), else the solar term.
void MakeHolidayInfo(const HolidayRecord& record, HolidayInfo* out);

// When the loaded days do not reach past today, downloads them (and reloads
// on success); |callback| is posted to thread 0 either way.
void EnsureHolidays(const ResultCallback& callback);

// Forgets the loaded days (tests).
void ResetLoadedHolidaysForTesting();

}  // namespace zettrapad
