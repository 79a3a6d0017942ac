/*
 * Moves a reminder's pattern between an item's values and the window's combos and day boxes, using
 * row numbers as the data. InitWindow finds, fills and binds the controls; then ShowValues pushes
 * an item in through ShowPattern, and CollectInput reads one back through ReadPattern. Outside the
 * once page, which ItemDateTimeCombos handles, both directions must keep one mapping: hours and
 * minutes equal their row, months and days are the row plus one, and a set of days is a bit mask
 * with day 1 in bit 0. The derived window decides what a confirm click does.
 */
#include "src/gui/base/remind_item_form_base.h"

#include <array>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/window_constant_tables.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::C;

// The time combos' name part of each page after its pattern.
struct PageNames {
  // Points at the string inside the constants object instead of copying it, so that object has to
  // outlive the table.
  const std::u16string* key;
  // Completes control names: u"everyday" leads Time to "combo_hour_for_pattern_everyday" and
  // "combo_minute_for_pattern_everyday".
  const char16_t* suffix;
};
// Built on first use: the constants exist only once start-up has made them
// from the screen and the settings, after every library's static set-up.
const std::array<PageNames, 5>& TimePages() {
  // The once and loop patterns are left out because they have no single hour and minute pair;
  // ShowPattern and ReadPattern return for them before they walk this table.
  static const std::array<PageNames, 5> pages = {{
      {&C().remind_pattern_every_day, u"everyday"},
      {&C().remind_pattern_every_week, u"everyweek"},
      {&C().remind_pattern_every_month, u"everymonth"},
      {&C().remind_pattern_every_solar_year, u"everysolaryear"},
      {&C().remind_pattern_every_lunar_year, u"everylunaryear"},
  }};
  return pages;
}

// The order is the data: row 10 shows 十一 and is read back as month 11.
const char16_t* const kLunarMonths[] = {u"一", u"二", u"三", u"四", u"五",   u"六",
                                        u"七", u"八", u"九", u"十", u"十一", u"十二"};

// 29 for February: the yearly page keeps 29 February.
int SolarYearDays(int month) { return DaysInMonth(2000, month); }

}  // namespace

RemindItemFormBase::RemindItemFormBase() : RichNotifySelectFormBusinessBase(C().note_type_remind) {}

// FindControls has to come before the other steps: they work on the pointers it stores and skip
// the null ones, so a wrong order would leave combos empty or unbound without an error.
void RemindItemFormBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RichNotifySelectFormBusinessBase::InitWindow();
  SetAppIcon();
  FindControls();
  FillCombos();
  BindHandlers();
  ApplyTheme();
}

void RemindItemFormBase::FindControls() {
  pattern_ = FindCombo(u"combo_remind_pattern");
  once_.Find(this, {u"combo_year_for_pattern_once", u"combo_month_for_pattern_once",
                    u"combo_day_for_pattern_once", u"combo_hour_for_pattern_once",
                    u"combo_minute_for_pattern_once"});
  loop_from_hour_ = FindCombo(u"combo_from_hour_for_pattern_loop");
  loop_from_minute_ = FindCombo(u"combo_from_minute_for_pattern_loop");
  loop_to_hour_ = FindCombo(u"combo_to_hour_for_pattern_loop");
  loop_to_minute_ = FindCombo(u"combo_to_minute_for_pattern_loop");
  loop_interval_hour_ = FindCombo(u"combo_interval_hour_for_pattern_loop");
  loop_interval_minute_ = FindCombo(u"combo_interval_minute_for_pattern_loop");
  solar_month_ = FindCombo(u"combo_month_for_pattern_everysolaryear");
  solar_day_ = FindCombo(u"combo_day_for_pattern_everysolaryear");
  lunar_month_ = FindCombo(u"combo_month_for_pattern_everylunaryear");
  lunar_day_ = FindCombo(u"combo_day_for_pattern_everylunaryear");
  // The cast gives null for a missing control and for one that is not a check box, so code that
  // walks the day arrays tests each entry.
  auto box = [this](const char16_t* format, int day) {
    return dynamic_cast<ui::CheckBox*>(FindControl(nbase::FormatWideString(format, day)));
  };
  // Day d goes to slot d - 1, which is also its bit: cb_day3 sits in slot 2 and stands for mask
  // value 4.
  for (int d = 1; d <= 7; ++d) {
    loop_days_[d - 1] = box(u"cb_day%d_for_pattern_loop", d);
    week_days_[d - 1] = box(u"cb_day%d_for_pattern_everyweek", d);
  }
  for (int d = 1; d <= 31; ++d) month_days_[d - 1] = box(u"cb_day%d_for_pattern_everymonth", d);
}

RemindItemFormBase::TimeCombos RemindItemFormBase::Time(const char16_t* page) {
  return {FindCombo(nbase::FormatWideString(u"combo_hour_for_pattern_%s", page)),
          FindCombo(nbase::FormatWideString(u"combo_minute_for_pattern_%s", page))};
}

void RemindItemFormBase::FillCombos() {
  if (pattern_) {
    // Rows follow the order of the choice table because OnPatternSelected and ReadPattern turn a
    // row number back into a key through that same table.
    for (const std::u16string& key : RemindPatternChoices().values) {
      if (ui::Box* row = CreatePatternComboItem(RemindPatternChoices().labels.at(key))) {
        pattern_->Add(row);
      }
    }
  }
  once_.Fill(GetScalePercent());
  for (ui::Combo* hour : {loop_from_hour_, loop_to_hour_, loop_interval_hour_}) {
    FillTimeCombo(hour, 0, 23, u"%d时");
  }
  for (ui::Combo* minute : {loop_from_minute_, loop_to_minute_, loop_interval_minute_}) {
    FillTimeCombo(minute, 0, 59, u"%d分");
  }
  for (const PageNames& page : TimePages()) {
    const TimeCombos time = Time(page.suffix);
    FillTimeCombo(time.hour, 0, 23, u"%d时");
    FillTimeCombo(time.minute, 0, 59, u"%d分");
  }
  FillTimeCombo(solar_month_, 1, 12, u"%d月");
  // Starts with the longest month; RefreshSolarDays cuts or extends the list once a month is
  // chosen.
  FillTimeCombo(solar_day_, 1, 31, u"%d日");
  if (lunar_month_) {
    for (const char16_t* name : kLunarMonths) {
      lunar_month_->Add(CreateTimeComboItem(nbase::FormatWideString(u"%s月", name)));
    }
  }
  if (lunar_day_) {
    // A lunar month has at most 30 days. This list is not adjusted to the chosen month, unlike the
    // solar one.
    for (int d = 1; d <= 30; ++d) lunar_day_->Add(CreateTimeComboItem(GetLunarDayName(d)));
  }
}

void RemindItemFormBase::BindHandlers() {
  BindCaptionButtons();
  // Skips a combo the layout lacks. The event's wParam carries the selected row, and the weak
  // callback ties the handler to the window's lifetime.
  auto on_select = [this](ui::Combo* combo, auto action) {
    if (!combo) return;
    combo->AttachSelect(ToWeakCallback([this, action](ui::EventArgs* args) {
      action(static_cast<int>(args->wParam));
      return true;
    }));
  };
  on_select(pattern_, [this](int row) { OnPatternSelected(row); });
  // The row is ignored since RefreshSolarDays reads the month from the combo itself, which also
  // lets ShowPattern call it without an event.
  on_select(solar_month_, [this](int) { RefreshSolarDays(); });
  for (ui::Combo* combo : {pattern_, loop_from_hour_, loop_from_minute_, loop_to_hour_,
                           loop_to_minute_, loop_interval_hour_, loop_interval_minute_,
                           solar_month_, solar_day_, lunar_month_, lunar_day_}) {
    CenterComboDropList(combo);
  }
  once_.Bind(this);
  for (const PageNames& page : TimePages()) {
    const TimeCombos time = Time(page.suffix);
    CenterComboDropList(time.hour);
    CenterComboDropList(time.minute);
  }
  if (ui::Control* now = FindControl(u"btn_set_current_time")) {
    now->AttachClick(ToWeakCallback([this](ui::EventArgs*) {
      once_.SetNow();
      return true;
    }));
  }
  if (ui::Control* confirm = FindControl(u"btn_confirm")) {
    // The bool from OnConfirmClick is dropped; the click counts as handled whether or not the
    // input was accepted.
    confirm->AttachClick(ToWeakCallback([this](ui::EventArgs* args) {
      OnConfirmClick(args);
      return true;
    }));
  }
}

void RemindItemFormBase::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RichNotifySelectFormBusinessBase::ApplyTheme();
  ApplyCaptionTheme();
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"item_setting/";
  auto combo = [&](const std::u16string& name, const char16_t* background, bool time) {
    SetWindowControlBkImage(this, name, scale, folder, background);
    // Drops the six characters of "combo_", so combo_hour_for_pattern_everyday leads to
    // control_icon_hour_for_pattern_everyday_normal and its _hover twin. Names passed in must
    // start with that prefix.
    const std::u16string icon = u"control_icon_" + name.substr(6);
    SetWindowControlBkImage(this, icon + u"_normal", scale, folder,
                            time ? u"icon_combo_time_default" : u"icon_combo_default");
    SetWindowControlBkImage(this, icon + u"_hover", scale, folder,
                            time ? u"icon_combo_time_hover" : u"icon_combo_hover");
  };
  combo(u"combo_remind_pattern", u"bk_combo_default", false);
  for (const char16_t* name : {u"combo_year_for_pattern_once", u"combo_month_for_pattern_once",
                               u"combo_hour_for_pattern_once", u"combo_minute_for_pattern_once"}) {
    combo(name, u"bk_combo_time", true);
  }
  combo(u"combo_day_for_pattern_once", u"bk_combo_time_104_30", true);
  for (const char16_t* page : {u"everysolaryear", u"everylunaryear"}) {
    for (const char16_t* part : {u"month", u"day", u"hour", u"minute"}) {
      combo(nbase::FormatWideString(u"combo_%s_for_pattern_%s", part, page), u"bk_combo_time",
            true);
    }
  }
  for (const char16_t* part : {u"from_hour", u"from_minute", u"to_hour", u"to_minute",
                               u"interval_hour", u"interval_minute"}) {
    combo(nbase::FormatWideString(u"combo_%s_for_pattern_loop", part), u"bk_combo_time_74_30",
          true);
  }
  for (const char16_t* page : {u"everyday", u"everyweek", u"everymonth"}) {
    for (const char16_t* part : {u"hour", u"minute"}) {
      combo(nbase::FormatWideString(u"combo_%s_for_pattern_%s", part, page), u"bk_combo_time_74_30",
            true);
    }
  }
  const std::u16string common = GetThemeFreeCommonFolder();
  // Generic because the arrays differ in length: 7 boxes for a week, 31 for a month.
  auto boxes = [&](auto& list) {
    for (ui::CheckBox* box : list) {
      if (box) SetCheckBoxStateImages(box, scale, common, u"icon_checkbox_", false, {0, 2, 16, 18});
    }
  };
  boxes(loop_days_);
  boxes(week_days_);
  boxes(month_days_);
  ReloadContentLook();
}

// Sets the unchecked boxes too, so nothing remains from the values shown before. Mask 5 (binary
// 101) checks the boxes of day 1 and day 3 and clears the others; bits at or above |count| are
// ignored.
void RemindItemFormBase::ShowDays(ui::CheckBox* const* boxes, int count, int64_t bits) {
  for (int i = 0; i < count; ++i) {
    if (boxes[i]) boxes[i]->SetCheck(((bits >> i) & 1) != 0);
  }
}

// The inverse of ShowDays: boxes 1 and 3 checked give 1 + 4 = 5. A missing box counts as
// unchecked, and 0 means no day was chosen, which ReadPattern refuses.
int64_t RemindItemFormBase::ReadDays(ui::CheckBox* const* boxes, int count) {
  int64_t bits = 0;
  for (int i = 0; i < count; ++i) {
    if (boxes[i] && boxes[i]->IsChecked()) bits |= int64_t{1} << i;
  }
  return bits;
}

// Uses the values as row numbers without checking their ranges, so stored values need
// RepairRemindItemValues first, as ShowValues does.
void RemindItemFormBase::ShowPattern(const RemindItemModifyInfo& v) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ChoiceTable& patterns = RemindPatternChoices();
  int row = FindChoice(patterns, v.remind_pattern);
  if (row < 0) row = 0;
  const std::u16string& key = patterns.values[static_cast<size_t>(row)];
  // Selected quietly because the combo's select handler, OnPatternSelected, calls ShowPattern with
  // default values, which would replace the ones being shown.
  SelectComboRowQuietly(pattern_, row);
  for (const std::u16string& page : patterns.values) {
    if (ui::Control* box = FindControl(u"vbox_pattern_" + page)) box->SetVisible(page == key);
  }
  if (key != v.remind_pattern) {
    // An unknown stored pattern opens on the once page at now.
    RemindItemModifyInfo once = v;
    // The key now comes from the table, so the nested call finds it and does not recurse again.
    // Working on a copy leaves the caller's values as they were.
    once.remind_pattern = key;
    ResetRemindPatternDefaults(&once);
    return ShowPattern(once);
  }
  const AppConstants& k = C();
  if (key == k.remind_pattern_once) {
    return once_.Set(v.remind_year, v.remind_month, v.remind_day, v.remind_hour, v.remind_minute);
  }
  if (key == k.remind_pattern_loop) {
    ShowDays(loop_days_.data(), 7, v.remind_days_of_week);
    SelectComboRowQuietly(loop_from_hour_, v.remind_hour_from);
    SelectComboRowQuietly(loop_from_minute_, v.remind_minute_from);
    SelectComboRowQuietly(loop_to_hour_, v.remind_hour_to);
    SelectComboRowQuietly(loop_to_minute_, v.remind_minute_to);
    // The interval is kept in minutes: 90 shows as row 1 for hours and row 30 for minutes, and
    // ReadPattern joins them again as 1 * 60 + 30.
    SelectComboRowQuietly(loop_interval_hour_, v.remind_interval / 60);
    SelectComboRowQuietly(loop_interval_minute_, v.remind_interval % 60);
    return;
  }
  for (const PageNames& page : TimePages()) {
    if (key != *page.key) continue;
    const TimeCombos time = Time(page.suffix);
    SelectComboRowQuietly(time.hour, v.remind_hour);
    SelectComboRowQuietly(time.minute, v.remind_minute);
  }
  if (key == k.remind_pattern_every_week) ShowDays(week_days_.data(), 7, v.remind_days_of_week);
  if (key == k.remind_pattern_every_month) ShowDays(month_days_.data(), 31, v.remind_days_of_month);
  if (key == k.remind_pattern_every_solar_year) {
    SelectComboRowQuietly(solar_month_, v.remind_month - 1);
    // The day list must fit the month before the day is selected. If the list was last cut to 29
    // rows for February, 31 March needs row 30, which exists only after this call.
    RefreshSolarDays();
    SelectComboRowQuietly(solar_day_, v.remind_day - 1);
  }
  if (key == k.remind_pattern_every_lunar_year) {
    SelectComboRowQuietly(lunar_month_, v.remind_month - 1);
    SelectComboRowQuietly(lunar_day_, v.remind_day - 1);
  }
}

// Fits the day list to the selected month while keeping the chosen day where possible. With 31
// January selected, a change to February removes rows 29 and 30, and the selection moves to row
// 28, the 29th.
void RemindItemFormBase::RefreshSolarDays() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!solar_month_ || !solar_day_) return;
  const int days = SolarYearDays(solar_month_->GetCurSel() + 1);
  // A combo with row -1 would ask for month 0; a count that is not positive leaves the list
  // untouched.
  if (days <= 0) return;
  // Read before any row is removed, since removing the selected row can change the selection.
  const int previous = solar_day_->GetCurSel();
  while (solar_day_->GetItemCount() > days) {
    solar_day_->RemoveAt(static_cast<size_t>(solar_day_->GetItemCount() - 1));
  }
  // Continues after the rows that are left: from 29 rows to a 31-day month it adds 30 and 31. When
  // the length already fits, the range is empty.
  FillTimeCombo(solar_day_, solar_day_->GetItemCount() + 1, days, u"%d日");
  if (previous >= days) solar_day_->SelectItem(days - 1, false);
  solar_day_->Invalidate();
}

// Starts from a fresh item, so input on the page being left is not carried over, and going back to
// that pattern shows its defaults again. A row outside the table shows a tip and leaves the page
// unchanged.
void RemindItemFormBase::OnPatternSelected(int row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string key;
  if (!ChoiceAt(RemindPatternChoices(), row, &key)) return ShowTip(u"内部错误");
  RemindItemModifyInfo fresh;
  fresh.remind_pattern = key;
  ResetRemindPatternDefaults(&fresh);
  ShowPattern(fresh);
}

// Writes into |v| while it checks, so after a false result |v| holds a partly filled pattern and
// must not be stored.
bool RemindItemFormBase::ReadPattern(RemindItemModifyInfo* v) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string key;
  if (!pattern_ || !ChoiceAt(RemindPatternChoices(), pattern_->GetCurSel(), &key)) {
    ShowTip(u"内部错误");
    return false;
  }
  v->remind_pattern = key;
  // Has to run before the page is read: it gives the fields of the other patterns their defaults,
  // and run later it could overwrite the input.
  ResetRemindPatternDefaults(v);
  // A missing combo reads as row 0, which the callers that add one turn into the first month or
  // day.
  auto row = [](ui::Combo* combo) -> int64_t { return combo ? combo->GetCurSel() : 0; };
  const AppConstants& k = C();
  const std::u16string no_day = u"至少选择一日";
  if (key == k.remind_pattern_once) {
    once_.Read(v);
    return true;
  }
  if (key == k.remind_pattern_loop) {
    v->remind_hour_from = row(loop_from_hour_);
    v->remind_minute_from = row(loop_from_minute_);
    v->remind_hour_to = row(loop_to_hour_);
    v->remind_minute_to = row(loop_to_minute_);
    v->remind_interval = row(loop_interval_hour_) * 60 + row(loop_interval_minute_);
    v->remind_days_of_week = ReadDays(loop_days_.data(), 7);
    // Tested before the interval, so when both are wrong the user sees the tip about the days
    // first.
    if (v->remind_days_of_week == 0) {
      ShowTip(no_day);
      return false;
    }
    if (v->remind_interval < k.min_remind_interval_minutes) {
      ShowTip(
          nbase::FormatWideString(u"提醒时间间隔不能小于%d分钟", k.min_remind_interval_minutes));
      return false;
    }
    return true;
  }
  for (const PageNames& page : TimePages()) {
    if (key != *page.key) continue;
    const TimeCombos time = Time(page.suffix);
    v->remind_hour = row(time.hour);
    v->remind_minute = row(time.minute);
  }
  if (key == k.remind_pattern_every_week) {
    v->remind_days_of_week = ReadDays(week_days_.data(), 7);
    if (v->remind_days_of_week == 0) {
      ShowTip(no_day);
      return false;
    }
  } else if (key == k.remind_pattern_every_month) {
    v->remind_days_of_month = ReadDays(month_days_.data(), 31);
    if (v->remind_days_of_month == 0) {
      ShowTip(no_day);
      return false;
    }
  } else if (key == k.remind_pattern_every_solar_year) {
    // The day needs no check against the month here, because RefreshSolarDays has already limited
    // the rows to days that month can have.
    v->remind_month = row(solar_month_) + 1;
    v->remind_day = row(solar_day_) + 1;
  } else if (key == k.remind_pattern_every_lunar_year) {
    v->remind_month = row(lunar_month_) + 1;
    v->remind_day = row(lunar_day_) + 1;
  }
  return true;
}

bool RemindItemFormBase::CollectInput(RemindItemModifyInfo* values) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The && chain fixes the order of the tips: after a refused pattern, recipients and content are
  // not read, while the ways are already in |values|.
  return ReadRemindWays(values) && ReadPattern(values) &&
         ReadRemindUsers(&values->remind_user_ids) && ReadContent(&values->content);
}

void RemindItemFormBase::ShowValues(const RemindItemFormArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Copied because the repair changes the values and |args| is const. The repair must come before
  // ShowPattern, which selects rows straight from them.
  RemindItemModifyInfo values = args.values;
  RepairRemindItemValues(&values);
  my_team_role_ = args.my_team_role;
  ShowRemindWays(values);
  ShowPattern(values);
  LoadContentWithoutUndo(values.content);
  SetRemindCrews(values.remind_user_ids, args.team_members);
  // Done last, after all the controls have been loaded. team_id_ is not set in this method, only
  // the role.
  if (ui::RichEdit* edit = GetContentEdit()) edit->SetFocus();
}

}  // namespace zettrapad
