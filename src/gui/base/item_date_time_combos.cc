#include "src/gui/base/item_date_time_combos.h"

#include <algorithm>
#include <cstdlib>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/language_table.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/tip_bar.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

ui::Box* CreateTimeComboRow(const std::u16string& text, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* row = ui::CreateBoxFromLayout(u"combo/vqx_time_combo_item.xml", {}, scale);
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(row)) label->SetText(text);
  return row;
}

void FillTimeComboRows(ui::Combo* combo, int first, int last, const char16_t* format, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!combo) return;
  for (int value = first; value <= last; ++value) {
    if (ui::Box* row = CreateTimeComboRow(nbase::FormatWideString(format, value), scale)) {
      combo->Add(row);
    }
  }
}

void SelectComboRowQuietly(ui::Combo* combo, int64_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!combo || index < 0 || index >= combo->GetItemCount() || index == combo->GetCurSel()) return;
  combo->SelectItem(static_cast<int>(index), false);
}

int CenteredFirstComboRow(int count, int selected, int visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (selected < 0 || selected >= count || visible <= 0 || count < visible) return -1;
  int above = selected;
  int below = selected;
  int gathered = 1;
  bool up = true;
  while (gathered < visible) {
    if (up ? above > 0 : below < count - 1) {
      up ? --above : ++below;
      ++gathered;
    }
    up = !up;
  }
  return above;
}

void CenterComboDropListNow(ui::Combo* combo, int selected) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::ListBox* list = combo ? combo->GetListBox() : nullptr;
  if (!list || selected < 0 || selected >= list->GetCount()) return;
  ui::Control* row = list->GetItemAt(static_cast<size_t>(selected));
  const int row_height = row ? std::max(row->GetFixedHeight(), row->GetPos().GetHeight()) : 0;
  if (row_height <= 0) return;
  const int drop_height =
      list->GetPos().GetHeight() > 0 ? list->GetPos().GetHeight() : combo->GetDropBoxSize().cy;
  const int top = CenteredFirstComboRow(list->GetCount(), selected, drop_height / row_height);
  if (top >= 0) list->SetScrollPosY(top * row_height);
}

void ShowItemEditorTip(ui::Window* window, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HideItemEditorTip(window);
  if (auto* label = dynamic_cast<ui::Label*>(window->FindControl(u"label_tip")))
    label->SetText(text);
  ShowTipBar(window, window->FindControl(u"hbox_tip"), false);
}

void ShowItemEditorLoading(ui::Window* window, bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = window->FindControl(u"vbox_loading");
  if (!loading) return;
  loading->SetVisible(show);
  if (!show) return;
  const int tip = std::rand() % gAppConstants->loading_tip_count;
  if (auto* label = dynamic_cast<ui::Label*>(window->FindControl(u"label_loading_tip"))) {
    label->SetText(ui::LanguageTable::GetText(nbase::FormatWideString(u"STRING_TIP_%d_", tip)));
  }
}

void HideItemEditorTip(ui::Window* window) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const char16_t* name : {u"hbox_tip", u"hbox_mask", u"label_mask_tip"}) {
    if (ui::Control* control = window->FindControl(name)) control->SetVisible(false);
  }
}

void ApplyItemEditorCaptionTheme(ui::Window* window) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = window->GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"item_setting/";
  SetWindowButtonStateImages(window, u"btn_min", scale, folder, u"btn_caption_min_");
  SetWindowButtonStateImages(window, u"btn_close", scale, folder, u"btn_caption_close_");
  SetWindowButtonStateImages(window, u"btn_confirm", scale, common, u"btn_confirm_", false,
                             {8, 8, 8, 8});
}

int ItemEditorMonthDays(int64_t year, int64_t month) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (month < 1 || month > 12 || year < 0) return 0;
  return DaysInMonth(static_cast<int>(year), static_cast<int>(month));
}

void ItemDateTimeCombos::Find(ui::Window* window, const std::array<std::u16string, 5>& names) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Combo** combos[] = {&year_, &month_, &day_, &hour_, &minute_};
  for (size_t i = 0; i < names.size(); ++i) {
    *combos[i] = dynamic_cast<ui::Combo*>(window->FindControl(names[i]));
  }
  scale_ = window->GetScalePercent();
}

void ItemDateTimeCombos::Fill(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  scale_ = scale;
  FillTimeComboRows(year_, 2000, 2099, u"%d", scale);
  FillTimeComboRows(month_, 1, 12, u"%d月", scale);
  FillTimeComboRows(day_, 1, 31, u"%d日", scale);
  FillTimeComboRows(hour_, 0, 23, u"%d时", scale);
  FillTimeComboRows(minute_, 0, 59, u"%d分", scale);
}

void ItemDateTimeCombos::Set(int64_t year, int64_t month, int64_t day, int64_t hour,
                             int64_t minute) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SelectComboRowQuietly(year_, year - 2000);
  SelectComboRowQuietly(month_, month - 1);
  SelectComboRowQuietly(day_, day - 1);
  SelectComboRowQuietly(hour_, hour);
  SelectComboRowQuietly(minute_, minute);
  RebuildDays();
  for (ui::Combo* combo : All()) {
    if (combo) combo->Invalidate();
  }
}

void ItemDateTimeCombos::SetNow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LocalDateTime t;
  SplitUnixSecondsToLocal(GetCurrentSeconds(), &t);
  Set(t.year, t.month, t.day, t.hour, t.minute);
}

void ItemDateTimeCombos::RebuildDays() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!year_ || !month_ || !day_) return;
  const int year = year_->GetCurSel() + 2000;
  const int month = month_->GetCurSel() + 1;
  const int days = ItemEditorMonthDays(year, month);
  const int previous = day_->GetCurSel();
  while (day_->GetItemCount() > days) {
    day_->RemoveAt(static_cast<size_t>(day_->GetItemCount() - 1));
  }
  while (day_->GetItemCount() < days) {
    day_->Add(
        CreateTimeComboRow(nbase::FormatWideString(u"%d日", day_->GetItemCount() + 1), scale_));
  }
  for (int d = 1; d <= days; ++d) {
    const int weekday = DayOfWeek(year, month, d);
    const std::u16string name =
        weekday < 0 ? u"" : gAppConstants->weekday_names[static_cast<size_t>(weekday)];
    if (auto* row = dynamic_cast<ui::LabelTemplate<ui::Box>*>(
            day_->GetListBox()->GetItemAt(static_cast<size_t>(d - 1)))) {
      row->SetText(nbase::FormatWideString(u"%d日(%s)", d, name));
    }
  }
  SelectComboRowQuietly(day_, std::min(previous, days - 1));
  day_->Invalidate();
}

}  // namespace zettrapad
