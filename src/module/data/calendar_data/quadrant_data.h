// The quadrant view: its filter (all items, the user's own, or one team's, in
// a date range; the default is this month of everything, or of the user's own
// items while logged out or without a team), whether a kept filter still makes
// sense, and the four lists of to-do and time-axis items by priority. Each
// list has the open items earliest first, then the finished to-do items latest
// first; equal times go by item id. Nothing is cached.
//
// Functions that depend on today take it as a last argument defaulting to the
// clock's. UI thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "src/core/view_records.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

using QuadrantFilter = ItemSettingPartB;

struct QuadrantItemEntry {
  std::u16string note_type;  // "todo_note" or "timeline_note"
  ItemIdInfoType item;
  int64_t time = 0;  // seconds since 1970
};

// The lists of "ui", "nui", "uni" and "nuni", in this order.
struct QuadrantData {
  std::array<std::vector<QuadrantItemEntry>, 4> lists;
};

void ResetQuadrantFilter(QuadrantFilter* filter, const DateIdInfo& today = GetTodayDate());
// A team that is gone, or a chosen member no longer in it, makes the filter
// invalid; the window then resets it.
bool IsQuadrantFilterValid(const QuadrantFilter& filter);
// False, |out| untouched, when a list could not be built.
bool GetQuadrantData(const QuadrantFilter& filter, QuadrantData* out);
// "前天" … "后天", else "MM-DD" in this year, else "YYYY-MM-DD".
std::u16string GetRelativeDayLabel(const DateIdInfo& date,
                                   const DateIdInfo& today = GetTodayDate());

}  // namespace zettrapad
