// The rule checks of a stored repeat record: each walks one pattern's rules in
// order and writes one LV_APP log line for the first broken rule. They only
// diagnose; the editor's loader repairs what it reads field by field.
#pragma once

#include <string>

#include "src/core/view_records.h"

namespace zettrapad {

bool CheckRemindRules(const ConstantData& data);
bool CheckDatePatternRules(const ConstantData& data);
bool CheckEveryDayPatternRules(const ConstantData& data);
bool CheckEveryWeekPatternRules(const ConstantData& data);
bool CheckEveryMonthPatternRules(const ConstantData& data);
bool CheckEverySolarYearPatternRules(const ConstantData& data);
bool CheckEveryLunarYearPatternRules(const ConstantData& data);
bool CheckOncePatternRules(const ConstantData& data);

// The check of |data|'s pattern; true (and nothing logged) for an empty or
// unknown pattern.
bool CheckPatternRules(const ConstantData& data);

// Exact matches against the constants' keys.
bool IsValidPredefinedAhead(const std::u16string& key);
bool IsValidOverPattern(const std::u16string& key);

// The record's 26 fields, one "name=value" line each, to the log at LV_PRO,
// after |heading|.
void DumpConstantData(const std::u16string& heading, const ConstantData& data);

}  // namespace zettrapad
